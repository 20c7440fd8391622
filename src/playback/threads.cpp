/*
 * Implements a flag that latches: setting it under the mutex wakes every waiter, and a zero or
 * negative wait just reads it.
 */
#include "playback/threads.h"

#include <chrono>

namespace tvx {

void Event::set() {
  {
    std::lock_guard lock(mutex_);
    set_ = true;
  }
  cond_.notify_all();
}

bool Event::is_set() const {
  std::lock_guard lock(mutex_);
  return set_;
}

bool Event::wait_for(double seconds) {
  std::unique_lock lock(mutex_);
  if (seconds > 0.0) cond_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return set_; });
  return set_;
}

}  // namespace tvx
