// GO to the first picture on the projector, on the real program, read off the screen
// by a probe of its own every 2 ms, beside mpv on the same screen in the same run.
// The program starts on a show of 1080p60 clips whose every picture shows its number
// (2 s each, so that the one before has not ended when the next is GO'd over it), its
// output a 1920 x 1080 monitor of the X server the script makes:
//  - prepared: a real Space key (XTEST), and "/tvx/go" by OSC, each GO taking the cue
//    the GO before prepared; GO to the first read showing the new clip's picture;
//  - cold: "/tvx/cue/go" of a cue nobody prepared;
//  - from a black stage: Space on the prepared cue under the playhead a second after a
//    Stop All ("/tvx/stop") left the projector black;
//  - relaunched: "/tvx/cue/go" of the cue that is playing, over its own picture;
//  - fresh: Space on the first cue of a show just opened (a new program each time);
//  - per run: whether picture 0 was the first seen, and every black read between the
//    first clip's first picture and the end (a GO over a playing clip shows no black);
//  - the program's GUI thread (its main thread's CPU time, /proc/<pid>/task/<pid>/schedstat):
//    from the GO to the first read of the new clip, and per picture of the clip playing
//    on until the next GO;
//  - mpv (--idle, its IPC): prerolled (the clip loaded and paused, GO "pause no": to the
//    next picture), and "loadfile" as GO (to its first picture).
//  - after an edit: the surface's name changed in the preferences (OK: any field of the
//    surface changes what a prepared cue was made from, and this one leaves the picture
//    and the window's kind as they were), then Space on the cue prepared before the edit,
//    100 ms later (before a new preparation is ready: it plays cold) or 1 s later (prepared
//    again meanwhile); the clip before has ended while the preferences were open, so each
//    GO is from a black stage, as in run 3;
//  - stacked: a small clip GO'd 0, 10 or 20 ms after a full-screen cue (a cold grey clip
//    or a grey picture) on the same area, prepared or cold: the second GO to its picture
//    0 read on top, in the screen's lower-right quarter where it lies (under xcompmgr).
// With the GPU setting off and on. Run by hand: scripts/bench.sh --video-go [trials];
// TVX_BENCH_GO_RUNS="3,4" (say) runs only those of the program's runs, in the order
// above (0 prepared by key, 1 by OSC, 2 cold, 3 from black, 4 relaunched, 5 stacked, 6 and 7
// after an edit of the surface, Space 100 ms or 1 s after), and no fresh shows.
// TVX_BENCH_VERBOSE=1 prints each GO's steady-clock time and the reads of its first 3 s.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fmt/core.h>

#include <QColor>
#include <QImage>

#include "core/models/cue_media.h"
#include "core/project.h"
#include "core/settings.h"
#include "program_osc.h"
#include "support/compositor.h"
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
constexpr int CLIP_FRAMES = 120;  // 2 s at 60 fps

struct Figures {
  std::vector<double> ms;
  std::vector<double> gui_go_ms;     // GUI-thread CPU from the GO to the new clip's first read
  std::vector<double> gui_frame_ms;  // GUI-thread CPU per picture while the clip plays on
  int not_zero_first = 0;
  int unseen = 0;
  int blacks = 0;
};

double pct(std::vector<double> v, double p) {
  if (v.empty()) return NAN;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(p / 100.0 * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

// The CPU time the process's main thread (the GUI thread) has run, in ms; NAN once gone.
double gui_cpu_ms(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/schedstat");
  double ns = NAN;
  if (!(in >> ns)) return NAN;
  return ns / 1e6;
}

std::string line(const std::string& what, const Figures& f) {
  if (!f.gui_go_ms.empty()) {
    return fmt::format("{:<72} p50 {:6.1f} ms  p99 {:6.1f} ms  (min {:.1f}, max {:.1f}; {} GOs, {} not from picture 0, "
                       "{} unseen, {} black reads)\n{:<72} GUI thread per GO p50 {:5.2f} ms  p99 {:5.2f} ms;  "
                       "per picture after p50 {:5.2f} ms  p99 {:5.2f} ms",
                       what, pct(f.ms, 50), pct(f.ms, 99), pct(f.ms, 0), pct(f.ms, 100), f.ms.size(),
                       f.not_zero_first, f.unseen, f.blacks, "", pct(f.gui_go_ms, 50), pct(f.gui_go_ms, 99),
                       pct(f.gui_frame_ms, 50), pct(f.gui_frame_ms, 99));
  }
  return fmt::format("{:<72} p50 {:6.1f} ms  p99 {:6.1f} ms  (min {:.1f}, max {:.1f}; {} GOs, {} not from picture 0, "
                     "{} unseen, {} black reads)",
                     what, pct(f.ms, 50), pct(f.ms, 99), pct(f.ms, 0), pct(f.ms, 100), f.ms.size(), f.not_zero_first,
                     f.unseen, f.blacks);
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

// One GO trial: `give` GOs; the time to the first read of a new clip's start (a number
// below the one shown before, or any number after black), and whether it was 0.
// With `program` (its pid), the GUI thread's CPU from the GO to that read, and per picture
// until `next` shows.
void trial(ScreenProbe& probe, const std::function<void()>& give, Figures& f, pid_t program = -1, int next = -1) {
  const int before = probe.latest();
  const auto from = probe.changes().size();
  const double cpu_given = program > 0 ? gui_cpu_ms(program) : NAN;
  const auto given = Clock::now();
  give();
  const auto until = given + 3s;
  std::optional<ScreenProbe::Change> seen;
  while (!seen && Clock::now() < until) {
    std::this_thread::sleep_for(1ms);
    const auto changes = probe.changes();
    for (std::size_t i = from; i < changes.size(); ++i) {
      const int n = changes[i].number;
      if (n >= 0 && (before < 0 || n < before)) {
        seen = changes[i];
        break;
      }
    }
  }
  if (!seen) {
    ++f.unseen;
    return;
  }
  const double cpu_seen = program > 0 ? gui_cpu_ms(program) : NAN;
  f.ms.push_back(std::chrono::duration<double, std::milli>(seen->at - given).count());
  if (seen->number != 0) ++f.not_zero_first;
  if (program <= 0 || std::isnan(cpu_given) || std::isnan(cpu_seen)) return;
  f.gui_go_ms.push_back(cpu_seen - cpu_given);
  if (next > seen->number && probe.wait_for_number(next, 3s)) {
    f.gui_frame_ms.push_back((gui_cpu_ms(program) - cpu_seen) / (next - seen->number));
  }
  if (std::getenv("TVX_BENCH_VERBOSE")) {
    const auto changes = probe.changes();
    std::string text;
    int k = 0;
    for (std::size_t i = from; i < changes.size() && changes[i].at < given + 3s; ++i, ++k)
      if (k < 12 || i + 1 == changes.size())
        text += fmt::format(" {}@{:.0f}", changes[i].number,
                            std::chrono::duration<double, std::milli>(changes[i].at - given).count());
    fmt::print("GO at {} after {}: {} changes:{}\n",
               std::chrono::duration_cast<std::chrono::nanoseconds>(given.time_since_epoch()).count(), before, k, text);
  }
}

int count_blacks(const ScreenProbe& probe) {
  const auto changes = probe.changes();
  bool started = false;
  int blacks = 0;
  for (const auto& c : changes) {
    started = started || c.number >= 0;
    if (started && c.number == tvx::testing::INDEX_BLACK) ++blacks;
  }
  return blacks;
}

struct Home {
  fs::path dir = fs::temp_directory_path() / ("tvx-bench-go-" + std::to_string(getpid()));
  int osc_port = tvx::bench::free_udp_port();
  Home() { fs::create_directories(dir / "data" / "Torvaline"); }
  ~Home() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  void settings(bool gpu) const {
    tvx::VideoOutput output;
    output.id = "projecteur";
    output.screen_index = 1;
    tvx::VideoSurface surface;
    surface.id = "surface";
    surface.output_id = output.id;
    surface.surf_w = PROJECTOR.width();
    surface.surf_h = PROJECTOR.height();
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

// A show of `cues` video cues of `clip` on the surface, saved in `home`, whose folder the
// program about to start takes as its own.
fs::path write_clips_show(const Home& home, const fs::path& clip, int cues) {
  tvx::Project show;
  for (int i = 0; i < cues; ++i) {
    auto cue = std::make_shared<tvx::VideoCue>();
    cue->number = std::to_string(i + 1);
    cue->name = fmt::format("Clip {}", i + 1);
    cue->file_path = clip.string();
    cue->surface_id = "surface";
    show.cuelist().add_cue(cue);
  }
  const fs::path file = home.dir / "Go.tvx";
  show.save(file);
  setenv("HOME", home.dir.c_str(), 1);
  setenv("XDG_DATA_HOME", (home.dir / "data").c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  return file;
}

// The program's main window once its OSC port listens; none (the program ended) when
// it never came up.
auto come_up(tvx::test::X11Driver& driver, const Home& home, pid_t pid, const char* what) {
  auto window = driver.wait_for_window("Torvaline*", 60s);
  bool listening = false;
  for (auto until = Clock::now() + 20s; !listening && Clock::now() < until; std::this_thread::sleep_for(100ms))
    listening = home.log_has("OSC UDP sur 127.0.0.1:" + std::to_string(home.osc_port));
  if (!window || !listening) {
    fmt::print(stderr, "the program did not come up ({})\n", what);
    end(pid);
    window.reset();
  }
  return window;
}

// From the main window's corner: the toolbar's "Préférences"; from the preferences
// window's: the "Vidéo" tab, its "Surfaces" subtab, the surface's name field and OK.
constexpr int PREFS_X = 772, PREFS_Y = 72;
constexpr int VIDEO_TAB_X = 168, VIDEO_TAB_Y = 52;
constexpr int SURFACES_TAB_X = 117, SURFACES_TAB_Y = 84;
constexpr int NAME_FIELD_X = 660, NAME_FIELD_Y = 115;
constexpr int OK_X = 797, OK_Y = 757;
constexpr std::uint32_t CONTROL = 0xffe3, TAB = 0xff09;

// The operator gives the surface another name (keys without Shift) in the preferences of
// the main window and presses OK; false when the preferences window did not show or a
// character has no key.
bool rename_surface(tvx::test::X11Driver& driver, const std::string& name) {
  const auto main_window = driver.wait_for_shown("Torvaline  -  *", 5s);
  if (!main_window) return false;
  driver.click(main_window->x + PREFS_X, main_window->y + PREFS_Y);
  // Frameless, titled with the program's name: told from the others by its size.
  std::optional<tvx::test::X11Window> prefs;
  for (auto until = Clock::now() + 10s; !prefs && Clock::now() < until;) {
    prefs = driver.wait_for_window("Torvaline", 1s);
    if (prefs && (prefs->width < 700 || prefs->height < 560)) prefs.reset();
  }
  if (!prefs) return false;
  std::this_thread::sleep_for(500ms);
  driver.click(prefs->x + VIDEO_TAB_X, prefs->y + VIDEO_TAB_Y);
  std::this_thread::sleep_for(300ms);
  driver.click(prefs->x + SURFACES_TAB_X, prefs->y + SURFACES_TAB_Y);
  std::this_thread::sleep_for(300ms);
  driver.click(prefs->x + NAME_FIELD_X, prefs->y + NAME_FIELD_Y);
  driver.chord({CONTROL, 'a'});
  for (const char c : name)
    if (!driver.key(static_cast<unsigned char>(c))) return false;
  driver.key(TAB);
  std::this_thread::sleep_for(200ms);
  driver.click(prefs->x + OK_X, prefs->y + OK_Y);
  return true;
}

// The program's runs on one renderer: prepared by key, prepared by OSC, cold by OSC.
bool program_runs(const fs::path& clip, bool gpu, int trials, std::vector<std::string>& out) {
  // With the GPU setting on, the factory chooses: under a software rasteriser (Mesa's
  // llvmpipe here) that is the software window too, which the program's log tells.
  const char* renderer = gpu ? "GPU setting on" : "GPU setting off";
  std::vector<int> runs = {0, 1, 2, 3, 4, 6, 7};
  if (const char* only = std::getenv("TVX_BENCH_GO_RUNS")) {
    runs.clear();
    for (const char* c = only; *c; ++c)
      if ((*c >= '0' && *c <= '4') || *c == '6' || *c == '7') runs.push_back(*c - '0');
  }
  for (const int how : runs) {
    Home home;
    home.settings(gpu);
    const fs::path file = write_clips_show(home, clip, trials + 1);
    tvx::test::X11Driver driver;
    const pid_t pid = spawn({TVX_PROGRAM_PATH, file.string()}, home.dir / "program.out");
    const auto window = come_up(driver, home, pid, renderer);
    if (!window) return false;
    driver.settled_image(*window, 5s);
    driver.click(window->x + 200, window->y + 72);  // the keyboard to the operator's window
    std::this_thread::sleep_for(1s);
    tvx::bench::OscSender osc(home.osc_port);
    ScreenProbe probe(PROJECTOR);
    probe.start();
    Figures f;
    // The first GO takes an unprepared cue: not counted in the prepared runs.
    if (how != 2) {
      osc.go();
      probe.wait_for_number(60, 5s);
    }
    if (how == 3) {
      // Stopped: the projector black, the next cue prepared under the playhead.
      osc.send({"/tvx/stop", {}});
      std::this_thread::sleep_for(1s);
    }
    for (int i = 0; i < trials; ++i) {
      if (how == 0) {
        trial(probe, [&] { driver.key(0x20); }, f, pid, 70);
      } else if (how == 1) {
        trial(probe, [&] { osc.go(); }, f, pid, 70);
      } else if (how == 3) {
        trial(probe, [&] { driver.key(0x20); }, f, pid, 70);
        probe.wait_for_number(70, 3s);
        osc.send({"/tvx/stop", {}});
        std::this_thread::sleep_for(1s);  // the next one's preparation done
        continue;
      } else if (how == 4) {
        trial(probe, [&] { osc.cue_go(1); }, f, pid, 70);
      } else if (how == 6 || how == 7) {
        if (!rename_surface(driver, "tulle " + std::to_string(i))) {
          fmt::print(stderr, "the surface could not be renamed in the preferences\n");
          ++f.unseen;
          continue;
        }
        std::this_thread::sleep_for(how == 6 ? 100ms : 1s);
        trial(probe, [&] { driver.key(0x20); }, f, pid, 70);
      } else {
        // From the end of the list back: the playhead's cue is never the one GO'd.
        trial(probe, [&, n = trials + 1 - i] { osc.cue_go(n); }, f, pid, 70);
      }
      probe.wait_for_number(70, 3s);  // the clip plays on a little before the next GO
    }
    // What the last clip's end shows is the projector's black: not counted.
    probe.stop();
    // From a black stage, black is where each GO starts: not counted.
    f.blacks = how == 3 || how == 6 || how == 7 ? 0 : count_blacks(probe);
    const bool on_gl = home.log_has("rendu GPU pour la cue");
    end(pid);
    const char* what = how == 0   ? "prepared, Space key"
                       : how == 1 ? "prepared, /tvx/go by OSC"
                       : how == 2 ? "cold, /tvx/cue/go"
                       : how == 3 ? "prepared from a black stage, Space key"
                       : how == 4 ? "relaunched while it plays, /tvx/cue/go"
                       : how == 6 ? "prepared from a black stage, its surface renamed (OK) 100 ms before Space"
                                  : "prepared from a black stage, its surface renamed (OK) 1 s before Space";
    out.push_back(
        line(fmt::format("Torvaline, {} ({}), {}", renderer, on_gl ? "OpenGL window" : "software window", what), f));
    fmt::print("{}\n", out.back());
  }
  return true;
}

// The first GO of a freshly opened show, by the Space key: a new program per trial, the
// operator's pause of 2 s after its window shows, then Space on the cue the playhead
// rests on.
bool fresh_runs(const fs::path& clip, bool gpu, int trials, std::vector<std::string>& out) {
  const char* renderer = gpu ? "GPU setting on" : "GPU setting off";
  Figures f;
  bool on_gl = false;
  for (int i = 0; i < trials; ++i) {
    Home home;
    home.settings(gpu);
    const fs::path file = write_clips_show(home, clip, 2);
    tvx::test::X11Driver driver;
    const pid_t pid = spawn({TVX_PROGRAM_PATH, file.string()}, home.dir / "program.out");
    const auto window = driver.wait_for_window("Torvaline*", 60s);
    if (!window) {
      fmt::print(stderr, "the program did not come up ({})\n", renderer);
      end(pid);
      return false;
    }
    driver.settled_image(*window, 5s);
    driver.click(window->x + 200, window->y + 72);  // the keyboard to the operator's window
    std::this_thread::sleep_for(2s);
    ScreenProbe probe(PROJECTOR);
    probe.start();
    std::this_thread::sleep_for(50ms);
    trial(probe, [&] { driver.key(0x20); }, f, pid, 70);
    probe.stop();
    on_gl = on_gl || home.log_has("rendu GPU pour la cue");
    end(pid);
  }
  out.push_back(line(fmt::format("Torvaline, {} ({}), first GO of a fresh show, Space key", renderer,
                                 on_gl ? "OpenGL window" : "software window"),
                     f));
  fmt::print("{}\n", out.back());
  return true;
}

// mpv on the projector's monitor, driven through its IPC socket.
class Mpv {
 public:
  explicit Mpv(const fs::path& dir) : socket_path_(dir / "mpv.sock") {
    pid_ = spawn({"mpv", "--idle=yes", "--force-window=yes", "--no-config", "--no-terminal", "--vo=x11",
                  "--no-border", "--geometry=1920x1080+1280+0", "--keep-open=yes", "--audio-device=jack",
                  "--input-ipc-server=" + socket_path_.string()},
                 dir / "mpv.out");
    for (auto until = Clock::now() + 10s; fd_ < 0 && Clock::now() < until; std::this_thread::sleep_for(50ms)) {
      const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un addr{};
      addr.sun_family = AF_UNIX;
      std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", socket_path_.c_str());
      if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
        fd_ = fd;
      } else {
        close(fd);
      }
    }
  }
  ~Mpv() {
    if (fd_ >= 0) close(fd_);
    end(pid_);
  }
  bool ok() const { return fd_ >= 0; }
  void command(const std::string& json) {
    const std::string text = json + "\n";
    if (write(fd_, text.data(), text.size()) < 0) return;
    char drain[4096];
    while (recv(fd_, drain, sizeof drain, MSG_DONTWAIT) > 0) {
    }
  }

 private:
  fs::path socket_path_;
  pid_t pid_ = -1;
  int fd_ = -1;
};

bool mpv_runs(const fs::path& clip, int trials, std::vector<std::string>& out) {
  Home home;
  Mpv mpv(home.dir);
  if (!mpv.ok()) {
    fmt::print(stderr, "mpv does not answer on its IPC socket (is the Debian package mpv installed?)\n");
    return false;
  }
  std::this_thread::sleep_for(1s);
  const std::string load = fmt::format(R"({{"command":["loadfile","{}"]}})", clip.string());
  Figures prerolled, loaded;
  {
    ScreenProbe probe(PROJECTOR);
    probe.start();
    for (int i = 0; i < trials; ++i) {
      mpv.command(R"({"command":["set_property","pause",true]})");
      mpv.command(load);
      probe.wait_for_number(0, 3s);
      std::this_thread::sleep_for(300ms);
      // Prerolled: picture 0 shows, paused; GO is the next picture.
      const int shown = probe.latest();
      const auto from = probe.changes().size();
      const auto given = Clock::now();
      mpv.command(R"({"command":["set_property","pause",false]})");
      std::optional<ScreenProbe::Change> next;
      for (auto until = given + 3s; !next && Clock::now() < until; std::this_thread::sleep_for(1ms)) {
        const auto changes = probe.changes();
        for (std::size_t k = from; k < changes.size(); ++k)
          if (changes[k].number >= 0 && changes[k].number != shown) {
            next = changes[k];
            break;
          }
      }
      if (next) {
        prerolled.ms.push_back(std::chrono::duration<double, std::milli>(next->at - given).count());
      } else {
        ++prerolled.unseen;
      }
      std::this_thread::sleep_for(300ms);
    }
    probe.stop();
  }
  {
    ScreenProbe probe(PROJECTOR);
    probe.start();
    for (int i = 0; i < trials; ++i) {
      probe.wait_for_number(70, 3s);
      trial(probe, [&] { mpv.command(load); }, loaded);
    }
    probe.stop();
    loaded.blacks = count_blacks(probe);
  }
  out.push_back(line("mpv --vo=x11, prerolled (paused, GO unpauses)", prerolled));
  fmt::print("{}\n", out.back());
  out.push_back(line("mpv --vo=x11, loadfile as GO", loaded));
  fmt::print("{}\n", out.back());
  return true;
}

// A full-screen cue (a cold grey clip, or a grey picture), then, `delay` ms later, a small
// clip in the projector's lower-right quarter, prepared (the playhead's cue, /tvx/go) or
// cold (/tvx/cue/go): the second GO to its picture 0 read there, on top.
bool stacking_runs(const fs::path& clip, const fs::path& media, int trials, std::vector<std::string>& out) {
  const fs::path grey_clip = media / "grey.mkv";
  const fs::path grey_picture = media / "grey.png";
  if (!fs::exists(grey_clip)) {
    const std::string make = fmt::format(
        "ffmpeg -nostdin -v error -y -f lavfi -i color=c=0x808080:s=1920x1080:r=60:d=4 -c:v libx264 -preset "
        "ultrafast -g 30 -bf 0 -pix_fmt yuv420p \"{}\"",
        grey_clip.string());
    QImage picture(1920, 1080, QImage::Format_RGB32);
    picture.fill(QColor(0x80, 0x80, 0x80));
    if (std::system(make.c_str()) != 0 || !picture.save(QString::fromStdString(grey_picture.string()))) return false;
  }
  Home home;
  home.settings(false);
  // 1 the grey clip, 2 the grey picture, 3 and 4 the small clip: the playhead rests on 3
  // (prepared) or on 4 (so that 3 is cold).
  tvx::Project show;
  const auto add = [&](tvx::CuePtr cue, const char* number) {
    cue->number = number;
    show.cuelist().add_cue(std::move(cue));
  };
  auto grey = std::make_shared<tvx::VideoCue>();
  grey->file_path = grey_clip.string();
  grey->surface_id = "surface";
  add(grey, "1");
  auto picture = std::make_shared<tvx::ImageCue>();
  picture->file_path = grey_picture.string();
  picture->surface_id = "surface";
  add(picture, "2");
  for (const char* number : {"3", "4"}) {
    auto small = std::make_shared<tvx::VideoCue>();
    small->file_path = clip.string();
    small->surface_id = "surface";
    small->fullscreen = false;
    small->scale_x = small->scale_y = 50.0;
    small->pos_x = PROJECTOR.width() / 2;
    small->pos_y = PROJECTOR.height() / 2;
    add(small, number);
  }
  const fs::path file = home.dir / "Stack.tvx";
  show.save(file);
  setenv("HOME", home.dir.c_str(), 1);
  setenv("XDG_DATA_HOME", (home.dir / "data").c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  tvx::test::Compositor compositor;
  tvx::test::X11Driver driver;
  const pid_t pid = spawn({TVX_PROGRAM_PATH, file.string()}, home.dir / "program.out");
  const auto window = come_up(driver, home, pid, "stacked GOs");
  if (!window) return false;
  driver.settled_image(*window, 5s);
  tvx::bench::OscSender osc(home.osc_port);
  const QRect corner(PROJECTOR.x() + PROJECTOR.width() / 2, PROJECTOR.y() + PROJECTOR.height() / 2,
                     PROJECTOR.width() / 2, PROJECTOR.height() / 2);
  // The playhead from cue 1 to cue `to`, each step preparing the cue it lands on.
  int playhead = 1;
  const auto playhead_to = [&](int to) {
    for (; playhead < to; ++playhead) osc.send({"/tvx/next", {}});
    for (; playhead > to; --playhead) osc.send({"/tvx/prev", {}});
    std::this_thread::sleep_for(1500ms);  // its preparation done
  };
  struct Pair {
    const char* name;
    int first;
    bool prepared;
  };
  const Pair pairs[] = {{"cold full-screen clip, then the prepared small clip", 1, true},
                        {"full-screen picture, then the prepared small clip", 2, true},
                        {"cold full-screen clip, then the cold small clip", 1, false}};
  for (const Pair& pair : pairs) {
    for (const int delay : {0, 10, 20}) {
      Figures f;
      for (int i = 0; i < trials; ++i) {
        playhead_to(pair.prepared ? 3 : 4);
        ScreenProbe probe(corner);
        probe.start();
        std::this_thread::sleep_for(50ms);
        osc.cue_go(pair.first);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        trial(probe, [&] {
          if (pair.prepared) {
            osc.go();
            ++playhead;
          } else {
            osc.cue_go(3);
          }
        }, f);
        // Shown and kept: the earlier cue's picture, come later, never lies over it.
        probe.wait_for_number(60, 3s);
        probe.stop();
        // A torn read lasts a read or two: counted are the reads of anything else over it
        // that last (as "black reads").
        const auto changes = probe.changes();
        bool started = false;
        for (std::size_t k = 0; k < changes.size(); ++k) {
          started = started || changes[k].number >= 0;
          if (!started || changes[k].number >= 0) continue;
          const auto until = k + 1 < changes.size() ? changes[k + 1].at : Clock::now();
          if (until - changes[k].at > 40ms) ++f.blacks;
        }
        osc.send({"/tvx/stop", {}});
        std::this_thread::sleep_for(800ms);
      }
      out.push_back(line(fmt::format("Torvaline, stacked, {}, {} ms after", pair.name, delay), f));
      fmt::print("{}\n", out.back());
    }
  }
  end(pid);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int trials = argc > 1 ? std::max(3, std::atoi(argv[1])) : 30;
  if (!std::getenv("DISPLAY")) {
    fmt::print(stderr, "no X server ($DISPLAY): run through scripts/bench.sh --video-go\n");
    return 2;
  }
  tvx::testing::TempFolder media("tvx-bench-go");
  const fs::path clip = tvx::testing::make_indexed_clip(media, "indexed.mkv", CLIP_FRAMES / 60.0, 60);
  std::vector<std::string> out;
  if (const char* only = std::getenv("TVX_BENCH_GO_RUNS"); only && std::string(only).find('5') != std::string::npos) {
    // The stacked GOs alone: a few trials of each pair and delay.
    const bool ok = stacking_runs(clip, media.path(), std::max(3, trials / 5), out);
    fmt::print("\n== A GO over another on the same area: the second GO to its picture 0 on top\n");
    for (const auto& l : out) fmt::print("{}\n", l);
    return ok ? 0 : 1;
  }
  bool ok = mpv_runs(clip, trials, out);
  ok = program_runs(clip, false, trials, out) && ok;
  ok = program_runs(clip, true, trials, out) && ok;
  // A fresh program per trial: fewer of them.
  const int fresh = std::max(3, trials / 2);
  if (!std::getenv("TVX_BENCH_GO_RUNS")) {
    ok = fresh_runs(clip, false, fresh, out) && ok;
    ok = fresh_runs(clip, true, fresh, out) && ok;
  }
  fmt::print("\n== GO to the first picture on the projector (1080p60 clips, a read of the screen every 2 ms)\n");
  for (const auto& l : out) fmt::print("{}\n", l);
  return ok ? 0 : 1;
}
