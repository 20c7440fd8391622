// GO and its chains: the playhead, the anti-bounce guard, pre-waits and post-waits,
// auto-continue and auto-follow, where a chain goes on, and surtitle groups.
#include <thread>

#include "core/models/cue_messages.h"
#include "core/settings.h"
#include "support/log_capture.h"
#include "support/playback_fixture.h"

namespace tvx::testing {
namespace {

using PlaybackGo = PlaybackTest;

TEST_F(PlaybackGo, StartsThePlayheadCueOnAWorkerMovesPastSeparatorsAndPreloadsTheNext) {
  auto sep = std::make_shared<Cue>(CueType::SEPARATOR);
  sep->id = "sep";
  auto a = audio_cue("a");
  auto b = video_cue("b");
  auto c = audio_cue("c");
  start({sep, a, b, c});
  list->_playhead_index = 0;  // set directly on the separator
  engine->go();
  EXPECT_EQ(list->playhead_index(), 2);
  EXPECT_EQ(video->count("preload", "b"), 1u);
  ASSERT_TRUE(pump_until([&] { return played(audio, "a"); }));
  EXPECT_NE(audio->calls("play", "a")[0].thread, std::this_thread::get_id());
  engine->go();
  EXPECT_EQ(audio->count("preload", "c.wav"), 1u);
  engine->go();
  engine->go();  // past the end: nothing
  ASSERT_TRUE(pump_until([&] { return played(audio, "c"); }));
  EXPECT_EQ(list->playhead_index(), 4);
  EXPECT_EQ(audio->count("play"), 2u);
}

// As a video is loaded ahead, an image under the playhead is decoded ahead; one
// without a file has nothing to prepare.
TEST_F(PlaybackGo, PreparesTheImageCueThatComesUnderThePlayhead) {
  auto a = audio_cue("a");
  auto photo = make<ImageCue>("photo");
  photo->file_path = "photo.jpg";
  photo->surface_id = "s1";
  auto empty = make<ImageCue>("empty");
  empty->surface_id = "s1";
  start({a, photo, empty});
  engine->go();
  EXPECT_EQ(image->count("prepare", "photo"), 1u);
  engine->go();
  EXPECT_EQ(image->count("prepare", "empty"), 0u);
  EXPECT_EQ(image->count("prepare"), 1u);
}

TEST_F(PlaybackGo, AntiBounceGuardDropsOnlyManualGosTooCloseToTheLastAccepted) {
  TestClock hand(0.0);  // moved by hand only
  CueVector cues;
  for (int i = 0; i < 5; ++i) cues.push_back(audio_cue("c" + std::to_string(i)));
  list->cues = cues;
  list->_renumber();
  lists.set("main", list);
  settings->tremble_enabled = true;
  settings->tremble_time = 0.5;
  make_engine(engine_set(), fast_timing(hand));
  struct Step {
    double at;
    bool manual;
    int playhead_after;
  };
  const Step steps[] = {{0.0, true, 1}, {0.3, true, 1}, {0.31, false, 2}, {0.6, true, 3}, {1.1, true, 4}};
  double now = 0.0;
  for (const Step& s : steps) {
    hand.advance(s.at - now);
    now = s.at;
    engine->go(s.manual);
    EXPECT_EQ(list->playhead_index(), s.playhead_after) << "GO at " << s.at;
  }
  engine.reset();  // its workers read `hand`
}

// On a clock moved by hand, in steps just short of and just past each deadline: a
// cue never starts before its waits are over, nor long after them, whatever the
// machine's load.
TEST_F(PlaybackGo, PreWaitThenAutoContinueAndAutoFollowChainOnTheCueClocks) {
  clock.freeze();
  auto a = audio_cue("a");
  a->pre_wait = 1.0;
  a->auto_continue = true;
  a->post_wait = 1.0;
  audio->lengths["a"] = 5.0;
  auto b = audio_cue("b");
  b->auto_follow = true;
  b->post_wait = 2.0;
  audio->lengths["b"] = 1.0;
  auto c = audio_cue("c");
  start({a, b, c});
  const double t0 = clock.now();
  engine->go();
  ASSERT_TRUE(pump_until([&] { return is(a, CueStatus::LOADING); }));
  EXPECT_FALSE(played_by(t0 + 0.99, "a", BRIEF));
  ASSERT_TRUE(played_by(t0 + 1.01, "a"));
  EXPECT_NEAR(played_at(*audio, "a") - t0, 1.01, 1e-9);
  EXPECT_FALSE(played_by(t0 + 1.99, "b", BRIEF));
  ASSERT_TRUE(played_by(t0 + 2.02, "b"));  // auto-continue: 1 s after a's start, while a plays on
  // b ends when the clock passes its second of sound.
  ASSERT_TRUE(pump_until([&] { return is(b, CueStatus::PLAYING); }));
  clock.advance(t0 + 3.04 - clock.now());
  ASSERT_TRUE(pump_until([&] { return !is(b, CueStatus::PLAYING); }));
  EXPECT_FALSE(played_by(t0 + 4.99, "c", BRIEF));
  ASSERT_TRUE(played_by(t0 + 5.1, "c"));  // auto-follow: b's end plus its post-wait (2 s)
  EXPECT_EQ(list->playhead_index(), 3);
}

// A command cue due at once leaves from the GO's own thread when its engine can send
// without waiting, and its chain goes on from the worker; one with a pre-wait, one
// chained, and one whose engine cannot send now go the worker's way.
TEST_F(PlaybackGo, ACommandDueNowLeavesFromTheGoThreadAndTheRestFromWorkers) {
  auto midi_cue = [](const std::string& id) {
    auto cue = std::make_shared<MidiCue>();
    cue->id = id;
    return cue;
  };
  auto now = midi_cue("now");
  now->auto_continue = true;
  auto chained = midi_cue("chained");
  auto waits = midi_cue("waits");
  waits->pre_wait = 0.05;
  auto later = midi_cue("later");
  start({now, chained, waits, later});
  midi->ready_now = true;
  engine->go();
  // Sent before the GO returned, on this thread, and never again by its worker.
  ASSERT_EQ(midi->count("send_now", "now"), 1u);
  EXPECT_EQ(midi->calls("send_now", "now")[0].thread, std::this_thread::get_id());
  ASSERT_TRUE(pump_until([&] { return midi->count("send", "chained") == 1; }));
  EXPECT_EQ(midi->count("send", "now"), 0u);
  EXPECT_EQ(midi->count("send_now", "chained"), 0u);
  engine->go();
  ASSERT_TRUE(pump_until([&] { return midi->count("send", "waits") == 1; }));
  EXPECT_EQ(midi->count("send_now"), 1u);
  midi->ready_now = false;
  engine->go();
  ASSERT_TRUE(pump_until([&] { return midi->count("send", "later") == 1; }));
  EXPECT_NE(midi->calls("send", "later")[0].thread, std::this_thread::get_id());
}

// The chained GO is queued to the GUI thread: while that thread does not run its
// loop, no chain moves the playhead or starts a cue.
TEST_F(PlaybackGo, ChainedGoWaitsForTheGuiThread) {
  auto a = audio_cue("a");
  a->auto_follow = true;
  audio->sync_end.insert("a");  // ends inside play
  auto b = audio_cue("b");
  start({a, b});
  engine->go();
  std::this_thread::sleep_for(std::chrono::milliseconds(150));  // the GUI thread is busy
  EXPECT_FALSE(played(audio, "b"));
  EXPECT_EQ(list->playhead_index(), 1);
  ASSERT_TRUE(pump_until([&] { return played(audio, "b"); }));
  EXPECT_EQ(list->playhead_index(), 2);
}

// Stop All begins a new run: a wait of the old run that has not looked at its stop
// test yet never chains on, even when a GO comes right after the Stop All.
TEST_F(PlaybackGo, AStaleRunNeverChainsAfterStopAllAndGo) {
  auto a = audio_cue("a");
  a->auto_follow = true;
  a->post_wait = 3.0;
  audio->sync_end.insert("a");
  auto b = audio_cue("b");
  auto g = group_cue("g", {a, b});
  auto x = audio_cue("x");
  start({g, x});
  engine->go();
  ASSERT_TRUE(pump_until([&] { return played(audio, "a"); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a is in its post-wait
  engine->stop_all();
  engine->go();  // x, in the new run
  ASSERT_TRUE(pump_until([&] { return played(audio, "x"); }));
  pump_for(0.4);  // well past a's post-wait
  EXPECT_FALSE(played(audio, "b"));
  EXPECT_TRUE(is(g, CueStatus::IDLE));
}

// A cue started by id runs in the current run: right after a Stop All it waits out
// its pre-wait and starts.
TEST_F(PlaybackGo, GoCueRightAfterStopAllStarts) {
  auto a = audio_cue("a");
  a->pre_wait = 1.0;
  start({a});
  engine->stop_all();
  LogCapture log;
  engine->go_cue(a);
  ASSERT_TRUE(pump_until([&] { return played(audio, "a"); }));
  EXPECT_EQ(list->playhead_index(), 0);
  EXPECT_NE(log.text().find("[Playback] go_cue 1 a (statut avant : IDLE)"), std::string::npos);
  engine->shutdown();
}

// A chained GO goes on in the list of the cue that ended.
TEST_F(PlaybackGo, ChainGoesOnInTheListOfTheCueThatEnded) {
  auto a = audio_cue("a");
  a->auto_follow = true;
  audio->lengths["a"] = 1.0;
  auto b = audio_cue("b");
  auto other = std::make_shared<CueList>();
  auto c = audio_cue("c");
  other->cues = {c, audio_cue("d")};
  start({a, b});
  lists.set("other", other);
  engine->go();
  ASSERT_TRUE(pump_until([&] { return played(audio, "a"); }));
  engine->set_cuelist(other);  // the operator shows another list while a plays
  ASSERT_TRUE(pump_until([&] { return played(audio, "b"); }));
  pump_for(0.05);
  EXPECT_FALSE(played(audio, "c"));
  EXPECT_EQ(list->playhead_index(), 2);
  EXPECT_EQ(other->playhead_index(), 0);
}

// A cue started by id chains the cue after it in its list; no playhead moves.
TEST_F(PlaybackGo, ChainOfACueStartedByIdFollowsItsListWithoutThePlayhead) {
  auto x = audio_cue("x");
  auto a = audio_cue("a");
  a->auto_follow = true;
  audio->sync_end.insert("a");
  auto sep = std::make_shared<Cue>(CueType::SEPARATOR);
  sep->id = "sep";
  auto b = audio_cue("b");
  start({x, a, sep, b});
  engine->go_cue(a);
  ASSERT_TRUE(pump_until([&] { return played(audio, "b"); }));
  pump_for(0.05);
  EXPECT_FALSE(played(audio, "x"));
  EXPECT_EQ(list->playhead_index(), 0);
}

TEST_F(PlaybackGo, SurtitleGroupStepsOneTextPerGoThenLeaves) {
  auto t1 = text_cue("t1");
  auto t2 = text_cue("t2");
  auto t3 = text_cue("t3");
  auto g = group_cue("g", {t1, t2, t3});
  auto x = audio_cue("x");
  start({g, x});
  engine->go();
  ASSERT_TRUE(pump_until([&] { return played(text, "t1") && is(t1, CueStatus::PLAYING); }));
  EXPECT_EQ(list->playhead_index(), 0);
  engine->go();
  ASSERT_TRUE(pump_until([&] { return played(text, "t2") && is(t2, CueStatus::PLAYING); }));
  engine->go();
  ASSERT_TRUE(pump_until([&] { return played(text, "t3") && is(t3, CueStatus::PLAYING); }));
  EXPECT_EQ(list->playhead_index(), 0);
  engine->go();  // the last text goes and the playhead leaves the group
  ASSERT_TRUE(pump_until([&] { return list->playhead_index() == 1; }));
  EXPECT_FALSE(played(audio, "x"));
  engine->go();
  ASSERT_TRUE(pump_until([&] { return played(audio, "x"); }));
  EXPECT_EQ(text->count("play"), 3u);
}

// With auto-follow, the playhead leaves the group before its chained GO: the GO starts
// the next cue, not the group again.
TEST_F(PlaybackGo, SurtitleGroupWithAutoFollowChainsToTheNextCue) {
  auto t1 = text_cue("t1");
  auto t2 = text_cue("t2");
  auto g = group_cue("g", {t1, t2});
  g->auto_follow = true;
  auto y = audio_cue("y");
  start({g, y});
  engine->go();
  ASSERT_TRUE(pump_until([&] { return is(t1, CueStatus::PLAYING); }));
  engine->go();
  ASSERT_TRUE(pump_until([&] { return is(t2, CueStatus::PLAYING); }));
  engine->go();
  ASSERT_TRUE(pump_until([&] { return played(audio, "y"); }));
  pump_for(0.1);
  EXPECT_EQ(text->count("play", "t1"), 1u);
  EXPECT_EQ(list->playhead_index(), 2);
}

TEST_F(PlaybackGo, AFailingStateCallbackIsLoggedAndTheCueStillStarts) {
  auto a = audio_cue("a");
  start({a});
  auto failing = engine->add_state_observer([] { throw std::runtime_error("vue fermée"); });
  LogCapture log;
  engine->go();
  ASSERT_TRUE(pump_until([&] { return played(audio, "a"); }));
  EXPECT_NE(log.text().find("Notification de l'interface en échec (ignorée)"), std::string::npos);
  engine->shutdown();  // no thread logs once the capture has gone
}

}  // namespace
}  // namespace tvx::testing
