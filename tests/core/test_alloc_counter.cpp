// The counter behind the real-time tests: were it blind, they would all pass vacuously.
#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>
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

// The forms the library uses behind our back (a stable sort's buffer is a nothrow
// new) must meet the same release as the plain ones, or a sanitizer stops the run.
TEST(AllocationCounter, SeesEveryFormOfNewAndDelete) {
  struct alignas(64) Wide {
    char bytes[64];
  };
  testing::AllocationCount counted;
  // volatile: the pairs may not be elided
  int* volatile one = new (std::nothrow) int(1);
  delete one;
  int* volatile four = new (std::nothrow) int[4];
  delete[] four;
  Wide* volatile wide = new Wide;
  delete wide;
  Wide* volatile wides = new Wide[2];
  delete[] wides;
  Wide* volatile spare = new (std::nothrow) Wide;
  delete spare;
  {
    std::vector<int> values(1000, 1);
    std::stable_sort(values.begin(), values.end());
  }
  counted.stop();
  EXPECT_GE(counted.allocations(), 7);
  EXPECT_EQ(counted.allocations(), counted.releases());
}

}  // namespace
}  // namespace tvx
