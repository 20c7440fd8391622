#include "cowork/command_age.h"

#include <algorithm>
#include <chrono>

namespace tvx {

namespace {

// A peer's clock reading, bounded so that no sum of them overflows.
constexpr std::int64_t PEER_CLOCK_MAX_MS = std::int64_t{1} << 53;
bool plausible(std::int64_t peer_ms) { return peer_ms >= 0 && peer_ms < PEER_CLOCK_MAX_MS; }

}  // namespace

std::int64_t collaborator_clock_ms() noexcept {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool starts_something(std::string_view type) noexcept {
  return type == "go" || type == "go_cue" || type == "resume_all" || type == "resume_cue" ||
         type == "toggle_pause_all";
}

void ClockOffset::add(std::int64_t host_sent_ms, std::int64_t peer_ms, std::int64_t host_heard_ms) {
  if (host_heard_ms < host_sent_ms || !plausible(peer_ms)) return;
  const std::int64_t round_trip = host_heard_ms - host_sent_ms;
  // The peer read its clock somewhere in the round trip: the middle is the best guess.
  samples_.push_back(Sample{round_trip, host_sent_ms + round_trip / 2 - peer_ms});
  while (samples_.size() > SAMPLES_MAX) samples_.pop_front();
}

std::optional<std::int64_t> ClockOffset::offset_ms() const {
  if (samples_.empty()) return std::nullopt;
  // The newest of the shortest: the clocks may drift.
  const auto best = std::min_element(samples_.rbegin(), samples_.rend(), [](const Sample& a, const Sample& b) {
    return a.round_trip_ms < b.round_trip_ms;
  });
  return best->offset_ms;
}

std::optional<std::int64_t> ClockOffset::age_ms(std::int64_t peer_sent_ms, std::int64_t host_now_ms) const {
  const std::optional<std::int64_t> offset = offset_ms();
  if (!offset || !plausible(peer_sent_ms)) return std::nullopt;
  return std::max<std::int64_t>(0, host_now_ms - (peer_sent_ms + *offset));
}

}  // namespace tvx
