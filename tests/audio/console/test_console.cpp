// The output console's process-wide state.
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "audio/console/console.h"
#include "core/settings.h"

namespace tvx {
namespace {

// Every test works on the one ConsoleState that console_state() returns, so it is reset both
// before and after: gains, meters or a forward set by one case must not reach the next. The cases
// drive it through its setters and check three things together: the value stored, what the
// listeners heard and what was forwarded.
class Console : public ::testing::Test {
 protected:
  void SetUp() override { console.reset_for_tests(); }
  void TearDown() override { console.reset_for_tests(); }
  ConsoleState& console = console_state();
};

// Uses its own ConsoleState rather than the shared one, so the values checked come from
// construction and not from reset_for_tests().
TEST_F(Console, StartsAtUnityWithEmptyMeters) {
  ConsoleState fresh;
  EXPECT_EQ(fresh.master(), 1.0f);
  // The bound is inclusive because index 0 exists beside channels 1 to CONSOLE_CHANNELS.
  for (int ch = 0; ch <= CONSOLE_CHANNELS; ++ch) {
    EXPECT_EQ(fresh.channel_gain(ch), 1.0f);
    EXPECT_EQ(fresh.peak(ch), 0.0f);
  }
  EXPECT_EQ(fresh.channel_gain(12), 1.0f);  // no such console channel: unity
}

TEST_F(Console, GainsAreLimitedAndListenersGetTheLimitedValue) {
  std::vector<double> masters;
  std::vector<std::pair<int, double>> channels;
  Subscription master = console.add_master_callback([&](double g) { masters.push_back(g); });
  Subscription channel = console.add_channel_callback([&](int c, double g) { channels.emplace_back(c, g); });
  EXPECT_FALSE(console.add_master_callback(nullptr));  // nothing to register
  console.set_global_master(1.7);
  console.set_global_master(-0.2);
  console.set_global_master(std::nan(""));
  // 1.7 is cut to 1.0 and -0.2 raised to 0.0, while NaN, which no comparison can limit, becomes
  // unity.
  EXPECT_EQ(masters, (std::vector<double>{1.0, 0.0, 1.0}));
  console.set_channel_gain(3, 0.5);
  console.set_channel_gain(0, 0.25);   // stored, audible nowhere
  console.set_channel_gain(11, 0.5);   // outside 0..10: ignored
  console.set_channel_gain(-1, 0.5);
  // Only the two accepted calls are heard; an ignored channel number notifies nobody.
  EXPECT_EQ(channels, (std::vector<std::pair<int, double>>{{3, 0.5}, {0, 0.25}}));
  EXPECT_EQ(console.channel_gain(3), 0.5f);
  EXPECT_EQ(console.channel_gain(0), 0.25f);
  Subscription moved = std::move(master);  // the registration follows its handle
  console.set_global_master(0.75);
  // Three calls before the move and one after: moving the handle neither drops the registration
  // nor doubles it.
  EXPECT_EQ(masters.size(), 4u);
  moved.reset();
  moved.reset();  // releasing twice is harmless
  console.set_global_master(0.5);
  EXPECT_EQ(masters.size(), 4u);
  EXPECT_EQ(console.master(), 0.5f);
}

TEST_F(Console, AHandleOutlivingItsConsoleReleasesNothing) {
  int heard = 0;
  // Declared outside the block so that it is still registered when the console it came from is
  // destroyed.
  Subscription survivor;
  {
    ConsoleState local;
    survivor = local.add_channel_callback([&](int, double) { ++heard; });
    local.set_channel_gain(1, 0.5);
  }
  EXPECT_EQ(heard, 1);
  survivor.reset();  // the console is gone: nothing to touch
  EXPECT_FALSE(survivor);
}

TEST_F(Console, AFailingListenerDoesNotStopTheOthers) {
  std::vector<int> called;
  Subscription first = console.add_master_callback([&](double) { called.push_back(1); });
  Subscription failing = console.add_master_callback([&](double) {
    called.push_back(2);
    throw std::runtime_error("fenêtre fermée");
  });
  Subscription third = console.add_master_callback([&](double) { called.push_back(3); });
  // The second listener's exception is swallowed by the setter, and the third is still called, in
  // order of registration.
  EXPECT_NO_THROW(console.set_global_master(0.3));
  EXPECT_EQ(called, (std::vector<int>{1, 2, 3}));
}

TEST_F(Console, AClientForwardsChangesInsteadOfApplyingThem) {
  std::vector<Json> sent;
  int heard = 0;
  Subscription listener = console.add_channel_callback([&](int, double) { ++heard; });
  console.set_console_forward([&](const Json& command) { sent.push_back(command); });
  console.set_channel_gain(3, 0.5);
  console.set_global_master(2.0);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].dump(), R"({"kind":"channel","channel":3,"gain":0.5})");
  // The gain is limited before it is forwarded: 2.0 leaves as 1.0.
  EXPECT_EQ(sent[1].dump(), R"({"kind":"master","gain":1.0})");
  EXPECT_EQ(console.channel_gain(3), 1.0f);
  EXPECT_EQ(heard, 0);
  console.set_console_forward([](const Json&) { throw std::runtime_error("hôte injoignable"); });
  // Unlike a listener's exception, a forward's reaches the caller, and the local gain stays as it
  // was.
  EXPECT_THROW(console.set_global_master(0.5), std::runtime_error);
  EXPECT_EQ(console.master(), 1.0f);
  console.set_console_forward(nullptr);
  console.set_channel_gain(3, 0.5);
  EXPECT_EQ(console.channel_gain(3), 0.5f);
  EXPECT_EQ(heard, 1);
}

TEST_F(Console, StoredGainsAreAppliedExceptInAClient) {
  SettingsValues stored;
  stored.mixer_gains = {{"master", 0.5}, {"3", 0.25}};
  console.set_channel_gain(7, 0.1);  // a missing key stands for unity, not for "unchanged"

  std::vector<Json> sent;
  console.set_console_forward([&](const Json& command) { sent.push_back(command); });
  EXPECT_FALSE(appliquer_gains_enregistres(stored));
  EXPECT_TRUE(sent.empty());  // nothing reaches the host's console
  EXPECT_EQ(console.master(), 1.0f);
  EXPECT_EQ(console.channel_gain(7), 0.1f);

  console.set_console_forward(nullptr);
  std::vector<int> heard;
  Subscription listener = console.add_channel_callback([&](int channel, double) { heard.push_back(channel); });
  EXPECT_TRUE(appliquer_gains_enregistres(stored));
  EXPECT_EQ(console.master(), 0.5f);
  for (int ch = 1; ch <= CONSOLE_CHANNELS; ++ch) EXPECT_EQ(console.channel_gain(ch), ch == 3 ? 0.25f : 1.0f) << ch;
  // Each channel from 1 to 10 is announced once, in order, even where its gain stays at unity;
  // channel 0 is not. Channel 7 goes from 0.1 back to 1.0.
  EXPECT_EQ(heard, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(Console, MetersHoldTheLargestLevelUntilTaken) {
  console.raise_peak(2, 0.8f);
  console.raise_peak(2, 0.3f);  // never lowered
  console.raise_peak(12, 0.9f);  // no such meter: ignored
  EXPECT_EQ(console.peak(2), 0.8f);
  const auto taken = console.take_peaks();
  EXPECT_EQ(taken[2], 0.8f);
  EXPECT_EQ(console.peak(2), 0.0f);
}

// Device threads raise meters while the console takes them: every level raised is
// seen by exactly the take that follows it, or is still in the meter at the end.
TEST_F(Console, NoPeakIsLostBetweenRaisesAndTakes) {
  // Each thread raises a meter of its own, 1 to 4, with levels climbing from 1 to 20000. A float
  // holds these integers exactly, so the final comparison can be strict.
  constexpr int RAISERS = 4;
  constexpr int RAISES = 20000;
  std::atomic<int> started{0};
  std::vector<std::thread> raisers;
  for (int t = 0; t < RAISERS; ++t) {
    raisers.emplace_back([&, t] {
      ++started;
      for (int i = 1; i <= RAISES; ++i) console.raise_peak(1 + t, static_cast<float>(i));
    });
  }
  std::array<float, CONSOLE_CHANNELS + 1> highest{};
  while (started < RAISERS) std::this_thread::yield();
  for (int frame = 0; frame < 2000; ++frame) {
    const auto taken = console.take_peaks();
    for (std::size_t ch = 0; ch < taken.size(); ++ch) highest[ch] = std::max(highest[ch], taken[ch]);
  }
  // Joined before the last take, so no raise can arrive after it.
  for (auto& thread : raisers) thread.join();
  const auto last = console.take_peaks();
  for (int t = 0; t < RAISERS; ++t) {
    const auto ch = static_cast<std::size_t>(1 + t);
    // The level 20000 must turn up either in a take of the loop or in the last one. A take that
    // read the meter and then cleared it in two separate steps could wipe out a raise made in
    // between, leaving the maximum short.
    EXPECT_EQ(std::max(highest[ch], last[ch]), static_cast<float>(RAISES));
  }
}

}  // namespace
}  // namespace tvx
