// The length a cue occupies for chaining.
#include <limits>

#include <gtest/gtest.h>

#include "core/models/cue_control.h"
#include "core/models/cue_media.h"
#include "core/models/timeline.h"

namespace tvx {
namespace {

TEST(Timeline, OccupiedDuration) {
  auto audio = std::make_shared<AudioCue>();
  audio->start_time = 10.0;
  audio->end_time = 70.0;
  EXPECT_DOUBLE_EQ(occupied_duration(*audio), 60.0);
  audio->armed = false;
  EXPECT_DOUBLE_EQ(occupied_duration(*audio), 0.0);

  auto unknown = std::make_shared<AudioCue>();  // file length not measured yet
  EXPECT_DOUBLE_EQ(occupied_duration(*unknown), 0.0);
  unknown->_file_duration = std::numeric_limits<double>::quiet_NaN();
  EXPECT_DOUBLE_EQ(occupied_duration(*unknown), 0.0);

  auto wait = std::make_shared<WaitCue>();
  wait->wait_duration = 2.5;
  EXPECT_DOUBLE_EQ(occupied_duration(*wait), 2.5);
  wait->wait_duration = -1.0;
  EXPECT_DOUBLE_EQ(occupied_duration(*wait), 0.0);
}

}  // namespace
}  // namespace tvx
