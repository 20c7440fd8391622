// Bursts of GO and Stop All on video cues, sent to the real program over its OSC
// control port as a remote would, at several spacings between the GO and its Stop All
// (at once, as the set-up starts, as the picture opens), cold and on prepared players.
// After each burst the program's own word, its Stop All log line, says that no video
// player is left and no cue is playing (what the table and "Médias actifs" read), and
// its threads and output windows come back near what it had before.
#include <fstream>
#include <optional>
#include <regex>
#include <vector>

#include "core/models/cue_media.h"
#include "core/project.h"
#include "core/settings.h"
#include "osc_remote.h"
#include "program_fixture.h"
#include "support/audio_media.h"
#include "support/free_port.h"
#include "support/jack_recorder.h"
#include "support/test_files.h"
#include "support/need_program.h"

namespace tvx {
namespace {

// Loose bounds: what a burst may leave above the program's settled figures once it has
// had time to close what it stopped.
constexpr int SPARE_THREADS = 16;
constexpr int SPARE_WINDOWS = 1;  // the player prepared under the playhead
constexpr auto SETTLE = 10s;

using Remote = testing::OscRemote;

// What one Stop All found as it began.
struct StopAllLine {
  int video_players = -1;
  int playing_cues = -1;
};

class XvfbBursts : public XvfbProgram {
 protected:
  void write_settings(int osc_port) {
    auto output = std::make_shared<VideoOutput>();
    output->id = "ecran-1";
    output->screen_index = 0;
    auto surface = std::make_shared<VideoSurface>();
    surface->id = "surface-1";
    surface->output_id = output->id;
    surface->surf_w = 640;
    surface->surf_h = 360;
    const fs::path folder = home_ / "data" / "Torvaline";
    fs::create_directories(folder);
    Json values = Json::object();
    values["video_outputs"] = Json::array({output->to_dict()});
    values["video_surfaces"] = Json::array({surface->to_dict()});
    values["osc_server_enabled"] = true;
    values["osc_server_autostart"] = true;
    values["osc_server_interface"] = "127.0.0.1";
    values["osc_server_port"] = osc_port;
    std::ofstream(folder / std::string(Settings::FILE_NAME)) << values.dump(2);
  }

  static fs::path make_clip(const testing::TempFolder& dir, int index) {
    const fs::path path = dir / ("clip" + std::to_string(index) + ".mp4");
    const std::string command = fmt::format(
        "ffmpeg -nostdin -v error -y -f lavfi -i testsrc2=size=640x360:rate=25:duration=6 "
        "-f lavfi -i \"sine=frequency={0}:sample_rate=48000:duration=6\" -c:v mpeg4 -q:v 4 -c:a aac "
        "-shortest \"{1}\"",
        300 + 100 * index, path.string());
    if (std::system(command.c_str()) != 0) throw std::runtime_error("ffmpeg n'a pas pu faire le clip");
    return path;
  }

  std::vector<std::string> log_lines() const {
    std::vector<std::string> lines;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(home_ / "data" / "Torvaline" / "logs", ignored)) {
      const std::string name = entry.path().filename().string();
      if (!name.starts_with("tvx_") || name.ends_with("_fault.log")) continue;
      std::ifstream in(entry.path());
      for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    return lines;
  }

  bool wait_log(const std::string& text, std::chrono::milliseconds timeout) const {
    for (auto until = std::chrono::steady_clock::now() + timeout; std::chrono::steady_clock::now() < until;) {
      for (const auto& line : log_lines())
        if (line.find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }

  std::vector<StopAllLine> stop_all_lines() const {
    static const std::regex pattern(R"(Stop All : registres video=(\d+) .* cues en lecture=(-?\d+))");
    std::vector<StopAllLine> found;
    std::smatch m;
    for (const auto& line : log_lines()) {
      if (std::regex_search(line, m, pattern)) found.push_back({std::stoi(m[1]), std::stoi(m[2])});
    }
    return found;
  }

  // One more Stop All, and what it found as it began: the state the burst left.
  std::optional<StopAllLine> probe(Remote& remote) const {
    const std::size_t before = stop_all_lines().size();
    remote.send({"/tvx/stop", {}});
    for (auto until = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < until;) {
      const auto lines = stop_all_lines();
      if (lines.size() > before) return lines[before];
      std::this_thread::sleep_for(50ms);
    }
    return std::nullopt;
  }

  int threads() const {
    std::ifstream in("/proc/" + std::to_string(process_.processId()) + "/status");
    for (std::string line; std::getline(in, line);)
      if (line.starts_with("Threads:")) return std::stoi(line.substr(8));
    return -1;
  }

  int output_windows() { return driver_.count_windows("Torvaline Output*"); }

  // Polls until both figures are within their bounds, or the settling time is out.
  bool settles(int max_threads, int max_windows) {
    for (auto until = std::chrono::steady_clock::now() + SETTLE; std::chrono::steady_clock::now() < until;) {
      if (threads() <= max_threads && output_windows() <= max_windows) return true;
      std::this_thread::sleep_for(200ms);
    }
    return threads() <= max_threads && output_windows() <= max_windows;
  }
};

TEST_F(XvfbBursts, GoStopBurstsReleaseWhatTheyMadeAndLeaveNoGhost) {
  if (!testing::jack_server_answers()) GTEST_SKIP() << "no JACK server (scripts/test.sh starts one)";
  TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
  testing::TempFolder media("tvx-e2e-bursts");
  const int port = test::free_port();
  ASSERT_GT(port, 0);
  write_settings(port);
  Project show;
  for (int i = 1; i <= 4; ++i) {
    auto cue = std::make_shared<VideoCue>();
    cue->name = "Clip " + std::to_string(i);
    cue->number = std::to_string(i);
    cue->file_path = make_clip(media, i).string();
    cue->surface_id = "surface-1";
    show.cuelist().add_cue(cue);
  }
  const fs::path file = home_ / "Bursts.tvx";
  show.save(file);
  start({QString::fromStdString(file.string())});
  ASSERT_NE(wait_main_window("Torvaline  -  Bursts.tvx").id, 0u);
  ASSERT_TRUE(wait_log("OSC UDP sur 127.0.0.1:" + std::to_string(port), 10s)) << "the OSC control port never opened";
  Remote remote(port);

  // One cue played and stopped first, so that what the first GO makes for good (the
  // audio engine's threads, the renderer's) is in the figures the bursts come back to.
  remote.send({"/tvx/cue/go", {1.0}});
  ASSERT_TRUE(driver_.wait_for_window("Torvaline Output*", 15s)) << "the first video never opened its window";
  std::this_thread::sleep_for(1s);
  auto first = probe(remote);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->video_players, 1);
  std::this_thread::sleep_for(3s);
  const int idle_threads = threads();
  const int idle_windows = output_windows();
  ASSERT_GT(idle_threads, 0);

  // GO to its Stop All: at once, inside the set-up, as the media opens, as it plays.
  const std::vector<std::chrono::milliseconds> spacings{0ms, 2ms, 10ms, 40ms, 120ms};
  for (int burst = 0; burst < 4; ++burst) {
    SCOPED_TRACE("burst " + std::to_string(burst + 1));
    for (int pair = 0; pair < 25; ++pair) {
      const bool prepared = (pair + burst) % 2 == 0;
      if (prepared) {
        remote.send({"/tvx/go", {}});  // the cue under the playhead, prepared there
      } else {
        remote.send({"/tvx/cue/go", {static_cast<double>(1 + pair % 4)}});
      }
      std::this_thread::sleep_for(spacings[static_cast<std::size_t>(pair) % spacings.size()]);
      remote.send({"/tvx/stop", {}});
      if (prepared) remote.send({"/tvx/prev", {}});
      std::this_thread::sleep_for(10ms);
    }
    std::this_thread::sleep_for(1s);
    const auto left = probe(remote);
    ASSERT_TRUE(left) << "no Stop All line after the burst";
    EXPECT_EQ(left->video_players, 0) << "a video player outlived Stop All";
    EXPECT_EQ(left->playing_cues, 0) << "a cue reads playing after Stop All";
    EXPECT_TRUE(settles(idle_threads + SPARE_THREADS, idle_windows + SPARE_WINDOWS))
        << "threads " << threads() << " (settled at " << idle_threads << "), output windows " << output_windows()
        << " (settled at " << idle_windows << ")";
  }
}

}  // namespace
}  // namespace tvx
