/*
 * Carries sound blocks from a capture callback to a feeder thread through a ring and a counting
 * semaphore. captured() writes and posts; run() wakes and delivers pieces of at most block_frames_
 * until the ring is empty. stop() first sets the flag that captured() and lost() check, then wakes
 * and joins the feeder.
 */
#include "video/live_inputs/capture_feed.h"

#include <cerrno>

#include "core/owned_thread.h"

namespace tvx {

CaptureFeed::CaptureFeed(int channels, std::size_t block_frames, Deliver deliver, Lost on_lost)
    : channels_(channels),
      block_frames_(block_frames),
      deliver_(std::move(deliver)),
      on_lost_(std::move(on_lost)),
      ring_(RING_BLOCKS * block_frames, channels),
      scratch_(block_frames * static_cast<std::size_t>(channels), 0.0f) {
  sem_init(&wake_, 0, 0);
}

CaptureFeed::~CaptureFeed() {
  stop();
  sem_destroy(&wake_);
}

void CaptureFeed::captured(const float* block, std::size_t frames) noexcept {
  if (stopped_.load(std::memory_order_acquire)) return;
  ring_.write(block, frames);
  sem_post(&wake_);
}

void CaptureFeed::lost(const std::string& why) noexcept {
  if (stopped_.load(std::memory_order_acquire) || !on_lost_) return;
  try {
    on_lost_(why);
  } catch (...) {
  }
}

void CaptureFeed::start() {
  feeder_ = OwnedThread("tvx-in-vid-snd", [this](std::stop_token stop) { run(stop); });
}

void CaptureFeed::stop() noexcept {
  if (stopped_.exchange(true)) return;
  feeder_.request_stop();
  // A feeder asleep in sem_wait cannot see the stop request; this post wakes it so that it can
  // leave its loop.
  sem_post(&wake_);
  // The feeder uses this object: joined however long a delivery takes.
  while (!feeder_.join_for(1.0)) {
  }
}

void CaptureFeed::run(const std::stop_token& stop) {
  while (!stop.stop_requested()) {
    while (sem_wait(&wake_) != 0 && errno == EINTR) {
    }
    std::size_t n = 0;
    // One wake-up drains the whole ring, so a later post for blocks already taken reads zero
    // frames and waits again.
    while (!stop.stop_requested() && (n = ring_.read_into(scratch_.data(), block_frames_)) > 0) {
      deliver_(scratch_.data(), n);
    }
  }
}

}  // namespace tvx
