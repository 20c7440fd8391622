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

VideoOutputWindow* open_surface_test_pattern(const std::shared_ptr<const VideoSurface>& surface,
                                             const SettingsValues& settings, const std::string& output_id,
                                             std::string pattern, const SurfacePatternServices& services) {
  const std::string key = surface->id;
  PatternWindowRegistry& registry = _active_surface_mires();
  // One window per surface: the running one goes first, without its handlers.
  if (QWidget* old = registry.take(key)) close_quietly(old);

  int screen_index = 0;
  const auto& outputs = settings.video_outputs;
  const auto output = std::find_if(outputs.begin(), outputs.end(), [&](const auto& o) { return o->id == output_id; });
  if (output != outputs.end()) screen_index = (*output)->screen_index;
  const std::shared_ptr<const Screens> screens = services.screens ? services.screens : app_screens();
  std::optional<QRect> rect;
  if (surface->multiscreen && !surface->extra_output_ids.empty()) {
    rect = _combined_rect_for_surface(*surface, settings, *screens);
  }
  if (pattern.empty()) pattern = "dark";

  OutputWindowArgs args;
  args.screen_index = screen_index;
  // Its own copy: the record handed may be a live one, which its editor changes in place.
  args.surface = std::make_shared<const VideoSurface>(*surface);
  args.screen_rect = rect;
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

bool show_surface_on_test_pattern(const VideoSurface& surface, QWidget* window) {
  if (!window) window = _active_surface_mires().get(surface.id);
  auto* software = qobject_cast<VideoOutputWindow*>(window);
  if (!software || software->is_closed()) return false;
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
