// Threads of the playback engine and the flag they wait on. Internal to the engine.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <utility>

#include "core/owned_thread.h"

namespace tvx {

// An event flag: once set it stays set. Any thread.
class Event {
 public:
  void set();
  bool is_set() const;
  // Waits at most `seconds` of real time; true when the flag is set.
  bool wait_for(double seconds);

 private:
  mutable std::mutex mutex_;
  std::condition_variable cond_;
  bool set_ = false;
};

// The engine's threads: every worker, group runner, fade, late-start positioning and
// the rest of a run once its media has ended.
// Any thread may start one; the owner stops and joins them all at shutdown. A few
// threads wait from the start, so that a GO finds one ready and makes none.
class ThreadRegistry {
 public:
  static constexpr std::size_t WARM_THREADS = 4;

  ThreadRegistry() = default;
  // Normally empty (stop_and_join ran). A leftover is never joined here: this may run on
  // that very thread, when it held the last reference to the engine.
  ~ThreadRegistry() = default;
  ThreadRegistry(const ThreadRegistry&) = delete;
  ThreadRegistry& operator=(const ThreadRegistry&) = delete;

  // Any thread: starts `body` on a waiting thread, or on a new one when none waits;
  // false once the registry is closed. An exception
  // out of `body` is logged with `name`.
  bool start(const char* name, std::function<void(std::stop_token)> body) {
    return threads_.start(name, std::move(body));
  }
  // Closes the registry, asks every thread to stop and joins them within `bound_s`
  // seconds of real time. Threads still running then are detached (they hold what
  // they use by shared pointer) and counted in the result.
  std::size_t stop_and_join(double bound_s) { return threads_.stop_and_join(bound_s); }

 private:
  ThreadGroup threads_{"[Playback] ", WARM_THREADS, "tvx-go"};
};

}  // namespace tvx
