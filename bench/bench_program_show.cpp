// The real program in a long show, whole-process figures from /proc:
//   long-show       a 1,000-cue show on one 8-channel output: CPU (% of one core) and
//                   threads with the window open and nothing playing, then with 64
//                   looping cues playing (started by OSC, counted at the JACK ports)
//   go-memory [n] [osc|key]
//                   n GOs (default 1,000) of a list that loops back to its first cue,
//                   each heard from its first sample: resident memory after a warm-up
//                   against after the n GOs
// Cues are started through the program's OSC control server (on at start on a free
// loopback port), as a remote would, or by the Space key through XTEST.
#include "bench_program_show.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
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

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/core.h>

#include "core/models/cue_control.h"
#include "core/models/cue_media.h"
#include "core/models/json_values.h"
#include "core/project.h"
#include "core/settings.h"
#include "core/settings_records.h"
#include "osc/osc_codec.h"
#include "program_osc.h"
#include "port_probe.h"
#include "support/x11_driver.h"

extern char** environ;

namespace tvx::bench {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int OUTPUT_CHANNELS = 8;
constexpr int SHOW_CUES = 1000;
constexpr int LOOPING_CUES = 64;
constexpr double MEASURE_S = 10.0;
constexpr double GO_SCALE = 4194304.0;  // 2^22: (index + 1) / 2^22 is exact in a float
// Every looping file holds this one value: the level at the ports counts the loops heard.
constexpr float LOOP_VALUE = 1.0f / 1024.0f;

template <class F>
void write_wav(const fs::path& path, std::size_t frames, int channels, F sample) {
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const auto bytes = static_cast<std::uint32_t>(frames * static_cast<std::size_t>(channels) * 4);
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(3);  // 32-bit float
  u16(static_cast<std::uint16_t>(channels));
  u32(48000);
  u32(48000u * 4u * static_cast<std::uint32_t>(channels));
  u16(static_cast<std::uint16_t>(4 * channels));
  u16(32);
  out.write("data", 4);
  u32(bytes);
  for (std::size_t i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) {
      const float v = sample(i);
      out.write(reinterpret_cast<const char*>(&v), 4);
    }
  }
}

// A fresh home and data folder: machine settings with one 8-channel output on the
// default device (the JACK server's) patched channel for channel, and the OSC control
// server on at start. Removed at the end unless a failure asks to keep it.
struct Machine {
  fs::path home = fs::temp_directory_path() / ("tvx-bench-show-" + std::to_string(getpid()));
  int osc_port = free_udp_port();
  bool keep = false;

  Machine() {
    fs::remove_all(home);
    fs::create_directories(data_dir());
    AudioOutput output;
    output.id = "bench-8ch";
    output.name = "Sortie 8 canaux";
    output.num_channels = OUTPUT_CHANNELS;
    Json patch = Json::object();
    for (int ch = 1; ch <= OUTPUT_CHANNELS; ++ch) {
      Json destination = Json::object();
      destination["output_id"] = output.id;
      destination["ch"] = ch;
      patch[std::to_string(ch)] = Json::array({destination});
    }
    Json settings = Json::object();
    settings["audio_outputs"] = Json::array({output.to_dict()});
    settings["audio_patch"] = patch;
    settings["osc_server_enabled"] = true;
    settings["osc_server_autostart"] = true;
    settings["osc_server_port"] = osc_port;
    settings["osc_server_interface"] = "127.0.0.1";
    std::ofstream(data_dir() / "torvaline_settings.json") << settings.dump(2);
  }
  ~Machine() {
    if (keep) {
      fmt::print(stderr, "kept for a look: {}\n", home.string());
      return;
    }
    std::error_code ignored;
    fs::remove_all(home, ignored);
  }
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  fs::path data_dir() const { return home / "data" / "Torvaline"; }
  std::string logs() const {
    std::string text;
    std::error_code ignored;
    const fs::path dir = data_dir() / "logs";
    if (!fs::is_directory(dir, ignored)) return text;
    for (const auto& entry : fs::directory_iterator(dir, ignored)) {
      std::ifstream in(entry.path());
      std::stringstream all;
      all << in.rdbuf();
      text += all.str();
    }
    return text;
  }
};

// The real program on `show`, its output in the home's "program.out".
class Program {
 public:
  Program(const Machine& machine, const fs::path& show) {
    setenv("HOME", machine.home.c_str(), 1);
    setenv("XDG_DATA_HOME", (machine.home / "data").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    unsetenv("TVX_DATA_DIR");
    unsetenv("TVX_COWORK");
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const std::string out = (machine.home / "program.out").string();
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    std::string program = TVX_PROGRAM_PATH;
    std::string show_path = show.string();
    char* argv[] = {program.data(), show_path.data(), nullptr};
    if (posix_spawn(&pid_, program.c_str(), &files, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&files);
  }
  ~Program() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    const auto deadline = Clock::now() + 15s;
    while (waitpid(pid_, nullptr, WNOHANG) == 0) {
      if (Clock::now() > deadline) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        break;
      }
      std::this_thread::sleep_for(20ms);
    }
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  pid_t pid() const { return pid_; }
  bool alive() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

 private:
  pid_t pid_ = -1;
};

// ------------------------------------------------------------------ /proc

std::string read_text(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// utime + stime of a process or thread, in clock ticks (fields 14 and 15 of its stat,
// counted after the name, which may hold spaces).
long long cpu_ticks(const fs::path& stat) {
  const std::string text = read_text(stat);
  const auto close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stoll(field);
    if (i == 15) stime = std::stoll(field);
  }
  return utime + stime;
}

struct ThreadInfo {
  std::string name;
  long long ticks = 0;
};

std::map<int, ThreadInfo> threads_of(pid_t pid) {
  std::map<int, ThreadInfo> threads;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(fs::path("/proc") / std::to_string(pid) / "task", ignored)) {
    ThreadInfo info;
    info.name = read_text(entry.path() / "comm");
    if (!info.name.empty() && info.name.back() == '\n') info.name.pop_back();
    info.ticks = cpu_ticks(entry.path() / "stat");
    threads[std::stoi(entry.path().filename().string())] = info;
  }
  return threads;
}

// VmRSS in kB; -1 when the process is gone.
long long rss_kb(pid_t pid) {
  std::istringstream status(read_text(fs::path("/proc") / std::to_string(pid) / "status"));
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6));
  }
  return -1;
}

struct Window {
  double cpu_pct = 0.0;  // of one core
  std::size_t threads_min = 0;
  std::size_t threads_max = 0;
  std::map<int, ThreadInfo> threads_at_end;
  std::vector<std::pair<double, std::string>> busiest;  // % of one core, thread name
};

// The process's CPU over `seconds` of wall time, its thread count sampled meanwhile.
Window measure(pid_t pid, double seconds) {
  const fs::path stat = fs::path("/proc") / std::to_string(pid) / "stat";
  const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
  Window w;
  const auto before = threads_of(pid);
  const long long ticks0 = cpu_ticks(stat);
  const auto start = Clock::now();
  w.threads_min = w.threads_max = before.size();
  while (Clock::now() - start < std::chrono::duration<double>(seconds)) {
    std::this_thread::sleep_for(250ms);
    const std::size_t n = threads_of(pid).size();
    w.threads_min = std::min(w.threads_min, n);
    w.threads_max = std::max(w.threads_max, n);
  }
  const long long ticks1 = cpu_ticks(stat);
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  w.threads_at_end = threads_of(pid);
  w.cpu_pct = 100.0 * static_cast<double>(ticks1 - ticks0) / tick / wall;
  for (const auto& [tid, now] : w.threads_at_end) {
    const auto was = before.find(tid);
    const long long used = now.ticks - (was == before.end() ? 0 : was->second.ticks);
    if (used > 0) w.busiest.emplace_back(100.0 * static_cast<double>(used) / tick / wall, now.name);
  }
  std::sort(w.busiest.rbegin(), w.busiest.rend());
  return w;
}

std::string thread_names(const std::map<int, ThreadInfo>& threads) {
  std::map<std::string, int> count;
  for (const auto& [tid, info] : threads) ++count[info.name];
  std::string text;
  for (const auto& [name, n] : count) text += fmt::format("{}{} x{}", text.empty() ? "" : ", ", name, n);
  return text;
}

// The `n` busiest threads, then the sum of the others (a tick is 0.1 % over 10 s).
std::string busiest_threads(const Window& w, std::size_t n) {
  std::string text;
  double rest = 0.0;
  for (std::size_t i = 0; i < w.busiest.size(); ++i) {
    if (i < n) {
      text += fmt::format("{}{} {:.2f} %", text.empty() ? "" : ", ", w.busiest[i].second, w.busiest[i].first);
    } else {
      rest += w.busiest[i].first;
    }
  }
  if (w.busiest.size() > n) text += fmt::format(", {} others {:.2f} %", w.busiest.size() - n, rest);
  return text;
}

void target(const std::string& key, double value, double most, bool& all_met) {
  const bool met = value <= most;
  all_met = all_met && met;
  fmt::print("   target {:<25} {:<16} {}\n", key, fmt::format("<= {:g}", most), met ? "met" : "NOT MET");
}

// ------------------------------------------------------------------ the program up

// Window shown, the output's ports on the server and the OSC server listening.
std::optional<tvx::test::X11Window> wait_until_ready(tvx::test::X11Driver& driver, const Machine& machine,
                                                     const Program& program, jack_client_t* client) {
  const auto window = driver.wait_for_window("Torvaline*", 60s, std::pair{1280, 750});
  if (!window) {
    fmt::print(stderr, "the main window never showed ({})\n", program.alive() ? "running" : "the program ended");
    return std::nullopt;
  }
  driver.settled_image(*window, 10s);
  const std::string listening = "OSC UDP sur 127.0.0.1:" + std::to_string(machine.osc_port);
  bool osc = false;
  int ports = 0;
  for (const auto until = Clock::now() + 20s; Clock::now() < until && !(osc && ports >= OUTPUT_CHANNELS);) {
    osc = osc || machine.logs().find(listening) != std::string::npos;
    const char** names = jack_get_ports(client, "^Torvaline:", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput);
    ports = 0;
    for (const char** p = names; p && *p; ++p) ++ports;
    if (names) jack_free(names);
    std::this_thread::sleep_for(100ms);
  }
  if (!osc) {
    fmt::print(stderr, "the program's OSC server does not listen on port {} (see its log)\n", machine.osc_port);
    return std::nullopt;
  }
  // The output may open only at the first GO: told, not a failure.
  if (ports < OUTPUT_CHANNELS) fmt::print("note: {} of the program's {} output ports on the server before any GO\n", ports, OUTPUT_CHANNELS);
  return window;
}

// The level at the program's ports, summed over all of them: the median of half a
// second, so a loop's seam or a missed cycle does not move it.
double port_level() {
  PortProbe probe(1.0, 0.5);
  if (!probe.ok()) return NAN;
  probe.follow("Torvaline");
  std::this_thread::sleep_for(100ms);
  probe.start_record();
  const auto until = Clock::now() + 3s;
  while (probe.recorded() < probe.record().size() && Clock::now() < until) std::this_thread::sleep_for(10ms);
  probe.stop_record();
  std::vector<float> values(probe.record().begin(), probe.record().begin() + static_cast<long>(probe.recorded()));
  if (values.empty()) return NAN;
  std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

bool wait_for_level(double at_least, double timeout_s) {
  const auto until = Clock::now() + std::chrono::duration<double>(timeout_s);
  while (Clock::now() < until) {
    if (port_level() >= at_least) return true;
  }
  return false;
}

// kB per GO of a least-squares line through (GOs done, RSS in kB).
double slope_kb_per_go(const std::vector<std::pair<int, long long>>& points) {
  if (points.size() < 2) return NAN;
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (const auto& [x, y] : points) {
    sx += x;
    sy += static_cast<double>(y);
    sxx += static_cast<double>(x) * x;
    sxy += static_cast<double>(x) * static_cast<double>(y);
  }
  const auto n = static_cast<double>(points.size());
  return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

}  // namespace

// ------------------------------------------------------------------ long-show

int bench_long_show() {
  Machine machine;
  // Looping files: a constant value on both channels, of four lengths so that the
  // loops' seams fall apart; the other cues play short stereo tones.
  std::vector<fs::path> loop_files, tone_files;
  for (int k = 0; k < 4; ++k) {
    loop_files.push_back(machine.home / fmt::format("loop_{}.wav", k));
    write_wav(loop_files.back(), static_cast<std::size_t>(48000 * (2 + k)) / 2, 2, [](std::size_t) { return LOOP_VALUE; });
  }
  for (int k = 0; k < 3; ++k) {
    const double hz = 330.0 + 110.0 * k;
    tone_files.push_back(machine.home / fmt::format("tone_{}.wav", k));
    write_wav(tone_files.back(), 48000, 2, [hz](std::size_t i) {
      return static_cast<float>(0.1 * std::sin(2.0 * M_PI * hz * static_cast<double>(i) / 48000.0));
    });
  }
  // Every 15th cue loops (numbers 1, 16, ... 946), each pair of patch channels in turn.
  Project show;
  std::vector<int> loop_numbers;
  for (int i = 0; i < SHOW_CUES; ++i) {
    auto cue = std::make_shared<AudioCue>();
    cue->number = std::to_string(i + 1);
    const bool looping = i % 15 == 0 && static_cast<int>(loop_numbers.size()) < LOOPING_CUES;
    const int pair = looping ? static_cast<int>(loop_numbers.size()) % (OUTPUT_CHANNELS / 2) : i % (OUTPUT_CHANNELS / 2);
    cue->faders = {{std::to_string(2 * pair + 1), 0.0}, {std::to_string(2 * pair + 2), 0.0}};
    if (looping) {
      cue->name = fmt::format("Boucle {}", loop_numbers.size() + 1);
      cue->file_path = loop_files[loop_numbers.size() % loop_files.size()].string();
      cue->loop = true;
      loop_numbers.push_back(i + 1);
    } else {
      cue->name = fmt::format("Son {}", i + 1);
      cue->file_path = tone_files[static_cast<std::size_t>(i) % tone_files.size()].string();
    }
    show.cuelist().add_cue(cue);
  }
  const fs::path file = machine.home / "Long.tvx";
  show.save(file);

  PortProbe server(1.0, 0.0);
  if (!server.ok()) {
    std::fprintf(stderr, "no JACK server answers\n");
    return 2;
  }
  tvx::test::X11Driver driver;
  if (!driver.connected()) {
    std::fprintf(stderr, "no X server ($DISPLAY)\n");
    return 2;
  }
  Program program(machine, file);
  if (program.pid() <= 0 || !wait_until_ready(driver, machine, program, server.client())) {
    machine.keep = true;
    return 1;
  }
  // What the start left running (the first paint, a scan of the show's files) settles.
  std::this_thread::sleep_for(5s);
  const Window idle = measure(program.pid(), MEASURE_S);

  OscSender osc(machine.osc_port);
  osc.cue_go(loop_numbers.front());
  if (!wait_for_level(LOOP_VALUE, 10.0)) {
    std::fprintf(stderr, "the first looping cue is not heard at the ports\n");
    machine.keep = true;
    return 1;
  }
  const double one_loop = port_level();
  for (std::size_t i = 1; i < loop_numbers.size(); ++i) {
    osc.cue_go(loop_numbers[i]);
    std::this_thread::sleep_for(50ms);
  }
  const double expected = one_loop * static_cast<double>(loop_numbers.size());
  wait_for_level(expected, 15.0);
  std::this_thread::sleep_for(2s);
  const double heard_before = port_level() / one_loop;
  const Window playing = measure(program.pid(), MEASURE_S);
  const double heard_after = port_level() / one_loop;
  const bool alive = program.alive();
  const long long rss = rss_kb(program.pid());

  const auto extra = static_cast<long long>(playing.threads_max) - static_cast<long long>(idle.threads_max);
  fmt::print("== The real program, a {}-cue show on one {}-channel output, window open (JACK \"{}\")\n", SHOW_CUES,
             OUTPUT_CHANNELS, std::getenv("JACK_DEFAULT_SERVER") ? std::getenv("JACK_DEFAULT_SERVER") : "default");
  fmt::print("   idle_cpu_pct                     {:.2f}     (over {:.0f} s)\n", idle.cpu_pct, MEASURE_S);
  fmt::print("   playing_cpu_pct                  {:.2f}     ({} looping cues, over {:.0f} s)\n", playing.cpu_pct,
             loop_numbers.size(), MEASURE_S);
  fmt::print("   loops_heard                      {:.1f} before, {:.1f} after the measure (of {})\n", heard_before,
             heard_after, loop_numbers.size());
  fmt::print("   threads_idle                     {} (min {})\n", idle.threads_max, idle.threads_min);
  fmt::print("   threads_playing                  {} (min {})\n", playing.threads_max, playing.threads_min);
  fmt::print("   extra_threads                    {}\n", extra);
  fmt::print("   rss_playing_mb                   {:.1f}\n", static_cast<double>(rss) / 1024.0);
  fmt::print("   thread names idle:    {}\n", thread_names(idle.threads_at_end));
  fmt::print("   thread names playing: {}\n", thread_names(playing.threads_at_end));
  fmt::print("   busiest threads idle:    {}\n", busiest_threads(idle, 5));
  fmt::print("   busiest threads playing: {}\n", busiest_threads(playing, 5));
  bool met = true;
  target("idle_cpu_pct", idle.cpu_pct, 1.0, met);
  target("playing_cpu_pct", playing.cpu_pct, 8.0, met);
  target("extra_threads", static_cast<double>(extra), 4.0, met);
  const auto all = static_cast<double>(loop_numbers.size());
  const bool heard = std::abs(heard_before - all) < 0.5 && std::abs(heard_after - all) < 0.5;
  if (!heard) fmt::print("   NOT every looping cue was heard for the whole measure\n");
  if (!alive) fmt::print("   the program ENDED during the measure\n");
  if (!heard || !alive) machine.keep = true;
  return met && heard && alive ? 0 : 1;
}

// ------------------------------------------------------------------ go-memory

int bench_go_memory(int gos, bool by_key) {
  Machine machine;
  // Four short index-coded cues; the fourth continues into a GoTo back to the first,
  // so the playhead loops and every GO plays a cue from its first sample.
  const fs::path index = machine.home / "index.wav";
  write_wav(index, 2400, 1, [](std::size_t i) { return index_value(static_cast<std::uint32_t>(i), GO_SCALE); });
  Project show;
  std::shared_ptr<AudioCue> first;
  for (int i = 0; i < 4; ++i) {
    auto cue = std::make_shared<AudioCue>();
    cue->number = std::to_string(i + 1);
    cue->name = fmt::format("Court {}", i + 1);
    cue->file_path = index.string();
    cue->faders = {{"1", 0.0}};
    cue->auto_continue = i == 3;
    if (!first) first = cue;
    show.cuelist().add_cue(cue);
  }
  auto back = std::make_shared<GoToCue>();
  back->number = "5";
  back->name = "Retour au début";
  back->target_cue_id = first->id;
  show.cuelist().add_cue(back);
  const fs::path file = machine.home / "Boucle.tvx";
  show.save(file);

  PortProbe probe(GO_SCALE, 0.0);
  if (!probe.ok()) {
    std::fprintf(stderr, "no JACK server answers\n");
    return 2;
  }
  tvx::test::X11Driver driver;
  if (!driver.connected()) {
    std::fprintf(stderr, "no X server ($DISPLAY)\n");
    return 2;
  }
  const auto started = Clock::now();
  Program program(machine, file);
  const auto window = program.pid() > 0 ? wait_until_ready(driver, machine, program, probe.client()) : std::nullopt;
  if (!window) {
    machine.keep = true;
    return 1;
  }
  probe.follow("Torvaline");
  OscSender osc(machine.osc_port);
  if (by_key) {
    // The keyboard goes to the window once a click has activated it; Stop All's button
    // keeps no key for itself.
    driver.click(window->x + 200, window->y + 72);
    std::this_thread::sleep_for(500ms);
  }

  int unheard = 0, lost_start = 0, broken = 0, in_xrun = 0;
  // One GO once the ports have been silent for 20 ms; heard when its first sample
  // reaches the probe.
  auto one_go = [&] {
    const auto quiet = Clock::now() + 2s;
    while (Clock::now() < quiet && probe.silent_frames() < 960) std::this_thread::sleep_for(1ms);
    probe.disarm();
    probe.arm(1024);
    const int xruns = probe.xruns.load();
    if (by_key) {
      driver.key(0x20);  // XK_space
    } else {
      osc.go();
    }
    const auto until = Clock::now() + 2s;
    while (!probe.trial_done() && Clock::now() < until) std::this_thread::sleep_for(200us);
    const PortProbe::Trial t = probe.trial();
    if (t.first_us == 0) {
      ++unheard;
      return;
    }
    if (t.first_index != 0) {
      // A cycle the server lost may be the probe's own: told apart, still counted.
      ++lost_start;
      if (probe.xruns.load() != xruns) ++in_xrun;
    }
    if (std::getenv("TVX_BENCH_VERBOSE")) {
      fmt::print("GO: first index {} (value {:g}), run broken at {}{}\n", t.first_index, t.first_value, t.broken_at,
                 t.probe_gap ? ", the probe missed a cycle" : "");
    }
    if (t.broken_at >= 0 && !t.probe_gap) ++broken;
  };

  const int warm_up = 100;
  for (int i = 0; i < warm_up; ++i) one_go();
  // What the start left settles first: about 30 s after it, idle pooled threads end
  // and give back close to 1 MB.
  std::this_thread::sleep_until(started + 40s);
  std::this_thread::sleep_for(2s);
  const long long rss_before = rss_kb(program.pid());
  const int failed_in_warm_up = unheard + lost_start;
  unheard = lost_start = broken = in_xrun = 0;
  std::vector<std::pair<int, long long>> trend{{0, rss_before}};
  for (int i = 1; i <= gos && program.alive(); ++i) {
    one_go();
    if (i % 50 == 0) trend.emplace_back(i, rss_kb(program.pid()));
  }
  std::this_thread::sleep_for(2s);
  const long long rss_after = rss_kb(program.pid());
  const bool alive = program.alive() && rss_after > 0;

  const double growth_mb = static_cast<double>(rss_after - rss_before) / 1024.0;
  fmt::print("== The real program, {} GOs ({}) of a list looping over 4 short cues, window open\n", gos,
             by_key ? "Space key through XTEST" : "OSC /tvx/go");
  fmt::print("   rss_before_mb                    {:.1f}     (after {} warm-up GOs, {} of them unheard or not from sample 0)\n",
             static_cast<double>(rss_before) / 1024.0, warm_up, failed_in_warm_up);
  fmt::print("   rss_after_mb                     {:.1f}\n", static_cast<double>(rss_after) / 1024.0);
  fmt::print("   rss_growth_mb                    {:.2f}\n", growth_mb);
  fmt::print("   growth_per_go_kb                 {:.2f}     (least-squares slope over a sample every 50 GOs: {:.2f})\n",
             static_cast<double>(rss_after - rss_before) / gos, slope_kb_per_go(trend));
  std::string steps;
  for (const auto& [n, kb] : trend) {
    if (n % 100 == 0 && n > 0) steps += fmt::format(" {}:{:+.0f}", n, static_cast<double>(kb - rss_before));
  }
  fmt::print("   rss by GOs (kB from the start): {}\n", steps);
  fmt::print("   GOs unheard {}, heard not from sample 0 {} ({} of them during a server xrun), with a broken run {}\n",
             unheard, lost_start, in_xrun, broken);
  bool met = true;
  target("rss_growth_mb", growth_mb, 1.0, met);
  // A start lost while the server itself lost cycles is told, not held against the program.
  const bool every_go = unheard == 0 && lost_start == in_xrun && alive;
  if (!every_go) {
    fmt::print("   NOT every GO was heard from its first sample{}\n", alive ? "" : " (the program ENDED)");
    machine.keep = true;
  }
  return met && every_go ? 0 : 1;
}

// Four bursts of 50 GO / Stop All pairs on video cues, then 100 GOs of prepared video
// cues at a calm pace: resident memory, threads and output windows before, at their
// highest during, 1 s after each burst and 10 s after the last.
int bench_video_bursts() {
  Machine machine;
  {
    // The machine's settings, with one output on the X server's screen and a surface on it.
    const fs::path file = machine.data_dir() / "torvaline_settings.json";
    Json settings = Json::parse(read_text(file));
    VideoOutput output;
    output.id = "ecran-1";
    output.screen_index = 0;
    VideoSurface surface;
    surface.id = "surface-1";
    surface.output_id = output.id;
    surface.surf_w = 1280;
    surface.surf_h = 720;
    settings["video_outputs"] = Json::array({output.to_dict()});
    settings["video_surfaces"] = Json::array({surface.to_dict()});
    std::ofstream(file) << settings.dump(2);
  }
  // 720p25 clips with a stereo tone: 4 of 10 s for the bursts, 25 of 2 s for the calm GOs.
  auto clip = [&](const std::string& name, int seconds, int tone) {
    const fs::path path = machine.home / name;
    const std::string command = fmt::format(
        "ffmpeg -nostdin -v error -y -f lavfi -i testsrc2=size=1280x720:rate=25:duration={0} -f lavfi -i "
        "\"sine=frequency={1}:sample_rate=48000:duration={0}\" -ac 2 -c:v libx264 -preset ultrafast -pix_fmt yuv420p "
        "-c:a aac -shortest \"{2}\"",
        seconds, tone, path.string());
    return std::system(command.c_str()) == 0 ? std::optional<fs::path>(path) : std::nullopt;
  };
  Project show;
  constexpr int BURST_CUES = 4;
  constexpr int CALM_FILES = 25;
  constexpr int CALM_GOS = 100;
  for (int i = 0; i < BURST_CUES + CALM_GOS; ++i) {
    const bool burst = i < BURST_CUES;
    const int file_index = burst ? i : (i - BURST_CUES) % CALM_FILES;
    const auto path = clip(burst ? fmt::format("burst{}.mp4", i) : fmt::format("calm{}.mp4", file_index),
                           burst ? 10 : 2, 200 + 20 * (burst ? i : BURST_CUES + file_index));
    if (!path) {
      std::fprintf(stderr, "ffmpeg could not make the clips\n");
      return 2;
    }
    auto cue = std::make_shared<VideoCue>();
    cue->number = std::to_string(i + 1);
    cue->name = fmt::format("Clip {}", i + 1);
    cue->file_path = path->string();
    cue->surface_id = "surface-1";
    show.cuelist().add_cue(cue);
  }
  const fs::path file = machine.home / "Rafales.tvx";
  show.save(file);

  PortProbe probe(GO_SCALE, 0.0);
  if (!probe.ok()) {
    std::fprintf(stderr, "no JACK server answers\n");
    return 2;
  }
  tvx::test::X11Driver driver;
  if (!driver.connected()) {
    std::fprintf(stderr, "no X server ($DISPLAY)\n");
    return 2;
  }
  Program program(machine, file);
  const auto window = program.pid() > 0 ? wait_until_ready(driver, machine, program, probe.client()) : std::nullopt;
  if (!window) {
    machine.keep = true;
    return 1;
  }
  OscSender osc(machine.osc_port);
  const pid_t pid = program.pid();
  struct Figures {
    double rss_mb = 0.0;
    int threads = 0;
    int windows = 0;
  };
  auto now = [&] {
    return Figures{static_cast<double>(rss_kb(pid)) / 1024.0, static_cast<int>(threads_of(pid).size()),
                   driver.count_windows("Torvaline Output*")};
  };
  auto line = [](const std::string& what, const Figures& f) {
    fmt::print("   {:<34} rss {:7.1f} MB   threads {:4d}   output windows {:3d}\n", what, f.rss_mb, f.threads, f.windows);
  };

  // One video GO'd from the playhead, played and stopped, the playhead put back: what
  // the first GO makes for good, and the player it prepares under the playhead (which
  // Stop All keeps), are in the idle figures, as they are after the bursts.
  osc.go();
  std::this_thread::sleep_for(2s);
  osc.send({"/tvx/stop", {}});
  osc.send({"/tvx/prev", {}});
  std::this_thread::sleep_for(5s);
  const Figures idle = now();
  fmt::print("== The real program, 4 bursts of 50 GO / Stop All pairs on {} video cues (720p25, by OSC)\n", BURST_CUES);
  line("idle (after a GO and Stop All)", idle);

  // The highest figures while the bursts run, sampled every 20 ms.
  std::atomic<bool> sampling{true};
  std::atomic<long long> peak_rss_kb{0};
  std::atomic<int> peak_threads{0};
  std::thread sampler([&] {
    while (sampling.load()) {
      peak_rss_kb = std::max(peak_rss_kb.load(), rss_kb(pid));
      peak_threads = std::max(peak_threads.load(), static_cast<int>(threads_of(pid).size()));
      std::this_thread::sleep_for(20ms);
    }
  });
  // The GO's Stop All at once, inside the set-up, as the media opens, as it plays;
  // every other pair on the player prepared under the playhead.
  const std::vector<std::chrono::milliseconds> spacings{0ms, 2ms, 10ms, 40ms, 120ms};
  for (int burst = 0; burst < 4 && program.alive(); ++burst) {
    for (int pair = 0; pair < 50; ++pair) {
      const bool prepared = pair % 2 == 0;
      if (prepared) {
        osc.go();
      } else {
        osc.cue_go(1 + pair % BURST_CUES);
      }
      std::this_thread::sleep_for(spacings[static_cast<std::size_t>(pair) % spacings.size()]);
      osc.send({"/tvx/stop", {}});
      if (prepared) osc.send({"/tvx/prev", {}});
      std::this_thread::sleep_for(10ms);
    }
    std::this_thread::sleep_for(1s);
    line(fmt::format("1 s after burst {}", burst + 1), now());
  }
  sampling = false;
  sampler.join();
  std::this_thread::sleep_for(10s);
  const Figures after = now();
  fmt::print("   {:<34} rss {:7.1f} MB   threads {:4d}\n", "highest during the bursts",
             static_cast<double>(peak_rss_kb.load()) / 1024.0, peak_threads.load());
  line("10 s after the last burst", after);
  bool met = program.alive();
  target("rss_after_minus_idle_mb", after.rss_mb - idle.rss_mb, 50.0, met);
  target("threads_after_minus_idle", after.threads - idle.threads, 8.0, met);
  target("output_windows_after", after.windows, static_cast<double>(idle.windows + 1), met);

  // Calm: each GO takes the cue the GO before prepared, 1 s apart (2 s clips: the one
  // before is still ending as the next starts).
  fmt::print("== The same program, {} GOs of prepared video cues 1 s apart ({} files of 2 s)\n", CALM_GOS, CALM_FILES);
  osc.send({"/tvx/stop", {}});
  osc.cue_go(BURST_CUES + 1);
  std::this_thread::sleep_for(1s);
  const Figures calm0 = now();
  std::string trend;
  for (int i = 2; i <= CALM_GOS && program.alive(); ++i) {
    osc.go();
    std::this_thread::sleep_for(1s);
    if (i % 10 == 0) trend += fmt::format(" {}:{:+.0f}", i, now().rss_mb - calm0.rss_mb);
  }
  std::this_thread::sleep_for(3s);
  osc.send({"/tvx/stop", {}});
  std::this_thread::sleep_for(5s);
  const Figures calm_end = now();
  line("after the first GO", calm0);
  fmt::print("   rss by GOs (MB from the first):{}\n", trend);
  line("5 s after the last GO and Stop All", calm_end);
  met = met && program.alive();
  if (!met) machine.keep = true;
  return met ? 0 : 1;
}

}  // namespace tvx::bench
