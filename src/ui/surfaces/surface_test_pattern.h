// The test pattern of one surface: a software output window on the screen of the
// surface's output (across its screens for a multiscreen surface) drawing the surface
// with a built-in pattern, one window per surface in the process's registry. The
// surface editor's button and a collaborator's command open the same window.
//
// GUI thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "video/player/output_common.h"

namespace tvx {
struct SettingsValues;
struct VideoSurface;
class Screens;
class VideoOutputWindow;
}  // namespace tvx

namespace tvx::ui {

struct SurfacePatternServices {
  // The screens that outputs' screen_index counts in; null: the application's.
  std::shared_ptr<const Screens> screens;
  // Builds the window, placed and shown; may throw. Empty: a software output window.
  std::function<VideoOutputWindow*(const OutputWindowArgs&, OutputWindowServices)> make_window;
};

// Whether `pattern` names one of the built-in patterns.
bool is_known_pattern(const std::string& pattern);

// Opens the pattern ("dark" when empty) of `surface` on the screen of the output
// `output_id` of `settings` (screen 0 when none matches), replacing the surface's
// running one without its handlers. The window draws a copy of `surface` as it stands
// (a live record of the settings changes in place); show_surface_on_test_pattern hands
// it the next. The window deletes itself when closed and leaves the registry then.
// Throws when the window cannot be made; nothing is registered then.
VideoOutputWindow* open_surface_test_pattern(const std::shared_ptr<const VideoSurface>& surface,
                                             const SettingsValues& settings, const std::string& output_id,
                                             std::string pattern, const SurfacePatternServices& services = {});

// The running pattern of `surface`'s id draws a copy of it as it stands now, built again
// (not repainted), on the screen its output has in `settings` (across the screens of a
// multiscreen surface): every field of the surface is followed, its output included.
// True when one runs. `window`: that window, when the caller has it.
bool show_surface_on_test_pattern(const VideoSurface& surface, const SettingsValues& settings,
                                  QWidget* window = nullptr);

// Closes the surface's running pattern without its handlers; true when one ran.
bool close_surface_test_pattern(const std::string& surface_id);

}  // namespace tvx::ui
