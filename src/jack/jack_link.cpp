#include "jack/jack_link.h"

#include <jack/midiport.h>

#include <dlfcn.h>
#include <pthread.h>

#include <cstdarg>

#include <algorithm>
#include <array>
#include <iterator>
#include <mutex>
#include <string_view>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "core/logging.h"
#include "core/message_throttle.h"
#include "core/thread_name.h"

// ---- The JACK clients of the process ----
//
// libjack keeps one state for all the clients of a process, and once any of them has
// lost its server, the next jack_client_open anywhere in the process closes and
// deletes every client still there ("Jack server was closed but clients are still
// allocated, cleanup..."): a later call on one of them reads a deleted client. The
// link's client must therefore never be in use while another client opens, and must
// be forgotten, not closed, once such a cleanup took it. These definitions stand in
// front of libjack's for the whole process (other libraries reach libjack through the
// dynamic linker): every opening and closing takes the lock under which the link's
// thread makes all its calls, and an opening that cleaned up is reported to the link.
// The owner of any other client learns whether a cleanup deleted it (the count of
// cleanups when it opened against the count now). They also refuse a client to a
// thread that asked for none (PortAudio's JACK host and ALSA's "jack" plug-in must
// never hold a client of their own).
namespace {

std::recursive_mutex& client_calls() {
  static std::recursive_mutex mutex;
  return mutex;
}
thread_local int clients_refused = 0;
// Counted by libjack's message hook when an opening deletes the clients of a lost server.
std::atomic<std::uint64_t> libjack_cleanups{0};
// The count when this thread's last opening returned, its own cleanup included.
thread_local std::uint64_t cleanups_at_last_open = 0;
// The link, once made (an opening that cleaned up tells it).
std::atomic<tvx::jack::Link*> made_link{nullptr};

constexpr std::string_view CLEANUP_MESSAGE = "Jack server was closed but clients are still allocated";

// A client's notification thread that lost its server says one of these, then ends by
// returning. libjack cancels its threads asynchronously when the client is closed or
// cleaned up, and a thread returning is cancellable while glibc frees its thread
// caches: cancelled there, it keeps the allocator's lock and the close that joins it
// never returns. Such a thread is switched to deferred cancellation, which it never
// meets again before its end; a close then simply waits for it to end.
constexpr std::string_view ENDING_MESSAGES[] = {"JackSocketClientChannel read fail",
                                                "JackSocketClientChannel write fail"};

void defer_cancellation_of_ending_thread() noexcept {
  [[maybe_unused]] int old = 0;
  pthread_setcanceltype(PTHREAD_CANCEL_DEFERRED, &old);
}

}  // namespace

namespace tvx::jack {
void install_message_hooks();
}  // namespace tvx::jack

extern "C" jack_client_t* jack_client_open(const char* name, jack_options_t options, jack_status_t* status, ...) {
  if (clients_refused > 0) {
    if (status) *status = static_cast<jack_status_t>(JackFailure | JackServerFailed);
    return nullptr;
  }
  using Open = jack_client_t* (*)(const char*, jack_options_t, jack_status_t*, ...);
  static const auto real = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "jack_client_open"));
  if (!real) {
    if (status) *status = static_cast<jack_status_t>(JackFailure);
    return nullptr;
  }
  // The optional arguments follow the option bits in libjack's order.
  const char* extra[4] = {nullptr, nullptr, nullptr, nullptr};
  int count = 0;
  va_list args;
  va_start(args, status);
  for (const int bit : {JackServerName, JackLoadName, JackLoadInit, JackSessionID}) {
    if (options & bit) extra[count++] = va_arg(args, const char*);
  }
  va_end(args);
  tvx::jack::install_message_hooks();
  std::lock_guard lock(client_calls());
  const std::uint64_t cleanups = libjack_cleanups.load();
  jack_client_t* client = real(name, options, status, extra[0], extra[1], extra[2], extra[3]);
  if (libjack_cleanups.load() != cleanups) {
    if (tvx::jack::Link* link = made_link.load()) link->clients_deleted();
  }
  cleanups_at_last_open = libjack_cleanups.load();
  return client;
}

extern "C" int jack_client_close(jack_client_t* client) {
  using Close = int (*)(jack_client_t*);
  static const auto real = reinterpret_cast<Close>(dlsym(RTLD_NEXT, "jack_client_close"));
  if (!real) return -1;
  std::lock_guard lock(client_calls());
  return real(client);
}

namespace tvx::jack {

ClientsRefused::ClientsRefused() { ++clients_refused; }
ClientsRefused::~ClientsRefused() { --clients_refused; }

std::uint64_t libjack_deletions_at_last_open() { return cleanups_at_last_open; }

int close_unless_deleted(jack_client_t* client, std::uint64_t deletions_at_open) {
  // Under the lock of every opening: no cleanup deletes it between the look and the close.
  std::lock_guard lock(client_calls());
  if (!client || libjack_cleanups.load() != deletions_at_open) return 0;
  return jack_client_close(client);
}

namespace {

constexpr const char* LOG_PREFIX = "[JACK] ";

// Set on the server's process thread: libjack's messages from there are dropped (no
// logging in a cycle).
thread_local bool on_process_thread = false;

// libjack's own messages. libjack calls for them on its own threads, which it may
// cancel at any instruction when a client closes (asynchronous cancellation): nothing
// there may lock, allocate or log. They are copied into a small ring of fixed slots
// that the link's thread logs, each distinct message once a minute: while no server
// answers, every attempt to join one says the same five lines again.
// A sequence lock: the text's characters are relaxed atomics, since a reader may copy a
// slot while a writer overwrites it (the sequence then tells it to drop the copy).
struct MessageSlot {
  std::atomic<std::uint64_t> sequence{0};  // n + 1 once message n is whole
  std::array<std::atomic<char>, 240> text{};
};
std::array<MessageSlot, 16> messages;
std::atomic<std::uint64_t> messages_written{0};
std::uint64_t messages_read = 0;  // the link's thread

void on_jack_message(const char* message) {
  if (!message) return;
  const std::string_view text(message);
  if (text.starts_with(CLEANUP_MESSAGE)) libjack_cleanups.fetch_add(1);
  for (const std::string_view ending : ENDING_MESSAGES) {
    if (text.starts_with(ending)) defer_cancellation_of_ending_thread();
  }
  if (on_process_thread) return;
  const std::uint64_t n = messages_written.fetch_add(1);
  MessageSlot& slot = messages[n % messages.size()];
  // Marked unfinished first, so that a reader of the slot's older message sees it go.
  slot.sequence.store(0, std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_release);
  std::size_t i = 0;
  for (; i + 1 < slot.text.size() && message[i]; ++i) slot.text[i].store(message[i], std::memory_order_relaxed);
  slot.text[i].store('\0', std::memory_order_relaxed);
  slot.sequence.store(n + 1, std::memory_order_release);
}

// The link's thread: libjack's messages since the last call, at debug level.
void log_jack_messages() {
  // Never destroyed: made on the link's thread after the link's stop was registered to
  // run at exit, it would be destroyed first, while that thread still logs.
  static auto& throttle = *new tvx::MessageThrottle();
  const std::uint64_t written = messages_written.load();
  if (written - messages_read > messages.size()) messages_read = written - messages.size();
  for (; messages_read < written; ++messages_read) {
    const MessageSlot& slot = messages[messages_read % messages.size()];
    if (slot.sequence.load(std::memory_order_acquire) != messages_read + 1) continue;  // overwritten or unfinished
    char text[std::tuple_size_v<decltype(slot.text)>];
    for (std::size_t i = 0; i < slot.text.size(); ++i) text[i] = slot.text[i].load(std::memory_order_relaxed);
    text[sizeof text - 1] = '\0';
    // Rewritten while it was copied: a later message took the slot.
    std::atomic_thread_fence(std::memory_order_acquire);
    if (slot.sequence.load(std::memory_order_relaxed) != messages_read + 1) continue;
    if (throttle.admit(text)) spdlog::debug("{}{}", LOG_PREFIX, std::string_view(text));
  }
}

std::vector<std::string> list(jack_client_t* client, const char* type, unsigned long flags,
                              const std::string& own_prefix) {
  std::vector<std::string> names;
  const char** ports = jack_get_ports(client, nullptr, type, flags);
  for (const char** p = ports; p && *p; ++p) {
    std::string name = *p;
    if (!own_prefix.empty() && name.rfind(own_prefix, 0) == 0) continue;
    names.push_back(std::move(name));
  }
  if (ports) jack_free(ports);
  return names;
}

}  // namespace

// libjack writes its messages to standard error until told otherwise: the hooks are
// in place before the process's first client opens, whoever opens it.
void install_message_hooks() {
  static std::once_flag once;
  std::call_once(once, [] {
    jack_set_error_function(on_jack_message);
    jack_set_info_function(on_jack_message);
  });
}

double steady_seconds() noexcept {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

Link& Link::instance() {
  // Never destroyed: the server's threads may call it until the process ends. At exit
  // the client leaves the server cleanly.
  static Link* link = [] {
    auto* made = new Link();
    made_link.store(made);
    // The logger is made first, so that it is still there when the link stops at exit.
    spdlog::default_logger_raw();
    std::atexit([] { Link::instance().stop(1.0); });
    return made;
  }();
  return *link;
}

Link::Link() : ports_(std::make_shared<const PortLists>()) {
  sem_init(&wake_, 0, 0);
  install_message_hooks();
}

void Link::set_client_name(const std::string& name) {
  std::lock_guard lock(mutex_);
  if (started_.load() || name.empty()) return;
  wanted_name_ = name;
}

void Link::start(double wait_s) {
  {
    std::lock_guard lock(mutex_);
    if (!started_.exchange(true)) thread_ = OwnedThread("tvx-jack", [this](std::stop_token stop) { run(std::move(stop)); });
  }
  if (wait_s > 0.0 && !first_pass_.load()) {
    std::unique_lock lock(mutex_);
    settled_.wait_for(lock, std::chrono::duration<double>(wait_s), [&] { return first_pass_.load(); });
  }
}

std::string Link::client_name() const {
  std::lock_guard lock(mutex_);
  return client_name_;
}

std::shared_ptr<const PortLists> Link::ports() const {
  std::lock_guard lock(mutex_);
  return ports_;
}

void Link::add(std::shared_ptr<Unit> unit) {
  if (!unit) return;
  {
    std::lock_guard lock(mutex_);
    if (std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e->unit == unit; })) return;
    auto entry = std::make_shared<Entry>();
    entry->unit = std::move(unit);
    entries_.push_back(std::move(entry));
  }
  wake();
}

void Link::remove(const std::shared_ptr<Unit>& unit) {
  std::uint64_t generation = 0;
  {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e->unit == unit; });
    if (it == entries_.end()) return;
    Entry& entry = **it;
    entry.removed = true;
    if (entry.slot >= 0) slots_[static_cast<std::size_t>(entry.slot)].store(nullptr);
    entry.slot = -1;
    generation = entry.generation;
    entries_.erase(it);
  }
  // Its ports are let go only once no cycle runs it any more.
  wait_cycle_end();
  if (generation != 0) {
    std::lock_guard lock(mutex_);
    released_.emplace_back(unit, generation);
  }
  wake();
}

void Link::wait_cycle_end() const {
  const std::uint64_t seen = in_cycle_.load();
  if (!(seen & 1)) return;
  while (in_cycle_.load() == seen) std::this_thread::yield();
}

void Link::refresh() {
  ports_changed_.store(true);
  wake();
}

bool Link::settle(double seconds) {
  std::unique_lock lock(mutex_);
  const std::uint64_t target = ++requests_;
  sem_post(&wake_);
  return settled_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return handled_ >= target; });
}

void Link::stop(double seconds) {
  if (!started_.load()) return;
  thread_.request_stop();
  wake();
  thread_.join_for(seconds);
}

// ---- the link's thread ----

void Link::run(std::stop_token stop) {
  while (!stop.stop_requested()) {
    std::uint64_t asked = 0;
    {
      std::lock_guard lock(mutex_);
      asked = requests_;
    }
    log_jack_messages();
    {
      // No other client of the process opens or closes while the client is in use.
      std::lock_guard calls(client_calls());
      if (client_deleted_ && client_) {
        lose_server(/*deleted=*/true);
      } else if (lost_.exchange(false) && client_) {
        lose_server(/*deleted=*/false);
      } else if (client_ && steady_seconds() >= next_watch_) {
        watch_cycles();
      }
      if (!client_ && steady_seconds() >= next_attempt_) join_server();
      release_removed();
      if (client_) {
        const bool changed = ports_changed_.exchange(false);
        if (changed) list_ports();
        attach_units();
        if (changed) connect_units();
      }
    }
    {
      std::lock_guard lock(mutex_);
      handled_ = std::max(handled_, asked);
      first_pass_.store(true);
    }
    settled_.notify_all();
    if (lost_.load() || stop.stop_requested()) continue;
    const double wait = std::max(0.0, (client_ ? next_watch_ : next_attempt_) - steady_seconds());
    timespec until{};
    clock_gettime(CLOCK_MONOTONIC, &until);
    const auto ns = static_cast<long long>(wait * 1e9) + until.tv_nsec;
    until.tv_sec += static_cast<time_t>(ns / 1000000000LL);
    until.tv_nsec = static_cast<long>(ns % 1000000000LL);
    while (sem_clockwait(&wake_, CLOCK_MONOTONIC, &until) != 0 && errno == EINTR) {
    }
    while (sem_trywait(&wake_) == 0) {
    }
  }
  std::lock_guard calls(client_calls());
  if (client_ && !client_deleted_) {
    up_.store(false);
    jack_client_close(client_);  // a clean leave: the server drops our ports at once
  }
  client_ = nullptr;
  spares_.clear();
}

void Link::clients_deleted() {
  // Under the lock of client calls, which the link's thread holds whenever it changes
  // its client: the one it has now is the one libjack deleted.
  if (client_) client_deleted_ = true;
}

void Link::join_server() {
  std::string name;
  {
    std::lock_guard lock(mutex_);
    name = wanted_name_;
  }
  jack_status_t status{};
  jack_client_t* client = jack_client_open(name.c_str(), JackNoStartServer, &status);
  if (!client) {
    next_attempt_ = steady_seconds() + RETRY_EVERY;
    if (!absence_logged_) {
      spdlog::info("{}aucun serveur ne répond ; nouvel essai toutes les {} ms", LOG_PREFIX,
                   static_cast<int>(RETRY_EVERY * 1000));
      absence_logged_ = true;
    }
    return;
  }
  lost_.store(false);
  jack_set_process_callback(client, &Link::on_process, this);
  jack_set_thread_init_callback(client, &Link::on_thread_init, this);
  jack_on_info_shutdown(client, &Link::on_shutdown, this);
  jack_set_port_registration_callback(client, &Link::on_port_registration, this);
  jack_set_port_connect_callback(client, &Link::on_port_connect, this);
  jack_set_port_rename_callback(client, &Link::on_port_rename, this);
  jack_set_xrun_callback(client, &Link::on_xrun, this);
  if (jack_activate(client) != 0) {
    spdlog::warn("{}le client ne s'active pas ; nouvel essai", LOG_PREFIX);
    jack_client_close(client);
    next_attempt_ = steady_seconds() + RETRY_EVERY;
    return;
  }
  client_ = client;
  last_cycle_.store(steady_seconds());  // a client just made is not a stalled one
  watched_frame_ = jack_last_frame_time(client);
  watched_cycles_ = cycles_.load();
  left_out_ = 0;
  next_watch_ = steady_seconds() + WATCH_EVERY;
  const jack_nframes_t rate = jack_get_sample_rate(client);
  const jack_nframes_t frames = jack_get_buffer_size(client);
  const char* given = jack_get_client_name(client);
  {
    std::lock_guard lock(mutex_);
    client_name_ = given ? given : name;
  }
  sample_rate_.store(rate);
  realtime_.store(jack_is_realtime(client) != 0, std::memory_order_release);
  generation_.fetch_add(1);
  ports_changed_.store(true);
  up_.store(true);
  spdlog::info("{}client « {} » sur le serveur ({} Hz, {} trames par cycle)", LOG_PREFIX, client_name(), rate, frames);
  absence_logged_ = false;
}

void Link::lose_server(bool deleted, bool quiet) {
  up_.store(false);
  lost_.store(false);
  if (!quiet) {
    spdlog::warn("{}le serveur est parti : son client est fermé et le serveur sera rejoint dès son retour", LOG_PREFIX);
  }
  std::vector<std::shared_ptr<Unit>> gone;
  {
    std::lock_guard lock(mutex_);
    for (auto& entry : entries_) {
      if (entry->slot >= 0) slots_[static_cast<std::size_t>(entry->slot)].store(nullptr);
      entry->slot = -1;
      // Those not yet registered that end with this client are told so too.
      if (entry->generation != 0 || !entry->unit->persistent()) gone.push_back(entry->unit);
      entry->generation = 0;
    }
    // Units that end with their client leave the list; persistent ones wait for the next.
    std::erase_if(entries_, [](const auto& e) { return !e->unit->persistent(); });
    for (auto& [unit, generation] : released_) gone.push_back(unit);
    released_.clear();
    client_name_.clear();
    ports_ = std::make_shared<const PortLists>();
  }
  // libjack's cleanup joined the process thread, which it may have cancelled between
  // its two counts; otherwise a cycle in flight is waited out.
  if (deleted) in_cycle_.store(0);
  wait_cycle_end();
  for (auto& unit : gone) unit->release_ports(nullptr);
  if (!deleted) jack_client_close(client_);
  client_ = nullptr;
  spares_.clear();
  client_deleted_ = false;
  // Closing joins the process thread, which libjack may cancel the same way: no cycle
  // runs until the next client.
  in_cycle_.store(0);
  sample_rate_.store(0);
  next_attempt_ = steady_seconds() + RETRY_EVERY;
}

void Link::watch_cycles() {
  next_watch_ = steady_seconds() + WATCH_EVERY;
  const jack_nframes_t frame = jack_last_frame_time(client_);
  const std::uint64_t cycles = cycles_.load();
  const bool server_ran = frame != watched_frame_;
  const bool client_ran = cycles != watched_cycles_;
  watched_frame_ = frame;
  watched_cycles_ = cycles;
  left_out_ = server_ran && !client_ran ? left_out_ + 1 : 0;
  if (left_out_ >= LEFT_OUT_LOOKS) drop_idle_client();
}

void Link::drop_idle_client() {
  spdlog::warn("{}le serveur ne fait pas tourner le client « {} » : un autre le remplace", LOG_PREFIX, client_name());
  lose_server(/*deleted=*/false, /*quiet=*/true);
  next_attempt_ = steady_seconds();
}

void Link::release_removed() {
  std::vector<std::pair<std::shared_ptr<Unit>, std::uint64_t>> released;
  {
    std::lock_guard lock(mutex_);
    released.swap(released_);
  }
  const std::uint64_t current = generation_.load();
  for (auto& [unit, generation] : released) {
    // Ports of a client whose server has just gone are left to its closing.
    unit->release_ports(client_ && generation == current && !lost_.load() ? client_ : nullptr);
  }
}

jack_port_t* Link::take_port(jack_client_t* client, const std::string& name, const char* type,
                             unsigned long flags) {
  const auto spare = std::find_if(spares_.begin(), spares_.end(),
                                  [&](const Spare& s) { return s.type == type && s.flags == flags; });
  if (client == client_ && spare != spares_.end()) {
    jack_port_t* port = spare->port;
    if (jack_port_rename(client, port, name.c_str()) == 0) {
      spares_.erase(spare);
      return port;
    }
  }
  return jack_port_register(client, name.c_str(), type, flags, 0);
}

void Link::give_back_port(jack_client_t* client, jack_port_t* port) noexcept {
  if (!client || !port || client != client_) return;
  try {
    jack_port_disconnect(client, port);
    // What its last cycle wrote would sound again once the port feeds its next owner;
    // nobody reads it now, disconnected and out of every cycle.
    if (jack_port_flags(port) & JackPortIsOutput) {
      const jack_nframes_t frames = jack_get_buffer_size(client);
      if (void* buffer = jack_port_get_buffer(port, frames)) {
        if (std::string_view(jack_port_type(port)) == JACK_DEFAULT_MIDI_TYPE) {
          jack_midi_clear_buffer(buffer);
        } else {
          std::fill_n(static_cast<float*>(buffer), frames, 0.0f);
        }
      }
    }
    const std::string spare_name = "libre_" + std::to_string(++spares_named_);
    jack_port_rename(client, port, spare_name.c_str());
    spares_.push_back(Spare{port, jack_port_type(port), static_cast<unsigned long>(jack_port_flags(port))});
  } catch (const std::exception&) {
    // No room to keep it: it stays registered and unused until the client closes.
  }
}

void Link::attach_units() {
  const std::uint64_t current = generation_.load();
  std::vector<std::shared_ptr<Entry>> waiting;
  {
    std::lock_guard lock(mutex_);
    for (const auto& entry : entries_) {
      if (entry->generation != current) waiting.push_back(entry);
    }
  }
  for (auto& entry : waiting) {
    if (!entry->unit->register_ports(client_)) continue;  // tried again on the next pass
    // Connected before its first cycle, so that nothing it plays goes nowhere.
    entry->unit->connect(client_, *ports());
    std::lock_guard lock(mutex_);
    if (entry->removed) {
      released_.emplace_back(entry->unit, current);
      continue;
    }
    entry->generation = current;
    publish_slot(*entry);
  }
}

void Link::publish_slot(Entry& entry) {
  for (std::size_t i = 0; i < MAX_UNITS; ++i) {
    if (slots_[i].load() != nullptr) continue;
    bool taken = false;
    for (const auto& other : entries_) taken = taken || other->slot == static_cast<int>(i);
    if (taken) continue;
    entry.slot = static_cast<int>(i);
    slots_[i].store(entry.unit.get());
    if (slot_count_.load() < i + 1) slot_count_.store(i + 1);
    return;
  }
  spdlog::error("{}plus de {} éléments sur le client : celui-ci ne tourne pas", LOG_PREFIX, MAX_UNITS);
}

void Link::list_ports() {
  const std::string own = client_name() + ":";
  auto lists = std::make_shared<PortLists>();
  lists->playback = list(client_, JACK_DEFAULT_AUDIO_TYPE, JackPortIsPhysical | JackPortIsInput, own);
  lists->midi_sources = list(client_, JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, own);
  lists->midi_destinations = list(client_, JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, own);
  lists->audio_sources = list(client_, JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, own);
  std::lock_guard lock(mutex_);
  ports_ = std::move(lists);
}

void Link::connect_units() {
  const std::uint64_t current = generation_.load();
  std::vector<std::shared_ptr<Unit>> units;
  std::shared_ptr<const PortLists> lists;
  {
    std::lock_guard lock(mutex_);
    for (const auto& entry : entries_) {
      if (entry->generation == current) units.push_back(entry->unit);
    }
    lists = ports_;
  }
  for (auto& unit : units) unit->connect(client_, *lists);
}

// ---- libjack's callbacks ----
//
// libjack runs them on its own threads and may cancel those at any instruction when a
// client closes: they touch atomics and post the link's semaphore, nothing more (the
// units' cycles are waited out before their client closes).

void Link::on_thread_init(void*) {
  // libjack's threads for the client, its process thread first: named, with their
  // signal stack, nothing more (libjack may cancel them at any instruction).
  name_this_thread("tvx-jack-rt");
}

int Link::on_process(jack_nframes_t frames, void* self) {
  auto* link = static_cast<Link*>(self);
  on_process_thread = true;
  link->in_cycle_.fetch_add(1);
  link->last_cycle_.store(steady_seconds(), std::memory_order_release);
  link->cycles_.fetch_add(1, std::memory_order_release);
  const std::size_t count = link->slot_count_.load(std::memory_order_acquire);
  for (std::size_t i = 0; i < count; ++i) {
    if (Unit* unit = link->slots_[i].load()) unit->process(frames);
  }
  link->in_cycle_.fetch_add(1);
  return 0;
}

void Link::on_shutdown(jack_status_t, const char*, void* self) {
  // Called on a thread of the client that ends next (see ENDING_MESSAGES).
  defer_cancellation_of_ending_thread();
  auto* link = static_cast<Link*>(self);
  link->up_.store(false);
  link->lost_.store(true);
  link->wake();
}

void Link::on_port_registration(jack_port_id_t, int, void* self) { static_cast<Link*>(self)->refresh(); }

void Link::on_port_connect(jack_port_id_t, jack_port_id_t, int, void* self) { static_cast<Link*>(self)->refresh(); }

void Link::on_port_rename(jack_port_id_t, const char*, const char*, void* self) { static_cast<Link*>(self)->refresh(); }

int Link::on_xrun(void* self) {
  static_cast<Link*>(self)->xruns_.fetch_add(1, std::memory_order_relaxed);
  return 0;
}

}  // namespace tvx::jack
