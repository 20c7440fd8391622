// What a video player drives of its output window and of the window's media player,
// and what it is given to reach the GUI thread, its soundtrack and the preview monitor.
// The output windows implement these through an adapter; the tests use fakes.
//
// Threads: PlayerWindow and PlayerMedia are GUI-thread objects; every call on them is
// made there (the player hands work over with its CallInMain).
#pragma once

#include <QMediaPlayer>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/models/cue.h"

class QObject;

namespace tvx {

// Runs a callable on the GUI thread: at once when the caller is there, queued behind
// the earlier calls otherwise (bound to the playback dispatcher by the program).
using CallInMain = std::function<void(std::function<void()>)>;

// The handlers a player connects to its window's media player; an empty one is not
// called. Delivered on the GUI thread.
struct MediaHandlers {
  std::function<void(QMediaPlayer::MediaStatus)> status;
  std::function<void(QMediaPlayer::PlaybackState)> state;
  std::function<void(QMediaPlayer::Error, const std::string&)> error;
};

// The window's media player: positions and durations in whole milliseconds.
class PlayerMedia {
 public:
  virtual ~PlayerMedia();
  virtual void set_source(const QUrl& url) = 0;
  virtual void play() = 0;
  virtual void pause() = 0;
  virtual void stop() = 0;
  virtual void set_position(std::int64_t ms) = 0;
  virtual void set_playback_rate(double rate) = 0;
  virtual std::int64_t position() const = 0;
  // 0 or less: no length (yet, or ever for a live stream).
  virtual std::int64_t duration() const = 0;
  virtual QMediaPlayer::MediaStatus media_status() const = 0;
  // Frames per second of the picture; 0.0 when unknown.
  virtual double frame_rate() const = 0;
  // Replaces the handlers (empty handlers disconnect).
  virtual void set_handlers(MediaHandlers handlers) = 0;
};

// The output window of one video player.
class PlayerWindow {
 public:
  virtual ~PlayerWindow();
  virtual PlayerMedia& media() = 0;
  // Parent of the position poll's timer: the poll dies with the window.
  virtual QObject* qobject() = 0;
  // The window's close callback (`_on_close_cb`); empty: a close calls nothing.
  virtual void set_on_close(std::function<void()> on_close) = 0;
  virtual void apply_geometry(const Cue& saved) = 0;
  virtual void show_and_raise() = 0;
  virtual void hide() = 0;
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
