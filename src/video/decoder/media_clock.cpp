/*
 * Derives media time from an anchor, a media time paired with a machine time, and a rate; run,
 * hold and set_rate move the anchor under the mutex so that the time already reached is kept.
 */
#include "video/decoder/media_clock.h"

#include <cmath>
#include <utility>

namespace tvx {

MediaClock::~MediaClock() = default;

SteadyMediaClock::SteadyMediaClock(TimeSource time) : time_(std::move(time)) {}

std::chrono::steady_clock::time_point SteadyMediaClock::wall() const {
  return time_ ? time_() : std::chrono::steady_clock::now();
}

std::int64_t SteadyMediaClock::media_at(std::chrono::steady_clock::time_point at) const {
  if (!running_) return anchor_media_us_;
  const double elapsed_us = std::chrono::duration<double, std::micro>(at - anchor_wall_).count();
  // At rate 2.0, 500 us after an anchor at 1000 read as 1000 + 1000 = 2000.
  return anchor_media_us_ + std::llround(elapsed_us * rate_);
}

std::int64_t SteadyMediaClock::now_us() const {
  const auto at = wall();
  std::lock_guard lock(mutex_);
  return media_at(at);
}

double SteadyMediaClock::speed() const {
  std::lock_guard lock(mutex_);
  return running_ ? rate_ : 0.0;
}

void SteadyMediaClock::run() {
  const auto at = wall();
  std::lock_guard lock(mutex_);
  // Moving the anchor of a running clock would drop the time elapsed since it.
  if (running_) return;
  anchor_wall_ = at;
  running_ = true;
}

void SteadyMediaClock::hold() {
  const auto at = wall();
  std::lock_guard lock(mutex_);
  // Must precede clearing running_, after which media_at returns the old anchor.
  anchor_media_us_ = media_at(at);
  running_ = false;
}

void SteadyMediaClock::jump_to(std::int64_t media_us) {
  const auto at = wall();
  std::lock_guard lock(mutex_);
  anchor_media_us_ = media_us;
  anchor_wall_ = at;
}

void SteadyMediaClock::set_rate(double rate) {
  const auto at = wall();
  std::lock_guard lock(mutex_);
  // The time reached so far stays; only what follows moves at the new rate.
  anchor_media_us_ = media_at(at);
  // With the old machine time, the elapsed part would count twice.
  anchor_wall_ = at;
  rate_ = rate;
}

}  // namespace tvx
