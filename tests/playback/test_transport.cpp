// Transport commands: stops, Stop All immediate and fading, pause and resume at each
// stage of a cue.
#include <algorithm>

#include "core/settings.h"
#include "support/playback_fixture.h"

namespace tvx::testing {
namespace {

using PlaybackTransportTest = PlaybackTest;

TEST_F(PlaybackTransportTest, ImmediateStopAllCutsEverythingAndCancelsWaits) {
  auto a = audio_cue("a");
  a->auto_follow = true;
  a->post_wait = 2.0;
  audio->sync_end.insert("a");
  auto b = audio_cue("b");
  auto c = audio_cue("c");
  c->pre_wait = 2.0;
  start({a, b, c});
  engine->go();
  engine->go_cue(c);
  ASSERT_TRUE(pump_until([&] { return a->_post_wait_active.load() && is(c, CueStatus::LOADING); }));
  engine->stop_all();
  for (auto* rec : std::initializer_list<Recorder*>{audio.get(), video.get(), image.get(), text.get()}) {
    EXPECT_EQ(rec->count("stop_all"), 1u);
  }
  EXPECT_TRUE(is(c, CueStatus::IDLE));
  EXPECT_FALSE(c->_pre_wait_active.load());
  EXPECT_FALSE(a->_post_wait_active.load());
  EXPECT_TRUE(engine->cues_en_prewait().empty());
  pump_for(0.3);  // past both waits
  EXPECT_FALSE(played(audio, "b"));
  EXPECT_FALSE(played(audio, "c"));
  EXPECT_TRUE(is(c, CueStatus::IDLE));
}

// A fading Stop All fades and stops the players that existed when it began, not a
// cue started while it fades.
TEST_F(PlaybackTransportTest, FadingStopAllLeavesCuesStartedDuringTheFade) {
  auto v = video_cue("v");
  auto w = video_cue("w");
  auto a = audio_cue("a");
  start({v, a, w});
  engine->go();
  engine->go();
  ASSERT_TRUE(pump_until([&] { return is(v, CueStatus::PLAYING) && is(a, CueStatus::PLAYING); }));
  auto old_window = video->window("v");
  ASSERT_TRUE(old_window);
  engine->stop_all(2.0);
  EXPECT_EQ(audio->calls("stop_all").at(0).a, 2.0);
  EXPECT_EQ(video->count("stop_all"), 0u);
  // The video's sound fades with its picture instead of being cut at the end.
  EXPECT_EQ(video->calls("fade_out_sound").at(0).a, 2.0);
  ASSERT_TRUE(pump_until([&] { return old_window->fields.opacity < 0.9; }));
  engine->go();  // w, during the fade
  ASSERT_TRUE(pump_until([&] { return is(w, CueStatus::PLAYING); }));
  auto new_window = video->window("w");
  ASSERT_TRUE(pump_until([&] { return video->count("stop", "v") == 1; }));
  pump_for(0.05);
  EXPECT_DOUBLE_EQ(old_window->fields.opacity, 0.0);
  EXPECT_EQ(new_window->sets, 0);
  EXPECT_EQ(video->count("stop", "w"), 0u);
  EXPECT_EQ(video->count("fade_out_sound", "w"), 0u);
  EXPECT_TRUE(is(w, CueStatus::PLAYING));
  EXPECT_TRUE(is(v, CueStatus::DONE) || is(v, CueStatus::IDLE));
}

// What may be playing is what the engine started: a cue playing, one in its pre-wait,
// one fading out after a Stop All; a cue never started is not among them, and a
// started one goes once it is at rest and a later run began. A picture's fade is the
// engine's own (the sound's is the audio engine's, which the test's ends at once), on
// a clock that moves only by hand.
TEST_F(PlaybackTransportTest, TheStartedCuesAreThoseThatMayPlayUntilAtRestInALaterRun) {
  clock.freeze();
  auto v = video_cue("v");
  auto b = audio_cue("b");
  b->pre_wait = 2.0;
  auto never = audio_cue("never");
  start({v, never, b});
  const auto started = [&](const CuePtr& cue) {
    const CueVector cues = engine->started_cues();
    return std::find(cues.begin(), cues.end(), cue) != cues.end();
  };
  engine->go();
  engine->go_cue(b);
  ASSERT_TRUE(pump_until([&] { return is(v, CueStatus::PLAYING) && is(b, CueStatus::LOADING); }));
  EXPECT_TRUE(started(v));
  EXPECT_TRUE(started(b));
  EXPECT_FALSE(started(never));
  engine->stop_all(2.0);
  EXPECT_TRUE(started(v)) << "a cue fading out plays on";
  EXPECT_FALSE(started(b)) << "a pre-wait the Stop All ended";
  ASSERT_TRUE(pump_until([&] {
    clock.advance(0.05);  // the fade's steps, one by one
    return !is(v, CueStatus::PLAYING);
  }));
  EXPECT_FALSE(started(v));
}

TEST_F(PlaybackTransportTest, StopAllModeFadeOutUsesTheSettingsFade) {
  settings->stop_all_mode = "fade_out";
  settings->stop_all_fade_time = 0.5;
  start({audio_cue("a")});
  engine->stop_all();
  EXPECT_EQ(audio->calls("stop_all").at(0).a, 0.5);
  settings->stop_all_mode = "immediate";
  engine->stop_all(-1.0);  // a negative fade is a cut
  EXPECT_EQ(audio->calls("stop_all").at(1).a, 0.0);
}

TEST_F(PlaybackTransportTest, PauseAndResumeAPreWaitFreezesItsClock) {
  auto a = audio_cue("a");
  a->pre_wait = 2.0;
  start({a});
  engine->go();
  ASSERT_TRUE(pump_until([&] { return a->_play_progress.load() > 0.2; }));
  engine->pause_cue("a");
  EXPECT_TRUE(is(a, CueStatus::PAUSED));
  const double paused_at = clock.now();
  pump_for(0.2);  // 4 s of clock
  EXPECT_FALSE(played(audio, "a"));
  engine->resume_cue("a");
  EXPECT_TRUE(is(a, CueStatus::LOADING));
  ASSERT_TRUE(pump_until([&] { return played(audio, "a"); }));
  EXPECT_GE(played_at(*audio, "a") - paused_at, 4.0);
}

TEST_F(PlaybackTransportTest, PauseAllAndResumeAllAPlayingCue) {
  auto a = audio_cue("a");
  auto i = make<ImageCue>("i");
  i->file_path = "i.png";
  i->surface_id = "s1";
  start({a, i});
  engine->go();
  engine->go();
  ASSERT_TRUE(pump_until([&] { return is(a, CueStatus::PLAYING) && is(i, CueStatus::PLAYING); }));
  engine->toggle_pause_all();
  EXPECT_TRUE(is(a, CueStatus::PAUSED));
  EXPECT_TRUE(is(i, CueStatus::PAUSED));  // shows on, but counts as paused
  EXPECT_EQ(audio->count("pause", "a"), 1u);
  engine->toggle_pause_all();
  EXPECT_TRUE(is(a, CueStatus::PLAYING));
  EXPECT_TRUE(is(i, CueStatus::PLAYING));
  EXPECT_EQ(audio->count("resume", "a"), 1u);
}

// A cue in auto-continue plays on during its post-wait: pausing it pauses its media
// with the wait, and resuming resumes both.
TEST_F(PlaybackTransportTest, PausingAPostWaitPausesItsMediaToo) {
  auto a = audio_cue("a");
  a->auto_continue = true;
  a->post_wait = 2.0;
  auto b = audio_cue("b");
  start({a, b});
  engine->go();
  ASSERT_TRUE(pump_until([&] { return a->_post_wait_active.load() && a->_post_wait_progress.load() > 0.1; }));
  engine->pause_all();
  EXPECT_TRUE(is(a, CueStatus::PAUSED));
  EXPECT_EQ(audio->count("pause", "a"), 1u);
  pump_for(0.2);
  EXPECT_FALSE(played(audio, "b"));
  engine->resume_all();
  EXPECT_EQ(audio->count("resume", "a"), 1u);
  EXPECT_TRUE(is(a, CueStatus::PLAYING));
  ASSERT_TRUE(pump_until([&] { return played(audio, "b"); }));
  // The same through the per-cue commands.
  auto c = audio_cue("c");
  c->auto_continue = true;
  c->post_wait = 2.0;
  list->cues.push_back(c);
  engine->go_cue(c);
  ASSERT_TRUE(pump_until([&] { return c->_post_wait_active.load(); }));
  engine->pause_cue("c");
  EXPECT_EQ(audio->count("pause", "c"), 1u);
  engine->resume_cue("c");
  EXPECT_EQ(audio->count("resume", "c"), 1u);
  EXPECT_TRUE(is(c, CueStatus::PLAYING));
}

TEST_F(PlaybackTransportTest, PausingOrResumingACueThatDoesNotRunChangesNothing) {
  auto a = audio_cue("a");
  auto d = audio_cue("d");
  d->status = CueStatus::DONE;
  start({a, d});
  for (const char* id : {"a", "d"}) {
    const CueStatus before = list->get_by_id(id)->status.load();
    const int notified = notifications.load();
    engine->pause_cue(id);
    engine->resume_cue(id);
    EXPECT_EQ(list->get_by_id(id)->status.load(), before) << id;
    EXPECT_EQ(notifications.load(), notified) << id;
  }
  EXPECT_EQ(audio->count("pause"), 0u);
  EXPECT_EQ(audio->count("resume"), 0u);
  engine->stop_cue("nowhere");  // an id of no list: nothing
  EXPECT_EQ(audio->count("stop"), 0u);
}

TEST_F(PlaybackTransportTest, StopCueCancelsAPreWaitAndStopsAFadesTarget) {
  auto a = audio_cue("a");
  a->pre_wait = 2.0;
  auto t = audio_cue("t");
  t->status = CueStatus::PLAYING;
  auto f = make<FadeCue>("f");
  f->target_cue_id = "t";
  start({a, t, f});
  engine->go();
  ASSERT_TRUE(pump_until([&] { return is(a, CueStatus::LOADING); }));
  engine->stop_cue("a");
  EXPECT_TRUE(is(a, CueStatus::IDLE));
  pump_for(0.2);
  EXPECT_FALSE(played(audio, "a"));
  EXPECT_FALSE(a->_pre_wait_active.load());
  engine->stop_cue("f", 1.5, "");
  EXPECT_EQ(audio->calls("stop", "t").at(0).a, 1.5);
  EXPECT_TRUE(is(t, CueStatus::IDLE));
}

// Stopping a group stops its runner and every cue under it.
TEST_F(PlaybackTransportTest, StoppingAGroupStopsItsRunnerAndDescendants) {
  auto a = audio_cue("a");
  auto b = audio_cue("b");
  auto inner = group_cue("inner", {b});
  auto c = audio_cue("c");
  auto g = group_cue("g", {a, inner, c});
  auto s = group_cue("s", {audio_cue("s1"), audio_cue("s2")}, GroupMode::SIMULTANEOUS);
  start({g, s});
  engine->go();
  engine->go();
  ASSERT_TRUE(pump_until([&] { return is(a, CueStatus::PLAYING) && played(audio, "s2"); }));
  engine->stop_cue("g");
  engine->stop_cue("s");
  EXPECT_EQ(audio->count("stop", "a"), 1u);
  EXPECT_EQ(audio->count("stop", "b"), 1u);
  EXPECT_EQ(audio->count("stop", "s1"), 1u);
  EXPECT_EQ(audio->count("stop", "s2"), 1u);
  pump_for(0.2);
  EXPECT_FALSE(played(audio, "b"));
  EXPECT_FALSE(played(audio, "c"));
  EXPECT_TRUE(is(g, CueStatus::IDLE));
  EXPECT_TRUE(is(s, CueStatus::IDLE));
  EXPECT_TRUE(is(a, CueStatus::IDLE));
}

}  // namespace
}  // namespace tvx::testing
