// The real library and active-media panels in the real main window, as the entry
// fills its panel factories: a click shows a list, a cue dragged from the table onto
// another list's row moves there.
#include <QApplication>
#include <QMouseEvent>
#include <QTreeWidgetItem>
#include <nlohmann/json.hpp>

#include "support/cue_shapes.h"
#include "support/project_window_fixture.h"
#include "ui/cue_table/cue_list_widget.h"
#include "ui/library/cuelist_library.h"
#include "ui/library/library_panels.h"
#include "ui/shell/main_window_layout.h"

namespace tvx::ui {
namespace {

// The tests drive the window as a user would, with mouse events sent straight to a viewport, then
// read the result from the session, the project and the widgets.
class LibraryInMainWindow : public ProjectWindowTest {
 protected:
  MainWindow& open_with_real_panels() {
    // The factories are put in place before open() makes the window, so the layout gets the real
    // panels from the start.
    configure = [this](MainWindowServices& services) {
      services.panels.cuelist_library = [this](ShowSession& session) {
        return make_cuelist_library_panel(session, prompts);
      };
      services.panels.active_media = [](ShowSession& session) { return make_active_media_panel(session); };
    };
    MainWindow& w = open();
    // Cue a goes in first and so is row 0, the row that the drag test picks up; encores starts
    // empty, so a single cue there after the drop is the moved one.
    w.session().edits().add_cue(testing::leaf("a"));
    w.session().edits().add_cue(testing::leaf("b"));
    w.session().edits().create_list("encores", "Rappels");
    // Size the window and show it, since the tests aim at row and cell rectangles that depend on
    // the layout.
    w.resize(1200, 800);
    w.show();
    return w;
  }
  static CueListLibraryWidget& library_of(MainWindow& w) {
    auto* panel = dynamic_cast<CueListLibraryWidget*>(w.layout()._cuelist_library->widget());
    EXPECT_NE(panel, nullptr);
    return *panel;
  }
  // `button` is the one that changed and `held` the ones down after the event: left/left for a
  // press, none/left for a move, left/none for a release. sendEvent returns once the event is
  // handled, so a test can check the outcome at once.
  static void send(QWidget* target, QEvent::Type type, const QPoint& global, Qt::MouseButton button,
                   Qt::MouseButtons held) {
    // The local position comes from the global one and may lie outside the target, as when a drag
    // that began in the table passes over the library.
    QMouseEvent event(type, target->mapFromGlobal(global), global, button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  }
};

TEST_F(LibraryInMainWindow, AClickOnAListRowShowsThatList) {
  MainWindow& w = open_with_real_panels();
  CueListLibraryWidget& library = library_of(w);
  QTreeWidgetItem* row = library._header_item("encores");
  ASSERT_NE(row, nullptr);
  QWidget* view = library._list->viewport();
  // visualItemRect answers in viewport coordinates, so the mapping starts from the viewport and
  // not from the tree widget.
  const QPoint at = view->mapToGlobal(library._list->visualItemRect(row).center());
  send(view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  send(view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(w.session().shown_cuelist_id(), "encores");
  EXPECT_EQ(w.layout()._cuelist_widget->cuelist, *w.session().project().cuelists.find("encores"));
}

TEST_F(LibraryInMainWindow, TableDropOnAListMovesTheCue) {
  MainWindow& w = open_with_real_panels();
  CueListLibraryWidget& library = library_of(w);
  CueListWidget& table = *w.layout()._cuelist_widget;
  // Every event below goes to the table's viewport and none to the library, so the table has to
  // know the library to drop on it.
  ASSERT_EQ(table.cuelist_library, &library);
  table.refresh();
  QWidget* table_view = table.viewport();
  const QRect cell = table.visualRect(table.model()->index(0, 1));  // cue a
  const QPoint start = table_view->mapToGlobal(cell.center());
  QTreeWidgetItem* row = library._header_item("encores");
  ASSERT_NE(row, nullptr);
  const QPoint over = library._list->viewport()->mapToGlobal(library._list->visualItemRect(row).center());
  send(table_view, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
  // A first move of 12 pixels, past Qt's default start-drag distance of 10, with the button still
  // held.
  send(table_view, QEvent::MouseMove, start + QPoint(0, 12), Qt::NoButton, Qt::LeftButton);
  send(table_view, QEvent::MouseMove, over, Qt::NoButton, Qt::LeftButton);
  send(table_view, QEvent::MouseButtonRelease, over, Qt::LeftButton, Qt::NoButton);
  const CueList& encores = **w.session().project().cuelists.find("encores");
  ASSERT_EQ(encores.cues.size(), 1u);
  EXPECT_EQ(encores.cues[0]->id, "a");
  // Only b is left in the list of origin: the cue was moved, not copied.
  EXPECT_EQ(testing::shape_of(w.session().cuelist()->cues), "b");
  // The library's tree shows the move.
  library._header_item("encores")->setExpanded(true);
  EXPECT_NE(library._find_item_for_cue("a"), nullptr);
  EXPECT_EQ(library._find_item_for_cue("a")->parent(), library._header_item("encores"));
}

}  // namespace
}  // namespace tvx::ui
