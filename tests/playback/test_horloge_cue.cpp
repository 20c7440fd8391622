// Cue clocks on a time source moved by hand.
#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "playback/horloge_cue.h"

namespace tvx::testing {
namespace {

class HandClock {
 public:
  double now() const { return t_.load(); }
  void set(double t) { t_.store(t); }
  TimeSource source() const {
    return [this] { return now(); };
  }

 private:
  std::atomic<double> t_{1000.0};
};

constexpr double POLL = 0.001;

// Whether the future is ready within a short real time.
template <class T>
bool ready(std::future<T>& f, double seconds = 2.0) {
  return f.wait_for(std::chrono::duration<double>(seconds)) == std::future_status::ready;
}

TEST(HorlogeCue, BornLateReleasesPastDeadlinesAtOnce) {
  HandClock hand;
  HorlogeCue clock(hand.source(), 600.0, true, POLL);
  EXPECT_DOUBLE_EQ(clock.temps(), 600.0);
  EXPECT_DOUBLE_EQ(clock.avance(), 600.0);
  int ticks = 0;
  EXPECT_TRUE(clock.attendre(590.0, {}, [&](double t) {
    ++ticks;
    EXPECT_DOUBLE_EQ(t, 600.0);
  }));
  EXPECT_EQ(ticks, 1);
  // A negative offset is none; a hand-over delay counts in the time, not as skipped.
  HorlogeCue early(hand.source(), -5.0, true, POLL, 0.3);
  EXPECT_NEAR(early.temps(), 0.3, 1e-9);
  EXPECT_DOUBLE_EQ(early.avance(), 0.0);
  EXPECT_DOUBLE_EQ(early.avancer(0.0), 0.0);
  EXPECT_DOUBLE_EQ(early.avancer(-2.0), 0.0);
  EXPECT_NEAR(early.temps(), 0.3, 1e-9);
}

TEST(HorlogeCue, AdvanceReleasesDueWaitsInDeadlineOrder) {
  HandClock hand;
  HorlogeCue clock(hand.source(), 0.0, true, POLL);
  // The wait for 5 is held in its stop test once due: while it has not left, the wait
  // for 10 must not leave either.
  std::atomic<bool> hold5{true};
  auto w5 = std::async(std::launch::async, [&] {
    return clock.attendre(5.0, [&] {
      while (hold5.load() && clock.temps() >= 5.0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return false;
    });
  });
  auto w10 = std::async(std::launch::async, [&] { return clock.attendre(10.0); });
  auto w15 = std::async(std::launch::async, [&] { return clock.attendre(15.0); });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_DOUBLE_EQ(clock.avancer(12.0), 12.0);
  EXPECT_FALSE(ready(w10, 0.1));
  hold5 = false;
  ASSERT_TRUE(ready(w5));
  ASSERT_TRUE(ready(w10));
  EXPECT_FALSE(ready(w15, 0.05));
  hand.set(hand.now() + 3.0);
  ASSERT_TRUE(ready(w15));
  EXPECT_TRUE(w5.get() && w10.get() && w15.get());
}

TEST(HorlogeCue, PauseStretchesEveryWaitByItsLength) {
  HandClock hand;
  HorlogeCue clock(hand.source(), 0.0, true, POLL);
  auto wait = std::async(std::launch::async, [&] { return clock.attendre(10.0); });
  hand.set(hand.now() + 4.0);
  clock.pause();
  clock.pause();  // twice: one resume is enough
  hand.set(hand.now() + 30.0);
  EXPECT_DOUBLE_EQ(clock.temps(), 4.0);
  EXPECT_FALSE(ready(wait, 0.05));
  // Advancing a paused clock moves its frozen time.
  clock.avancer(1.0);
  EXPECT_DOUBLE_EQ(clock.temps(), 5.0);
  EXPECT_TRUE(clock.paused());
  clock.reprendre();
  EXPECT_FALSE(clock.paused());
  hand.set(hand.now() + 4.9);
  EXPECT_FALSE(ready(wait, 0.05));
  hand.set(hand.now() + 0.1);
  ASSERT_TRUE(ready(wait));
  EXPECT_TRUE(wait.get());
}

TEST(HorlogeCue, StopTestEndsAPausedWaitAndErrorsLeaveNothingBehind) {
  HandClock hand;
  HorlogeCue clock(hand.source(), 0.0, true, POLL);
  clock.pause();
  std::atomic<bool> stop{false};
  auto wait = std::async(std::launch::async, [&] { return clock.attendre(1.0, [&] { return stop.load(); }); });
  stop = true;
  ASSERT_TRUE(ready(wait));
  EXPECT_FALSE(wait.get());
  clock.reprendre();
  // A failing tick propagates, and its deadline no longer holds later waits back.
  EXPECT_THROW(clock.attendre(50.0, {}, [](double) { throw std::runtime_error("tick"); }), std::runtime_error);
  hand.set(hand.now() + 2.0);
  auto later = std::async(std::launch::async, [&] { return clock.attendre(1.0); });
  ASSERT_TRUE(ready(later));
  EXPECT_TRUE(later.get());
}

}  // namespace
}  // namespace tvx::testing
