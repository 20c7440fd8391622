// The steady media clock on a time source the test moves: it runs at its rate, holds
// still, jumps, and keeps the time reached when the rate changes.
#include <gtest/gtest.h>

#include <chrono>

#include "video/decoder/media_clock.h"

namespace tvx {
namespace {

using namespace std::chrono_literals;

TEST(SteadyMediaClock, RunsAtItsRateHoldsAndJumps) {
  std::chrono::steady_clock::time_point wall{};
  SteadyMediaClock clock([&] { return wall; });
  EXPECT_EQ(clock.now_us(), 0);
  EXPECT_EQ(clock.speed(), 0.0);
  wall += 1s;
  EXPECT_EQ(clock.now_us(), 0) << "a new clock holds";

  clock.run();
  wall += 1s;
  EXPECT_EQ(clock.now_us(), 1'000'000);
  EXPECT_EQ(clock.speed(), 1.0);

  // Twice as fast from here: the second already run stays.
  clock.set_rate(2.0);
  wall += 1s;
  EXPECT_EQ(clock.now_us(), 3'000'000);
  EXPECT_EQ(clock.speed(), 2.0);

  clock.hold();
  wall += 5s;
  EXPECT_EQ(clock.now_us(), 3'000'000) << "a held clock is frozen";
  EXPECT_EQ(clock.speed(), 0.0);

  clock.jump_to(500'000);
  EXPECT_EQ(clock.now_us(), 500'000);
  clock.run();
  wall += 250ms;
  EXPECT_EQ(clock.now_us(), 1'000'000) << "still at rate 2 after the hold";
  clock.run();  // running already: changes nothing
  wall += 250ms;
  EXPECT_EQ(clock.now_us(), 1'500'000);
}

}  // namespace
}  // namespace tvx
