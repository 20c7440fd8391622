// The program's media player: the picture of a video or stream cue decoded by the
// program's own FFmpeg decoder, on a thread per source, and presented against a clock
// into the window's QVideoSink. Nothing of a source is opened on the GUI thread; every
// result comes back as a signal once the call that caused it has returned.
//
// Statuses as QMediaPlayer's: Loading, then Loaded or Invalid (with one error); at the
// end, state Stopped then EndOfMedia. stop() rewinds a loaded file to 0; it closes a
// source still opening and a network stream, which the next play() opens again.
//
// Threads: GUI thread only, like every media player; the decoding thread's results
// reach it queued on its own event queue, the pictures too: the sink is only ever
// touched on the GUI thread.
#pragma once

#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "video/decoder/media_clock.h"
#include "video/decoder/video_decoder.h"
#include "video/player/media_player.h"

class QVideoFrame;
class QVideoSink;

namespace tvx {

class FfmpegMediaPlayer final : public MediaPlayer {
  Q_OBJECT

 public:
  struct Options {
    VideoDecoder::Options decoder;
    // The clock pictures follow; empty: a SoundtrackClock of the player's own, on the
    // steady clock until follow_sound gives it a sound.
    std::function<std::shared_ptr<PlayerClock>()> make_clock;
  };

  FfmpegMediaPlayer() : FfmpegMediaPlayer(Options{}) {}
  explicit FfmpegMediaPlayer(Options options);
  // Aborts and joins every decoding thread it made: each read is interrupted.
  ~FfmpegMediaPlayer() override;

  void set_video_sink(QVideoSink* sink) override;
  // Both take effect at the next source opened.
  void set_frame_form(FrameForm form) override;
  void set_frame_counters(std::shared_ptr<FrameCounters> counters) override;
  void set_source(const QUrl& url) override;
  QUrl source() const override { return _source; }
  void play() override;
  void pause() override;
  void stop() override;
  qint64 position() const override;
  qint64 duration() const override { return _info.duration_ms; }
  void set_position(qint64 ms) override;
  double playback_rate() const override { return _rate; }
  void set_playback_rate(double rate) override;
  Status media_status() const override { return _status; }
  State playback_state() const override { return _state; }
  bool is_seekable() const override { return _info.seekable; }
  bool has_audio() const override { return _info.has_audio; }
  bool has_video() const override { return _info.has_video; }
  QString error_string() const override { return _error; }
  double frame_rate() const override { return _info.frame_rate; }
  // Only the player's own clock follows a sound; one given by make_clock keeps its way.
  void follow_sound(std::shared_ptr<const SoundtrackPosition> position) override;

  // Whether a decoding thread serves the current source (tests).
  bool decoding() const { return _session != nullptr; }

 private:
  class Bridge;
  // One source's decoder and the listener it reports to.
  struct Session {
    std::unique_ptr<Bridge> bridge;
    std::unique_ptr<VideoDecoder> decoder;
    ~Session();
  };

  void open(std::int64_t start_ms);
  void retire();
  void restart_from(std::int64_t ms);
  // Changes a value and tells it; `later`: once the current call has returned.
  void set_status(Status status, bool later);
  void set_state(State state, bool later);
  void post(std::function<void()> fn);
  void fail(const QString& why, bool later);

  // The decoding thread's results, on the GUI thread.
  void on_loaded(std::uint64_t session, const MediaInfo& info);
  void on_failed(std::uint64_t session, const QString& why);
  void on_present(std::uint64_t session, std::uint64_t epoch, const QVideoFrame& frame);
  void on_ended(std::uint64_t session, std::uint64_t epoch);
  void on_no_pictures(std::uint64_t session);

  Options _options;
  std::shared_ptr<PlayerClock> _clock;
  QPointer<QVideoSink> _sink;
  QUrl _source;
  std::string _address;  // what the decoder opens; empty when the source is none or refused
  Status _status = Status::NoMedia;
  State _state = State::Stopped;
  MediaInfo _info;
  QString _error;
  double _rate = 1.0;
  FrameForm _form = FrameForm::Decoded;
  std::shared_ptr<FrameCounters> _counters;  // the window's; null: none counted
  bool _loaded = false;
  bool _ended = false;
  std::unique_ptr<Session> _session;
  std::vector<std::unique_ptr<Session>> _retired;  // aborted, ending on their own
  std::uint64_t _session_id = 0;
  std::uint64_t _epoch = 0;
};

}  // namespace tvx
