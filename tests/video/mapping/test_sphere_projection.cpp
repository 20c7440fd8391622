#include <gtest/gtest.h>

#include "checks.h"

#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "video/mapping/ball_disc.h"
#include "video/mapping/sphere_projection.h"

namespace tvx {
namespace {

constexpr double EPS = 1e-9;

struct Settings {
  std::string fmt;
  double lacet = 0.0;
  double tangage = 0.0;
  double roulis = 0.0;
  double fov = 180.0;
  bool miroir = false;
};

std::string describe(const Settings& s) {
  return s.fmt + " lacet " + std::to_string(s.lacet) + " tangage " + std::to_string(s.tangage) + " roulis " +
         std::to_string(s.roulis) + " fov " + std::to_string(s.fov) + (s.miroir ? " miroir" : "");
}

TEST(MappingSphere, DiscPointsToSourcePixels) {
  struct Case {
    Settings s;
    double x, y;
    std::optional<Point2D> want;
  };
  const std::vector<Case> cases{
      {{"equirect"}, 0, 0, Point2D{0.5, 0.5}},
      {{"equirect", 90}, 0, 0, Point2D{0.75, 0.5}},
      {{"equirect", 0, 30}, 0, 0, Point2D{0.5, 1.0 / 3.0}},
      {{"equirect"}, 1, 0, Point2D{0.75, 0.5}},  // media east on the right of the ball
      {{"equirect", 0, 0, 0, 180, true}, 1, 0, Point2D{0.25, 0.5}},
      {{"equirect", 0, 0, 90}, 1, 0, Point2D{0.75, 0.0}},  // north pole at the right edge
      {{"equirect", 0, 0, 0, 60}, 1, 0, Point2D{0.75, 0.5}},  // the field is not read
      {{"domemaster"}, 1, 0, Point2D{1.0, 0.5}},
      {{"domemaster"}, 0, -1, Point2D{0.5, 0.0}},
      {{"domemaster"}, 0, 0, Point2D{0.5, 0.5}},
      {{"dual_fisheye"}, 0, 0, Point2D{0.25, 0.5}},
      {{"dual_fisheye", 180}, 0, 0, Point2D{0.75, 0.5}},
      // Outside the disc nothing is shown, and the format is not even looked at.
      {{"equirect"}, 0.8, 0.8, std::nullopt},
      {{"domemaster"}, 0.8, 0.8, std::nullopt},
      {{"dual_fisheye"}, 0.8, 0.8, std::nullopt},
      {{"plat"}, 0.8, 0.8, std::nullopt},
      // A narrow fisheye has nothing beyond its field.
      {{"domemaster", 0, 0, 0, 120}, 1, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(describe(c.s) + " at " + std::to_string(c.x) + ", " + std::to_string(c.y));
    expect_point(projeter(c.s.fmt, c.x, c.y, c.s.lacet, c.s.tangage, c.s.roulis, c.s.fov, c.s.miroir), c.want);
  }
}

TEST(MappingSphere, SourcePixelsToDirections) {
  const std::optional<Vec> back = direction_source("dual_fisheye", 0.75, 0.5);
  ASSERT_TRUE(back);
  EXPECT_NEAR(back->x, 0, EPS);
  EXPECT_NEAR(back->y, 0, EPS);
  EXPECT_NEAR(back->z, -1, EPS);
  EXPECT_FALSE(direction_source("domemaster", 0, 0));  // a corner outside the circle
  // A lens wider than 180 degrees: its outer ring belongs to the other lens.
  EXPECT_FALSE(direction_source("dual_fisheye", 0.49, 0.5, 200));
  const std::optional<Vec> ring = direction_source("dual_fisheye", 0.45, 0.5, 200);
  ASSERT_TRUE(ring);
  EXPECT_NEAR(std::acos(ring->z) * 180 / M_PI, 80, 1e-9);
  // A narrow pair of lenses leaves a band around the seam that neither sees.
  EXPECT_FALSE(uv_source("dual_fisheye", {1, 0, 0}, 120));
  const std::optional<Vec> anywhere = direction_source("equirect", 1.7, -0.4);
  ASSERT_TRUE(anywhere);
  EXPECT_NEAR(std::hypot(anywhere->x, anywhere->y, anywhere->z), 1, EPS);
}

TEST(MappingSphere, OrientationTurnsAreInverse) {
  const Vec n{0.36, -0.48, 0.8};
  const Vec d = direction_contenu(n, 37, -21, 64);
  const Vec back = direction_physique(d, 37, -21, 64);
  EXPECT_NEAR(back.x, n.x, EPS);
  EXPECT_NEAR(back.y, n.y, EPS);
  EXPECT_NEAR(back.z, n.z, EPS);
  // The point facing the projector shows longitude lacet and latitude tangage,
  // whatever the roll.
  const Vec facing = direction_contenu({0, 0, 1}, 40, 25, 70);
  EXPECT_NEAR(std::atan2(facing.x, facing.z) * 180 / M_PI, 40, EPS);
  EXPECT_NEAR(std::asin(facing.y) * 180 / M_PI, 25, EPS);
  // The outline is lit (z = 0); beyond it there is no ball.
  const std::optional<Vec> edge = point_boule(0, 1);
  ASSERT_TRUE(edge);
  EXPECT_EQ(*edge, (Vec{0, -1, 0}));
  EXPECT_FALSE(point_boule(0.8, 0.8));
}

TEST(MappingSphere, UnknownFormatIsRefused) {
  const std::string message = "format sphérique inconnu : 'cubemap'";
  expect_message([] { projeter("cubemap", 0.1, 0.2); }, message);
  expect_message([] { uv_source("cubemap", {0, 0, 1}); }, message);
  expect_message([] { direction_source("cubemap", 0.5, 0.5); }, message);
  expect_message([] { uv_vers_disque("cubemap", 0.5, 0.5); }, message);
  expect_message([] { projeter("", 0, 0); }, "format sphérique inconnu : ''");
}

// A field of 0 degrees divided by zero and put NaN pixels on the ball; anything below
// 1 degree now reads as 1 degree, both ways.
TEST(MappingSphere, FisheyeFieldBelowOneDegreeReadsAsOne) {
  for (const std::string fmt : {"domemaster", "dual_fisheye"}) {
    SCOPED_TRACE(fmt);
    for (double fov : {0.0, 0.4, -30.0}) {
      SCOPED_TRACE(fov);
      const std::optional<Point2D> centre = projeter(fmt, 0, 0, 0, 0, 0, fov);
      ASSERT_TRUE(centre);
      EXPECT_TRUE(std::isfinite(centre->x) && std::isfinite(centre->y));
      expect_point(centre, projeter(fmt, 0, 0, 0, 0, 0, 1.0));
      const Vec near_axis{std::sin(0.3 * M_PI / 180), 0, std::cos(0.3 * M_PI / 180)};
      expect_point(uv_source(fmt, near_axis, fov), uv_source(fmt, near_axis, 1.0));
      expect_point(uv_vers_disque(fmt, 0.2, 0.5, 0, 0, 0, fov), uv_vers_disque(fmt, 0.2, 0.5, 0, 0, 0, 1.0));
    }
  }
  const std::optional<Point2D> wide = uv_vers_disque("domemaster", 1.0, 0.5, 0, 0, 0, 0.0);
  ASSERT_TRUE(wide);
  EXPECT_NEAR(wide->x, std::sin(0.5 * M_PI / 180), EPS);  // the circle's edge is half a degree out
}

// Every disc point that gets a pixel is found again from that pixel.
TEST(MappingSphere, ProjectionAndDiscPlacementRoundTrip) {
  const std::vector<Settings> settings{
      {"equirect"},
      {"equirect", 40, -25, 70, 180, true},
      {"equirect", -170, 80, -15},
      {"domemaster"},
      {"domemaster", -30, 20, 45, 150, true},
      {"domemaster", 12, -8, 0, 230},
      {"dual_fisheye"},
      {"dual_fisheye", 123, 10, -30, 200},
      {"dual_fisheye", 77, -35, 20, 160, true},
  };
  for (const Settings& s : settings) {
    SCOPED_TRACE(describe(s));
    int placed = 0;
    for (double x = -0.95; x <= 0.95; x += 0.1) {
      for (double y = -0.95; y <= 0.95; y += 0.1) {
        if (x * x + y * y > 0.97) continue;
        const std::optional<Point2D> uv = projeter(s.fmt, x, y, s.lacet, s.tangage, s.roulis, s.fov, s.miroir);
        if (!uv) continue;
        ++placed;
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        expect_point(uv_vers_disque(s.fmt, uv->x, uv->y, s.lacet, s.tangage, s.roulis, s.fov, s.miroir),
                     Point2D{x, y}, 1e-7);
      }
    }
    EXPECT_GT(placed, 100);
  }
}

}  // namespace
}  // namespace tvx
