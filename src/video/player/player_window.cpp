/*
 * Holds the player interfaces' out-of-line destructors, and the stop and pause flags whose state
 * is pushed to a listener.
 */
#include "video/player/player_window.h"

#include "video/player/soundtrack_hook.h"

namespace tvx {

PlayerWindow::~PlayerWindow() = default;
PlayerMonitor::~PlayerMonitor() = default;
SoundtrackHook::~SoundtrackHook() = default;

void PlayerFlags::set_stop(bool stop) { set(stop_, stop); }

void PlayerFlags::set_pause(bool pause) { set(pause_, pause); }

void PlayerFlags::set(std::atomic<bool>& flag, bool value) {
  // Held across the store and the call, so the listener hears changes in order.
  std::lock_guard lock(mutex_);
  flag.store(value);
  if (listener_) listener_(pause_.load(), stop_.load());
}

void PlayerFlags::follow(Listener listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
  // A new listener learns the present state at once.
  if (listener_) listener_(pause_.load(), stop_.load());
}

}  // namespace tvx
