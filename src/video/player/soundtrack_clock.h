// The clock of a picture that has a soundtrack: it follows where the sound stands at
// its output device, so that picture and sound stay together whatever the device's
// clock does (a sound card's crystal, the JACK dummy driver's timer). Between two
// positions it runs on the steady clock, never further than two device blocks past
// the last one; while the sound is not in its mix yet, or holds (paused, seeking, an
// underrun), it holds the picture where the sound will go on; once the sound is gone
// (ended, never started, no position told), it runs on the steady clock from where it
// stood. A sound that moves on its own (its own loop) is left until the player's next
// jump; one that does not come where the picture jumped is given up after a while.
//
// Threads: as SteadyMediaClock, every member from any thread (the owner's GUI thread
// drives, the decoding thread reads); each call is one short lock. The position it
// follows is written by the device's audio thread without a lock.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

#include "audio/players/soundtrack_position.h"
#include "video/decoder/media_clock.h"

namespace tvx {

class SoundtrackClock final : public PlayerClock {
 public:
  using TimeSource = SteadyMediaClock::TimeSource;

  // A sound that does not come where the picture waits for it within this much
  // running time is given up.
  static constexpr std::chrono::milliseconds AWAIT_LIMIT{2000};
  // A position this near where the picture waits is the sound arriving there.
  static constexpr std::int64_t MATCH_US = 250'000;
  // A position this far from where the picture stands is the sound moving on its own.
  static constexpr std::int64_t JUMP_US = 500'000;

  // Held at 0, rate 1, on the steady clock until it is given a sound to follow.
  explicit SoundtrackClock(TimeSource time = {});

  // Any thread: from now on the picture waits for the sound at where it stands, then
  // follows it (null: the steady clock alone).
  void follow(std::shared_ptr<const SoundtrackPosition> position);
  // Whether the clock follows a sound now (tests, the bench).
  bool following() const;

  std::int64_t now_us() const override;
  double speed() const override;
  void run() override;
  void hold() override;
  void jump_to(std::int64_t media_us) override;
  void set_rate(double rate) override;

 private:
  enum class Mode { STEADY, AWAIT, FOLLOW };
  using TimePoint = std::chrono::steady_clock::time_point;

  TimePoint wall() const;
  // With the lock held: moves between the modes on what the sound tells, and gives
  // the media time at `at`.
  std::int64_t update(TimePoint at) const;
  std::int64_t steady_at(TimePoint at) const;
  // With the lock held: runs on the steady clock from `media_us`, from `at` on.
  void to_steady(std::int64_t media_us, TimePoint at) const;

  TimeSource time_;
  mutable std::mutex mutex_;
  std::shared_ptr<const SoundtrackPosition> position_;
  // The steady clock: `anchor_media_us_` at `anchor_wall_`, moving at `rate_` while
  // `running_`; also where a held or waiting picture stands.
  mutable std::int64_t anchor_media_us_ = 0;
  mutable TimePoint anchor_wall_{};
  double rate_ = 1.0;
  bool running_ = false;
  mutable Mode mode_ = Mode::STEADY;
  mutable TimePoint await_since_{};  // running time waited for the sound counts from here
  mutable std::int64_t last_us_ = 0;  // the last media time given while following
  mutable std::optional<PlayedPosition> last_;  // the last position read
};

}  // namespace tvx
