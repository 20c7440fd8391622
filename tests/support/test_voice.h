// Voices for the device-layer tests: each adds `value + k` (k: its frame index) on
// every channel for a fixed number of frames, or for ever, and keeps its end to the
// frame; and what the device thread said of them.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "audio/backends/voice.h"

namespace tvx::testing {

class RampVoice final : public Voice {
 public:
  // `frames` = UNKNOWN_FRAMES: plays for ever. `announce`: whether it says its end ahead.
  RampVoice(float value, std::uint64_t frames, bool announce = true)
      : value_(value), frames_(frames), announce_(announce) {}

  bool render(const VoiceBlock& block) noexcept override {
    std::size_t n = block.frames;
    if (frames_ != UNKNOWN_FRAMES) n = static_cast<std::size_t>(std::min<std::uint64_t>(n, frames_ - played_));
    for (std::size_t f = 0; f < n; ++f) {
      for (int c = 0; c < block.channels; ++c) {
        block.out[f * static_cast<std::size_t>(block.channels) + static_cast<std::size_t>(c)] +=
            value_ + static_cast<float>(played_ + f);
      }
    }
    played_ += n;
    return frames_ == UNKNOWN_FRAMES || played_ < frames_;
  }
  std::uint64_t frames_left() const noexcept override {
    return announce_ && frames_ != UNKNOWN_FRAMES ? frames_ - played_ : UNKNOWN_FRAMES;
  }

 private:
  const float value_;
  const std::uint64_t frames_;
  const bool announce_;
  std::uint64_t played_ = 0;  // audio thread
};

// Adds a constant `value` on every channel, for `frames` frames or for ever.
class ConstantVoice final : public Voice {
 public:
  ConstantVoice(float value, std::uint64_t frames) : value_(value), frames_(frames) {}
  bool render(const VoiceBlock& block) noexcept override {
    std::size_t n = block.frames;
    if (frames_ != UNKNOWN_FRAMES) n = static_cast<std::size_t>(std::min<std::uint64_t>(n, frames_ - played_.load()));
    for (std::size_t i = 0; i < n * static_cast<std::size_t>(block.channels); ++i) block.out[i] += value_;
    played_.fetch_add(n);
    return frames_ == UNKNOWN_FRAMES || played_.load() < frames_;
  }
  std::uint64_t played() const { return played_.load(); }  // any thread

 private:
  const float value_;
  const std::uint64_t frames_;
  std::atomic<std::uint64_t> played_{0};
};

// The ends reported for a set of voices, in order; any thread may wait for them.
class Ends {
 public:
  std::function<void(VoiceEnd)> callback(int id) {
    return [this, id](VoiceEnd end) {
      std::lock_guard lock(mutex_);
      ends_.push_back({id, end});
      changed_.notify_all();
    };
  }
  // Waits (at most a generous bound that only keeps a broken test from hanging) for
  // `n` ends in all.
  bool wait(std::size_t n, double bound_s = 10.0) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::duration<double>(bound_s), [&] { return ends_.size() >= n; });
  }
  std::vector<std::pair<int, VoiceEnd>> list() {
    std::lock_guard lock(mutex_);
    return ends_;
  }
  std::size_t size() {
    std::lock_guard lock(mutex_);
    return ends_.size();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::pair<int, VoiceEnd>> ends_;
};

}  // namespace tvx::testing
