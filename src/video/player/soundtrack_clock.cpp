#include "video/player/soundtrack_clock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace tvx {

namespace {

std::int64_t media_us(const PlayedPosition& at) { return std::llround(at.media_s * 1e6); }

std::int64_t ns_of(std::chrono::steady_clock::time_point at) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
}

// Where a playing sound stands at `at_ns`: its block's first frame moved on by the
// time since it was heard, no further than two blocks past it.
std::int64_t playing_at(const PlayedPosition& at, std::int64_t at_ns) {
  const double since_us = static_cast<double>(at_ns - at.heard_ns) / 1000.0 * at.speed;
  const double cap_us = 2.0 * at.block_s * at.speed * 1e6;
  return media_us(at) + std::llround(std::min(since_us, cap_us));
}

}  // namespace

SoundtrackClock::SoundtrackClock(TimeSource time) : time_(std::move(time)) {}

SoundtrackClock::TimePoint SoundtrackClock::wall() const { return time_ ? time_() : std::chrono::steady_clock::now(); }

std::int64_t SoundtrackClock::steady_at(TimePoint at) const {
  if (!running_) return anchor_media_us_;
  const double elapsed_us = std::chrono::duration<double, std::micro>(at - anchor_wall_).count();
  return anchor_media_us_ + std::llround(elapsed_us * rate_);
}

void SoundtrackClock::to_steady(std::int64_t media_us, TimePoint at) const {
  mode_ = Mode::STEADY;
  anchor_media_us_ = media_us;
  anchor_wall_ = at;
}

std::int64_t SoundtrackClock::update(TimePoint at) const {
  if (mode_ == Mode::STEADY || !position_) return steady_at(at);
  const bool gone = position_->gone();
  if (std::optional<PlayedPosition> read = position_->read()) last_ = read;
  const bool ended = gone || (last_ && last_->state == PlayedPosition::State::ENDED);

  if (mode_ == Mode::AWAIT) {
    if (ended) {
      to_steady(anchor_media_us_, at);
      return anchor_media_us_;
    }
    if (!last_ || std::llabs(media_us(*last_) - anchor_media_us_) > MATCH_US) {
      // Not there yet (not in its mix, or still where it was before the jump).
      if (running_ && at - await_since_ >= AWAIT_LIMIT) to_steady(anchor_media_us_, at);
      return anchor_media_us_;
    }
    mode_ = Mode::FOLLOW;
    last_us_ = anchor_media_us_;
  }

  if (ended) {
    // From where the picture stood: no jump, then the steady clock.
    std::int64_t from = running_ ? last_us_ : anchor_media_us_;
    if (running_ && last_ && !gone) from = std::max(from, playing_at(*last_, ns_of(at)));
    to_steady(from, at);
    return from;
  }
  if (!running_) return anchor_media_us_;
  const std::int64_t value =
      last_->state == PlayedPosition::State::PLAYING ? playing_at(*last_, ns_of(at)) : media_us(*last_);
  if (std::llabs(value - last_us_) > JUMP_US) {
    // The sound moved on its own (its own loop, a seek the picture has not had yet):
    // the picture goes on from where it stands until it jumps itself.
    to_steady(last_us_, at);
    return last_us_;
  }
  last_us_ = value;
  return value;
}

void SoundtrackClock::follow(std::shared_ptr<const SoundtrackPosition> position) {
  const auto at = wall();
  std::lock_guard lock(mutex_);
  anchor_media_us_ = update(at);
  anchor_wall_ = at;
  position_ = std::move(position);
  last_.reset();
  mode_ = position_ && !position_->gone() ? Mode::AWAIT : Mode::STEADY;
  await_since_ = at;
}

bool SoundtrackClock::following() const {
  const auto at = wall();
  std::lock_guard lock(mutex_);
  update(at);
  return mode_ == Mode::FOLLOW;
}

std::int64_t SoundtrackClock::now_us() const {
  const auto at = wall();
  std::lock_guard lock(mutex_);
  return update(at);
}

double SoundtrackClock::speed() const {
  const auto at = wall();
  std::lock_guard lock(mutex_);
  update(at);
  if (!running_) return 0.0;
  // A picture waiting for its sound is due any moment: the decoder keeps looking.
  if (mode_ == Mode::FOLLOW && last_ && last_->state == PlayedPosition::State::PLAYING) return last_->speed;
  return rate_;
}

void SoundtrackClock::run() {
  const auto at = wall();
  std::lock_guard lock(mutex_);
  if (running_) return;
  update(at);
  anchor_wall_ = at;
  running_ = true;
  await_since_ = at;
}

void SoundtrackClock::hold() {
  const auto at = wall();
  std::lock_guard lock(mutex_);
  anchor_media_us_ = update(at);
  anchor_wall_ = at;
  running_ = false;
}

void SoundtrackClock::jump_to(std::int64_t media_us) {
  const auto at = wall();
  std::lock_guard lock(mutex_);
  anchor_media_us_ = media_us;
  anchor_wall_ = at;
  if (position_ && !position_->gone()) {
    mode_ = Mode::AWAIT;
    await_since_ = at;
  } else {
    mode_ = Mode::STEADY;
  }
}

void SoundtrackClock::set_rate(double rate) {
  const auto at = wall();
  std::lock_guard lock(mutex_);
  if (mode_ == Mode::STEADY) {
    // The time reached so far stays; only what follows moves at the new rate.
    anchor_media_us_ = steady_at(at);
    anchor_wall_ = at;
  }
  rate_ = rate;
}

}  // namespace tvx
