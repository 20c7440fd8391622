/*
 * Keeps gains and peaks in atomics that audio threads use without a lock; a mutex guards the
 * choice between the two paths of a gain change. With a hook installed, the limited gain goes out
 * as a Json command and the local state stays as it was; without one it is stored, then announced
 * to the listeners. The mutex is released before a hook or listener runs, so these may call back
 * into the console.
 */
#include "audio/console/console.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/settings.h"

namespace tvx {

ConsoleState::ConsoleState() {
  for (auto& gain : channels_) gain.store(1.0f);
  for (auto& peak : peaks_) peak.store(0.0f);
}

void ConsoleState::raise_peak(int channel, float level) noexcept {
  if (!in_range(channel)) return;
  std::atomic<float>& peak = peaks_[idx(channel)];
  float seen = peak.load(std::memory_order_relaxed);
  // A failed exchange reloads `seen`, so the test runs again on the newer value: raising 0.3 to
  // 0.5 while another thread stores 0.7 reads 0.7 and stops. A NaN level compares false and is
  // never stored.
  while (level > seen && !peak.compare_exchange_weak(seen, level, std::memory_order_relaxed)) {
  }
}

std::array<float, CONSOLE_CHANNELS + 1> ConsoleState::take_peaks() noexcept {
  std::array<float, CONSOLE_CHANNELS + 1> taken{};
  // One atomic step per meter: with a separate load and store, a peak raised in between would be
  // lost.
  for (std::size_t i = 0; i < peaks_.size(); ++i) taken[i] = peaks_[i].exchange(0.0f, std::memory_order_relaxed);
  return taken;
}

double ConsoleState::limit(double gain) noexcept {
  // Tested first because std::min and std::max would let NaN through.
  if (std::isnan(gain)) return 1.0;
  return std::max(std::min(gain, 1.0), 0.0);
}

void ConsoleState::set_global_master(double gain) {
  gain = limit(gain);
  {
    std::unique_lock lock(mutex_);
    if (forward_) {
      // Copied so that the call runs unlocked: the mutex is not recursive, and a hook calling
      // forwards() would block on it.
      ConsoleForward forward = forward_;
      lock.unlock();
      Json command = Json::object();
      command["kind"] = "master";
      command["gain"] = gain;
      forward(command);
      return;
    }
    master_.store(static_cast<float>(gain));
  }
  master_callbacks_.notify(gain);
}

void ConsoleState::set_channel_gain(int channel, double gain) {
  if (!in_range(channel)) return;
  gain = limit(gain);
  {
    std::unique_lock lock(mutex_);
    if (forward_) {
      ConsoleForward forward = forward_;
      lock.unlock();
      Json command = Json::object();
      command["kind"] = "channel";
      command["channel"] = channel;
      command["gain"] = gain;
      forward(command);
      return;
    }
    // Still under the lock, so no hook can be installed between the test and this store.
    channels_[idx(channel)].store(static_cast<float>(gain));
  }
  channel_callbacks_.notify(channel, gain);
}

Subscription ConsoleState::add_master_callback(MasterCallback cb) { return master_callbacks_.add(std::move(cb)); }

Subscription ConsoleState::add_channel_callback(ChannelCallback cb) { return channel_callbacks_.add(std::move(cb)); }

void ConsoleState::set_console_forward(ConsoleForward fn) {
  std::lock_guard lock(mutex_);
  forward_ = std::move(fn);
}

bool ConsoleState::forwards() const {
  std::lock_guard lock(mutex_);
  return static_cast<bool>(forward_);
}

void ConsoleState::reset_for_tests() {
  std::lock_guard lock(mutex_);
  master_.store(1.0f);
  for (auto& gain : channels_) gain.store(1.0f);
  for (auto& peak : peaks_) peak.store(0.0f);
  master_callbacks_.clear();
  channel_callbacks_.clear();
  forward_ = nullptr;
}

ConsoleState& console_state() {
  static ConsoleState* const state = new ConsoleState();
  return *state;
}

bool appliquer_gains_enregistres(const SettingsValues& settings) {
  ConsoleState& console = console_state();
  if (console.forwards()) return false;
  const auto stored = [&](const std::string& key) {
    const double* gain = settings.mixer_gains.find(key);
    return gain ? *gain : 1.0;
  };
  console.set_global_master(stored("master"));
  // Channel 0 has no stored gain and is left as it is.
  for (int channel = 1; channel <= CONSOLE_CHANNELS; ++channel) {
    console.set_channel_gain(channel, stored(std::to_string(channel)));
  }
  return true;
}

bool appliquer_gains_enregistres() { return appliquer_gains_enregistres(Settings::get()); }

}  // namespace tvx
