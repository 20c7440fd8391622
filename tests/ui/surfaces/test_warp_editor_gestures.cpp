/*
 * Drives a real canvas with mouse, wheel and key events and checks the surface's offsets, the
 * selection and the signals that follow. A press picks a point, a line or the whole grid; held
 * moves, arrow keys and the panel's calls then change that selection. The canvas edits the surface
 * it shares with the test, so results are read from the surface directly. Tests attach a Signals
 * recorder after their preparation, so it holds just what the action under test emitted. The final
 * test changes the grid behind the canvas's back and expects the stale selection to be dropped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <QSignalSpy>

#include "core/models/json_values.h"
#include "warp_fixture.h"

namespace tvx::ui {
namespace {

using testing::make_canvas;
using testing::make_surface;
using testing::move_held;
using testing::wheel;

// The signals of one canvas, in the order they came.
struct Signals {
  // The connections capture this object's address, so it must stay in place as long as the canvas
  // can emit. Keeping one common list lets a test check the order between different signals.
  explicit Signals(WarpEditorWidget* c) {
    QObject::connect(c, &WarpEditorWidget::warp_changed, [this] { order.push_back("changed"); });
    QObject::connect(c, &WarpEditorWidget::point_clicked, [this] { order.push_back("clicked"); });
    QObject::connect(c, &WarpEditorWidget::point_selected, [this](int i, double dx, double dy) {
      order.push_back("selected");
      selected.push_back({i, dx, dy});
    });
  }
  struct Sel {
    int i;
    double dx, dy;
    bool operator==(const Sel&) const = default;
  };
  std::vector<std::string> order;
  std::vector<Sel> selected;
};

TEST(WarpCanvas, ZoomStepsOnTheLadderAndOnePerWheelEvent) {
  auto canvas = make_canvas(make_surface(1, 1));
  for (int i = 0; i < 9; ++i) canvas->zoom_in();
  // Each step multiplies by 1.25: nine give 1.25^9 = 7.45. A tenth would give 9.31 and is held at
  // 8. Stepping out multiplies by 0.8, so it leaves from the held 8 and gives 6.4, not the earlier
  // 7.45.
  EXPECT_DOUBLE_EQ(canvas->zoom(), 7.450580596923828);
  canvas->zoom_in();
  EXPECT_EQ(canvas->zoom(), 8.0);
  canvas->zoom_in();
  EXPECT_EQ(canvas->zoom(), 8.0);
  canvas->zoom_out();
  EXPECT_DOUBLE_EQ(canvas->zoom(), 6.4);
  canvas->zoom_reset();
  for (int i = 0; i < 10; ++i) canvas->zoom_out();
  // 0.8^10 = 0.107 is still above the floor; the next step would be 0.086 and stops at 0.1.
  EXPECT_NEAR(canvas->zoom(), 0.10737, 1e-5);
  canvas->zoom_out();
  EXPECT_EQ(canvas->zoom(), 0.1);

  struct WheelCase {
    QPoint angle;
    double zoom;
  };
  // The distance turned doesn't matter, only its sign: 360 and 1 are both a single step in. A
  // sideways turn has a vertical part of 0, which is not positive and so counts as a step out.
  for (const WheelCase& c : {WheelCase{{0, 360}, 1.25}, WheelCase{{0, 1}, 1.25}, WheelCase{{0, -120}, 0.8},
                             WheelCase{{120, 0}, 0.8}}) {
    canvas->zoom_reset();
    wheel(canvas.get(), c.angle);
    EXPECT_DOUBLE_EQ(canvas->zoom(), c.zoom) << c.angle.x() << "," << c.angle.y();
  }
}

TEST(WarpCanvas, SetSurfaceClearsSelectionAndZoomAndCompletesTheGrid) {
  auto canvas = make_canvas(make_surface(3, 2, 400, 200));
  QTest::mouseClick(canvas.get(), Qt::LeftButton, {}, {24, 24});
  canvas->zoom_in();
  ASSERT_EQ(canvas->selected_idx(), 0);
  auto other = make_surface(2, 2);
  // 3 points where a 2 × 2 grid needs 9. set_surface completes the list before the canvas uses it.
  other->warp_points.resize(3);  // wrong count
  Signals sig(canvas.get());
  canvas->set_surface(other);
  EXPECT_EQ(other->warp_points.size(), 9u);
  EXPECT_EQ(canvas->zoom(), 1.0);
  EXPECT_FALSE(canvas->a_selection());
  // Completing the grid is not announced as an edit: no "changed" comes, just one "selected" with
  // -1 to tell listeners that the old selection is gone.
  EXPECT_EQ(sig.order, (std::vector<std::string>{"selected"}));
  EXPECT_EQ(sig.selected, (std::vector<Signals::Sel>{{-1, 0.0, 0.0}}));
}

TEST(WarpCanvas, WithoutASurfaceNothingChanges) {
  auto canvas = make_canvas(make_surface(1, 1, 400, 200));
  QTest::mouseClick(canvas.get(), Qt::LeftButton, {}, {24, 24});
  canvas->clear_surface();
  // Attached after clear_surface, so that whatever clearing emits is not mixed with the calls
  // below.
  Signals sig(canvas.get());
  EXPECT_FALSE(canvas->a_selection());
  EXPECT_FALSE(canvas->deplacer_selection(5, 5));
  EXPECT_FALSE(canvas->remettre_point_a_zero());
  canvas->set_point_coords(1, 2);
  move_held(canvas.get(), {60, 60});
  testing::double_click(canvas.get(), {24, 24});
  EXPECT_EQ(sig.order, (std::vector<std::string>{"selected"}));  // the press of the double-click
  EXPECT_EQ(sig.selected.back(), (Signals::Sel{-1, 0.0, 0.0}));
}

// A 3 x 2 grid of a 400 x 200 surface at scale 1: points every 133.33 px across and
// 100 px down from (24, 24), the centroid at (224, 124). One widget pixel is
// 4.8 reference pixels across and 5.4 down.
struct PressCase {
  // `idx` is -1 when no single point is selected, and the same -1 is reported by point_selected
  // for a line, the whole grid and nothing at all. Listeners have to ask the canvas which of these
  // it is.
  const char* name;
  QPoint at;
  int idx;
  std::optional<GridLine> line;
  bool all;
  std::vector<std::string> order;
};

// The order is point, line, centre. The handle is pressed 12 pixels above the centroid (224, 124)
// because row 1 runs through the centroid itself and would win there. At 12 pixels the line is out
// of its 8 pixel reach and the handle is still within its 16.
const PressCase PRESSES[] = {
    {"a point", {26, 26}, 0, std::nullopt, false, {"clicked", "selected"}},
    {"a point 10 px away wins over a line 2 px away", {34, 26}, 0, std::nullopt, false, {"clicked", "selected"}},
    {"a line", {90, 26}, -1, GridLine{GridLine::ROW, 0}, false, {"clicked", "selected"}},
    {"the centre handle", {224, 112}, -1, std::nullopt, true, {"clicked", "selected"}},
    {"empty space", {90, 74}, -1, std::nullopt, false, {"selected"}},
};

TEST(WarpCanvas, PressGrabsPointThenLineThenCentre) {
  for (const PressCase& c : PRESSES) {
    SCOPED_TRACE(c.name);
    auto canvas = make_canvas(make_surface(3, 2, 400, 200));
    // (424, 224) is point 11, the bottom-right corner. Starting from a selection makes the press
    // on empty space show that it clears one.
    QTest::mouseClick(canvas.get(), Qt::LeftButton, {}, {424, 224});  // something selected before
    Signals sig(canvas.get());
    QTest::mousePress(canvas.get(), Qt::LeftButton, {}, c.at);
    EXPECT_EQ(canvas->selected_idx(), c.idx);
    EXPECT_EQ(canvas->selected_line(), c.line);
    EXPECT_EQ(canvas->selected_all(), c.all);
    EXPECT_EQ(sig.order, c.order);
    EXPECT_EQ(sig.selected.back().i, c.idx);
  }
}

TEST(WarpCanvas, RightButtonChangesNothing) {
  auto s = make_surface(3, 2, 400, 200);
  auto canvas = make_canvas(s);
  QTest::mouseClick(canvas.get(), Qt::LeftButton, {}, {90, 26});
  Signals sig(canvas.get());
  // Pressed right on point 0 so that a button mix-up would change the selection; the moves after
  // it must not drag the line selected before either.
  QTest::mousePress(canvas.get(), Qt::RightButton, {}, {24, 24});
  move_held(canvas.get(), {60, 60});
  EXPECT_EQ(canvas->selected_line(), (GridLine{GridLine::ROW, 0}));
  EXPECT_TRUE(sig.order.empty());
}

// Drags from the press at `from` through every position of `path`.
struct DragCase {
  const char* name;
  QPoint from;
  std::vector<QPoint> path;
  // Intermediate positions leave no trace. From (24, 24) over (60, 80) to (34, 44) the delta is
  // (10, 20) alone, which adds 48 and 108 reference pixels.
  std::vector<int> moved;  // the entries expected to move, by the last position's delta
};

// Returning to the press restores the offsets, yet each move still announces a change. The row is
// grabbed clear of its points, and the whole grid by its centre handle.
const DragCase DRAGS[] = {
    {"a point, measured from the press", {24, 24}, {{60, 80}, {34, 44}}, {0}},
    {"a point back to the press", {24, 24}, {{60, 80}, {24, 24}}, {}},
    {"a row", {90, 124}, {{100, 130}}, {4, 5, 6, 7}},
    {"a column", {157, 70}, {{150, 60}}, {1, 5, 9}},
    {"the whole grid", {224, 112}, {{230, 100}}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
};

TEST(WarpCanvas, DragsMoveWhatWasGrabbedFromItsOffsetsAtThePress) {
  for (const DragCase& c : DRAGS) {
    SCOPED_TRACE(c.name);
    auto s = make_surface(3, 2, 400, 200);
    // Different offsets show whether each point keeps its own. They are small enough not to spoil
    // the grabs: the largest, 11 and -22, shift a point by about 2.3 and 4.1 widget pixels.
    for (std::size_t i = 0; i < s->warp_points.size(); ++i) s->warp_points[i] = {1.0 * i, -2.0 * i};
    const auto before = s->warp_points;
    auto canvas = make_canvas(s);
    QTest::mousePress(canvas.get(), Qt::LeftButton, {}, c.from);
    Signals sig(canvas.get());
    for (const QPoint& p : c.path) move_held(canvas.get(), p);
    const QPoint d = c.path.back() - c.from;
    for (std::size_t i = 0; i < s->warp_points.size(); ++i) {
      const bool moves = std::find(c.moved.begin(), c.moved.end(), static_cast<int>(i)) != c.moved.end();
      // The delta is added to the offset held at the press, then rounded to a tenth. For point 1
      // in the column drag: 1 - 7 × 4.8 = -32.6 and -2 - 10 × 5.4 = -56.
      const WarpPoint want = moves ? WarpPoint{round_half_even(before[i][0] + d.x() * 4.8, 1),
                                               round_half_even(before[i][1] + d.y() * 5.4, 1)}
                                   : before[i];
      EXPECT_NEAR(s->warp_points[i][0], want[0], 1e-9) << i;
      EXPECT_NEAR(s->warp_points[i][1], want[1], 1e-9) << i;
    }
    // One warp_changed per move; a point drag reports the point after each.
    const long changes = std::count(sig.order.begin(), sig.order.end(), "changed");
    EXPECT_EQ(changes, static_cast<long>(c.path.size()));
    if (c.moved.size() > 1) {
      // During a line or grid drag there are no single coordinates to report, so point_selected
      // stays silent until something else is selected.
      EXPECT_TRUE(sig.selected.empty());
    }

    // The release ends the drag and keeps the selection.
    QTest::mouseRelease(canvas.get(), Qt::LeftButton, {}, c.path.back());
    const auto after = s->warp_points;
    const std::size_t signals_before = sig.order.size();
    // A move after the release must neither shift points nor emit anything, although the selection
    // is still there for the arrow keys.
    move_held(canvas.get(), {300, 200});
    EXPECT_EQ(s->warp_points, after);
    EXPECT_EQ(sig.order.size(), signals_before);
    EXPECT_TRUE(canvas->a_selection());
  }
}

TEST(WarpCanvas, DragsRoundHalfToEvenAndAreNeverClamped) {
  auto s = make_surface(1, 1, 1920, 1080);
  // 2,016 x 1,128: scale 1.0, so one widget pixel is one reference pixel.
  auto canvas = make_canvas(s, 1968, 1128);
  s->warp_points[0] = {0.25, -0.25};
  canvas->set_surface(s);
  QTest::mousePress(canvas.get(), Qt::LeftButton, {}, {24, 24});
  move_held(canvas.get(), {24, 24});
  // A move of zero still writes the rounded offset. 0.25 lies half way between 0.2 and 0.3 and
  // goes to the even digit, 0.2; rounding away from zero would give 0.3.
  EXPECT_EQ(s->warp_points[0], (WarpPoint{0.2, -0.2}));
  move_held(canvas.get(), {5024, -3000});
  // 5024 - 24 = 5000 on top of 0.25 gives 5000.25, rounded to 5000.2, and -3024.25 becomes
  // -3024.2. Both lie far outside the frame and are kept, so a corner may be pulled off the
  // surface.
  EXPECT_EQ(s->warp_points[0], (WarpPoint{5000.2, -3024.2}));
}

TEST(WarpCanvas, DoubleClickResetsOnePointOnly) {
  auto s = make_surface(3, 2, 400, 200);
  for (auto& p : s->warp_points) p = {12.5, -3};
  auto canvas = make_canvas(s);
  const auto before = s->warp_points;
  Signals sig(canvas.get());
  testing::double_click(canvas.get(), {157, 124});  // point 5
  for (std::size_t i = 0; i < s->warp_points.size(); ++i) {
    EXPECT_EQ(s->warp_points[i], (i == 5 ? WarpPoint{0, 0} : before[i])) << i;
  }
  EXPECT_EQ(sig.selected.back(), (Signals::Sel{5, 0.0, 0.0}));
  EXPECT_EQ(sig.order.back(), "selected");
  // The change is announced before the selection, so a listener that reads the coordinates on
  // "selected" already finds the zeros.
  EXPECT_EQ(sig.order[sig.order.size() - 2], "changed");
  // Holding the button after the second click drags nothing.
  move_held(canvas.get(), {200, 200});
  EXPECT_EQ(s->warp_points[5], (WarpPoint{0, 0}));

  // On a line, nothing is reset and the line stays selected from the first click.
  const auto after_point = s->warp_points;
  testing::double_click(canvas.get(), {90, 124});
  EXPECT_EQ(s->warp_points, after_point);
  EXPECT_EQ(canvas->selected_line(), (GridLine{GridLine::ROW, 1}));
}

// Records the keys that reach it past the canvas.
class KeyParent : public QWidget {
 public:
  std::vector<int> keys;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // Sees the keys that the canvas ignored, since Qt hands an ignored key event to the parent
    // widget. QTest sends the modifier keys as presses of their own; they are left out to keep the
    // list to the keys under test.
    if (e->key() != Qt::Key_Shift && e->key() != Qt::Key_Control) keys.push_back(e->key());
  }
};

TEST(WarpCanvas, ArrowsMoveTheSelectionAndOtherKeysPassOn) {
  KeyParent parent;
  auto s = make_surface(3, 2, 400, 200);
  // Owned by the parent, which deletes it; a smart pointer here would delete it twice or too
  // early.
  auto* canvas = new WarpEditorWidget(&parent);
  canvas->resize(testing::CANVAS_W, testing::CANVAS_H);
  canvas->set_surface(s);

  QTest::keyClick(canvas, Qt::Key_Right);  // nothing selected
  QTest::mouseClick(canvas, Qt::LeftButton, {}, {90, 124});  // row 1
  QTest::keyClick(canvas, Qt::Key_Right);
  QTest::keyClick(canvas, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(canvas, Qt::Key_Left, Qt::ControlModifier);
  QTest::keyClick(canvas, Qt::Key_Left, Qt::ControlModifier);
  QTest::keyClick(canvas, Qt::Key_A);
  for (std::size_t i = 0; i < s->warp_points.size(); ++i) {
    // Row 1 is points 4 to 7. Right adds 1, Shift with Down moves 10 down, and the two Ctrl steps
    // left cancel the first step and go one further, ending at (-1, 10).
    EXPECT_EQ(s->warp_points[i], ((i >= 4 && i <= 7) ? WarpPoint{-1, 10} : WarpPoint{0, 0})) << i;
  }
  // The first Right passes on because nothing was selected. The later arrows are consumed, and A
  // passes whatever the selection.
  EXPECT_EQ(parent.keys, (std::vector<int>{Qt::Key_Right, Qt::Key_A}));
}

TEST(WarpCanvas, MovingTheSelectionCoversPointLineOrGrid) {
  struct Case {
    const char* name;
    QPoint press;
    std::vector<int> moved;
  };
  for (const Case& c : {Case{"row 0", {90, 26}, {0, 1, 2, 3}}, Case{"column 3", {424, 70}, {3, 7, 11}},
                        Case{"whole grid", {224, 112}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
                        Case{"point 6", {290, 124}, {6}}}) {
    SCOPED_TRACE(c.name);
    auto s = make_surface(3, 2, 400, 200);
    auto canvas = make_canvas(s);
    // A click is enough: the selection outlives the release, and moving it needs no drag.
    QTest::mouseClick(canvas.get(), Qt::LeftButton, {}, c.press);
    Signals sig(canvas.get());
    EXPECT_TRUE(canvas->deplacer_selection(10, -10));
    for (std::size_t i = 0; i < s->warp_points.size(); ++i) {
      const bool moves = std::find(c.moved.begin(), c.moved.end(), static_cast<int>(i)) != c.moved.end();
      EXPECT_EQ(s->warp_points[i], (moves ? WarpPoint{10, -10} : WarpPoint{0, 0})) << i;
    }
    // One call gives one "changed" for all its points, then "selected", for a line or the whole
    // grid as well, unlike a drag.
    EXPECT_EQ(sig.order, (std::vector<std::string>{"changed", "selected"}));
    // Typed coordinates and the reset apply to a single point only.
    const WarpPoint six = s->warp_points[6];
    canvas->set_point_coords(7.25, 1);
    const bool single = c.moved.size() == 1;
    EXPECT_EQ(s->warp_points[6], (single ? WarpPoint{7.25, 1} : six));
    // The result tells whether there was a single point to reset. With a line or the grid selected
    // the call refuses and leaves the offsets alone.
    EXPECT_EQ(canvas->remettre_point_a_zero(), single);
  }
}

// A collaborator's routing operation resizes or replaces the shown grid in place,
// without set_surface: the canvas's indices must never reach past the new list nor
// move points that took the old ones' numbers.
struct ShrinkCase {
  const char* name;
  QPoint press;
  bool hold;  // keep the button down: the change comes in the middle of a drag
  int cols, rows;
  bool empty_list = false;  // the list emptied, the counts kept
};

// A range check alone would not do. Row 0 still exists in a 1 × 1 grid, and index 3 still exists
// among the 25 points of a 4 × 4 grid but is no longer the top-right corner. In the last case the
// counts still say 3 × 2 while the 12 points are gone.
const ShrinkCase SHRINKS[] = {
    {"point 11 selected, grid down to 1 x 1", {424, 224}, false, 1, 1},
    {"column 3 selected, grid down to 1 x 1", {424, 70}, false, 1, 1},
    {"row 0 selected, grid down to 1 x 1", {90, 26}, false, 1, 1},
    {"point 11 dragged, grid down to 1 x 1", {424, 224}, true, 1, 1},
    {"row 2 dragged, grid down to 2 x 1", {90, 224}, true, 2, 1},
    {"point 3 selected, grid up to 4 x 4", {424, 24}, false, 4, 4},
    {"whole grid selected, list emptied", {224, 112}, false, 3, 2, true},
};

TEST(WarpCanvas, GridShrunkBehindTheCanvasIsNeverOverrun) {
  for (const ShrinkCase& c : SHRINKS) {
    SCOPED_TRACE(c.name);
    KeyParent parent;
    auto s = make_surface(3, 2, 400, 200);
    auto* canvas = new WarpEditorWidget(&parent);
    canvas->resize(testing::CANVAS_W, testing::CANVAS_H);
    canvas->set_surface(s);
    QTest::mousePress(canvas, Qt::LeftButton, {}, c.press);
    // When held, the press's saved offsets are still in use at the time the grid changes, so the
    // next move would write them into points that no longer match.
    if (!c.hold) QTest::mouseRelease(canvas, Qt::LeftButton, {}, c.press);
    ASSERT_TRUE(canvas->a_selection());

    if (c.empty_list) {
      s->warp_points.clear();
    } else {
      s->warp_cols = c.cols;
      s->warp_rows = c.rows;
      s->reset_warp();
    }
    // Taken after the change: from here on the canvas must leave the new list exactly as it is.
    const auto replaced = s->warp_points;
    // What the Warp tab reads to enable its buttons says so before any event.
    EXPECT_FALSE(canvas->a_selection());
    // Asked before any event reaches the canvas, so the answer has to come from comparing the
    // selection with the current grid, not from an earlier clean-up.
    EXPECT_EQ(canvas->selected_idx(), -1);
    Signals sig(canvas);
    move_held(canvas, {300, 150});
    QTest::keyClick(canvas, Qt::Key_Right);
    EXPECT_FALSE(canvas->deplacer_selection(5, 5));
    EXPECT_FALSE(canvas->remettre_point_a_zero());
    canvas->set_point_coords(3, 3);
    QImage shot(canvas->size(), QImage::Format_ARGB32_Premultiplied);
    // Painting walks the grid too, so it is run on the changed list, including the empty one whose
    // counts promise 12 points.
    canvas->render(&shot);

    EXPECT_EQ(s->warp_points, replaced);
    EXPECT_FALSE(canvas->a_selection());
    // Several calls meet the stale selection, but listeners hear of its loss once. No "changed"
    // may follow, as nothing was edited here.
    EXPECT_EQ(sig.selected, (std::vector<Signals::Sel>{{-1, 0.0, 0.0}}));  // the selection dropped, once
    EXPECT_EQ(std::count(sig.order.begin(), sig.order.end(), "changed"), 0);
    // With the selection gone the arrow key is no longer consumed and reaches the parent.
    EXPECT_EQ(parent.keys, (std::vector<int>{Qt::Key_Right}));
  }
}

}  // namespace
}  // namespace tvx::ui
