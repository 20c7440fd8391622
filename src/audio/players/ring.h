// A fixed ring of interleaved 32-bit float frames between one producer (a pre-mix
// worker) and one consumer (a device callback), without a lock on either side:
// writing and reading never wait and move what they can.
//
// Threads: write() and available_write() on the producer's thread; read_into() and
// available_read() on the consumer's; flush() on any other thread or the producer's
// (several at once), without a lock.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace tvx {

// Frames copied into and out of a ring of `capacity` rows of `channels` interleaved
// floats, starting at frame count `at` and wrapping at the ring's end.
void ring_copy_in(float* ring, std::size_t capacity, int channels, std::uint64_t at, const float* src,
                  std::size_t frames) noexcept;
void ring_copy_out(const float* ring, std::size_t capacity, int channels, std::uint64_t at, float* dst,
                   std::size_t frames) noexcept;

class RingBuffer {
 public:
  // Allocates capacity_frames × channels floats, zero-filled; never reallocated.
  RingBuffer(std::size_t capacity_frames, int channels);

  std::size_t capacity() const { return cap_; }
  int channels() const { return channels_; }
  std::size_t available_read() const;
  std::size_t available_write() const;

  // Copies the first frames of `chunk` (frames × channels), as many as fit, and
  // returns how many; the rest stay the caller's.
  std::size_t write(const float* chunk, std::size_t frames);
  // Copies at most `frames` frames into the first rows of `out` and returns how
  // many; rows beyond stay untouched. Never waits: while a flush runs it moves
  // nothing.
  std::size_t read_into(float* out, std::size_t frames) noexcept;
  // Empties the ring at once (a seek). Waits only for a read in progress to finish.
  void flush() noexcept;

 private:
  const std::size_t cap_;
  const int channels_;
  std::unique_ptr<float[]> buf_;
  // Frame counts since construction: the ring holds write_pos_ - read_pos_ frames.
  std::atomic<std::uint64_t> read_pos_{0};
  std::atomic<std::uint64_t> write_pos_{0};
  // Flushes under way keep the consumer out while they move read_pos_; the consumer
  // says when it is copying, so that no freed row is read while the producer refills it.
  std::atomic<int> flushing_{0};
  std::atomic<bool> reading_{false};
};

}  // namespace tvx
