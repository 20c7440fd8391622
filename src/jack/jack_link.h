// The process's one JACK client. Every JACK port of the program (audio outputs, MIDI
// outputs and inputs) lives on it: a server that goes away takes one client with it,
// which is closed before the next one opens on the server that comes back, and the
// server's graph shows one name.
//
// Threads: the link's own thread makes every call that can wait on the server
// (joining it, registering and connecting ports, closing); other threads queue work
// and read snapshots, and never wait on a server that is frozen or gone. The server's
// process thread runs the units.
#pragma once

#include <jack/jack.h>
#include <semaphore.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/owned_thread.h"

namespace tvx::jack {

// The server's ports as last listed ("client:port"), without the link's own.
struct PortLists {
  std::vector<std::string> playback;           // physical audio ports that play into the room, in order
  std::vector<std::string> midi_sources;       // MIDI ports that send
  std::vector<std::string> midi_destinations;  // MIDI ports that receive
  std::vector<std::string> audio_sources;      // audio ports that send (capture ports, other programs), in order
};

// Something that lives on the link's client: its ports, its connections and what it
// does in each cycle.
class Unit {
 public:
  virtual ~Unit() = default;
  // Link thread, on a running client: registers the unit's ports. False when they
  // cannot all be registered (none is left registered then).
  virtual bool register_ports(jack_client_t* client) = 0;
  // Link thread, once registered and whenever the server's ports change: makes the
  // connections the unit wants and that are missing.
  virtual void connect(jack_client_t* client, const PortLists& ports) = 0;
  // The server's process thread, every cycle while registered: no lock, no allocation.
  virtual void process(jack_nframes_t frames) noexcept = 0;
  // Link thread: the unit leaves its ports. `client` is the running client they are
  // unregistered from, or null when the client died with its server.
  virtual void release_ports(jack_client_t* client) noexcept = 0;
  // Persistent units are registered again on the next client after their server came
  // back; the others end with the client they were registered on.
  virtual bool persistent() const { return false; }
};

class Link {
 public:
  static constexpr std::size_t MAX_UNITS = 128;
  static constexpr double RETRY_EVERY = 0.2;  // seconds between two attempts to join a server
  // How often the link looks whether the server runs its client: a client that joins
  // a server in its very first moments may be left out of its cycles for good. Left
  // out while the server's own cycles go on for this many looks, it gives way to a new
  // client. A frozen server runs no cycle at all, and changes nothing.
  static constexpr double WATCH_EVERY = 0.25;
  static constexpr int LEFT_OUT_LOOKS = 2;

  // The process's link; nothing runs until start().
  static Link& instance();

  // The name asked of the server, before the first start(); later calls change nothing.
  void set_client_name(const std::string& name);
  // How long a first use waits for the first attempt to join a server.
  static constexpr double FIRST_JOIN_WAIT_S = 3.0;

  // Any thread: starts the link's thread, which joins the server (JACK_DEFAULT_SERVER,
  // else the default one) and joins it again whenever it comes back. Idempotent. With
  // `wait_s`, waits at most that long for the thread's first attempt to join a server,
  // so that a first listing does not miss a server that answers.
  void start(double wait_s = 0.0);

  // Any thread, never waits.
  bool up() const { return up_.load(std::memory_order_acquire); }
  // Counts the clients opened: each restart of the server gives a new one.
  std::uint64_t generation() const { return generation_.load(std::memory_order_acquire); }
  std::uint32_t sample_rate() const { return sample_rate_.load(std::memory_order_acquire); }
  std::string client_name() const;  // as the server gave it; empty while down
  std::shared_ptr<const PortLists> ports() const;  // never null
  std::uint64_t cycles() const { return cycles_.load(std::memory_order_acquire); }
  std::uint64_t xruns() const { return xruns_.load(std::memory_order_relaxed); }
  // When the last cycle began (steady_seconds()), or when the client was made.
  double last_cycle() const { return last_cycle_.load(std::memory_order_acquire); }
  // The client's process thread runs with real-time scheduling (the server's choice).
  bool realtime() const { return realtime_.load(std::memory_order_acquire); }

  // Any thread, never waits on the server: the unit is registered on the running
  // client, or on the next one, from the link's thread. A unit already there stays.
  void add(std::shared_ptr<Unit> unit);
  // Any thread, never waits on the server: once it returns the unit's process no
  // longer runs; its ports are unregistered later from the link's thread.
  void remove(const std::shared_ptr<Unit>& unit);
  // Any thread: once it returns, no cycle that began before the call is still running
  // a unit (a value a unit reads is no longer in use).
  void wait_cycle_end() const;
  // Any thread: the link looks at the server's ports and the units' connections again.
  void refresh();

  // Link thread, from a unit's register_ports and release_ports, on the running client.
  // libjack walks the client's list of ports on its notification thread without a lock
  // (the latency update that follows any change of the server's graph, whoever made
  // it): a port unregistered under that walk is read after it is freed. So no port is
  // unregistered while its client runs. A released one is disconnected, emptied and
  // kept under a spare name for the next port of its type and direction; the client's
  // close drops them all.
  jack_port_t* take_port(jack_client_t* client, const std::string& name, const char* type, unsigned long flags);
  void give_back_port(jack_client_t* client, jack_port_t* port) noexcept;

  // Tests: waits at most `seconds` until the link's thread has handled what was queued
  // before the call. False on time-out (a frozen server holds the thread).
  bool settle(double seconds);

  // End of the process: closes the client (waiting at most `seconds` on the server)
  // and stops the thread.
  void stop(double seconds);

  // An opening of a client elsewhere in the process made libjack delete every client
  // of a lost server. Called with the lock of client calls held.
  void clients_deleted();

 private:
  struct Entry {
    std::shared_ptr<Unit> unit;
    std::uint64_t generation = 0;  // of the client its ports are on; 0: none
    int slot = -1;                 // where the process thread finds it; -1: not running
    bool removed = false;
  };

  Link();
  void run(std::stop_token stop);
  void join_server();
  // The server went away: units let go, the client closed (unless libjack deleted it).
  void lose_server(bool deleted, bool quiet = false);
  // Whether the server runs its cycles without the client (WATCH_EVERY).
  void watch_cycles();
  // A client the server no longer runs: closed, and another joins at once.
  void drop_idle_client();
  void attach_units();
  void release_removed();
  void list_ports();
  void connect_units();
  void publish_slot(Entry& entry);
  void wake() { sem_post(&wake_); }

  // libjack's callbacks.
  static int on_process(jack_nframes_t frames, void* self);
  static void on_thread_init(void* self);
  static void on_shutdown(jack_status_t code, const char* reason, void* self);
  static void on_port_registration(jack_port_id_t, int, void* self);
  static void on_port_connect(jack_port_id_t, jack_port_id_t, int, void* self);
  static void on_port_rename(jack_port_id_t, const char*, const char*, void* self);
  static int on_xrun(void* self);

  mutable std::mutex mutex_;  // entries, released units, names, port lists; never held across a server call
  std::string wanted_name_ = "Torvaline";
  std::string client_name_;
  std::vector<std::shared_ptr<Entry>> entries_;
  std::vector<std::pair<std::shared_ptr<Unit>, std::uint64_t>> released_;  // ports left to unregister, by generation
  std::shared_ptr<const PortLists> ports_;
  std::uint64_t requests_ = 0;  // settle(): asked and handled passes of the link's thread
  std::uint64_t handled_ = 0;
  std::condition_variable settled_;

  // The process thread's table of units: a slot is set once the unit's ports exist
  // and cleared (then waited out) before they go.
  std::array<std::atomic<Unit*>, MAX_UNITS> slots_{};
  std::atomic<std::size_t> slot_count_{0};
  // Odd while the process thread runs the units, so that removing one can wait it out.
  mutable std::atomic<std::uint64_t> in_cycle_{0};

  std::atomic<bool> up_{false};
  std::atomic<bool> realtime_{false};
  std::atomic<bool> lost_{false};          // the server told the client to go
  std::atomic<bool> ports_changed_{true};  // list and connect again
  std::atomic<std::uint64_t> generation_{0};
  std::atomic<std::uint32_t> sample_rate_{0};
  std::atomic<std::uint64_t> cycles_{0};
  std::atomic<std::uint64_t> xruns_{0};
  std::atomic<double> last_cycle_{0.0};
  std::atomic<bool> started_{false};
  std::atomic<bool> first_pass_{false};  // the thread has made its first attempt

  // Link thread.
  struct Spare {
    jack_port_t* port;
    std::string type;
    unsigned long flags;
  };
  std::vector<Spare> spares_;  // ports given back on client_, kept for the next ones
  std::uint64_t spares_named_ = 0;
  jack_client_t* client_ = nullptr;  // changed under the lock of client calls
  bool client_deleted_ = false;      // libjack deleted it; under the same lock
  double next_watch_ = 0.0;
  jack_nframes_t watched_frame_ = 0;  // the server's frame time at the last look
  std::uint64_t watched_cycles_ = 0;  // the client's cycles at the last look
  int left_out_ = 0;                  // looks in a row the server ran without the client
  double next_attempt_ = 0.0;
  bool absence_logged_ = false;

  sem_t wake_;  // posted by libjack's callbacks too (sem_post is safe anywhere)
  OwnedThread thread_;
};

// Seconds on the steady clock; any thread, the process thread included.
double steady_seconds() noexcept;

// While one lives on a thread, no JACK client opens on that thread: libraries that
// would make clients of their own (PortAudio) are called under one. Every client of
// the process opens and closes one at a time, whoever opens it.
class ClientsRefused {
 public:
  ClientsRefused();
  ~ClientsRefused();
  ClientsRefused(const ClientsRefused&) = delete;
  ClientsRefused& operator=(const ClientsRefused&) = delete;
};

// Clients of the process beside the link's (the tests' probes and recorders). An
// opening after their server was lost makes libjack delete every client of the
// process, whoever owns it: the link forgets its own then, and the owners of the
// others learn it here, since closing a deleted client uses freed memory.
// Any thread: how many such deletions there had been when this thread's last
// jack_client_open returned (read it right after the opening).
std::uint64_t libjack_deletions_at_last_open();
// Any thread: closes `client`, opened when that count was `deletions_at_open`, unless
// libjack deleted it since (it is then gone already). Returns jack_client_close's
// result, 0 for a deleted client.
int close_unless_deleted(jack_client_t* client, std::uint64_t deletions_at_open);

}  // namespace tvx::jack
