// What the projector shows first at each GO of the real program, read off the test
// script's two-monitor X server by a probe of its own every 2 ms: the interface on the
// left monitor, the projector on the right one, index-coded clips made here with
// ffmpeg whose every picture shows its number, their sound through the JACK server.
// Whatever readied the cue (nothing but the opening of the show, a Set Head, a switch
// of the shown list, or the GO before it), the first picture on the screen is the
// clip's picture 0, at 60 and at 30 pictures a second. A cue GO'd again while it
// plays, by Space or by OSC, keeps its old picture until the new run's picture 0.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/models/cue_media.h"
#include "core/project.h"
#include "core/settings.h"
#include "osc_remote.h"
#include "program_fixture.h"
#include "support/audio_media.h"
#include "support/free_port.h"
#include "support/indexed_pictures.h"
#include "support/jack_recorder.h"
#include "support/screen_probe.h"
#include "support/test_files.h"
#include "support/video_clips.h"
#include "support/need_program.h"

namespace tvx {
namespace {

using Clock = std::chrono::steady_clock;
using testing::ScreenProbe;

constexpr std::uint32_t SPACE = 0x20;
constexpr std::uint32_t SET_HEAD = 'h';
// The projector: the second monitor of the script's server.
const QRect PROJECTOR(1920, 0, 1280, 720);
constexpr int ROW_HEIGHT = 36;
constexpr int ROW_X = 400;
// The second list of the library panel, from the main window's corner.
constexpr int SECOND_LIST_X = 40;
constexpr int SECOND_LIST_Y = 253;

class XvfbVideoGo : public XvfbProgram {
 protected:
  void SetUp() override {
    XvfbProgram::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (std::system("[ \"$(xrandr --listmonitors 2>/dev/null | head -n1)\" = 'Monitors: 2' ]") != 0)
      GTEST_SKIP() << "runs under the two-monitor X server that the test script starts";
    TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
    if (!testing::jack_server_answers()) GTEST_SKIP() << "no JACK server (scripts/test.sh starts one)";
  }

  // `osc_port` > 0: the OSC control port open on the loopback there.
  void write_settings(int osc_port = 0) {
    auto output = std::make_shared<VideoOutput>();
    output->id = "projecteur";
    output->screen_index = 1;
    auto surface = std::make_shared<VideoSurface>();
    surface->id = "surface";
    surface->output_id = output->id;
    surface->surf_w = PROJECTOR.width();
    surface->surf_h = PROJECTOR.height();
    const fs::path folder = home_ / "data" / "Torvaline";
    fs::create_directories(folder);
    Json values = Json::object();
    values["video_outputs"] = Json::array({output->to_dict()});
    values["video_surfaces"] = Json::array({surface->to_dict()});
    if (osc_port > 0) {
      values["osc_server_enabled"] = true;
      values["osc_server_autostart"] = true;
      values["osc_server_interface"] = "127.0.0.1";
      values["osc_server_port"] = osc_port;
    }
    std::ofstream(folder / std::string(Settings::FILE_NAME)) << values.dump(2);
  }

  // A show of two lists of `count` cues of `clip` each; the program started on it, its
  // main window found and given the keyboard.
  test::X11Window start_show(const fs::path& clip, int count) {
    Project show;
    const auto add = [&](CueList& list, const std::string& prefix) {
      for (int i = 0; i < count; ++i) {
        auto cue = std::make_shared<VideoCue>();
        cue->number = prefix + std::to_string(i + 1);
        cue->name = "Clip " + cue->number;
        cue->file_path = clip.string();
        cue->surface_id = "surface";
        cue->faders = {{"1", 0.0}, {"2", 0.0}};
        list.add_cue(cue);
      }
    };
    add(show.cuelist(), "");
    auto second = std::make_shared<CueList>();
    second->name = "Bis";
    add(*second, "B");
    show.cuelists.set("bis", second);
    const fs::path file = home_ / "Go.tvx";
    show.save(file);
    start({QString::fromStdString(file.string())});
    const test::X11Window main_window = wait_main_window("Torvaline  -  Go.tvx");
    if (main_window.id == 0) return main_window;
    driver_.settled_image(main_window, 5s);
    driver_.click(main_window.x + REST_X, main_window.y + REST_Y);  // the keyboard to the operator's window
    return main_window;
  }

  // Gives the GO, then the first number the projector shows of the clip it starts: the
  // first read after it, when nothing played; else the first below the one shown
  // before (every clip is the same). Empty when none shows within 5 s.
  std::optional<int> first_picture(ScreenProbe& probe, const std::function<void()>& go) {
    const int before = probe.latest();
    const auto from = probe.changes().size();
    go();
    for (const auto until = Clock::now() + 5s; Clock::now() < until; std::this_thread::sleep_for(2ms)) {
      const auto changes = probe.changes();
      for (std::size_t i = from; i < changes.size(); ++i) {
        const int n = changes[i].number;
        if (n >= 0 && (before < 0 || n < before)) return n;
      }
    }
    return std::nullopt;
  }

  bool wait_log(const std::string& text, std::chrono::milliseconds timeout) const {
    for (auto until = Clock::now() + timeout;;) {
      std::error_code ignored;
      for (const auto& entry : fs::directory_iterator(home_ / "data" / "Torvaline" / "logs", ignored)) {
        if (!entry.path().filename().string().starts_with("tvx_")) continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);)
          if (line.find(text) != std::string::npos) return true;
      }
      if (Clock::now() >= until) return false;
      std::this_thread::sleep_for(100ms);
    }
  }
};

// What the projector showed from a GO over the cue's own running picture up to the new
// run's first picture (the first number below the one shown at the GO).
struct Relaunch {
  std::vector<int> seen;  // every change read, in order, the first new picture last
  bool reached = false;   // a new picture came within the limit
  bool black() const { return std::find(seen.begin(), seen.end(), testing::INDEX_BLACK) != seen.end(); }
  std::string text() const {
    std::string out;
    for (const int n : seen) out += (out.empty() ? "" : " ") + (n == testing::INDEX_BLACK ? std::string("black") : std::to_string(n));
    return out;
  }
};

Relaunch relaunch(ScreenProbe& probe, const std::function<void()>& go) {
  Relaunch result;
  const int before = probe.latest();
  const auto from = probe.changes().size();
  go();
  for (const auto until = Clock::now() + 5s; Clock::now() < until && !result.reached;
       std::this_thread::sleep_for(2ms)) {
    const auto changes = probe.changes();
    result.seen.clear();
    for (std::size_t i = from; i < changes.size() && !result.reached; ++i) {
      result.seen.push_back(changes[i].number);
      result.reached = changes[i].number >= 0 && changes[i].number < before;
    }
  }
  return result;
}

TEST_F(XvfbVideoGo, FrameZeroFirstOnEveryGoPreparedOrCold) {
  testing::TempFolder media("tvx-e2e-video-go");
  write_settings();
  for (const int fps : {60, 30}) {
    SCOPED_TRACE(std::to_string(fps) + " fps");
    const fs::path clip = testing::make_indexed_clip(media, "indexed" + std::to_string(fps) + ".mkv", 4.0, fps,
                                                     PROJECTOR.width(), PROJECTOR.height());
    const test::X11Window window = start_show(clip, 6);
    ASSERT_NE(window.id, 0u);
    // An operator's pause before the first GO: the show is open, its first cue under
    // the playhead.
    std::this_thread::sleep_for(2s);
    ScreenProbe probe(PROJECTOR);
    ASSERT_TRUE(probe.connected());
    probe.start();
    const auto press = [&](std::uint32_t key) { return [this, key] { ASSERT_TRUE(driver_.key(key)); }; };
    struct Trial {
      const char* name;
      std::function<void()> before;  // what moves the playhead first, if anything
    };
    const std::vector<Trial> trials = {
        {"the first GO of a fresh program", {}},
        {"a GO prepared by the previous GO", {}},
        {"a GO after Set Head",
         [&] {
           driver_.click(window.x + ROW_X, window.y + FIRST_ROW_Y + 4 * ROW_HEIGHT);
           ASSERT_TRUE(driver_.key(SET_HEAD));
         }},
        {"a GO after a switch of the shown list",
         [&] {
           driver_.click(window.x + SECOND_LIST_X, window.y + SECOND_LIST_Y);
           driver_.click(window.x + REST_X, window.y + REST_Y);
         }},
    };
    for (const Trial& trial : trials) {
      SCOPED_TRACE(trial.name);
      if (trial.before) {
        trial.before();
        std::this_thread::sleep_for(1s);  // the operator looks up before pressing GO
      }
      const std::optional<int> first = first_picture(probe, press(SPACE));
      ASSERT_TRUE(first) << "no picture of the clip on the projector";
      EXPECT_EQ(*first, 0) << "the clip's first " << *first << " pictures never showed";
      // The clip plays on before the next GO is laid over it.
      EXPECT_TRUE(probe.wait_for_number(fps, 5s));
    }
    probe.stop();
    keep(window, ("video_go_" + std::to_string(fps) + ".png").c_str());
    process_.kill();
    process_.waitForFinished(5000);
  }
}

TEST_F(XvfbVideoGo, ARelaunchedCueNeverShowsBlack) {
  testing::TempFolder media("tvx-e2e-video-relaunch");
  const int port = test::free_port();
  ASSERT_GT(port, 0);
  write_settings(port);
  constexpr int FPS = 60;
  const fs::path clip =
      testing::make_indexed_clip(media, "indexed.mkv", 4.0, FPS, PROJECTOR.width(), PROJECTOR.height());
  const test::X11Window window = start_show(clip, 3);
  ASSERT_NE(window.id, 0u);
  ASSERT_TRUE(wait_log("OSC UDP sur 127.0.0.1:" + std::to_string(port), 10s)) << "the OSC control port never opened";
  testing::OscRemote remote(port);
  std::this_thread::sleep_for(2s);
  ScreenProbe probe(PROJECTOR);
  ASSERT_TRUE(probe.connected());
  probe.start();

  // The first cue started and playing a second into its clip before each relaunch.
  const std::optional<int> first = first_picture(probe, [&] { ASSERT_TRUE(driver_.key(SPACE)); });
  ASSERT_TRUE(first) << "the first cue never showed";
  struct Way {
    const char* name;
    std::function<void()> go;
  };
  const std::vector<Way> ways = {
      {"Space on the playhead put back on the playing cue",
       [&] {
         driver_.click(window.x + ROW_X, window.y + FIRST_ROW_Y);
         ASSERT_TRUE(driver_.key(SET_HEAD));
         std::this_thread::sleep_for(300ms);
         ASSERT_TRUE(driver_.key(SPACE));
       }},
      {"/tvx/cue/go by OSC", [&] { remote.send({"/tvx/cue/go", {1.0}}); }},
  };
  for (int round = 0; round < 3; ++round) {
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(way.name) + ", round " + std::to_string(round + 1));
      ASSERT_TRUE(probe.wait_for_number(FPS, 5s)) << "the cue is not playing before its relaunch";
      const Relaunch seen = relaunch(probe, way.go);
      ASSERT_TRUE(seen.reached) << "the relaunched cue never showed a picture: " << seen.text();
      EXPECT_FALSE(seen.black()) << "black between the old picture and the new run's: " << seen.text();
      EXPECT_EQ(seen.seen.back(), 0) << "the new run's first picture: " << seen.text();
    }
  }
  probe.stop();
  keep(window, "video_relaunch.png");
  process_.kill();
  process_.waitForFinished(5000);
}

}  // namespace
}  // namespace tvx
