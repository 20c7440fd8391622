// Editing rules of the timeline: snapping, pre-wait moves and edge trims.
#include "core/models/timeline_editing.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/models/cue_control.h"
#include "core/models/cue_media.h"

namespace tvx {
namespace {

// The expected order shows that points are neither sorted nor made unique. One 0.0 survives when
// the fade's id is passed, so it is not the fade's; the fade accounts for 1.0 (end of its
// pre-wait), 3.0 (1.0 + 2.0 of fading) and the other 0.0. The go-to sits at 4.0 because the
// post-wait runs from the fade's action: 1.0 + 3.0, not from its end at 3.0.
TEST(TimelineEditing, SnapTargetsOfABlock) {
  auto fade = std::make_shared<FadeCue>();
  fade->fade_duration = 2.0;
  fade->pre_wait = 1.0;
  fade->auto_continue = true;
  fade->post_wait = 3.0;
  auto go_to = std::make_shared<GoToCue>();  // instant, at 4.0
  const std::vector<Block> blocks = compute_blocks({fade, go_to});
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(points_daccroche(blocks[0]), (std::vector<double>{0.0, 1.0, 3.0, 0.0, 4.0}));
  EXPECT_EQ(points_daccroche(blocks[0], fade->id), (std::vector<double>{0.0, 4.0}));
}

TEST(TimelineEditing, Snap) {
  struct Case {
    double value;
    std::vector<double> targets;
    double tolerance;
    double expected;
  };
  // The nearest target within tolerance wins, whatever its place in the list: from 5.0, the
  // distances to 9.0, 5.5 and 4.6 are 4.0, 0.5 and 0.4. With no target in reach the value comes
  // back unchanged. 5.25 and 0.25 are exact in binary, so that row really tests the limit itself.
  const std::vector<Case> cases{
      {5.0, {4.0, 6.0}, 1.0, 4.0},  // first of two equally near
      {5.0, {4.0, 6.0}, 0.5, 5.0},
      {5.0, {5.25}, 0.25, 5.25},  // at the tolerance exactly
      {5.0, {}, 1.0, 5.0},
      {5.0, {4.0}, 0.0, 5.0},
      {5.0, {9.0, 5.5, 4.6}, 1.0, 4.6},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(snap(c.value, c.targets, c.tolerance), c.expected) << c.value;
}

TEST(TimelineEditing, PreWaitSetAndShift) {
  Cue cue(CueType::SEPARATOR);
  cue.pre_wait = 1.0;
  // The result tells whether the cue changed, not whether the request was valid: -2.0 is clamped
  // to 0.0, which changes 1.0 but not the 0.0 left by the first call.
  EXPECT_TRUE(set_pre_wait(cue, -2.0));
  EXPECT_DOUBLE_EQ(cue.pre_wait, 0.0);
  EXPECT_FALSE(set_pre_wait(cue, -2.0));
  EXPECT_TRUE(set_pre_wait(cue, 1.5));
  // A difference of 1e-10 counts as no change, and the stored value must stay exactly as it was.
  EXPECT_FALSE(set_pre_wait(cue, 1.5 + 1e-10));
  EXPECT_DOUBLE_EQ(cue.pre_wait, 1.5);

  cue.pre_wait = 1.0;
  EXPECT_TRUE(shift_pre_wait(cue, -3.0));
  EXPECT_DOUBLE_EQ(cue.pre_wait, 0.0);
  EXPECT_FALSE(shift_pre_wait(cue, -3.0));
  cue.pre_wait = -4.0;  // a negative pre-wait counts as none
  // The shift starts from 0.0 and not from -4.0, otherwise -3.5 would be clamped and the cue would
  // stay at 0.0.
  EXPECT_TRUE(shift_pre_wait(cue, 0.5));
  EXPECT_DOUBLE_EQ(cue.pre_wait, 0.5);
}

TEST(TimelineEditing, SetDuration) {
  struct Case {
    const char* what;
    double file;  // 0: not probed yet
    double seconds;
    double end_time;
    bool changed;
  };
  // With the start at 2.0, the exit point is 2.0 + seconds. Once that reaches the file's end, -1.0
  // is stored instead of a time: 2.0 + 8.0 meets 10.0, and 2.0 + 20.0 passes it. A request of 0.01
  // is raised to 0.05, hence 2.05.
  const std::vector<Case> cases{
      {"inside the file", 10.0, 3.0, 5.0, true},
      {"to the file's end", 10.0, 8.0, -1.0, true},
      {"beyond the file", 10.0, 20.0, -1.0, true},
      {"shortest", 10.0, 0.01, 2.05, true},
      {"not probed: unbounded", 0.0, 20.0, 22.0, true},
  };
  for (const Case& c : cases) {
    auto audio = std::make_shared<AudioCue>();
    audio->start_time = 2.0;
    audio->end_time = 4.0;
    audio->_file_duration = c.file;
    EXPECT_EQ(set_duration(*audio, c.seconds), c.changed) << c.what;
    EXPECT_NEAR(audio->end_time, c.end_time, 1e-12) << c.what;
  }
  // The exit point is already -1.0, and a length past the file gives -1.0 again, so nothing
  // changes.
  auto at_end = std::make_shared<VideoCue>();
  at_end->_file_duration = 10.0;
  EXPECT_FALSE(set_duration(*at_end, 30.0)) << "already to the end of the file";
  EXPECT_DOUBLE_EQ(at_end->end_time, -1.0);

  // Each kind keeps its length in a field of its own: fade_duration, wait_duration or hold_time.
  // All go through the same call.
  auto fade = std::make_shared<FadeCue>();
  EXPECT_TRUE(set_duration(*fade, 3.0));
  EXPECT_DOUBLE_EQ(fade->fade_duration, 3.0);
  EXPECT_TRUE(set_duration(*fade, -1.0));
  EXPECT_DOUBLE_EQ(fade->fade_duration, MIN_DURATION);
  EXPECT_FALSE(set_duration(*fade, MIN_DURATION));
  auto wait = std::make_shared<WaitCue>();
  EXPECT_TRUE(set_duration(*wait, 4.0));
  EXPECT_DOUBLE_EQ(wait->wait_duration, 4.0);
  auto text = std::make_shared<TextCue>();
  EXPECT_TRUE(set_duration(*text, 6.0));
  EXPECT_DOUBLE_EQ(text->hold_time, 6.0);

  // An image has a hold_time and a stream an end_time, yet both refuse a length, and a refusal
  // must leave the field untouched.
  auto image = std::make_shared<ImageCue>();
  EXPECT_FALSE(set_duration(*image, 3.0));
  EXPECT_DOUBLE_EQ(image->hold_time, 0.0);
  auto stream = std::make_shared<StreamCue>();
  EXPECT_FALSE(set_duration(*stream, 3.0));
  EXPECT_DOUBLE_EQ(stream->end_time, -1.0);

  // These answers agree with set_duration above: what it refuses cannot be trimmed at its end.
  // Text has an end to drag but no start.
  EXPECT_FALSE(can_trim_end(*image));
  EXPECT_TRUE(can_trim_end(*text));
  EXPECT_FALSE(can_trim_end(*stream));
  EXPECT_FALSE(can_trim_start(*text));
  EXPECT_TRUE(can_trim_start(VideoCue()));
}

TEST(TimelineEditing, TrimStartKeepsTheExit) {
  struct Case {
    double delta;
    double start_time;
    double pre_wait;
    bool changed;
  };
  // The pre-wait moves by the distance the start really moved, so the exit stays at 0.5 + (6.0 -
  // 1.0) = 5.5. A delta of 10.0 is cut to 4.95, leaving 0.05 to play: 5.45 + 0.05 is still 5.5. A
  // delta of -3.0 moves the start by only -1.0, and the pre-wait would need -0.5, so there the
  // exit slips to 6.0.
  const std::vector<Case> cases{
      {2.0, 3.0, 2.5, true},
      {10.0, 5.95, 5.45, true},  // stops short of the exit point
      {-3.0, 0.0, 0.0, true},    // the pre-wait stops at zero
      {0.0, 1.0, 0.5, false},
  };
  for (const Case& c : cases) {
    auto audio = std::make_shared<AudioCue>();
    audio->start_time = 1.0;
    audio->end_time = 6.0;
    audio->pre_wait = 0.5;
    EXPECT_EQ(set_trim_start(*audio, c.delta), c.changed) << c.delta;
    EXPECT_NEAR(audio->start_time, c.start_time, 1e-12) << c.delta;
    EXPECT_NEAR(audio->pre_wait, c.pre_wait, 1e-12) << c.delta;
    EXPECT_DOUBLE_EQ(audio->end_time, 6.0);
  }

  auto open_end = std::make_shared<AudioCue>();  // to the end of a file not probed yet
  EXPECT_TRUE(set_trim_start(*open_end, 500.0));
  EXPECT_DOUBLE_EQ(open_end->start_time, 500.0);
  auto probed = std::make_shared<VideoCue>();  // to the end of a probed file: bounded by its length
  probed->_file_duration = 8.0;
  // The file's length of 8.0 stands in for the exit point, less the same 0.05 minimum: 7.95.
  EXPECT_TRUE(set_trim_start(*probed, 500.0));
  EXPECT_NEAR(probed->start_time, 7.95, 1e-12);

  WaitCue wait;
  StreamCue stream;
  ImageCue image;
  // A refused trim must not move the pre-wait either, or the cue would slide along the timeline.
  for (Cue* cue : std::vector<Cue*>{&wait, &stream, &image}) {
    EXPECT_FALSE(set_trim_start(*cue, 1.0)) << to_value(cue->cue_type);
    EXPECT_DOUBLE_EQ(cue->pre_wait, 0.0);
  }
}

}  // namespace
}  // namespace tvx
