#include "cowork/command_age.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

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

namespace {

double seconds(std::int64_t ms) { return static_cast<double>(ms) / 1000.0; }

}  // namespace

std::string late_reason(std::int64_t age_ms) { return fmt::format("reçu avec {:.1f} s de retard", seconds(age_ms)); }

std::string late_line(std::string_view peer, std::string_view type, std::int64_t age_ms, std::string_view outcome) {
  return fmt::format("{} : {} {}, {}", peer, type, late_reason(age_ms), outcome);
}

void ClockOffset::add(std::int64_t host_sent_ms, std::int64_t peer_ms, std::int64_t host_heard_ms) {
  if (host_heard_ms < host_sent_ms || !plausible(peer_ms)) return;
  const Sample probe{host_heard_ms - host_sent_ms, host_sent_ms - peer_ms};
  // Two probes of a steady clock always overlap; one that does not replaces the older.
  std::erase_if(samples_, [&](const Sample& older) {
    return older.high_ms() < probe.low_ms || older.low_ms > probe.high_ms();
  });
  samples_.push_back(probe);
  while (samples_.size() > SAMPLES_MAX) samples_.pop_front();
}

const ClockOffset::Sample* ClockOffset::best() const {
  if (samples_.empty()) return nullptr;
  // The newest of the shortest: the clocks may drift.
  const auto found = std::min_element(samples_.rbegin(), samples_.rend(), [](const Sample& a, const Sample& b) {
    return a.round_trip_ms < b.round_trip_ms;
  });
  return &*found;
}

std::optional<std::int64_t> ClockOffset::offset_ms() const {
  const Sample* sample = best();
  if (!sample) return std::nullopt;
  return sample->low_ms + sample->round_trip_ms / 2;
}

std::optional<std::int64_t> ClockOffset::age_ms(std::int64_t peer_sent_ms, std::int64_t host_now_ms) const {
  const Sample* sample = best();
  if (!sample || !plausible(peer_sent_ms)) return std::nullopt;
  // The latest the peer's clock can have been read at: the command is at least this old.
  return std::max<std::int64_t>(0, host_now_ms - (peer_sent_ms + sample->high_ms()));
}

}  // namespace tvx
