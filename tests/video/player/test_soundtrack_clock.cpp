// The soundtrack clock against a scripted played position, on a time source the test
// moves: it follows the sound (not the steady clock), holds where the sound will go on,
// and falls back to the steady clock without a jump once the sound is gone.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "audio/players/soundtrack_position.h"
#include "video/player/soundtrack_clock.h"

namespace tvx {
namespace {

using State = PlayedPosition::State;
// One block is 256 / 48000 s, about 5.333 ms; two of them are the 10,667 microseconds by which the
// playing script lets the picture run past its last block.
constexpr double BLOCK_S = 256.0 / 48000.0;

// One step of a script: the machine's time moves on, then one thing happens, then the
// clock is read (a negative expectation is not checked).
struct Step {
  enum Do { NOTHING, SOUND_PLAYS, SOUND_HOLDS, SOUND_ENDS, SOUND_GONE, RUN, HOLD, JUMP, RATE } what = NOTHING;
  double value = 0.0;  // media seconds (the sound's), microseconds (JUMP) or a rate
  double speed = 1.0;  // the sound's
  std::int64_t after_us = 0;
  std::int64_t expect_us = -1;
  double expect_speed = -1.0;
};

struct Script {
  std::string name;
  std::vector<Step> steps;
};

// Plays the sound's side through the shared cell and the picture's side through the clock's own
// calls, both on one hand-moved time. The clock's time source captures this, so a Rig must not be
// copied or moved. It follows the cell from the start, before any sound is published.
class Rig {
 public:
  Rig() : clock_([this] { return wall_; }) { clock_.follow(cell_); }

  void play(const Step& step) {
    // Time moves before the event, so a block is stamped with the very time at which the clock is
    // then read and its age is zero.
    wall_ += std::chrono::microseconds(step.after_us);
    const std::int64_t now_ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(wall_.time_since_epoch()).count();
    auto tell = [&](State state) { cell_->publish({state, step.value, now_ns, step.speed, BLOCK_S}); };
    switch (step.what) {
      case Step::NOTHING: break;
      case Step::SOUND_PLAYS: tell(State::PLAYING); break;
      case Step::SOUND_HOLDS: tell(State::HELD); break;
      case Step::SOUND_ENDS: tell(State::ENDED); break;
      case Step::SOUND_GONE: cell_->set_gone(); break;
      case Step::RUN: clock_.run(); break;
      case Step::HOLD: clock_.hold(); break;
      case Step::JUMP: clock_.jump_to(static_cast<std::int64_t>(step.value)); break;
      case Step::RATE: clock_.set_rate(step.value); break;
    }
  }
  SoundtrackClock& clock() { return clock_; }

 private:
  std::chrono::steady_clock::time_point wall_{std::chrono::seconds(1000)};
  std::shared_ptr<SoundtrackPosition> cell_ = std::make_shared<SoundtrackPosition>();
  SoundtrackClock clock_;
};

// Fixes the sound's speed at 1.0; a step whose sound runs at another speed has to be written as a
// full Step, as in the rate 2.0 script.
Step at(Step::Do what, double value, std::int64_t after_us, std::int64_t expect_us, double expect_speed = -1.0) {
  return Step{what, value, 1.0, after_us, expect_us, expect_speed};
}

TEST(SoundtrackClock, FollowsAScriptedSound) {
  // At rate 2.0, 2 ms after the block at 4.0 s the picture is at 4.004 s; once the sound ends at
  // 4.010 s, 100 ms more bring it to 4.210 s. When the sound never comes, the picture holds at 0
  // for 2 s and the steady clock counts from there, so 100 ms later it reads 100,000, not
  // 2,100,000. After a jump to 30 s, a block still at 10.005 s belongs to the old place and is
  // ignored.
  const std::vector<Script> scripts = {
      {"held before the sound is in the mix, then follows it",
       {at(Step::JUMP, 3'000'000, 0, 3'000'000), at(Step::RUN, 0, 0, 3'000'000, 1.0),
        at(Step::NOTHING, 0, 500'000, 3'000'000, 1.0), at(Step::SOUND_PLAYS, 3.0, 1'000, 3'000'000),
        at(Step::NOTHING, 0, 4'000, 3'004'000, 1.0)}},
      {"playing: runs from the last block, at most two blocks past it",
       {at(Step::RUN, 0, 0, 0), at(Step::JUMP, 10'000'000, 0, 10'000'000), at(Step::SOUND_PLAYS, 10.0, 0, 10'000'000),
        at(Step::NOTHING, 0, 2'000, 10'002'000, 1.0), at(Step::NOTHING, 0, 30'000, 10'010'667)}},
      {"paused: frozen with the picture, on again where the sound goes on",
       {at(Step::RUN, 0, 0, 0), at(Step::JUMP, 5'000'000, 0, 5'000'000), at(Step::SOUND_PLAYS, 5.0, 0, 5'000'000),
        at(Step::HOLD, 0, 2'000, 5'002'000, 0.0), at(Step::SOUND_HOLDS, 5.004, 3'000, 5'002'000, 0.0),
        at(Step::NOTHING, 0, 2'000'000, 5'002'000), at(Step::RUN, 0, 0, 5'004'000, 1.0),
        at(Step::SOUND_PLAYS, 5.004, 100'000, 5'004'000), at(Step::NOTHING, 0, 1'000, 5'005'000)}},
      {"seek pending: held at the new time until the sound is there",
       {at(Step::RUN, 0, 0, 0), at(Step::JUMP, 10'000'000, 0, 10'000'000), at(Step::SOUND_PLAYS, 10.0, 0, 10'000'000),
        at(Step::JUMP, 30'000'000, 1'000, 30'000'000), at(Step::SOUND_PLAYS, 10.005, 4'000, 30'000'000, 1.0),
        at(Step::SOUND_HOLDS, 30.0, 5'000, 30'000'000), at(Step::SOUND_PLAYS, 30.0, 50'000, 30'000'000),
        at(Step::NOTHING, 0, 3'000, 30'003'000)}},
      {"ended: the steady clock from where the picture stood",
       {at(Step::RUN, 0, 0, 0), at(Step::JUMP, 8'000'000, 0, 8'000'000), at(Step::SOUND_PLAYS, 8.0, 0, 8'000'000),
        at(Step::NOTHING, 0, 4'000, 8'004'000), at(Step::SOUND_ENDS, 8.005, 1'000, 8'005'000),
        at(Step::NOTHING, 0, 1'000'000, 9'005'000, 1.0), at(Step::JUMP, 2'000'000, 0, 2'000'000),
        at(Step::NOTHING, 0, 500'000, 2'500'000)}},
      {"gone (the sound could not start): the steady clock from the start point",
       {at(Step::JUMP, 1'000'000, 0, 1'000'000), at(Step::RUN, 0, 0, 1'000'000), at(Step::SOUND_GONE, 0, 100'000, 1'000'000),
        at(Step::NOTHING, 0, 250'000, 1'250'000, 1.0)}},
      {"rate 2.0: the sound's own speed between blocks, the picture's rate after it",
       {at(Step::RATE, 2.0, 0, 0), at(Step::RUN, 0, 0, 0, 2.0), at(Step::JUMP, 4'000'000, 0, 4'000'000),
        Step{Step::SOUND_PLAYS, 4.0, 2.0, 0, 4'000'000}, at(Step::NOTHING, 0, 2'000, 4'004'000, 2.0),
        at(Step::SOUND_ENDS, 4.010, 3'000, 4'010'000), at(Step::NOTHING, 0, 100'000, 4'210'000, 2.0)}},
      {"the sound never comes: given up after the limit, from the start point",
       {at(Step::RUN, 0, 0, 0), at(Step::NOTHING, 0, 1'999'000, 0), at(Step::NOTHING, 0, 1'000, 0),
        at(Step::NOTHING, 0, 100'000, 100'000, 1.0)}},
      {"the sound loops on its own: the picture goes on to its end",
       {at(Step::RUN, 0, 0, 0), at(Step::JUMP, 59'900'000, 0, 59'900'000), at(Step::SOUND_PLAYS, 59.9, 0, 59'900'000),
        at(Step::SOUND_PLAYS, 0.0, 5'000, 59'900'000), at(Step::NOTHING, 0, 50'000, 59'950'000),
        at(Step::JUMP, 0, 0, -1), at(Step::SOUND_PLAYS, 0.003, 0, 3'000), at(Step::NOTHING, 0, 1'000, 4'000)}},
  };
  for (const Script& script : scripts) {
    SCOPED_TRACE(script.name);
    // A new rig for each script, since the clock carries its state from step to step.
    Rig rig;
    for (std::size_t i = 0; i < script.steps.size(); ++i) {
      const Step& step = script.steps[i];
      rig.play(step);
      if (step.expect_us >= 0) {
        // The tolerance of 1 microsecond takes up rounding, such as two blocks being 10,666.67
        // microseconds.
        EXPECT_NEAR(rig.clock().now_us(), step.expect_us, 1) << "step " << i;
      }
      if (step.expect_speed >= 0.0) {
        // Waiting for the sound is not a pause: the speed stays at the rate while the time stands
        // still, and hold() is what brings it to 0.
        EXPECT_DOUBLE_EQ(rig.clock().speed(), step.expect_speed) << "step " << i;
      }
    }
  }
}

// A device whose clock runs 1 % slow against the machine's: over ten minutes of blocks
// the picture stands where the sound does, never where the steady clock would be.
TEST(SoundtrackClock, KeepsToASlowDeviceForTenMinutes) {
  std::chrono::steady_clock::time_point wall{std::chrono::seconds(1000)};
  auto cell = std::make_shared<SoundtrackPosition>();
  SoundtrackClock clock([&] { return wall; });
  clock.follow(cell);
  clock.run();
  // The slow device needs BLOCK_S / 0.99, about 5.387 ms of machine time, to play one block. Ten
  // minutes of sound thus take about 606 s, and a steady clock would end some 6 s ahead.
  const auto block = std::chrono::nanoseconds(static_cast<std::int64_t>(BLOCK_S * 1e9 / 0.99));
  double sound_s = 0.0;
  std::int64_t worst_us = 0;
  for (int i = 0; i < static_cast<int>(600.0 / BLOCK_S); ++i) {
    const std::int64_t heard = std::chrono::duration_cast<std::chrono::nanoseconds>(wall.time_since_epoch()).count();
    cell->publish({State::PLAYING, sound_s, heard, 1.0, BLOCK_S});
    wall += block / 2;  // read between two blocks, as the decoder does
    // Between blocks the clock runs at the published speed of 1.0, so half a block of machine time
    // adds BLOCK_S / 2 / 0.99. That is about 27 microseconds ahead of the device, and the next
    // block takes it back before it can add up.
    const std::int64_t expected = std::llround((sound_s + BLOCK_S / 2 / 0.99) * 1e6);
    worst_us = std::max(worst_us, std::abs(clock.now_us() - expected));
    // The remainder rather than a second half: integer division drops a nanosecond when the block
    // is odd, and the two parts must add up to a whole block.
    wall += block - block / 2;
    sound_s += BLOCK_S;
  }
  EXPECT_LE(worst_us, 2) << "the picture left the sound";
  // Rules out a close match reached after falling back to the steady clock.
  EXPECT_TRUE(clock.following());
}

}  // namespace
}  // namespace tvx
