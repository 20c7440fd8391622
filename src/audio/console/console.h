// The output console's state: a master gain, ten channel gains and eleven peak
// meters, one set for the whole process (the audio engine's GLOBAL), kept across
// engines and projects. Output callbacks read the gains and raise the peaks on every
// block without a lock; the console window sets the gains and reads and resets the
// meters; in a collaboration client every change goes to the host instead.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "core/models/json_values.h"
#include "core/subscription.h"

namespace tvx {

struct SettingsValues;

inline constexpr int CONSOLE_CHANNELS = 10;

using MasterCallback = std::function<void(double gain)>;
using ChannelCallback = std::function<void(int channel, double gain)>;
// Receives each console command record ({"kind", ["channel",] "gain"}).
using ConsoleForward = std::function<void(const Json& command)>;

class ConsoleState {
 public:
  // Master and channels 0 to 10 at 1.0, peaks 0 to 10 at 0.0. (Channel 0 exists for
  // the collaboration mirror; no output reads its gain or writes its peak.)
  ConsoleState();

  // --- Audio threads: lock-free reads and peak raises.
  float master() const noexcept { return master_.load(std::memory_order_relaxed); }
  // 1.0 for a channel outside 0 to 10 (a physical channel without a patch channel).
  float channel_gain(int channel) const noexcept {
    return in_range(channel) ? channels_[idx(channel)].load(std::memory_order_relaxed) : 1.0f;
  }
  float peak(int channel) const noexcept {
    return in_range(channel) ? peaks_[idx(channel)].load(std::memory_order_relaxed) : 0.0f;
  }
  // Raises the meter of `channel` to `level` when higher; never lowers it.
  void raise_peak(int channel, float level) noexcept;

  // --- Console window (GUI thread).
  // The current peaks 0 to 10, each put back to 0.0 in the same step.
  std::array<float, CONSOLE_CHANNELS + 1> take_peaks() noexcept;

  // --- GUI thread: gains, listeners and the forward hook.
  // Limits the gain to 0..1 (NaN gives 1.0); with a forward hook installed, sends
  // {"kind": "master", "gain"} to it (a failure of the hook reaches the caller) and
  // changes nothing; else sets the master and calls the master listeners in order,
  // skipping a failing one silently.
  void set_global_master(double gain);
  // The same for one channel; a channel outside 0 to 10 is ignored.
  void set_channel_gain(int channel, double gain);

  // A listener stays registered while its handle lives; the owner keeps the handle
  // (usually as a member, released in its destructor).
  [[nodiscard]] Subscription add_master_callback(MasterCallback cb);
  [[nodiscard]] Subscription add_channel_callback(ChannelCallback cb);
  // Installs the forward hook of a collaboration client, or removes it (empty).
  void set_console_forward(ConsoleForward fn);
  // Whether a forward hook is installed (a collaboration client).
  bool forwards() const;

  // Back to the initial values, without listeners or hook (tests).
  void reset_for_tests();

 private:
  static bool in_range(int channel) noexcept { return channel >= 0 && channel <= CONSOLE_CHANNELS; }
  static std::size_t idx(int channel) noexcept { return static_cast<std::size_t>(channel); }
  static double limit(double gain) noexcept;

  std::atomic<float> master_{1.0f};
  std::array<std::atomic<float>, CONSOLE_CHANNELS + 1> channels_;
  std::array<std::atomic<float>, CONSOLE_CHANNELS + 1> peaks_;

  mutable std::mutex mutex_;  // the hook and gain changes; never taken by audio threads
  ListenerList<double> master_callbacks_;
  ListenerList<int, double> channel_callbacks_;
  ConsoleForward forward_;
};

// The process's console state (the audio engine's GLOBAL); created on first use,
// never destroyed, so audio threads may use it until the process ends.
ConsoleState& console_state();

// GUI thread, at start-up before any console window: the stored console gains
// (`mixer_gains`: "master" and "1" to "10", 1.0 for a missing key) become the process
// console's, so that they are heard from the first cue on. False, changing and sending
// nothing, in a collaboration client: each gain would go to the host and overwrite its
// console. Without `settings`, the process's settings.
bool appliquer_gains_enregistres(const SettingsValues& settings);
bool appliquer_gains_enregistres();

}  // namespace tvx
