// The clock a picture is presented against: where the media stands now, in media
// time. The decoder only reads it; the player that owns it drives it (run, hold,
// jump, rate). The steady clock here follows the machine's monotonic time; a clock
// that follows a soundtrack's played position implements the same two interfaces.
//
// Threads: every member of both clocks may be called from any thread (the owner's
// GUI thread drives, the decoding thread reads); each call is one short lock.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>

namespace tvx {

class MediaClock {
 public:
  virtual ~MediaClock();
  // Media time now, in microseconds.
  virtual std::int64_t now_us() const = 0;
  // Media microseconds per microsecond of the machine's time, right now; 0.0 while the
  // clock holds. The decoder sleeps by it until a picture is due.
  virtual double speed() const = 0;
};

// What a media player drives of its clock.
class PlayerClock : public MediaClock {
 public:
  virtual void run() = 0;
  virtual void hold() = 0;
  virtual void jump_to(std::int64_t media_us) = 0;
  // Any positive rate; the caller refuses others.
  virtual void set_rate(double rate) = 0;
};

class SteadyMediaClock final : public PlayerClock {
 public:
  using TimeSource = std::function<std::chrono::steady_clock::time_point()>;

  // Held at 0, rate 1. `time` (empty: the steady clock) is the machine's time.
  explicit SteadyMediaClock(TimeSource time = {});

  std::int64_t now_us() const override;
  double speed() const override;
  void run() override;
  void hold() override;
  void jump_to(std::int64_t media_us) override;
  void set_rate(double rate) override;

 private:
  std::chrono::steady_clock::time_point wall() const;
  // Media time at `at`, with the lock held.
  std::int64_t media_at(std::chrono::steady_clock::time_point at) const;

  TimeSource time_;
  mutable std::mutex mutex_;
  // Media time `anchor_media_us_` at machine time `anchor_wall_`, moving at `rate_`
  // while `running_`.
  std::int64_t anchor_media_us_ = 0;
  std::chrono::steady_clock::time_point anchor_wall_{};
  double rate_ = 1.0;
  bool running_ = false;
};

}  // namespace tvx
