// What playing a clip costs on the real program, read off the projector's screen by a
// probe of its own every 2 ms, beside mpv playing the same clip on the same screen.
// The program starts on a show of one video cue (a 1080p clip whose every picture
// shows its number, with sound), its output a 1920 x 1080 monitor of the X server the
// script makes; "/tvx/go" by OSC starts it. Per case, over the clip:
//  - pictures skipped (a number that jumps by more than one counts the missing ones)
//    and repeated (a picture shown for more than 1.5 frame periods);
//  - the CPU of the whole process (utime + stime over the playing window, % of a core),
//    its GUI thread's CPU per picture shown, and its busiest threads;
//  - the machine's load over the same window (every core, the measured process within).
// Cases: 1080p60 and 1080p30; a plain surface and a 16 x 9 bent warp with 10 % edge
// blends on the four sides; the software and the OpenGL windows; mpv --vo=x11 (plain).
// Run by hand: scripts/bench.sh --video-playback [seconds]; TVX_BENCH_CASES keeps the
// program's cases whose name holds it, e.g. "1080p60, Torvaline, OpenGL" (mpv always runs).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fmt/core.h>

#include "core/models/cue_media.h"
#include "core/project.h"
#include "core/settings.h"
#include "program_osc.h"
#include "support/screen_probe.h"
#include "support/video_clips.h"
#include "support/x11_driver.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using tvx::testing::ScreenProbe;

// The script's server: the interface on the left, the projector on the right.
const QRect PROJECTOR(1280, 0, 1920, 1080);

// Mesa's processor rasteriser names itself "llvmpipe", and the window factory then
// keeps plain and warped surfaces on the software window. Mesa's own configuration
// override of the renderer's name lets the OpenGL case measure the OpenGL window.
constexpr const char* FORCED_RENDERER = "Mesa (renderer named by the playback benchmark)";

double seconds_since(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

pid_t spawn(std::vector<std::string> args, const fs::path& out) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

void end(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (auto until = Clock::now() + 10s; waitpid(pid, nullptr, WNOHANG) == 0;) {
    if (Clock::now() > until) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      return;
    }
    std::this_thread::sleep_for(20ms);
  }
}

// utime + stime of a /proc stat file, in seconds; the name between parentheses may
// hold blanks, so the fields are counted from its closing one.
double cpu_seconds(const fs::path& stat, std::string* name = nullptr) {
  std::ifstream in(stat);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto open = text.find('(');
  const auto close = text.rfind(')');
  if (open == std::string::npos || close == std::string::npos) return 0.0;
  if (name) *name = text.substr(open + 1, close - open - 1);
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; fields >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) {
      stime = std::stoull(field);
      break;
    }
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The machine's busy core-seconds (every core but idle and I/O wait), from /proc/stat.
double machine_busy_seconds() {
  std::ifstream in("/proc/stat");
  std::string cpu;
  unsigned long long v[8] = {};
  in >> cpu >> v[0] >> v[1] >> v[2] >> v[3] >> v[4] >> v[5] >> v[6] >> v[7];
  const unsigned long long busy = v[0] + v[1] + v[2] + v[5] + v[6] + v[7];
  return static_cast<double>(busy) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::string load_average() {
  std::ifstream in("/proc/loadavg");
  double one = 0, five = 0, fifteen = 0;
  in >> one >> five >> fifteen;
  return fmt::format("{:.2f} {:.2f} {:.2f}", one, five, fifteen);
}

// CPU of a process and of each of its threads at one moment.
struct CpuSample {
  Clock::time_point at;
  double process = 0.0;
  double main_thread = 0.0;
  double machine = 0.0;
  std::map<int, std::pair<std::string, double>> threads;
};

CpuSample sample_cpu(pid_t pid) {
  CpuSample s;
  s.at = Clock::now();
  const fs::path proc = fs::path("/proc") / std::to_string(pid);
  s.process = cpu_seconds(proc / "stat");
  s.main_thread = cpu_seconds(proc / "task" / std::to_string(pid) / "stat");
  s.machine = machine_busy_seconds();
  std::error_code ignored;
  for (const auto& task : fs::directory_iterator(proc / "task", ignored)) {
    std::string name;
    const double used = cpu_seconds(task.path() / "stat", &name);
    s.threads[std::stoi(task.path().filename().string())] = {name, used};
  }
  return s;
}

struct Figures {
  std::string what;
  int clip_frames = 0;
  double fps = 0;
  bool seen = false;
  int first = -1, last = -1;  // numbers shown first and last
  int shown = 0;
  int skipped = 0;   // the numbers a jump passed over, between the first and the last
  int repeated = 0;  // pictures held over 1.5 periods
  int odd_reads = 0;  // black or unreadable reads after the first picture
  double cpu_pct = NAN;  // of one core
  double gui_ms_per_frame = NAN;
  double machine_cores = NAN;  // every process of the machine, this one within
  std::string busiest;
};

// Pictures seen between the first readable one and the last, from the probe's changes.
void count_pictures(const std::vector<ScreenProbe::Change>& changes, Figures& f) {
  const double period = 1.0 / f.fps;
  std::optional<ScreenProbe::Change> held;  // the picture shown now, since its first read
  auto close_held = [&](Clock::time_point until) {
    if (held && seconds_since(held->at, until) > 1.5 * period) ++f.repeated;
  };
  for (const auto& c : changes) {
    if (c.number < 0) {
      if (held) ++f.odd_reads;
      continue;
    }
    if (held && c.number == held->number) continue;  // back after an odd read
    if (!held) {
      f.first = c.number;
    } else {
      close_held(c.at);
      if (c.number > held->number + 1) f.skipped += c.number - held->number - 1;
    }
    held = c;
    f.last = c.number;
    ++f.shown;
  }
  // The last picture is held at the clip's end: not a repeat.
  f.seen = held.has_value();
}

// Watches one playing: from the first picture for the clip's length, then until the
// last picture or a little after; the CPU window is from the first picture to the
// clip's end less half a second (what comes after is the cue's end).
void watch(pid_t pid, double seconds, Figures& f) {
  ScreenProbe probe(PROJECTOR);
  if (!probe.connected()) return;
  probe.start();
  if (!probe.wait_for_number(-1, 20s)) {
    probe.stop();
    return;
  }
  const CpuSample from = sample_cpu(pid);
  std::this_thread::sleep_for(std::chrono::duration<double>(std::max(0.5, seconds - 0.5)));
  const CpuSample to = sample_cpu(pid);
  probe.wait_for_number(f.clip_frames - 1, 3s);
  std::this_thread::sleep_for(200ms);
  probe.stop();
  count_pictures(probe.changes(), f);

  const double elapsed = seconds_since(from.at, to.at);
  f.cpu_pct = 100.0 * (to.process - from.process) / elapsed;
  f.machine_cores = (to.machine - from.machine) / elapsed;
  int shown_in_window = 0;
  int previous = -1;
  for (const auto& c : probe.changes()) {
    if (c.number < 0 || c.number == previous) continue;
    previous = c.number;
    if (c.at >= from.at && c.at <= to.at) ++shown_in_window;
  }
  f.gui_ms_per_frame = 1000.0 * (to.main_thread - from.main_thread) / std::max(1, shown_in_window);
  // Threads of one name (a pool) summed: name -> (% of a core, how many).
  std::map<std::string, std::pair<double, int>> named_threads;
  for (const auto& [tid, named] : to.threads) {
    const auto before = from.threads.find(tid);
    const double used = named.second - (before == from.threads.end() ? 0.0 : before->second.second);
    auto& sum = named_threads[tid == pid ? named.first + " (GUI)" : named.first];
    sum.first += 100.0 * used / elapsed;
    ++sum.second;
  }
  std::vector<std::pair<double, std::string>> threads;
  for (const auto& [name, sum] : named_threads)
    threads.emplace_back(sum.first, sum.second > 1 ? fmt::format("{} x {}", sum.second, name) : name);
  std::sort(threads.rbegin(), threads.rend());
  for (std::size_t i = 0; i < threads.size() && i < 5 && threads[i].first >= 1.0; ++i)
    f.busiest += fmt::format("{}{} {:.0f} %", i ? ", " : "", threads[i].second, threads[i].first);
}

struct Home {
  fs::path dir = fs::temp_directory_path() / ("tvx-bench-playback-" + std::to_string(getpid()));
  int osc_port = tvx::bench::free_udp_port();
  Home() { fs::create_directories(dir / "data" / "Torvaline"); }
  ~Home() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  void settings(bool gpu, bool warped) const {
    tvx::VideoOutput output;
    output.id = "projecteur";
    output.screen_index = 1;
    tvx::VideoSurface surface;
    surface.id = "surface";
    surface.output_id = output.id;
    surface.surf_w = PROJECTOR.width();
    surface.surf_h = PROJECTOR.height();
    if (warped) {
      // Gently bent, so that every block of the picture stays where the probe reads it.
      surface.warp_enabled = true;
      surface.warp_cols = 16;
      surface.warp_rows = 9;
      surface.ensure_warp_points();
      for (std::size_t i = 0; i < surface.warp_points.size(); ++i) {
        const double c = static_cast<double>(i % 17);
        const double r = static_cast<double>(i / 17);
        surface.warp_points[i] = {14.0 * std::sin(r * 0.9), 10.0 * std::cos(c * 0.7)};
      }
      surface.blend_left = surface.blend_right = surface.blend_top = surface.blend_bottom = 0.1;
    }
    tvx::Json values = tvx::Json::object();
    values["video_outputs"] = tvx::Json::array({output.to_dict()});
    values["video_surfaces"] = tvx::Json::array({surface.to_dict()});
    values["gpu_rendering"] = gpu;
    values[std::string(tvx::Settings::MARQUEUR_GPU_DEFAUT)] = true;  // the choice stands
    values["osc_server_enabled"] = true;
    values["osc_server_autostart"] = true;
    values["osc_server_port"] = osc_port;
    values["osc_server_interface"] = "127.0.0.1";
    std::ofstream(dir / "data" / "Torvaline" / std::string(tvx::Settings::FILE_NAME)) << values.dump(2);
  }
  bool log_has(const std::string& text) const {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(dir / "data" / "Torvaline" / "logs", ignored)) {
      std::ifstream in(entry.path());
      for (std::string l; std::getline(in, l);)
        if (l.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

std::optional<Figures> program_run(const fs::path& clip, double fps, double seconds, bool gpu, bool warped) {
  Figures f;
  f.fps = fps;
  f.clip_frames = static_cast<int>(std::lround(fps * seconds));
  f.what = fmt::format("Torvaline, {}, {}", gpu ? "OpenGL window" : "software window",
                       warped ? "16x9 warp + blends" : "plain");
  Home home;
  home.settings(gpu, warped);
  tvx::Project show;
  auto cue = std::make_shared<tvx::VideoCue>();
  cue->number = "1";
  cue->name = "Clip";
  cue->file_path = clip.string();
  cue->surface_id = "surface";
  show.cuelist().add_cue(cue);
  const fs::path file = home.dir / "Lecture.tvx";
  show.save(file);
  setenv("HOME", home.dir.c_str(), 1);
  setenv("XDG_DATA_HOME", (home.dir / "data").c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  if (gpu) {
    setenv("force_gl_renderer", FORCED_RENDERER, 1);
  } else {
    unsetenv("force_gl_renderer");
  }
  tvx::test::X11Driver driver;
  const pid_t pid = spawn({TVX_PROGRAM_PATH, file.string()}, home.dir / "program.out");
  unsetenv("force_gl_renderer");
  const auto window = driver.wait_for_window("Torvaline*", 60s);
  bool listening = false;
  for (auto until = Clock::now() + 20s; !listening && Clock::now() < until; std::this_thread::sleep_for(100ms))
    listening = home.log_has("OSC UDP sur 127.0.0.1:" + std::to_string(home.osc_port));
  if (!window || !listening) {
    fmt::print(stderr, "the program did not come up ({})\n", f.what);
    end(pid);
    return std::nullopt;
  }
  driver.settled_image(*window, 5s);
  std::this_thread::sleep_for(1s);
  tvx::bench::OscSender osc(home.osc_port);
  osc.go();
  watch(pid, seconds, f);
  // Which window the factory gave: the GPU one says so in the log.
  const bool got_gpu = home.log_has("rendu GPU pour la cue");
  if (got_gpu != gpu) f.what += got_gpu ? " [got the OpenGL window]" : " [got the software window]";
  end(pid);
  return f;
}

std::optional<Figures> mpv_run(const fs::path& clip, double fps, double seconds) {
  Figures f;
  f.fps = fps;
  f.clip_frames = static_cast<int>(std::lround(fps * seconds));
  f.what = "mpv --vo=x11, plain";
  Home home;
  const pid_t pid = spawn({"mpv", "--no-config", "--no-terminal", "--vo=x11", "--no-border",
                           "--geometry=1920x1080+1280+0", "--keep-open=yes", "--audio-device=jack", clip.string()},
                          home.dir / "mpv.out");
  if (pid <= 0) {
    fmt::print(stderr, "mpv did not start (is the Debian package mpv installed?)\n");
    return std::nullopt;
  }
  watch(pid, seconds, f);
  end(pid);
  return f;
}

std::string verdict(bool met) { return met ? "met" : "NOT MET"; }

std::string line(const Figures& f) {
  if (!f.seen) return fmt::format("{:<48} no picture seen on the projector", f.what);
  const double n = f.clip_frames;
  return fmt::format(
      "{:<48} skipped {:5} ({:5.1f} %)  repeated {:5} ({:5.1f} %)  CPU {:6.0f} % of a core  GUI thread {:5.2f} ms/frame"
      "  (shown {} of {}, first {}, last {}, {} odd reads; machine {:.1f} cores busy)\n{:<48} busiest threads: {}",
      f.what, f.skipped, 100.0 * f.skipped / n, f.repeated, 100.0 * f.repeated / n, f.cpu_pct, f.gui_ms_per_frame,
      f.shown, f.clip_frames, f.first, f.last, f.odd_reads, f.machine_cores, "", f.busiest);
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::max(3.0, std::atof(argv[1])) : 60.0;
  if (!std::getenv("DISPLAY")) {
    fmt::print(stderr, "no X server ($DISPLAY): run through scripts/bench.sh --video-playback\n");
    return 2;
  }
  fmt::print("load average at the start: {}\n", load_average());
  tvx::testing::TempFolder media("tvx-bench-playback");
  std::vector<std::string> out;
  bool ok = true;
  for (const int fps : {60, 30}) {
    const fs::path clip =
        tvx::testing::make_indexed_clip(media, fmt::format("indexed{}.mkv", fps), seconds, fps);
    std::vector<Figures> runs;
    const auto keep = [&](std::optional<Figures> f) {
      ok = f.has_value() && f->seen && ok;
      if (!f) return;
      fmt::print("{}\n", line(*f));
      runs.push_back(*f);
    };
    keep(mpv_run(clip, fps, seconds));
    const char* only = std::getenv("TVX_BENCH_CASES");
    for (const bool gpu : {false, true})
      for (const bool warped : {false, true}) {
        const std::string name = fmt::format("1080p{}, Torvaline, {}, {}", fps, gpu ? "OpenGL window" : "software window",
                                             warped ? "16x9 warp + blends" : "plain");
        if (!only || name.find(only) != std::string::npos) keep(program_run(clip, fps, seconds, gpu, warped));
      }

    out.push_back(fmt::format("-- 1080p{}, {:.0f} s ({} pictures)", fps, seconds, std::lround(fps * seconds)));
    const Figures* mpv = nullptr;
    for (const auto& f : runs) {
      out.push_back(line(f));
      if (f.what.starts_with("mpv")) mpv = &f;
    }
    out.push_back("targets:");
    for (const auto& f : runs) {
      if (f.what.starts_with("mpv") || !f.seen) continue;
      const bool warped = f.what.find("warp") != std::string::npos;
      const double skipped_pct = 100.0 * f.skipped / f.clip_frames;
      const bool skip_met = fps == 30 ? f.skipped == 0 : skipped_pct <= 1.0;
      out.push_back(fmt::format("  {:<46} skipped {} {}: {}", f.what, fps == 30 ? "= 0" : "<= 1 %",
                                fmt::format("({})", f.skipped), verdict(skip_met)));
      if (!warped && mpv && mpv->seen)
        out.push_back(fmt::format("  {:<46} CPU <= 1.5 x mpv's ({:.0f} %): {:.2f} x: {}", f.what, mpv->cpu_pct,
                                  f.cpu_pct / mpv->cpu_pct, verdict(f.cpu_pct <= 1.5 * mpv->cpu_pct)));
      if (warped && fps == 30)
        out.push_back(fmt::format("  {:<46} CPU <= 2 cores: {:.2f} cores: {}", f.what, f.cpu_pct / 100.0,
                                  verdict(f.cpu_pct <= 200.0)));
      out.push_back(fmt::format("  {:<46} GUI thread <= 1 ms/frame: {:.2f} ms: {}", f.what, f.gui_ms_per_frame,
                                verdict(f.gui_ms_per_frame <= 1.0)));
    }
  }
  fmt::print("\n== Playback on the projector (a read of the screen every 2 ms; load average at the end: {})\n",
             load_average());
  for (const auto& l : out) fmt::print("{}\n", l);
  return ok ? 0 : 1;
}
