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
class Evenement {
 public:
  void poser();
  bool est_pose() const;
  // Waits at most `secondes` of real time; true when the flag is set.
  bool attendre_pour(double secondes);

 private:
  mutable std::mutex mutex_;
  std::condition_variable cond_;
  bool pose_ = false;
};

// The engine's threads: every worker, group runner, fade and late-start positioning.
// Any thread may start one; the owner stops and joins them all at shutdown.
class ThreadRegistry {
 public:
  ThreadRegistry() = default;
  // Normally empty (arreter ran). A leftover is never joined here: this may run on
  // that very thread, when it held the last reference to the engine.
  ~ThreadRegistry() = default;
  ThreadRegistry(const ThreadRegistry&) = delete;
  ThreadRegistry& operator=(const ThreadRegistry&) = delete;

  // Starts `corps` on a new thread; false once the registry is closed. An exception
  // out of `corps` is logged with `nom`.
  bool lancer(const char* nom, std::function<void(std::stop_token)> corps) { return fils_.start(nom, std::move(corps)); }
  // Closes the registry, asks every thread to stop and joins them within `borne_s`
  // seconds of real time. Threads still running then are detached (they hold what
  // they use by shared pointer) and counted in the result.
  std::size_t arreter(double borne_s) { return fils_.stop_and_join(borne_s); }

 private:
  ThreadGroup fils_{"[Playback] "};
};

}  // namespace tvx
