// What the projector shows at a video's GO, read off the test script's two-monitor X
// server by a probe of its own every 2 ms: the program's video engine and window
// factory (software windows, and GPU windows where OpenGL serves), the sound through
// the audio engine on the JACK server, a 1080p60 clip whose every picture shows its
// number. Prepared by a GO before or cold, the first picture seen is picture 0; a
// second video GO'd over a playing one on the same screen never lets black through.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio/players/audio_engine.h"
#include "audio/backends/backend_system.h"
#include "core/models/cue_media.h"
#include "fake_player_window.h"
#include "support/audio_media.h"
#include "support/audio_player_fixture.h"
#include "support/event_pump.h"
#include "support/screen_probe.h"
#include "support/test_files.h"
#include "support/video_clips.h"
#include "video/player/engine_windows.h"
#include "video/player/video_engine.h"
#include "video/player/window_factory.h"
#include "video/render/gl_output_window.h"
#include "video/render/gl_probe.h"
#include "video/render/software_output_window.h"
#include "video/render/video_effects.h"

namespace tvx {
namespace {

namespace fs = std::filesystem;
using testing::ScreenProbe;
using Clock = std::chrono::steady_clock;

double ms_between(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

class XvfbVideoStart : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!testing::have_ffmpeg()) return;
    media = new testing::TempFolder("tvx-video-start");
    clip = new fs::path(testing::make_indexed_clip(*media, "indexed.mkv", 6.0, 60));
  }
  static void TearDownTestSuite() {
    delete clip;
    delete media;
    clip = nullptr;
    media = nullptr;
  }

  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb") || QGuiApplication::screens().size() < 2)
      GTEST_SKIP() << "runs under the two-monitor X server that the test script starts";
    if (!clip) GTEST_SKIP() << "no ffmpeg to make the clip";
    SystemAudioBackend::Options system;
    system.jack_client_name = "tvx-vstart-" + std::to_string(getpid());
    backend = std::make_shared<SystemAudioBackend>(system);
    const auto devices = backend->available() ? backend->output_devices() : std::vector<AudioDeviceInfo>{};
    if (std::none_of(devices.begin(), devices.end(),
                     [](const AudioDeviceInfo& d) { return d.host_api.find("JACK") != std::string::npos; }))
      GTEST_SKIP() << "no JACK server answers (scripts/test.sh starts one)";
    AudioEngine::Options options;
    options.settings = [s = testing::make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}})] {
      return std::shared_ptr<const SettingsValues>(s);
    };
    audio = std::make_shared<AudioEngine>(backend, options);
    audio->open_persistent_streams();
    ASSERT_TRUE(testing::wait_until([&] { return audio->devices().is_open(OutputKey{std::nullopt, 2}); }));
    screen = QGuiApplication::screens().at(0)->geometry();
    ASSERT_EQ(screen.size(), QSize(1920, 1080));
  }
  void TearDown() override {
    if (video) video->shutdown();
    testing::pump_for(0.5);
    video.reset();
    if (audio) audio->shutdown();
  }

  void make_engine(bool gpu) {
    if (video) video->shutdown();
    testing::pump_for(0.3);
    WindowMakers makers;
    OutputWindowServices services;
    services.apply_effect = video_effects::apply_effect;
    makers.software = [services](const OutputWindowArgs& args) { return make_software_window(args, services); };
    makers.gpu = [services](const OutputWindowArgs& args) { return make_gpu_window(args, services); };
    // The GPU window is under test: Mesa's processor rasteriser would hand its cues to
    // the software window.
    makers.probe = [] {
      OpenGlProbe probe = gl_video::sonder_opengl();
      probe.gl_renderer.clear();
      return probe;
    };
    auto machine = std::make_shared<SettingsValues>();
    machine->gpu_rendering = gpu;
    makers.settings = [machine] { return std::shared_ptr<const SettingsValues>(machine); };
    VideoEngine::Services engine =
        video_engine_services(testing::gui_call_in_main(), std::make_shared<const WindowFactory>(makers));
    engine.audio = audio->services();
    video = std::make_shared<VideoEngine>(std::move(engine));
  }

  std::shared_ptr<VideoCue> cue_of(const fs::path& path) {
    auto cue = std::make_shared<VideoCue>();
    cue->file_path = path.string();
    cue->faders = {{"1", 0.0}, {"2", 0.0}};
    return cue;
  }

  // GO from a worker thread, as the playback engine gives it; the time it was given.
  Clock::time_point go(const std::shared_ptr<VideoCue>& cue) {
    const auto at = Clock::now();
    std::thread([&] { video->play(cue, cue->snapshot(), [](const CuePtr&) {}, {}); }).join();
    return at;
  }

  void stop_and_wait(const std::shared_ptr<VideoCue>& cue) {
    video->stop(cue->id, 0.0);
    ASSERT_TRUE(testing::pump_until([&] { return video->player_ids().empty(); }, 10.0));
    testing::pump_for(0.3);  // the window's close
  }

  // The first readable number after `from`, and when it was seen; nullopt if none.
  static std::optional<ScreenProbe::Change> first_number(const std::vector<ScreenProbe::Change>& changes,
                                                         Clock::time_point from) {
    for (const auto& c : changes)
      if (c.at >= from && c.number >= 0) return c;
    return std::nullopt;
  }

  // Prepared and cold GO, then a second video over a playing one.
  void every_start(const char* renderer) {
    for (const bool prepared : {true, false}) {
      const std::string name = std::string(renderer) + (prepared ? ", prepared" : ", cold");
      auto cue = cue_of(*clip);
      if (prepared) {
        video->preload_video(cue, cue->snapshot());
        testing::pump_for(1.0);  // a prepared cue has had the time to be ready
      }
      ScreenProbe probe(screen);
      ASSERT_TRUE(probe.connected());
      probe.start();
      const auto given = go(cue);
      ASSERT_TRUE(testing::pump_until([&] { return probe.latest() >= 30; }, 10.0)) << name;
      probe.stop();
      const auto first = first_number(probe.changes(), given);
      ASSERT_TRUE(first) << name;
      EXPECT_EQ(first->number, 0) << name << ": the clip's start was lost";
      std::cout << name << ": GO to picture " << first->number << " on the screen in " << ms_between(given, first->at)
                << " ms\n";
      stop_and_wait(cue);
    }

    // A second video GO'd, prepared or cold, while the first plays on the same screen:
    // from the first's picture to the second's, every read shows a picture, never black.
    for (const bool prepared : {true, false}) {
      const std::string name = std::string(renderer) + (prepared ? ", prepared" : ", cold") + " over another";
      auto first = cue_of(*clip);
      auto second = cue_of(*clip);
      ScreenProbe probe(screen);
      probe.start();
      go(first);
      ASSERT_TRUE(testing::pump_until([&] { return probe.latest() >= 60; }, 10.0)) << name;
      if (prepared) {
        video->preload_video(second, second->snapshot());
        testing::pump_for(0.5);
      }
      const int before = probe.latest();
      const auto second_given = go(second);
      // The second's picture: a number below the first's.
      ASSERT_TRUE(testing::pump_until(
          [&] {
            const int n = probe.latest();
            return n >= 0 && n < before;
          },
          10.0))
          << name;
      testing::pump_for(0.3);
      // The first goes as the second plays on: what it leaves is the second's picture.
      video->stop(first->id, 0.0);
      testing::pump_for(0.6);
      probe.stop();
      const auto changes = probe.changes();
      const auto shown = first_number(changes, Clock::time_point{});
      ASSERT_TRUE(shown) << name;
      int blacks = 0;
      for (const auto& c : changes)
        if (c.at > shown->at && c.number == testing::INDEX_BLACK) ++blacks;
      EXPECT_EQ(blacks, 0) << name << ": black between two videos";
      for (const auto& c : changes) {
        if (c.at < second_given || c.number < 0 || c.number >= before) continue;
        EXPECT_EQ(c.number, 0) << name << ": the second's start was lost";
        std::cout << name << ": GO to picture " << c.number << " in " << ms_between(second_given, c.at) << " ms\n";
        break;
      }
      stop_and_wait(second);
    }
  }

  static inline testing::TempFolder* media = nullptr;
  static inline fs::path* clip = nullptr;
  std::shared_ptr<SystemAudioBackend> backend;
  std::shared_ptr<AudioEngine> audio;
  std::shared_ptr<VideoEngine> video;
  QRect screen;
};

TEST_F(XvfbVideoStart, GoShowsFrameZeroFirstOnEveryPath) {
  make_engine(false);
  every_start("software");
  if (!gl_video::sonder_opengl().utilisable) {
    std::cout << "OpenGL unusable here: the GPU windows are not tried\n";
    return;
  }
  make_engine(true);
  every_start("gpu");
}

}  // namespace
}  // namespace tvx
