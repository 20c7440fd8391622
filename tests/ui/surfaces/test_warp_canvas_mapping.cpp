/*
 * Checks the arithmetic between a surface's warp grid and the widget that shows it: fitting,
 * placing points, converting displacements and finding what lies under a position. A mapping is
 * built from a surface, a widget size and a zoom, and needs no widget or event loop. Offsets are
 * in reference pixels of a 1920 × 1080 frame, so they are scaled to the surface's size first and
 * to the widget after. Expected values are mostly worked out by hand; the curved and bent grids
 * are compared with point_grille_warp instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "ui/surfaces/warp_canvas_mapping.h"
#include "video/mapping/warp_pieces.h"
#include "warp_fixture.h"

namespace tvx::ui {
namespace {

using testing::make_surface;

// The scale is the smaller of (widget - 48) / surface in each direction, times the zoom, and the
// result is centred. For 1920 × 1080 in 600 × 400: 552 / 1920 = 0.2875 beats 352 / 1080, so x
// starts at 24 and y at (400 - 310.5) / 2 = 44.75.
struct MappingCase {
  const char* name;
  int surf_w, surf_h;
  QSizeF widget;
  double zoom;
  double scale;
  QPointF origin;
  // Widget pixels are divided by the scale, then taken from surface to reference size. For 1280 ×
  // 1024: 10 / 0.34375 = 29.09, times 1920 / 1280 gives 43.64 across, and times 1080 / 1024 gives
  // 30.68 down.
  QPointF delta_10;  // a widget displacement of (10, 10) in reference pixels
};

// The last two rows guard divisions. A surface width of 0 counts as 1, and a 40 pixel widget,
// smaller than its 48 pixels of margin, leaves 1 pixel to draw in instead of -8: 1 / 100 = 0.01,
// starting at (40 - 1) / 2 = 19.5.
const MappingCase MAPPINGS[] = {
    {"worked example", 1920, 1080, {600, 400}, 1.0, 0.2875, {24.0, 44.75}, {34.78260869, 34.78260869}},
    {"4:5 surface, height limits", 1280, 1024, {600, 400}, 1.0, 0.34375, {80.0, 24.0}, {43.63636363, 30.68181818}},
    {"zoom 2 grows about the centre", 1920, 1080, {600, 400}, 2.0, 0.575, {-252.0, -110.5}, {17.39130434, 17.39130434}},
    {"a width of 0 counts as 1", 0, 1080, {600, 400}, 1.0, 352.0 / 1080, {300.0 - 352.0 / 1080 / 2, 24.0},
     {10 * 1920 / (352.0 / 1080), 10.0 * 1080 / 352}},
    {"a 40 px widget leaves 1 x 1 px", 100, 100, {40, 40}, 1.0, 0.01, {19.5, 19.5}, {19200.0, 10800.0}},
};

TEST(WarpCanvasMapping, FitsTheSurfaceWithTheMarginAndZoom) {
  for (const MappingCase& c : MAPPINGS) {
    SCOPED_TRACE(c.name);
    auto s = make_surface(0, 0, c.surf_w, c.surf_h);
    const WarpCanvasMapping map(s.get(), c.widget, c.zoom);
    EXPECT_NEAR(map._scale(), c.scale, 1e-12);
    EXPECT_NEAR(map._origin_offset().x(), c.origin.x(), 1e-9);
    EXPECT_NEAR(map._origin_offset().y(), c.origin.y(), 1e-9);
    const QRectF r = map._surface_display_rect();
    // The same floor of 1 as in the mapping; the plain width would expect an empty rectangle for
    // the case of width 0.
    EXPECT_NEAR(r.width(), std::max(1, c.surf_w) * c.scale, 1e-9);
    EXPECT_NEAR(r.height(), c.surf_h * c.scale, 1e-9);
    const QPointF d = map._widget_delta_to_warp_delta({10, 10});
    EXPECT_NEAR(d.x(), c.delta_10.x(), 1e-6);
    EXPECT_NEAR(d.y(), c.delta_10.y(), 1e-6);
  }
}

TEST(WarpCanvasMapping, WorkedExamplePlacesAMovedCornerOutsideTheWidget) {
  auto s = make_surface(0, 0);
  s->warp_points[1] = {100, -50};
  const WarpCanvasMapping map(s.get(), {600, 400}, 1.0);
  // Point 1 is the top-right corner: 24 + (1920 + 100) × 0.2875 = 604.75 and 44.75 - 50 × 0.2875 =
  // 30.375. It is past the widget's 600 pixels and must not be pulled back inside.
  EXPECT_NEAR(map._point_display(1).x(), 604.75, 1e-9);
  EXPECT_NEAR(map._point_display(1).y(), 30.375, 1e-9);
}

TEST(WarpCanvasMapping, NoSurfaceIsInert) {
  const WarpCanvasMapping map(nullptr, {600, 400}, 3.0);
  // Even the zoom of 3 is ignored without a surface, and the hit tests return "nothing" instead of
  // reading points.
  EXPECT_EQ(map._scale(), 1.0);
  EXPECT_EQ(map._origin_offset(), QPointF(0, 0));
  EXPECT_EQ(map._hit_test({0, 0}), -1);
  EXPECT_FALSE(map._hit_test_line({0, 0}));
  EXPECT_FALSE(map._hit_test_center({0, 0}));
}

// The canvas reads the offsets once per look; each point must still be where the
// outputs put it, bent by the shape aid, curved in Bézier mode, keystone included.
TEST(WarpCanvasMapping, PointsLieWhereTheOutputsPutThem) {
  // A surface that is not 16:9, so that mixing up the horizontal and vertical reference scales
  // would show.
  auto s = make_surface(3, 2, 1280, 1024);
  for (std::size_t i = 0; i < s->warp_points.size(); ++i) s->warp_points[i] = {7.0 * i - 20, 30.0 - 5.0 * i};
  s->ks_tr = {40, -12};
  for (const char* mode : {"linear", "bezier"}) {
    for (const double force : {0.0, 0.7}) {
      s->warp_mode = mode;
      s->forme = force > 0 ? "boule" : "aucune";
      s->forme_force = force;
      SCOPED_TRACE(std::string(mode) + (force > 0 ? " bent" : " straight"));
      const WarpCanvasMapping map(s.get(), {700, 500}, 1.5);
      // Positions on grid points, between them and on the last column or row, where a cell index
      // taken from the position alone would be one too high.
      for (const double fc : {0.0, 0.4, 1.0, 2.75, 3.0}) {
        for (const double fr : {0.0, 1.3, 2.0}) {
          for (const bool decalages : {true, false}) {
            // The output's own function gives the place in surface pixels; origin and scale then
            // carry it into the widget. Both sides receive the same flag, so points are compared
            // with and without it.
            const QPointF want = map._origin_offset() + point_grille_warp(*s, 1280, 1024, fc, fr, decalages) * map._scale();
            const QPointF got = map._grille_display(fc, fr, decalages);
            EXPECT_NEAR(got.x(), want.x(), 1e-9) << fc << "," << fr;
            EXPECT_NEAR(got.y(), want.y(), 1e-9) << fc << "," << fr;
          }
        }
      }
    }
  }
}

TEST(WarpCanvasMapping, DistanceToASegmentIsMeasuredToItsEnds) {
  EXPECT_DOUBLE_EQ(_dist_to_segment({15, 0}, {0, 0}, {10, 0}), 5.0);   // past b
  EXPECT_DOUBLE_EQ(_dist_to_segment({5, 3}, {0, 0}, {10, 0}), 3.0);    // beside it
  EXPECT_DOUBLE_EQ(_dist_to_segment({3, 4}, {0, 0}, {0, 0}), 5.0);     // no length
}

// What each of the three hit tests should say about one position. They are independent of each
// other: at (36, 24) both point 0 and row 0 answer, and choosing between them is left to the
// caller.
struct HitCase {
  const char* name;
  QPointF pos;
  int point;
  std::optional<GridLine> line;
  bool centre;
  std::vector<std::pair<int, WarpPoint>> moved{};  // offsets set first
  const char* mode = "linear";
};

// One 3 x 2 grid of a 400 x 200 surface at scale 1 on a 448 x 248 widget: points every
// 133.33 px across and 100 px down from (24, 24); the centroid at (224, 124). Offsets
// lift points by whole pixels: dy -472.5 by 87.5 px, -540 by 100 px.
const HitCase HITS[] = {
    {"12 px from a point is within reach", {36, 24}, 0, GridLine{GridLine::ROW, 0}, false},
    {"12.05 px from a point is out of reach", {24 + 12.05, 124}, -1, GridLine{GridLine::ROW, 1}, false},
    {"equally near two points: the lower index", {24, 30.25}, 0, GridLine{GridLine::COL, 0}, false,
     {{4, {0, -472.5}}}},
    {"7.9 px from a row is on it", {90, 24 + 7.9}, -1, GridLine{GridLine::ROW, 0}, false},
    {"8 px from a row is off it", {90, 24 + 8}, -1, std::nullopt, false},
    {"as near a row as a column: the row", {30, 130}, 4, GridLine{GridLine::ROW, 1}, false},
    {"the centre handle 16 px away", {224, 124 - 16}, -1, std::nullopt, true},
    {"the centre handle 16.01 px away", {224, 124 - 16.01}, -1, std::nullopt, false},
    {"empty space", {90, 74}, -1, std::nullopt, false},
    // Points 1 and 2 lifted 100 px: the curve between them bows 12.5 px above their
    // chord; the pointer is 2.5 px from the curve and 10 px from the chord.
    {"Bézier lines are hit on their chords, not the curve", {224, -86}, -1, std::nullopt, false,
     {{1, {0, -540}}, {2, {0, -540}}}, "bezier"},
    {"a Bézier chord within reach", {224, -73}, -1, GridLine{GridLine::ROW, 0}, false,
     {{1, {0, -540}}, {2, {0, -540}}}, "bezier"},
};

// The cases pin the reach on both sides of each limit: a point answers at 12 pixels inclusive, a
// line below 8 exclusive, and the centre handle at 16 inclusive.
TEST(WarpCanvasMapping, HitTestsFindPointsLinesAndTheCentre) {
  for (const HitCase& c : HITS) {
    SCOPED_TRACE(c.name);
    auto s = make_surface(3, 2, 400, 200);
    s->warp_mode = c.mode;
    // Applied before the mapping is built, which reads the offsets up front. In this 200 pixel
    // high surface -472.5 becomes -472.5 × 200 / 1080 = -87.5, bringing point 4 up to y = 36.5, as
    // far from 30.25 as point 0 at y = 24.
    for (const auto& [idx, offset] : c.moved) s->warp_points[static_cast<std::size_t>(idx)] = offset;
    const WarpCanvasMapping map(s.get(), {448, 248}, 1.0);
    EXPECT_EQ(map._hit_test(c.pos), c.point);
    EXPECT_EQ(map._hit_test_line(c.pos), c.line);
    EXPECT_EQ(map._hit_test_center(c.pos), c.centre);
  }
}

TEST(WarpCanvasMapping, TwoPointsAtOnePlaceGiveTheLowerIndex) {
  auto s = make_surface(1, 1, 400, 200);
  // A full reference frame left and up cancels the corner's own position whatever the surface's
  // size. The tie goes to the lower index, so the result doesn't depend on chance.
  s->warp_points[3] = {-1920, -1080};  // the bottom-right corner onto the top-left one
  const WarpCanvasMapping map(s.get(), {448, 248}, 1.0);
  EXPECT_EQ(map._hit_test({26, 26}), 0);
}

TEST(WarpCanvasMapping, LineIndicesFollowTheLine) {
  auto s = make_surface(3, 2);
  const WarpCanvasMapping map(s.get(), {600, 400}, 1.0);
  // Points are numbered row by row, 3 + 1 = 4 to a row: row 1 starts at 4, and a column advances
  // by 4.
  EXPECT_EQ(map._line_indices({GridLine::ROW, 1}), (std::vector<int>{4, 5, 6, 7}));
  EXPECT_EQ(map._line_indices({GridLine::COL, 2}), (std::vector<int>{2, 6, 10}));
}

}  // namespace
}  // namespace tvx::ui
