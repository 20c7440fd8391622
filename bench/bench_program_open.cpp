// The real program started on a 10,000-cue show named on its command line, a third
// each of audio, video and image cues on small real files: the time from the process's
// start to its main window mapped, and to the cue table's first paint with the show's
// rows, read from the window's pixels as an operator sees them. And, on shows of 100,
// 10,000 and 50,000 such cues, a real Down or Up key (XTEST) to the table's rows
// repainted on the screen.
#include "bench_program_open.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <fmt/core.h>

#include <QImage>

#include "core/models/cue_media.h"
#include "core/project.h"
#include "core/settings_records.h"
#include "core/settings_surface.h"
#include "support/x11_driver.h"

extern char** environ;

namespace tvx::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int SHOW_CUES = 10000;
constexpr int FILES_PER_KIND = 10;
// The main window at its default size, and the part of it where the cue table draws
// its first rows' numbers, kinds and names (left of the start's splash, which may
// still stand over the window's middle).
constexpr int WINDOW_W = 1280;
constexpr int WINDOW_H = 750;
constexpr int TABLE_X = 160;
constexpr int TABLE_Y = 370;
constexpr int TABLE_W = 270;
constexpr int TABLE_H = 190;

double ms_between(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

double percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size()))) - 1;
  return values[std::min(at, values.size() - 1)];
}

bool make_file(const std::string& inputs, const fs::path& path) {
  const std::string command = "ffmpeg -nostdin -v error -y " + inputs + " \"" + path.string() + "\"";
  return std::system(command.c_str()) == 0;
}

struct Home {
  fs::path dir = fs::temp_directory_path() / ("tvx-bench-open-" + std::to_string(getpid()));
  bool keep = false;
  ~Home() {
    std::error_code ignored;
    if (!keep) fs::remove_all(dir, ignored);
  }
  fs::path data() const { return dir / "data" / "Torvaline"; }
};

// The settings of a fresh machine, with one surface of a known id for the pictures.
void write_settings(const Home& home) {
  fs::create_directories(home.data());
  VideoOutput screen;
  screen.id = "bench-screen";
  screen.screen_index = 1;
  VideoSurface surface;
  surface.id = "bench-surface";
  surface.output_id = screen.id;
  Json settings = Json::object();
  settings["video_outputs"] = Json::array({screen.to_dict()});
  settings["video_surfaces"] = Json::array({surface.to_dict()});
  std::ofstream(home.data() / "torvaline_settings.json") << settings.dump(2);
}

bool write_show(const Home& home, const fs::path& file, bool audio_only, int cues = SHOW_CUES) {
  std::vector<std::string> sounds, clips, stills;
  for (int i = 0; i < FILES_PER_KIND; ++i) {
    const fs::path sound = home.dir / fmt::format("son_{}.wav", i);
    const fs::path clip = home.dir / fmt::format("clip_{}.mp4", i);
    const fs::path still = home.dir / fmt::format("image_{}.png", i);
    if (!make_file(fmt::format("-f lavfi -i \"aevalsrc=0.1*sin(2*PI*{}*t):s=48000:d={}\" -ac 2", 220 + 20 * i, 2 + i),
                   sound) ||
        !make_file(fmt::format("-f lavfi -i testsrc=size=160x90:rate=25:duration={} -pix_fmt yuv420p", 2 + i), clip) ||
        !make_file(fmt::format("-f lavfi -i color=c=0x{:06x}:s=320x180 -frames:v 1", 0x204060 + 0x101010 * i), still)) {
      return false;
    }
    sounds.push_back(sound.string());
    clips.push_back(clip.string());
    stills.push_back(still.string());
  }
  Project show;
  for (int i = 0; i < cues; ++i) {
    const auto file = static_cast<std::size_t>(i / 3) % FILES_PER_KIND;
    CuePtr cue;
    if (audio_only || i % 3 == 0) {
      auto audio = std::make_shared<AudioCue>();
      audio->file_path = sounds[file];
      audio->faders = {{"1", 0.0}, {"2", 0.0}};
      cue = audio;
    } else if (i % 3 == 1) {
      auto video = std::make_shared<VideoCue>();
      video->file_path = clips[file];
      video->surface_id = "bench-surface";
      cue = video;
    } else {
      auto image = std::make_shared<ImageCue>();
      image->file_path = stills[file];
      image->surface_id = "bench-surface";
      cue = image;
    }
    cue->name = fmt::format("Cue {}", i + 1);
    show.cuelist().add_cue(cue);
  }
  show.save(file);
  return true;
}

// The program (or TVX_BENCH_PROGRAM: another build, to measure before and after a
// change) started on `file` in `home`, its output in program.out; -1 when it could not be.
pid_t start_program(const Home& home, const fs::path& file) {
  setenv("HOME", home.dir.c_str(), 1);
  setenv("XDG_DATA_HOME", (home.dir / "data").c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  unsetenv("TVX_DATA_DIR");
  unsetenv("TVX_COWORK");
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  const std::string out = (home.dir / "program.out").string();
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  const char* other = std::getenv("TVX_BENCH_PROGRAM");
  std::string program = other && *other ? other : TVX_PROGRAM_PATH;
  std::string show = file.string();
  char* argv[] = {program.data(), show.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), &files, nullptr, argv, environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

// Asked to quit, killed after 15 s.
void end_program(pid_t pid) {
  kill(pid, SIGTERM);
  const auto deadline = Clock::now() + 15s;
  while (waitpid(pid, nullptr, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      break;
    }
    std::this_thread::sleep_for(10ms);
  }
}

struct Run {
  double mapped_ms = -1.0;  // process start to the main window mapped
  double painted_ms = -1.0;  // process start to the table's first rows on screen
};

// One start of the program on `file`. The table's region is read every few
// milliseconds until it has not changed for a second; its first paint is the first
// reading equal to the last, so later repaints (a probe's refresh) do not count.
Run run_once(const Home& home, const fs::path& file, bool save_window) {
  Run run;
  test::X11Driver driver;
  if (!driver.connected()) {
    std::fprintf(stderr, "no X server ($DISPLAY)\n");
    return run;
  }
  const auto start = Clock::now();
  const pid_t pid = start_program(home, file);
  if (pid <= 0) return run;

  const auto window = driver.wait_for_window("Torvaline*", 60s, std::pair{WINDOW_W, WINDOW_H});
  if (window) {
    const auto mapped = Clock::now();
    run.mapped_ms = ms_between(start, mapped);
    struct Reading {
      Clock::time_point at;
      QImage pixels;
    };
    std::vector<Reading> changes;  // each reading that differs from the one before
    auto last_change = mapped;
    for (const auto until = mapped + 30s; Clock::now() < until && Clock::now() - last_change < 1s;) {
      QImage pixels = driver.screen_image(window->x + TABLE_X, window->y + TABLE_Y, TABLE_W, TABLE_H);
      const auto at = Clock::now();
      if (changes.empty() || pixels != changes.back().pixels) {
        changes.push_back({at, std::move(pixels)});
        last_change = at;
      }
      std::this_thread::sleep_for(2ms);
    }
    for (const Reading& reading : changes) {
      if (!changes.empty() && reading.pixels == changes.back().pixels) {
        run.painted_ms = ms_between(start, reading.at);
        break;
      }
    }
    if (save_window) {
      driver.settled_image(*window, 5s);
      std::this_thread::sleep_for(5s);  // the start's splash gone
      driver.screen_image(window->x, window->y, window->width, window->height)
          .save(QString::fromStdString((home.dir / "window.png").string()));
      changes.back().pixels.save(QString::fromStdString((home.dir / "table.png").string()));
    }
  }
  end_program(pid);
  return run;
}

// The program started on `file`, its table settled; then `presses` keys, Down and Up in
// turn (the playhead goes to the next cue and back), each timed from the press to the
// first reading of the table's region that differs from the one before the press.
// Empty when the program or its table never showed.
std::vector<double> key_repaints(const Home& home, const fs::path& file, int presses) {
  test::X11Driver driver;
  if (!driver.connected()) return {};
  const pid_t pid = start_program(home, file);
  if (pid <= 0) return {};
  std::vector<double> ms;
  const auto window = driver.wait_for_window("Torvaline*", 120s, std::pair{WINDOW_W, WINDOW_H});
  if (window) {
    const auto table = [&] { return driver.screen_image(window->x + TABLE_X, window->y + TABLE_Y, TABLE_W, TABLE_H); };
    // Settled: the region unchanged for 2 s (the start's splash gone, the probes' refresh done).
    QImage last = table();
    for (auto still = Clock::now(), until = still + 120s; Clock::now() < until && Clock::now() - still < 2s;) {
      std::this_thread::sleep_for(20ms);
      QImage now = table();
      if (now != last) {
        last = std::move(now);
        still = Clock::now();
      }
    }
    driver.click(window->x + 200, window->y + 72);  // the keyboard to the operator's window
    std::this_thread::sleep_for(500ms);
    for (int i = 0; i < presses; ++i) {
      const QImage before = table();
      const auto pressed = Clock::now();
      driver.key(i % 2 == 0 ? 0xff54 : 0xff52);  // XK_Down, XK_Up
      for (const auto until = pressed + 2s; Clock::now() < until;) {
        if (table() != before) {
          ms.push_back(ms_between(pressed, Clock::now()));
          break;
        }
      }
      std::this_thread::sleep_for(150ms);  // the next press on a settled window
    }
  }
  end_program(pid);
  return ms;
}

}  // namespace

int bench_key_repaint(int presses) {
  Home home;
  fs::remove_all(home.dir);
  fs::create_directories(home.dir);
  write_settings(home);
  fmt::print("== A real key (Down, Up in turn) to the cue table repainted on the screen, {} presses a show\n", presses);
  double base_p99 = 0.0;
  bool met = true;
  for (const int cues : {100, 10000, 50000}) {
    const fs::path file = home.dir / fmt::format("Mixte-{}.tvx", cues);
    if (!write_show(home, file, false, cues)) {
      std::fprintf(stderr, "ffmpeg could not make the show's files\n");
      return 2;
    }
    const std::vector<double> ms = key_repaints(home, file, presses);
    if (ms.empty()) {
      fmt::print(stderr, "{} cues: the main window or its table never showed (see {})\n", cues,
                 (home.dir / "program.out").string());
      home.keep = true;
      return 1;
    }
    const double p50 = percentile(ms, 0.5), p99 = percentile(ms, 0.99);
    if (cues == 100) base_p99 = p99;
    const bool ok = cues == 100 || (p99 <= 16.0 && p99 <= 1.5 * base_p99);
    met = met && ok;
    fmt::print("   {:>6} cues: p50 {:6.2f} ms, p99 {:6.2f} ms, max {:6.2f} ms ({} of {} repainted){}\n", cues, p50, p99,
               *std::max_element(ms.begin(), ms.end()), ms.size(), presses,
               cues == 100 ? "" : fmt::format(";  {:.2f} x the 100-cue p99  {}", p99 / base_p99, ok ? "met" : "NOT MET"));
  }
  fmt::print("   target: p99 at most 16 ms and at most 1.5 x the 100-cue p99, at 10,000 and 50,000 cues\n");
  return met ? 0 : 1;
}

int bench_mixed_show_open(int runs, bool audio_only) {
  Home home;
  fs::remove_all(home.dir);
  fs::create_directories(home.dir);
  write_settings(home);
  const fs::path file = home.dir / "Mixte.tvx";
  if (!write_show(home, file, audio_only)) {
    std::fprintf(stderr, "ffmpeg could not make the show's files\n");
    return 2;
  }
  // TVX_BENCH_KEEP=1: the home, the window and the table's region stay for a look.
  const bool keep = std::getenv("TVX_BENCH_KEEP") && std::string(std::getenv("TVX_BENCH_KEEP")) == "1";
  std::vector<double> mapped, painted, after_map;
  for (int i = 0; i < runs; ++i) {
    const Run run = run_once(home, file, keep && i == 0);
    if (run.mapped_ms < 0 || run.painted_ms < 0) {
      fmt::print(stderr, "run {}: the main window or its table never showed (see {})\n", i + 1,
                 (home.dir / "program.out").string());
      home.keep = true;
      return 1;
    }
    fmt::print("run {:2}: mapped {:7.1f} ms, table painted {:7.1f} ms ({:6.1f} ms after the map)\n", i + 1,
               run.mapped_ms, run.painted_ms, run.painted_ms - run.mapped_ms);
    mapped.push_back(run.mapped_ms);
    painted.push_back(run.painted_ms);
    after_map.push_back(run.painted_ms - run.mapped_ms);
  }
  home.keep = keep;
  if (keep) fmt::print("kept for a look: {}\n", home.dir.string());
  const auto line = [](const char* what, const std::vector<double>& values) {
    fmt::print("   {:<34} median {:7.1f} ms, min {:7.1f}, max {:7.1f}\n", what, percentile(values, 0.5),
               *std::min_element(values.begin(), values.end()), *std::max_element(values.begin(), values.end()));
  };
  fmt::print("== The real program started on a {}-cue show ({}), {} runs\n", SHOW_CUES,
             audio_only ? "audio cues only" : "audio, video, image in turn", runs);
  line("start to main window mapped", mapped);
  line("start to table's first paint", painted);
  line("main window mapped to first paint", after_map);
  const double median = percentile(after_map, 0.5);
  fmt::print("   target mapped_to_paint_ms        <= 300           {}\n", median <= 300.0 ? "met" : "NOT MET");
  return median <= 300.0 ? 0 : 1;
}

}  // namespace tvx::bench
