// The playback engine over the real audio engine (offline device, pumped by hand):
// where a GO and an auto-follow start beside another cue's end, pause and resume
// hammered around the ends, the threads that a show of playing cues holds, and a
// chain after a late start agreeing with the timeline.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/models/timeline.h"
#include "support/audio_player_fixture.h"
#include "support/playback_fixture.h"

namespace tvx::testing {
namespace {

constexpr std::size_t BLOCK = 256;

class PlaybackOverAudio : public PlaybackTest {
 protected:
  OfflineEngine offline{make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}})};

  // A cue of `frames` frames of `value`, its file cached.
  std::shared_ptr<AudioCue> sound(const std::string& id, std::size_t frames, float value) {
    offline.add_file(id + ".wav", make_audio(frames, 1, 48000, [value](std::size_t, int) { return value; }));
    offline.engine->preload(id + ".wav");
    offline.engine->cache().wait_idle();
    auto cue = make<AudioCue>(id);
    cue->file_path = id + ".wav";
    cue->faders = OrderedMap<double>{{"1", 0.0}, {"2", 0.0}};
    return cue;
  }
  void start_show(CueVector cues) {
    offline.warm_up();
    EngineSet engines;
    engines.audio = offline.engine;
    start(std::move(cues), engines);
  }
  bool ready(const CuePtr& cue) {
    return pump_until([&] { return offline.engine->player_ready(cue->id); });
  }
  // Left channel of `blocks` more device blocks, appended to `heard`.
  void pump(std::size_t blocks, std::vector<float>& heard) {
    auto device = device_stream(*offline.backend, std::nullopt);
    std::vector<float> block;
    for (std::size_t b = 0; b < blocks; ++b) {
      ASSERT_TRUE(device->pump(block, BLOCK));
      const auto left = channel_of(block, 2, 0);
      heard.insert(heard.end(), left.begin(), left.end());
    }
  }
};

std::size_t threads_now() {
  const auto tasks = std::filesystem::directory_iterator("/proc/self/task");
  return static_cast<std::size_t>(std::distance(std::filesystem::begin(tasks), std::filesystem::end(tasks)));
}

// Only a cue started by its predecessor's end (an auto-follow, a playlist's next child)
// waits for that end on the output: a GO given while it is announced is heard from the
// next block.
TEST_F(PlaybackOverAudio, OnlyACueStartedByItsPredecessorsEndStartsOnThatEndsFrame) {
  constexpr std::size_t LENGTH = 2000;  // announced 5 blocks in: 720 frames left
  enum class Start { GO, AUTO_FOLLOW, PLAYLIST };
  struct Case {
    const char* name;
    Start start;
    std::size_t first_frame;  // where the second cue is first heard
  };
  const std::vector<Case> cases{{"GO", Start::GO, 5 * BLOCK},
                                {"auto-follow", Start::AUTO_FOLLOW, LENGTH},
                                {"playlist", Start::PLAYLIST, LENGTH}};
  CueVector shown;
  struct Run {
    CuePtr go, first, second;
  };
  std::vector<Run> runs;
  for (const Case& c : cases) {
    auto first = sound(std::string("first-") + c.name, LENGTH, 0.25f);
    first->auto_follow = c.start == Start::AUTO_FOLLOW;
    auto second = sound(std::string("second-") + c.name, 4 * BLOCK, 0.5f);
    if (c.start == Start::PLAYLIST) {
      shown.push_back(group_cue(std::string("group-") + c.name, {first, second}));
      runs.push_back({shown.back(), first, second});
    } else {
      shown.insert(shown.end(), {first, second});
      runs.push_back({first, first, second});
    }
  }
  start_show(shown);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const auto& [go, first, second] = runs[i];
    engine->go_cue(go);
    ASSERT_TRUE(ready(first));
    std::vector<float> heard;
    pump(5, heard);
    if (c.start == Start::GO) engine->go_cue(second);
    ASSERT_TRUE(ready(second));
    pump(10, heard);

    const auto at = std::find_if(heard.begin(), heard.end(), [](float v) { return v > 0.4f; });
    EXPECT_EQ(static_cast<std::size_t>(at - heard.begin()), c.first_frame);
    EXPECT_FLOAT_EQ(heard[LENGTH - 1], c.start == Start::GO ? 0.75f : 0.25f);
    EXPECT_FLOAT_EQ(heard[LENGTH], 0.5f);
  }
}

// Pause and resume given over and over while cues end: once a run has ended no pause
// or resume leaves its cue reading "playing" or "paused".
TEST_F(PlaybackOverAudio, PauseAndResumeAroundACuesEndLeaveItIdle) {
  constexpr int CUES = 24;
  constexpr int TOGGLES = 60;  // pause-resume pairs between two blocks
  CueVector cues;
  for (int i = 0; i < CUES; ++i) cues.push_back(sound("s" + std::to_string(i), 3 * BLOCK + 100, 0.1f));
  start_show(cues);
  std::vector<float> heard;
  std::vector<std::string> wrong;
  for (const CuePtr& cue : cues) {
    engine->go_cue(cue);
    ASSERT_TRUE(ready(cue));
    auto player = offline.engine->player(cue->id);
    ASSERT_TRUE(player);
    for (int block = 0; block < 8; ++block) {
      pump(1, heard);
      // The device thread reports the end while these run.
      for (int k = 0; k < TOGGLES; ++k) {
        engine->pause_cue(cue->id);
        engine->resume_cue(cue->id);
      }
    }
    ASSERT_TRUE(wait_until([&] { return player->finished(); }));
    pump_for(0.002);
    if (!is(cue, CueStatus::IDLE)) wrong.push_back(cue->id + ": " + std::string(EnumValues<CueStatus>::values[static_cast<std::size_t>(cue->status.load())]));
  }
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << CUES << ", first " << wrong.front();
}

// A playing cue holds no thread of its own: the process's threads stay as many with
// one looping cue as with thirty-two.
TEST_F(PlaybackOverAudio, PlayingCuesHoldNoThreadEach) {
  constexpr int CUES = 32;
  CueVector cues;
  for (int i = 0; i < CUES; ++i) {
    auto cue = sound("loop" + std::to_string(i), 4 * BLOCK, 0.01f);
    cue->loop = true;
    cues.push_back(cue);
  }
  start_show(cues);
  engine->go_cue(cues[0]);
  ASSERT_TRUE(pump_until([&] { return is(cues[0], CueStatus::PLAYING); }));
  pump_for(0.05);
  const std::size_t one_playing = threads_now();
  for (int i = 1; i < CUES; ++i) {
    engine->go_cue(cues[static_cast<std::size_t>(i)]);
    ASSERT_TRUE(pump_until([&] { return is(cues[static_cast<std::size_t>(i)], CueStatus::PLAYING); }));
  }
  std::vector<float> heard;
  pump(4, heard);
  // Threads that ran the GOs go back to waiting, and the spare ones end.
  constexpr std::size_t SLACK = 4;
  EXPECT_TRUE(pump_until([&] { return threads_now() <= one_playing + SLACK; }, 30.0))
      << threads_now() << " threads, " << one_playing << " with one cue playing";
  for (const CuePtr& cue : cues) EXPECT_TRUE(is(cue, CueStatus::PLAYING)) << cue->id;
}


// Played from a cursor inside a sound, the chain goes on where the timeline draws the
// next cue: at the sound's occupied time on its own clock, not at the moment its
// media really ended (here while the clock stands still).
TEST_F(PlaybackOverAudio, ChainAfterALateStartAnchorsWhereTheTimelinePutsIt) {
  auto a = sound("a", 48000, 0.25f);
  a->end_time = 0.5;
  a->auto_follow = true;
  a->post_wait = 0.5;
  auto b = sound("b", 4 * BLOCK, 0.5f);
  const std::vector<Block> blocks = compute_blocks({a, b});
  ASSERT_EQ(blocks.size(), 1u);
  const double cursor = 0.25;
  const double due = blocks[0].clips[1].start - cursor;  // after the play-from, on the test clock
  ASSERT_DOUBLE_EQ(due, 0.75);

  clock.freeze();
  start_show({a, b});
  const double t0 = clock.now();
  ASSERT_TRUE(engine->lire_depuis("a", cursor));
  ASSERT_TRUE(ready(a));
  auto player = offline.engine->player(a->id);
  ASSERT_TRUE(player);
  std::vector<float> heard;
  for (int block = 0; block < 400 && !player->finished(); ++block) pump(1, heard);
  ASSERT_TRUE(wait_until([&] { return player->finished(); }));

  clock.advance(t0 + due - 0.02 - clock.now());
  EXPECT_FALSE(pump_until([&] { return offline.engine->player(b->id) != nullptr; }, BRIEF));
  clock.advance(t0 + due + 0.02 - clock.now());
  EXPECT_TRUE(pump_until([&] { return offline.engine->player(b->id) != nullptr; }));
}

}  // namespace
}  // namespace tvx::testing
