// Owned threads and groups of them: stop tokens, bounded joins, owners that go first.
#include <atomic>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "core/owned_thread.h"
#include "support/log_capture.h"

namespace tvx {
namespace {

TEST(OwnedThreadTest, JoinsWithinTheBoundOnlyOnceTheBodyEnded) {
  std::promise<void> go;
  std::shared_future<void> gate = go.get_future().share();
  OwnedThread thread([gate] { gate.wait(); });
  EXPECT_TRUE(thread.running());
  EXPECT_FALSE(thread.join_for(0.0));
  go.set_value();
  EXPECT_TRUE(thread.join_for(60.0));
  EXPECT_FALSE(thread.running());
  EXPECT_TRUE(OwnedThread().join_for(0.0));  // none to join
}

TEST(ThreadGroupTest, StopAsksEveryThreadToStopAndCountsThoseLeftRunning) {
  ThreadGroup group;
  std::promise<void> release;
  std::shared_future<void> gate = release.get_future().share();
  std::atomic<int> stopped{0};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(group.start("obeys", [&stopped](std::stop_token stop) {
      while (!stop.stop_requested()) std::this_thread::yield();
      ++stopped;
    }));
  }
  // Ignores its token: still running at the bound, so detached and counted.
  auto alive = std::make_shared<std::atomic<bool>>(true);
  ASSERT_TRUE(group.start("deaf", [gate, alive](std::stop_token) {
    gate.wait();
    alive->store(false);
  }));
  EXPECT_EQ(group.stop_and_join(0.2), 1u);
  EXPECT_EQ(stopped.load(), 3);
  EXPECT_EQ(group.size(), 0u);
  EXPECT_FALSE(group.start("late", [](std::stop_token) { FAIL() << "a stopped group starts nothing"; }));
  release.set_value();
}

TEST(ThreadGroupTest, JoinAllWaitsForThreadsStartedMeanwhile) {
  ThreadGroup group;
  std::atomic<bool> second_ran{false};
  std::promise<void> go;
  std::shared_future<void> gate = go.get_future().share();
  group.start("first", [&group, &second_ran, gate](std::stop_token) {
    gate.wait();
    group.start("second", [&second_ran](std::stop_token) { second_ran = true; });
  });
  std::thread opener([&go] { go.set_value(); });
  group.join_all();
  opener.join();
  EXPECT_TRUE(second_ran.load());
  EXPECT_EQ(group.size(), 0u);
}

TEST(ThreadGroupTest, AFailingBodyIsLoggedWithItsName) {
  LogCapture log;
  ThreadGroup group("[Test] ");
  group.start("broken", [](std::stop_token) { throw std::runtime_error("boom"); });
  group.join_all();
  EXPECT_NE(log.text().find("[Test] fil broken : exception non gérée : boom"), std::string::npos);
}

// A group destroyed first leaves its thread running on what the thread captured; the
// thread's end must not touch the group.
TEST(ThreadGroupTest, AGroupMayGoBeforeItsThreads) {
  std::promise<void> go;
  std::shared_future<void> gate = go.get_future().share();
  auto saw_stop = std::make_shared<std::promise<bool>>();
  std::future<bool> result = saw_stop->get_future();
  {
    ThreadGroup group;
    group.start("survivor", [gate, saw_stop](std::stop_token stop) {
      gate.wait();
      saw_stop->set_value(stop.stop_requested());
    });
  }
  go.set_value();
  EXPECT_TRUE(result.get());
}

}  // namespace
}  // namespace tvx
