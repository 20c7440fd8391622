// One playing video or stream cue: its output window, where the window's media player
// decodes and shows the picture, and its soundtrack, which the audio engine plays.
// The video engine builds one per GO, per preload and per inspector preview; set-up,
// the handlers, the finish and the clean-up steps run on the GUI thread.
//
// Threads: start, preload, stop, pause and resume may be called from any thread and
// hand their Qt work to the GUI thread through the CallInMain the player is given;
// everything else runs there. Opening the media, a network stream's included, is the
// window's media player's work, off the GUI thread. The player is held by a
// shared_ptr: the work it posts keeps it alive until that work has run.
//
// Faults: a media player may report an error, or any end, from inside any call the
// player makes on it (Qt's does, inside setSource) or later. Whichever way, the run
// ends once, and the status its end writes is the last the run writes; an error ends
// it in error, with the file's name and the reason in the log and the engines' notices.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <QMetaObject>

#include "contract/engine_contract.h"
#include "core/models/cue_media.h"
#include "video/player/player_window.h"
#include "video/player/soundtrack_hook.h"

namespace tvx {

class EngineNotices;
class PositionPoll;

// The media address a cue may open: a stream cue only a network address, a video cue
// only a local file. Null, with `why` filled, for anything else.
QUrl player_source_url(const VideoCue& saved, std::string* why);

// How the operator's lines and the log name a cue's media: a file by its name, a
// network address without its credentials or its query; the cue's label when the
// path is empty.
std::string shown_source(const VideoCue& saved);

class VideoPlayer : public std::enable_shared_from_this<VideoPlayer> {
 public:
  struct Services {
    CallInMain call_in_main;
    OpenWindow open_window;
    // Where a failed run tells the operator (null: the log only).
    std::shared_ptr<EngineNotices> notices = {};
  };

  static constexpr int CLOSE_DELAY_MS = 50;
  // The picture's clock and the sound wait at most this long, once the media is open,
  // for the first picture to show (a window that is never exposed).
  static constexpr int BEGIN_LIMIT_MS = 1000;
  static constexpr int RELEASE_DELAY_MS = 300;
  // A picture kept on its output after its run ended goes at the latest after this long.
  static constexpr int HOLD_LIMIT_MS = 2000;

  // `cue` is the live cue whose status the player writes (for an inspector preview, the
  // copy it plays) and `saved` its snapshot, where every saved field is read;
  // `progress_cue` (null: `cue`) is the cue whose position and progress are published.
  VideoPlayer(std::shared_ptr<VideoCue> cue, CueSnapshot saved, Services services,
              FinishCallback on_finish = {}, DurationCallback on_duration = {}, bool preview_mode = false,
              std::shared_ptr<VideoCue> progress_cue = nullptr, std::shared_ptr<SoundtrackHook> soundtrack = nullptr,
              bool preview_only = false);
  ~VideoPlayer();
  VideoPlayer(const VideoPlayer&) = delete;
  VideoPlayer& operator=(const VideoPlayer&) = delete;

  // Any thread: clears both flags, then the set-up runs on the GUI thread (already run
  // when called there).
  void start();
  // Any thread: the hidden window with its source open, ahead of start. A stream is
  // not preloaded: it is opened at its start.
  void preload();
  // Any thread: ends the play (on the GUI thread; finished on return when called there).
  // With a fade, the sound fades out over `fade` seconds instead of stopping at once.
  void stop(double fade = 0.0);
  // Any thread: ends the play as stop() does, but the window keeps its last picture on
  // its output until release_held_picture() (or HOLD_LIMIT_MS): a cue relaunched while it
  // plays shows its old picture until the new run's first one is out.
  void stop_keeping_picture();
  void release_held_picture();
  // GUI thread: `begun` runs once, when the run's first picture is out, its clock and
  // sound started, or when the run ends before that; at once when either has happened.
  void when_begun(std::function<void()> begun);
  // The sound fades out over `seconds` and ends while the picture goes on (a fading
  // Stop All fades the picture itself, then stops the player). Any thread.
  void fade_out_sound(double seconds);
  // Any thread: the flag (and with it the sound) and the status change at once, the
  // picture follows on the GUI thread. A run that has ended keeps its final status.
  void pause();
  void resume();

  // GUI thread: a prepared window that `fits` says no longer fits (its surface edited,
  // its renderer changed) is dropped and made again at once; a player that has started,
  // failed or has no window yet is left alone.
  void prepare_again_unless(const std::function<bool(const PlayerWindow&)>& fits);

  // Set by the engine before start (GO taking a preloaded player sets these too), on
  // the GUI thread. A player that has finished already calls `on_finish` at once.
  void set_on_finish(FinishCallback on_finish);
  void set_on_duration(DurationCallback on_duration) { _on_duration_cb = std::move(on_duration); }
  void set_preview_only(bool preview_only) { _preview_only = preview_only; }
  void set_preview_monitor(std::shared_ptr<PlayerMonitor> monitor) { _preview_monitor = std::move(monitor); }
  void set_soundtrack(std::shared_ptr<SoundtrackHook> soundtrack) { _audio_player = std::move(soundtrack); }
  // A player prepared ahead of its GO takes the GO's place on the stage.
  void set_stage_place(std::shared_ptr<StagePlace> place) { stage_ = std::move(place); }

  const std::shared_ptr<VideoCue>& cue() const { return cue_; }
  const CueSnapshot& saved() const { return saved_; }
  const std::shared_ptr<PlayerFlags>& flags() const { return flags_; }
  bool preview_only() const { return _preview_only; }
  // Any thread: whether preloading made the hidden window and set its source.
  bool preloaded() const { return _preloaded; }
  // GUI thread: the window, null before set-up and from the finish on.
  const std::shared_ptr<PlayerWindow>& window() const { return _win; }
  // GUI thread: the player has started finishing.
  bool closing() const { return _closing; }

  // The handlers of the window's media player and of the window (GUI thread).
  void _on_state_changed(MediaPlayer::State state);
  void _on_media_status(MediaPlayer::Status status);
  // An error reported before the start is kept for it; after, it ends the run.
  void _on_error(const QString& msg);
  void _on_user_close();
  void _on_natural_end();
  // The media shows no picture: said once (log and notice), and the sound plays.
  void _on_no_picture();

 private:
  void _preload_setup();
  // GUI thread: a prepared window that no longer suits the stage is made again.
  void prepare_again();
  void drop_prepared_window();
  void _setup();
  void setup_steps();
  void _seek_on_status(MediaPlayer::Status status);
  void connect_media(MediaPlayer& media);
  void _do_stop(double fade);
  // Ends the run in error: the log line, the operator's notice, then the finish.
  void fail(const std::string& reason, const std::string& log_line);
  void media_failed(const std::string& reason);
  // Any thread: writes the cue's status unless the run has ended.
  void write_status(CueStatus status);
  void _finish(CueStatus status, bool sound_fading = false);
  void loop_back();
  // The first picture is out (or none will come): the clock runs and the sound starts, once.
  void begin_playing();
  void tell_begun();
  // The run is under way (the media opened, or its first picture out): its status
  // leaves LOADING for PLAYING, or PAUSED.
  void mark_playing();
  void arm_begin_limit();
  void tell_no_picture();
  // The sound's output was lost: the run ends in error, as an audio cue's does.
  void sound_lost();
  void sound_loops_back();
  std::shared_ptr<PlayerWindow> open_window(const WindowRequest& request);
  void release_window(std::shared_ptr<PlayerWindow> win);
  static void _deferred_cleanup(std::shared_ptr<PlayerWindow> w);
  static void _close_win(const std::shared_ptr<PlayerWindow>& w);

  std::shared_ptr<VideoCue> cue_;
  CueSnapshot saved_;
  std::shared_ptr<StagePlace> stage_;  // GUI thread once started
  const VideoCue& fields_;  // the snapshot as a video cue
  Services services_;
  FinishCallback on_finish_;
  DurationCallback _on_duration_cb;
  std::shared_ptr<SoundtrackHook> _audio_player;
  const std::shared_ptr<PlayerFlags> flags_ = std::make_shared<PlayerFlags>();
  bool _preview_mode;
  // GO may change it on its own thread while a preload is still queued.
  std::atomic<bool> _preview_only;
  std::shared_ptr<VideoCue> _progress_cue;
  std::shared_ptr<PlayerWindow> _win;
  std::unique_ptr<PositionPoll> poll_;
  std::vector<QMetaObject::Connection> connections_;
  bool _closing = false;
  // Set by the finish, with its final status: no status is written after it.
  std::mutex status_mutex_;
  bool ended_ = false;
  std::atomic<bool> _preloaded{false};
  // The prepared media's failure, reported before the start took the player.
  std::optional<std::string> preload_failure_;
  // The set-up has begun: only a player that started writes status and progress.
  bool started_ = false;
  bool begun_ = false;
  bool begin_limit_armed_ = false;
  bool no_picture_ = false;
  bool no_picture_told_ = false;
  double start_at_ = 0.0;
  bool seek_pending_ = false;
  bool loop_pending_ = false;
  std::int64_t seek_ms_ = 0;
  std::shared_ptr<PlayerMonitor> _preview_monitor;
  std::function<void()> on_begun_;
  bool begun_told_ = false;
  // stop_keeping_picture: the ended run's window, still on its output.
  bool hold_picture_ = false;
  std::shared_ptr<PlayerWindow> held_win_;
};

}  // namespace tvx
