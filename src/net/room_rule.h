// Which connection a full server closes to admit a newcomer, shared by the servers
// that keep a bounded table of connections (OSC Query, the assistant, OSC over TCP),
// and which quiet one gives its place to a newcomer that needs one.
// A real client connects and sends at once, but a busy machine may run its first
// write late: a connection that has just connected is given a grace, and the ones
// that have shown they are no real client's go first.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tvx::net {

struct RoomCandidate {
  using Clock = std::chrono::steady_clock;
  // Done with its place: refused, or it sent a whole request or stream no real
  // client sends (without the token, a framing no client speaks).
  bool spent = false;
  // Still before its first whole request (or packet); else served once and idle.
  bool waiting = true;
  Clock::time_point since;  // when it connected, or became idle
  std::size_t bytes = 0;    // what it has sent of what it still owes
  std::uint64_t rank = 0;   // order of admission
};

// The candidate to close, by this order: the spent ones, oldest first; then those
// still waiting past their grace, the slowest first (fewest bytes for their age, the
// oldest among equals); then idle ones, oldest first; last, those still in their
// grace, oldest first, so a newcomer outlives as many later ones as the table holds.
inline std::optional<std::size_t> choose_room(const std::vector<RoomCandidate>& candidates,
                                              std::chrono::milliseconds grace,
                                              RoomCandidate::Clock::time_point now) {
  std::optional<std::size_t> chosen;
  int chosen_class = 0;
  double chosen_rate = 0;
  std::uint64_t chosen_rank = 0;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const RoomCandidate& c = candidates[i];
    const auto age = now - c.since;
    int cls = 3;
    double rate = 0;
    if (c.spent) {
      cls = 0;
    } else if (!c.waiting) {
      cls = 2;
    } else if (age >= grace) {
      cls = 1;
      const double seconds = std::chrono::duration<double>(age).count();
      rate = seconds > 0 ? static_cast<double>(c.bytes) / seconds : 0;
    }
    const bool better = !chosen || cls < chosen_class ||
                        (cls == chosen_class && (rate < chosen_rate || (rate == chosen_rate && c.rank < chosen_rank)));
    if (better) {
      chosen = i;
      chosen_class = cls;
      chosen_rate = rate;
      chosen_rank = c.rank;
    }
  }
  return chosen;
}

// Of the connections served and now quiet (none still sending: the caller's to judge),
// the one quiet the longest, when it has been quiet beyond `bound`: a full server
// closes it for a newcomer that needs its place. `since` is when it was last heard.
inline std::optional<std::size_t> quiet_longest(const std::vector<RoomCandidate>& candidates,
                                                std::chrono::milliseconds bound,
                                                RoomCandidate::Clock::time_point now) {
  std::optional<std::size_t> chosen;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const RoomCandidate& c = candidates[i];
    if (now - c.since <= bound) continue;
    const RoomCandidate* best = chosen ? &candidates[*chosen] : nullptr;
    if (!best || c.since < best->since || (c.since == best->since && c.rank < best->rank)) chosen = i;
  }
  return chosen;
}

}  // namespace tvx::net
