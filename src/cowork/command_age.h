// How late a collaborator's transport command reaches the host. The collaborator
// stamps each command with its own steady clock as it is made; the host learns the
// offset between the two clocks from its clock probes, answered at once by the
// collaborator, and judges the command's age as it arrives. A command that would
// start something and comes later than COMMAND_LATE_MS is not run; one that stops
// something runs all the same: both are named.
//
// Wire, optional both ways: the member "clock": true of the collaborator's hello (a
// host that does not know it ignores it), the host's probes, sent only then,
// {"type": "clock", "host_ms": H}, each answered {"type": "clock", "host_ms": H,
// "client_ms": C}, and the member "sent_ms" of a transport "op" message (a command
// without it runs as before).
//
// Threads: ClockOffset is used on one connection's thread (the host's network
// thread); the rest are constants and pure functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace tvx {

inline constexpr std::string_view CLOCK_MESSAGE = "clock";
// A GO heard this long after it was pressed would surprise the stage: not run.
inline constexpr std::int64_t COMMAND_LATE_MS = 1'000;
// A collaborator's transport command the host has not confirmed this long after it
// was made: its operator is told, well before the keep-alive sees a stall.
inline constexpr std::int64_t COMMAND_CONFIRM_MS = 1'000;

// The collaborator's clock for stamps and probe answers: steady, in ms.
std::int64_t collaborator_clock_ms() noexcept;

// A transport command that starts something (a GO, a resume, the pause toggle, which
// may resume): dropped when late. The others (stops, pauses) run when late. The host's
// window judges a late pause toggle by what it would do: a pause runs, a resume not.
bool starts_something(std::string_view type) noexcept;

// How late a command came, in ms: the member of the host's answer, and of the record
// the network thread hands the window.
inline constexpr std::string_view LATE_MEMBER = "late_ms";
// The reason a late command is not played, in the host's answer.
std::string late_reason(std::int64_t age_ms);
// The host's log line for a command of `type` from `peer` (escaped), heard `age_ms`
// late, and what became of it.
std::string late_line(std::string_view peer, std::string_view type, std::int64_t age_ms, std::string_view outcome);

class ClockOffset {
 public:
  // The probes remembered: a minute of keep-alive, so that drift is followed.
  static constexpr std::size_t SAMPLES_MAX = 12;

  // One probe: sent at `host_sent_ms`, answered with the peer's `peer_ms`, heard back
  // at `host_heard_ms` (host clock). A probe heard before it was sent, or a peer
  // reading below 0 or past 2^53, is ignored. The older probes it disagrees with
  // beyond both round trips are forgotten: the peer's clock stood still or stepped
  // (its machine asleep), and they no longer tell it.
  void add(std::int64_t host_sent_ms, std::int64_t peer_ms, std::int64_t host_heard_ms);
  // Host clock minus peer clock, from the probe with the shortest round trip (its
  // midpoint is the least blurred); none before any probe came back.
  std::optional<std::int64_t> offset_ms() const;
  // At least how long before `host_now_ms` a command stamped `peer_sent_ms` was made,
  // never below 0: the best probe's half round trip is taken off, since where in it
  // the peer read its clock is not known (a backlog on either side moves it). None
  // before any probe came back, or for a stamp past the peer's bounds.
  std::optional<std::int64_t> age_ms(std::int64_t peer_sent_ms, std::int64_t host_now_ms) const;

 private:
  // The offset lies between `low_ms` (the peer read its clock as the probe left) and
  // `low_ms + round_trip_ms` (as its answer came back).
  struct Sample {
    std::int64_t round_trip_ms;
    std::int64_t low_ms;
    std::int64_t high_ms() const { return low_ms + round_trip_ms; }
  };
  const Sample* best() const;
  std::deque<Sample> samples_;
};

}  // namespace tvx
