// Position polling of a playing video: every 40 ms on the GUI thread the window's
// media player is read and the play state published into the progress cue's runtime
// fields (position in the file, progress through the played window, the file's length
// once known, loops); the same tick finds the end of the window, where a looping cue
// goes back to its start and any other cue's end is reported.
//
// Threads: GUI thread only. progression_dans_fenetre is pure and callable anywhere.
#pragma once

#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "contract/engine_contract.h"
#include "video/player/media_player.h"

namespace tvx {

class VideoCue;

// Progress 0..1 through the cue's played window (start_time to end_time, or to the
// file's end when end_time <= 0): positions and length in ms, times in seconds.
double progression_dans_fenetre(double pos_ms, double dur_ms, double start_time, double end_time);

// The reason given when a media player finds its media invalid and says no more.
inline constexpr const char* UNREADABLE_MEDIA = "média illisible";

// Why `media` cannot play: the error it reported, or its media found invalid;
// nullopt while it can.
std::optional<std::string> media_failure(const MediaPlayer& media);

// The played window and looping of a cue, read from its snapshot at set-up.
struct PollTrim {
  double start_time = 0.0;
  double end_time = -1.0;
  bool loop = false;
};

class PositionPoll {
 public:
  static constexpr int INTERVAL_MS = 40;
  // The end of a file is taken one frame before its length; this period when the
  // media does not say its frame rate.
  static constexpr double DEFAULT_FRAME_PERIOD_MS = 40.0;

  struct Callbacks {
    DurationCallback on_duration;       // once, when the file's length is first known
    std::function<void()> on_end;       // once, at the end of a non-looping cue
    std::function<void()> on_loop;      // after each loop seek back to the start
    // Once, when the media player is found in error, whatever its duration says (a
    // file that never opened has none, and would never reach its end).
    std::function<void(const std::string& why)> on_error;
  };

  // `_poll_cue` is `progress_cue`; the timer is a child of `timer_parent`; `frame_rate`
  // (frames a second, 0.0 when unknown) places the end of the file.
  PositionPoll(MediaPlayer& media, QObject* timer_parent, std::shared_ptr<VideoCue> progress_cue,
               PollTrim trim, Callbacks callbacks, std::function<double()> frame_rate = {});
  ~PositionPoll();
  PositionPoll(const PositionPoll&) = delete;
  PositionPoll& operator=(const PositionPoll&) = delete;

  // start_position_polling: resets the latches and the cue's loop count, then ticks.
  void start();
  // stop_position_polling: safe when never started or already stopped.
  void stop();
  bool running() const { return !_pos_timer.isNull(); }
  // _poll_position: one tick (the timer's slot; tests call it directly).
  void _poll_position();

 private:
  void tick();

  MediaPlayer& media_;
  QObject* timer_parent_;
  QPointer<QTimer> _pos_timer;
  std::shared_ptr<VideoCue> _poll_cue;
  PollTrim trim_;
  Callbacks callbacks_;
  std::function<double()> frame_rate_;
  bool _poll_dur_notified = false;
  bool _poll_end_triggered = false;
  std::optional<std::int64_t> _poll_last_pos;
};

}  // namespace tvx
