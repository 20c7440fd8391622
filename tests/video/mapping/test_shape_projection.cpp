/*
 * Checks the projection from a shape's box, x and y from -1 to 1 with y downward, to a place u, v
 * in a spherical frame, and the placement going back. The two directions are first pinned apart,
 * on cylinders against closed formulas and on the ball against the plain disc functions. Refused
 * names are then matched by their exact message, and a last sweep runs projeter_forme and feeds
 * its result to uv_vers_forme under the same settings, so a sign or order of rotations changed in
 * just one of them shows up there.
 */
#include <gtest/gtest.h>

#include "checks.h"

#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "video/mapping/ball_disc.h"
#include "video/mapping/shape_projection.h"
#include "video/mapping/sphere_projection.h"

namespace tvx {
namespace {

// Expected u, v on an unturned upright cylinder. x is the sine of the longitude, so the edge x = 1
// gives asin(1) = a quarter turn and u = 0.5 + 0.25 = 0.75, while the height maps linearly: y = -1
// gives v = 0.
Point2D column(double x, double y) { return {0.5 + std::asin(x) / (2 * M_PI), 0.5 + y / 2}; }
// The same cylinder lying down: y now carries the longitude, negated because y points down, and x
// runs along the axis. The top edge y = -1 gives u = 0.75, and the left end x = -1 gives v = 0.
Point2D tube(double x, double y) { return {0.5 + std::asin(-y) / (2 * M_PI), 0.5 + x / 2}; }

TEST(MappingShapeProjection, EquirectOnCylinders) {
  struct Case {
    std::string axe;
    double x, y;
    std::optional<Point2D> want;
  };
  const std::vector<Case> cases{
      {"vertical", 0, 0, Point2D{0.5, 0.5}},
      {"vertical", -1, 0, Point2D{0.25, 0.5}},  // the edges are inside the box
      {"vertical", 1, 0, Point2D{0.75, 0.5}},
      {"vertical", 0, -1, Point2D{0.5, 0.0}},
      {"vertical", 0, 1, Point2D{0.5, 1.0}},
      {"vertical", 0.5, 0.3, column(0.5, 0.3)},
      {"vertical", -0.8, -0.6, column(-0.8, -0.6)},
      {"oblique", 0.5, 0.3, column(0.5, 0.3)},  // any other axis is the column
      {"", -0.8, -0.6, column(-0.8, -0.6)},
      {"horizontal", 0, -1, Point2D{0.75, 0.5}},  // the middle of the top edge
      {"horizontal", -1, 0, Point2D{0.5, 0.0}},   // the middle of the left end
      {"horizontal", 0.5, 0.3, tube(0.5, 0.3)},
      {"horizontal", -0.8, -0.6, tube(-0.8, -0.6)},
      {"vertical", 1.01, 0, std::nullopt},
      {"vertical", 0, -1.2, std::nullopt},
      {"horizontal", 0.2, 1.5, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.axe + " " + std::to_string(c.x) + ", " + std::to_string(c.y));
    expect_point(projeter_forme("cylindre", "equirect", c.x, c.y, c.axe), c.want);
  }
  // The back of the column is hidden: the media behind it has no box point.
  for (double u : {0.0, 0.1, 0.24, 0.76, 0.9}) {
    // The visible half spans u = 0.25 to 0.75. The values 0.24 and 0.76 lie 0.26 of a turn from
    // the centre, 93.6 degrees, just past the edge at 90.
    EXPECT_FALSE(uv_vers_forme("cylindre", "equirect", u, 0.5)) << u;
  }
}

TEST(MappingShapeProjection, MirrorFlipsTheBox) {
  for (const std::string axe : {"vertical", "horizontal"}) {
    for (const Point2D p : {Point2D{0.3, -0.4}, Point2D{-0.9, 0.2}, Point2D{0.6, 0.95}}) {
      SCOPED_TRACE(axe + " " + std::to_string(p.x) + ", " + std::to_string(p.y));
      // Mirroring negates x before anything else, whatever the axis and the rotation. The angles
      // are nonzero on purpose: with all three at 0, a flip applied after the rotation could give
      // the same result.
      expect_point(projeter_forme("cylindre", "equirect", p.x, p.y, axe, 20, 10, 5, 180, true),
                   projeter_forme("cylindre", "equirect", -p.x, p.y, axe, 20, 10, 5, 180, false));
      const std::optional<Point2D> plain = uv_vers_forme("cylindre", "equirect", 0.45, 0.3, axe, 20, 10, 5);
      ASSERT_TRUE(plain);
      // On the way back the flip comes last, so the mirrored place is the plain one with x negated
      // and y kept.
      expect_point(uv_vers_forme("cylindre", "equirect", 0.45, 0.3, axe, 20, 10, 5, 180, true),
                   Point2D{-plain->x, plain->y});
    }
  }
}

TEST(MappingShapeProjection, BallIsTheDisc) {
  for (const Point2D p : {Point2D{0.2, -0.5}, Point2D{0.7, 0.7}, Point2D{-0.4, 0.1}}) {
    // projeter takes no axis, so equal results with "horizontal" show that the ball ignores it.
    // Angles, field of view and mirror must come through unchanged and in the same order.
    EXPECT_EQ(projeter_forme("boule", "domemaster", p.x, p.y, "horizontal", 30, -10, 15, 170, true),
              projeter("domemaster", p.x, p.y, 30, -10, 15, 170, true));
    EXPECT_EQ(uv_vers_forme("boule", "dual_fisheye", p.x + 0.3, p.y + 0.4, "vertical", 30, -10, 15, 190, true),
              uv_vers_disque("dual_fisheye", p.x + 0.3, p.y + 0.4, 30, -10, 15, 190, true));
  }
}

TEST(MappingShapeProjection, ShapesWithoutReliefAreRefused) {
  // "Boule" is in the list because shape names are case-sensitive: only the lowercase name has a
  // projection.
  for (const std::string forme : {"rectangle", "triangle", "polygone", "aucune", "Boule"}) {
    const std::string message = "forme sans projection : '" + forme + "'";
    expect_message([&] { projeter_forme(forme, "equirect", 0, 0); }, message);
    expect_message([&] { uv_vers_forme(forme, "equirect", 0.5, 0.5); }, message);
  }
  expect_message([] { projeter_forme("cylindre", "cubemap", 0, 0); }, "format sphérique inconnu : 'cubemap'");
  expect_message([] { uv_vers_forme("cylindre", "cubemap", 0.5, 0.5); }, "format sphérique inconnu : 'cubemap'");
  EXPECT_FALSE(projeter_forme("cylindre", "cubemap", 2, 0));  // outside the box the format is not read
}

// Every box point that gets a pixel is found again from that pixel.
TEST(MappingShapeProjection, ProjectionAndPlacementRoundTrip) {
  struct Settings {
    std::string forme, fmt, axe;
    double lacet, tangage, roulis, fov;
    bool miroir;
  };
  const std::vector<Settings> settings{
      {"cylindre", "equirect", "vertical", 0, 0, 0, 180, false},
      {"cylindre", "equirect", "horizontal", 0, 0, 0, 180, true},
      {"cylindre", "equirect", "vertical", 35, -20, 50, 180, true},
      {"cylindre", "equirect", "horizontal", -110, 15, -25, 180, false},
      {"cylindre", "domemaster", "vertical", 10, 5, 0, 200, false},
      {"cylindre", "domemaster", "horizontal", 0, -30, 80, 140, true},
      {"cylindre", "dual_fisheye", "vertical", 60, 0, 10, 180, false},
      {"cylindre", "dual_fisheye", "horizontal", 150, 25, 0, 210, true},
      {"boule", "equirect", "vertical", 20, 30, 40, 180, true},
      {"boule", "dual_fisheye", "horizontal", -45, 10, 0, 190, false},
  };
  for (const Settings& s : settings) {
    SCOPED_TRACE(s.forme + " " + s.fmt + " " + s.axe + " lacet " + std::to_string(s.lacet) + " tangage " +
                 std::to_string(s.tangage) + " roulis " + std::to_string(s.roulis) + " fov " +
                 std::to_string(s.fov) + (s.miroir ? " miroir" : ""));
    // Counts the points that were really compared. Points without a pixel are skipped, so a
    // projection returning nothing would otherwise pass the whole sweep.
    int placed = 0;
    // About 20 samples per axis, stopping at 0.95 to stay off the box edges, where the longitude
    // changes very fast with x or y and rounding errors grow.
    for (double x = -0.95; x <= 0.95; x += 0.1) {
      for (double y = -0.95; y <= 0.95; y += 0.1) {
        const std::optional<Point2D> uv =
            projeter_forme(s.forme, s.fmt, x, y, s.axe, s.lacet, s.tangage, s.roulis, s.fov, s.miroir);
        if (!uv) continue;
        ++placed;
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        expect_point(uv_vers_forme(s.forme, s.fmt, uv->x, uv->y, s.axe, s.lacet, s.tangage, s.roulis, s.fov,
                                   s.miroir),
                     Point2D{x, y}, 1e-7);
      }
    }
    EXPECT_GT(placed, 100);
  }
}

}  // namespace
}  // namespace tvx
