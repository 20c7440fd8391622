// The playback and console mirrors as a client receives them: the host's record of
// its active cues, and what a replica does with records a faulty or hostile peer sends.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/models/cue_control.h"
#include "cowork/console_state.h"
#include "cowork/runtime_state.h"
#include "mirror_support.h"

namespace tvx {
namespace {

template <class C>
std::shared_ptr<C> cue_with_id(const std::string& id) {
  auto cue = std::make_shared<C>();
  cue->id = id;
  return cue;
}

// Top level: group G (wait W, audio A), video V, separator S, image I.
struct SmallShow {
  CueList list;
  std::shared_ptr<GroupCue> group = cue_with_id<GroupCue>("G");
  std::shared_ptr<WaitCue> wait = cue_with_id<WaitCue>("W");
  std::shared_ptr<AudioCue> audio = cue_with_id<AudioCue>("A");
  std::shared_ptr<VideoCue> video = cue_with_id<VideoCue>("V");
  std::shared_ptr<ImageCue> image = cue_with_id<ImageCue>("I");

  SmallShow() {
    group->children = {wait, audio};
    list.add_cue(group);
    list.add_cue(video);
    list.add_cue(std::make_shared<Cue>(CueType::SEPARATOR));
    list.add_cue(image);
  }
};

TEST(CoworkMirrors, RuntimeRecordListsEveryActiveCueAtAnyDepth) {
  SmallShow show;
  show.list._playhead_index = 1;
  EXPECT_EQ(collect_runtime_state(show.list).dump(), R"({"playhead":1,"cues":{}})");

  // The group is idle, yet its members are walked; a done cue is listed like any other.
  show.audio->status = CueStatus::PLAYING;
  show.audio->_play_progress = 0.123456;
  show.audio->_elapsed = 12.3456;
  show.audio->_file_duration = 30.005;
  show.audio->_loops_done = 3;
  show.wait->status = CueStatus::DONE;
  show.video->status = CueStatus::PAUSED;
  show.video->_play_position_sec = 4.125;
  show.video->_file_duration = 8.0;
  show.image->status = CueStatus::ERROR;
  EXPECT_EQ(collect_runtime_state(show.list),
            Json::parse(R"({"playhead": 1, "cues": {
              "W": {"st": "done", "pr": 0.0, "pos": -1.0, "el": 0.0, "fd": 0.0},
              "A": {"st": "playing", "pr": 0.1235, "pos": -1.0, "el": 12.35, "fd": 30.0, "lp": 3},
              "V": {"st": "paused", "pr": 0.0, "pos": 4.12, "el": 0.0, "fd": 8.0},
              "I": {"st": "error", "pr": 0.0, "pos": -1.0, "el": 0.0, "fd": 0.0}}})"));

  // A playing group whose members are idle gives one entry, for the group.
  SmallShow other;
  other.group->status = CueStatus::PLAYING;
  const Json record = collect_runtime_state(other.list);
  EXPECT_EQ(record["cues"].size(), 1u);
  EXPECT_TRUE(record["cues"].contains("G"));
}

// Each text is a message a peer could send; none may change the replica or throw.
TEST(CoworkMirrors, MalformedRecordsAreDroppedAndLeaveTheReplicaUnchanged) {
  SmallShow show;
  show.list._playhead_index = 1;
  show.audio->status = CueStatus::PLAYING;
  show.audio->_play_progress = 0.5;
  show.audio->_elapsed = 12.0;
  show.audio->_loops_done = 2;
  show.video->status = CueStatus::PAUSED;
  show.video->_play_position_sec = 30.0;
  const testing::MirroredList before = testing::mirrored(show.list);

  const std::vector<std::string> states{
      R"(["playing"])",
      R"({"cues": []})",
      R"({"cues": "A"})",
      R"({"cues": {"A": 3}})",
      R"({"cues": {"A": {"st": 5}}})",
      R"({"cues": {"A": {"st": null}}})",
      R"({"cues": {"A": {"st": "playing", "pr": "0.5"}}})",
      R"({"cues": {"A": {"st": "playing", "pr": null}}})",
      R"({"cues": {"A": {"st": "playing", "el": true}}})",
      R"({"cues": {"V": {"st": "paused", "pos": {}}}})",
      R"({"cues": {"A": {"st": "playing", "fd": [30]}}})",
      R"({"cues": {"A": {"st": "playing", "lp": -1}}})",
      R"({"cues": {"A": {"st": "playing", "lp": 2.5}}})",
      R"({"cues": {"A": {"st": "playing", "lp": "3"}}})",
      R"({"cues": {"A": {"st": "playing", "lp": true}}})",
      R"({"cues": {"A": {"st": "playing", "lp": 1e12}}})",
      // A bad entry after a good one in the list's order: nothing of the record is written.
      R"({"playhead": 0, "cues": {"A": {"st": "paused", "pr": 0.9}, "V": {"st": "paused", "pos": "x"}}})",
      // A bad entry for a cue the replica lacks spoils the record too.
      R"({"playhead": 0, "cues": {"nobody": {"st": "playing", "el": "x"}}})",
  };
  std::vector<std::string> messages;
  for (const std::string& state : states) messages.push_back(R"({"type": "runtime", "state": )" + state + "}");
  // Texts that do not parse, or are no runtime message at all.
  for (const char* text : {
           R"({"type": "runtime", "state": {"cues": {"A": {"st": "playing", "pr": 1e400}}}})",
           R"({"type": "runtime", "state": {"cues": {"A": {"st": "playing", "el": NaN}}}})",
           R"({"type": "runtime", "state": {"cues": {"A": {"st": "playing", "el": -Infinity}}}})",
           R"({"type": "runtime", "state": {"cues": {})",
           R"({"type": "runtime"})",
           R"({"type": "console", "state": {"cues": {}}})",
           R"({"state": {"cues": {}}})",
           "",
           "\xff\xfe",
       }) {
    messages.emplace_back(text);
  }
  for (const std::string& message : messages) {
    bool applied = true;
    EXPECT_NO_THROW(applied = apply_runtime_message(show.list, message)) << message;
    EXPECT_FALSE(applied) << message;
    EXPECT_EQ(testing::mirrored(show.list), before) << message;
  }
  // Unknown keys and ids are ignored; a status text that names none gives idle while
  // its other values are still written; a playhead that is no integer stays. Values
  // out of range are brought back: progress to 0..1, times to 0 or more, a negative
  // position to none.
  ASSERT_TRUE(apply_runtime_message(show.list, R"({"type": "runtime", "extra": 1, "state": {"playhead": 2.5,
      "cues": {"nobody": {"st": "playing"}, "A": {"st": "rehearsing", "pr": 1.5, "el": 3.0, "fd": -9.0, "colour": "red"},
               "V": {"st": "paused", "pos": -0.5, "el": -2.0}}, "revision": 4}})"));
  EXPECT_EQ(show.list._playhead_index, 1);
  EXPECT_EQ(show.audio->status.load(), CueStatus::IDLE);
  EXPECT_EQ(show.audio->_play_progress.load(), 1.0);
  EXPECT_EQ(show.audio->_elapsed.load(), 3.0);
  EXPECT_EQ(show.audio->_file_duration.load(), 0.0);
  EXPECT_EQ(show.video->_play_position_sec.load(), -1.0);
  EXPECT_EQ(show.video->_elapsed.load(), 0.0);

  // The console record a client's window shows, likewise.
  ConsoleMirror console;
  ASSERT_TRUE(apply_console_message(console, R"({"type": "console", "state": {"master": 0.8,
      "channels": {"3": 0.5, "11": 0.1, "x": "y"}, "peaks": {"0": 0.25, "2": 1.5}, "more": []}})"));
  EXPECT_EQ(console.master, 0.8);
  EXPECT_EQ(console.channels[3], 0.5);
  EXPECT_EQ(console.peaks[2], 1.5);  // a peak may pass full scale
  const ConsoleMirror shown = console;
  for (const char* text : {
           R"({"type": "console", "state": []})",
           R"({"type": "console", "state": {"master": "1"}})",
           R"({"type": "console", "state": {"master": null}})",
           R"({"type": "console", "state": {"master": 0.1, "channels": [1, 1]}})",
           R"({"type": "console", "state": {"master": 0.1, "channels": {"3": "0.5"}}})",
           R"({"type": "console", "state": {"master": 0.1, "peaks": {"4": true}}})",
           R"({"type": "console", "state": {"master": 0.1, "peaks": 0}})",
           R"({"type": "console", "state": {"master": 1e400}})",
           R"({"type": "console", "state": {"master": 0.1, "peaks": {"0": NaN}}})",
           R"({"type": "console"})",
           R"({"type": "runtime", "state": {"master": 0.1}})",
           "{\"type\": \"console\", ",
       }) {
    bool applied = true;
    EXPECT_NO_THROW(applied = apply_console_message(console, text)) << text;
    EXPECT_FALSE(applied) << text;
    EXPECT_EQ(console, shown) << text;
  }
}

}  // namespace
}  // namespace tvx
