// A JACK client with one MIDI input and one MIDI output for tests and benchmarks:
// it records every event that reaches its input (bytes and the steady-clock time of
// the cycle that brought it) and plays a queued list of messages out of its output,
// a bounded number per cycle. The process callback only touches preallocated memory.
// A server that dies under it may leave libjack to delete its client when the
// program's link joins the next one: its name is kept, and it is closed only if alive.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <jack/jack.h>
#include <jack/midiport.h>

#include "jack/jack_link.h"

namespace tvx::testing {

// Waits until `listed()` names `port`: the program lists the server's ports as the
// server announces them, a moment after they appear.
template <class List>
bool wait_listed(List listed, const std::string& port, double seconds = 10.0) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    const std::vector<std::string> names = listed();
    if (std::find(names.begin(), names.end(), port) != names.end()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

class JackMidiProbe {
 public:
  using Bytes = std::vector<std::uint8_t>;

  explicit JackMidiProbe(const std::string& name, std::size_t capacity = 20000) : received_(capacity) {
    jack_status_t status;
    client_ = jack_client_open(name.c_str(), static_cast<jack_options_t>(JackNoStartServer | JackUseExactName), &status);
    deletions_ = jack::libjack_deletions_at_last_open();
    if (!client_) return;
    name_ = jack_get_client_name(client_);
    in_ = register_in();
    out_ = register_out();
    jack_set_process_callback(client_, &JackMidiProbe::process, this);
    if (jack_activate(client_) != 0) {
      jack::close_unless_deleted(client_, deletions_);
      client_ = nullptr;
    }
  }
  ~JackMidiProbe() {
    if (client_) jack::close_unless_deleted(client_, deletions_);
  }
  JackMidiProbe(const JackMidiProbe&) = delete;
  JackMidiProbe& operator=(const JackMidiProbe&) = delete;

  bool ok() const { return client_ != nullptr && in_.load() != nullptr; }
  // Whether the server runs the probe's cycles within `seconds`: a server in its first
  // moments may leave a new client out of its cycles for good, and such a probe hears
  // nothing.
  bool running(double seconds = 3.0) const {
    const std::uint64_t from = cycles_.load();
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (cycles_.load() < from + 4 && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return cycles_.load() >= from + 4;
  }
  const std::string& client_name() const { return name_; }
  std::string in_name() const { return client_name() + ":in"; }
  std::string out_name() const { return client_name() + ":out"; }

  // Takes the output port away, as an unplugged controller, and brings it back.
  void unplug_out() {
    jack_port_t* port = out_.exchange(nullptr);
    if (!port) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // a cycle in progress lets go of it
    jack_port_unregister(client_, port);
  }
  void replug_out() {
    if (!out_.load()) out_.store(register_out());
  }
  // The same for the input, as a device the program sends to.
  void unplug_in() {
    jack_port_t* port = in_.exchange(nullptr);
    if (!port) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    jack_port_unregister(client_, port);
  }
  void replug_in() {
    if (!in_.load()) in_.store(register_in());
  }

  // Queues messages to play, `per_cycle` at most in one cycle; not while playing.
  void play(std::vector<Bytes> messages, std::size_t per_cycle = 64) {
    playing_.store(0);
    played_.store(0);
    to_play_ = std::move(messages);
    per_cycle_.store(per_cycle);
    playing_.store(to_play_.size(), std::memory_order_release);
  }
  bool played_all() const { return played_.load() == playing_.load(); }

  struct Event {
    std::uint8_t bytes[16];
    std::size_t size;
    std::chrono::steady_clock::time_point at;
  };
  std::size_t count() const { return count_.load(std::memory_order_acquire); }
  Bytes bytes(std::size_t i) const { return Bytes(received_[i].bytes, received_[i].bytes + received_[i].size); }
  std::vector<Bytes> all() const {
    std::vector<Bytes> out;
    for (std::size_t i = 0; i < count(); ++i) out.push_back(bytes(i));
    return out;
  }
  std::chrono::steady_clock::time_point at(std::size_t i) const { return received_[i].at; }
  void clear() { count_.store(0); }

 private:
  jack_port_t* register_in() {
    return jack_port_register(client_, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
  }
  jack_port_t* register_out() {
    return jack_port_register(client_, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
  }

  static int process(jack_nframes_t frames, void* self) {
    auto* p = static_cast<JackMidiProbe*>(self);
    p->cycles_.fetch_add(1, std::memory_order_relaxed);
    const auto now = std::chrono::steady_clock::now();
    jack_port_t* in_port = p->in_.load();
    void* in = in_port ? jack_port_get_buffer(in_port, frames) : nullptr;
    const jack_nframes_t n = in ? jack_midi_get_event_count(in) : 0;
    for (jack_nframes_t i = 0; i < n; ++i) {
      jack_midi_event_t ev;
      if (jack_midi_event_get(&ev, in, i) != 0) continue;
      const std::size_t k = p->count_.load(std::memory_order_relaxed);
      if (k >= p->received_.size()) break;
      Event& slot = p->received_[k];
      slot.size = std::min<std::size_t>(ev.size, sizeof slot.bytes);
      std::memcpy(slot.bytes, ev.buffer, slot.size);
      slot.at = now;
      p->count_.store(k + 1, std::memory_order_release);
    }
    if (jack_port_t* out_port = p->out_.load()) {
      void* out = jack_port_get_buffer(out_port, frames);
      jack_midi_clear_buffer(out);
      std::size_t done = p->played_.load();
      const std::size_t end = std::min(p->playing_.load(std::memory_order_acquire), done + p->per_cycle_.load());
      for (jack_nframes_t frame = 0; done < end; ++done, ++frame) {
        const Bytes& m = p->to_play_[done];
        if (jack_midi_event_write(out, frame % frames, m.data(), m.size()) != 0) break;
      }
      p->played_.store(done);
    }
    return 0;
  }

  jack_client_t* client_ = nullptr;
  std::uint64_t deletions_ = 0;  // libjack's deletions of clients when it opened
  std::string name_;
  std::atomic<jack_port_t*> in_{nullptr};
  std::atomic<jack_port_t*> out_{nullptr};
  std::vector<Event> received_;
  std::atomic<std::size_t> count_{0};
  std::atomic<std::uint64_t> cycles_{0};
  std::vector<Bytes> to_play_;
  std::atomic<std::size_t> per_cycle_{64};
  std::atomic<std::size_t> played_{0};
  std::atomic<std::size_t> playing_{0};
};

}  // namespace tvx::testing
