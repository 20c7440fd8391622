// What the projector shows at a video's GO, read off the test script's two-monitor X
// server by a probe of its own every 2 ms: the program's video engine and window
// factory (software windows, and GPU windows where OpenGL serves), the sound through
// the audio engine on the JACK server, a 1080p60 clip whose every picture shows its
// number. Prepared by a GO before or cold, the first picture seen is picture 0; a
// second video GO'd over a playing one on the same screen never lets black through.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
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
#include "support/surface_settings.h"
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
#include "support/need_program.h"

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
    TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
    ASSERT_NE(clip, nullptr);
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

  void make_engine(bool gpu, bool on_surface = false) {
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
    WindowPlacement placement;
    if (on_surface) {
      // One surface over the whole first screen, laying its black.
      auto values = std::make_shared<test::SurfaceSettings>();
      values->output("projector", 0);
      values->surface("surface", "projector");
      placement.settings = [values] { return std::shared_ptr<const SettingsValues>(values, &values->values); };
    }
    VideoEngine::Services engine = video_engine_services(
        testing::gui_call_in_main(), std::make_shared<const WindowFactory>(makers), placement);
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

  // The video cues' output windows, shown or not yet (prepared); a window let go of
  // counts until it is closed.
  static std::vector<QWidget*> outputs(bool shown) {
    std::vector<QWidget*> found;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->windowTitle().startsWith("Torvaline Output") || w->isVisible() != shown) continue;
      if (w->testAttribute(Qt::WA_DontShowOnScreen) && shown) continue;
      found.push_back(w);
    }
    return found;
  }
  // Exactly one such window, opaque or not.
  static bool one_output(bool shown, bool opaque) {
    const auto found = outputs(shown);
    return found.size() == 1 && found[0]->testAttribute(Qt::WA_TranslucentBackground) != opaque;
  }

  static inline testing::TempFolder* media = nullptr;
  static inline fs::path* clip = nullptr;
  std::shared_ptr<SystemAudioBackend> backend;
  std::shared_ptr<AudioEngine> audio;
  std::shared_ptr<VideoEngine> video;
  QRect screen;
};

// A video alone on its screen, over a surface that covers it, gets an opaque window;
// one GO'd over it a translucent one. A window prepared while another cue plays is
// made again, opaque, once the stage is empty, and again translucent when a cue comes
// on the stage before its GO; each still shows its clip from picture 0.
TEST_F(XvfbVideoStart, AVideoAloneIsOpaqueAndAPreparedWindowFollowsTheStage) {
  make_engine(false, true);
  const auto on_surface = [&] {
    auto cue = cue_of(*clip);
    cue->surface_id = "surface";
    return cue;
  };
  const auto first_picture_after = [&](ScreenProbe& probe, Clock::time_point given) {
    EXPECT_TRUE(testing::pump_until([&] { return probe.latest() >= 5; }, 10.0));
    const auto first = first_number(probe.changes(), given);
    return first ? first->number : -1;
  };
  ScreenProbe probe(screen);
  ASSERT_TRUE(probe.connected());
  probe.start();

  auto a = on_surface();
  go(a);
  ASSERT_TRUE(testing::pump_until([&] { return probe.latest() >= 5; }, 10.0));
  EXPECT_TRUE(one_output(true, true)) << "a video alone on its screen is opaque";
  auto b = on_surface();
  video->preload_video(b, b->snapshot());
  ASSERT_TRUE(testing::pump_until([&] { return one_output(false, false); }, 10.0))
      << "prepared over a playing cue: translucent";
  stop_and_wait(a);
  ASSERT_TRUE(testing::pump_until([&] { return one_output(false, true); }, 10.0))
      << "the stage emptied: the prepared window is made again, opaque";
  testing::pump_for(0.5);
  auto given = go(b);
  EXPECT_EQ(first_picture_after(probe, given), 0) << "the window made again lost the clip's start";
  EXPECT_TRUE(one_output(true, true));

  // Prepared on b alone (opaque), then another cue comes on the stage before its GO.
  auto c = on_surface();
  video->preload_video(c, c->snapshot());
  ASSERT_TRUE(testing::pump_until([&] { return one_output(false, true); }, 10.0));
  stop_and_wait(b);
  auto d = on_surface();
  go(d);
  ASSERT_TRUE(testing::pump_until([&] { return probe.latest() >= 5; }, 10.0));
  ASSERT_TRUE(testing::pump_until([&] { return one_output(false, false); }, 10.0))
      << "a cue came on the stage: the prepared window is made again, translucent";
  testing::pump_for(0.5);
  const int before = probe.latest();
  given = go(c);
  ASSERT_TRUE(testing::pump_until(
      [&] {
        const int n = probe.latest();
        return n >= 0 && n < before;
      },
      10.0));
  for (const auto& change : probe.changes()) {
    if (change.at < given) continue;
    EXPECT_NE(change.number, testing::INDEX_BLACK) << "black between the two videos";
    if (change.number >= 0 && change.number < before) {
      EXPECT_EQ(change.number, 0) << "the second's start was lost";
      break;
    }
  }
  probe.stop();
  const auto shown = outputs(true);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                          [](QWidget* w) { return w->testAttribute(Qt::WA_TranslucentBackground); }),
            1)
      << "the lower video opaque, the one over it translucent";
  video->stop_all(0.0);
  ASSERT_TRUE(testing::pump_until([&] { return video->player_ids().empty(); }, 10.0));
}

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
