// The undo history in the main window, where it meets the cue table's hook.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include "bus/ops.h"
#include "core/models/cue_control.h"
#include "support/project_window_fixture.h"
#include "ui/cue_table/cue_list_widget.h"
#include "ui/shell/main_window_layout.h"
#include "session/show_session.h"
#include "session/undo_history.h"

namespace tvx::ui {
namespace {

class UndoInWindowTest : public ProjectWindowTest {};

TEST_F(UndoInWindowTest, TheTableHookAndAddingACueMakeStepsAndUndoIsAnnouncedOnTheBus) {
  MainWindow& w = open();
  w._add_cue(CueType::WAIT);
  w._add_cue(CueType::WAIT);
  QCoreApplication::processEvents();
  ASSERT_EQ(w.session().undo().undo_stack().size(), 2u);
  ASSERT_TRUE(w.layout()._cuelist_widget->on_before_mutation);
  w.layout()._cuelist_widget->on_before_mutation();  // the table edits the list
  w.cuelist()->cues[0]->name = "Edited";
  QCoreApplication::processEvents();

  const CuePtr first = w.cuelist()->cues[0];
  const auto revision = w.op_bus().revision();
  w._undo();
  EXPECT_EQ(first->name, "");
  EXPECT_EQ(w.cuelist()->cues[0], first);
  EXPECT_EQ(w.op_bus().log().back().at("type"), "replace_cuelist");
  EXPECT_GT(w.op_bus().revision(), revision);
  w._undo();
  EXPECT_EQ(w.cuelist()->cues.size(), 1u);
  w._redo();
  EXPECT_EQ(w.cuelist()->cues.size(), 2u);
}

}  // namespace
}  // namespace tvx::ui
