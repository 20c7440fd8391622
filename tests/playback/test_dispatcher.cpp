// The GUI-thread dispatcher: at once on its own thread, in order from the others.
#include <QCoreApplication>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "playback/dispatcher.h"
#include "support/log_capture.h"
#include "support/playback_fixture.h"

namespace tvx::testing {
namespace {

TEST(Dispatcher, RunsAtOnceOnItsThreadAndInOrderFromOthers) {
  Dispatcher& dispatcher = Dispatcher::instance();
  ASSERT_TRUE(dispatcher.on_main_thread());
  bool now = false;
  // No event loop runs between this call and the check, so the flag is set only if the call ran
  // before returning.
  dispatcher.call_in_main([&] { now = true; });
  EXPECT_TRUE(now);

  std::mutex mutex;
  std::vector<int> order;
  std::vector<std::thread::id> threads;
  std::thread worker([&] {
    EXPECT_FALSE(dispatcher.on_main_thread());
    for (int i = 0; i < 50; ++i) {
      // The index is captured by value because the loop has moved on by the time a queued call
      // runs.
      dispatcher.call_in_main([&, i] {
        std::lock_guard lock(mutex);
        order.push_back(i);
        threads.push_back(std::this_thread::get_id());
      });
    }
  });
  // Joining first means all 50 calls are posted while this thread has not yet run its loop, so the
  // list must still be empty.
  worker.join();
  {
    std::lock_guard lock(mutex);
    EXPECT_TRUE(order.empty());  // queued until the loop runs
  }
  ASSERT_TRUE(pump_until([&] {
    std::lock_guard lock(mutex);
    return order.size() == 50;
  }));
  for (int i = 0; i < 50; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
  for (const auto& id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(Dispatcher, ACallThatThrowsIsLoggedAndTheNextOnesRun) {
  LogCapture log;
  std::atomic<bool> after{false};
  std::thread worker([&] {
    Dispatcher::instance().call_in_main([] { throw std::runtime_error("fenêtre fermée"); });
    Dispatcher::instance().call_in_main([&] { after = true; });
  });
  worker.join();
  // Calls run in the order they were posted, so once the second has set the flag the throwing one
  // is over and its message can be looked for.
  ASSERT_TRUE(pump_until([&] { return after.load(); }));
  EXPECT_NE(log.text().find("fenêtre fermée"), std::string::npos);
}

}  // namespace
}  // namespace tvx::testing
