// The counter behind the real-time tests: were it blind, they would all pass vacuously.
#include <cstdlib>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "support/alloc_counter.h"

namespace tvx {
namespace {

TEST(AllocationCounter, SeesTheHeapCallsOfMarkedThreadsOnly) {
  testing::AllocationCount counted;
  auto owned = std::make_unique<int>(1);
  void* volatile raw = std::malloc(16);  // volatile: the pair may not be elided
  std::free(raw);
  std::thread([] { auto unmarked = std::make_unique<long>(2); }).join();
  counted.stop();
  EXPECT_GE(counted.allocations(), 2);  // new and malloc, nothing of the other thread's
  EXPECT_EQ(counted.releases(), 1);
  owned.reset();  // after stop: not counted
  EXPECT_EQ(counted.releases(), 1);
}

}  // namespace
}  // namespace tvx
