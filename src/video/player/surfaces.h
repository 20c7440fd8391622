// What ties a cue to the machine's projection set-up and its screens: the surface a
// cue plays on, its screen and the rectangle of a surface spread over several outputs;
// how an output window is put on its screen; a video cue's media address; the
// once-per-process warning about HDR frames shown unconverted. A surface's image mask
// (_masque_image_de) is the mapping's, in video/mapping/image_mask.h.
#pragma once

#include <QRect>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "contract/engine_notices.h"
#include "core/models/cue.h"
#include "core/settings.h"
#include "core/subscription.h"
#include "video/mapping/image_mask.h"
#include "video/player/screens.h"

class QImage;
class QVideoFrameFormat;
class QWidget;

namespace tvx {

// An output of a surface whose screen is not there: the window goes to another.
struct ScreenFallback {
  std::string surface;  // the surface's name
  int wanted = 0;       // the screen index the output names
  int used = 0;         // the screen the window is put on instead
  bool operator==(const ScreenFallback&) const = default;
};

// The surface of a cue, its main output's screen index as stored (not clamped), and
// the bounding rectangle of every screen of a multiscreen surface.
struct ResolvedSurface {
  std::shared_ptr<const VideoSurface> surface;  // null: none
  int screen_index = 0;
  std::optional<QRect> combined_rect;
  // The first output of the window's whose screen is missing; none when all are there.
  std::optional<ScreenFallback> fallback;
};

// The surface a cue names (video, stream, image, text or live video); empty for a
// cue without one.
std::string surface_id_of(const Cue& cue);

// Any thread. Never fails: an empty or unknown surface id, or settings that cannot be
// read, give (none, 0, none); a missing main output gives screen 0. An output whose
// screen index lies outside the screens is noted in `fallback` (its window goes to the
// last screen, or the first below 0).
ResolvedSurface _resolve_surface(const Cue& cue, const SettingsValues& settings, const Screens& screens);
// Any thread, with the published settings and the application's screens.
ResolvedSurface _resolve_surface(const Cue& cue);

// GUI thread. The bounding rectangle of the screens of the surface's main and extra
// outputs, whatever `multiscreen` says; none when no output matches. Never fails.
std::optional<QRect> _combined_rect_for_surface(const VideoSurface& surface, const SettingsValues& settings,
                                                const Screens& screens);
std::optional<QRect> _combined_rect_for_surface(const VideoSurface& surface);

// How the engines place their windows: the settings their cues' surfaces resolve from,
// the screens, and the channel that tells the operator of a screen that is not there.
struct WindowPlacement {
  SettingsProvider settings;               // empty: the published settings
  std::shared_ptr<const Screens> screens;  // null: the application's screens
  std::shared_ptr<EngineNotices> notices;  // null: only the log is told
  // GUI thread: how the engines hear that `settings` were published again. Empty: the
  // process's settings when `settings` is empty, else nothing is heard.
  std::function<Subscription(std::function<void()>)> watch;

  // Any thread: the cue's surface, resolved now.
  ResolvedSurface resolve(const Cue& cue) const;
  // Any thread, once for each GO that shows a window: logs a fall-back to another
  // screen and posts it to the operator; nothing without one.
  void announce(const ResolvedSurface& resolved) const;
};

// There is no screen to put a window on.
class NoScreenError : public std::runtime_error {
 public:
  NoScreenError() : std::runtime_error("no screen to show the output window on") {}
};

// The geometry of screen `index`, clamped into the screens present (past the end the
// last, below 0 the first). Throws NoScreenError when there is none.
QRect clamped_screen_geometry(const Screens& screens, int index);

// GUI thread: sets `geo` and shows the window full screen, or as a normal window when
// `geo` spans several screens; then raises it, unless `raise` is false (a window stacked
// in its place before it maps). Sets no flag or attribute; a window set to show without
// activating is shown so, full screen too.
void show_output_window(QWidget* window, const QRect& geo, bool spans_screens = false, bool raise = true);

// The media player's source for a video or stream cue: a stream's address exactly as
// typed, a local file's URL otherwise.
QUrl _source_url(const Cue& cue);

// GUI thread, after each frame converted to an image: warns once per process when a
// PQ or HLG frame was converted without HDR conversion.
void signaler_hdr_non_converti(const QVideoFrameFormat& frame_fmt, const QImage& img);

namespace detail {
// Tests: the warning may be given again.
void reset_hdr_warning();
}  // namespace detail

}  // namespace tvx
