#include "video/player/black_background.h"

#include <exception>
#include <set>

#include <QCoreApplication>
#include <QPainter>
#include <QPalette>

#include <spdlog/spdlog.h>

#include "core/gui_thread.h"
#include "core/settings.h"
#include "ui/toolkit/output_window.h"
#include "video/player/surfaces.h"

namespace tvx {
namespace {

// The program's one instance, owned by the application object.
QPointer<FondNoir>& instance() {
  static QPointer<FondNoir> held;
  return held;
}

}  // namespace

FenetreFondNoir::FenetreFondNoir(const QRect& rect, bool etalee)
    // Kept below by the window manager too: one that stacks a full-screen window that
    // has not the focus above the others (openbox) would otherwise hide every cue.
    : QWidget(nullptr,
              Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnBottomHint),
      rect_voulu_(rect),
      etalee_(etalee) {
  assert_gui_thread("FenetreFondNoir");
  setWindowTitle(QString::fromUtf8(TITRE_FENETRE));
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);
  setAttribute(Qt::WA_ShowWithoutActivating);
  // Not one of the operator's windows: interface code that counts them leaves it out.
  ui::mark_output_window(this);
}

void FenetreFondNoir::paintEvent(QPaintEvent*) {
  // Black in every theme: the application's style sheet gives every widget the theme's
  // window colour (grey 11, or near white by day), which beats the palette.
  QPainter(this).fillRect(rect(), Qt::black);
}

void FenetreFondNoir::afficher() {
  show_output_window(this, rect_voulu_, etalee_);
  // Raised by the showing, then at once under every window that exists now; the cue
  // windows shown later are raised above it.
  lower();
}

FondNoir::FondNoir(SettingsReader lire_reglages, std::unique_ptr<ScreenWatch> screens, QObject* parent)
    : QObject(parent), _lire(std::move(lire_reglages)), screens_(std::move(screens)) {
  _minuterie.setInterval(INTERVALLE_MS);
  _minuterie.setSingleShot(false);
  connect(&_minuterie, &QTimer::timeout, this, &FondNoir::synchroniser);
}

FondNoir::~FondNoir() {
  for (auto& [cle, window] : _fenetres) delete window.data();
}

void FondNoir::demarrer() {
  assert_gui_thread("FondNoir::demarrer");
  screens_changed_ = screens_->follow([this] { synchroniser(); });
  if (QCoreApplication* app = QCoreApplication::instance()) {
    connect(app, &QCoreApplication::aboutToQuit, this, &FondNoir::fermer_tout);
  }
  synchroniser();
  _minuterie.start();
}

Zones FondNoir::voulu() const {
  const SettingsValues& settings = _lire();
  const std::vector<QRect> geometries = screens_->geometries();
  const std::set<int> interface = ecrans_de_l_interface(*screens_);
  if (interface.empty()) return {};
  OutputScreens outputs;
  for (const auto& output : settings.video_outputs) {
    if (output) outputs.insert_or_assign(output->id, output->screen_index);
  }
  return zones_a_noircir(settings.video_surfaces, outputs, geometries, interface);
}

void FondNoir::synchroniser() {
  assert_gui_thread("FondNoir::synchroniser");
  try {
    const Zones wanted = voulu();
    // Every closing comes before the first opening.
    const Windows current = _fenetres;
    for (const auto& [cle, window] : current) {
      const Zone* zone = find_zone(wanted, cle);
      if (!zone || !window || window->rect_voulu() != zone->rect) _retirer(cle);
    }
    for (const auto& [cle, zone] : wanted) {
      bool held = false;
      for (const auto& entry : _fenetres) held = held || entry.first == cle;
      if (held) continue;
      auto* window = new FenetreFondNoir(zone.rect, zone.etalee);
      _fenetres.emplace_back(cle, window);
      window->afficher();
    }
  } catch (const std::exception& error) {
    if (!_erreur_signalee) {
      _erreur_signalee = true;
      spdlog::warn("[torvaline.fond_noir] fond noir permanent : synchronisation impossible : {}", error.what());
    }
  } catch (...) {
    if (!_erreur_signalee) {
      _erreur_signalee = true;
      spdlog::warn("[torvaline.fond_noir] fond noir permanent : synchronisation impossible");
    }
  }
}

void FondNoir::_retirer(const Cle& cle) {
  for (auto it = _fenetres.begin(); it != _fenetres.end(); ++it) {
    if (it->first != cle) continue;
    const QPointer<FenetreFondNoir> window = it->second;
    _fenetres.erase(it);
    if (window) {
      window->close();
      window->deleteLater();
    }
    return;
  }
}

void FondNoir::fermer_tout() {
  _minuterie.stop();
  const Windows current = _fenetres;
  for (const auto& [cle, window] : current) _retirer(cle);
}

namespace fond_noir {

FondNoir& demarrer(FondNoir::SettingsReader lire_reglages) {
  assert_gui_thread("fond_noir::demarrer");
  QPointer<FondNoir>& held = instance();
  if (held) return *held;
  held = new FondNoir(std::move(lire_reglages), std::make_unique<QtScreenWatch>(), QCoreApplication::instance());
  held->demarrer();
  return *held;
}

}  // namespace fond_noir

}  // namespace tvx
