/*
 * Checks where a surface's control points and shape send the vertices of its warp mesh. A test
 * builds a surface with grid, changes its control points, keystone corners or shape, and compares
 * vertices from _sommets_warp with positions worked out by hand. Offsets are given on a 1920 x
 * 1080 scale and shrink or grow with the surface. The remaining tests cover the folding of
 * keystone into the points, the condition for bending the grid, and refused arguments.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "video/mapping/shape_mapping.h"
#include "video/mapping/warp_mesh.h"

namespace tvx {
namespace {

// The counts must be set before ensure_warp_points, which sizes the list from them: 2 x 2 cells
// give 3 x 3 = 9 points.
VideoSurface grid(int cols, int rows) {
  VideoSurface s;
  s.warp_cols = cols;
  s.warp_rows = rows;
  s.ensure_warp_points();
  return s;
}

void expect_point(const QPointF& got, const QPointF& want, double tol = 1e-9) {
  EXPECT_NEAR(got.x(), want.x(), tol);
  EXPECT_NEAR(got.y(), want.y(), tol);
}

TEST(MappingWarpMesh, FlatGridIsTheStraightLattice) {
  const VideoSurface s = grid(1, 1);
  const std::vector<WarpPoint> zeros(4, WarpPoint{0, 0});
  // A null list must behave like all-zero offsets. The cast gives both entries of the braced list
  // one pointer type, which the loop needs to deduce it.
  for (const std::vector<WarpPoint>* pts : {&zeros, static_cast<const std::vector<WarpPoint>*>(nullptr)}) {
    for (bool bezier : {false, true}) {
      const WarpMesh mesh = _sommets_warp(s, pts, 1, 1, bezier, 4, false, 100, 50, 800, 400);
      // One cell cut in 4 gives 5 vertices a side, 800 / 4 = 200 apart across and 400 / 4 = 100
      // down, so vertex (3, 2) lies at (700, 250).
      ASSERT_EQ(mesh.nvx, 5);
      ASSERT_EQ(mesh.nvy, 5);
      ASSERT_EQ(mesh.points.size(), 25u);
      for (int j = 0; j < 5; ++j) {
        for (int i = 0; i < 5; ++i) expect_point(mesh.at(i, j), QPointF(100 + 200 * i, 50 + 100 * j));
      }
    }
  }
}

TEST(MappingWarpMesh, ControlPointsCarryTheirScaledOffsets) {
  // A 2 x 2 grid; control point (c, r) at index r * 3 + c.
  const VideoSurface s = grid(2, 2);
  std::vector<WarpPoint> pts(9, WarpPoint{0, 0});
  // Index 4 is the centre, 2 the top-right corner and 7 the middle of the bottom edge.
  pts[4] = {192, 108};
  pts[2] = {-40, 20};
  pts[7] = {10, -30};
  struct Size {
    double sw, sh;
    QPointF centre_offset;
  };
  // The two widths show that x and y scale separately: 192 becomes 192 * 960 / 1920 = 96 on the
  // narrow surface and stays 192 on the wide one, while 108 becomes 54 on both.
  for (const Size& size : {Size{960, 540, {96, 54}}, Size{1920, 540, {192, 54}}}) {
    for (bool bezier : {false, true}) {
      SCOPED_TRACE(std::to_string(size.sw) + (bezier ? " bezier" : " linear"));
      const WarpMesh mesh = _sommets_warp(s, &pts, 2, 2, bezier, 4, false, 0, 0, size.sw, size.sh);
      // With 4 steps per cell, control point (c, r) is vertex (4c, 4r). Both interpolations must
      // pass exactly through it.
      expect_point(mesh.at(4, 4), QPointF(size.sw / 2, size.sh / 2) + size.centre_offset);
      expect_point(mesh.at(8, 0), QPointF(size.sw - 40.0 / 1920 * size.sw, 20.0 / 1080 * size.sh));
      expect_point(mesh.at(4, 8), QPointF(size.sw / 2 + 10.0 / 1920 * size.sw, size.sh - 30.0 / 1080 * size.sh));
      expect_point(mesh.at(0, 0), QPointF(0, 0));
    }
  }
}

TEST(MappingWarpMesh, BezierOnOneCellEasesBetweenTheCorners) {
  const VideoSurface s = grid(1, 1);
  const std::vector<WarpPoint> pts{{0, 0}, {1920, 0}, {0, 0}, {0, 1080}};
  const WarpMesh linear = _sommets_warp(s, &pts, 1, 1, false, 4, false, 0, 0, 1920, 1080);
  const WarpMesh bezier = _sommets_warp(s, &pts, 1, 1, true, 4, false, 0, 0, 1920, 1080);
  // Every neighbour clamps onto a corner: linear mode with t replaced by s(t).
  const double ease[5] = {0.0, 0.203125, 0.5, 0.796875, 1.0};
  // The table follows s(t) = (t + 3t² - 2t³) / 2, the Catmull-Rom curve with its end points
  // repeated; t = 0.25 gives (0.25 + 0.1875 - 0.03125) / 2 = 0.203125.
  for (int j = 0; j < 5; ++j) {
    for (int i = 0; i < 5; ++i) {
      const double su = ease[i];
      const double sv = ease[j];
      const double ox = 1920 * su * (1 - sv);  // top-right corner's offset, bilinear in (s(u), s(v))
      const double oy = 1080 * su * sv;        // bottom-right corner's offset
      expect_point(bezier.at(i, j), QPointF(i * 480.0 + ox, j * 270.0 + oy));
    }
  }
  // Linear mode weighs with t itself: 480 + 360 = 840 across and 270 + 67.5 = 337.5 down.
  expect_point(linear.at(1, 1), QPointF(480 + 1920 * 0.25 * 0.75, 270 + 1080 * 0.25 * 0.25));
}

TEST(MappingWarpMesh, ShapeMappingMovesTheBaseAndCarriesTheOffsets) {
  VideoSurface s = grid(1, 1);
  s.forme = "boule";
  s.forme_force = 0.7;
  const std::vector<WarpPoint> pts{{0, 0}, {0, 0}, {0, 0}, {192, 108}};
  // A 1920 x 1080 surface keeps the offsets at their own size, and only the bottom-right corner
  // has one. Its weight is u * v, so the middle vertex moves (48, 27) from the shaped base, to
  // which the origin (10, 20) is added.
  const WarpMesh mesh = _sommets_warp(s, &pts, 1, 1, false, 4, true, 10, 20, 1920, 1080);
  for (int j = 0; j < 5; ++j) {
    for (int i = 0; i < 5; ++i) {
      const Point2D b = plaquage_vers_pixels(s, 1920, 1080, i / 4.0, j / 4.0);
      const double t = (i / 4.0) * (j / 4.0);
      expect_point(mesh.at(i, j), QPointF(10 + b.x + 192 * t, 20 + b.y + 108 * t));
    }
  }
}

TEST(MappingWarpMesh, KeystoneFoldedIntoTheGridCorners) {
  VideoSurface s = grid(2, 2);
  // Point i starts at (i, -i), so a corner added to the wrong index, or replacing the offset,
  // shows: index 6 must become (6, -6) + (0, 30) = (6, 24).
  for (std::size_t i = 0; i < s.warp_points.size(); ++i) s.warp_points[i] = {double(i), -double(i)};
  s.ks_tl = {1, 2};
  s.ks_tr = {10, 0};
  s.ks_bl = {0, 30};
  s.ks_br = {-5, -5};
  // This copy is compared later to prove that folding returns a new list and leaves the surface's
  // own points as they were.
  const std::vector<WarpPoint> before = s.warp_points;
  const std::vector<WarpPoint> got = _effective_warp_points(s);
  ASSERT_EQ(got.size(), 9u);
  std::vector<WarpPoint> want = before;
  want[0] = {1, 2};
  want[2] = {12, -2};
  want[6] = {6, 24};
  want[8] = {3, -13};
  EXPECT_EQ(got, want);
  EXPECT_EQ(s.warp_points, before);

  s.warp_points.resize(3);  // incomplete: copied as it is, no keystone
  EXPECT_EQ(_effective_warp_points(s), std::vector<WarpPoint>(before.begin(), before.begin() + 3));
}

TEST(MappingWarpMesh, WhenTheShapeBendsTheGrid) {
  struct Case {
    std::string forme;
    double force;
    bool want;
  };
  for (const Case& c : std::vector<Case>{{"aucune", 0.5, false},
                                         {"boule", 0.0, false},
                                         {"boule", -0.3, false},
                                         {"cylindre", 0.01, true},
                                         {"polygone", 1.0, true},
                                         {"étoile", 1.0, false}}) {
    VideoSurface s;
    s.forme = c.forme;
    s.forme_force = c.force;
    // Bending needs both a shape that the mapping knows and a strength above zero; 0.01 is already
    // enough.
    EXPECT_EQ(plaquage_grille_actif(&s), c.want) << c.forme << " " << c.force;
  }
  EXPECT_FALSE(plaquage_grille_actif(nullptr));
}

TEST(MappingWarpMesh, MalformedArgumentsThrow) {
  const VideoSurface s = grid(2, 1);
  const std::vector<WarpPoint> short_list(5, WarpPoint{0, 0});
  // A 2 x 1 grid needs 3 * 2 = 6 points, so five are refused. Zero columns and zero steps per cell
  // are refused even without a list.
  EXPECT_THROW(_sommets_warp(s, &short_list, 2, 1, false, 4, false, 0, 0, 100, 100), std::invalid_argument);
  EXPECT_THROW(_sommets_warp(s, nullptr, 0, 1, false, 4, false, 0, 0, 100, 100), std::invalid_argument);
  EXPECT_THROW(_sommets_warp(s, nullptr, 2, 1, false, 0, false, 0, 0, 100, 100), std::invalid_argument);
  EXPECT_THROW(interpolated_offset(short_list, 2, 1, true, 1, 1, 100, 100), std::invalid_argument);
}

}  // namespace
}  // namespace tvx
