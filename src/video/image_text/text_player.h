// One shown text cue (a surtitle line, an on-screen message): its output window, which
// shows the text rendered as one still picture, its fade-in and fade-out (opacity
// ramps stepped by a timer), the hold time after which it leaves by itself, and the
// one finish of the player base.
//
// Threads: the constructor, start, stop and refresh may be called from any thread; the
// last three hand their work to the GUI thread, where everything else runs. The player
// holds no lock: after construction its fields are the GUI thread's.
#pragma once

#include <QImage>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/models/cue_media.h"
#include "video/player/cue_player.h"

class QObject;
class QTimer;

namespace tvx {

// Period of the fade ramps' timer: about 30 steps a second.
inline constexpr int FADE_STEP_MS = 33;

// Steps of a ramp lasting `duration` seconds: duration × 1000 / FADE_STEP_MS,
// truncated, at least 1.
int fade_step_count(double duration);

// The text's picture at a size (render_text_image, or a test's stand-in).
using RenderText = std::function<QImage(const TextCue& cue, int w, int h)>;

class TextPlayer final : public CuePlayer {
 public:
  // `saved` is the snapshot of a text cue; `render` empty: render_text_image.
  TextPlayer(CuePtr cue, CueSnapshot saved, Services services, FinishCallback on_finish = {},
             bool preview_only = false, RenderText render = {});
  ~TextPlayer() override;

  // Any thread. Immediate: the player ends at once. Otherwise the text fades out over
  // the cue's fade-out (read when the step runs), then ends.
  void stop(bool immediate = false);
  // Any thread: the picture drawn again from `saved` (the cue's fields after an edit)
  // at the window's current size; the fade-out is then read from it. Opacity, a running
  // ramp and the hold timer stay as they are.
  void refresh(CueSnapshot saved);

  // Any thread: the surface the text was started on.
  const std::string& surface_id() const { return surface_id_; }

  // GUI thread.
  void fade_out_and_finish();
  // A ramp of the window's opacity from `start` to `end` over `duration` seconds; a
  // running ramp is dropped with its completion action.
  void _start_fade(double start, double end, double duration, std::function<void()> on_done = {});
  void _stop_fade_timer();
  // One step of the running ramp (its timer's timeout; tests step it directly).
  void _tick();
  // The running ramp's step count; none without a ramp.
  std::optional<int> fade_steps() const;
  // The hold timer's interval; none without a hold timer.
  std::optional<int> hold_interval() const;
  // The cue's fields as the player uses them now.
  const TextCue& fields() const { return static_cast<const TextCue&>(*fields_); }

 protected:
  void setup_steps() override;
  void release() noexcept override;

 private:
  struct Ramp {
    double start = 0.0;
    double end = 1.0;
    int steps = 1;
    int ticks = 0;
    std::function<void()> on_done;
  };
  struct LaterDelete {
    void operator()(QObject* object) const;
  };
  class ResizeWatch;

  // The text at the size of the surface it is drawn into, when that size changed
  // (or always with `force`).
  void render_now(bool force);
  void on_window_resized();
  void drop_hold_timer();

  RenderText render_;
  const std::string surface_id_;
  CueSnapshot fields_;  // a text cue's snapshot
  std::optional<Ramp> ramp_;
  std::unique_ptr<QTimer, LaterDelete> _fade_timer;
  std::unique_ptr<QTimer, LaterDelete> _hold_timer;
  std::unique_ptr<QObject, LaterDelete> resize_watch_;
  QSize rendered_size_;
};

}  // namespace tvx
