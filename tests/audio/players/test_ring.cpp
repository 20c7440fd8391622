// The ring between the pre-mix worker and the device callback.
#include <atomic>
#include <deque>
#include <numeric>
#include <random>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "audio/players/ring.h"

namespace tvx {
namespace {

// Frames numbered from `first`: frame f holds (f, -f) on its two channels.
std::vector<float> frames(int first, int count) {
  std::vector<float> out;
  for (int f = first; f < first + count; ++f) {
    out.push_back(static_cast<float>(f));
    out.push_back(static_cast<float>(-f));
  }
  return out;
}

TEST(RingBuffer, BlocksWrapAroundTheEndInOrder) {
  RingBuffer ring(8, 2);
  std::vector<float> out(16, 99.0f);
  EXPECT_EQ(ring.read_into(out.data(), 8), 0u);  // empty: nothing moves
  EXPECT_EQ(out[0], 99.0f);

  EXPECT_EQ(ring.write(frames(0, 6).data(), 6), 6u);
  EXPECT_EQ(ring.read_into(out.data(), 4), 4u);
  EXPECT_EQ(std::vector<float>(out.begin(), out.begin() + 8), frames(0, 4));
  EXPECT_EQ(ring.write(frames(6, 6).data(), 6), 6u);  // two at the end, four wrap to the start
  EXPECT_EQ(ring.available_write(), 0u);
  EXPECT_EQ(ring.write(frames(12, 1).data(), 1), 0u);
  EXPECT_EQ(ring.read_into(out.data(), 8), 8u);
  EXPECT_EQ(out, frames(4, 8));
  EXPECT_EQ(ring.write(nullptr, 0), 0u);
  EXPECT_EQ(ring.read_into(out.data(), 0), 0u);
}

TEST(RingBuffer, WritesWhatFitsAndFlushEmptiesAtOnce) {
  RingBuffer ring(8, 2);
  ASSERT_EQ(ring.write(frames(0, 5).data(), 5), 5u);
  EXPECT_EQ(ring.write(frames(5, 10).data(), 10), 3u);  // the first three of the chunk
  ring.flush();
  EXPECT_EQ(ring.available_read(), 0u);
  EXPECT_EQ(ring.available_write(), 8u);
  ASSERT_EQ(ring.write(frames(100, 8).data(), 8), 8u);
  std::vector<float> out(16);
  ASSERT_EQ(ring.read_into(out.data(), 8), 8u);
  EXPECT_EQ(out, frames(100, 8));
}

// Random block sizes on both sides, checked against a plain queue.
TEST(RingBuffer, RandomBlocksMatchAQueue) {
  RingBuffer ring(37, 2);
  std::deque<float> expected;
  std::mt19937 random(7);
  int next = 0;
  for (int step = 0; step < 4000; ++step) {
    const int n = static_cast<int>(random() % 20);
    if (random() % 2) {
      const auto chunk = frames(next, n);
      const std::size_t written = ring.write(chunk.data(), static_cast<std::size_t>(n));
      EXPECT_EQ(written, std::min<std::size_t>(static_cast<std::size_t>(n), 37 - expected.size() / 2));
      expected.insert(expected.end(), chunk.begin(), chunk.begin() + static_cast<long>(written * 2));
      next += static_cast<int>(written);
    } else {
      std::vector<float> out(static_cast<std::size_t>(n) * 2);
      const std::size_t got = ring.read_into(out.data(), static_cast<std::size_t>(n));
      ASSERT_EQ(got, std::min<std::size_t>(static_cast<std::size_t>(n), expected.size() / 2));
      EXPECT_TRUE(std::equal(out.begin(), out.begin() + static_cast<long>(got * 2), expected.begin()));
      expected.erase(expected.begin(), expected.begin() + static_cast<long>(got * 2));
    }
  }
}

// Producer, consumer and a seeking thread at once, the producer flushing too (as a
// worker that takes a seek does), so that flushes overlap: the consumer only ever sees
// whole frames in increasing order (a flush skips some, never mixes old and new).
TEST(RingBuffer, ConsumerSeesOrderedFramesWhileFlushesRun) {
  RingBuffer ring(64, 2);
  std::atomic<bool> done{false};
  std::thread producer([&] {
    int next = 0;
    for (int round = 1; !done; ++round) {
      const auto chunk = frames(next, 16);
      next += static_cast<int>(ring.write(chunk.data(), 16));
      if (round % 7 == 0) ring.flush();
    }
  });
  std::thread seeker([&] {
    while (!done) {
      ring.flush();
      std::this_thread::yield();
    }
  });
  float last = -1.0f;
  std::vector<float> out(64);
  for (int block = 0; block < 20000; ++block) {
    const std::size_t got = ring.read_into(out.data(), 32);
    for (std::size_t f = 0; f < got; ++f) {
      ASSERT_EQ(out[2 * f + 1], -out[2 * f]);
      ASSERT_GT(out[2 * f], last);
      last = out[2 * f];
    }
  }
  done = true;
  producer.join();
  seeker.join();
}

}  // namespace
}  // namespace tvx
