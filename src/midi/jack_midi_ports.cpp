#include "midi/jack_midi_ports.h"

#include <jack/midiport.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#include "core/logging.h"
#include "jack/jack_link.h"
#include "midi/midi_input_hub.h"

namespace tvx {
namespace {

// A message queued this long before a cycle could take it (a frozen server) is
// dropped: it would reach the device long after its cue.
constexpr double STALE_AFTER_S = 0.5;
// No cycle for this long: the server is stalled, and a message would wait for it.
constexpr double STALLED_AFTER_S = 0.25;
// Bytes queued for one output between two cycles.
constexpr std::size_t OUT_RING_BYTES = 1 << 16;
// How long opening an input waits for its connection, on a running server.
constexpr double CONNECT_WAIT_S = 1.0;
constexpr double CONNECT_STALL_S = 0.25;

std::atomic<int> next_serial{0};

// Single producer, single consumer ring of whole records, each a header and its bytes
// laid out contiguously (the ring keeps the tail of its buffer unused rather than
// splitting one). The producer is serialised by its owner; the consumer is the
// server's process thread: nothing here locks or allocates.
class RecordRing {
 public:
  struct Header {
    double queued_at;
    std::uint32_t size;  // bytes after the header; 0 with `skip`: the rest of the buffer is unused
    std::uint32_t skip;
  };

  explicit RecordRing(std::size_t bytes) : buffer_(bytes) {}

  // Producer.
  bool push(const std::uint8_t* data, std::size_t size, double now) {
    const std::size_t need = sizeof(Header) + round_up(size);
    if (need > buffer_.size() / 2) return false;
    std::size_t write = write_.load(std::memory_order_relaxed);
    const std::size_t read = read_.load(std::memory_order_acquire);
    std::size_t at = write % buffer_.size();
    std::size_t used = write - read;
    if (at + need > buffer_.size()) {
      // Not enough room before the end: the tail is skipped.
      const std::size_t tail = buffer_.size() - at;
      if (used + tail + need > buffer_.size()) return false;
      if (tail >= sizeof(Header)) {
        const Header skip{0.0, 0, 1};
        std::memcpy(buffer_.data() + at, &skip, sizeof skip);
      }
      write += tail;
      used += tail;
      at = 0;
    }
    if (used + need > buffer_.size()) return false;
    const Header header{now, static_cast<std::uint32_t>(size), 0};
    std::memcpy(buffer_.data() + at, &header, sizeof header);
    std::memcpy(buffer_.data() + at + sizeof header, data, size);
    write_.store(write + need, std::memory_order_release);
    return true;
  }

  // Consumer: calls fn(header, bytes) for every record, oldest first.
  template <class F>
  void drain(F&& fn) noexcept {
    std::size_t read = read_.load(std::memory_order_relaxed);
    const std::size_t write = write_.load(std::memory_order_acquire);
    while (read < write) {
      const std::size_t at = read % buffer_.size();
      const std::size_t tail = buffer_.size() - at;
      Header header{};
      if (tail < sizeof(Header)) {
        read += tail;
        continue;
      }
      std::memcpy(&header, buffer_.data() + at, sizeof header);
      if (header.skip) {
        read += tail;
        continue;
      }
      fn(header, buffer_.data() + at + sizeof header);
      read += sizeof(Header) + round_up(header.size);
    }
    read_.store(read, std::memory_order_release);
  }

 private:
  static std::size_t round_up(std::size_t n) { return (n + 7) & ~std::size_t{7}; }

  std::vector<std::uint8_t> buffer_;
  std::atomic<std::size_t> write_{0};
  std::atomic<std::size_t> read_{0};
};

// Whether a port of ours is connected to its peer: set by the link's thread when it
// connects, and seen by the process thread once the server's graph has taken the
// connection in; opening waits for the latter.
class Connection {
 public:
  // Link thread. True when it changed.
  bool set(bool connected) {
    if (!connected) live_.store(false);
    return connected_.exchange(connected) != connected;
  }
  bool get() const { return connected_.load(); }
  // Process thread, every cycle.
  void observe(jack_port_t* port) noexcept {
    if (connected_.load(std::memory_order_relaxed)) live_.store(jack_port_connected(port) > 0, std::memory_order_release);
  }
  // Waits until the process thread has run with the connection in place; false after `seconds`.
  bool wait(double seconds) const {
    const double until = jack::steady_seconds() + seconds;
    while (!(connected_.load() && live_.load(std::memory_order_acquire))) {
      if (jack::steady_seconds() > until) return false;
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
  }

 private:
  std::atomic<bool> connected_{false};
  std::atomic<bool> live_{false};
};

// One output port of ours, wanting a connection to the destination a cue names.
// Persistent: on every new client of a restarted server it is registered and
// connected again, as soon as the destination is listed.
class MidiOutUnit final : public jack::Unit {
 public:
  MidiOutUnit(jack::Link& link, std::string wanted)
      : link_(link), wanted_(std::move(wanted)), serial_(++next_serial), ring_(OUT_RING_BYTES) {}

  bool persistent() const override { return true; }
  const std::string& wanted() const { return wanted_; }

  bool register_ports(jack_client_t* client) override {
    const std::string name = "midi_sortie" + std::to_string(serial_);
    jack_port_t* port = link_.take_port(client, name, JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput);
    if (!port) {
      spdlog::warn("[MidiEngine] port JACK {} non créé", name);
      return false;
    }
    port_.store(port);
    return true;
  }

  void connect(jack_client_t* client, const jack::PortLists& lists) override {
    jack_port_t* port = port_.load();
    if (!port) return;
    const std::string target = match_port(lists.midi_destinations, wanted_);
    bool connected = false;
    if (!target.empty()) {
      connected = jack_port_connected_to(port, target.c_str()) != 0;
      if (!connected) {
        const int error = jack_connect(client, jack_port_name(port), target.c_str());
        connected = error == 0 || error == EEXIST;
        if (!connected) spdlog::info("[MidiEngine] {} -> {} : liaison impossible", jack_port_name(port), target);
      }
    }
    set_connected(connected);
  }

  void process(jack_nframes_t frames) noexcept override {
    jack_port_t* port = port_.load(std::memory_order_relaxed);
    if (!port) return;
    connection_.observe(port);
    void* buffer = jack_port_get_buffer(port, frames);
    jack_midi_clear_buffer(buffer);
    const double now = jack::steady_seconds();
    ring_.drain([&](const RecordRing::Header& header, const std::uint8_t* bytes) {
      if (now - header.queued_at > STALE_AFTER_S) {
        dropped_.fetch_add(1, std::memory_order_relaxed);
        return;
      }
      if (jack_midi_event_write(buffer, 0, bytes, header.size) != 0) dropped_.fetch_add(1, std::memory_order_relaxed);
    });
  }

  void release_ports(jack_client_t* client) noexcept override {
    jack_port_t* port = port_.exchange(nullptr);
    set_connected(false);
    link_.give_back_port(client, port);
  }

  // Any thread: the bytes leave at the server's next cycle.
  void send(std::span<const std::uint8_t> payload) {
    if (!link_.up()) throw MidiOutputError("aucun serveur JACK ne répond");
    if (!connection_.get()) throw MidiOutputError("port '" + wanted_ + "' absent");
    const double now = jack::steady_seconds();
    if (now - link_.last_cycle() > STALLED_AFTER_S) throw MidiOutputBusy("le serveur JACK ne répond plus");
    std::lock_guard lock(writing_);
    if (!ring_.push(payload.data(), payload.size(), now)) throw MidiOutputBusy("file d'envoi pleine");
  }

  bool connected() const { return connection_.get() && link_.up(); }
  bool wait_connected(double seconds) { return connection_.wait(seconds); }

 private:
  void set_connected(bool connected) {
    if (!connection_.set(connected)) return;
    if (connected_reported_ && !connected) {
      spdlog::info("[MidiEngine] port '{}' absent : ses cues échouent jusqu'à son retour", wanted_);
    } else if (!connected_reported_ && connected) {
      connected_reported_ = true;
    } else if (connected) {
      spdlog::info("[MidiEngine] port '{}' de retour", wanted_);
    }
  }

  jack::Link& link_;
  const std::string wanted_;
  const int serial_;
  std::atomic<jack_port_t*> port_{nullptr};
  RecordRing ring_;
  std::mutex writing_;  // one sender at a time
  Connection connection_;
  bool connected_reported_ = false;  // link thread
  std::atomic<std::uint64_t> dropped_{0};
};

class JackMidiOutput final : public MidiOutput {
 public:
  JackMidiOutput(jack::Link& link, std::shared_ptr<MidiOutUnit> unit) : link_(link), unit_(std::move(unit)) {}
  ~JackMidiOutput() override { close_port(); }

  void send_message(std::span<const std::uint8_t> payload) override {
    std::lock_guard lock(mutex_);
    if (!unit_) throw MidiOutputError("port fermé");
    unit_->send(payload);
  }
  void close_port() override {
    std::shared_ptr<MidiOutUnit> unit;
    {
      std::lock_guard lock(mutex_);
      unit = std::move(unit_);
    }
    if (unit) link_.remove(unit);
  }
  bool connected() const override {
    std::lock_guard lock(mutex_);
    return unit_ && unit_->connected();
  }
  bool never_blocks() const override { return true; }

 private:
  jack::Link& link_;
  mutable std::mutex mutex_;  // a send in progress finishes before the port closes
  std::shared_ptr<MidiOutUnit> unit_;
};

// One input port of ours, fed by a controller's port named exactly. Persistent like
// the outputs.
class MidiInUnit final : public jack::Unit {
 public:
  struct Message {
    std::uint8_t size;
    std::uint8_t bytes[3];
  };

  MidiInUnit(std::string source, unsigned capacity)
      : source_(std::move(source)), serial_(++next_serial), queue_(std::max(2u, capacity)) {}

  bool persistent() const override { return true; }

  bool register_ports(jack_client_t* client) override {
    const std::string name = "midi_entree" + std::to_string(serial_);
    jack_port_t* port = jack::Link::instance().take_port(client, name, JACK_DEFAULT_MIDI_TYPE, JackPortIsInput);
    if (!port) {
      spdlog::warn("[MidiInput] port JACK {} non créé", name);
      return false;
    }
    port_.store(port);
    return true;
  }

  void connect(jack_client_t* client, const jack::PortLists& lists) override {
    jack_port_t* port = port_.load();
    if (!port || std::find(lists.midi_sources.begin(), lists.midi_sources.end(), source_) == lists.midi_sources.end()) {
      connection_.set(false);
      return;
    }
    if (!jack_port_connected_to(port, source_.c_str())) {
      const int error = jack_connect(client, source_.c_str(), jack_port_name(port));
      if (error != 0 && error != EEXIST) {
        spdlog::info("[MidiInput] {} -> {} : liaison impossible", source_, jack_port_name(port));
      }
    }
    connection_.set(jack_port_connected_to(port, source_.c_str()) != 0);
  }

  void process(jack_nframes_t frames) noexcept override {
    jack_port_t* port = port_.load(std::memory_order_relaxed);
    if (!port) return;
    connection_.observe(port);
    void* buffer = jack_port_get_buffer(port, frames);
    const jack_nframes_t count = jack_midi_get_event_count(buffer);
    const bool ignore = ignore_system_.load(std::memory_order_relaxed);
    for (jack_nframes_t i = 0; i < count; ++i) {
      jack_midi_event_t event;
      if (jack_midi_event_get(&event, buffer, i) != 0 || event.size == 0 || event.size > 3) continue;
      if (ignore && event.buffer[0] >= 0xF0) continue;  // system exclusive, clock, sensing...
      const std::size_t write = write_.load(std::memory_order_relaxed);
      if (write - read_.load(std::memory_order_acquire) >= queue_.size()) break;  // full: the newest wait
      Message& slot = queue_[write % queue_.size()];
      slot.size = static_cast<std::uint8_t>(event.size);
      std::memcpy(slot.bytes, event.buffer, event.size);
      write_.store(write + 1, std::memory_order_release);
    }
  }

  void release_ports(jack_client_t* client) noexcept override {
    jack_port_t* port = port_.exchange(nullptr);
    connection_.set(false);
    jack::Link::instance().give_back_port(client, port);
  }

  void ignore_system_messages() { ignore_system_.store(true); }
  Connection& connection() { return connection_; }

  // The one reader.
  bool take(std::vector<unsigned char>& message) {
    const std::size_t read = read_.load(std::memory_order_relaxed);
    if (read == write_.load(std::memory_order_acquire)) return false;
    const Message& slot = queue_[read % queue_.size()];
    message.assign(slot.bytes, slot.bytes + slot.size);
    read_.store(read + 1, std::memory_order_release);
    return true;
  }

 private:
  const std::string source_;
  const int serial_;
  std::atomic<jack_port_t*> port_{nullptr};
  Connection connection_;
  std::atomic<bool> ignore_system_{false};
  std::vector<Message> queue_;
  std::atomic<std::size_t> write_{0};
  std::atomic<std::size_t> read_{0};
};

class JackMidiInputPort final : public MidiInputPort {
 public:
  JackMidiInputPort(jack::Link& link, unsigned capacity) : link_(link), capacity_(capacity) {}
  ~JackMidiInputPort() override { close(); }

  void open(unsigned, const std::string& name) override {
    const auto sources = link_.ports()->midi_sources;
    if (std::find(sources.begin(), sources.end(), name) == sources.end()) {
      throw MidiOutputError("port absent de la liste des entrées MIDI");
    }
    close();
    unit_ = std::make_shared<MidiInUnit>(name, capacity_);
    link_.add(unit_);
    // What the controller sends from now on is read. A stalled server is not waited
    // for: the port connects when it runs again.
    if (jack::steady_seconds() - link_.last_cycle() < CONNECT_STALL_S) unit_->connection().wait(CONNECT_WAIT_S);
  }
  void ignore_system_messages() override {
    if (unit_) unit_->ignore_system_messages();
  }
  bool take(std::vector<unsigned char>& message) override { return unit_ && unit_->take(message); }
  void close() override {
    if (!unit_) return;
    link_.remove(unit_);
    unit_.reset();
  }

 private:
  jack::Link& link_;
  const unsigned capacity_;
  std::shared_ptr<MidiInUnit> unit_;
};

}  // namespace

std::string match_port(const std::vector<std::string>& listed, const std::string& wanted) {
  if (std::find(listed.begin(), listed.end(), wanted) != listed.end()) return wanted;
  const std::string stable = nom_peripherique(wanted);
  for (const auto& name : listed) {
    if (nom_peripherique(name) == stable) return name;
  }
  return {};
}

JackMidiOutputs::JackMidiOutputs(jack::Link& link) : link_(link) { link_.start(jack::Link::FIRST_JOIN_WAIT_S); }

std::vector<std::string> JackMidiOutputs::ports() { return link_.ports()->midi_destinations; }

std::shared_ptr<MidiOutput> JackMidiOutputs::open(const std::string& port_name) {
  if (!link_.up()) throw MidiOutputError("aucun serveur JACK ne répond");
  // A stalled server would hold the opening for its whole wait.
  if (jack::steady_seconds() - link_.last_cycle() > STALLED_AFTER_S) {
    throw MidiOutputError("le serveur JACK ne répond plus");
  }
  if (match_port(link_.ports()->midi_destinations, port_name).empty()) {
    // A port registered a moment ago may not be listed yet.
    link_.refresh();
    link_.settle(CONNECT_WAIT_S);
  }
  if (match_port(link_.ports()->midi_destinations, port_name).empty()) {
    // Never a port of ours in its place: it would report success with nothing connected.
    throw MidiOutputError("port absent de la liste des sorties MIDI");
  }
  auto unit = std::make_shared<MidiOutUnit>(link_, port_name);
  auto output = std::make_shared<JackMidiOutput>(link_, unit);
  link_.add(unit);
  if (!unit->wait_connected(CONNECT_WAIT_S)) {
    output->close_port();
    throw MidiOutputError("liaison au port impossible");
  }
  return output;
}

std::vector<std::string> jack_midi_sources(jack::Link& link) {
  link.start(jack::Link::FIRST_JOIN_WAIT_S);
  return link.ports()->midi_sources;
}

std::unique_ptr<MidiInputPort> make_jack_midi_input(jack::Link& link, unsigned queue_size) {
  link.start();
  return std::make_unique<JackMidiInputPort>(link, queue_size);
}

}  // namespace tvx
