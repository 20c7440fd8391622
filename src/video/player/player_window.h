// What a video player drives of its output window (and, through it, of the window's
// media player), and how it reaches the GUI thread and the preview monitor. The
// output windows implement PlayerWindow through an adapter; the tests use fakes.
//
// Threads: PlayerWindow is a GUI-thread object and every call on it is made there
// (the player hands its work over with its CallInMain).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/models/cue.h"
#include "core/stage_order.h"
#include "video/player/media_player.h"

class QObject;

namespace tvx {

// Runs a callable on the GUI thread: at once when the caller is there, queued behind
// the earlier calls otherwise (bound to the playback dispatcher by the program).
using CallInMain = std::function<void(std::function<void()>)>;

// The output window of one video player.
class PlayerWindow {
 public:
  virtual ~PlayerWindow();
  virtual MediaPlayer& media() = 0;
  // Parent of the position poll's timer and context of the player's connections: they
  // die with the window.
  virtual QObject* qobject() = 0;
  // Frames per second of the picture shown; 0.0 when unknown.
  virtual double frame_rate() const { return 0.0; }
  // The window's close callback (`_on_close_cb`); empty: a close calls nothing.
  virtual void set_on_close(std::function<void()> on_close) = 0;
  virtual void apply_geometry(const Cue& saved) = 0;
  virtual void show_and_raise() = 0;
  // `shown` runs once, when the media's first picture reaches the output; this window
  // (a fake's) has it there at once.
  virtual void when_first_picture_shown(std::function<void()> shown) {
    if (shown) shown();
  }
  virtual void hide() = 0;
  // A window made ahead of its GO: whether it may be shown on the stage as it is now,
  // and `misfit`, run when the stage changed so that it had better be made again (an
  // opaque window with another shown on its area, a translucent one alone there).
  virtual bool may_show_now() const { return true; }
  // A window made ahead of its GO: whether it stands as a window made now for the cue
  // would (its surface's record field for field, its screen). One that does not is made
  // again, for the GO's picture is the surface as the operator set it last.
  virtual bool made_as_now(const Cue& saved) const {
    (void)saved;
    return true;
  }
  virtual void when_stage_misfits(std::function<void()> misfit) { (void)misfit; }
  // The place of the GO that shows it, for a window made ahead of its GO.
  virtual void set_stage_place(std::shared_ptr<StagePlace> place) { (void)place; }
  // `_arreter_conversion`: no decoded frame is taken any more, for good.
  virtual void stop_conversion() = 0;
  // Drops the picture (`_current_image` empty) and repaints.
  virtual void clear_picture() = 0;
  // Drops the picture and the render buffers the window keeps between paints.
  virtual void release_buffers() = 0;
  // Closes the window and has the event loop destroy it.
  virtual void close_and_delete() = 0;
};

// How the player asks for its window: the surface resolved, the window made by the
// factory with these choices. Throws when no window can be made.
struct WindowRequest {
  bool preview = false;
  bool preview_only = false;
  std::function<void()> on_close;
  // A GO's window on its output, unseen until its first picture comes.
  bool at_first_picture = false;
  // The place of the GO whose picture it shows (OutputWindowArgs::stage).
  std::shared_ptr<StagePlace> stage = nullptr;
};
using OpenWindow = std::function<std::shared_ptr<PlayerWindow>(const Cue& saved, const WindowRequest& request)>;

// The preview monitor as a player tells it; GUI thread.
class PlayerMonitor {
 public:
  virtual ~PlayerMonitor();
  virtual void notify_player_started() = 0;
  virtual void notify_player_stopped() = 0;
};

}  // namespace tvx
