// A window and media player that record what a video player asks of them, and a
// dispatcher that queues calls from other threads on the GUI thread's event loop.
#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "video/player/player_window.h"
#include "video/player/soundtrack_hook.h"

namespace tvx::testing {

inline CallInMain gui_call_in_main() {
  return [](std::function<void()> fn) {
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
      fn();
    } else {
      QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
    }
  };
}

class FakeMedia final : public PlayerMedia {
 public:
  void set_source(const QUrl& url) override {
    sources.push_back(url);
    if (url.isEmpty()) {
      status_ = QMediaPlayer::NoMedia;
    }
  }
  void play() override {
    if (throw_on_play) {
      throw std::runtime_error("play refused");
    }
    commands.push_back("play");
    playing = true;
  }
  void pause() override {
    commands.push_back("pause");
    playing = false;
  }
  void stop() override {
    commands.push_back("stop");
    playing = false;
  }
  void set_position(std::int64_t ms) override {
    seeks.push_back(ms);
    position_ = ms;
  }
  void set_playback_rate(double rate) override { rates.push_back(rate); }
  std::int64_t position() const override { return position_; }
  std::int64_t duration() const override { return duration_; }
  QMediaPlayer::MediaStatus media_status() const override { return status_; }
  double frame_rate() const override { return fps; }
  void set_handlers(MediaHandlers h) override { handlers = std::move(h); }

  // What the back end reports.
  void report_status(QMediaPlayer::MediaStatus s) {
    status_ = s;
    if (handlers.status) handlers.status(s);
  }
  void report_state(QMediaPlayer::PlaybackState s) {
    if (handlers.state) handlers.state(s);
  }
  void report_error(QMediaPlayer::Error e, const std::string& text) {
    if (handlers.error) handlers.error(e, text);
  }

  std::int64_t position_ = 0;
  std::int64_t duration_ = 0;
  QMediaPlayer::MediaStatus status_ = QMediaPlayer::NoMedia;
  double fps = 25.0;
  bool playing = false;
  bool throw_on_play = false;
  std::vector<QUrl> sources;
  std::vector<std::string> commands;
  std::vector<std::int64_t> seeks;
  std::vector<double> rates;
  MediaHandlers handlers;
};

class FakeWindow final : public PlayerWindow {
 public:
  PlayerMedia& media() override { return media_; }
  QObject* qobject() override { return &object_; }
  void set_on_close(std::function<void()> cb) override { on_close = std::move(cb); }
  void apply_geometry(const Cue&) override { ++geometry_applied; }
  void show_and_raise() override {
    ++shown;
    visible = true;
  }
  void hide() override { visible = false; }
  void stop_conversion() override { conversion_stopped = true; }
  void clear_picture() override { ++cleared; }
  void release_buffers() override { buffers_released = true; }
  void close_and_delete() override {
    ++closes;
    if (auto cb = std::exchange(on_close, nullptr)) cb();
  }
  // The operator closes the window (Escape, the window manager).
  void close_by_hand() { close_and_delete(); }

  FakeMedia media_;
  QObject object_;
  std::function<void()> on_close;
  int geometry_applied = 0;
  int shown = 0;
  bool visible = true;
  bool conversion_stopped = false;
  int cleared = 0;
  bool buffers_released = false;
  int closes = 0;
};

// Opens fake windows and remembers each request.
struct FakeWindows {
  OpenWindow opener() {
    return [this](const Cue&, const WindowRequest& request) -> std::shared_ptr<PlayerWindow> {
      requests.push_back(request);
      if (fail) throw std::runtime_error("no window");
      auto win = std::make_shared<FakeWindow>();
      win->on_close = request.on_close;
      if (prepare) prepare(*win);
      made.push_back(win);
      return win;
    };
  }
  bool fail = false;
  std::function<void(FakeWindow&)> prepare;
  std::vector<WindowRequest> requests;
  std::vector<std::shared_ptr<FakeWindow>> made;
};

class FakeSoundtrack final : public SoundtrackHook {
 public:
  void start(const CuePtr&, const CueSnapshot&, std::shared_ptr<PlayerFlags> f, double from) override {
    flags = std::move(f);
    starts.push_back(from);
  }
  void seek(double t) override { seeks.push_back(t); }
  void fade_stop(double seconds) override { fades.push_back(seconds); }

  std::shared_ptr<PlayerFlags> flags;
  std::vector<double> starts;
  std::vector<double> seeks;
  std::vector<double> fades;
};

}  // namespace tvx::testing
