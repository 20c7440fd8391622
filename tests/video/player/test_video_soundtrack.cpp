// The soundtrack of a video through a real audio engine on the offline back-end, from
// files made with ffmpeg: the snapshot it plays, the player's pause and stop followed
// within the call that gives them (a pause given before the set-up included) with no
// thread per video, the fade of a fading stop, and no sound when there is no engine
// or no sound track.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "audio/players/audio_player.h"
#include "core/models/cue_media.h"
#include "support/audio_media.h"
#include "support/audio_player_fixture.h"
#include "support/log_capture.h"
#include "video/player/video_soundtrack.h"
#include "support/need_program.h"

namespace tvx {
namespace {

using testing::wait_until;

class VideoSoundtrackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TVX_NEED_PROGRAM("ffmpeg", "ffmpeg");
    clip = testing::make_tone(dir, "clip.mov", 48000, 2, "-c:v mpeg4 -c:a pcm_s16le", 4.0, true).string();
    cue->file_path = clip;
    cue->faders = {{"1", 0.0}, {"2", 0.0}};
    audio.warm_up();
  }

  std::shared_ptr<VideoSoundtrackHook> started(std::shared_ptr<PlayerFlags> with = std::make_shared<PlayerFlags>()) {
    flags = std::move(with);
    auto sound = std::make_shared<VideoSoundtrackHook>(audio.engine->services());
    sound->start(cue, cue->snapshot(), flags, 0.0);
    return sound;
  }

  testing::TempFolder dir{"tvx-video-sound"};
  testing::OfflineEngine audio{testing::make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}})};
  testing::DevicePump pump{audio.backend};
  std::string clip;
  std::shared_ptr<VideoCue> cue = std::make_shared<VideoCue>();
  std::shared_ptr<PlayerFlags> flags;
};

TEST(VideoAudioCue, PlaysTheVideosFieldsFromWhereThePictureStarts) {
  struct Case {
    double rate, from, expected_rate, expected_start;
  };
  for (const Case c : {Case{0.0, 2.5, 1.0, 2.5}, Case{-1.0, 0.0, 1.0, 0.0}, Case{1.5, -3.0, 1.5, 0.0}}) {
    auto cue = std::make_shared<VideoCue>();
    cue->file_path = "/media/clip.mp4";
    cue->playback_rate = c.rate;
    cue->start_time = 9.0;  // a stream's picture starts where it is: so does its sound
    cue->end_time = 12.0;
    cue->loop = true;
    cue->loop_count = 3;
    CueSnapshot sound = video_audio_cue(cue->snapshot(), c.from);
    const auto& v = dynamic_cast<const VideoCue&>(*sound);
    EXPECT_DOUBLE_EQ(v.playback_rate, c.expected_rate) << c.rate;
    EXPECT_DOUBLE_EQ(v.start_time, c.expected_start) << c.from;
    // The sound honours the end time and makes the loops itself.
    EXPECT_DOUBLE_EQ(v.end_time, 12.0);
    EXPECT_TRUE(v.loop);
    EXPECT_EQ(v.loop_count, 3);
    EXPECT_EQ(v.file_path, "/media/clip.mp4");
    EXPECT_DOUBLE_EQ(cue->start_time, 9.0) << "the cue itself is left alone";
  }
  auto audio_cue = std::make_shared<AudioCue>();
  EXPECT_EQ(video_audio_cue(audio_cue->snapshot(), 0.0), nullptr);
}

TEST_F(VideoSoundtrackTest, PauseGivenBeforeTheSetupHoldsTheSound) {
  auto paused = std::make_shared<PlayerFlags>();
  paused->set_pause(true);
  auto sound = started(paused);
  ASSERT_NE(sound->audio_player(), nullptr);
  EXPECT_TRUE(sound->audio_player()->run()->pause.load());
  paused->set_stop(true);
  EXPECT_TRUE(sound->audio_player()->join_for(10.0));
}

// The picture's pause, resume and stop reach the sound inside the call that gives
// them, on the caller's thread (a transport command's): nothing watches the flags.
TEST_F(VideoSoundtrackTest, FollowsThePlayersPauseResumeAndStopWithinTheCall) {
  auto sound = started();
  auto player = sound->audio_player();
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(wait_until([&] { return sound->state() == Soundtrack::RUNNING; }, 30.0));
  std::thread([&] {
    flags->set_pause(true);
    EXPECT_TRUE(player->run()->pause.load());
    flags->set_pause(false);
    EXPECT_FALSE(player->run()->pause.load());
    EXPECT_FALSE(player->finished());
    flags->set_stop(true);
    EXPECT_TRUE(player->run()->stop.load());
  }).join();
  EXPECT_TRUE(player->join_for(10.0));
  EXPECT_EQ(sound->state(), Soundtrack::NONE);
  EXPECT_EQ(cue->status.load(), CueStatus::IDLE) << "the cue's status belongs to the picture";
}

// Playing videos run their sound on the audio engine's shared threads alone (its
// set-up and decoder jobs): the process has no thread more per video.
TEST_F(VideoSoundtrackTest, PlayingVideosHoldNoThreadOfTheirOwn) {
  // The process's threads by name but the audio engine's job pool, whose threads serve
  // every cue and are reused from one to the next.
  const auto own_threads = [] {
    std::multiset<std::string> names;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
      std::ifstream comm(task.path() / "comm");
      std::string name;
      std::getline(comm, name);
      if (name.rfind("tvx-audio-job", 0) != 0) names.insert(name);
    }
    return names;
  };
  const auto running = [](const std::vector<std::shared_ptr<VideoSoundtrackHook>>& sounds) {
    return wait_until(
        [&] {
          return std::all_of(sounds.begin(), sounds.end(), [](const auto& s) { return s->state() == Soundtrack::RUNNING; });
        },
        30.0);
  };
  std::vector<std::shared_ptr<PlayerFlags>> all_flags;
  std::vector<std::shared_ptr<VideoSoundtrackHook>> sounds;
  // The first one plays before the count: what the engine starts once for every cue
  // (its sound server's threads) is there by then.
  all_flags.push_back(std::make_shared<PlayerFlags>());
  sounds.push_back(started(all_flags.back()));
  ASSERT_TRUE(running(sounds));
  const std::multiset<std::string> before = own_threads();
  for (int i = 0; i < 3; ++i) {
    all_flags.push_back(std::make_shared<PlayerFlags>());
    sounds.push_back(started(all_flags.back()));
  }
  ASSERT_TRUE(running(sounds));
  // None added; a pool's keeper may end meanwhile, once its group is idle.
  const std::multiset<std::string> after = own_threads();
  EXPECT_TRUE(std::includes(before.begin(), before.end(), after.begin(), after.end()))
      << ::testing::PrintToString(after) << " not within " << ::testing::PrintToString(before);
  for (auto& f : all_flags) f->set_stop(true);
  for (auto& s : sounds) EXPECT_TRUE(s->audio_player()->join_for(10.0));
}

TEST_F(VideoSoundtrackTest, FadingStopFadesWithTheAudioEnginesFade) {
  auto sound = started();
  auto player = sound->audio_player();
  ASSERT_TRUE(wait_until([&] { return sound->state() == Soundtrack::RUNNING; }, 30.0));
  sound->fade_stop(2.0);
  const auto voices = player->streams();
  ASSERT_FALSE(voices.empty());
  for (const auto& voice : voices) EXPECT_TRUE(voice->fading());
  EXPECT_FALSE(player->run()->stop.load()) << "a fade is no cut";
  EXPECT_TRUE(player->join_for(20.0));
}

TEST_F(VideoSoundtrackTest, LiveMixKeepsTheRateAndARateChangeKeepsTheLevels) {
  auto sound = started();
  ASSERT_TRUE(wait_until([&] { return sound->state() == Soundtrack::RUNNING; }, 30.0));
  sound->update_rate(1.5);
  sound->update_mix(-6.0, {{"1", -3.0}});
  auto levels = sound->levels();
  ASSERT_TRUE(levels);
  EXPECT_DOUBLE_EQ(levels->rate, 1.5);
  EXPECT_DOUBLE_EQ(levels->master_db, -6.0);
  sound->update_rate(0.0);
  levels = sound->levels();
  EXPECT_DOUBLE_EQ(levels->rate, 1.0);
  EXPECT_DOUBLE_EQ(levels->master_db, -6.0);
  flags->set_stop(true);
  EXPECT_TRUE(sound->audio_player()->join_for(10.0));
}

TEST_F(VideoSoundtrackTest, VideoWithoutSoundTrackEndsItsSoundAndThePictureGoesOn) {
  cue->file_path = testing::make_silent_video(dir, "silent.mp4").string();
  auto sound = started();
  EXPECT_TRUE(wait_until([&] { return sound->state() == Soundtrack::NONE; }, 30.0));
  EXPECT_FALSE(flags->stopped());
}

TEST(VideoSoundtrack, WithoutAudioEngineLogsAndThePicturePlaysAlone) {
  LogCapture log;
  auto cue = std::make_shared<VideoCue>();
  cue->file_path = "/media/clip.mp4";
  VideoSoundtrackHook sound(nullptr);
  EXPECT_EQ(sound.state(), Soundtrack::STARTING);
  sound.start(cue, cue->snapshot(), std::make_shared<PlayerFlags>(), 0.0);
  EXPECT_EQ(sound.state(), Soundtrack::NONE);
  EXPECT_EQ(sound.audio_player(), nullptr);
  EXPECT_NE(log.text().find("[VideoEngine] Audio player error: "), std::string::npos);
  sound.seek(1.0);  // nothing to move, nothing fails
  sound.fade_stop(1.0);
  EXPECT_FALSE(sound.levels());
}

}  // namespace
}  // namespace tvx
