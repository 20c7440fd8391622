// The inspector inside the real main window, offscreen: a selection loads it, an edit
// goes through the window to the bus, the table and the undo history.
#include <algorithm>
#include <vector>

#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "core/settings.h"
#include "session/show_records.h"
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

// Looks through every column, so the tests do not depend on where the table puts the name. The
// text must match a whole cell, and a cell without an item is passed over.
bool row_shows(const CueListWidget& table, int row, const QString& text) {
  for (int col = 0; col < table.columnCount(); ++col) {
    if (table.item(row, col) && table.item(row, col)->text() == text) return true;
  }
  return false;
}

class InspectorInMainWindow : public ::testing::Test {
 protected:
  // The settings are quieted before the show and the window are built from them. The window and
  // the session get the same temporary assets folder, and the inspector is supplied through the
  // panel factory with scripted prompts.
  void SetUp() override {
    quiet_window_settings();
    open_show = std::make_unique<OpenShow>(prompts, Settings::get());
    MainWindowServices services{open_show->prompts(), Settings::get()};
    services.assets = assets.path();
    open_show->session_services.assets = services.assets;
    services.panels.inspector = [this](ShowSession& session) { return make_inspector_panel(session, prompts); };
    window = open_show->open(std::move(services));
    window->show();
  }
  // The window must go before open_show, whose show it draws. Members are destroyed in reverse
  // order, which would take open_show first, so the window is deleted here by hand.
  void TearDown() override {
    delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The cast to a reference throws std::bad_cast if the window holds some other widget as its
  // inspector, so a wrong setup fails at once.
  InspectorPanel& panel() const { return dynamic_cast<InspectorPanel&>(*window->layout()._inspector); }

  test::ScriptedPrompts prompts;
  tvx::testing::TempFolder assets{"tvx-assets"};
  QPointer<MainWindow> window;
  std::unique_ptr<OpenShow> open_show;  // the show the window draws, kept past it
};

TEST_F(InspectorInMainWindow, AnEditReachesTheBusTableAndUndo) {
  MainWindow& w = *window;
  w._add_cue(CueType::WAIT);
  w._add_cue(CueType::WAIT);
  QCoreApplication::processEvents();
  UndoHistory& undo = w.session().undo();
  // Stops the timer and commits by hand, so that the two added cues are in the history before the
  // steps are counted and cannot merge with the edit that follows.
  undo.commit_timer().stop();
  undo.commit();
  const std::size_t steps = undo.undo_stack().size();

  InspectorPanel* panel = &this->panel();
  CueListWidget& table = *w.layout()._cuelist_widget;
  const CuePtr cue = w.session().cuelist()->cues.back();
  const int row = table.row_of_cue(cue->id);
  table.clearSelection();
  // Selects through the selection model, so the inspector is loaded by the window's own reaction
  // and not by a direct load_cue(). The Rows flag widens the one index to its whole row.
  table.selectionModel()->select(table.model()->index(row, 1),
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
  QCoreApplication::processEvents();
  ASSERT_EQ(panel->current_cue_id(), cue->id);

  const auto revision = w.session().records().revision();
  panel->identity().name_edit()->setFocus();
  QTest::keyClicks(panel->identity().name_edit(), "Ouverture");
  QTest::keyClick(panel->identity().name_edit(), Qt::Key_Return);
  EXPECT_EQ(cue->name, "Ouverture");
  EXPECT_GT(w.session().records().revision(), revision);
  EXPECT_EQ(w.session().records().log().back().at("type"), "update_cue");
  // The cue and the log are checked directly after the key press, while the table is given time to
  // catch up. The row is looked up by id at each try, in case the table is rebuilt meanwhile.
  EXPECT_TRUE(tvx::testing::pump_until([&] { return row_shows(table, table.row_of_cue(cue->id), "Ouverture"); }));
  // The keystrokes are one step in the history.
  undo.commit_timer().stop();
  undo.commit();
  // Nine typed letters and the Return key must add one step, so that a single undo takes back the
  // whole name.
  EXPECT_EQ(undo.undo_stack().size(), steps + 1);

  // Ctrl+Z away from the text field, whose own undo would take the key.
  table.setFocus();
  w.activateWindow();
  QTest::keyClick(&table, Qt::Key_Z, Qt::ControlModifier);
  QCoreApplication::processEvents();
  // Looks the cue up again by id, so the check reads what the list holds now, even if the undo put
  // another object in place of the one held in cue.
  EXPECT_EQ(w.session().cuelist()->get_by_id(cue->id)->name, "");
  EXPECT_TRUE(tvx::testing::pump_until([&] { return !row_shows(table, table.row_of_cue(cue->id), "Ouverture"); }));
}

// A cue just added is the one selected and shown, whatever was shown before; the
// playhead stays where it was.
TEST_F(InspectorInMainWindow, ACueJustAddedIsSelectedAndShown) {
  MainWindow& w = *window;
  CueListWidget& table = *w.layout()._cuelist_widget;
  const auto selected_rows = [&] {
    std::vector<int> rows;
    for (const QModelIndex& index : table.selectionModel()->selectedRows()) rows.push_back(index.row());
    return rows;
  };
  EXPECT_FALSE(panel().current_cue_id().has_value());
  // Each kind occurs once, so the search by kind below finds the cue just added wherever it was
  // inserted in the list.
  for (const CueType kind : {CueType::WAIT, CueType::AUDIO, CueType::TEXT}) {
    SCOPED_TRACE(static_cast<int>(kind));
    const int playhead = w.session().cuelist()->playhead_index();
    w._add_cue(kind);
    QCoreApplication::processEvents();
    const auto& cues = w.session().cuelist()->cues;
    const auto added = std::find_if(cues.begin(), cues.end(), [&](const CuePtr& c) { return c->cue_type == kind; });
    ASSERT_NE(added, cues.end());
    EXPECT_EQ(panel().current_cue_id(), (*added)->id);
    // Compares the whole list of selected rows, so a selection left over from the previous cue
    // fails as well.
    EXPECT_EQ(selected_rows(), std::vector<int>{table.row_of_cue((*added)->id)});
    EXPECT_EQ(w.session().cuelist()->playhead_index(), playhead);
  }
}

TEST_F(InspectorInMainWindow, TesterStartsTheShownCueThroughTheBusWithoutMovingThePlayhead) {
  MainWindow& w = *window;
  w._add_cue(CueType::WAIT);
  w._add_cue(CueType::WAIT);
  QCoreApplication::processEvents();
  const CuePtr second = w.session().cuelist()->cues.back();
  const int playhead = w.session().cuelist()->playhead_index();
  // Loads the panel directly, without touching the table, so the button has to act on the cue the
  // panel shows.
  panel().load_cue(second->id);

  panel().test_button()->click();
  // The command is in the log as soon as click() returns. ASSERT stops the test here, since the
  // checks below make sense only for a go_cue record.
  ASSERT_EQ(w.session().records().log().back().at("type"), "go_cue");
  EXPECT_EQ(w.session().records().log().back().at("cue_id"), second->id);
  // The start itself may come later than the record, hence the wait. Any status other than IDLE
  // counts as started.
  EXPECT_TRUE(tvx::testing::pump_until([&] { return second->status.load() != CueStatus::IDLE; }));
  EXPECT_EQ(w.session().cuelist()->playhead_index(), playhead);
  panel().stop_test_button()->click();
  EXPECT_EQ(w.session().records().log().back().at("type"), "stop_cue");
  EXPECT_EQ(w.session().records().log().back().at("cue_id"), second->id);
}

}  // namespace
}  // namespace tvx::ui
