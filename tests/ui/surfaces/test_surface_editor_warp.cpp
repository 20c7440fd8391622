/*
 * Works the warp controls and the canvas as a user would and checks what reaches the surface's
 * record. A test puts a record with a chosen grid into the panel, fixes the canvas size where it
 * needs the pointer, and takes click positions from the canvas mapping. Edits then run both ways:
 * fields, buttons and mode list write to the record or the canvas, while a selection on the canvas
 * fills and enables the fields. Points are stored row by row as x and y offsets, with 0 for a flat
 * point. Many checks rest on the difference between exact stored offsets and the tenths that
 * fields and resampling produce.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "surface_editor_fixture.h"
#include "ui/surfaces/warp_editor_widget.h"
#include "warp_fixture.h"

namespace tvx::ui {
namespace {

using Panel = SurfaceEditor;
// The suite of named warp cases shares the frame's fixture.
using SurfaceEditor = testing::SurfaceEditorTest;

// Offsets that no resampling would give back unchanged: never on a tenth.
std::vector<WarpPoint> odd_points(std::size_t count) {
  // Point 1, for example, is {3.08, -2.23}; resampling would round it to {3.1, -2.2}, so an exact
  // comparison reveals any resampling that took place.
  std::vector<WarpPoint> points;
  for (std::size_t i = 0; i < count; ++i) {
    points.push_back({3.07 * static_cast<double>(i) + 0.01, -1.23 - static_cast<double>(i)});
  }
  return points;
}

// The panel showing `s`, its canvas at a known size for the pointer.
void show_on(Panel& e, const std::shared_ptr<VideoSurface>& s) {
  // The size has to be fixed before a test asks the mapping for positions, since those depend on
  // it.
  e._warp_editor->resize(::tvx::testing::CANVAS_W, ::tvx::testing::CANVAS_H);
  e.load_surface(s);
}
void click(Panel& e, QPointF at) { QTest::mouseClick(e._warp_editor, Qt::LeftButton, {}, at.toPoint()); }
// A drag on a field: press, held moves `dys` pixels above the press point, release.
void drag_field(QWidget* field, const std::vector<int>& dys) {
  const QPoint at(field->width() / 2, field->height() / 2);
  QTest::mousePress(field, Qt::LeftButton, {}, at);
  // Screen y grows downwards, so subtracting makes a positive `dy` an upward move. Each distance
  // counts from the press point, not from the previous move.
  for (const int dy : dys) ::tvx::testing::move_held(field, QPointF(at.x(), at.y() - dy));
  // The release is back at the press point, yet the value of the last held move is expected to
  // stay: only moves set it.
  QTest::mouseRelease(field, Qt::LeftButton, {}, at);
}

class SurfaceWarpTab : public testing::SurfaceEditorTest {
 protected:
  // A shown surface of cols x rows cells with the given points (flat when empty).
  Panel& show(int cols, int rows, std::vector<WarpPoint> points = {}) {
    surface = add_surface("S");
    // A grid has one more point than cells in each direction, and 0 cells still has the four
    // corners: 3 x 2 cells take 12 points, 0 x 0 takes 4.
    surface->warp_cols = cols;
    surface->warp_rows = rows;
    surface->warp_points = std::move(points);
    Panel& e = make_editor();
    show_on(e, surface);
    return e;
  }
  void click(QPointF at) { ::tvx::ui::click(*editor, at); }
  WarpCanvasMapping map() const { return editor->_warp_editor->mapping(); }
  // Finds a button by its visible text, so a changed label shows up as a test failure here.
  QPushButton* button(const QString& text) const {
    for (QPushButton* b : editor->findChildren<QPushButton*>()) {
      if (b->text() == text) return b;
    }
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
  }

  std::shared_ptr<VideoSurface> surface;
};

// The record comes in without points; showing it must fill in the four flat corners while leaving
// the warp off and nothing selected.
TEST_F(SurfaceWarpTab, NewSurfaceShowsFourCornersAndNothingEnabled) {
  Panel& e = show(0, 0);
  EXPECT_EQ(e._warp_cols->text(), "0 (4 coins)");
  EXPECT_EQ(e._warp_rows->text(), "0 (4 coins)");
  EXPECT_EQ(e._warp_mode->currentText(), "Linéaire");
  EXPECT_FALSE(e._warp_enabled->isChecked());
  EXPECT_EQ(surface->warp_points.size(), 4u);
  EXPECT_FALSE(e._warp_raz_point->isEnabled());
  EXPECT_FALSE(e._warp_coord_x->isEnabled());
}

TEST_F(SurfaceWarpTab, ResamplingExamples) {
  struct Case {
    const char* name;
    std::vector<WarpPoint> corners;
    int cols;
    std::vector<WarpPoint> expected;
  };
  const std::vector<Case> cases = {
      {"0 to 1 keeps the corners, to a tenth",
       {{10.04, -3.26}, {1.0, 2.0}, {0.0, 0.0}, {-7.77, 5.56}},
       1,
       {{10.0, -3.3}, {1.0, 2.0}, {0.0, 0.0}, {-7.8, 5.6}}},
      {"one cell to 2 columns",
       {{10, 0}, {30, 0}, {0, 20}, {0, 40}},
       2,
       {{10, 0}, {20, 0}, {30, 0}, {0, 20}, {0, 30}, {0, 40}}},
  };
  for (const Case& c : cases) {
    Panel& e = show(0, 0, c.corners);
    e._warp_cols->setValue(c.cols);
    EXPECT_EQ(surface->warp_cols, c.cols) << c.name;
    EXPECT_EQ(surface->warp_rows, 0) << c.name;
    ASSERT_EQ(surface->warp_points.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_NEAR(surface->warp_points[i][0], c.expected[i][0], 1e-9) << c.name << " point " << i;
      EXPECT_NEAR(surface->warp_points[i][1], c.expected[i][1], 1e-9) << c.name << " point " << i;
    }
  }
}

// Within one edit, going from 4 columns to 5 and back must return the very points it began with,
// not points resampled twice. Once the edit has ended, the grid it left is the new starting point.
TEST_F(SurfaceEditor, GridSizeBackAndForthKeepsThePoints) {
  struct Case {
    const char* name;
    // One edit of the columns field through the given values.
    std::function<void(Panel&, std::vector<int>)> edit;
  };
  const std::vector<Case> cases = {
      {"one drag",
       [](Panel& e, std::vector<int> values) {
         // DRAG_PIXELS span the field's range; one pixel more never rounds down a step.
         const double per_step = static_cast<double>(DRAG_PIXELS) / MAX_WARP_CELLS;
         // Distances are relative to the value at the press. From 4, a target of 5 is one step's
         // worth of pixels plus one; a target of 4 is a single pixel, too little for a step.
         const int start = e._warp_cols->value();
         std::vector<int> dys;
         for (const int v : values) dys.push_back(static_cast<int>(std::lround((v - start) * per_step)) + 1);
         drag_field(e._warp_cols, dys);
       }},
      {"one typed change",
       [](Panel& e, std::vector<int> values) {
         for (const int v : values) {
           // Selecting all first makes the digits replace the old number. Return comes only after
           // the last value, so that all of them belong to one edit.
           QTest::keyClick(e._warp_cols, Qt::Key_A, Qt::ControlModifier);
           QTest::keyClicks(e._warp_cols, QString::number(v));
         }
         QTest::keyClick(e._warp_cols, Qt::Key_Return);
       }},
  };
  for (const Case& c : cases) {
    auto s = add_surface(c.name);
    s->warp_cols = 4;
    s->warp_rows = 1;
    // 4 x 1 cells: 5 points in each of 2 rows.
    s->warp_points = odd_points(10);
    const std::vector<WarpPoint> original = s->warp_points;
    Panel& e = make_editor();
    e.load_surface(s);
    std::vector<int> sizes;
    // Connected after the panel's own handlers, and Qt calls them in order of connection, so the
    // record already holds the new size here. Repeats are dropped below; {5, 4} then proves that
    // the grid really passed through 5.
    QObject::connect(e._warp_cols, &QSpinBox::valueChanged, [&] { sizes.push_back(s->warp_cols); });

    c.edit(e, {5, 4});
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    EXPECT_EQ(sizes, (std::vector<int>{5, 4})) << c.name;
    EXPECT_EQ(s->warp_cols, 4) << c.name;
    EXPECT_EQ(s->warp_points, original) << c.name;

    // Once an edit is over, the next one starts from the grid as it then stands.
    c.edit(e, {5});
    ASSERT_EQ(s->warp_cols, 5) << c.name;
    // Copied after the edit to 5 has ended, as the step to 3 must be computed from this grid and
    // not from the 4 columns before it.
    VideoSurface expected = *s;
    c.edit(e, {3});
    expected.resample_warp(3, 1);
    EXPECT_EQ(s->warp_points, expected.warp_points) << c.name;
  }
}

// Going back to 4 columns would normally bring back the points kept from the start of the edit,
// and the move made in between would be lost with them. The moved corner must survive, give or
// take the rounding to a tenth, hence the tolerance of 0.05.
TEST_F(SurfaceWarpTab, ACanvasEditDuringAGridEditIsKept) {
  Panel& e = show(4, 1, odd_points(10));
  e._warp_cols->setValue(5);  // typing, not finished
  click(map()._point_display(0));
  ASSERT_TRUE(e._warp_editor->deplacer_selection(100, 0));
  const double moved = surface->warp_points[0][0];
  e._warp_cols->setValue(4);
  EXPECT_NEAR(surface->warp_points[0][0], moved, 0.05);
}

TEST_F(SurfaceEditor, TypingXKeepsY) {
  auto s = add_surface("S");
  s->warp_points = {{5.04, 12.34}, {0, 0}, {0, 0}, {0, 0}};
  Panel& e = make_editor();
  e._warp_editor->resize(::tvx::testing::CANVAS_W, ::tvx::testing::CANVAS_H);
  e.load_surface(s);
  // Created after the loading, so it counts only what selecting and typing cause.
  QSignalSpy changed(e._warp_editor, &WarpEditorWidget::warp_changed);
  QTest::mouseClick(e._warp_editor, Qt::LeftButton, {}, e._warp_editor->mapping()._point_display(0).toPoint());
  ASSERT_EQ(e._warp_editor->selected_idx(), 0);
  // Selecting fills the fields, rounded, and writes nothing.
  EXPECT_DOUBLE_EQ(e._warp_coord_x->value(), 5.0);
  EXPECT_DOUBLE_EQ(e._warp_coord_y->value(), 12.3);
  EXPECT_EQ(s->warp_points[0], (WarpPoint{5.04, 12.34}));
  EXPECT_EQ(changed.count(), 0);

  e._warp_coord_x->setValue(7.5);
  // Only x is written. Had the panel written both fields, y would have become the displayed 12.3
  // and lost its stored 12.34.
  EXPECT_EQ(s->warp_points[0], (WarpPoint{7.5, 12.34}));
  EXPECT_EQ(changed.count(), 1);
  e._warp_coord_y->setValue(-3.0);
  EXPECT_EQ(s->warp_points[0], (WarpPoint{7.5, -3.0}));
}

// 20 x 1 cells have 42 points, but the field stops at its maximum. Saving must not copy that lower
// number into the record: the points would no longer fit the grid, and ensure_warp_points() at the
// end checks that they still do.
TEST_F(SurfaceWarpTab, SaveNeverFlattensAGridBeyondTheFields) {
  // More columns than the fields offer: only code can make such a record.
  Panel& e = show(20, 1, odd_points(42));
  const std::vector<WarpPoint> points = surface->warp_points;
  ASSERT_EQ(e._warp_cols->value(), MAX_WARP_CELLS);
  ASSERT_EQ(e.save_surface(), surface);
  EXPECT_EQ(surface->warp_cols, 20);
  surface->ensure_warp_points();
  EXPECT_EQ(surface->warp_points, points);
}

// The reset flattens all 12 points and returns selection, zoom and coordinate fields to their
// resting state, but keeps the grid's size.
TEST_F(SurfaceWarpTab, FlatResetClearsSelectionAndZoom) {
  Panel& e = show(3, 2, odd_points(12));
  click(map()._point_display(5));
  e._warp_editor->zoom_in();
  ASSERT_TRUE(e._warp_raz_point->isEnabled());
  button("Reset points")->click();
  EXPECT_EQ(surface->warp_points, std::vector<WarpPoint>(12, WarpPoint{0.0, 0.0}));
  EXPECT_EQ(surface->warp_cols, 3);
  EXPECT_FALSE(e._warp_editor->a_selection());
  EXPECT_EQ(e._warp_editor->zoom(), 1.0);
  EXPECT_FALSE(e._warp_raz_point->isEnabled());
  EXPECT_FALSE(e._warp_coord_x->isEnabled());
  EXPECT_EQ(e._warp_coord_x->value(), 0.0);
}

TEST_F(SurfaceWarpTab, ModeIsWrittenToTheRecord) {
  Panel& e = show(1, 1);
  e._warp_mode->setCurrentIndex(e._warp_mode->findData(QStringLiteral("bezier")));
  EXPECT_EQ(surface->warp_mode, "bezier");
  e._warp_mode->setCurrentIndex(0);
  EXPECT_EQ(surface->warp_mode, "linear");

  auto curved = add_surface("Courbe");
  curved->warp_mode = "bezier";
  e.load_surface(curved);
  EXPECT_EQ(e._warp_mode->currentData().toString(), "bezier");
  // Loading the second record moves the mode list to "bezier"; that change must not be written
  // into the record shown before.
  EXPECT_EQ(surface->warp_mode, "linear");
}

// Selecting something on the canvas turns the warp on, whether it is a point, a line or the whole
// grid. With the warp already on, the box must not signal again.
TEST_F(SurfaceWarpTab, GrabbingTicksActiver) {
  struct Case {
    const char* name;
    std::function<QPointF(const WarpCanvasMapping&)> at;
  };
  const std::vector<Case> cases = {
      {"point", [](const WarpCanvasMapping& m) { return m._point_display(0); }},
      {"grid line", [](const WarpCanvasMapping& m) { return m._grille_display(0.5, 0.0); }},
      {"whole grid", [](const WarpCanvasMapping& m) { return m._center_display(); }},
  };
  for (const Case& c : cases) {
    Panel& e = show(1, 1);
    ASSERT_FALSE(e._warp_enabled->isChecked());
    click(c.at(map()));
    EXPECT_TRUE(e._warp_editor->a_selection()) << c.name;
    EXPECT_TRUE(e._warp_enabled->isChecked()) << c.name;
    EXPECT_TRUE(surface->warp_enabled) << c.name;
  }
  // Already on: grabbing changes nothing more.
  Panel& e = show(1, 1);
  e._warp_enabled->setChecked(true);
  QSignalSpy toggled(e._warp_enabled, &QCheckBox::toggled);
  click(map()._point_display(0));
  EXPECT_EQ(toggled.count(), 0);
}

// The arrows are ordered up, left, right, down, and y grows downwards. Point 1 goes to {1, -1}
// with steps of one, then down by ten to {1, 9}. Moving the top line left by ten takes it to {-9,
// 9} and point 0 to {-10, 0}, while point 3 in the row below stays put.
TEST_F(SurfaceWarpTab, PadMovesByOneOrTenAndRepeats) {
  Panel& e = show(2, 1);
  for (QPushButton* arrow : e._warp_pave) EXPECT_TRUE(arrow->autoRepeat()) << arrow->text().toStdString();
  ASSERT_EQ(e._warp_pave[2]->text(), "→");

  click(map()._point_display(1));
  e._warp_pave[2]->click();  // right
  e._warp_pave[0]->click();  // up
  EXPECT_EQ(surface->warp_points[1], (WarpPoint{1.0, -1.0}));
  EXPECT_DOUBLE_EQ(e._warp_coord_x->value(), 1.0);

  e._warp_x10->click();
  EXPECT_EQ(e._warp_x10->text(), "×10");
  e._warp_pave[3]->click();  // down
  EXPECT_EQ(surface->warp_points[1], (WarpPoint{1.0, 9.0}));

  // A grid line moves as a whole: the top row's three points.
  click(map()._grille_display(1.5, 0.0));
  ASSERT_TRUE(e._warp_editor->selected_line().has_value());
  e._warp_pave[1]->click();  // left
  EXPECT_EQ(surface->warp_points[0], (WarpPoint{-10.0, 0.0}));
  EXPECT_EQ(surface->warp_points[1], (WarpPoint{-9.0, 9.0}));
  EXPECT_EQ(surface->warp_points[3], (WarpPoint{0.0, 0.0}));
  e._warp_x10->click();
  EXPECT_EQ(e._warp_x10->text(), "×1");
}

// The pad works on any selection, but the reset and the coordinates need a single point. For the
// rest the fields show 0 without writing it: point 3 must still hold {40, -6} after all the cases.
TEST_F(SurfaceWarpTab, EnabledStatesFollowTheSelection) {
  struct Case {
    const char* name;
    std::function<QPointF(const WarpCanvasMapping&)> at;  // null: a click outside the grid
    bool pad, reset, coords;
  };
  const std::vector<Case> cases = {
      {"none", nullptr, false, false, false},
      {"point", [](const WarpCanvasMapping& m) { return m._point_display(3); }, true, true, true},
      {"grid line", [](const WarpCanvasMapping& m) { return m._grille_display(0.5, 0.0); }, true, false, false},
      {"whole grid", [](const WarpCanvasMapping& m) { return m._center_display(); }, true, false, false},
  };
  Panel& e = show(1, 1, {{0, 0}, {0, 0}, {0, 0}, {40.0, -6.0}});
  for (const Case& c : cases) {
    click(map()._point_display(3));  // from a selected point, so each case changes something
    click(c.at ? c.at(map()) : QPointF(2, 2));
    for (QPushButton* arrow : e._warp_pave) EXPECT_EQ(arrow->isEnabled(), c.pad) << c.name;
    EXPECT_EQ(e._warp_x10->isEnabled(), c.pad) << c.name;
    EXPECT_EQ(e._warp_raz_point->isEnabled(), c.reset) << c.name;
    EXPECT_EQ(e._warp_coord_x->isEnabled(), c.coords) << c.name;
    EXPECT_EQ(e._warp_coord_y->isEnabled(), c.coords) << c.name;
    EXPECT_DOUBLE_EQ(e._warp_coord_x->value(), c.coords ? 40.0 : 0.0) << c.name;
    EXPECT_DOUBLE_EQ(e._warp_coord_y->value(), c.coords ? -6.0 : 0.0) << c.name;
  }
  EXPECT_EQ(surface->warp_points[3], (WarpPoint{40.0, -6.0}));
  // The point reset, then zeroes what the fields show.
  click(map()._point_display(3));
  e._warp_raz_point->click();
  EXPECT_EQ(surface->warp_points[3], (WarpPoint{0.0, 0.0}));
  EXPECT_DOUBLE_EQ(e._warp_coord_x->value(), 0.0);
}

// Each press multiplies or divides by 1.25: 1 goes to 1.25, back to 1, then to 0.8. The zoom-out
// label is the minus sign U+2212, not a hyphen, so the search has to use that character.
TEST_F(SurfaceWarpTab, ZoomButtonsDriveTheCanvas) {
  Panel& e = show(1, 1);
  button("+")->click();
  EXPECT_DOUBLE_EQ(e._warp_editor->zoom(), 1.25);
  button(QStringLiteral("\u2212"))->click();
  button(QStringLiteral("\u2212"))->click();
  EXPECT_DOUBLE_EQ(e._warp_editor->zoom(), 0.8);
  button("100%")->click();
  EXPECT_EQ(e._warp_editor->zoom(), 1.0);
}

}  // namespace
}  // namespace tvx::ui
