// The one background worker of an owner: order, its thread, failures, stops that drop
// what is queued and join within their bound, owners that go first.
#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/job_queue.h"
#include "core/thread_name.h"
#include "support/log_capture.h"

namespace tvx {
namespace {

TEST(JobQueueTest, RunsJobsInOrderOnOneNamedThreadAndGoesOnPastAFailure) {
  LogCapture log;
  std::mutex mutex;
  std::vector<int> order;
  std::vector<std::string> names;
  std::promise<void> last;
  JobQueue queue("[Test] ", "tvx-test-jobs");
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(queue.post([&, i](JobQueue::Run&) {
      if (i == 7) throw std::runtime_error("boom");
      std::lock_guard lock(mutex);
      order.push_back(i);
      names.push_back(this_thread_name());
      if (i == 19) last.set_value();
    }));
  }
  ASSERT_EQ(last.get_future().wait_for(std::chrono::seconds(60)), std::future_status::ready);
  EXPECT_TRUE(queue.stop());
  std::vector<int> expected;
  for (int i = 0; i < 20; ++i)
    if (i != 7) expected.push_back(i);
  EXPECT_EQ(order, expected);
  EXPECT_EQ(names, std::vector<std::string>(19, "tvx-test-jobs"));
  EXPECT_NE(log.text().find("[Test] tâche : exception non gérée : boom"), std::string::npos);
}

TEST(JobQueueTest, StopBreaksOffTheJobDropsTheQueuedOnesAndJoins) {
  std::promise<void> started;
  std::atomic<bool> handed{true};
  std::atomic<int> later{0};
  auto kept = std::make_shared<int>(0);
  JobQueue queue("[Test] ", "tvx-test-jobs");
  ASSERT_TRUE(queue.post([&](JobQueue::Run& run) {
    started.set_value();
    while (!run.stopping()) std::this_thread::yield();
    handed = run.hand_over([] { ADD_FAILURE() << "handed over while stopping"; });
  }));
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(queue.post([&later, kept](JobQueue::Run&) { ++later; }));
  started.get_future().wait();
  EXPECT_TRUE(queue.stop(60.0));
  EXPECT_TRUE(queue.stopping());
  EXPECT_FALSE(handed.load());
  EXPECT_EQ(later.load(), 0);
  EXPECT_EQ(kept.use_count(), 1);  // the dropped jobs released what they held
  EXPECT_FALSE(queue.post([](JobQueue::Run&) { ADD_FAILURE() << "a stopped queue runs nothing"; }));
  EXPECT_TRUE(queue.stop(0.0));  // again: already joined
}

// A job deaf to the flag, or a hand-over that hangs, is left to end alone once the
// bound is reached, logged; the queue may go first, and no result goes out after.
TEST(JobQueueTest, ABoundedStopLeavesAHangingJobToEndAloneAndLogsIt) {
  for (const bool in_hand_over : {false, true}) {
    SCOPED_TRACE(in_hand_over);
    LogCapture log;
    std::promise<void> started;
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    auto handed = std::make_shared<std::promise<bool>>();
    std::future<bool> result = handed->get_future();
    auto queue = std::make_unique<JobQueue>("[Test] ", "tvx-test-jobs");
    ASSERT_TRUE(queue->post([&started, gate, handed, in_hand_over](JobQueue::Run& run) {
      if (in_hand_over) {
        run.hand_over([&] {
          started.set_value();
          gate.wait();
        });
        handed->set_value(true);
        return;
      }
      started.set_value();
      gate.wait();
      handed->set_value(run.hand_over([] {}));
    }));
    started.get_future().wait();
    EXPECT_FALSE(queue->stop(0.1));
    EXPECT_NE(log.text().find("[Test] tâche toujours en cours à l'arrêt : laissée finir seule"), std::string::npos);
    queue.reset();
    release.set_value();
    ASSERT_EQ(result.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    // Begun before the stop, a hand-over runs to its end; one after it is dropped.
    EXPECT_EQ(result.get(), in_hand_over);
  }
}

}  // namespace
}  // namespace tvx
