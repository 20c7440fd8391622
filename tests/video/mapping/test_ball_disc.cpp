/*
 * Checks the projection of a sphere seen from the front onto a unit disc whose y axis points down.
 * Two tables give points, as source picture coordinates or as longitude and latitude, with the
 * rotation applied, and expect a disc position or none for the hidden side. The last test checks
 * the lines of the test pattern, which follow the same projection.
 */
#include <gtest/gtest.h>

#include "checks.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "video/mapping/ball_disc.h"

namespace tvx {
namespace {

constexpr double EPS = 1e-9;

TEST(MappingBallDisc, SourcePixelsOnTheDisc) {
  struct Case {
    std::string fmt;
    double u, v, lacet;
    bool miroir;
    std::optional<Point2D> want;
  };
  // In an equirect picture the full width is 360 degrees, so u = 0.6 lies 36 degrees right of the
  // centre and lands at x = sin 36; mirroring changes its sign.
  const double sin36 = std::sin(36 * M_PI / 180);
  const std::vector<Case> cases{
      {"equirect", 0.5, 0.5, 0, false, Point2D{0, 0}},
      {"equirect", 0.75, 0.5, 0, false, Point2D{1, 0}},  // kept on the outline
      {"equirect", 0.8, 0.5, 0, false, std::nullopt},    // hidden face
      {"equirect", 0.6, 0.5, 0, false, Point2D{sin36, 0}},
      {"equirect", 0.6, 0.5, 0, true, Point2D{-sin36, 0}},
      {"dual_fisheye", 0.75, 0.5, 0, false, std::nullopt},  // the back lens's centre
      {"dual_fisheye", 0.75, 0.5, 180, false, Point2D{0, 0}},
      {"domemaster", 0.5, 0.5, 0, false, Point2D{0, 0}},
      {"domemaster", 1.0, 0.5, 0, false, Point2D{1, 0}},
      {"domemaster", 0.0, 0.0, 0, false, std::nullopt},  // outside the circle
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fmt + " " + std::to_string(c.u) + ", " + std::to_string(c.v));
    expect_point(uv_vers_disque(c.fmt, c.u, c.v, c.lacet, 0, 0, 180, c.miroir), c.want);
  }
}

TEST(MappingBallDisc, MediaPointsOnTheDisc) {
  struct Case {
    double lon, lat, lacet, tangage, roulis;
    std::optional<Point2D> want;
  };
  // A yaw or pitch equal to the point's own angle brings it to the centre; a roll of 90 turns the
  // right edge to the bottom.
  const std::vector<Case> cases{
      {0, 0, 0, 0, 0, Point2D{0, 0}},     {90, 0, 0, 0, 0, Point2D{1, 0}},
      {0, 90, 0, 0, 0, Point2D{0, -1}},   // the north pole at the top
      {120, 0, 0, 0, 0, std::nullopt},    {0, 45, 0, 45, 0, Point2D{0, 0}},
      {30, 0, 30, 0, 0, Point2D{0, 0}},   {90, 0, 0, 0, 90, Point2D{0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lon) + ", " + std::to_string(c.lat));
    expect_point(vers_disque(c.lon, c.lat, c.lacet, c.tangage, c.roulis), c.want);
  }
}

TEST(MappingBallDisc, TestPatternLines) {
  const BallPattern mire = lignes_mire();
  // 181 points because the outline is closed: the last repeats the first.
  ASSERT_EQ(mire.contour.size(), 181u);
  expect_point(mire.contour.front(), Point2D{1, 0});
  expect_point(mire.contour.back(), Point2D{1, 0});
  EXPECT_GT(mire.contour[1].y, 0.0);  // clockwise on the screen
  // Meridians -90 .. 90, then parallels -60 .. 60, each of 61 points.
  ASSERT_EQ(mire.lignes.size(), 12u);
  for (const Polyline& line : mire.lignes) EXPECT_EQ(line.size(), 61u);
  const Polyline& west = mire.lignes.front();
  expect_point(west.front(), Point2D{0, 1});
  expect_point(west[30], Point2D{-1, 0});
  expect_point(west.back(), Point2D{0, -1});
  // Meridians are 30 degrees apart from -90, so index 3 is longitude 0, a vertical line.
  const Polyline& central = mire.lignes[3];
  for (const Point2D& p : central) EXPECT_NEAR(p.x, 0, EPS);
  // Index 7 follows the seven meridians: latitude -60, at y = sin 60 with ends at x = -0.5 and
  // 0.5.
  const Polyline& south = mire.lignes[7];
  expect_point(south.front(), Point2D{-0.5, std::sqrt(3) / 2});
  expect_point(south.back(), Point2D{0.5, std::sqrt(3) / 2});

  struct Count {
    int pas;
    std::size_t lines;
  };
  // A negative or too large step gives no lines but keeps the outline; zero throws.
  for (const Count& c : std::vector<Count>{{45, 8}, {60, 5}, {90, 4}, {-30, 0}, {400, 0}}) {
    const BallPattern m = lignes_mire(c.pas);
    EXPECT_EQ(m.lignes.size(), c.lines) << c.pas;
    EXPECT_EQ(m.contour.size(), 181u) << c.pas;
  }
  EXPECT_THROW(lignes_mire(0), std::invalid_argument);
}

}  // namespace
}  // namespace tvx
