// The inspector inside the real main window, offscreen: a selection loads it, an edit
// goes through the window to the bus, the table and the undo history.
#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include "bus/ops.h"
#include "core/settings.h"
#include "session/show_session.h"
#include "session/undo_history.h"
#include "support/event_pump.h"
#include "support/quiet_settings.h"
#include "support/scripted_prompts.h"
#include "support/test_files.h"
#include "ui/cue_table/cue_list_widget.h"
#include "ui/inspector/identity_tab.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_layout.h"

namespace tvx::ui {
namespace {

bool row_shows(const CueListWidget& table, int row, const QString& text) {
  for (int col = 0; col < table.columnCount(); ++col) {
    if (table.item(row, col) && table.item(row, col)->text() == text) return true;
  }
  return false;
}

TEST(InspectorInMainWindow, AnEditReachesTheBusTableAndUndo) {
  quiet_window_settings();
  test::ScriptedPrompts prompts;
  tvx::testing::TempFolder assets{"tvx-assets"};
  MainWindowServices services{prompts, Settings::get()};
  services.assets = assets.path();
  services.panels.inspector = [&prompts](ShowSession& session) { return make_inspector_panel(session, prompts); };
  QPointer<MainWindow> window = new MainWindow(std::move(services));
  MainWindow& w = *window;
  w.show();
  w._add_cue(CueType::WAIT);
  w._add_cue(CueType::WAIT);
  QCoreApplication::processEvents();
  UndoHistory& undo = w.session().undo();
  undo.commit_timer().stop();
  undo.commit();
  const std::size_t steps = undo.undo_stack().size();

  auto* panel = dynamic_cast<InspectorPanel*>(w.layout()._inspector.get());
  ASSERT_TRUE(panel);
  CueListWidget& table = *w.layout()._cuelist_widget;
  const CuePtr cue = w.cuelist()->cues.back();
  const int row = table.row_of_cue(cue->id);
  table.clearSelection();
  table.selectionModel()->select(table.model()->index(row, 1),
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
  QCoreApplication::processEvents();
  ASSERT_EQ(panel->current_cue_id(), cue->id);

  const auto revision = w.op_bus().revision();
  panel->identity().name_edit()->setFocus();
  QTest::keyClicks(panel->identity().name_edit(), "Ouverture");
  QTest::keyClick(panel->identity().name_edit(), Qt::Key_Return);
  EXPECT_EQ(cue->name, "Ouverture");
  EXPECT_GT(w.op_bus().revision(), revision);
  EXPECT_EQ(w.op_bus().log().back().at("type"), "update_cue");
  EXPECT_TRUE(tvx::testing::pump_until([&] { return row_shows(table, table.row_of_cue(cue->id), "Ouverture"); }));
  // The keystrokes are one step in the history.
  undo.commit_timer().stop();
  undo.commit();
  EXPECT_EQ(undo.undo_stack().size(), steps + 1);

  // Ctrl+Z away from the text field, whose own undo would take the key.
  table.setFocus();
  w.activateWindow();
  QTest::keyClick(&table, Qt::Key_Z, Qt::ControlModifier);
  QCoreApplication::processEvents();
  EXPECT_EQ(w.cuelist()->get_by_id(cue->id)->name, "");
  EXPECT_TRUE(tvx::testing::pump_until([&] { return !row_shows(table, table.row_of_cue(cue->id), "Ouverture"); }));

  delete window.data();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace tvx::ui
