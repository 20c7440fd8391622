/*
 * Moves interleaved frames through a fixed array using two counts that only grow: the producer
 * advances write_pos_, while reads and flushes advance read_pos_. A row index is a count modulo
 * the capacity, so full and empty differ without a spare row. Each side copies first and publishes
 * its count afterwards. A flush frees everything by raising read_pos_, once it has shut the
 * consumer out.
 */
#include "audio/players/ring.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace tvx {

RingBuffer::RingBuffer(std::size_t capacity_frames, int channels)
    : cap_(capacity_frames), channels_(channels) {
  // Thrown before allocating: a zero capacity would later divide by zero in the row computation.
  if (cap_ == 0 || channels_ < 1) throw std::invalid_argument("anneau audio sans capacité ou sans canal");
  buf_ = std::make_unique<float[]>(cap_ * static_cast<std::size_t>(channels_));
}

std::size_t RingBuffer::available_read() const {
  return static_cast<std::size_t>(write_pos_.load(std::memory_order_acquire) -
                                  read_pos_.load(std::memory_order_acquire));
}

std::size_t RingBuffer::available_write() const { return cap_ - available_read(); }

// Needs frames <= capacity, which write() ensures. With capacity 8, at 14 and 5 frames, row is 6:
// 2 frames go to rows 6 and 7, the other 3 to rows 0 to 2.
void ring_copy_in(float* ring, std::size_t capacity, int channels, std::uint64_t at, const float* src,
                  std::size_t frames) noexcept {
  const std::size_t ch = static_cast<std::size_t>(channels);
  const std::size_t row = static_cast<std::size_t>(at % capacity);
  const std::size_t first = std::min(frames, capacity - row);
  std::memcpy(ring + row * ch, src, first * ch * sizeof(float));
  if (first < frames) std::memcpy(ring, src + first * ch, (frames - first) * ch * sizeof(float));
}

void ring_copy_out(const float* ring, std::size_t capacity, int channels, std::uint64_t at, float* dst,
                   std::size_t frames) noexcept {
  const std::size_t ch = static_cast<std::size_t>(channels);
  const std::size_t row = static_cast<std::size_t>(at % capacity);
  const std::size_t first = std::min(frames, capacity - row);
  std::memcpy(dst, ring + row * ch, first * ch * sizeof(float));
  if (first < frames) std::memcpy(dst + first * ch, ring, (frames - first) * ch * sizeof(float));
}

std::size_t RingBuffer::write(const float* chunk, std::size_t frames) {
  if (frames == 0) return 0;
  const std::uint64_t w = write_pos_.load(std::memory_order_relaxed);
  // Acquire pairs with the release in read_into(), so a row counted as free has already been
  // copied out.
  const std::uint64_t r = read_pos_.load(std::memory_order_acquire);
  const std::size_t n = std::min(frames, cap_ - static_cast<std::size_t>(w - r));
  if (n == 0) return 0;
  ring_copy_in(buf_.get(), cap_, channels_, w, chunk, n);
  write_pos_.store(w + n, std::memory_order_release);
  return n;
}

std::size_t RingBuffer::read_into(float* out, std::size_t frames) noexcept {
  if (frames == 0) return 0;
  // Raised before flushing_ is tested, while flush() does the reverse. With sequentially
  // consistent order at least one side sees the other, so no copy overlaps a flush.
  reading_.store(true);
  if (flushing_.load() != 0) {
    reading_.store(false);
    return 0;
  }
  const std::uint64_t r = read_pos_.load();
  const std::uint64_t w = write_pos_.load(std::memory_order_acquire);
  const std::size_t n = std::min(frames, static_cast<std::size_t>(w - r));
  if (n > 0) {
    ring_copy_out(buf_.get(), cap_, channels_, r, out, n);
    read_pos_.store(r + n, std::memory_order_release);
  }
  reading_.store(false);
  return n;
}

void RingBuffer::flush() noexcept {
  flushing_.fetch_add(1);
  while (reading_.load()) std::this_thread::yield();
  // Overlapping flushes each move the start up to the end they saw; it never moves back.
  const std::uint64_t w = write_pos_.load(std::memory_order_acquire);
  std::uint64_t r = read_pos_.load();
  // A failed exchange reloads r, and the loop ends if another flush has already reached w.
  while (r < w && !read_pos_.compare_exchange_weak(r, w)) {
  }
  flushing_.fetch_sub(1);
}

}  // namespace tvx
