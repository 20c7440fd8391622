// Which screen zones the permanent black background covers: every screen that carries a
// surface with its black-outside option on, except the screens of the interface. The
// computation is pure; reading the interface's screens takes the live widgets.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QRect>

#include "core/settings.h"
#include "core/subscription.h"

class QWidget;

namespace tvx {

// The screens as the black background reads them: their geometries, the one a window
// is on, and when one comes or goes. The program's follows the application's screens;
// tests give their own. GUI thread only.
class ScreenWatch {
 public:
  virtual ~ScreenWatch();
  // Each screen's geometry in virtual-desktop coordinates, in the application's order.
  virtual std::vector<QRect> geometries() const = 0;
  // Index in geometries() of the screen that carries the window; -1 when none does.
  virtual int index_of(const QWidget& window) const = 0;
  // Calls `changed` after each screen added or removed, until the handle is released.
  virtual Subscription follow(std::function<void()> changed) = 0;
};

// The application's screens, through the video windows' screens seam.
class QtScreenWatch final : public ScreenWatch {
 public:
  std::vector<QRect> geometries() const override;
  int index_of(const QWidget& window) const override;
  Subscription follow(std::function<void()> changed) override;
};

// The key of a zone: ("ecran", i) for one screen, ("ecrans", (i1, i2, ...)) for a union
// of two or more, the indexes distinct and ascending; an index is a position in the
// application's screen list.
struct Cle {
  std::vector<int> ecrans;

  static Cle ecran(int index) { return Cle{{index}}; }
  // "ecran" for one screen, "ecrans" for a union.
  std::string_view tag() const { return ecrans.size() == 1 ? "ecran" : "ecrans"; }
  // For log lines and test messages: "ecran 1", "ecrans 0,1".
  std::string text() const;
  bool operator==(const Cle&) const = default;
};

// A zone: the screen's geometry, or the bounding rectangle of the union's geometries, in
// virtual-desktop coordinates; `etalee` is true for a union.
struct Zone {
  QRect rect;
  bool etalee = false;
  bool operator==(const Zone&) const = default;
};

// Zones in the order they first arise while the surfaces are walked.
using Zones = std::vector<std::pair<Cle, Zone>>;

// The zone under `key`, or null.
const Zone* find_zone(const Zones& zones, const Cle& key);

// Output id to the screen index stored in that output.
using OutputScreens = std::unordered_map<std::string, int>;

// The zones to keep black. An output id that names no output has no screen (it never
// falls back to screen 0, which could be the interface's); a known one is clamped into
// the screens present. A surface with any of its screens excluded is dropped whole.
// Null records are skipped. Touches no window and no setting: any thread.
Zones zones_a_noircir(const RecordList<VideoSurface>& surfaces, const OutputScreens& sorties,
                      const std::vector<QRect>& ecrans, const std::set<int>& ecrans_exclus);

// Indexes in `screens` of the screens that carry a visible interface window: every
// visible top-level window except black-background, output and preview windows, popups,
// tool tips, splash screens and tool windows. Empty without an application object.
// GUI thread only.
std::set<int> ecrans_de_l_interface(const ScreenWatch& screens);

// Whether the top-level widget is an output or preview window, by its title alone: it
// begins with "Torvaline Output", or is exactly "Torvaline Preview". GUI thread only.
bool _est_fenetre_de_sortie(const QWidget& w);

}  // namespace tvx
