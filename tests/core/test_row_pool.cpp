// The pool of bands of rows: every task of a job runs once, jobs follow one another, and a
// task's error reaches the caller after the others ended.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/row_pool.h"

namespace tvx {
namespace {

TEST(RowPool, RunsEveryTaskOnceAndPassesOnAnError) {
  for (const int workers : {0, 3}) {
    SCOPED_TRACE(workers);
    RowPool pool(workers);
    EXPECT_EQ(pool.width(), workers + 1);
    for (int job = 0; job < 50; ++job) {
      std::vector<std::atomic<int>> runs(37);
      pool.run(37, [&](int n) { runs[n].fetch_add(1); });
      for (const auto& r : runs) ASSERT_EQ(r.load(), 1) << "job " << job;
    }
    std::atomic<int> ran{0};
    EXPECT_THROW(pool.run(20,
                          [&](int n) {
                            ran.fetch_add(1);
                            if (n == 7) throw std::runtime_error("task 7");
                          }),
                 std::runtime_error);
    EXPECT_EQ(ran.load(), 20);
    pool.run(0, [](int) { FAIL() << "no task to run"; });
  }
}

TEST(RowPool, CallersFromTwoThreadsTakeTurns) {
  RowPool pool(2);
  std::atomic<int> total{0};
  const auto caller = [&] {
    for (int i = 0; i < 200; ++i) pool.run(8, [&](int) { total.fetch_add(1); });
  };
  std::thread other(caller);
  caller();
  other.join();
  EXPECT_EQ(total.load(), 2 * 200 * 8);
}

int threads_named(const std::string& name) {
  int count = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string line;
    std::getline(comm, line);
    count += line == name;
  }
  return count;
}

// The pool's threads are its own: named after it, and gone once it is.
TEST(RowPool, ItsThreadsCarryItsNameAndEndWithIt) {
  {
    RowPool pool(3, "tvx-rows-test");
    pool.run(6, [](int) {});
    // Each thread names itself as it starts, maybe once the job has ended.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (threads_named("tvx-rows-test") < 3 && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(threads_named("tvx-rows-test"), 3);
  }
  EXPECT_EQ(threads_named("tvx-rows-test"), 0);
}

}  // namespace
}  // namespace tvx
