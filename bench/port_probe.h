// A JACK client for the engine benchmarks: one input fed by every output port of one
// client (the engine's client), connected as soon as a port of it appears, so that a
// stream opened at GO is heard from its first cycle; or one input per channel, input
// k fed by the ports of the engine's channel k + 1, to tell apart cues that play at
// once on different channels. The benchmarks play
// files whose samples carry their index, everything else silent, so the sum at this
// input is exactly the measured material.
//
// Threads: the JACK process thread writes the record and the trial result; the
// connector thread makes the connections; the rest is called from the bench's main
// thread.
#pragma once

#include <jack/jack.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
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
    bool gap_before = false;    // the probe missed a cycle between arm() and the start
  };

  // `record_seconds` of continuous record of input 0 (0: none), placed by absolute
  // frame, `unheard` where the probe missed a cycle; `inputs` above 1: one input per
  // channel.
  PortProbe(double scale, double record_seconds, int inputs = 1, float unheard = 0.0f)
      : scale_(scale), trials_(static_cast<std::size_t>(std::max(1, inputs))), ins_(trials_.size()) {
    jack_status_t status;
    client_ = jack_client_open("tvx-bench-probe", JackNoStartServer, &status);
    if (!client_) return;
    for (std::size_t k = 0; k < ins_.size(); ++k) {
      ins_[k].port = jack_port_register(client_, ins_.size() == 1 ? "in" : ("in_" + std::to_string(k + 1)).c_str(),
                                        JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
      if (!ins_[k].port) return;
    }
    port_ = ins_[0].port;
    record_.assign(static_cast<std::size_t>(record_seconds * jack_get_sample_rate(client_)), unheard);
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

  // Trials: on each input, the next non-silent sample after arm() is the start; the
  // run of indices after it is followed for `check` samples.
  void arm(int check = 512) {
    check_ = check;
    armed_.store(true);
  }
  Trial trial(std::size_t input = 0) const {
    std::lock_guard lock(trial_mutex_);
    return trials_[input];
  }
  // The input's start heard and followed.
  bool trial_done(std::size_t input = 0) const { return ins_[input].done.load(); }
  void disarm() {
    armed_.store(false);
    std::lock_guard lock(trial_mutex_);
    for (std::size_t k = 0; k < ins_.size(); ++k) {
      trials_[k] = {};
      ins_[k].done.store(false);
      ins_[k].followed = 0;
      ins_[k].next_frame = 0;
    }
  }
  int inputs() const { return static_cast<int>(ins_.size()); }
  // Time of the last non-silent sample heard on any input (0: none since the start).
  jack_time_t last_sound_us() const { return last_sound_us_.load(); }
  // Silent frames heard on every input since the last non-silent one: counted in
  // frames, so it holds while the server's estimate of its frames' times is off.
  std::uint64_t silent_frames() const { return silent_frames_.load(); }
  // The frame time of `t` on the server's clock, and the frame the record starts at.
  jack_nframes_t frame_at(jack_time_t t) const { return jack_time_to_frames(client_, t); }
  jack_nframes_t record_start_frame() const { return record_frame0_.load(); }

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
    jack_port_t* input = port_;
    if (ins_.size() > 1) {
      // The engine names its ports "<stream>_<channel>".
      const std::size_t blank = name.rfind('_');
      const int channel = blank == std::string::npos ? 0 : std::atoi(name.c_str() + blank + 1);
      if (channel < 1 || channel > static_cast<int>(ins_.size())) return;
      input = ins_[static_cast<std::size_t>(channel - 1)].port;
    }
    if (jack_connect(client_, name.c_str(), jack_port_name(input)) == 0) {
      ++connections_;
      last_connect_us_.store(jack_get_time());
    }
  }

  static int process(jack_nframes_t n, void* arg) {
    auto* self = static_cast<PortProbe*>(arg);
    const jack_nframes_t frame0 = jack_last_frame_time(self->client_);
    const bool armed = self->armed_.load();
    // The trial lock is only contended by a reader between trials.
    std::unique_lock lock(self->trial_mutex_, std::defer_lock);
    if (armed) (void)lock.try_lock();
    jack_nframes_t silent_tail = n;  // the cycle's last frames silent on every input
    for (std::size_t k = 0; k < self->ins_.size(); ++k) {
      Input& input = self->ins_[k];
      const auto* in = static_cast<const float*>(jack_port_get_buffer(input.port, n));
      for (jack_nframes_t i = 0; i < n; ++i) {
        if (in[i] != 0.0f) {
          self->last_sound_us_.store(jack_frames_to_time(self->client_, frame0 + i));
          break;
        }
      }
      jack_nframes_t tail = 0;
      while (tail < silent_tail && in[n - 1 - tail] == 0.0f) ++tail;
      silent_tail = tail;
      if (k == 0 && self->recording_.load()) {
        if (!self->record_started_) {
          self->record_started_ = true;
          self->record_frame0_.store(frame0);
        }
        // Placed by frame: a cycle the probe missed stays silent instead of shifting the rest.
        const std::size_t at = static_cast<jack_nframes_t>(frame0 - self->record_frame0_.load());
        for (jack_nframes_t i = 0; i < n && at + i < self->record_.size(); ++i) self->record_[at + i] = in[i];
        self->recorded_.store(std::min(self->record_.size(), at + n));
      }
      if (!lock.owns_lock() || input.done.load()) continue;
      Trial& t = self->trials_[k];
      if (input.next_frame != 0 && frame0 != input.next_frame) (t.first_us != 0 ? t.probe_gap : t.gap_before) = true;
      input.next_frame = frame0 + n;
      for (jack_nframes_t i = 0; i < n; ++i) {
        if (t.first_us == 0) {
          if (in[i] == 0.0f) continue;
          t.first_us = jack_frames_to_time(self->client_, frame0 + i);
          t.first_value = in[i];
          t.first_index = value_index(in[i], self->scale_);
          input.followed = 1;
          continue;
        }
        if (input.followed >= self->check_) break;
        const std::int64_t want = t.first_index + input.followed;
        if (t.broken_at < 0 && value_index(in[i], self->scale_) != want) t.broken_at = input.followed;
        ++input.followed;
      }
      if (t.first_us != 0 && input.followed >= self->check_) input.done.store(true);
    }
    if (silent_tail == n) {
      self->silent_frames_.fetch_add(n);
    } else {
      self->silent_frames_.store(silent_tail);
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

  struct Input {
    jack_port_t* port = nullptr;
    std::atomic<bool> done{false};
    int followed = 0;  // process thread, and disarm() while it is disarmed
    jack_nframes_t next_frame = 0;  // the same
  };

  mutable std::mutex trial_mutex_;  // trials_; try-locked by the process thread
  std::vector<Trial> trials_;
  std::vector<Input> ins_;
  std::atomic<bool> armed_{false};
  int check_ = 512;

  std::atomic<jack_time_t> last_sound_us_{0};
  std::atomic<std::uint64_t> silent_frames_{0};
  std::vector<float> record_;
  std::atomic<bool> recording_{false};
  bool record_started_ = false;  // process thread
  std::atomic<jack_nframes_t> record_frame0_{0};
  std::atomic<std::size_t> recorded_{0};
};

}  // namespace tvx::bench
