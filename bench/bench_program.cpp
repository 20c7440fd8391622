// The real program under an X server, measured as an operator meets it:
//   start [runs]    process start to the start window mapped on screen (fresh data
//                   folder each run, so no recent list or settings help it)
//   go [clicks]     a real click (XTEST) on the GO button to the first sound at the
//                   program's JACK ports, Stop All between clicks
//   space [presses] a real Space key press (XTEST) to the first sound, the same way
//   long-show, go-memory [gos] [osc|key]   whole-process CPU, threads and memory in a
//                   long show (bench_program_show.cpp)
//   video-bursts    GO / Stop All bursts and calm GOs on video cues: memory, threads
//                   and output windows before, during and after (bench_program_show.cpp)
//   mixed-open [runs] [audio]  a 10,000-cue show of audio, video and image cues named on the
//                   command line, to the cue table's first paint; "audio": audio cues
//                   only, to compare (bench_program_open.cpp)
//   key-repaint [presses]  a real Down / Up key to the cue table repainted, on shows of
//                   100, 10,000 and 50,000 mixed cues (bench_program_open.cpp)
//   usage-quit [runs]  the Quit click to the process's end while the usage signal's request
//                   hangs (bench_program_quit.cpp; needs a build with TVX_USAGE_TEST_HOOK)
// Usage: tvx_bench_program start|go|space|long-show|go-memory|video-bursts|mixed-open|usage-quit [n]   (needs $DISPLAY and,
// but for start, a JACK server; scripts/bench-ui.sh starts both)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/core.h>

#include "core/models/cue_media.h"
#include "core/models/json_values.h"
#include "bench_program_open.h"
#include "bench_program_quit.h"
#include "bench_program_show.h"
#include "core/project.h"
#include "port_probe.h"
#include "support/x11_driver.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double start_once(const fs::path& home) {
  fs::remove_all(home);
  fs::create_directories(home / "data");
  tvx::test::X11Driver driver;
  if (!driver.connected()) {
    std::fprintf(stderr, "no X server ($DISPLAY)\n");
    std::exit(2);
  }
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  unsetenv("TVX_DATA_DIR");
  unsetenv("TVX_COWORK");
  char program[] = TVX_PROGRAM_PATH;
  char* argv[] = {program, nullptr};
  pid_t pid = 0;
  const auto start = Clock::now();
  if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) {
    std::perror("posix_spawn");
    std::exit(2);
  }
  const auto window = driver.wait_for_window("Torvaline", std::chrono::seconds(30), std::pair{780, 560});
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  return window ? ms : -1.0;
}

double percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size()))) - 1;
  return values[std::min(at, values.size() - 1)];
}

int bench_start(int runs) {
  const fs::path home = fs::temp_directory_path() / ("tvx-bench-start-" + std::to_string(getpid()));
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const double ms = start_once(home);
    if (ms < 0) {
      fmt::print(stderr, "run {}: the start window never showed\n", i + 1);
      return 1;
    }
    fmt::print("run {:2}: {:7.1f} ms\n", i + 1, ms);
    times.push_back(ms);
  }
  fs::remove_all(home);
  fmt::print("start window shown: median {:.1f} ms, min {:.1f} ms, max {:.1f} ms over {} runs\n", percentile(times, 0.5),
             *std::min_element(times.begin(), times.end()), *std::max_element(times.begin(), times.end()), runs);
  return 0;
}

// GO by a click on its button, or by the Space key.
int bench_go(int clicks, bool by_key) {
  using namespace std::chrono_literals;
  const fs::path home = fs::temp_directory_path() / ("tvx-bench-go-" + std::to_string(getpid()));
  fs::remove_all(home);
  fs::create_directories(home / "data");
  const fs::path tone = home / "tone.wav";
  const std::string make = "ffmpeg -nostdin -v error -y -f lavfi -i \"aevalsrc=0.2*sin(2*PI*440*t):s=48000:d=1\" -ac 2 \"" +
                           tone.string() + "\"";
  if (std::system(make.c_str()) != 0) {
    std::fprintf(stderr, "ffmpeg could not make the tone\n");
    return 2;
  }
  tvx::Project show;
  for (int i = 0; i < clicks; ++i) {
    auto cue = std::make_shared<tvx::AudioCue>();
    cue->name = "Tone " + std::to_string(i + 1);
    cue->file_path = tone.string();
    cue->faders = {{"1", 0.0}, {"2", 0.0}};
    show.cuelist().add_cue(cue);
  }
  const fs::path file = home / "Go.tvx";
  show.save(file);

  tvx::bench::PortProbe probe(1.0, 0.0);
  if (!probe.ok()) {
    std::fprintf(stderr, "no JACK server answers\n");
    return 2;
  }
  tvx::test::X11Driver driver;
  if (!driver.connected()) {
    std::fprintf(stderr, "no X server ($DISPLAY)\n");
    return 2;
  }
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  unsetenv("TVX_DATA_DIR");
  unsetenv("TVX_COWORK");
  char program[] = TVX_PROGRAM_PATH;
  std::string show_path = file.string();
  char* argv[] = {program, show_path.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) return 2;
  const auto window = driver.wait_for_window("Torvaline*", 30s, std::pair{1280, 750});
  if (!window) {
    std::fprintf(stderr, "the main window never showed\n");
    kill(pid, SIGKILL);
    return 1;
  }
  driver.settled_image(*window, 5s);
  probe.follow("Torvaline");

  // The GO and Stop All buttons, from the window's corner.
  const int go_x = window->x + 74, go_y = window->y + 72;
  const int stop_x = window->x + 200, stop_y = window->y + 72;
  if (by_key) {
    // The keyboard goes to the window under the pointer once a click has activated it;
    // Stop All's button keeps no key for itself (focused by the mouse).
    driver.click(stop_x, stop_y);
    std::this_thread::sleep_for(500ms);
  }
  std::mt19937 random(static_cast<unsigned>(getpid()));
  std::uniform_real_distribution<double> phase(0.0, probe.period_us());
  std::vector<double> latencies;
  int silent = 0;
  for (int t = 0; t < clicks; ++t) {
    probe.disarm();
    probe.arm(0);
    std::this_thread::sleep_for(std::chrono::microseconds(20000 + static_cast<long>(phase(random))));
    const jack_time_t clicked = probe.now();
    if (by_key) {
      driver.key(0x20);  // XK_space
    } else {
      driver.click(go_x, go_y);
    }
    const auto until = Clock::now() + 2s;
    while (probe.trial().first_us == 0 && Clock::now() < until) std::this_thread::sleep_for(100us);
    const jack_time_t heard = probe.trial().first_us;
    if (heard == 0) {
      ++silent;
    } else {
      const double ms = (static_cast<double>(heard) - static_cast<double>(clicked)) / 1000.0;
      if (std::getenv("TVX_BENCH_VERBOSE")) fmt::print("press {:3}: {:8.2f} ms\n", t + 1, ms);
      latencies.push_back(ms);
    }
    driver.click(stop_x, stop_y);
    // Silence again before the next click.
    const auto quiet = Clock::now() + 3s;
    while (Clock::now() < quiet && probe.now() - probe.last_sound_us() < 100000) std::this_thread::sleep_for(1ms);
  }
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  fs::remove_all(home);
  if (latencies.empty()) {
    std::fprintf(stderr, "no click was heard\n");
    return 1;
  }
  fmt::print("{} to first sound: p50 {:.2f} ms, p99 {:.2f} ms, max {:.2f} ms over {} presses ({} unheard)\n",
             by_key ? "Space key" : "GO click", percentile(latencies, 0.5), percentile(latencies, 0.99),
             *std::max_element(latencies.begin(), latencies.end()), latencies.size(), silent);
  return silent ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "start";
  const int n = argc > 2 ? std::max(1, static_cast<int>(tvx::parse_integer(argv[2]).value_or(0))) : (mode == "start" ? 10 : 100);
  if (mode == "start") return bench_start(n);
  if (mode == "go") return bench_go(n, false);
  if (mode == "space") return bench_go(n, true);
  if (mode == "long-show") return tvx::bench::bench_long_show();
  if (mode == "mixed-open") return tvx::bench::bench_mixed_show_open(argc > 2 ? n : 5, argc > 3 && std::string(argv[3]) == "audio");
  if (mode == "key-repaint") return tvx::bench::bench_key_repaint(argc > 2 ? n : 100);
  if (mode == "video-bursts") return tvx::bench::bench_video_bursts();
  if (mode == "usage-quit") return tvx::bench::bench_usage_quit(argc > 2 ? n : 20);
  if (mode == "go-memory") return tvx::bench::bench_go_memory(argc > 2 ? n : 1000, argc > 3 && std::string(argv[3]) == "key");
  std::fprintf(stderr, "usage: tvx_bench_program start|go|space|long-show|go-memory|video-bursts|mixed-open|key-repaint|usage-quit [n] [osc|key|audio]\n");
  return 2;
}
