// Fade cues: the ramp, the hold, ownership of the target, and how a fade ends.
#include <cmath>

#include "support/playback_fixture.h"

namespace tvx::testing {
namespace {

class PlaybackFades : public PlaybackTest {
 protected:
  std::shared_ptr<FadeCue> fade_on(const std::string& target, double duration = 2.0) {
    auto f = make<FadeCue>("f");
    f->target_cue_id = target;
    f->fade_duration = duration;
    return f;
  }
  // Starts the target (first cue) and waits until it plays.
  void play_target(const CuePtr& target) {
    engine->go();
    ASSERT_TRUE(pump_until([&] { return is(target, CueStatus::PLAYING); }));
  }
};

TEST_F(PlaybackFades, RampMovesLevelsFromTheirStartValuesAndEndsIdle) {
  auto t = audio_cue("t");
  auto f = fade_on("t");
  f->target_master = -40.0;
  f->target_faders.set("3", -6.0);
  f->stop_target_when_done = true;
  start({t, f});
  play_target(t);
  audio->set_levels("t", MixLevels{-10.0, {}, 1.0});
  engine->go();
  ASSERT_TRUE(pump_until([&] { return audio->count("stop", "t") == 1; }));
  const auto steps = audio->calls("levels", "t");
  ASSERT_EQ(steps.size(), 40u);
  EXPECT_NEAR(steps.front().a, -10.75, 1e-9);
  EXPECT_NEAR(*steps.front().faders.find("3"), -87.9, 1e-9);
  EXPECT_NEAR(steps[19].a, -25.0, 1e-9);
  EXPECT_NEAR(steps.back().a, -40.0, 1e-9);
  EXPECT_NEAR(*steps.back().faders.find("3"), -6.0, 1e-9);
  EXPECT_EQ(audio->count("rate"), 0u);  // the rate is not faded: never sent
  ASSERT_TRUE(pump_until([&] { return is(f, CueStatus::IDLE); }));
  EXPECT_TRUE(is(t, CueStatus::IDLE));
  EXPECT_DOUBLE_EQ(f->_play_progress.load(), 1.0);
}

// During the hold, what the fade does not move keeps the value it had when the fade
// began (not the target cue's saved value), and the rate is left alone.
TEST_F(PlaybackFades, HoldKeepsTheStartValuesOfWhatItDoesNotMove) {
  auto t = audio_cue("t");
  t->volume = 0.0;  // saved value, different from the live one
  t->faders.set("1", 0.0);
  auto v = video_cue("v");
  auto f = fade_on("t", 0.5);
  f->target_faders.set("2", -20.0);
  auto g = make<FadeCue>("g");
  g->target_cue_id = "v";
  g->fade_duration = 0.5;
  g->fade_opacity = true;
  g->target_opacity = 0.25;
  g->auto_continue = true;
  f->auto_continue = true;
  start({t, v, g, f});
  play_target(t);
  engine->go();
  ASSERT_TRUE(pump_until([&] { return is(v, CueStatus::PLAYING); }));
  audio->set_levels("t", MixLevels{-7.0, {{"1", -5.0}}, 0.5});
  auto window = video->window("v");
  window->fields.scale_x = 50.0;
  window->fields.pos_x = 12;
  engine->go();  // g, whose auto-continue starts f
  ASSERT_TRUE(pump_until([&] { return audio->count("levels", "t") > 15 && window->sets > 15; }));
  const Call last = audio->calls("levels", "t").back();
  EXPECT_DOUBLE_EQ(last.a, -7.0);
  EXPECT_DOUBLE_EQ(*last.faders.find("1"), -5.0);
  EXPECT_DOUBLE_EQ(*last.faders.find("2"), -20.0);
  EXPECT_DOUBLE_EQ(audio->levels("t")->rate, 0.5);
  EXPECT_EQ(audio->count("rate"), 0u);
  EXPECT_TRUE(is(f, CueStatus::PLAYING));
  EXPECT_DOUBLE_EQ(window->fields.opacity, 0.25);
  EXPECT_DOUBLE_EQ(window->fields.scale_x, 50.0);
  EXPECT_EQ(window->fields.pos_x, 12);
  // The hold lasts while the target runs.
  engine->stop_cue("t");
  ASSERT_TRUE(pump_until([&] { return is(f, CueStatus::IDLE); }));
}

// Stopping the fade cue ends its ramp at once (and stops its target).
TEST_F(PlaybackFades, StoppingTheFadeCueCancelsItsRamp) {
  auto t = audio_cue("t");
  auto f = fade_on("t", 4.0);
  f->target_master = -40.0;
  start({t, f});
  play_target(t);
  engine->go();
  ASSERT_TRUE(pump_until([&] { return audio->count("levels", "t") >= 5; }));
  engine->stop_cue("f");
  EXPECT_TRUE(is(f, CueStatus::IDLE));
  const std::size_t at_stop = audio->count("levels", "t");
  engine->go_cue(t);  // the target again: it must not get the rest of the ramp
  pump_for(0.4);      // past the ramp's end
  EXPECT_LE(audio->count("levels", "t"), at_stop + 1);
  EXPECT_TRUE(is(f, CueStatus::IDLE));
}

TEST_F(PlaybackFades, EmptyTargetIsAnErrorAndTheChainGoesOn) {
  auto f = fade_on("");
  f->target_master = -40.0;
  f->auto_follow = true;
  auto next = audio_cue("next");
  start({f, next});
  engine->go();
  ASSERT_TRUE(pump_until([&] { return played(audio, "next"); }));
  EXPECT_TRUE(is(f, CueStatus::ERROR));
  EXPECT_EQ(audio->count("levels"), 0u);
}

// A level fade on a video without sound starts at once: no sound is awaited.
TEST_F(PlaybackFades, VideoWithoutSoundIsNotWaitedFor) {
  auto v = video_cue("v");
  auto f = fade_on("v", 0.5);
  f->target_master = -20.0;
  f->stop_target_when_done = true;
  start({v, f});
  play_target(v);
  video->sound = Soundtrack::NONE;
  engine->go();
  ASSERT_TRUE(pump_until([&] { return video->count("stop", "v") == 1; }));
  EXPECT_EQ(video->count("levels", "v"), 10u);
  EXPECT_EQ(video->count("soundtrack", "v"), 1u);
  EXPECT_DOUBLE_EQ(video->calls("levels", "v").back().a, -20.0);
}

// A newer fade on the same target takes it over: the older one stops where it was,
// neither stops the target nor holds, and ends idle.
TEST_F(PlaybackFades, ANewerFadeTakesTheTargetOver) {
  auto t = audio_cue("t");
  auto f1 = fade_on("t", 4.0);
  f1->id = "f1";
  f1->target_master = -40.0;
  f1->stop_target_when_done = true;
  auto f2 = fade_on("t", 0.5);
  f2->id = "f2";
  f2->target_master = 0.0;
  start({t, f1, f2});
  play_target(t);
  engine->go();
  ASSERT_TRUE(pump_until([&] { return audio->count("levels", "t") >= 3; }));
  engine->go();
  ASSERT_TRUE(pump_until([&] { return is(f1, CueStatus::IDLE); }));
  pump_for(0.3);
  EXPECT_EQ(audio->count("stop", "t"), 0u);
  EXPECT_TRUE(is(t, CueStatus::PLAYING));
}

TEST_F(PlaybackFades, PictureFadeMovesOnlyWhatItFades) {
  auto i = make<ImageCue>("i");
  i->file_path = "i.png";
  i->surface_id = "s1";
  auto f = fade_on("i", 0.5);
  f->fade_pos = true;
  f->target_pos_x = -10;
  f->fade_opacity = true;
  f->target_opacity = 2.0;  // clamped
  f->stop_target_when_done = true;
  image->with_window = true;
  start({i, f});
  play_target(i);
  auto window = image->window("i");
  window->fields.fullscreen = true;
  window->fields.scale_x = 70.0;
  window->fields.opacity = 0.5;
  engine->go();
  ASSERT_TRUE(pump_until([&] { return image->count("stop", "i") == 1; }));
  EXPECT_FALSE(window->fields.fullscreen);
  EXPECT_EQ(window->fields.pos_x, -10);
  EXPECT_DOUBLE_EQ(window->fields.opacity, 1.0);
  EXPECT_DOUBLE_EQ(window->fields.scale_x, 70.0);
}

}  // namespace
}  // namespace tvx::testing
