// Autosave: what restarts the countdown and what holds the write back.
#include <QCoreApplication>

#include <cmath>

#include <gtest/gtest.h>

#include "core/models/cue_control.h"
#include "core/settings.h"
#include "op_types/op_types.h"
#include "session/autosave.h"
#include "support/playback_fixture.h"

namespace tvx {
namespace {

// Checks the three decisions behind an automatic write: which records start the countdown, what
// stops the write once the countdown has run out, and which cue states count as playback. The
// tests pass records to note() and read timer(), call execute() directly to play the end of the
// countdown, and give lecture_en_cours hand-built cues. No file is touched, since the write
// callback only raises a counter.
TEST(AutosaveRules, DocumentOperationsRestartTheCountdownAndTransportDoesNot) {
  Settings settings;
  Autosave autosave(settings, {});
  for (std::string_view op : DOC_OPS) {
    // Stopped before each record, so an active timer can only come from the note() that follows.
    autosave.cancel();
    autosave.note(Json{{"type", op}});
    EXPECT_EQ(autosave.timer().isActive(), op != "set_playhead") << op;
  }
  for (std::string_view op : TRANSPORT_OPS) {
    autosave.cancel();
    autosave.note(Json{{"type", op}});
    EXPECT_FALSE(autosave.timer().isActive()) << op;
  }
  autosave.note(Json{{"no_type", 1}});
  EXPECT_FALSE(autosave.timer().isActive());

  EXPECT_EQ(Autosave::delay_ms(15.0), 15000);
  EXPECT_EQ(Autosave::delay_ms(2.5), 2500);
  EXPECT_EQ(Autosave::delay_ms(-3.0), 0);
  // NaN compares false with every number, so it needs an answer of its own: 15000 ms, where a
  // negative delay gives 0.
  EXPECT_EQ(Autosave::delay_ms(std::nan("")), 15000);
}

TEST(AutosaveRules, EachConditionIsJudgedWhenTheCountdownRunsOut) {
  Settings settings;
  settings.autosave_enabled = false;
  bool client = false, playing = false;
  QString path;
  int writes = 0;
  // The callbacks capture the locals by reference, so each execute() sees the values as they stand
  // at that moment. The final 25 is the retry interval in milliseconds.
  Autosave autosave(settings, {[&] { return client; }, [&] { return path; }, [&] { return playing; },
                               [&](const QString&) { return ++writes, true; }},
                    nullptr, 25);
  autosave.execute();  // off
  settings.autosave_enabled = true;
  client = true;
  autosave.execute();  // a client never autosaves
  client = false;
  autosave.execute();  // never saved: no name is made up
  EXPECT_EQ(writes, 0);
  path = QStringLiteral("/shows/a.tvx");
  playing = true;
  autosave.execute();
  EXPECT_EQ(writes, 0);
  EXPECT_TRUE(autosave.timer().isActive());  // tried again shortly
  EXPECT_EQ(autosave.timer().interval(), 25);
  // Nothing calls execute() again: the retry left running by the held-back attempt has to make the
  // write.
  playing = false;
  ASSERT_TRUE(testing::pump_until([&] { return writes == 1; }));
}

TEST(AutosaveRules, PrewaitsAndPlayingOrLoadingStartedCuesAtAnyDepthHoldTheWriteBack) {
  auto group = std::make_shared<GroupCue>();
  auto child = create_cue(CueType::WAIT);
  group->children.push_back(child);
  const CueVector started = {create_cue(CueType::WAIT), group};
  EXPECT_FALSE(lecture_en_cours({}, started));
  EXPECT_FALSE(lecture_en_cours({}, CueVector{}));
  EXPECT_TRUE(lecture_en_cours({"some-id"}, CueVector{}));
  for (CueStatus status : {CueStatus::PAUSED, CueStatus::READY, CueStatus::DONE, CueStatus::ERROR}) {
    child->status = status;
    EXPECT_FALSE(lecture_en_cours({}, started));
  }
  for (CueStatus status : {CueStatus::PLAYING, CueStatus::LOADING}) {
    child->status = status;
    EXPECT_TRUE(lecture_en_cours({}, started));  // in a started group
  }
}

}  // namespace
}  // namespace tvx
