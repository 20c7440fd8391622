// A small JACK client for tests: records what a given client sends to the server's
// playback ports, channel by channel, and starts or stops private servers.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <jack/jack.h>

#include "jack/jack_link.h"

namespace tvx::testing {

// Whether a JACK server (the default one, or `server`) accepts clients now.
inline bool jack_server_answers(const char* server = nullptr) {
  jack_status_t status;
  jack_client_t* client =
      server ? jack_client_open("tvx-sonde", static_cast<jack_options_t>(JackNoStartServer | JackServerName), &status, server)
             : jack_client_open("tvx-sonde", JackNoStartServer, &status);
  if (!client) return false;
  jack::close_unless_deleted(client, jack::libjack_deletions_at_last_open());
  return true;
}

// The name of every private server of the tests. JACK keeps eight server slots per
// machine and frees the slot of a killed server only when a server of the same name
// starts again (or stops cleanly): the tests that stop or freeze a server run one at a
// time, all under this one name, and so do two test runs on one machine (each takes
// the name's turn).
inline constexpr const char* PRIVATE_SERVER = "tvx-test-prive";

// The file whose lock is the turn of a server name, shared by every run on the machine.
inline std::string private_server_lock_path(const std::string& name) { return "/tmp/tvx-jack-" + name + ".lock"; }

// A process's turn at a private server name: while one lives, any other process that
// asks for the same name waits. Turns nest within a process (the name is locked once);
// the kernel ends a turn with its process, however the process ends. A lock file that
// cannot be opened leaves the run without a turn, as before turns existed.
class PrivateServerTurn {
 public:
  explicit PrivateServerTurn(std::string name) : name_(std::move(name)) {
    std::lock_guard lock(mutex());
    Held& held = names()[name_];
    if (held.count++ > 0) return;
    held.fd = open(private_server_lock_path(name_).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (held.fd < 0) return;
    fchmod(held.fd, 0666);  // another user's run takes its turn on the same file
    while (flock(held.fd, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~PrivateServerTurn() {
    std::lock_guard lock(mutex());
    Held& held = names()[name_];
    if (--held.count > 0) return;
    if (held.fd >= 0) close(held.fd);  // closing the only descriptor lets the lock go
    names().erase(name_);
  }
  PrivateServerTurn(const PrivateServerTurn&) = delete;
  PrivateServerTurn& operator=(const PrivateServerTurn&) = delete;

 private:
  struct Held {
    int count = 0;
    int fd = -1;
  };
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  static std::map<std::string, Held>& names() {
    static std::map<std::string, Held> held;
    return held;
  }
  std::string name_;
};

// A JACK server with the dummy driver under its own name, for a test that stops or
// freezes it; killed with the test process at the latest. It holds the name's turn
// while it lives; a server killed with SIGKILL leaves its name's slot taken, so its
// turn passes to the next server of the name the process starts (or ends with the
// process), and no other run starts a server of that name in between.
class PrivateJackServer {
 public:
  explicit PrivateJackServer(std::string name)
      : name_(std::move(name)), turn_(std::make_shared<PrivateServerTurn>(name_)) {
    killed_turns().erase(name_);
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      execlp("jackd", "jackd", "-n", name_.c_str(), "-r", "-d", "dummy", "-r", "48000", "-p", "256", "-P", "10", "-C",
             "2", static_cast<char*>(nullptr));
      _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (pid_ > 0 && std::chrono::steady_clock::now() < deadline) {
      if (jack_server_answers(name_.c_str())) {
        ready_ = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // A client that joins the dummy driver in its first moments may never be run: the
    // test's own clients (probes, recorders) wait them out.
    if (ready_) std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  ~PrivateJackServer() { stop(SIGTERM); }

  bool ready() const { return ready_; }
  const std::string& name() const { return name_; }
  void signal(int sig) {
    if (pid_ > 0) kill(pid_, sig);
  }
  void stop(int sig) {
    if (pid_ <= 0) return;
    kill(pid_, SIGCONT);
    kill(pid_, sig);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    if (sig == SIGKILL) killed_turns()[name_] = turn_;
  }

 private:
  // Turns of killed servers, by name, kept until the next server of the name starts.
  static std::map<std::string, std::shared_ptr<PrivateServerTurn>>& killed_turns() {
    static std::map<std::string, std::shared_ptr<PrivateServerTurn>> kept;
    return kept;
  }

  std::string name_;
  std::shared_ptr<PrivateServerTurn> turn_;
  pid_t pid_ = -1;
  bool ready_ = false;
};

class JackRecorder {
 public:
  JackRecorder(int channels, double seconds, const char* server = nullptr)
      : capacity_(static_cast<std::size_t>(seconds * 48000)) {
    jack_status_t status;
    client_ = server ? jack_client_open("tvx-enregistreur", static_cast<jack_options_t>(JackNoStartServer | JackServerName),
                                        &status, server)
                     : jack_client_open("tvx-enregistreur", JackNoStartServer, &status);
    deletions_ = jack::libjack_deletions_at_last_open();
    if (!client_) return;
    for (int k = 0; k < channels; ++k) {
      ports_.push_back(jack_port_register(client_, ("in_" + std::to_string(k + 1)).c_str(), JACK_DEFAULT_AUDIO_TYPE,
                                          JackPortIsInput, 0));
      data_.emplace_back(capacity_, 0.0f);
    }
    jack_set_process_callback(client_, &JackRecorder::process, this);
    jack_set_xrun_callback(client_, &JackRecorder::xrun, this);
    jack_activate(client_);
  }
  ~JackRecorder() {
    // Unless libjack deleted it with a server that died under it.
    if (client_) jack::close_unless_deleted(client_, deletions_);
  }
  JackRecorder(const JackRecorder&) = delete;
  JackRecorder& operator=(const JackRecorder&) = delete;

  bool ok() const { return client_ != nullptr; }
  // Frames of one server cycle: what the recorder takes at a time.
  std::size_t period() const { return client_ ? jack_get_buffer_size(client_) : 0; }

  // Feeds input k from whatever port of `source` feeds "system:playback_k".
  int connect_from(const std::string& source) {
    int made = 0;
    if (source.empty()) return made;
    for (std::size_t k = 0; k < ports_.size(); ++k) {
      const std::string playback = "system:playback_" + std::to_string(k + 1);
      jack_port_t* port = jack_port_by_name(client_, playback.c_str());
      if (!port) continue;
      const char** feeding = jack_port_get_all_connections(client_, port);
      for (const char** name = feeding; name && *name; ++name) {
        if (std::string(*name).rfind(source + ":", 0) == 0 &&
            jack_connect(client_, *name, jack_port_name(ports_[k])) == 0) {
          ++made;
        }
      }
      if (feeding) jack_free(feeding);
    }
    return made;
  }

  // The audio output ports of the client `source`, by name, sorted.
  std::vector<std::string> ports_of(const std::string& source) const {
    std::vector<std::string> names;
    if (!client_ || source.empty()) return names;
    const char** found = jack_get_ports(client_, nullptr, JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput);
    for (const char** name = found; name && *name; ++name) {
      if (std::string(*name).rfind(source + ":", 0) == 0) names.emplace_back(*name);
    }
    if (found) jack_free(found);
    std::sort(names.begin(), names.end());
    return names;
  }

  // The ports, of any client, that feed "system:playback_k" (k counted from 1).
  std::vector<std::string> feeding_playback(int k) const {
    std::vector<std::string> names;
    if (!client_) return names;
    jack_port_t* port = jack_port_by_name(client_, ("system:playback_" + std::to_string(k)).c_str());
    if (!port) return names;
    const char** feeding = jack_port_get_all_connections(client_, port);
    for (const char** name = feeding; name && *name; ++name) names.emplace_back(*name);
    if (feeding) jack_free(feeding);
    return names;
  }

  // Feeds input k from the one port named `port` ("client:port"), where several ports
  // feed the same playback port.
  bool connect_port(const std::string& port, std::size_t k) {
    if (!client_ || k >= ports_.size()) return false;
    const int error = jack_connect(client_, port.c_str(), jack_port_name(ports_[k]));
    return error == 0 || error == EEXIST;
  }

  // Starts recording, and returns once the recorder's cycles run: a new client's first
  // cycles may come late on a loaded machine (or under a sanitizer), and what plays
  // before them would go unheard.
  void start() {
    recording_ = true;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (frames_.load() < 512 && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  std::size_t frames() const { return frames_.load(); }
  void stop() { recording_ = false; }
  // Cycles the server ran late while recording: the recorder may have missed periods.
  std::uint64_t xruns() const { return xruns_.load(); }
  // Empty for a recorder that did not open (its server gone).
  std::vector<float> channel(std::size_t k) const {
    if (k >= data_.size()) return {};
    return {data_[k].begin(), data_[k].begin() + static_cast<long>(frames_.load())};
  }
  // The last `frames` frames heard on input k (fewer while fewer were heard).
  std::vector<float> tail(std::size_t k, std::size_t frames) const {
    if (k >= data_.size()) return {};
    const std::size_t heard = frames_.load();
    const std::size_t from = heard > frames ? heard - frames : 0;
    return {data_[k].begin() + static_cast<long>(from), data_[k].begin() + static_cast<long>(heard)};
  }
  // Listens to `source` for `seconds` more (following ports it opens meanwhile), then
  // stops and gives the loudest sample heard on any input.
  double listen_then_peak(const std::string& source, std::chrono::duration<double> seconds) {
    for (auto until = std::chrono::steady_clock::now() + seconds; std::chrono::steady_clock::now() < until;) {
      connect_from(source);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    stop();
    double peak = 0.0;
    for (std::size_t k = 0; k < ports_.size(); ++k) {
      for (float v : channel(k)) peak = std::max(peak, static_cast<double>(v < 0 ? -v : v));
    }
    return peak;
  }

 private:
  static int process(jack_nframes_t n, void* self) {
    auto* recorder = static_cast<JackRecorder*>(self);
    if (!recorder->recording_) return 0;
    const std::size_t at = recorder->frames_.load();
    const std::size_t take = std::min<std::size_t>(n, recorder->capacity_ - at);
    for (std::size_t k = 0; k < recorder->ports_.size(); ++k) {
      const auto* in = static_cast<const float*>(jack_port_get_buffer(recorder->ports_[k], n));
      std::memcpy(recorder->data_[k].data() + at, in, take * sizeof(float));
    }
    recorder->frames_.store(at + take);
    return 0;
  }
  static int xrun(void* self) {
    auto* recorder = static_cast<JackRecorder*>(self);
    if (recorder->recording_) recorder->xruns_.fetch_add(1);
    return 0;
  }

  std::size_t capacity_;
  jack_client_t* client_ = nullptr;
  std::uint64_t deletions_ = 0;  // libjack's deletions of clients when it opened
  std::vector<jack_port_t*> ports_;
  std::vector<std::vector<float>> data_;
  std::atomic<std::size_t> frames_{0};
  std::atomic<bool> recording_{false};
  std::atomic<std::uint64_t> xruns_{0};
};

}  // namespace tvx::testing
