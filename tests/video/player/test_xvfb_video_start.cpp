// What the projector shows at a video's GO, read off the test script's two-monitor X
// server by a probe of its own every 2 ms: the program's video engine and window
// factory (software windows, and GPU windows where OpenGL serves), the sound through
// the audio engine on the JACK server, a 1080p60 clip whose every picture shows its
// number. Prepared by a GO before or cold, the first picture seen is picture 0; a
// second video GO'd over a playing one on the same screen never lets black through.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>
#include <QScreen>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audio/players/audio_engine.h"
#include "audio/backends/backend_system.h"
#include "core/models/cue_media.h"
#include "core/stage_order.h"
#include "fake_player_window.h"
#include "support/audio_media.h"
#include "support/audio_player_fixture.h"
#include "support/compositor.h"
#include "support/surface_settings.h"
#include "support/event_pump.h"
#include "support/need_program.h"
#include "support/screen_probe.h"
#include "support/test_files.h"
#include "support/video_clips.h"
#include "video/image_text/image_engine.h"
#include "video/player/cue_player.h"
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
    if (image) image->stop_all();
    if (video) video->shutdown();
    testing::pump_for(0.5);
    image.reset();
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
    image = std::make_shared<ImageEngine>(ImageEngine::Services{
        testing::gui_call_in_main(), factory_cue_windows(std::make_shared<const WindowFactory>(makers), placement)});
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
  // The playback engine's GO: the snapshot taken on this thread, in GO order, then the
  // engine's start on a worker.
  Clock::time_point go_in_order(const CuePtr& cue) {
    const auto at = Clock::now();
    const CueSnapshot saved = go_snapshot(*cue);
    start_on_worker(cue, saved);
    return at;
  }
  static CueSnapshot go_snapshot(const Cue& cue) { return tvx::go_snapshot(cue); }
  void start_on_worker(const CuePtr& cue, const CueSnapshot& saved) {
    std::thread([&] {
      if (cue->cue_type == CueType::IMAGE) {
        image->play(cue, saved, [](const CuePtr&) {}, {});
      } else {
        video->play(cue, saved, [](const CuePtr&) {}, {});
      }
    }).join();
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

  // Whether the middle line of `area` on the screen is the grey of the earlier cue.
  static bool grey_line(const QRect& area) {
    static xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const int y = area.y() + area.height() / 2;
    xcb_get_image_reply_t* reply =
        xcb_get_image_reply(c,
                            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root, static_cast<std::int16_t>(area.x()),
                                          static_cast<std::int16_t>(y), static_cast<std::uint16_t>(area.width()), 1,
                                          ~0u),
                            nullptr);
    bool grey = reply && reply->depth == 24 && xcb_get_image_data_length(reply) >= 4 * area.width();
    for (int x = 0; grey && x < area.width(); x += 8) {
      const std::uint8_t* px = xcb_get_image_data(reply) + 4 * x;
      for (int k = 0; k < 3; ++k) grey = grey && std::abs(int(px[k]) - 0x80) <= 12;
    }
    std::free(reply);
    return grey;
  }

  static inline testing::TempFolder* media = nullptr;
  static inline fs::path* clip = nullptr;
  std::shared_ptr<SystemAudioBackend> backend;
  std::shared_ptr<AudioEngine> audio;
  std::shared_ptr<VideoEngine> video;
  std::shared_ptr<ImageEngine> image;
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

// Two GOs on one area, the second's picture inside the first's: whichever first picture
// comes out first (a prepared video's within milliseconds, a cold one's once its file
// opens, a picture's once decoded), the later GO's window lies above the earlier's, its
// picture 0 is the first seen there, it stays on top, and the earlier cue shows around it.
TEST_F(XvfbVideoStart, ALaterGoLiesAboveWhateverItsFirstPicturesTime) {
  TVX_NEED_PROGRAM("xcompmgr", "xcompmgr");
  test::Compositor compositor;
  ASSERT_TRUE(compositor.running()) << "xcompmgr did not start";
  make_engine(false, true);
  // The earlier cue fills the screen with grey, which reads as no number; the later one
  // shows the indexed clip in the screen's lower-right quarter.
  const fs::path grey_clip = *media / "grey.mkv";
  ASSERT_EQ(std::system(("ffmpeg -nostdin -v error -y -f lavfi -i color=c=0x808080:s=1920x1080:r=60:d=6 "
                         "-c:v libx264 -preset ultrafast -g 30 -bf 0 -pix_fmt yuv420p \"" +
                         grey_clip.string() + "\"")
                            .c_str()),
            0);
  const fs::path grey_picture = *media / "grey.png";
  {
    QImage picture(1920, 1080, QImage::Format_RGB32);
    picture.fill(QColor(0x80, 0x80, 0x80));
    ASSERT_TRUE(picture.save(QString::fromStdString(grey_picture.string())));
  }
  enum class First { COLD_VIDEO, PICTURE };
  struct Pair {
    const char* name;
    First first;
    bool second_prepared;
    std::vector<int> delays_ms;  // from the first GO to the second; -1: both started by one group
  };
  const std::vector<Pair> pairs = {
      {"cold full-screen video, prepared small video", First::COLD_VIDEO, true, {0, 10, 20}},
      {"full-screen picture, prepared small video", First::PICTURE, true, {0, 10, 20}},
      {"cold full-screen video, cold small video", First::COLD_VIDEO, false, {0, 10, 20}},
      {"a group's full-screen picture and small video", First::PICTURE, false, {-1}},
  };
  const QRect corner(screen.x() + screen.width() / 2, screen.y() + screen.height() / 2, screen.width() / 2,
                     screen.height() / 2);
  const QRect beside(screen.x(), screen.y(), screen.width() / 2, screen.height() / 2);
  constexpr int TRIALS = 2;
  for (const Pair& pair : pairs) {
    for (const int delay : pair.delays_ms) {
      for (int trial = 0; trial < TRIALS; ++trial) {
        const std::string name = std::string(pair.name) + (delay < 0 ? "" : ", " + std::to_string(delay) + " ms") +
                                 ", trial " + std::to_string(trial + 1);
        CuePtr first;
        if (pair.first == First::PICTURE) {
          auto picture = std::make_shared<ImageCue>();
          picture->file_path = grey_picture.string();
          picture->surface_id = "surface";
          first = picture;
        } else {
          auto clip_cue = cue_of(grey_clip);
          clip_cue->surface_id = "surface";
          first = clip_cue;
        }
        auto second = cue_of(*clip);
        second->surface_id = "surface";
        second->fullscreen = false;
        second->scale_x = second->scale_y = 50.0;
        second->pos_x = 960;
        second->pos_y = 540;
        if (pair.second_prepared) {
          video->preload_video(second, second->snapshot());
          ASSERT_TRUE(testing::pump_until([&] { return outputs(false).size() == 1; }, 10.0)) << name;
          testing::pump_for(0.5);  // a prepared cue has had the time to be ready
        }
        ScreenProbe above(corner);
        ASSERT_TRUE(above.connected());
        above.start();
        Clock::time_point given;
        if (delay < 0) {
          // One group: both snapshots in the group's order, then each child's start on
          // a worker of its own, at once.
          const CueSnapshot first_saved = go_snapshot(*first);
          const CueSnapshot second_saved = go_snapshot(*second);
          given = Clock::now();
          std::thread a([&] { start_on_worker(first, first_saved); });
          std::thread b([&] { start_on_worker(second, second_saved); });
          a.join();
          b.join();
        } else {
          go_in_order(first);
          if (delay > 0) testing::pump_for(delay / 1000.0);
          given = go_in_order(second);
        }
        // The earlier cue's grey shows beside the later one's picture: it is out, under it.
        EXPECT_TRUE(testing::pump_until([&] { return grey_line(beside); }, 10.0))
            << name << ": the earlier cue's picture never showed around the later one's";
        // Held a little: the later picture stays on top as both play.
        EXPECT_TRUE(testing::pump_until([&] { return above.latest() >= 30; }, 3.0))
            << name << ": the later GO's picture lies under the earlier one's";
        above.stop();
        const auto changes = above.changes();
        if (const auto shown = first_number(changes, given)) {
          EXPECT_EQ(shown->number, 0) << name << ": the later cue's start was lost";
          std::cout << name << ": second GO to its picture 0 on top in " << ms_between(given, shown->at) << " ms\n";
          // A torn read lasts a read or two; the earlier picture over the later one lasts.
          for (std::size_t i = 0; i < changes.size(); ++i) {
            const auto& c = changes[i];
            if (c.at <= shown->at || c.number >= 0) continue;
            const auto until = i + 1 < changes.size() ? changes[i + 1].at : Clock::now();
            EXPECT_LT(ms_between(c.at, until), 40.0)
                << name << ": " << (c.number == testing::INDEX_BLACK ? "black" : "the earlier picture")
                << " over the later one's for " << ms_between(c.at, until) << " ms";
          }
        } else {
          ADD_FAILURE() << name << ": the later GO's picture was never seen";
        }
        video->stop_all(0.0);
        image->stop_all();
        ASSERT_TRUE(testing::pump_until(
            [&] {
              return video->player_ids().empty() && image->player_ids().empty() && outputs(true).empty() &&
                     outputs(false).empty();
            },
            10.0))
            << name;
      }
    }
  }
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
