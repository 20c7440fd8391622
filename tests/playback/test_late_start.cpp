// Late starts: what a late cue skips, where a late media lands, and play from cursor.
#include "support/playback_fixture.h"

namespace tvx::testing {
namespace {

TEST(LateStart, AlreadyOverAndFirstFadeStep) {
  auto trimmed = audio_cue("a");
  trimmed->start_time = 10.0;
  trimmed->end_time = 70.0;
  auto looping = audio_cue("l");
  looping->end_time = 60.0;
  looping->loop = true;
  auto held = text_cue("t");
  auto timed = text_cue("t2");
  timed->hold_time = 5.0;
  struct Case {
    CuePtr cue;
    double retard;
    bool over;
  };
  const Case cases[] = {{trimmed, 59.95, false}, {trimmed, 60.0, true},  {looping, 600.0, false},
                        {held, 1e6, false},      {timed, 5.0, true},     {make<MidiCue>("m"), 1e6, false}};
  for (const Case& c : cases) EXPECT_EQ(deja_termine(*c.cue, c.retard), c.over) << c.cue->id << " " << c.retard;

  EXPECT_EQ(etape_depart_fondu(0.5, 2.0, 40), 10);
  EXPECT_EQ(etape_depart_fondu(3.0, 2.0, 40), 39);
  EXPECT_EQ(etape_depart_fondu(1.95, 2.0, 40), 39);
  EXPECT_EQ(etape_depart_fondu(0.0, 2.0, 40), 0);
  EXPECT_EQ(etape_depart_fondu(5.0, 2.0, 1), 0);
}

using PlaybackLateStart = PlaybackTest;

TEST_F(PlaybackLateStart, RefusesBadRequestsWithoutStoppingAnything) {
  auto a = audio_cue("a");
  auto child = audio_cue("child");
  start({a, group_cue("g", {child})});
  EXPECT_FALSE(engine->lire_depuis("nowhere", 1.0));
  EXPECT_FALSE(engine->lire_depuis("child", 1.0));
  EXPECT_FALSE(engine->lire_depuis("a", -1.0));
  EXPECT_EQ(audio->count("stop_all"), 0u);
  EXPECT_EQ(engine->generation(), 1u);
}

// A chain placed 20 s in: the head media lands 20 s into its span, a past MIDI cue
// is not sent, one still to come is sent on time, and the playhead waits after them.
TEST_F(PlaybackLateStart, ChainStartsFromTheCursorTime) {
  auto a = audio_cue("a");
  a->start_time = 10.0;
  a->end_time = 70.0;
  a->auto_continue = true;
  a->post_wait = 5.0;
  auto past = make<MidiCue>("past");
  past->auto_continue = true;
  past->post_wait = 17.0;  // due at 22 s
  auto soon = make<MidiCue>("soon");
  auto rest = audio_cue("rest");
  clock.freeze();
  start({a, past, soon, rest});
  auto other = audio_cue("other");
  list->cues.push_back(other);
  engine->go_cue(other);
  ASSERT_TRUE(pump_until([&] { return played(audio, "other"); }));
  const double t0 = clock.now();
  ASSERT_TRUE(engine->lire_depuis("a", 20.0));
  EXPECT_EQ(audio->count("stop_all"), 1u);
  EXPECT_EQ(engine->generation(), 2u);
  ASSERT_TRUE(pump_until([&] { return audio->count("seek", "a") == 1; }));
  EXPECT_DOUBLE_EQ(audio->calls("seek", "a")[0].a, 30.0);
  // 22 s on the chain's clock, 2 s after the cursor.
  EXPECT_FALSE(called_by(t0 + 1.99, midi, "send", "soon", BRIEF));
  ASSERT_TRUE(called_by(t0 + 2.02, midi, "send", "soon"));
  EXPECT_EQ(midi->count("send", "soon"), 1u);
  EXPECT_EQ(midi->count("send", "past"), 0u);
  EXPECT_TRUE(is(past, CueStatus::IDLE));
  EXPECT_EQ(list->playhead_index(), 3);
  EXPECT_FALSE(played(audio, "rest"));
}

TEST_F(PlaybackLateStart, HeadPreWaitIsShortenedOrSkipped) {
  clock.freeze();
  auto a = audio_cue("a");
  a->pre_wait = 5.0;
  start({a});
  double t0 = clock.now();
  ASSERT_TRUE(engine->lire_depuis("a", 3.0));
  EXPECT_FALSE(played_by(t0 + 1.99, "a", BRIEF));
  ASSERT_TRUE(played_by(t0 + 2.02, "a"));
  pump_for(0.1);
  EXPECT_EQ(audio->count("seek", "a"), 0u);  // on time

  t0 = clock.now();
  ASSERT_TRUE(engine->lire_depuis("a", 12.0));
  ASSERT_TRUE(pump_until([&] { return audio->count("play", "a") == 2; }));
  EXPECT_DOUBLE_EQ(played_at(*audio, "a", 1), t0);  // at once, the clock standing still
  ASSERT_TRUE(pump_until([&] { return audio->count("seek", "a") == 1; }));
  EXPECT_NEAR(audio->calls("seek", "a")[0].a, 7.0, 0.1);
}

}  // namespace
}  // namespace tvx::testing
