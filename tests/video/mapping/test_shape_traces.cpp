/*
 * Checks the lines and outlines drawn over a shape, first in box coordinates from lignes_forme,
 * then as fractions of the surface from traces_forme_fractions, which adds the contour and applies
 * the box and rotation. Expected points are listed in drawing order, so the order of the lines and
 * the direction of each one are part of what is checked. One VideoSurface is changed step by step
 * in the last test, and each block there relies on the fields left by the previous ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "video/mapping/ball_disc.h"
#include "video/mapping/shape_traces.h"

namespace tvx {
namespace {

constexpr double EPS = 1e-6;

void expect_near(const Point2D& got, const Point2D& want) {
  EXPECT_NEAR(got.x, want.x, EPS);
  EXPECT_NEAR(got.y, want.y, EPS);
}

void expect_points(const std::vector<Point2D>& got, const std::vector<Point2D>& want) {
  // A fatal check, since the loop below indexes got by the size of want.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    expect_near(got[i], want[i]);
  }
}

TEST(MappingTraces, CylinderLines) {
  const double r3 = std::sqrt(3) / 2;
  const std::vector<Polyline> column = lignes_forme("cylindre", "vertical");
  ASSERT_EQ(column.size(), 10u);
  // Sines of the longitudes -60 to 60 in steps of 30. The parallels below are -latitude / 90, so
  // latitude -60 gives 2/3, low in the box because y points down.
  const std::vector<double> meridians{-r3, -0.5, 0, 0.5, r3};
  const std::vector<double> parallels{2.0 / 3, 1.0 / 3, 0, -1.0 / 3, -2.0 / 3};  // the lowest first
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    expect_points(column[i], {{meridians[i], 1}, {meridians[i], -1}});
    const Polyline& parallel = column[5 + i];
    ASSERT_EQ(parallel.size(), 61u);  // both silhouette ends are on the visible half
    expect_near(parallel.front(), {-1, parallels[i]});
    expect_near(parallel.back(), {1, parallels[i]});
    for (const Point2D& p : parallel) EXPECT_NEAR(p.y, parallels[i], EPS);
  }

  const std::vector<Polyline> tube = lignes_forme("cylindre", "horizontal");
  ASSERT_EQ(tube.size(), 10u);
  // Lying down is a quarter turn of the column, (x, y) becoming (y, -x): the first meridian's
  // start (-r3, 1) lands on (1, r3).
  expect_points(tube.front(), {{1, r3}, {-1, r3}});
  expect_near(tube[5].front(), {2.0 / 3, 1});
  expect_near(tube[5].back(), {2.0 / 3, -1});
  EXPECT_EQ(lignes_forme("cylindre", "autre"), column);

  // Step 25: longitudes and latitudes -65 .. 85, not symmetric.
  const std::vector<Polyline> uneven = lignes_forme("cylindre", "vertical", 25);
  // Counting starts at -90 + 25 = -65 and reaches 85 in seven values, for the meridians and again
  // for the parallels, so index 6 is the last meridian and 13 the last parallel.
  ASSERT_EQ(uneven.size(), 14u);
  EXPECT_NEAR(uneven[0][0].x, std::sin(-65 * M_PI / 180), EPS);
  EXPECT_NEAR(uneven[6][0].x, std::sin(85 * M_PI / 180), EPS);
  EXPECT_NEAR(uneven[13][0].y, -85.0 / 90, EPS);
}

TEST(MappingTraces, OtherShapesAndSteps) {
  const std::vector<Polyline> ball = lignes_forme("boule");
  EXPECT_EQ(ball.size(), 12u);
  EXPECT_EQ(ball, lignes_mire(30).lignes);
  EXPECT_EQ(lignes_forme("boule", "vertical", 45), lignes_mire(45).lignes);
  for (const std::string forme : {"rectangle", "triangle", "polygone", "aucune", "inconnue"}) {
    EXPECT_TRUE(lignes_forme(forme).empty()) << forme;
  }
  // A negative step yields no lines, whereas a step of 0 throws.
  EXPECT_TRUE(lignes_forme("boule", "vertical", -30).empty());
  EXPECT_TRUE(lignes_forme("cylindre", "vertical", -30).empty());
  EXPECT_THROW(lignes_forme("boule", "vertical", 0), std::invalid_argument);
  EXPECT_THROW(lignes_forme("cylindre", "vertical", 0), std::invalid_argument);
}

TEST(MappingTraces, FractionsOfTheSurface) {
  VideoSurface surface;
  surface.surf_w = 1920;
  surface.surf_h = 1080;
  surface.forme = "rectangle";
  surface.forme_largeur = 0.25;
  surface.forme_hauteur = 1.0;
  surface.forme_rotation = 90;
  // Turned in pixels, the 480 × 1080 box becomes 1080 × 480.
  ShapeTraces traces = traces_forme_fractions(surface);
  // The turned box reaches 540 px either side of x = 960 and 240 px either side of y = 540: 1500 /
  // 1920 = 0.78125 and 300 / 1080 = 0.2777778. Turning the fractions themselves would give a box
  // as wide as the surface.
  expect_points(traces.contour, {{0.78125, 0.2777778},
                                 {0.78125, 0.7222222},
                                 {0.21875, 0.7222222},
                                 {0.21875, 0.2777778},
                                 {0.78125, 0.2777778}});
  EXPECT_TRUE(traces.lignes.empty());

  surface.forme = "cylindre";
  surface.forme_rotation = 0;
  traces = traces_forme_fractions(surface);
  expect_points(traces.contour, {{0.375, 0}, {0.625, 0}, {0.625, 1}, {0.375, 1}, {0.375, 0}});
  ASSERT_EQ(traces.lignes.size(), 10u);
  expect_points(traces.lignes[2], {{0.5, 1}, {0.5, 0}});

  surface.forme = "boule";
  // 0.5625 × 1920 = 1080 px, as wide as the surface is high, so the ball is a true circle of
  // radius 540.
  surface.forme_largeur = 0.5625;
  surface.forme_rotation = 30;
  traces = traces_forme_fractions(surface);
  EXPECT_EQ(traces.contour.size(), 181u);
  ASSERT_EQ(traces.lignes.size(), 12u);
  const Point2D north = traces.lignes[3].back();  // the central meridian's top, turned 30 degrees
  expect_near(north, {(960 + 540 * std::sin(M_PI / 6)) / 1920, (540 - 540 * std::cos(M_PI / 6)) / 1080});

  surface.forme = "aucune";
  traces = traces_forme_fractions(surface);
  EXPECT_TRUE(traces.contour.empty());
  EXPECT_TRUE(traces.lignes.empty());

  // A surface stored as 0 × 0 is measured as one pixel.
  surface.forme = "rectangle";
  surface.forme_rotation = 0;
  surface.forme_largeur = 0.5;
  surface.surf_w = 0;
  surface.surf_h = 0;
  traces = traces_forme_fractions(surface);
  expect_points(traces.contour, {{0.25, 0}, {0.75, 0}, {0.75, 1}, {0.25, 1}, {0.25, 0}});
}

}  // namespace
}  // namespace tvx
