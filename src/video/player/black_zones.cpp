#include "video/player/black_zones.h"

#include <algorithm>
#include <optional>

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include "core/gui_thread.h"
#include "video/player/black_background.h"
#include "video/player/screens.h"

namespace tvx {
namespace {

// Bounded like a cue's surface resolution, so the black falls where the cue shows; an
// unknown id is dropped rather than guessed as screen 0.
std::optional<int> screen_of(const std::string& output_id, const OutputScreens& sorties, int count) {
  const auto found = sorties.find(output_id);
  if (found == sorties.end()) return std::nullopt;
  return std::max(0, std::min(found->second, count - 1));
}

}  // namespace

ScreenWatch::~ScreenWatch() = default;

std::vector<QRect> QtScreenWatch::geometries() const { return app_screens()->geometries(); }

int QtScreenWatch::index_of(const QWidget& window) const {
  return static_cast<int>(QGuiApplication::screens().indexOf(window.screen()));
}

Subscription QtScreenWatch::follow(std::function<void()> changed) {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!app) return {};
  // The connections live as long as their context object, which the handle deletes.
  QPointer<QObject> context = new QObject(app);
  auto call = [changed = std::move(changed)] { changed(); };
  QObject::connect(app, &QGuiApplication::screenAdded, context, call);
  QObject::connect(app, &QGuiApplication::screenRemoved, context, call);
  return Subscription([context] { delete context.data(); });
}

std::string Cle::text() const {
  std::string out(tag());
  char separator = ' ';
  for (const int index : ecrans) {
    out += separator;
    out += std::to_string(index);
    separator = ',';
  }
  return out;
}

const Zone* find_zone(const Zones& zones, const Cle& key) {
  for (const auto& [cle, zone] : zones) {
    if (cle == key) return &zone;
  }
  return nullptr;
}

Zones zones_a_noircir(const RecordList<VideoSurface>& surfaces, const OutputScreens& sorties,
                      const std::vector<QRect>& ecrans, const std::set<int>& ecrans_exclus) {
  Zones zones;
  if (ecrans.empty()) return zones;
  const int count = static_cast<int>(ecrans.size());
  for (const auto& surface : surfaces) {
    if (!surface || !surface->bg_black) continue;
    std::vector<std::string> ids{surface->output_id};
    if (surface->multiscreen) {
      ids.insert(ids.end(), surface->extra_output_ids.begin(), surface->extra_output_ids.end());
    }
    std::vector<int> indexes;
    for (const std::string& id : ids) {
      if (const auto index = screen_of(id, sorties, count)) indexes.push_back(*index);
    }
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    if (indexes.empty()) continue;
    // A surface that reaches the interface's screen is dropped whole: blackening only
    // its other screens would show half a promise.
    if (std::any_of(indexes.begin(), indexes.end(), [&](int i) { return ecrans_exclus.count(i) > 0; })) {
      continue;
    }
    Zone zone{ecrans[static_cast<std::size_t>(indexes.front())], indexes.size() > 1};
    for (std::size_t i = 1; i < indexes.size(); ++i) {
      zone.rect = zone.rect.united(ecrans[static_cast<std::size_t>(indexes[i])]);
    }
    Cle key{std::move(indexes)};
    // The same screens give the same rectangle: a repeat keeps its first place.
    if (!find_zone(zones, key)) zones.emplace_back(std::move(key), zone);
  }
  return zones;
}

std::set<int> ecrans_de_l_interface(const ScreenWatch& screens) {
  assert_gui_thread("ecrans_de_l_interface");
  std::set<int> found;
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return found;
  const int count = static_cast<int>(screens.geometries().size());
  for (const QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isWindow() || !w->isVisible()) continue;
    if (dynamic_cast<const FenetreFondNoir*>(w) || _est_fenetre_de_sortie(*w)) continue;
    // Menus, tool tips, the splash screen and floating tool frames are no place where
    // the operator works.
    const Qt::WindowType type = w->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen || type == Qt::Tool) continue;
    const int index = screens.index_of(*w);
    if (index >= 0 && index < count) found.insert(index);
  }
  return found;
}

bool _est_fenetre_de_sortie(const QWidget& w) {
  const QString title = w.windowTitle();
  return title.startsWith(QLatin1String("Torvaline Output")) || title == QLatin1String("Torvaline Preview");
}

}  // namespace tvx
