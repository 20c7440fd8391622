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

#include "support/fake_media_player.h"
#include "video/player/player_window.h"
#include "video/player/soundtrack_hook.h"

namespace tvx::testing {

// On the GUI thread the call runs at once, ahead of calls already queued; from another thread it
// waits until the event loop takes it. The application object must exist, since its thread is read
// on each call.
inline CallInMain gui_call_in_main() {
  return [](std::function<void()> fn) {
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
      fn();
    } else {
      QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
    }
  };
}

// What a test reads back from the scripted media player's calls.
inline std::vector<std::int64_t> seeks_of(const test::FakeMediaPlayer& m) {
  std::vector<std::int64_t> seeks;
  // The prefix "seek " is five characters, so "seek 1500" leaves "1500" and gives 1500.
  for (const auto& c : m.calls)
    if (c.rfind("seek ", 0) == 0) seeks.push_back(std::stoll(c.substr(5)));
  return seeks;
}
inline std::vector<std::string> commands_of(const test::FakeMediaPlayer& m) {
  std::vector<std::string> commands;
  // Whole strings are compared, and repeats stay: the fake records a second "pause" even when its
  // state does not change.
  for (const auto& c : m.calls)
    if (c == "play" || c == "pause" || c == "stop") commands.push_back(c);
  return commands;
}
inline std::vector<std::string> sources_of(const test::FakeMediaPlayer& m) {
  std::vector<std::string> sources;
  // "source " is seven characters long; setting an empty URL records just that, which comes back
  // as an empty string.
  for (const auto& c : m.calls)
    if (c.rfind("source", 0) == 0) sources.push_back(c.size() > 7 ? c.substr(7) : "");
  return sources;
}
inline std::vector<std::string> rates_of(const test::FakeMediaPlayer& m) {
  std::vector<std::string> rates;
  // Rates stay text as std::to_string wrote them, so a rate of 2 reads "2.000000".
  for (const auto& c : m.calls)
    if (c.rfind("rate ", 0) == 0) rates.push_back(c.substr(5));
  return rates;
}

class FakeWindow final : public PlayerWindow {
 public:
  MediaPlayer& media() override { return media_; }
  QObject* qobject() override { return &object_; }
  double frame_rate() const override { return fps; }
  void set_on_close(std::function<void()> cb) override { on_close = std::move(cb); }
  void apply_geometry(const Cue&) override { ++geometry_applied; }
  void show_and_raise() override {
    // Thrown before anything is recorded, so a refused show leaves shown and visible as they were.
    if (throw_on_show) throw std::runtime_error("show refused");
    ++shown;
    visible = true;
  }
  void hide() override { visible = false; }
  void when_first_picture_shown(std::function<void()> shown) override {
    if (hold_first_picture) {
      // One callback is held at a time; a later one replaces it.
      first_picture = std::move(shown);
    } else if (shown) {
      shown();
    }
  }
  // The held first picture reaches the output.
  void show_first_picture() {
    // Cleared before the callback runs, so a picture awaited from inside it is reported at once. A
    // second call finds nothing held and does nothing.
    hold_first_picture = false;
    if (auto shown = std::exchange(first_picture, nullptr)) shown();
  }
  void stop_conversion() override { conversion_stopped = true; }
  void clear_picture() override { ++cleared; }
  void release_buffers() override { buffers_released = true; }
  void close_and_delete() override {
    ++closes;
    // The callback is taken out before it runs, so a close from inside it, or a later one, adds to
    // closes without notifying again.
    if (auto cb = std::exchange(on_close, nullptr)) cb();
  }
  // The operator closes the window (Escape, the window manager).
  void close_by_hand() { close_and_delete(); }

  QObject object_;
  test::FakeMediaPlayer media_;
  double fps = 25.0;
  bool throw_on_show = false;
  bool hold_first_picture = false;  // else the first picture is out at once
  std::function<void()> first_picture;
  std::function<void()> on_close;
  int geometry_applied = 0;
  int shown = 0;
  // Starts true, so only shown tells whether show_and_raise ran.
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
      // Recorded before the failure check, so refused openings count too and requests can
      // outnumber made.
      requests.push_back(request);
      if (fail) throw std::runtime_error("no window");
      auto win = std::make_shared<FakeWindow>();
      win->on_close = request.on_close;
      // Runs once on_close is set, so a test can replace it or hold the first picture before the
      // caller gets the window.
      if (prepare) prepare(*win);
      // This shared ownership keeps each window readable after the player has let go of it.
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
    // Shares the flags of the latest start only, while starts keeps the position of each one.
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
