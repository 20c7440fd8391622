// The permanent black background: one borderless black window on each zone that must
// stay black, from start-up until the application quits, below the cue windows and
// never taking the focus. It follows the settings and the screens by re-reading them on
// a timer and whenever a screen comes or goes, changing only the difference.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include "core/subscription.h"
#include "video/player/black_zones.h"

namespace tvx {


inline constexpr const char* TITRE_FENETRE = "Torvaline Fond noir";
// Re-reading the settings this often is cheaper than wiring every place that changes
// them, and misses none.
inline constexpr int INTERVALLE_MS = 1500;

// A black top-level window on one zone, never moved, resized or reused; black whatever
// the theme's style sheet says of windows. GUI thread only.
class FenetreFondNoir final : public QWidget {
 public:
  FenetreFondNoir(const QRect& rect, bool etalee);

  // Shows the window on its zone and sends it below every window that exists now.
  void afficher();

  const QRect& rect_voulu() const { return rect_voulu_; }
  bool etalee() const { return etalee_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QRect rect_voulu_;
  const bool etalee_;
};

// GUI thread only: the timer, the screen signals and quitting are all delivered there.
class FondNoir final : public QObject {
 public:
  // Returns the current settings object at each call.
  using SettingsReader = std::function<const SettingsValues&()>;
  using Windows = std::vector<std::pair<Cle, QPointer<FenetreFondNoir>>>;

  // Not started: no window and the timer stopped.
  FondNoir(SettingsReader lire_reglages, std::unique_ptr<ScreenWatch> screens, QObject* parent = nullptr);
  ~FondNoir() override;

  // Follows the screens and quitting, synchronises once at once, then starts the timer.
  void demarrer();
  // The zones the settings, the screens and the interface's screens call for now; none
  // while no interface window is visible (its screen cannot be told).
  Zones voulu() const;
  // Closes the windows whose zone is gone or changed, then opens the missing ones. No
  // failure leaves it; the first one of the run is logged.
  void synchroniser();
  void _retirer(const Cle& cle);
  // Stops the timer and retires every window.
  void fermer_tout();

  const Windows& fenetres() const { return _fenetres; }
  bool timer_active() const { return _minuterie.isActive(); }

 private:
  SettingsReader _lire;
  std::unique_ptr<ScreenWatch> screens_;
  Windows _fenetres;
  QTimer _minuterie;
  bool _erreur_signalee = false;
  Subscription screens_changed_;
};

namespace fond_noir {

// Starts the black background once per process and returns it; later calls return the
// same object and ignore their reader. GUI thread, after the application object exists.
// It reads the application's screens and dies with the application.
FondNoir& demarrer(FondNoir::SettingsReader lire_reglages);

}  // namespace fond_noir

}  // namespace tvx
