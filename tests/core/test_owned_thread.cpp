// Owned threads and groups of them: stop tokens, bounded joins, owners that go first,
// threads reused from job to job.
#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <future>
#include <latch>
#include <set>
#include <vector>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "core/owned_thread.h"
#include "core/thread_name.h"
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

// A per-thread view of the process shows each thread by its owner's name, cut to
// what the system keeps.
TEST(ThreadNameTest, OwnedAndGroupThreadsCarryTheirOwnersNames) {
  auto name_in = [](auto&& make) {
    std::promise<std::string> seen;
    auto future = seen.get_future();
    make([&seen] { seen.set_value(this_thread_name()); });
    return future.get();
  };
  EXPECT_EQ(name_in([](auto body) { OwnedThread("tvx-owned", body).join_for(10.0); }), "tvx-owned");
  EXPECT_EQ(name_in([](auto body) { OwnedThread(body).join_for(10.0); }), OwnedThread::DEFAULT_NAME);
  EXPECT_EQ(name_in([](auto body) { OwnedThread("tvx-a-name-far-too-long", body).join_for(10.0); }),
            "tvx-a-name-far-");
  for (std::size_t warm : {0u, 2u}) {
    SCOPED_TRACE(warm);
    ThreadGroup group("[Test] ", warm, "tvx-group");
    EXPECT_EQ(name_in([&](auto body) {
                ASSERT_TRUE(group.start("job", [body](std::stop_token) { body(); }));
                group.join_all();
              }),
              "tvx-group");
  }
}

// Every named thread has a signal stack of its own while it runs, and gives it back
// when it ends: a thousand threads one after the other leave no mapping behind.
TEST(ThreadNameTest, NamedThreadsHaveASignalStackGivenBackAtTheirEnd) {
  const auto mappings = [] {
    std::ifstream maps("/proc/self/maps");
    return static_cast<long>(std::count(std::istreambuf_iterator<char>(maps), std::istreambuf_iterator<char>(), '\n'));
  };
  std::atomic<int> with_stack{0};
  const auto body = [&with_stack] { with_stack += this_thread_has_a_signal_stack() ? 1 : 0; };
  OwnedThread("tvx-owned", body).join_for(10.0);
  {
    ThreadGroup group("[Test] ", 1, "tvx-group");
    ASSERT_TRUE(group.start("job", [body](std::stop_token) { body(); }));
    group.join_all();
  }
  // A library's thread that names itself the program's way.
  std::thread([&] {
#if !defined(__SANITIZE_ADDRESS__)  // that sanitizer gives every thread a signal stack of its own
    EXPECT_FALSE(this_thread_has_a_signal_stack());
#endif
    name_this_thread("tvx-library");
    body();
  }).join();
  EXPECT_EQ(with_stack.load(), 3);

  const long before = mappings();
  for (int i = 0; i < 1000; ++i) OwnedThread("tvx-brief", [] {}).join_for(10.0);
  EXPECT_LT(mappings() - before, 100) << "the signal stacks of ended threads stayed mapped";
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

// Jobs started one after another run on the one thread made for the first, each with
// a token of its own; a job that throws leaves the thread to the next.
TEST(ThreadGroupTest, JobsReuseTheirThreadWithAFreshTokenEach) {
  LogCapture log;
  ThreadGroup group("[Test] ");
  EXPECT_EQ(group.idle(), 0u);
  std::vector<std::thread::id> ids;
  std::vector<std::stop_token> tokens;
  for (int i = 0; i < 5; ++i) {
    group.start("job", [&ids, &tokens, i](std::stop_token stop) {
      ids.push_back(std::this_thread::get_id());
      tokens.push_back(stop);
      if (i == 2) throw std::runtime_error("boom");
    });
    group.join_all();
  }
  ASSERT_EQ(ids.size(), 5u);
  EXPECT_EQ(std::set<std::thread::id>(ids.begin(), ids.end()).size(), 1u);
  EXPECT_NE(ids[0], std::this_thread::get_id());
  for (std::size_t i = 1; i < tokens.size(); ++i) EXPECT_NE(tokens[i], tokens[0]);
  EXPECT_NE(log.text().find("[Test] fil job : exception non gérée : boom"), std::string::npos);
  EXPECT_EQ(group.idle(), 1u);
  EXPECT_EQ(group.size(), 0u);
}

// More jobs at once than idle threads: each gets a thread, and once they end only
// MAX_IDLE threads stay waiting.
TEST(ThreadGroupTest, ABurstBeyondTheIdleThreadsRunsEveryJob) {
  constexpr int jobs = 20;
  ThreadGroup group({}, 2);
  std::latch all_in(jobs);
  std::promise<void> release;
  std::shared_future<void> gate = release.get_future().share();
  std::atomic<int> ran{0};
  for (int i = 0; i < jobs; ++i) {
    ASSERT_TRUE(group.start("burst", [&all_in, &ran, gate](std::stop_token) {
      all_in.count_down();
      gate.wait();
      ++ran;
    }));
  }
  all_in.wait();  // every job runs at once: none waited for a thread to free up
  EXPECT_EQ(group.size(), static_cast<std::size_t>(jobs));
  release.set_value();
  group.join_all();
  EXPECT_EQ(ran.load(), jobs);
  EXPECT_EQ(group.idle(), ThreadGroup::MAX_IDLE);
}

// Stopping joins the idle threads and leaves only a job that ignores its token
// running, on what it captured.
TEST(ThreadGroupTest, StopWithIdleThreadsCountsOnlyTheDeafJob) {
  ThreadGroup group({}, 3);
  EXPECT_EQ(group.idle(), 3u);  // warm from the start
  std::promise<void> release;
  std::shared_future<void> gate = release.get_future().share();
  auto ended = std::make_shared<std::promise<void>>();
  std::future<void> deaf_ended = ended->get_future();
  ASSERT_TRUE(group.start("deaf", [gate, ended](std::stop_token) {
    gate.wait();
    ended->set_value();
  }));
  EXPECT_EQ(group.stop_and_join(0.05), 1u);
  EXPECT_EQ(group.idle(), 0u);
  EXPECT_EQ(group.size(), 0u);
  release.set_value();
  deaf_ended.wait();
}

// The last reference to the group's owner may be held by a job: the owner, group
// included, then goes on that job's thread as the job's captures are destroyed.
TEST(ThreadGroupTest, AJobMayHoldTheLastReferenceToItsGroup) {
  struct Gone {
    std::shared_ptr<std::promise<void>> promise = std::make_shared<std::promise<void>>();
    ~Gone() { promise->set_value(); }
  };
  struct Owner {
    Gone gone;  // goes after the group
    ThreadGroup group{{}, 2};
  };
  auto owner = std::make_shared<Owner>();
  std::future<void> gone = owner->gone.promise->get_future();
  std::promise<void> go;
  std::shared_future<void> gate = go.get_future().share();
  owner->group.start("holder", [owner, gate](std::stop_token) { gate.wait(); });
  owner.reset();
  go.set_value();
  gone.wait();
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
