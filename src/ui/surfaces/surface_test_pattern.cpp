#include "ui/surfaces/surface_test_pattern.h"

#include <QObject>

#include <algorithm>
#include <optional>

#include "core/settings.h"
#include "ui/surfaces/test_pattern_registry.h"
#include "ui/surfaces/test_pattern_window.h"
#include "video/player/surfaces.h"
#include "video/render/software_output_window.h"

namespace tvx::ui {
bool is_known_pattern(const std::string& pattern) {
  return std::any_of(TestPatternWindow::PATTERNS.begin(), TestPatternWindow::PATTERNS.end(),
                     [&](const PatternChoice& choice) { return pattern == choice.key; });
}

namespace {

// Where a surface's pattern stands: the screen of the output `output_id` (screen 0 when
// none matches), or the rectangle of every screen of a multiscreen surface.
struct PatternPlace {
  int screen_index = 0;
  std::optional<QRect> rect;
};

PatternPlace pattern_place(const VideoSurface& surface, const SettingsValues& settings, const std::string& output_id,
                           const Screens& screens) {
  PatternPlace place;
  const auto& outputs = settings.video_outputs;
  const auto output = std::find_if(outputs.begin(), outputs.end(), [&](const auto& o) { return o->id == output_id; });
  if (output != outputs.end()) place.screen_index = (*output)->screen_index;
  if (surface.multiscreen && !surface.extra_output_ids.empty()) {
    place.rect = _combined_rect_for_surface(surface, settings, screens);
  }
  return place;
}

}  // namespace

VideoOutputWindow* open_surface_test_pattern(const std::shared_ptr<const VideoSurface>& surface,
                                             const SettingsValues& settings, const std::string& output_id,
                                             std::string pattern, const SurfacePatternServices& services) {
  const std::string key = surface->id;
  PatternWindowRegistry& registry = _active_surface_mires();
  // One window per surface: the running one goes first, without its handlers.
  if (QWidget* old = registry.take(key)) close_quietly(old);

  const std::shared_ptr<const Screens> screens = services.screens ? services.screens : app_screens();
  const PatternPlace place = pattern_place(*surface, settings, output_id, *screens);
  if (pattern.empty()) pattern = "dark";

  OutputWindowArgs args;
  args.screen_index = place.screen_index;
  // Its own copy: the record handed may be a live one, which its editor changes in place.
  args.surface = std::make_shared<const VideoSurface>(*surface);
  args.screen_rect = place.rect;
  OutputWindowServices window_services;
  window_services.screens = screens;
  // Escape in the window stops every pattern.
  window_services.test_patterns = app_test_patterns();
  VideoOutputWindow* window = nullptr;
  try {
    window = services.make_window ? services.make_window(args, window_services)
                                  : new VideoOutputWindow(args, window_services);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->enable_test_pattern(pattern);
  } catch (...) {
    if (window) close_quietly(window);
    throw;
  }
  // Its entry goes with the window, whoever opened it.
  QObject::connect(window, &VideoOutputWindow::closed, window, [window, key] {
    PatternWindowRegistry& r = _active_surface_mires();
    if (r.get(key) == window) (void)r.take(key);
  });
  registry.add(key, window);
  return window;
}

bool show_surface_on_test_pattern(const VideoSurface& surface, const SettingsValues& settings, QWidget* window) {
  if (!window) window = _active_surface_mires().get(surface.id);
  auto* software = qobject_cast<VideoOutputWindow*>(window);
  if (!software || software->is_closed()) return false;
  // Another output, or other screens for a multiscreen surface: the pattern goes there.
  const PatternPlace place = pattern_place(surface, settings, surface.output_id, software->screens());
  software->move_to_output(place.screen_index, place.rect);
  software->set_surface(std::make_shared<const VideoSurface>(surface));
  return true;
}

bool close_surface_test_pattern(const std::string& surface_id) {
  QWidget* window = _active_surface_mires().take(surface_id);
  if (!window) return false;
  close_quietly(window);
  return true;
}

}  // namespace tvx::ui
