// Outages of the JACK server as an operator meets them, on a private server (dummy
// driver, 48 kHz, 256 frames) that this benchmark kills, freezes and restarts by
// process id. Run by hand (scripts/bench-outage.sh builds it and starts Xvfb):
//   program [restarts=20] [away_s=1]
//       The real program under an X server ($DISPLAY), OSC control server on, with a
//       show of two cues: 1 a MIDI note to a probe's MIDI input, 2 a short tone. Both
//       are checked once, then the server is killed, left away `away_s`, started
//       again under the same name, and "/tvx/cue/go 2" and "/tvx/cue/go 1" are sent
//       every 20-50 ms until the tone is heard at a fresh probe and the note reaches
//       a fresh MIDI probe. Target: the program lives, sound and MIDI back within 1 s
//       of the server answering, every time.
//   freeze [n=10]
//       The engines in this process (make_default_engines on the server) with a long
//       cue playing; the server is stopped (SIGSTOP) for 2 s, n times. Targets: the
//       playing cue is in error within 1 s of the freeze; from the thaw, a GO (issued
//       again while it fails) is heard at the probe within 50 ms.
//   restarts [n=100] [away_s=0]
//       The engines in this process beside another JACK client of the process that is
//       never closed (it stays on its dead server after the first kill); the server is
//       killed and started again n times. Target: a GO is heard again after every
//       restart, and nothing crashes.
// One line per round, then p50 / max / failures; the exit code is 1 when a target was
// missed or the program died, 2 when the bench could not set itself up.
#include <QCoreApplication>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <numbers>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <jack/jack.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>
#include <fmt/core.h>

#include "app/default_engines.h"
#include "audio/players/audio_engine.h"
#include "audio/backends/backend_system.h"
#include "core/models/cue_media.h"
#include "core/models/cue_messages.h"
#include "core/models/cuelist.h"
#include "core/project.h"
#include "core/settings.h"
#include "jack/jack_link.h"
#include "osc/osc_codec.h"
#include "program_osc.h"
#include "playback/playback_engine.h"
#include "support/jack_midi_probe.h"

#ifdef TVX_PROGRAM_PATH
#include "support/x11_driver.h"
#endif

extern char** environ;

namespace tvx::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// One name for every server this benchmark kills: JACK frees a killed server's slot
// only when a server of the same name starts again.
constexpr const char* SERVER = "tvx-bench-panne";
// The engines' client in the in-process modes.
constexpr const char* ENGINE_CLIENT = "tvx-bench-outage";

double ms_between(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// ------------------------------------------------------------------ cleanup on a signal

// Read by the signal handler: a Ctrl-C stops the server cleanly (its slot is freed)
// and takes the program with it.
std::atomic<pid_t> server_pid{-1};
std::atomic<pid_t> program_pid{-1};

void on_interrupt(int sig) {
  if (const pid_t p = program_pid.load(); p > 0) {
    kill(p, SIGKILL);
    waitpid(p, nullptr, 0);
  }
  if (const pid_t s = server_pid.load(); s > 0) {
    kill(s, SIGCONT);
    kill(s, SIGTERM);
    waitpid(s, nullptr, 0);
  }
  _exit(128 + sig);
}

void install_interrupt_handlers() {
  struct sigaction action {};
  action.sa_handler = on_interrupt;
  sigemptyset(&action.sa_mask);
  for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(sig, &action, nullptr);
}

// ------------------------------------------------------------------ the private server

bool server_answers(const char* name) {
  jack_status_t status{};
  jack_client_t* client =
      jack_client_open("tvx-bench-ready", static_cast<jack_options_t>(JackNoStartServer | JackServerName), &status, name);
  if (!client) return false;
  jack_client_close(client);
  return true;
}

// The private server, started, killed, frozen and stopped by process id. Forked from
// the main thread only: the server dies with that thread (PR_SET_PDEATHSIG).
class BenchServer {
 public:
  explicit BenchServer(std::string name) : name_(std::move(name)) {}
  ~BenchServer() { stop(); }
  BenchServer(const BenchServer&) = delete;
  BenchServer& operator=(const BenchServer&) = delete;

  // Starts it and waits until it accepts a client; ready_at() is that moment.
  bool start(double timeout_s = 10.0) {
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      execlp("jackd", "jackd", "-n", name_.c_str(), "-r", "-d", "dummy", "-r", "48000", "-p", "256", "-P", "10", "-C",
             "2", static_cast<char*>(nullptr));
      _exit(127);
    }
    pid_ = pid;
    server_pid.store(pid);
    const auto deadline = Clock::now() + std::chrono::duration<double>(timeout_s);
    while (Clock::now() < deadline) {
      if (server_answers(name_.c_str())) {
        ready_at_ = Clock::now();
        return true;
      }
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        server_pid.store(-1);
        return false;
      }
      std::this_thread::sleep_for(5ms);
    }
    return false;
  }
  void kill9() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    server_pid.store(-1);
  }
  void freeze() { signal(SIGSTOP); }
  void thaw() { signal(SIGCONT); }
  // A clean stop, which frees the server's slot.
  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGCONT);
    kill(pid_, SIGTERM);
    const auto deadline = Clock::now() + 10s;
    while (waitpid(pid_, nullptr, WNOHANG) == 0) {
      if (Clock::now() > deadline) {
        std::fprintf(stderr, "the server ignored SIGTERM: killed\n");
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        break;
      }
      std::this_thread::sleep_for(10ms);
    }
    pid_ = -1;
    server_pid.store(-1);
  }

  const std::string& name() const { return name_; }
  Clock::time_point ready_at() const { return ready_at_; }

 private:
  void signal(int sig) {
    if (pid_ > 0) kill(pid_, sig);
  }

  std::string name_;
  pid_t pid_ = -1;
  Clock::time_point ready_at_{};
};

// ------------------------------------------------------------------ the sound probe

// A JACK client with one input fed by every output port of one client, those there now
// and those to come (connected from the server's port registration callback). It notes
// when a cycle first brought a sample at or above `loud` since arm(), on the steady
// clock at the start of that cycle (the server's own frame clock jumps after a freeze),
// and when it last brought any sound.
//
// Threads: the server's process thread writes the times; the connector thread makes
// the connections; the rest is the bench's main thread. Opened on a running server
// and closed while it still runs.
class SoundProbe {
 public:
  SoundProbe(const std::string& name, float loud) : loud_(loud) {
    jack_status_t status{};
    client_ = jack_client_open(name.c_str(), JackNoStartServer, &status);
    if (!client_) return;
    port_ = jack_port_register(client_, "in", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    jack_set_process_callback(client_, &SoundProbe::process, this);
    jack_set_port_registration_callback(client_, &SoundProbe::registered, this);
    connector_ = std::thread([this] { connect_loop(); });
    if (!port_ || jack_activate(client_) != 0) port_ = nullptr;
  }
  ~SoundProbe() {
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
    }
    cond_.notify_all();
    if (connector_.joinable()) connector_.join();
    if (client_) jack_client_close(client_);
  }
  SoundProbe(const SoundProbe&) = delete;
  SoundProbe& operator=(const SoundProbe&) = delete;

  bool ok() const { return client_ && port_; }

  void follow(const std::string& client_name) {
    {
      std::lock_guard lock(mutex_);
      source_ = client_name + ":";
    }
    const char** ports = jack_get_ports(client_, ("^" + client_name + ":").c_str(), JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput);
    for (const char** p = ports; p && *p; ++p) connect(*p);
    if (ports) jack_free(ports);
  }

  void arm() {
    loud_at_ns_.store(0);
    armed_.store(true);
  }
  // The start of the first cycle with a loud sample since arm().
  std::optional<Clock::time_point> loud_at() const {
    const std::int64_t ns = loud_at_ns_.load();
    if (ns == 0) return std::nullopt;
    return Clock::time_point(std::chrono::nanoseconds(ns));
  }
  // The start of the last cycle that brought any sound.
  std::optional<Clock::time_point> last_sound() const {
    const std::int64_t ns = sound_at_ns_.load();
    if (ns == 0) return std::nullopt;
    return Clock::time_point(std::chrono::nanoseconds(ns));
  }
  int connections() const { return connections_.load(); }
  // The server has not run it for `seconds` although it ran it before (a client that
  // joined a server in its first moments may be dropped from its cycles).
  bool stalled_for(double seconds) const {
    const std::int64_t last = last_cycle_ns_.load();
    if (last == 0) return false;
    const auto since = Clock::now() - Clock::time_point(std::chrono::nanoseconds(last));
    return std::chrono::duration<double>(since).count() > seconds;
  }
  // What it was fed by, for a round that heard nothing.
  std::string state() const {
    std::string text = "ran " + std::to_string(cycles_.load()) + " cycles, fed by:";
    const char** feeding = jack_port_get_all_connections(client_, port_);
    for (const char** p = feeding; p && *p; ++p) text += std::string(" ") + *p;
    if (feeding) jack_free(feeding);
    return text;
  }
  // Waits at most `seconds` for the server to run this client: one that joins a
  // server in its very first moments may never be run.
  bool runs_within(double seconds) const {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (cycles_.load() < 2) {
      if (Clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

 private:
  static void registered(jack_port_id_t id, int made, void* arg) {
    if (!made) return;
    auto* self = static_cast<SoundProbe*>(arg);
    {
      std::lock_guard lock(self->mutex_);
      self->pending_.push_back(id);
    }
    self->cond_.notify_all();
  }
  void connect_loop() {
    std::unique_lock lock(mutex_);
    while (!quit_) {
      cond_.wait(lock, [&] { return quit_ || !pending_.empty(); });
      while (!pending_.empty() && !quit_) {
        const jack_port_id_t id = pending_.front();
        pending_.pop_front();
        const std::string source = source_;
        lock.unlock();
        jack_port_t* port = jack_port_by_id(client_, id);
        if (port && !source.empty() && (jack_port_flags(port) & JackPortIsOutput) &&
            std::string(jack_port_type(port)) == JACK_DEFAULT_AUDIO_TYPE) {
          const std::string name = jack_port_name(port);
          if (name.rfind(source, 0) == 0) connect(name);
        }
        lock.lock();
      }
    }
  }
  void connect(const std::string& name) {
    const int error = jack_connect(client_, name.c_str(), jack_port_name(port_));
    if (error == 0 || error == EEXIST) ++connections_;
  }

  static int process(jack_nframes_t n, void* arg) {
    auto* self = static_cast<SoundProbe*>(arg);
    self->cycles_.fetch_add(1, std::memory_order_relaxed);
    self->last_cycle_ns_.store(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count());
    const std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
    const auto* in = static_cast<const float*>(jack_port_get_buffer(self->port_, n));
    bool sound = false;
    bool loud = false;
    for (jack_nframes_t i = 0; i < n; ++i) {
      const float v = std::fabs(in[i]);
      sound = sound || v > 1e-6f;
      loud = loud || v >= self->loud_;
    }
    if (sound) self->sound_at_ns_.store(now);
    if (loud && self->armed_.load() && self->loud_at_ns_.load() == 0) self->loud_at_ns_.store(now);
    return 0;
  }

  const float loud_;
  jack_client_t* client_ = nullptr;
  jack_port_t* port_ = nullptr;
  std::mutex mutex_;  // source_, pending_, quit_
  std::condition_variable cond_;
  std::string source_;
  std::deque<jack_port_id_t> pending_;
  bool quit_ = false;
  std::thread connector_;
  std::atomic<int> connections_{0};
  std::atomic<std::uint64_t> cycles_{0};
  std::atomic<std::int64_t> last_cycle_ns_{0};
  std::atomic<bool> armed_{false};
  std::atomic<std::int64_t> loud_at_ns_{0};
  std::atomic<std::int64_t> sound_at_ns_{0};
};

// ------------------------------------------------------------------ figures

struct Series {
  Series(std::string what, double target) : name(std::move(what)), target_ms(target) {}
  std::string name;
  double target_ms;
  std::vector<double> ms;  // rounds measured
  int never = 0;           // rounds where it never came

  void add(std::optional<double> value) {
    if (value) {
      ms.push_back(*value);
    } else {
      ++never;
    }
  }
  int failures() const {
    return never + static_cast<int>(std::count_if(ms.begin(), ms.end(), [&](double v) { return v > target_ms; }));
  }
  static double percentile(std::vector<double> values, double p) {
    if (values.empty()) return NAN;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size())));
    return values[std::min(at == 0 ? 0 : at - 1, values.size() - 1)];
  }
  void print() const {
    const double max = ms.empty() ? NAN : *std::max_element(ms.begin(), ms.end());
    fmt::print("  {:<30} p50 {:8.1f} ms   max {:8.1f} ms   over {} rounds, {} never, {} failures (target <= {:.0f} ms)\n",
               name, percentile(ms, 0.5), max, ms.size() + static_cast<std::size_t>(never), never, failures(), target_ms);
  }
};

std::string figure(std::optional<double> ms) {
  if (!ms) return "   never";
  return fmt::format("{:8.1f}", *ms);
}

// ------------------------------------------------------------------ files

// A stereo 32-bit float WAV at 48 kHz with samples f(i).
template <class F>
bool write_wav(const fs::path& path, std::size_t frames, F f) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  auto u32 = [&](std::uint32_t v) { std::fwrite(&v, 4, 1, file); };
  auto u16 = [&](std::uint16_t v) { std::fwrite(&v, 2, 1, file); };
  const auto bytes = static_cast<std::uint32_t>(frames * 2 * 4);
  std::fwrite("RIFF", 1, 4, file);
  u32(36 + bytes);
  std::fwrite("WAVEfmt ", 1, 8, file);
  u32(16);
  u16(3);
  u16(2);
  u32(48000);
  u32(48000u * 8u);
  u16(8);
  u16(32);
  std::fwrite("data", 1, 4, file);
  u32(bytes);
  std::vector<float> block;
  block.reserve(2 * 4096);
  for (std::size_t i = 0; i < frames; ++i) {
    const float v = f(i);
    block.push_back(v);
    block.push_back(v);
    if (block.size() == block.capacity()) {
      std::fwrite(block.data(), 4, block.size(), file);
      block.clear();
    }
  }
  std::fwrite(block.data(), 4, block.size(), file);
  return std::fclose(file) == 0;
}

struct Folder {
  fs::path path;
  bool keep = std::getenv("TVX_BENCH_KEEP") != nullptr;
  explicit Folder(const std::string& what) : path(fs::temp_directory_path() / ("tvx-bench-outage-" + what + "-" + std::to_string(getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~Folder() {
    std::error_code ignored;
    if (keep) {
      std::printf("kept: %s\n", path.c_str());
    } else {
      fs::remove_all(path, ignored);
    }
  }
};

void silent_jack_messages() {
  jack_set_error_function([](const char*) {});
  jack_set_info_function([](const char*) {});
}

// ================================================================== program mode

#ifdef TVX_PROGRAM_PATH

// Every line of the program's run logs (its data folder's "logs"), or of its fault
// logs (written only when it crashes).
std::string program_logs(const fs::path& data, bool faults = false) {
  std::string text;
  std::error_code ignored;
  const fs::path logs = data / "Torvaline" / "logs";
  if (!fs::is_directory(logs, ignored)) return text;
  for (const auto& entry : fs::directory_iterator(logs, ignored)) {
    if (entry.path().filename().string().ends_with("_fault.log") != faults) continue;
    std::ifstream in(entry.path());
    std::stringstream all;
    all << in.rdbuf();
    text += all.str();
  }
  return text;
}

std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The real program, started with its own home and data folder; it dies with the bench.
class Program {
 public:
  Program(const fs::path& home, const fs::path& show) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      const std::string key = entry.substr(0, entry.find('='));
      if (key == "HOME" || key == "XDG_DATA_HOME" || key == "TVX_DATA_DIR" || key == "TVX_COWORK" ||
          key == "QT_QPA_PLATFORM" || key == "JACK_DEFAULT_SERVER") {
        continue;
      }
      env.push_back(entry);
    }
    env.push_back("HOME=" + home.string());
    env.push_back("XDG_DATA_HOME=" + (home / "data").string());
    env.push_back("QT_QPA_PLATFORM=xcb");
    env.push_back(std::string("JACK_DEFAULT_SERVER=") + SERVER);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = TVX_PROGRAM_PATH;
    std::string show_path = show.string();
    char* argv[] = {program.data(), show_path.data(), nullptr};
    const std::string out = (home / "program.out").string();
    const pid_t pid = fork();
    if (pid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      const int file = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (file >= 0) {
        dup2(file, 1);
        dup2(file, 2);
      }
      execve(argv[0], argv, envp.data());
      _exit(127);
    }
    pid_ = pid;
    program_pid.store(pid);
  }
  ~Program() { stop(); }

  // Whether it still runs; once it has ended, how.
  bool alive() {
    if (pid_ <= 0) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == 0) return true;
    end_ = WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                               : "exited with code " + std::to_string(WEXITSTATUS(status));
    pid_ = -1;
    program_pid.store(-1);
    return false;
  }
  const std::string& end() const { return end_; }

  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    const auto deadline = Clock::now() + 15s;
    while (waitpid(pid_, nullptr, WNOHANG) == 0) {
      if (Clock::now() > deadline) {
        std::fprintf(stderr, "the program ignored SIGTERM: killed\n");
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        break;
      }
      std::this_thread::sleep_for(20ms);
    }
    pid_ = -1;
    program_pid.store(-1);
  }

 private:
  pid_t pid_ = -1;
  std::string end_;
};

constexpr const char* MIDI_PROBE = "tvx-bench-outage-midi";
constexpr int NOTE = 60;

// When the cue's note reached the probe (the start of the cycle that brought it).
std::optional<Clock::time_point> note_at(const testing::JackMidiProbe& probe) {
  for (std::size_t i = 0; i < probe.count(); ++i) {
    const auto bytes = probe.bytes(i);
    if (bytes.size() == 3 && bytes[0] == 0x90 && bytes[1] == NOTE) return probe.at(i);
  }
  return std::nullopt;
}

struct Back {
  std::optional<double> sound_ms;
  std::optional<double> midi_ms;
  int sent = 0;
  int probes_replaced = 0;  // of the bench's own, left out by a server in its first moments
};

// From `from`, "/tvx/cue/go 2" and "/tvx/cue/go 1" every 20-50 ms, each until its
// result reaches its probe, for `timeout_s` at most.
Back send_until_back(OscSender& osc, std::unique_ptr<SoundProbe>& sound, testing::JackMidiProbe& midi,
                     Clock::time_point from, double timeout_s, std::mt19937& random) {
  Back back;
  std::uniform_int_distribution<int> pause_ms(20, 50);
  const auto deadline = Clock::now() + std::chrono::duration<double>(timeout_s);
  auto next_send = Clock::now();
  while (Clock::now() < deadline && !(back.sound_ms && back.midi_ms)) {
    if (!back.sound_ms) {
      if (const auto at = sound->loud_at()) back.sound_ms = ms_between(from, *at);
    }
    // A probe the server stopped running is replaced (the program is not at fault).
    if (!back.sound_ms && sound->stalled_for(0.2)) {
      sound = std::make_unique<SoundProbe>("tvx-bench-outage-probe", 0.01f);
      sound->follow("Torvaline");
      sound->arm();
      ++back.probes_replaced;
    }
    if (!back.midi_ms) {
      if (const auto at = note_at(midi)) back.midi_ms = ms_between(from, *at);
    }
    if (Clock::now() >= next_send) {
      if (!back.sound_ms) osc.cue_go(2);
      if (!back.midi_ms) osc.cue_go(1);
      ++back.sent;
      next_send = Clock::now() + std::chrono::milliseconds(pause_ms(random));
    }
    std::this_thread::sleep_for(500us);
  }
  return back;
}

int bench_program(int restarts, double away_s) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    std::fprintf(stderr, "no X server ($DISPLAY): scripts/bench-outage.sh starts one\n");
    return 2;
  }
  test::X11Driver driver;
  if (!driver.connected()) {
    std::fprintf(stderr, "the X server %s does not answer\n", display);
    return 2;
  }
  silent_jack_messages();
  setenv("JACK_DEFAULT_SERVER", SERVER, 1);
  Folder home("program");
  fs::create_directories(home.path / "data" / "Torvaline");

  // The OSC control server, on at start on a free port of the loopback.
  const int port = free_udp_port();
  {
    Json settings = Json::object();
    settings["osc_server_enabled"] = true;
    settings["osc_server_autostart"] = true;
    settings["osc_server_port"] = port;
    settings["osc_server_interface"] = "127.0.0.1";
    std::ofstream(home.path / "data" / "Torvaline" / "torvaline_settings.json") << settings.dump(2);
  }
  // Cue 1: a note to the MIDI probe; cue 2: a 0.3 s tone.
  const fs::path tone = home.path / "tone.wav";
  write_wav(tone, 14400, [](std::size_t i) { return 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 440.0 * static_cast<double>(i) / 48000.0)); });
  const fs::path show_file = home.path / "Outage.tvx";
  {
    Project show;
    auto midi = std::make_shared<MidiCue>();
    midi->number = "1";
    midi->name = "Note";
    midi->port_name = std::string(MIDI_PROBE) + ":in";
    midi->messages = {MidiMessage{}};  // note on, channel 1, 60, 100
    show.cuelist().add_cue(midi);
    auto audio = std::make_shared<AudioCue>();
    audio->number = "2";
    audio->name = "Tone";
    audio->file_path = tone.string();
    audio->faders = {{"1", 0.0}, {"2", 0.0}};
    show.cuelist().add_cue(audio);
    show.save(show_file);
  }

  BenchServer server(SERVER);
  if (!server.start()) {
    std::fprintf(stderr, "the private JACK server \"%s\" did not start\n", SERVER);
    return 2;
  }
  auto sound = std::make_unique<SoundProbe>("tvx-bench-outage-probe", 0.01f);
  auto midi = std::make_unique<testing::JackMidiProbe>(MIDI_PROBE);
  if (!sound->ok() || !midi->ok()) {
    std::fprintf(stderr, "the probes could not join the server\n");
    return 2;
  }
  sound->follow("Torvaline");
  sound->arm();

  Program program(home.path, show_file);
  const auto window = driver.wait_for_window("Torvaline*", 30s, std::pair{1280, 750});
  if (!window) {
    std::fprintf(stderr, "the main window never showed (%s)\n", program.alive() ? "running" : program.end().c_str());
    home.keep = true;
    return 1;
  }
  const std::string listening = "OSC UDP sur 127.0.0.1:" + std::to_string(port);
  for (const auto until = Clock::now() + 20s; Clock::now() < until;) {
    if (program_logs(home.path / "data").find(listening) != std::string::npos) break;
    std::this_thread::sleep_for(100ms);
  }
  if (program_logs(home.path / "data").find(listening) == std::string::npos) {
    fmt::print(stderr, "the program's OSC server does not listen on port {} (see its log)\n", port);
    home.keep = true;
    return 1;
  }

  std::mt19937 random(static_cast<unsigned>(getpid()));
  OscSender osc(port);
  {
    const Back first = send_until_back(osc, sound, *midi, Clock::now(), 15.0, random);
    std::printf("before the outages: tone heard after %s ms, note after %s ms (from the first OSC message)\n",
                figure(first.sound_ms).c_str(), figure(first.midi_ms).c_str());
    if (!first.sound_ms || !first.midi_ms) {
      std::fprintf(stderr, "the show does not reach the probes before any outage\n");
      home.keep = true;
      return 1;
    }
  }

  Series sound_back{"sound back (from server ready)", 1000.0};
  Series midi_back{"MIDI back (from server ready)", 1000.0};
  std::vector<double> ready_ms;
  bool died = false;
  for (int round = 1; round <= restarts; ++round) {
    std::this_thread::sleep_for(400ms);  // the tone ends
    // Closed while their server runs: a client of a dead server is never touched again.
    sound.reset();
    midi.reset();
    const auto killed = Clock::now();
    server.kill9();
    std::this_thread::sleep_for(std::chrono::duration<double>(away_s));
    if (!program.alive()) {
      fmt::print("round {:3}: the program died while the server was away ({})\n", round, program.end());
      died = true;
      break;
    }
    if (!server.start()) {
      fmt::print(stderr, "round {}: the private JACK server did not start again\n", round);
      break;
    }
    const auto ready = server.ready_at();
    ready_ms.push_back(ms_between(killed, ready));
    sound = std::make_unique<SoundProbe>("tvx-bench-outage-probe", 0.01f);
    for (int retry = 0; retry < 3 && sound->ok() && !sound->runs_within(0.3); ++retry) {
      sound = std::make_unique<SoundProbe>("tvx-bench-outage-probe", 0.01f);
    }
    midi = std::make_unique<testing::JackMidiProbe>(MIDI_PROBE);
    if (!sound->ok() || !midi->ok()) {
      fmt::print(stderr, "round {}: the probes could not join the server\n", round);
      break;
    }
    sound->follow("Torvaline");
    sound->arm();
    const Back back = send_until_back(osc, sound, *midi, ready, 15.0, random);
    sound_back.add(back.sound_ms);
    midi_back.add(back.midi_ms);
    if (!back.sound_ms) fmt::print("round {:3}: the probe {}\n", round, sound->state());
    const bool alive = program.alive();
    fmt::print("round {:3}: server answering {:6.0f} ms after the kill; sound back {} ms, MIDI back {} ms ({} sends{}); {}\n",
               round, ready_ms.back(), figure(back.sound_ms), figure(back.midi_ms), back.sent,
               back.probes_replaced ? ", the bench's probe replaced" : "",
               alive ? "program alive" : "program DEAD: " + program.end());
    std::fflush(stdout);
    if (!alive) {
      died = true;
      break;
    }
  }
  const std::string logs = program_logs(home.path / "data");
  const std::string faults = program_logs(home.path / "data", /*faults=*/true);
  program.stop();
  sound.reset();
  midi.reset();
  server.stop();

  fmt::print("program, {} restarts, server away {:.1f} s:\n", restarts, away_s);
  sound_back.print();
  midi_back.print();
  fmt::print("  program {}; its log: {} warnings, {} errors, {} of the server gone, {} of the output back{}\n",
             died ? "DIED" : "alive to the end", count_of(logs, "[WARNING]"), count_of(logs, "[ERROR]"),
             count_of(logs, "le serveur est parti"), count_of(logs, "de retour à"),
             faults.empty() ? "" : "; its fault log is NOT empty");
  const bool failed = died || !faults.empty() || sound_back.failures() > 0 || midi_back.failures() > 0 ||
                      static_cast<int>(sound_back.ms.size()) + sound_back.never < restarts;
  if (failed) home.keep = true;
  std::printf("  target (no crash, sound and MIDI back within 1 s of every restart): %s\n", failed ? "NOT MET" : "met");
  return failed ? 1 : 0;
}

#endif  // TVX_PROGRAM_PATH

// ================================================================== in-process modes

// Pumps the GUI thread (this one) until `done` holds or `timeout_s` passes.
bool pump_until(const std::function<bool()>& done, double timeout_s) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(timeout_s);
  while (!done()) {
    if (Clock::now() > deadline) return false;
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(200us);
  }
  return true;
}

// The engines of the program in this process, on the private server: the published
// machine settings (defaults: one stereo output on the default device, patch 1-2),
// a long cue of 0.125 and a short cue of 0.25 (the probe listens for >= 0.2).
class Engines {
 public:
  explicit Engines(const fs::path& folder) {
    static int argc = 1;
    static char name[] = "tvx_bench_outage";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) app_ = std::make_unique<QCoreApplication>(argc, argv);
    Settings::get();  // made and loaded here, on the GUI thread
    SystemAudioBackend::Options system;
    system.jack_client_name = ENGINE_CLIENT;
    system.defer_start = true;
    engines_ = make_default_engines(std::make_shared<SystemAudioBackend>(system));
    audio = std::dynamic_pointer_cast<AudioEngine>(engines_.audio);
    audio->open_persistent_streams();

    const fs::path long_file = folder / "long.wav";
    const fs::path short_file = folder / "short.wav";
    write_wav(long_file, 48000 * 60, [](std::size_t) { return 0.125f; });
    write_wav(short_file, 48000 / 5, [](std::size_t) { return 0.25f; });
    list_ = std::make_shared<CueList>();
    long_cue = add_cue("1", "Long", long_file);
    short_cue = add_cue("2", "Short", short_file);
    audio->preload(long_file.string());
    audio->preload(short_file.string());
    audio->cache().wait_idle();
    playback = std::make_unique<PlaybackEngine>(list_, engines_);
  }
  ~Engines() {
    playback->shutdown();
    playback.reset();
    audio->shutdown();
  }

  bool output_open() const { return audio->devices().is_open(OutputKey{std::nullopt, 2}); }

  std::shared_ptr<AudioEngine> audio;
  std::unique_ptr<PlaybackEngine> playback;
  CuePtr long_cue;
  CuePtr short_cue;

 private:
  CuePtr add_cue(const std::string& number, const std::string& name, const fs::path& file) {
    auto cue = std::make_shared<AudioCue>();
    cue->number = number;
    cue->name = name;
    cue->file_path = file.string();
    cue->faders = {{"1", 0.0}, {"2", 0.0}};
    list_->add_cue(cue);
    return cue;
  }

  std::unique_ptr<QCoreApplication> app_;
  EngineSet engines_;
  CueListPtr list_;
};

struct Heard {
  std::optional<double> ms;
  int gos = 0;
};

// GO on `cue` from now on until the probe hears it: again at once when the GO failed
// (a lost output refuses it at once), and again when a started cue stays unheard for
// 100 ms. The time is from `from` to the start of the cycle that brought the sound.
Heard go_until_heard(Engines& engines, const CuePtr& cue, SoundProbe& probe, Clock::time_point from, double timeout_s) {
  Heard heard;
  const auto deadline = Clock::now() + std::chrono::duration<double>(timeout_s);
  auto last_go = Clock::now() - 1s;
  while (Clock::now() < deadline) {
    if (const auto at = probe.loud_at()) {
      heard.ms = ms_between(from, *at);
      return heard;
    }
    const CueStatus status = cue->status.load();
    const bool starting = status == CueStatus::LOADING || status == CueStatus::PLAYING;
    const double since = ms_between(last_go, Clock::now());
    if ((!starting && since >= 3.0) || since >= 100.0) {
      engines.playback->go_cue(cue);
      ++heard.gos;
      last_go = Clock::now();
    }
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(200us);
  }
  return heard;
}

void log_to_file(const fs::path& path) {
  auto logger = spdlog::basic_logger_mt("tvx_bench_outage", path.string());
  logger->set_pattern("%H:%M:%S.%e [%l] %v");
  logger->set_level(spdlog::level::debug);
  logger->flush_on(spdlog::level::debug);
  spdlog::set_default_logger(logger);
}

std::size_t lines_with(const fs::path& log, const std::string& part) {
  std::ifstream in(log);
  std::size_t n = 0;
  for (std::string line; std::getline(in, line);) n += line.find(part) != std::string::npos;
  return n;
}

// What the in-process modes share: a data folder of their own, the log in a file, the
// server started before the engines join it.
struct InProcess {
  explicit InProcess(const std::string& what) : folder(what) {
    setenv("TVX_DATA_DIR", (folder.path / "data").c_str(), 1);
    setenv("JACK_DEFAULT_SERVER", SERVER, 1);
    log_to_file(log);
    silent_jack_messages();
  }
  Folder folder;
  fs::path log = folder.path / "engines.log";
  BenchServer server{SERVER};
};

int bench_freeze(int freezes) {
  InProcess rig("freeze");
  if (!rig.server.start()) {
    std::fprintf(stderr, "the private JACK server \"%s\" did not start\n", SERVER);
    return 2;
  }
  std::optional<Engines> engines;
  engines.emplace(rig.folder.path);
  if (!pump_until([&] { return engines->output_open(); }, 20.0)) {
    std::fprintf(stderr, "the engines' output did not open on the server\n");
    rig.folder.keep = true;
    return 2;
  }
  auto probe = std::make_unique<SoundProbe>("tvx-bench-outage-probe", 0.2f);
  if (!probe->ok()) {
    std::fprintf(stderr, "the probe could not join the server\n");
    return 2;
  }
  probe->follow(ENGINE_CLIENT);

  Series error_after{"playing cue in error (freeze)", 1000.0};
  Series sound_after{"GO heard (from the thaw)", 50.0};
  bool setup_failed = false;
  for (int round = 1; round <= freezes; ++round) {
    // The long cue plays, and is heard.
    engines->playback->go_cue(engines->long_cue);
    const auto started = Clock::now();
    const bool playing = pump_until(
        [&] {
          const auto sound = probe->last_sound();
          return engines->long_cue->status.load() == CueStatus::PLAYING && sound && *sound > started;
        },
        10.0);
    if (!playing) {
      fmt::print("round {:3}: the long cue does not play (status {})\n", round, static_cast<int>(engines->long_cue->status.load()));
      setup_failed = true;
      break;
    }
    pump_until([] { return false; }, 0.3);

    const auto frozen = Clock::now();
    rig.server.freeze();
    std::optional<double> error_ms;
    pump_until(
        [&] {
          if (!error_ms && engines->long_cue->status.load() == CueStatus::ERROR) error_ms = ms_between(frozen, Clock::now());
          return ms_between(frozen, Clock::now()) >= 2000.0;
        },
        5.0);
    error_after.add(error_ms);
    const bool lost_told = !engines->audio->output_alerts().empty();

    probe->arm();
    const auto thawed = Clock::now();
    rig.server.thaw();
    const Heard heard = go_until_heard(*engines, engines->short_cue, *probe, thawed, 10.0);
    sound_after.add(heard.ms);
    fmt::print("round {:3}: playing cue in error {} ms after the freeze (output {}); GO heard {} ms after the thaw ({} GOs)\n",
               round, figure(error_ms), lost_told ? "reported lost" : "NOT reported lost", figure(heard.ms), heard.gos);
    std::fflush(stdout);
    engines->playback->stop_all();
    pump_until([&] { return engines->short_cue->status.load() != CueStatus::PLAYING; }, 2.0);
    pump_until([] { return false; }, 0.2);
  }
  probe.reset();
  engines.reset();
  jack::Link::instance().stop(2.0);  // leaves the server cleanly before it stops
  rig.server.stop();

  fmt::print("freeze, {} freezes of 2 s:\n", freezes);
  error_after.print();
  sound_after.print();
  fmt::print("  engine log: {} lines of an output lost, {} of an output back\n", lines_with(rig.log, "perdue :"),
             lines_with(rig.log, "de retour"));
  const bool failed = setup_failed || error_after.failures() > 0 || sound_after.failures() > 0;
  if (failed) rig.folder.keep = true;
  std::printf("  targets (in error within 1 s, GO heard within 50 ms of the thaw): %s\n", failed ? "NOT MET" : "met");
  return failed ? 1 : 0;
}

int bench_restarts(int restarts, double away_s) {
  InProcess rig("restarts");
  if (!rig.server.start()) {
    std::fprintf(stderr, "the private JACK server \"%s\" did not start\n", SERVER);
    return 2;
  }
  // Another client of the process, left on its server for good: after the first kill
  // it belongs to a dead server (libjack deletes it at the next opening; never touched).
  jack_status_t status{};
  jack_client_t* neighbour = jack_client_open("tvx-bench-neighbour", JackNoStartServer, &status);
  if (!neighbour) {
    std::fprintf(stderr, "the other client could not join the server\n");
    return 2;
  }
  std::optional<Engines> engines;
  engines.emplace(rig.folder.path);
  if (!pump_until([&] { return engines->output_open(); }, 20.0)) {
    std::fprintf(stderr, "the engines' output did not open on the server\n");
    rig.folder.keep = true;
    return 2;
  }
  {
    SoundProbe probe("tvx-bench-outage-probe", 0.2f);
    probe.follow(ENGINE_CLIENT);
    probe.arm();
    const Heard first = go_until_heard(*engines, engines->short_cue, probe, Clock::now(), 10.0);
    std::printf("before the restarts: GO heard after %s ms\n", figure(first.ms).c_str());
    if (!first.ms) {
      std::fprintf(stderr, "the engines are not heard before any restart\n");
      rig.folder.keep = true;
      return 1;
    }
    pump_until([&] { return engines->short_cue->status.load() != CueStatus::PLAYING; }, 2.0);
  }

  Series back{"GO heard (from server ready)", 1000.0};
  int never = 0;
  for (int round = 1; round <= restarts; ++round) {
    const auto killed = Clock::now();
    rig.server.kill9();
    pump_until([] { return false; }, away_s);
    if (!rig.server.start()) {
      fmt::print(stderr, "round {}: the private JACK server did not start again\n", round);
      ++never;
      break;
    }
    const auto ready = rig.server.ready_at();
    auto probe = std::make_unique<SoundProbe>("tvx-bench-outage-probe", 0.2f);
    for (int retry = 0; retry < 3 && probe->ok() && !probe->runs_within(0.3); ++retry) {
      probe = std::make_unique<SoundProbe>("tvx-bench-outage-probe", 0.2f);
    }
    if (!probe->ok()) {
      fmt::print(stderr, "round {}: the probe could not join the server\n", round);
      ++never;
      break;
    }
    probe->follow(ENGINE_CLIENT);
    probe->arm();
    const Heard heard = go_until_heard(*engines, engines->short_cue, *probe, ready, 15.0);
    back.add(heard.ms);
    if (!heard.ms) ++never;
    fmt::print("round {:3}: server answering {:6.0f} ms after the kill; GO heard {} ms after ({} GOs), link generation {}\n",
               round, ms_between(killed, ready), figure(heard.ms), heard.gos, jack::Link::instance().generation());
    std::fflush(stdout);
    // The probe closes while its server runs; the cue ends first.
    pump_until([&] { return engines->short_cue->status.load() != CueStatus::PLAYING; }, 2.0);
  }
  engines.reset();
  jack::Link::instance().stop(2.0);
  rig.server.stop();

  fmt::print("restarts, {} kills, server away {:.1f} s, another client left on its dead server:\n", restarts, away_s);
  back.print();
  fmt::print("  engine log: {} lines of an output lost, {} of the server gone\n", lines_with(rig.log, "perdue :"),
             lines_with(rig.log, "le serveur est parti"));
  const bool failed = never > 0;
  if (failed) rig.folder.keep = true;
  fmt::print("  target (heard again after every restart, no crash): {} ({} over 1 s)\n", failed ? "NOT MET" : "met",
             back.failures());
  return failed ? 1 : 0;
}

}  // namespace
}  // namespace tvx::bench

int main(int argc, char** argv) {
  using namespace tvx::bench;
  install_interrupt_handlers();
  const std::string mode = argc > 1 ? argv[1] : "";
  // Numbers read whatever the locale says.
  auto number = [&](int at, double fallback) {
    double value = fallback;
    if (argc > at) {
      const std::string_view text = argv[at];
      if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc()) value = fallback;
    }
    return value;
  };
  if (mode == "program") {
#ifdef TVX_PROGRAM_PATH
    return bench_program(std::max(1, static_cast<int>(number(2, 20))), std::max(0.0, number(3, 1.0)));
#else
    std::fprintf(stderr, "built without the X11 driver: no program mode\n");
    return 2;
#endif
  }
  if (mode == "freeze") return bench_freeze(std::max(1, static_cast<int>(number(2, 10))));
  if (mode == "restarts") return bench_restarts(std::max(1, static_cast<int>(number(2, 100))), std::max(0.0, number(3, 0.0)));
  std::fprintf(stderr, "usage: tvx_bench_outage program [restarts=20] [away_s=1] | freeze [n=10] | restarts [n=100] [away_s=0]\n");
  return 2;
}
