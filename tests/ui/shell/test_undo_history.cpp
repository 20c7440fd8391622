// The undo history in the main window, where it meets the cue table's edits.
#include <QCoreApplication>
#include <QItemSelectionModel>

#include <gtest/gtest.h>

#include "core/models/cue_control.h"
#include "core/models/cue_media.h"
#include "session/show_records.h"
#include "support/audio_media.h"
#include "support/project_window_fixture.h"
#include "ui/cue_table/cue_list_widget.h"
#include "ui/shell/main_window_layout.h"
#include "session/show_edits.h"
#include "session/show_session.h"
#include "session/undo_history.h"
#include "ui/toolkit/fmt_time.h"

namespace tvx::ui {
namespace {

class UndoInWindowTest : public ProjectWindowTest {};

TEST_F(UndoInWindowTest, ATableEditAndAddingACueMakeStepsAndUndoIsAnnouncedOnTheBus) {
  MainWindow& w = open();
  w._add_cue(CueType::WAIT);
  w._add_cue(CueType::WAIT);
  QCoreApplication::processEvents();
  ASSERT_EQ(w.session().undo().undo_stack().size(), 2u);
  // The table edits a cue as its inline editors do: one announced step of the door.
  ASSERT_TRUE(w.session().edits().change_cue(
      w.session().cuelist()->cues[0]->id, [](Cue& cue) { cue.name = "Edited"; }, EditOrigin::ThisWindow,
      UndoStep::Announced));
  QCoreApplication::processEvents();

  const CuePtr first = w.session().cuelist()->cues[0];
  const auto revision = w.session().records().revision();
  w.session().undo().undo();
  EXPECT_EQ(first->name, "");
  EXPECT_EQ(w.session().cuelist()->cues[0], first);
  EXPECT_EQ(w.session().records().log().back().at("type"), "replace_cuelist");
  EXPECT_GT(w.session().records().revision(), revision);
  w.session().undo().undo();
  EXPECT_EQ(w.session().cuelist()->cues.size(), 1u);
  w.session().undo().redo();
  EXPECT_EQ(w.session().cuelist()->cues.size(), 2u);
}

// The audio cue an undo brings back shows its length in the table as the undo
// returns, before any probe or refresh. Its file's header says another length, which
// never replaces a known one: what the table shows came back with the undo. (A file
// that is gone would be probed as such, and lose its length, at any moment.)
TEST_F(UndoInWindowTest, AnUndoneDeleteShowsTheCuesDurationAtOnce) {
  MainWindow& w = open();
  w._add_cue(CueType::WAIT);
  w._add_cue(CueType::AUDIO);
  const CuePtr deleted = w.session().cuelist()->cues.back();
  auto& song = dynamic_cast<AudioCue&>(*deleted);
  // The inspector gives it a file (a change the history commits after a while) ...
  song.file_path = testing::make_float_wav(dir, "short.wav", 4800, 1, 48000, [](std::size_t, int) { return 0.0f; });
  UndoHistory& undo = w.session().undo();
  undo.on_change();
  undo.commit_timer().stop();
  undo.commit();
  song._file_duration = 12.5;  // ... whose length a probe, or playing it, learnt since
  CueListWidget& table = *w.layout()._cuelist_widget;
  table.refresh();
  QCoreApplication::processEvents();
  const std::string id = song.id;
  const std::string shown = table.item(table.row_of_cue(id), 5)->text().toStdString();
  ASSERT_EQ(shown, fmt_time(12.5).toStdString());

  table.clearSelection();
  table.selectionModel()->select(table.model()->index(table.row_of_cue(id), 1),
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
  table._delete_selected();
  QCoreApplication::processEvents();
  ASSERT_EQ(table.row_of_cue(id), -1);

  w.session().undo().undo();
  const int row = table.row_of_cue(id);
  ASSERT_GE(row, 0);
  EXPECT_NE(w.session().cuelist()->get_by_id(id), deleted);  // a new object
  EXPECT_EQ(w.session().cuelist()->get_by_id(id)->duration(), 12.5);
  EXPECT_EQ(table.item(row, 5)->text().toStdString(), shown);
}

}  // namespace
}  // namespace tvx::ui
