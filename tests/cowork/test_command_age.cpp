#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cowork/command_age.h"
#include "cowork/edit_ledger.h"
#include "host_fixture.h"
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
  // At least this old: the probe's half round trip is taken off.
  EXPECT_EQ(clock.age_ms(5'000, HOST_AHEAD_MS + 10'801), 5'799);
  EXPECT_EQ(clock.age_ms(9'000, HOST_AHEAD_MS + 5'001), 0) << "a stamp ahead of the host counts as on time";
  EXPECT_EQ(clock.age_ms(-1, HOST_AHEAD_MS + 5'001), std::nullopt);
  EXPECT_EQ(clock.age_ms(std::int64_t{1} << 62, HOST_AHEAD_MS), std::nullopt);
}

// The keep-alive's probes, every 5 s, on a link told in real time t (ms): the host's
// clock reads HOST_AHEAD_MS + t, the peer's reads t less the time it stood still.
// Each row's commands are judged at the times given: one made 5 ms before, one 5.8 s.
TEST(CoworkClockOffset, APromptCommandIsOnTimeAndALateOneRefusedWhateverTheProbesWent) {
  constexpr std::int64_t PROBE_EVERY_MS = 5'000;
  constexpr std::int64_t PROMPT_MS = 5;
  constexpr std::int64_t LATE_MS = 5'800;
  struct Row {
    const char* what;
    std::function<std::int64_t(std::int64_t)> outbound_ms;  // how long a probe sent at t takes to reach the peer
    std::int64_t asleep_from_ms, asleep_to_ms;             // the peer's steady clock stands still
    std::vector<std::int64_t> judged_at_ms;
  };
  const Row rows[] = {
      {"a quick link", [](std::int64_t) { return 1; }, -1, -1, {60'000}},
      // Every probe waits behind 2.4 s of the host's own sending; by the command, it cleared.
      {"a backlog ahead of every probe, then clear", [](std::int64_t) { return 2'400; }, -1, -1, {59'000}},
      // Asleep 4 s, its link kept; the probes answered in 1 ms before, 2 ms after: the
      // shortest round trips are those from before it stood still.
      {"a clock that stood 4 s",
       [](std::int64_t t) { return t < 57'000 ? 0 : 1; },
       57'000,
       61'000,
       {61'500, 71'000, 91'000, 111'000}},
  };
  for (const Row& row : rows) {
    const auto peer_clock = [&](std::int64_t t) {
      if (row.asleep_from_ms < 0 || t < row.asleep_from_ms) return t;
      return t - (std::min(t, row.asleep_to_ms) - row.asleep_from_ms);
    };
    for (const std::int64_t judged_at : row.judged_at_ms) {
      SCOPED_TRACE(std::string(row.what) + ", judged at " + std::to_string(judged_at) + " ms");
      ClockOffset clock;
      for (std::int64_t sent = 0; sent < judged_at; sent += PROBE_EVERY_MS) {
        std::int64_t read = sent + row.outbound_ms(sent);
        if (read >= row.asleep_from_ms && read < row.asleep_to_ms) read = row.asleep_to_ms;  // answered on waking
        const std::int64_t heard = read + 1;
        if (heard <= judged_at) clock.add(HOST_AHEAD_MS + sent, peer_clock(read), HOST_AHEAD_MS + heard);
      }
      const auto judged = [&](std::int64_t made_ago) {
        return clock.age_ms(peer_clock(judged_at - made_ago), HOST_AHEAD_MS + judged_at);
      };
      const std::optional<std::int64_t> prompt = judged(PROMPT_MS);
      const std::optional<std::int64_t> late = judged(LATE_MS);
      ASSERT_TRUE(prompt && late);
      std::printf("[ chiffres ] %s, %lld s : commande de %lld ms jugée %lld ms, de %lld ms jugée %lld ms\n", row.what,
                  static_cast<long long>(judged_at / 1000), static_cast<long long>(PROMPT_MS),
                  static_cast<long long>(*prompt), static_cast<long long>(LATE_MS), static_cast<long long>(*late));
      EXPECT_LE(*prompt, COMMAND_LATE_MS) << "a prompt command refused";
      EXPECT_GT(*late, COMMAND_LATE_MS) << "a late command played";
      // Never judged older than it is: a GO is refused only when it surely came late.
      EXPECT_LE(*prompt, PROMPT_MS);
      EXPECT_LE(*late, LATE_MS);
    }
  }
}

// A collaborator's clock stood still 4 s, its link kept: its next GO seems 4 s late and
// is refused; the probe that refusal sends at once teaches the host the clock again,
// so that the GO pressed next plays, with no keep-alive probe in between.
TEST(CoworkClockOffset, AClockThatStoodStillIsLearnedAgainAtItsFirstLateCommand) {
  testing::TestGate gates;
  CoworkServerTimings timings;
  timings.ping_interval_ms = 600'000;
  testing::HostUnderTest host(gates.gate, timings);
  host.start();
  const auto go = [](int seq) {
    return Json{{"send", {{"type", "op"}, {"op", {{"type", "go"}}}, {"edit", {{"link", std::string(32, 'a')}, {"seq", seq}}}}},
                {"stamped", true}};
  };
  const Json hello{{"v", 1}, {"app_version", "1.4.0"}, {"name", "w"}, {"machine", "m-w"}, {"clock", true}};
  testing::Peer peer(Json{{"url", host.url()},
                          {"code", testing::CODE},
                          {"clock", true},
                          {"steps", Json::array({
                                        Json{{"hello", hello}, {"pair", Json::object()}},
                                        Json{{"recv", 3}},  // paired, the snapshot and the first probe
                                        Json{{"stand_clock", 4'000}},
                                        go(1),
                                        Json{{"recv", 2}},  // the refusal and a probe
                                        go(2),
                                    })}});
  ASSERT_TRUE(peer.wait()) << peer.errors();
  const std::vector<Json> events = peer.events();
  const Json* refused = testing::first_message(events, EDIT_REFUSED);
  ASSERT_NE(refused, nullptr) << "the GO after the clock stood still was not judged late";
  EXPECT_EQ(refused->value("seq", 0), 1);
  EXPECT_GT(refused->value("late_ms", std::int64_t{0}), COMMAND_LATE_MS);
  ASSERT_TRUE(testing::pump_until([&] { return !host.received.empty(); }, 10.0))
      << "the GO pressed next was refused too";
  EXPECT_EQ(host.received.size(), 1u);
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
