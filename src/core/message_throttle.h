// Libraries that report the same trouble many times a second (ALSA's device probing,
// libjack's attempts to reach a server that is not there) would fill the run's log: each
// distinct message is let through once per period, its repeats within it are dropped.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tvx {

class MessageThrottle {
 public:
  static constexpr double PERIOD_S = 60.0;
  // Distinct messages remembered at most: a library that makes up new texts without
  // end (an address, a counter) cannot make the throttle grow without bound.
  static constexpr std::size_t MAX_KEPT = 512;

  explicit MessageThrottle(double period_s = PERIOD_S) : period_(period_s) {}

  // Any thread. True when `message` is to be logged now: it was not let through within
  // the period before `now` (seconds on a steady clock).
  bool admit(std::string_view message, double now);
  // The same on the steady clock.
  bool admit(std::string_view message);

 private:
  std::mutex mutex_;
  const double period_;
  std::unordered_map<std::string, double> last_;  // message to when it was last let through
};

}  // namespace tvx
