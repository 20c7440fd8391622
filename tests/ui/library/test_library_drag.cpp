// The drag out of the library tree, driven with explicit positions on the viewport:
// threshold, ghost, insertion line, the cue table's drop state, the release's side,
// and every way a drag is cancelled.
#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidgetItem>
#include <nlohmann/json.hpp>

#include "library_fixture.h"
#include "support/event_pump.h"
#include "ui/cue_table/cue_table_gestures.h"

namespace tvx::ui {
namespace {

struct DragHarness : LibraryPanelHarness {
  DragHarness() : table(list("main")) {
    table.attach(*show);
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(&panel);
    layout->addWidget(&table);
    panel.cuelist_widget = &table;
    window.resize(800, 500);
    window.show();
    panel._header_item("main")->setExpanded(true);
    panel._header_item("other")->setExpanded(true);
  }
  ~DragHarness() {
    panel.setParent(nullptr);
    table.setParent(nullptr);
  }
  QWidget* viewport() const { return panel._list->viewport(); }
  QPoint centre_of(const std::string& cue_id) const {
    return panel._list->visualItemRect(panel._find_item_for_cue(cue_id)).center();
  }
  void mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton,
             Qt::MouseButtons held = Qt::LeftButton, QWidget* over = nullptr) {
    QWidget* target = over ? over : viewport();
    // Positions over the table are sent to the tree, as its grab does.
    const QPoint global = target->mapToGlobal(pos);
    QMouseEvent event(type, viewport()->mapFromGlobal(global), global, button, held, Qt::NoModifier);
    QApplication::sendEvent(viewport(), &event);
  }
  void press(QPoint pos, Qt::MouseButton button = Qt::LeftButton) { mouse(QEvent::MouseButtonPress, pos, button, button); }
  void move(QPoint pos, QWidget* over = nullptr) { mouse(QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton, over); }
  void release(QPoint pos, QWidget* over = nullptr) {
    mouse(QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton, over);
  }
  QFrame* visible_ghost() const {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* frame = qobject_cast<QFrame*>(w); frame && frame->isVisible() && (w->windowFlags() & Qt::ToolTip)) {
        return frame;
      }
    }
    return nullptr;
  }
  bool table_at_rest() { return !table.gesture_state()._reorder_active && table.gesture_state()._reorder_drop_idx == -1; }
  void expect_clean(const char* what) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(panel._list->drag_armed()) << what;
    EXPECT_EQ(visible_ghost(), nullptr) << what;
    EXPECT_FALSE(panel._drop_indicator->isVisible()) << what;
    EXPECT_TRUE(table_at_rest()) << what;
  }

  QWidget window;
  CueListWidget table;
};

TEST(LibraryDrag, ThresholdIsFivePixelsPerAxis) {
  DragHarness h;
  const QPoint start = h.centre_of("a");
  h.press(start);
  h.move(start + QPoint(5, 5));
  EXPECT_FALSE(h.panel._list->drag_active());
  EXPECT_EQ(h.visible_ghost(), nullptr);
  h.move(start + QPoint(0, 6));
  EXPECT_TRUE(h.panel._list->drag_active());
  QFrame* ghost = h.visible_ghost();
  ASSERT_NE(ghost, nullptr);
  EXPECT_EQ(ghost->pos(), h.viewport()->mapToGlobal(start + QPoint(0, 6)) + QPoint(16, 8));
  const auto labels = ghost->findChildren<QLabel*>();
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels[0]->text(), QString::fromUtf8(h.cue("a")->icon().data()) + QStringLiteral("  cue a"));
  h.release(start + QPoint(0, 6));
  h.expect_clean("after the release");
}

TEST(LibraryDrag, OtherPressesAndHeaderRowsNeverArm) {
  DragHarness h;
  h.press(h.centre_of("a"), Qt::RightButton);
  EXPECT_FALSE(h.panel._list->drag_armed());
  h.press(h.panel._list->visualItemRect(h.panel._header_item("other")).center());
  EXPECT_FALSE(h.panel._list->drag_armed());
  h.release({0, 0});
}

TEST(LibraryDrag, LineOverTheLibraryAndTheTableMarkOverTheTable) {
  DragHarness h;
  const QPoint start = h.centre_of("a");
  h.press(start);
  h.move(start + QPoint(0, 10));
  // Upper half of x's row: the line at the top of x's row.
  const QRect x_rect = h.panel._list->visualItemRect(h.panel._find_item_for_cue("x"));
  h.move({x_rect.center().x(), x_rect.top() + 2});
  EXPECT_TRUE(h.panel._drop_indicator->isVisible());
  EXPECT_EQ(h.panel._drop_indicator->geometry().top(), x_rect.top() - 1);
  // A list row: no precise place, no line.
  h.move(h.panel._list->visualItemRect(h.panel._header_item("other")).center());
  EXPECT_FALSE(h.panel._drop_indicator->isVisible());
  // Over the table: its own mark, the library's line hidden.
  h.move(h.table.viewport()->rect().center(), h.table.viewport());
  EXPECT_FALSE(h.panel._drop_indicator->isVisible());
  EXPECT_TRUE(h.table.gesture_state()._reorder_active);
  EXPECT_GE(h.table.gesture_state()._reorder_drop_idx, 0);
  // Leaving the table puts its drop state back to rest at once.
  h.move({x_rect.center().x(), x_rect.bottom() - 2});
  EXPECT_TRUE(h.table_at_rest());
  h.release({x_rect.center().x(), x_rect.bottom() - 2});  // lower half of x's row
  EXPECT_EQ(h.shape("other"), "x a y");
  EXPECT_EQ(h.records("move_cue_cross_list"), 1);
  h.expect_clean("after the drop");
}

TEST(LibraryDrag, TheReleaseIsJudgedOnTheLastMovesSide) {
  DragHarness h;
  // Last move over the library, release over the table: judged on the library side,
  // where the table is no row.
  const QPoint start = h.centre_of("x");
  h.press(start);
  h.move(start + QPoint(0, 10));
  h.release(h.table.viewport()->rect().center(), h.table.viewport());
  EXPECT_EQ(h.published.log().size(), 0u);
  // Last move over the table, release there: into the table's list.
  h.press(start);
  h.move(start + QPoint(0, 10));
  h.move({5, 5}, h.table.viewport());
  h.release({5, 5}, h.table.viewport());
  EXPECT_EQ(h.records("move_cue_cross_list"), 1);
  EXPECT_EQ(h.shape("other"), "y");
  EXPECT_EQ(h.shape("main").find('x') != std::string::npos, true);
  h.expect_clean("after the drop on the table");
}

// A drag the operator cannot finish is cancelled with the release's whole clean-up;
// ghost, line and table mark used to stay up until some later release.
TEST(LibraryDrag, ModalBoxMidDragCancelsAndCleansUp) {
  DragHarness h;
  const QPoint start = h.centre_of("a");
  h.press(start);
  h.move(start + QPoint(0, 10));
  h.move({5, 5}, h.table.viewport());
  ASSERT_NE(h.visible_ghost(), nullptr);
  ASSERT_TRUE(h.table.gesture_state()._reorder_active);
  QDialog box;
  box.setWindowModality(Qt::ApplicationModal);
  box.show();
  testing::pump_until([&] { return !h.panel._list->drag_armed(); });
  h.expect_clean("after the modal box");
  box.hide();
  h.release({5, 5}, h.table.viewport());
  EXPECT_EQ(h.published.log().size(), 0u);
}

TEST(LibraryDrag, OtherWaysToCancel) {
  struct Case {
    const char* what;
    std::function<void(DragHarness&)> cancel;
  } cases[] = {
      {"another button", [](DragHarness& h) { h.press(h.centre_of("b"), Qt::RightButton); }},
      {"Escape",
       [](DragHarness& h) {
         QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QApplication::sendEvent(h.panel._list, &key);
       }},
      {"loss of focus",
       [](DragHarness& h) {
         QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
         QApplication::sendEvent(h.panel._list, &out);
       }},
      {"loss of the grab",
       [](DragHarness& h) {
         QEvent ungrab(QEvent::UngrabMouse);
         QApplication::sendEvent(h.panel._list, &ungrab);
       }},
      {"the tree hidden", [](DragHarness& h) { h.panel.hide(); }},
  };
  for (const Case& c : cases) {
    DragHarness h;
    const QPoint start = h.centre_of("a");
    h.press(start);
    h.move(start + QPoint(0, 10));
    h.move({5, 5}, h.table.viewport());
    c.cancel(h);
    h.expect_clean(c.what);
    h.release({5, 5}, h.table.viewport());
    EXPECT_EQ(h.published.log().size(), 0u) << c.what;
  }
}

}  // namespace
}  // namespace tvx::ui
