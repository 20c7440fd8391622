// Every gesture of the cue table and of the cue-list library changes the show through
// its door, in the real main window with the real library panel: accepted, it is one
// record on the bus and its undo step; refused (this window below the "edit" level),
// the document, the table and the library stay as they were and the refusal is said
// once in the status line.
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/models/cue_control.h"
#include "core/settings.h"
#include "session/show_edits.h"
#include "session/show_records.h"
#include "session/show_session.h"
#include "session/undo_history.h"
#include "support/cue_shapes.h"
#include "support/quiet_settings.h"
#include "support/scripted_prompts.h"
#include "support/session_show.h"
#include "support/test_files.h"
#include "ui/cue_table/cue_list_widget.h"
#include "ui/cue_table/cue_table_commands.h"
#include "ui/cue_table/cue_table_drops.h"
#include "ui/cue_table/cue_table_gestures.h"
#include "ui/library/cuelist_library.h"
#include "ui/library/library_panels.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_layout.h"
#include "ui/shell/open_show.h"

namespace tvx::ui {
namespace {

// An empty name is allowed: the fade in the shown list has none, and the gestures reach it by its
// index.
CuePtr named(CueType type, const std::string& name) {
  CuePtr cue = create_cue(type);
  cue->name = name;
  return cue;
}

// The shown list A B F(ade) S(ound input) C, the playhead on A, and a list "other"
// holding x y, in a shown window.
class PanelEdits : public ::testing::Test {
 public:
  // The test closes before each gesture, so this takes down the window of the last one.
  void TearDown() override { close(); }

  // Builds the window first and fills the show afterwards, writing straight into the document.
  // That is why the numbering, the undo history and both widgets are brought up to date by hand
  // below.
  void open() {
    Settings& s = quiet_window_settings();
    // Keeps the playhead on A when a press lands on another row, as the one that begins a drag
    // does.
    s.click_sets_playhead = false;
    open_show = std::make_unique<OpenShow>(prompts, s);
    MainWindowServices services{open_show->prompts(), s};
    services.assets = assets.path();
    open_show->session_services.assets = services.assets;
    // library() casts the panel's widget to CueListLibraryWidget, so this factory has to be in
    // place before open() builds the panels.
    services.panels.cuelist_library = [this](ShowSession& session) {
      return make_cuelist_library_panel(session, prompts);
    };
    window = open_show->open(std::move(services));
    ShowSession& show = session();
    // The order matters to the gestures: the fade is taken as cues[2] and its target S as cues[3],
    // and A and B come first so that their group lands at index 0.
    show.cuelist()->cues = {named(CueType::WAIT, "A"), named(CueType::WAIT, "B"), named(CueType::FADE, ""),
                            named(CueType::IN_AUDIO, "S"), named(CueType::WAIT, "C")};
    show.cuelist()->_renumber();
    show.project().cuelists.set("other", testing::list_of("x y", "Other"));
    // The history starts again from the filled document, so that this setup does not count as an
    // undo step.
    show.undo().reset();
    // Answers the name question without a dialog. Creating and renaming a list both receive
    // "Nouvelle".
    library().ask_text = [](const QString&, const QString&, const QString&) -> std::optional<QString> {
      return QStringLiteral("Nouvelle");
    };
    // The messages are collected only as long as status_hook is held; close() drops it before the
    // session goes.
    status_hook = show.on_status([this](const QString& text, int) { said.push_back(text); });
    window->resize(1200, 800);
    window->show();
    table().refresh();
    library().refresh();
    // Lets the layout settle, because cell() reads column and row positions from the shown table.
    QApplication::processEvents();
  }
  // Also runs before the first open(), when there is nothing to release, so each step accepts
  // null. The window goes before the show it draws, and objects waiting on deleteLater() go last.
  void close() {
    status_hook.reset();
    if (window) delete window.data();
    open_show.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Goes through the window, so this and the helpers built on it are valid only between open() and
  // close().
  ShowSession& session() const { return window->session(); }
  CueListWidget& table() const { return *window->layout()._cuelist_widget; }
  // A cast to a reference: a panel of another type throws std::bad_cast instead of handing back
  // null.
  CueListLibraryWidget& library() const {
    return dynamic_cast<CueListLibraryWidget&>(*window->layout()._cuelist_library->widget());
  }
  // Looks in the shown list only and gives null for a missing name. The checks after a removal or
  // a move to another list rely on that.
  CuePtr cue(const std::string& name) const {
    for (const CuePtr& c : session().cuelist()->cues)
      if (c->name == name) return c;
    return nullptr;
  }
  // The cue must exist, since the result of cue() is dereferenced without a check.
  int row(const std::string& name) const { return table().row_of_cue(cue(name)->id); }
  // Null once the list has been deleted, which is how that gesture is checked.
  CueListPtr other() const {
    const CueListPtr* found = session().project().cuelists.find("other");
    return found ? *found : nullptr;
  }
  // Commits what is pending now instead of waiting for the timer, so the count includes the latest
  // change. With nothing pending it must add no step: the refused half of the test expects the
  // same count before and after.
  std::size_t undo_steps() const {
    session().undo().commit_timer().stop();
    session().undo().commit();
    return session().undo().undo_stack().size();
  }
  // Every cell of the table and every row of the library, as shown.
  std::vector<std::string> table_cells() const {
    std::vector<std::string> cells;
    for (int r = 0; r < table().rowCount(); ++r)
      for (int c = 0; c < table().columnCount(); ++c)
        cells.push_back(table().item(r, c) ? table().item(r, c)->text().toStdString() : "<none>");
    return cells;
  }
  std::vector<std::string> library_rows() const {
    std::vector<std::string> rows;
    // The depth becomes leading spaces, none for a top-level row and one for its children, so a
    // row that changes parent level is noticed even if its text stays the same. A std::function,
    // because it calls itself.
    const std::function<void(QTreeWidgetItem*, int)> visit = [&](QTreeWidgetItem* item, int depth) {
      rows.push_back(std::string(static_cast<std::size_t>(depth), ' ') + item->text(0).toStdString());
      for (int i = 0; i < item->childCount(); ++i) visit(item->child(i), depth + 1);
    };
    for (int i = 0; i < library()._list->topLevelItemCount(); ++i) visit(library()._list->topLevelItem(i), 0);
    return rows;
  }
  // Sent to the viewport, where an item view takes its mouse events, and handled before sendEvent
  // returns. `button` is the one that changed, `buttons` those still held: a move has no changed
  // button, a release no held one.
  void mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QWidget* vp = table().viewport();
    QMouseEvent event(type, QPointF(pos), QPointF(vp->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(vp, &event);
  }
  // A point 10 pixels into the column and `dy` below the top of the row. The drag gesture passes
  // 30 for row C, to drop lower in the row than the default 18 and land after C.
  QPoint cell(int r, int c, int dy = 18) const {
    return {table().columnViewportPosition(c) + 10, table().rowViewportPosition(r) + dy};
  }
  // The pointer first moves 8 pixels from the press and only then jumps to the target, so the
  // table sees a drag under way before the drop position.
  void drag(QPoint from, QPoint to) {
    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, from + QPoint(0, 8), Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  }
  // Uses the selection model, so no mouse event is involved. Select adds to what is already
  // selected, hence the clearing first, and Rows extends the single index in column 1 to the whole
  // row.
  void select(const std::vector<std::string>& names) {
    table().clearSelection();
    for (const std::string& name : names)
      table().selectionModel()->select(table().model()->index(row(name), 1),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }

  // Declared before open_show, which is built on it, and so destroyed after it.
  test::ScriptedPrompts prompts;
  tvx::testing::TempFolder assets{"tvx-assets"};
  std::unique_ptr<OpenShow> open_show;
  // Turns null by itself when the window is destroyed, so a second close() does not delete it
  // twice.
  QPointer<MainWindow> window;
  std::vector<QString> said;
  Subscription status_hook;
};

// `run` is called twice on the same window, first refused and then accepted, so it must look up
// its rows and cues afresh and work again after a refusal. `done` is asked only after the accepted
// run.
struct Gesture {
  const char* what;
  std::function<void(PanelEdits&)> run;
  std::function<bool(PanelEdits&)> done;  // the change is in the document
  std::size_t steps;                       // the history holds the shown list only
};

std::vector<Gesture> gestures() {
  using P = PanelEdits;
  // The checks use the numbers open() sets up: five shown cues become 6 with one added, two cues
  // in "other" become 3 with B moved there, and two lists become 3.
  return {
        {"add from the menu", [](P& t) { t.table().commands().add_new_cue(CueType::WAIT); },
         [](P& t) { return t.session().cuelist()->cues.size() == 6; }, 1},
        {"remove with the Delete key",
         [](P& t) {
           t.select({"B"});
           QTest::keyClick(&t.table(), Qt::Key_Delete);
         },
         [](P& t) { return !t.cue("B"); }, 1},
        {"group the selection",
         [](P& t) {
           t.select({"A", "B"});
           t.table()._group_selected();
         },
         [](P& t) { return t.session().cuelist()->cues[0]->cue_type == CueType::GROUP; }, 1},
        {"drag B below C", [](P& t) { t.drag(t.cell(t.row("B"), 3), t.cell(t.row("C"), 3, 30)); },
         [](P& t) { return t.session().cuelist()->cues.back()->name == "B"; }, 1},
        {"inline rename",
         [](P& t) {
           t.table()._edit_name_inline(t.row("A"), 3, t.cue("A"));
           QLineEdit* editor = nullptr;
           // The refused run comes first and may leave its editor behind as a hidden child, so
           // only a visible line edit is taken.
           for (auto* line : t.table().viewport()->findChildren<QLineEdit*>())
             if (line->isVisible()) editor = line;
           // A failed ASSERT leaves this lambda, not the test; the loop goes on and `done` then
           // fails as well.
           ASSERT_NE(editor, nullptr);
           editor->setText(QStringLiteral("Renommée"));
           QTest::keyClick(editor, Qt::Key_Return);
         },
         [](P& t) { return t.cue("Renommée") != nullptr; }, 1},
        {"auto-follow toggle", [](P& t) { t.table()._toggle_auto(t.row("A"), 7); },
         [](P& t) { return t.cue("A")->auto_follow; }, 1},
        {"fade target",
         [](P& t) {
           // assign_fade_target wants a FadeCue pointer, and the fade has no name to search by, so
           // it is fetched by index and cast.
           t.table().assign_fade_target(std::dynamic_pointer_cast<FadeCue>(t.session().cuelist()->cues[2]),
                                        t.cue("S"));
         },
         [](P& t) {
           const CueVector& cues = t.session().cuelist()->cues;
           return static_cast<FadeCue&>(*cues[2]).target_cue_id == cues[3]->id;
         },
         1},
        {"file drop",
         [](P& t) { drop_media_files(t.table(), {{QStringLiteral("/show/neuf.wav"), CueType::AUDIO}}, t.row("A")); },
         [](P& t) { return t.cue("neuf") != nullptr; }, 1},
        {"table cue to another list",
         [](P& t) { t.table()._move_cues_to_other_list({t.cue("B")}, {"other", nullptr, std::nullopt}); },
         [](P& t) { return !t.cue("B") && t.other()->cues.size() == 3; }, 1},
        {"library cue into the shown list", [](P& t) { t.library().move_cue_internal("x", "main", nullptr, 0); },
         [](P& t) { return t.session().cuelist()->cues[0]->id == "x"; }, 1},
        {"list created", [](P& t) { t.library()._on_add(); },
         [](P& t) { return t.session().project().cuelists.size() == 3; }, 0},
        {"list renamed",
         [](P& t) {
           // Renaming acts on the current item of the library, so the header of "other" is made
           // current first.
           t.library()._list->setCurrentItem(t.library()._header_item("other"));
           t.library()._on_rename();
         },
         [](P& t) { return t.other()->name == "Nouvelle"; }, 0},
        {"list deleted",
         [](P& t) {
           t.library()._list->setCurrentItem(t.library()._header_item("other"));
           // Queued by each run just before the deletion asks for confirmation, so no dialog waits
           // for a user.
           t.prompts.answers.push_back(0);  // yes
           t.library()._on_delete();
         },
         [](P& t) { return !t.other(); }, 0},
  };
}

// Both halves run the same gesture on the same window: what the refused half leaves behind would
// show in the accepted half's counts.
TEST_F(PanelEdits, RefusedChangesNothingAndIsSaidOnceThenAcceptedIsOneRecordAndItsStep) {
  for (const Gesture& gesture : gestures()) {
    SCOPED_TRACE(gesture.what);
    // A new window and show for each gesture, so the names, indexes and counts in the table hold
    // whatever the previous gesture changed.
    close();
    open();
    // Refused: nothing anywhere, said once.
    {
      // The third function refuses whatever it is asked. The role lasts as long as `refused`, so
      // the end of this block is what lets the second run through.
      const Subscription refused = session().role().set(
          {[] { return true; }, [] { return true; },
           [](std::string_view) { return std::optional<QString>(tvx::testing::SessionShow::refusal()); }});
      // The reference state is taken with the refusing role already set, so that only the gesture
      // itself can account for a difference.
      const Json document = session().records().snapshot();
      const std::vector<std::string> cells = table_cells();
      const std::vector<std::string> rows = library_rows();
      const std::size_t records = session().records().log().size();
      const std::size_t steps = undo_steps();
      said.clear();
      gesture.run(*this);
      // Refreshes and messages left for the event loop have to arrive before the comparison, or a
      // late change would be missed.
      QApplication::processEvents();
      EXPECT_EQ(session().records().snapshot(), document);
      EXPECT_EQ(table_cells(), cells);
      EXPECT_EQ(library_rows(), rows);
      EXPECT_EQ(session().records().log().size(), records);
      EXPECT_EQ(undo_steps(), steps);
      // Exactly one: 0 would be a silent refusal, 2 a gesture that asks twice or repeats the
      // message.
      EXPECT_EQ(std::count(said.begin(), said.end(), tvx::testing::SessionShow::refusal()), 1);
      EXPECT_EQ(window->statusBar()->currentMessage(), tvx::testing::SessionShow::refusal());
      EXPECT_FALSE(table().gesture_state()._drag_ghost) << "a refused drag leaves no ghost";
      EXPECT_FALSE(table().gestures().drop_line_y()) << "nor a drop line";
    }
    // Accepted: one record, its undo step.
    const std::size_t records = session().records().log().size();
    // Counted again after the refused half, so both sums below start from the state just before
    // the accepted run.
    const std::size_t steps = undo_steps();
    gesture.run(*this);
    QApplication::processEvents();
    EXPECT_TRUE(gesture.done(*this));
    EXPECT_EQ(session().records().log().size(), records + 1);
    // Dragging B adds one record and one step. Creating a list adds one record too, but its
    // `steps` is 0, so the undo stack must keep its size.
    EXPECT_EQ(undo_steps(), steps + gesture.steps);
  }
}

}  // namespace
}  // namespace tvx::ui
