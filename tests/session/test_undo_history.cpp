// The undo history on a bare cue list (its timers driven by hand where time matters).
#include <QCoreApplication>

#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "core/models/cue_control.h"
#include "core/models/cue_media.h"
#include "core/models/cuelist.h"
#include "session/undo_history.h"

namespace tvx {
namespace {

CuePtr wait_cue(const std::string& name) {
  CuePtr cue = create_cue(CueType::WAIT);
  cue->name = name;
  return cue;
}

class UndoHistoryTest : public ::testing::Test {
 protected:
  UndoHistoryTest() {
    list.cues = {wait_cue("A"), wait_cue("B")};
    UndoHistory::Hooks hooks;
    hooks.shown = [this]() -> CueList& { return list; };
    hooks.refused = [this](const QString& action) {
      refusals.push_back(action);
      return client;
    };
    hooks.restored = [this] { ++restored; };
    history = std::make_unique<UndoHistory>(std::move(hooks));
    history->reset();
  }
  // A cue-table edit: announced, made, then its handler returns.
  void table_edit(const std::string& name) {
    history->before_mutation();
    list.cues[0]->name = name;
    QCoreApplication::processEvents();
  }
  // The commit timer's expiry, without waiting for it.
  void expire() {
    ASSERT_TRUE(history->commit_timer().isActive());
    history->commit_timer().stop();
    history->commit();
  }
  std::string first() const { return list.cues[0]->name; }

  CueList list;
  bool client = false;
  std::vector<QString> refusals;
  int restored = 0;
  std::unique_ptr<UndoHistory> history;
};

TEST_F(UndoHistoryTest, BurstsMergeUntilTheCommitAndUndoGoesBackBeforeTheirFirstChange) {
  for (const char* name : {"A1", "A2", "A3"}) {  // each less than the commit interval after the last
    list.cues[0]->name = name;
    history->on_change();
  }
  list.cues[1]->name = "B1";  // another cue, same burst
  history->on_change();
  EXPECT_EQ(history->undo_stack().size(), 1u);
  expire();
  list.cues[0]->name = "A4";  // after the commit: a new step
  history->on_change();
  EXPECT_EQ(history->undo_stack().size(), 2u);

  // Undo while the burst is pending drops its commit; redo brings the edit back.
  ASSERT_TRUE(history->undo());
  EXPECT_FALSE(history->commit_timer().isActive());
  EXPECT_EQ(first(), "A3");
  EXPECT_EQ(list.cues[1]->name, "B1");
  ASSERT_TRUE(history->undo());
  EXPECT_EQ(first(), "A");
  EXPECT_EQ(list.cues[1]->name, "B");
  EXPECT_FALSE(history->undo());  // nothing left
  ASSERT_TRUE(history->redo());
  EXPECT_EQ(first(), "A3");
  EXPECT_EQ(restored, 3);

  // A new change empties the redo stack.
  table_edit("X");
  EXPECT_TRUE(history->redo_stack().empty());
  EXPECT_FALSE(history->redo());
}

TEST_F(UndoHistoryTest, EachFinishedGestureIsOneStep) {
  table_edit("T1");
  table_edit("T2");  // two table edits in a row: two steps
  ASSERT_TRUE(history->undo());
  EXPECT_EQ(first(), "T1");
  ASSERT_TRUE(history->undo());
  EXPECT_EQ(first(), "A");

  // A panel burst still waiting for its commit stays a step of its own.
  history->reset();
  list.cues[1]->name = "Burst";
  history->on_change();
  table_edit("Table");
  ASSERT_TRUE(history->undo());
  EXPECT_EQ(first(), "A");
  EXPECT_EQ(list.cues[1]->name, "Burst");

  // A drag announced once and reported change by change: one step.
  history->reset();
  history->before_mutation();
  for (const char* name : {"D1", "D2", "D3"}) {
    list.cues[0]->name = name;
    history->on_change();
  }
  QCoreApplication::processEvents();
  expire();
  EXPECT_EQ(history->undo_stack().size(), 1u);
  ASSERT_TRUE(history->undo());
  EXPECT_EQ(first(), "A");
}

// A history started late (a show just opened): the first step, whoever makes it,
// still goes back to the list as it was opened.
TEST_F(UndoHistoryTest, AStartingPointLeftForLaterIsTheListAsItWasThen) {
  struct Case {
    const char* what;
    std::function<void()> edit;
  };
  const std::vector<Case> cases = {
      {"a table gesture", [this] { table_edit("T"); }},
      {"a page's burst, after its page settled", [this] {
         history->settle();
         list.cues[0]->name = "P";
         history->on_change();
         expire();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    list.cues = {wait_cue("A"), wait_cue("B")};
    history->reset_later();
    c.edit();
    while (history->undo()) {
    }
    EXPECT_EQ(first(), "A");
    EXPECT_EQ(list.cues[1]->name, "B");
  }
  // Settled twice: the second keeps the first's starting point.
  list.cues = {wait_cue("A"), wait_cue("B")};
  history->reset_later();
  history->settle();
  table_edit("T");
  history->settle();
  ASSERT_TRUE(history->undo());
  EXPECT_EQ(first(), "A");
}

TEST_F(UndoHistoryTest, KeepsTheFiftyNewestSteps) {
  for (int i = 0; i <= 50; ++i) table_edit("E" + std::to_string(i));
  ASSERT_EQ(history->undo_stack().size(), UndoHistory::MAX_STEPS);
  EXPECT_EQ(history->undo_stack().front().record().at("cues")[0].at("name"), "E0");  // the first push ("A") is gone
}

// A step after an edit that names its cue records that cue again (its group with it)
// and shares every other record with the step before; the rest state is still the
// whole list as it stands, whatever kind of change came, and undo and redo walk back
// and forth through the very lists that were.
TEST_F(UndoHistoryTest, AnEditNamingItsCueRecordsThatCueAloneAndTheListStaysWhole) {
  auto group = std::make_shared<GroupCue>();
  group->children.push_back(wait_cue("C"));
  list.cues.push_back(group);
  list.cues.push_back(wait_cue("D"));
  history->reset();
  const CuePtr a = list.cues[0], b = list.cues[1], c = group->children[0], d = list.cues[3];

  struct Case {
    const char* what;
    std::function<void()> edit;
    std::vector<std::size_t> retaken;  // top-level records taken again; none: every one
  };
  const std::vector<Case> cases = {
      {"a burst on one cue",
       [&] {
         a->name = "A1";
         history->on_change(*a);
         a->pre_wait = 1.5;
         history->on_change(*a);
         expire();
       },
       {0}},
      {"an announced edit of a group's child",
       [&] {
         history->before_mutation(*c);
         c->name = "C1";
         QCoreApplication::processEvents();
       },
       {2}},
      {"a peer's change outside any step, then an edit of another cue",
       [&] {
         b->name = "B1";
         history->changed(*b);
         d->name = "D1";
         history->on_change(*d);
         expire();
       },
       {1, 3}},
      {"a cue removed and one added, unnamed",
       [&] {
         history->before_mutation();
         list.cues.erase(list.cues.begin() + 1);
         list.cues.push_back(wait_cue("E"));
         QCoreApplication::processEvents();
       },
       {}},
      {"two cues named in one gesture",
       [&] {
         history->before_mutation(*a);
         a->name = "A2";
         history->before_mutation(*d);
         d->name = "D2";
         QCoreApplication::processEvents();
       },
       {0, 2}},
      {"a reorder",
       [&] {
         history->before_mutation();
         std::swap(list.cues[0], list.cues[1]);
         QCoreApplication::processEvents();
       },
       {}},
      {"an edit after the reorder",
       [&] {
         history->before_mutation(*d);
         d->name = "D3";
         QCoreApplication::processEvents();
       },
       {2}},
  };
  std::vector<Json> lists = {list.to_dict().at("cues")};
  for (const Case& step : cases) {
    const UndoState before = history->idle_state();
    step.edit();
    const UndoState& after = history->idle_state();
    lists.push_back(list.to_dict().at("cues"));
    EXPECT_EQ(after.record().at("cues"), lists.back()) << step.what;
    if (step.retaken.empty()) continue;
    ASSERT_EQ(after.size(), before.size()) << step.what;
    for (std::size_t i = 0; i < after.size(); ++i) {
      const bool retaken = std::find(step.retaken.begin(), step.retaken.end(), i) != step.retaken.end();
      EXPECT_EQ(after.cue(i) == before.cue(i), !retaken) << step.what << ", record " << i;
    }
  }
  ASSERT_EQ(history->undo_stack().size(), cases.size());
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = cases.size(); i-- > 0;) {
      ASSERT_TRUE(history->undo());
      EXPECT_EQ(list.to_dict().at("cues"), lists[i]) << "undone: " << cases[i].what;
    }
    EXPECT_FALSE(history->undo());
    EXPECT_EQ(list.cues[0], a);  // the objects that were kept, updated in place
    EXPECT_EQ(children_of(*list.cues[2])->front(), c);
    for (std::size_t i = 0; i < cases.size(); ++i) {
      ASSERT_TRUE(history->redo());
      EXPECT_EQ(list.to_dict().at("cues"), lists[i + 1]) << "redone: " << cases[i].what;
    }
  }
}

// In a long list the untouched runs of records are the previous state's own.
TEST_F(UndoHistoryTest, ALongListSharesEveryRunOfRecordsButTheEditedOnes) {
  list.cues.clear();
  for (std::size_t i = 0; i < 2 * UndoState::RUN + 10; ++i) list.cues.push_back(wait_cue("W" + std::to_string(i)));
  history->reset();
  const UndoState before = history->idle_state();
  const CuePtr edited = list.cues[UndoState::RUN + 3];
  edited->name = "Edited";
  history->on_change(*edited);
  expire();
  const UndoState& after = history->idle_state();
  ASSERT_EQ(after.runs.size(), 3u);
  EXPECT_EQ(after.runs[0], before.runs[0]);
  EXPECT_NE(after.runs[1], before.runs[1]);
  EXPECT_EQ(after.runs[2], before.runs[2]);
  EXPECT_EQ(after.record().at("cues"), list.to_dict().at("cues"));
  ASSERT_TRUE(history->undo());
  EXPECT_EQ(edited->name, "W" + std::to_string(UndoState::RUN + 3));
}

TEST_F(UndoHistoryTest, RestoresIntoTheCueObjectsThatStillExist) {
  auto group = std::make_shared<GroupCue>();
  group->children.push_back(wait_cue("Child"));
  list.cues.push_back(group);
  list._playhead_index = 1;
  history->reset();
  const CuePtr a = list.cues[0];
  const CuePtr child = group->children[0];
  a->status = CueStatus::PLAYING;

  history->before_mutation();
  a->name = "Renamed";
  a->pre_wait = 2.0;
  list.cues.erase(list.cues.begin() + 1);                    // B removed
  group->children.clear();                                   // the child moved out of its group
  list.cues.push_back(child);
  list.cues.insert(list.cues.begin(), wait_cue("New"));     // a cue added
  list._playhead_index = 0;
  QCoreApplication::processEvents();

  CueList* const same_list = &list;
  list.name = "Kept name";
  ASSERT_TRUE(history->undo());
  EXPECT_EQ(&list, same_list);
  EXPECT_EQ(list.name, "Kept name");  // the list's name is not in the history
  ASSERT_EQ(list.cues.size(), 3u);
  EXPECT_EQ(list.cues[0], a);  // the same object, its runtime state untouched
  EXPECT_EQ(a->name, "A");
  EXPECT_EQ(a->pre_wait, 0.0);
  EXPECT_EQ(a->status.load(), CueStatus::PLAYING);
  EXPECT_EQ(list.cues[1]->name, "B");  // back, as a new object
  EXPECT_EQ(list.cues[2], group);
  ASSERT_EQ(group->children.size(), 1u);
  EXPECT_EQ(group->children[0], child);
  EXPECT_EQ(list._playhead_index, 1);
}

// The playhead moves by GO without a step of its own: undoing a delete puts it back
// where it stood just before the delete ("(fin)" here), not where it stood at the last edit.
TEST_F(UndoHistoryTest, UndoingADeletePutsThePlayheadBackWhereTheDeleteFoundIt) {
  list.cues.push_back(wait_cue("C"));
  history->reset();
  list._playhead_index = 3;  // three GOs: past the last cue
  history->before_mutation();
  list.cues.pop_back();
  list._playhead_index = 2;
  QCoreApplication::processEvents();
  ASSERT_TRUE(history->undo());
  ASSERT_EQ(list.cues.size(), 3u);
  EXPECT_EQ(list._playhead_index, 3);
  ASSERT_TRUE(history->redo());
  EXPECT_EQ(list._playhead_index, 2);
}

// An undone delete brings cues back as new objects: they take the lengths their
// files were known to have, before anyone is told of the restore.
TEST_F(UndoHistoryTest, AnUndoneDeleteKnowsItsFileLengthsAtOnce) {
  auto media = [](CueType kind, const std::string& path, double seconds) {
    CuePtr cue = create_cue(kind);
    auto& fields = dynamic_cast<MediaFileFields&>(*cue);
    fields.file_path = path;
    fields._file_duration = seconds;
    return cue;
  };
  const CuePtr song = media(CueType::AUDIO, "/nowhere/song.wav", 12.5);
  auto group = std::make_shared<GroupCue>();
  group->children.push_back(media(CueType::VIDEO, "/nowhere/clip.mp4", 30.0));
  list.cues.push_back(song);
  list.cues.push_back(group);
  const CuePtr unknown = media(CueType::AUDIO, "/nowhere/never.wav", 0.0);
  list.cues.push_back(unknown);

  // What the views would draw when told of the restore.
  double seen_on_restore = -1.0;
  UndoHistory::Hooks hooks;
  hooks.shown = [this]() -> CueList& { return list; };
  hooks.restored = [&] { seen_on_restore = list.cues.size() > 2 ? list.cues[2]->duration() : -1.0; };
  history = std::make_unique<UndoHistory>(std::move(hooks));
  history->reset();

  history->before_mutation();  // the table deletes the song and the group
  list.cues.erase(list.cues.begin() + 2, list.cues.begin() + 4);
  QCoreApplication::processEvents();
  ASSERT_TRUE(history->undo());

  ASSERT_EQ(list.cues.size(), 5u);
  const CuePtr back = list.cues[2];
  ASSERT_NE(back, song);  // a new object
  EXPECT_EQ(back->duration(), 12.5);
  EXPECT_EQ(seen_on_restore, 12.5);
  const CueVector* children = children_of(*list.cues[3]);
  ASSERT_TRUE(children && children->size() == 1);
  EXPECT_EQ(children->front()->duration(), 30.0);
  EXPECT_EQ(list.cues[4], unknown);
  EXPECT_EQ(unknown->duration(), 0.0);  // nothing known to give it
}

// A length learnt while every edit named its cue is noted once such an edit's step
// ends, so that a cue taken away after the fact (a peer's record) comes back with it.
TEST_F(UndoHistoryTest, ALengthLearntBetweenNamedEditsIsKeptForAnUndoneRemoval) {
  CuePtr song = create_cue(CueType::AUDIO);
  auto& fields = dynamic_cast<MediaFileFields&>(*song);
  fields.file_path = "/nowhere/late.wav";
  list.cues.push_back(song);
  history->reset();
  fields._file_duration.store(8.25);  // its probe answers
  list.cues[0]->name = "Named";
  history->on_change(*list.cues[0]);
  expire();
  QCoreApplication::processEvents();
  list.cues.pop_back();  // the song leaves, told after the fact
  history->on_change();
  expire();
  ASSERT_TRUE(history->undo());
  ASSERT_EQ(list.cues.size(), 3u);
  ASSERT_NE(list.cues[2], song);
  EXPECT_EQ(list.cues[2]->duration(), 8.25);
}

TEST_F(UndoHistoryTest, AClientIsRefusedAndNothingMoves) {
  table_edit("X");
  client = true;
  EXPECT_FALSE(history->undo());
  EXPECT_FALSE(history->redo());
  EXPECT_EQ(refusals, (std::vector<QString>{QStringLiteral("annuler"), QStringLiteral("rétablir")}));
  EXPECT_EQ(history->undo_stack().size(), 1u);
  EXPECT_EQ(first(), "X");
}

}  // namespace
}  // namespace tvx
