// Position polling: the progress rule, the end of the played window, loops and the
// file's length, one tick at a time against a scripted media player.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/models/cue_media.h"
#include "fake_player_window.h"
#include "video/player/position_poll.h"

namespace tvx {
namespace {

using test::FakeMediaPlayer;
using testing::commands_of;
using testing::seeks_of;

// Positions and length are in milliseconds but the trim times in seconds; an end_time of -1 means
// no trimmed end.
struct ProgressCase {
  double pos_ms, dur_ms, start_time, end_time, expected;
};

TEST(ProgressionDansFenetre, IsAFractionOfThePlayedWindow) {
  // Progress is (position - start) / (end - start), held between 0 and 1, the trimmed end taking
  // the place of the file's length. 7,800 ms against an end of 15.6 s gives 0.5, where the whole
  // file would give about 0.26. At 15 s in a window from 10 to 20 s it is 5 / 10. An empty or
  // reversed window gives 0.
  const ProgressCase cases[] = {
      {15250, 30500, 0, -1, 0.5},
      {7800, 30500, 0, 15.6, 0.5},   // the trimmed window, not the file
      {15000, 0, 10, 20, 0.5},       // no length yet, but a trimmed end
      {5000, 30500, 10, -1, 0.0},    // before the window
      {25000, 30500, 0, 20, 1.0},    // after it
      {10000, 20000, -5, -1, 0.5},   // a negative start counts as 0
      {5000, 0, 0, -1, 0.0},         // no length, no trimmed end
      {5000, 30000, 10, 10, 0.0},    // trimmed end at the start
      {5000, 30000, 10, 8, 0.0},     // trimmed end before the start
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(progression_dans_fenetre(c.pos_ms, c.dur_ms, c.start_time, c.end_time), c.expected)
        << c.pos_ms << " " << c.dur_ms << " " << c.start_time << " " << c.end_time;
  }
}

class PositionPollTest : public ::testing::Test {
 protected:
  // The callbacks capture the fixture and the poll works on its media and parent, so a poll must
  // not outlive the test that made it. It comes back already started; the trim reads start, end,
  // loop.
  std::unique_ptr<PositionPoll> make(PollTrim trim, bool with_end = true) {
    PositionPoll::Callbacks callbacks;
    callbacks.on_duration = [this](const CuePtr&) {
      ++durations;
      duration_seen_progress = cue->_play_progress;
      duration_seen_length = cue->_file_duration;
    };
    if (with_end) callbacks.on_end = [this] { ++ends; };
    callbacks.on_loop = [this] { ++loops_reported; };
    // The last argument gives 25 frames a second, so a frame lasts 40 ms; the end times expected
    // below rest on it.
    auto poll = std::make_unique<PositionPoll>(media, &parent, cue, trim, std::move(callbacks), [] { return 25.0; });
    poll->start();
    return poll;
  }
  // Runs the tick by a direct call, so results depend neither on an event loop nor on real time.
  void tick_at(PositionPoll& poll, std::int64_t pos) {
    media.report_position(pos);
    poll._poll_position();
  }

  FakeMediaPlayer media;
  QObject parent;
  std::shared_ptr<VideoCue> cue = std::make_shared<VideoCue>();
  int durations = 0;
  int ends = 0;
  int loops_reported = 0;
  double duration_seen_progress = -1;
  double duration_seen_length = -1;
};

TEST_F(PositionPollTest, EndsOnTheLastFrameOfAnUntrimmedFileOnce) {
  media.report_duration(10000);  // 25 frames a second: the last frame shows at 9,960 ms
  auto poll = make({});
  for (std::int64_t pos : {0, 5000, 9500, 9900, 9950}) {
    tick_at(*poll, pos);
    EXPECT_EQ(ends, 0) << "still half a second of the show at " << pos;
  }
  tick_at(*poll, 9960);
  EXPECT_EQ(ends, 1);
  tick_at(*poll, 9990);
  tick_at(*poll, 10000);
  EXPECT_EQ(ends, 1);
  EXPECT_DOUBLE_EQ(cue->_play_position_sec, 10.0);
  EXPECT_DOUBLE_EQ(cue->_play_progress, 1.0);
}

TEST_F(PositionPollTest, EndsAtTheTrimmedEndOrTheFileEndWhicheverComesFirst) {
  struct Case {
    double end_time;
    std::int64_t dur, before, at;
  };
  // A trimmed end is met at its own time: 4,990 ms is within a frame of 5,000 and still does not
  // end. An end of 40 s lies past the 30 s file, so the last frame decides: 30,000 - 40 = 29,960
  // ms.
  for (const Case& c : {Case{5.0, 30000, 4990, 5000}, Case{40.0, 30000, 29900, 29960}}) {
    media.report_duration(c.dur);
    ends = 0;
    auto poll = make({0.0, c.end_time, false});
    tick_at(*poll, c.before);
    EXPECT_EQ(ends, 0) << c.end_time;
    tick_at(*poll, c.at);
    EXPECT_EQ(ends, 1) << c.end_time;
  }
}

TEST_F(PositionPollTest, LoopingCueGoesBackToItsStartAndCountsEachLoop) {
  media.report_duration(10000);
  auto poll = make({2.0, 8.0, true});
  tick_at(*poll, 2000);
  for (int pass = 1; pass <= 3; ++pass) {
    tick_at(*poll, 8010);
    // The parentheses build a vector of pass copies of 2000, so the second pass expects {2000,
    // 2000}: exactly one seek per loop.
    ASSERT_EQ(seeks_of(media), std::vector<std::int64_t>(static_cast<std::size_t>(pass), 2000));
    // The count comes from a tick that sees the position fallen back, here one frame after
    // wherever the seek left the player.
    tick_at(*poll, media.position() + 40);
    EXPECT_EQ(cue->_loops_done, pass);
  }
  EXPECT_EQ(loops_reported, 3);
  EXPECT_EQ(ends, 0);
}

// Sought in its last frames while it plays, the back end decodes nothing more: the
// media player's own end of media loops an untrimmed cue.
TEST_F(PositionPollTest, LoopingCueLeavesTheFileEndToTheMediaPlayer) {
  media.report_duration(10000);
  auto poll = make({2.0, -1.0, true});
  for (std::int64_t pos : {2000, 9500, 9960, 10000}) tick_at(*poll, pos);
  EXPECT_TRUE(seeks_of(media).empty());
  EXPECT_EQ(ends, 0);
}

TEST_F(PositionPollTest, ShortLoopWindowRewindsWithoutCounting) {
  media.report_duration(10000);
  auto poll = make({2.0, 3.0, true});
  tick_at(*poll, 2000);
  tick_at(*poll, 3000);
  EXPECT_EQ(seeks_of(media).back(), 2000);
  tick_at(*poll, 2040);
  // The fall from 3,000 to 2,040 ms is too small to count as a loop, unlike the one from 20,000 to
  // 5,000 in the next test.
  EXPECT_EQ(cue->_loops_done, 0);
}

TEST_F(PositionPollTest, OperatorSeekBackCountsOnlyOnALoopingCue) {
  media.report_duration(60000);
  // Both passes share the cue; starting the second poll clears the 1 left by the first.
  for (bool loop : {true, false}) {
    auto poll = make({0.0, -1.0, loop});
    tick_at(*poll, 20000);
    tick_at(*poll, 5000);
    EXPECT_EQ(cue->_loops_done, loop ? 1 : 0) << loop;
  }
}

TEST_F(PositionPollTest, LiveStreamWithoutLengthPublishesOnlyItsPosition) {
  cue->_play_progress = 0.25;
  auto poll = make({});
  for (std::int64_t pos : {0, 40000, 900000}) tick_at(*poll, pos);
  EXPECT_EQ(durations, 0);
  EXPECT_DOUBLE_EQ(cue->_file_duration, 0.0);
  EXPECT_DOUBLE_EQ(cue->_play_progress, 0.25);
  EXPECT_DOUBLE_EQ(cue->_play_position_sec, 900.0);
  EXPECT_EQ(ends, 0);
}

TEST_F(PositionPollTest, LengthIsToldOnceAfterItIsWrittenAndBeforeTheProgress) {
  // The tick that tells the length also makes the progress 15,250 / 30,500 = 0.5, so finding 0.75
  // in the callback proves it ran before that write.
  cue->_play_progress = 0.75;
  auto poll = make({});
  tick_at(*poll, 0);
  media.report_duration(30500);
  tick_at(*poll, 15250);
  tick_at(*poll, 16000);
  EXPECT_EQ(durations, 1);
  EXPECT_DOUBLE_EQ(duration_seen_length, 30.5);
  EXPECT_DOUBLE_EQ(duration_seen_progress, 0.75);
}

TEST_F(PositionPollTest, StartResetsLoopsAndWithoutEndCallbackStopsTheMedia) {
  cue->_loops_done = 7;
  media.report_duration(1000);
  auto poll = make({}, false);
  EXPECT_EQ(cue->_loops_done, 0);
  EXPECT_TRUE(poll->running());
  // The last frame of 1,000 ms shows at 960, so 990 is past the end; without on_end the poll stops
  // the player itself.
  tick_at(*poll, 990);
  EXPECT_EQ(commands_of(media), std::vector<std::string>{"stop"});
  poll->stop();
  EXPECT_FALSE(poll->running());
  poll->stop();
}

TEST(PositionPoll, StopWithoutStartDoesNothing) {
  FakeMediaPlayer media;
  QObject parent;
  PositionPoll poll(media, &parent, std::make_shared<VideoCue>(), {}, {});
  poll.stop();
  EXPECT_FALSE(poll.running());
}

TEST(PositionPoll, AFailingCallbackEndsOnlyThatTick) {
  FakeMediaPlayer media;
  media.report_duration(10000);
  QObject parent;
  auto cue = std::make_shared<VideoCue>();
  int ends = 0;
  PositionPoll::Callbacks callbacks;
  callbacks.on_duration = [](const CuePtr&) { throw std::runtime_error("listener"); };
  callbacks.on_end = [&] { ++ends; };
  PositionPoll poll(media, &parent, cue, {}, std::move(callbacks));
  poll.start();
  media.report_position(1000);
  poll._poll_position();
  // The length is written before the listener is called, so it survives the throw.
  EXPECT_DOUBLE_EQ(cue->_file_duration, 10.0);
  media.report_position(2000);
  poll._poll_position();
  EXPECT_DOUBLE_EQ(cue->_play_position_sec, 2.0);
  // 2,000 / 10,000: this tick got as far as the progress, so the listener did not throw again.
  EXPECT_DOUBLE_EQ(cue->_play_progress, 0.2);
}

}  // namespace
}  // namespace tvx
