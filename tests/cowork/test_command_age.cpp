#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "cowork/command_age.h"
#include "op_types/op_types.h"

namespace tvx {
namespace {

// The two clocks 1000 s apart; a probe answered quickly gives the offset, a slow one
// (a stall, a held thread) blurs it by up to half its round trip.
constexpr std::int64_t HOST_AHEAD_MS = 1'000'000;

TEST(CoworkClockOffset, TheShortestRoundTripGivesTheOffset) {
  struct Probe {
    std::int64_t sent_ms, peer_ms, heard_ms;
  };
  struct Row {
    const char* what;
    std::vector<Probe> probes;
    std::optional<std::int64_t> offset;
  };
  const std::int64_t h = HOST_AHEAD_MS;
  const Row rows[] = {
      {"no probe back yet", {}, std::nullopt},
      {"one quick probe", {{h + 100, 100, h + 102}}, h + 1},
      // The peer answered 3 s into a 6 s stall: its midpoint is off, the quick one holds.
      {"a stalled probe after a quick one", {{h + 100, 100, h + 102}, {h + 5'000, 8'000, h + 11'000}}, h + 1},
      {"a quick probe after a stalled one", {{h + 5'000, 8'000, h + 11'000}, {h + 12'000, 12'010, h + 12'020}}, h},
      {"heard before it was sent: ignored", {{h + 100, 100, h + 50}}, std::nullopt},
      {"a peer reading below 0: ignored", {{h + 100, -5, h + 102}}, std::nullopt},
      {"a peer reading past 2^53: ignored", {{h + 100, std::int64_t{1} << 53, h + 102}}, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ClockOffset clock;
    for (const Probe& p : row.probes) clock.add(p.sent_ms, p.peer_ms, p.heard_ms);
    EXPECT_EQ(clock.offset_ms(), row.offset);
  }
}

TEST(CoworkClockOffset, OldProbesAreForgottenSoThatDriftIsFollowed) {
  ClockOffset clock;
  clock.add(0, 0, 2);  // offset 1, the best round trip of all
  for (std::size_t i = 1; i <= ClockOffset::SAMPLES_MAX; ++i) {
    const auto at = static_cast<std::int64_t>(i) * 5'000;
    clock.add(at, at - 40, at + 20);  // offset 50, round trip 20
  }
  EXPECT_EQ(clock.offset_ms(), 50);
}

TEST(CoworkClockOffset, AgeOfACommandOnTheHostsClock) {
  ClockOffset clock;
  EXPECT_EQ(clock.age_ms(500, HOST_AHEAD_MS + 600), std::nullopt) << "judged before any probe";
  clock.add(HOST_AHEAD_MS, 0, HOST_AHEAD_MS + 2);  // offset HOST_AHEAD_MS + 1
  EXPECT_EQ(clock.age_ms(5'000, HOST_AHEAD_MS + 5'001), 0);
  EXPECT_EQ(clock.age_ms(5'000, HOST_AHEAD_MS + 10'801), 5'800);
  EXPECT_EQ(clock.age_ms(9'000, HOST_AHEAD_MS + 5'001), 0) << "a stamp ahead of the host counts as on time";
  EXPECT_EQ(clock.age_ms(-1, HOST_AHEAD_MS + 5'001), std::nullopt);
  EXPECT_EQ(clock.age_ms(std::int64_t{1} << 62, HOST_AHEAD_MS), std::nullopt);
}

TEST(CoworkClockOffset, OnlyWhatStartsSomethingIsDroppedWhenLate) {
  for (const std::string_view type : TRANSPORT_OPS) {
    const bool starts = type == "go" || type == "go_cue" || type == "resume_all" || type == "resume_cue" ||
                        type == "toggle_pause_all";
    EXPECT_EQ(starts_something(type), starts) << type;
  }
  EXPECT_FALSE(starts_something("add_cue"));
  EXPECT_FALSE(starts_something(""));
}

}  // namespace
}  // namespace tvx
