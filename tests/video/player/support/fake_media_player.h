// A scripted media player for the video tests: it records what the window and the
// player ask of it and emits, when the test says so, what a real decoder would.
#pragma once

#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "video/player/media_player.h"

namespace tvx::test {

class FakeMediaPlayer final : public MediaPlayer {
 public:
  // Everything asked of the player, in order ("play", "pause", "stop", "seek 1500", "rate 2", ...).
  std::vector<std::string> calls;

  void set_video_sink(QVideoSink* sink) override { _sink = sink; }
  void set_source(const QUrl& url) override {
    _source = url;
    _error.clear();
    calls.push_back("source " + url.toString().toStdString());
    if (!unreadable.isEmpty() && !url.isEmpty()) {
      // As Qt's back end does: the error, then the invalid status, inside the call.
      report_error(unreadable);
      report_status(Status::Invalid);
    }
    did(calls.back());
  }
  QUrl source() const override { return _source; }
  void play() override { set_state(State::Playing, "play"); }
  void pause() override { set_state(State::Paused, "pause"); }
  void stop() override { set_state(State::Stopped, "stop"); }
  qint64 position() const override { return _position; }
  qint64 duration() const override { return _duration; }
  void set_position(qint64 ms) override {
    calls.push_back("seek " + std::to_string(ms));
    _position = ms;
    emit position_changed(ms);
    did(calls.back());
  }
  double playback_rate() const override { return _rate; }
  void set_playback_rate(double rate) override {
    calls.push_back("rate " + std::to_string(rate));
    _rate = rate;
    did(calls.back());
  }
  Status media_status() const override { return _status; }
  State playback_state() const override { return _state; }
  bool is_seekable() const override { return seekable; }
  bool has_audio() const override { return audio; }
  bool has_video() const override { return video; }
  QString error_string() const override { return _error; }

  // What the media reports.
  bool seekable = true;
  bool audio = true;
  bool video = true;
  // A media that cannot be opened: each source set reports this error.
  QString unreadable;
  // Runs inside each command, once it is recorded ("source ...", "play", "seek 1500",
  // "rate 1.000000"...): a test reports an end or an error from there, as a back end
  // may from inside any call.
  std::function<void(const std::string& call)> inside;

  // The decoder's side, driven by the test.
  void report_status(Status status) {
    _status = status;
    emit media_status_changed(status);
  }
  void report_duration(qint64 ms) {
    _duration = ms;
    emit duration_changed(ms);
  }
  void report_position(qint64 ms) {
    _position = ms;
    emit position_changed(ms);
  }
  void report_error(const QString& text) {
    _error = text;
    emit error_occurred(text);
  }
  // In error without a word: a back end that only shows it in its state.
  void fail_quietly(const QString& text, Status status = Status::Invalid) {
    _error = text;
    _status = status;
  }
  // A decoded frame into the sink, as the decoder puts it there.
  void deliver(const QVideoFrame& frame) {
    if (_sink) _sink->setVideoFrame(frame);
  }
  QVideoSink* sink() const { return _sink; }

  bool called(const std::string& what) const {
    for (const auto& c : calls)
      if (c == what) return true;
    return false;
  }

 private:
  void set_state(State state, const char* what) {
    calls.emplace_back(what);
    if (state != _state) {
      _state = state;
      emit playback_state_changed(state);
    }
    did(what);
  }
  void did(const std::string& call) {
    if (inside) inside(call);
  }

  QVideoSink* _sink = nullptr;
  QUrl _source;
  qint64 _position = 0;
  qint64 _duration = 0;
  double _rate = 1.0;
  Status _status = Status::NoMedia;
  State _state = State::Stopped;
  QString _error;
};

// A valid frame of one colour, w x h, in BGRA.
inline QVideoFrame solid_frame(int w, int h, QRgb colour) {
  QVideoFrame frame(QVideoFrameFormat(QSize(w, h), QVideoFrameFormat::Format_BGRA8888));
  if (frame.map(QVideoFrame::WriteOnly)) {
    for (int y = 0; y < h; ++y) {
      auto* line = reinterpret_cast<quint32*>(frame.bits(0) + y * frame.bytesPerLine(0));
      for (int x = 0; x < w; ++x) line[x] = colour;
    }
    frame.unmap();
  }
  return frame;
}

// A maker handing out fake players and keeping a pointer to each for the test (the
// window owns them; a pointer is valid while its window lives).
struct FakePlayers {
  std::vector<FakeMediaPlayer*> made;
  MediaPlayerMaker maker() {
    return [this] {
      auto player = std::make_unique<FakeMediaPlayer>();
      made.push_back(player.get());
      return std::unique_ptr<MediaPlayer>(std::move(player));
    };
  }
  FakeMediaPlayer* last() const { return made.empty() ? nullptr : made.back(); }
};

}  // namespace tvx::test
