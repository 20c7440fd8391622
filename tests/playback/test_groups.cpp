// Groups, control cues and the dispatch to engines: absent engines, failing engines,
// ends reported inside play.
#include "support/log_capture.h"
#include "support/playback_fixture.h"

namespace tvx::testing {
namespace {

using PlaybackGroups = PlaybackTest;

TEST_F(PlaybackGroups, PlaylistRunsChildrenInTurnWithTheirPostWaits) {
  clock.freeze();
  auto a = audio_cue("a");
  a->auto_follow = true;
  a->post_wait = 1.0;
  audio->lengths["a"] = 1.0;
  auto b = audio_cue("b");
  b->auto_continue = true;  // the next child starts right after b's launch
  audio->lengths["b"] = 5.0;
  auto c = audio_cue("c");
  audio->lengths["c"] = 1.0;
  auto g = group_cue("g", {a, b, c});
  g->auto_continue = true;  // the chain goes on at once; the group ends with c
  auto after = audio_cue("after");
  start({g, after});
  const double t0 = clock.now();
  engine->go();
  ASSERT_TRUE(pump_until([&] { return is(g, CueStatus::PLAYING); }));
  ASSERT_TRUE(pump_until([&] { return is(a, CueStatus::PLAYING) && played(audio, "after"); }));
  // a ends after its second of sound; b comes after a's post-wait, c right after b.
  // The post-wait is dated when the group's worker takes a's end, which a loaded
  // machine may delay up to the next move of the clock: b is due by 3 s at the latest.
  clock.advance(t0 + 1.01 - clock.now());
  ASSERT_TRUE(pump_until([&] { return !is(a, CueStatus::PLAYING); }));
  EXPECT_FALSE(played_by(t0 + 1.99, "b", BRIEF));
  ASSERT_TRUE(played_by(t0 + 3.0, "b"));
  ASSERT_TRUE(pump_until([&] { return played(audio, "c"); }));
  EXPECT_DOUBLE_EQ(played_at(*audio, "c"), played_at(*audio, "b"));
  EXPECT_LT(played_at(*audio, "after"), played_at(*audio, "b"));
  // The group ends with c's second of sound.
  pump_for(0.1);
  EXPECT_FALSE(is(g, CueStatus::IDLE));
  clock.advance(1.01);
  ASSERT_TRUE(pump_until([&] { return is(g, CueStatus::IDLE); }));
}

TEST_F(PlaybackGroups, SimultaneousGroupEndsOnceWhenItsLastChildEnds) {
  auto a = audio_cue("a");
  audio->lengths["a"] = 1.0;
  auto b = audio_cue("b");
  b->pre_wait = 0.5;
  audio->lengths["b"] = 2.0;
  auto bad = audio_cue("bad");
  audio->throw_on_play.insert("bad");
  auto g = group_cue("g", {a, b, bad}, GroupMode::SIMULTANEOUS);
  g->auto_follow = true;
  auto next = audio_cue("next");
  start({g, next});
  LogCapture log;
  engine->go();
  ASSERT_TRUE(pump_until([&] { return played(audio, "next"); }));
  // The group ends with its last child, b, 2 s after b's own start: dated from b's play,
  // since a loaded machine may start either child late.
  EXPECT_GE(played_at(*audio, "next") - played_at(*audio, "b"), 2.0);
  EXPECT_EQ(audio->count("play", "next"), 1u);
  EXPECT_TRUE(is(bad, CueStatus::ERROR));
  EXPECT_NE(log.text().find("_execute_cue a échoué (cue 'bad')"), std::string::npos);
  engine->shutdown();  // no thread logs once the capture has gone
}

TEST_F(PlaybackGroups, EmptyGroupWaitAndControlCuesChain) {
  // The wait runs on a clock moved by hand: a loaded machine cannot let it pass
  // between two looks.
  clock.freeze();
  auto empty = group_cue("empty", {});
  empty->auto_follow = true;
  auto w = make<WaitCue>("w");
  w->wait_duration = 1.0;
  w->auto_follow = true;
  auto go_to = make<GoToCue>("goto");
  go_to->target_cue_id = "z";
  go_to->auto_follow = true;
  auto skipped = audio_cue("skipped");
  auto z = audio_cue("z");
  start({empty, w, go_to, skipped, z});
  const double t0 = clock.now();
  engine->go();
  ASSERT_TRUE(pump_until([&] { return is(w, CueStatus::PLAYING); }));
  EXPECT_TRUE(is(empty, CueStatus::IDLE));
  pump_for(0.1);
  EXPECT_FALSE(played(audio, "z"));
  clock.advance(1.01);
  ASSERT_TRUE(pump_until([&] { return played(audio, "z"); }));
  EXPECT_GE(played_at(*audio, "z") - t0, 1.0);
  EXPECT_FALSE(played(audio, "skipped"));
  EXPECT_TRUE(is(w, CueStatus::IDLE));
  EXPECT_EQ(list->playhead_index(), 5);
}

TEST_F(PlaybackGroups, PlayPauseAndStopCuesActOnTheirTargets) {
  auto other = std::make_shared<CueList>();
  auto remote = audio_cue("remote");
  other->cues = {remote};
  auto play = make<PlayCue>("play");
  play->target_cue_id = "remote";
  play->target_cuelist_id = "other";
  play->auto_continue = true;
  auto pause = make<PauseCue>("pause");  // no target: every playing cue
  pause->auto_continue = true;
  auto stop = make<StopCue>("stop");
  stop->target_cue_id = "remote";
  stop->target_cuelist_id = "other";
  stop->pre_wait = 1.0;
  start({play, pause, stop});
  lists.set("other", other);
  engine->go();
  ASSERT_TRUE(pump_until([&] { return is(remote, CueStatus::PLAYING); }));
  EXPECT_EQ(other->playhead_index(), 0);
  ASSERT_TRUE(pump_until([&] { return is(play, CueStatus::IDLE) && is(pause, CueStatus::IDLE); }));
  EXPECT_TRUE(is(remote, CueStatus::PLAYING));  // not in the shown list: not paused
  ASSERT_TRUE(pump_until([&] { return audio->count("stop", "remote") == 1; }));
  EXPECT_TRUE(is(remote, CueStatus::IDLE));
}

// A cue whose engine does not exist yet fails as a failed dispatch does.
TEST_F(PlaybackGroups, AbsentEngineMarksTheCueInErrorAndTheChainGoesOn) {
  auto m = make<MidiCue>("m");
  m->auto_follow = true;
  auto v = video_cue("v");
  v->auto_follow = true;
  auto p = make<PJLinkCue>("p");
  p->auto_follow = true;
  auto h = make<HttpCue>("h");
  auto no_surface = audio_cue("nofile");
  no_surface->file_path.clear();
  no_surface->auto_follow = true;
  EngineSet set = engine_set();
  set.midi = nullptr;
  set.video = nullptr;
  start({m, v, p, no_surface, h}, set);
  LogCapture log;
  engine->go();
  ASSERT_TRUE(pump_until([&] { return http->count("send", "h") == 1; }));
  for (const CuePtr& cue : CueVector{m, v, p, no_surface}) EXPECT_TRUE(is(cue, CueStatus::ERROR)) << cue->id;
  EXPECT_EQ(audio->count("play"), 0u);
  EXPECT_NE(log.text().find("pas de moteur MIDI"), std::string::npos);
  ASSERT_TRUE(pump_until([&] { return is(h, CueStatus::IDLE); }));
  engine->shutdown();
}

TEST_F(PlaybackGroups, MediaEndedInsidePlayDoesNotHoldTheWorker) {
  auto a = audio_cue("a");
  a->auto_follow = true;
  audio->sync_end.insert("a");
  auto b = audio_cue("b");
  b->auto_follow = true;
  audio->lengths["b"] = 0.0;  // ends at once, from another thread
  auto c = make<MidiCue>("c");
  start({a, b, c});
  engine->go();
  ASSERT_TRUE(pump_until([&] { return midi->count("send", "c") == 1; }));
  // The fake notes the send before it marks the cue done, on the worker's thread.
  EXPECT_TRUE(pump_until([&] { return is(c, CueStatus::DONE); }));
  EXPECT_NE(midi->calls("send", "c")[0].thread, std::this_thread::get_id());
}

}  // namespace
}  // namespace tvx::testing
