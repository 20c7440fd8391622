// The renderer's pool: every task of a job runs once, jobs follow one another, and a
// task's error reaches the caller after the others ended.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "video/render/row_pool.h"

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

}  // namespace
}  // namespace tvx
