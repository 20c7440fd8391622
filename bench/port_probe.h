// A JACK client for the engine benchmarks: one input fed by every output port of one
// client (the engine's PortAudio client), connected as soon as a port of it appears,
// so that a stream opened at GO is heard from its first cycle. The benchmarks play
// files whose samples carry their index, everything else silent, so the sum at this
// input is exactly the measured material.
//
// Threads: the JACK process thread writes the record and the trial result; the
// connector thread makes the connections; the rest is called from the bench's main
// thread.
#pragma once

#include <jack/jack.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tvx::bench {

// Value of sample `index` in a file made for the probe: exact in a float.
inline float index_value(std::uint32_t index, double scale) { return static_cast<float>((index + 1) / scale); }
// The index a heard value carries, or -1 when it is not one of those values.
inline std::int64_t value_index(float v, double scale) {
  const double x = static_cast<double>(v) * scale;
  const auto k = static_cast<std::int64_t>(std::llround(x));
  if (k < 1 || static_cast<float>(k / scale) != v) return -1;
  return k - 1;
}

class PortProbe {
 public:
  // What one armed trial saw at the port.
  struct Trial {
    jack_time_t first_us = 0;   // time of the first non-silent sample; 0 = none yet
    float first_value = 0.0f;
    std::int64_t first_index = -1;
    int broken_at = -1;         // position after the first sample where the run broke; -1 = none
    bool probe_gap = false;     // the probe itself missed a cycle while following the run
  };

  // `record_seconds` of continuous record (0: none), placed by absolute frame.
  PortProbe(double scale, double record_seconds) : scale_(scale) {
    jack_status_t status;
    client_ = jack_client_open("tvx-bench-probe", JackNoStartServer, &status);
    if (!client_) return;
    port_ = jack_port_register(client_, "in", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    record_.assign(static_cast<std::size_t>(record_seconds * jack_get_sample_rate(client_)), 0.0f);
    jack_set_process_callback(client_, &PortProbe::process, this);
    jack_set_xrun_callback(client_, [](void* self) { return ++static_cast<PortProbe*>(self)->xruns, 0; }, this);
    jack_set_port_registration_callback(client_, &PortProbe::registered, this);
    connector_ = std::thread([this] { connect_loop(); });
    jack_activate(client_);
  }
  ~PortProbe() {
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
    }
    cond_.notify_all();
    if (connector_.joinable()) connector_.join();
    if (client_) jack_client_close(client_);
  }
  PortProbe(const PortProbe&) = delete;
  PortProbe& operator=(const PortProbe&) = delete;

  bool ok() const { return client_ && port_; }
  jack_client_t* client() const { return client_; }
  double rate() const { return jack_get_sample_rate(client_); }
  double period_us() const { return 1e6 * jack_get_buffer_size(client_) / rate(); }
  jack_time_t now() const { return jack_get_time(); }

  // Follows every output port of `client_name`, those there now and those to come.
  void follow(const std::string& client_name) {
    {
      std::lock_guard lock(mutex_);
      source_ = client_name + ":";
    }
    const char** ports = jack_get_ports(client_, ("^" + client_name + ":").c_str(), JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput);
    for (const char** p = ports; p && *p; ++p) connect(*p);
    if (ports) jack_free(ports);
  }
  int connections() const { return connections_.load(); }
  // When the last connection was made (0: never): a stream whose ports appeared at
  // GO may have played before the probe was connected to them.
  jack_time_t last_connect_us() const { return last_connect_us_.load(); }

  // Trials: the next non-silent sample after arm() is the start; the run of indices
  // after it is followed for `check` samples.
  void arm(int check = 512) {
    check_ = check;
    armed_.store(true);
  }
  Trial trial() const {
    std::lock_guard lock(trial_mutex_);
    return trial_;
  }
  bool trial_done() const { return done_.load(); }
  void disarm() {
    armed_.store(false);
    std::lock_guard lock(trial_mutex_);
    trial_ = {};
    done_.store(false);
    followed_ = 0;
  }
  // Time of the last non-silent sample heard (0: none since the start).
  jack_time_t last_sound_us() const { return last_sound_us_.load(); }
  // Silent frames heard since the last non-silent one: counted in frames, so it holds
  // while the server's estimate of its frames' times is off.
  std::uint64_t silent_frames() const { return silent_frames_.load(); }

  // The continuous record: starts at the next cycle.
  void start_record() { recording_.store(true); }
  void stop_record() { recording_.store(false); }
  const std::vector<float>& record() const { return record_; }
  std::size_t recorded() const { return recorded_.load(); }

  std::atomic<int> xruns{0};

 private:
  static void registered(jack_port_id_t id, int made, void* arg) {
    if (!made) return;
    auto* self = static_cast<PortProbe*>(arg);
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
        if (port && !source.empty() && (jack_port_flags(port) & JackPortIsOutput)) {
          const std::string name = jack_port_name(port);
          if (name.rfind(source, 0) == 0) connect(name);
        }
        lock.lock();
      }
    }
  }
  void connect(const std::string& name) {
    if (jack_connect(client_, name.c_str(), jack_port_name(port_)) == 0) {
      ++connections_;
      last_connect_us_.store(jack_get_time());
    }
  }

  static int process(jack_nframes_t n, void* arg) {
    auto* self = static_cast<PortProbe*>(arg);
    const auto* in = static_cast<const float*>(jack_port_get_buffer(self->port_, n));
    const jack_nframes_t frame0 = jack_last_frame_time(self->client_);
    for (jack_nframes_t i = 0; i < n; ++i) {
      if (in[i] != 0.0f) {
        self->last_sound_us_.store(jack_frames_to_time(self->client_, frame0 + i));
        break;
      }
    }
    jack_nframes_t silent_tail = 0;
    while (silent_tail < n && in[n - 1 - silent_tail] == 0.0f) ++silent_tail;
    if (silent_tail == n) {
      self->silent_frames_.fetch_add(n);
    } else {
      self->silent_frames_.store(silent_tail);
    }
    if (self->recording_.load()) {
      if (!self->record_started_) {
        self->record_started_ = true;
        self->record_frame0_ = frame0;
      }
      // Placed by frame: a cycle the probe missed stays silent instead of shifting the rest.
      const std::size_t at = static_cast<jack_nframes_t>(frame0 - self->record_frame0_);
      for (jack_nframes_t i = 0; i < n && at + i < self->record_.size(); ++i) self->record_[at + i] = in[i];
      self->recorded_.store(std::min(self->record_.size(), at + n));
    }
    if (self->armed_.load() && !self->done_.load()) {
      // The trial lock is only contended by a reader between trials.
      std::unique_lock lock(self->trial_mutex_, std::try_to_lock);
      if (!lock) return 0;
      Trial& t = self->trial_;
      if (t.first_us != 0 && frame0 != self->next_frame_) t.probe_gap = true;
      self->next_frame_ = frame0 + n;
      for (jack_nframes_t i = 0; i < n; ++i) {
        if (t.first_us == 0) {
          if (in[i] == 0.0f) continue;
          t.first_us = jack_frames_to_time(self->client_, frame0 + i);
          t.first_value = in[i];
          t.first_index = value_index(in[i], self->scale_);
          self->followed_ = 1;
          continue;
        }
        if (self->followed_ >= self->check_) break;
        const std::int64_t want = t.first_index + self->followed_;
        if (t.broken_at < 0 && value_index(in[i], self->scale_) != want) t.broken_at = self->followed_;
        ++self->followed_;
      }
      if (t.first_us != 0 && self->followed_ >= self->check_) self->done_.store(true);
    }
    return 0;
  }

  const double scale_;
  jack_client_t* client_ = nullptr;
  jack_port_t* port_ = nullptr;

  std::mutex mutex_;  // source_, pending_, quit_
  std::condition_variable cond_;
  std::string source_;
  std::deque<jack_port_id_t> pending_;
  bool quit_ = false;
  std::thread connector_;
  std::atomic<int> connections_{0};
  std::atomic<jack_time_t> last_connect_us_{0};

  mutable std::mutex trial_mutex_;  // trial_; try-locked by the process thread
  Trial trial_;
  std::atomic<bool> armed_{false};
  std::atomic<bool> done_{false};
  int check_ = 512;
  int followed_ = 0;  // process thread, and disarm() while it is disarmed
  jack_nframes_t next_frame_ = 0;  // process thread

  std::atomic<jack_time_t> last_sound_us_{0};
  std::atomic<std::uint64_t> silent_frames_{0};
  std::vector<float> record_;
  std::atomic<bool> recording_{false};
  bool record_started_ = false;  // process thread
  jack_nframes_t record_frame0_ = 0;
  std::atomic<std::size_t> recorded_{0};
};

}  // namespace tvx::bench
