/*
 * Checks the geometry beneath the shapes: outlines in box coordinates, the frame that makes a
 * polygon fill its box, and the conversion to surface pixels. An outline is built between -1 and
 * 1, scaled by the half-width and half-height of a ShapeBox, turned about its centre, then moved
 * there. Non-empty outlines repeat their first point at the end, so a triangle has four points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "video/mapping/shapes.h"

namespace tvx {
namespace {

void expect_points(const Outline& got, const std::vector<Point2D>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-6) << "point " << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-6) << "point " << i;
  }
}

TEST(MappingShapes, OutlinesInBoxCoordinates) {
  struct Case {
    std::string forme;
    double cotes;
    std::vector<Point2D> want;
  };
  // The side count is cut to a whole number, 5.9 giving a pentagon, and raised to at least 3, so 2
  // and -4 give a triangle. The other shapes ignore it.
  const std::vector<Case> cases{
      {"triangle", 8, {{0, -1}, {1, 1}, {-1, 1}, {0, -1}}},
      {"polygone", 4, {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}}},
      {"polygone", 5.9, {{0, -1}, {1, -0.236068}, {0.618034, 1}, {-0.618034, 1}, {-1, -0.236068}, {0, -1}}},
      {"polygone", 6, {{0, -1}, {1, -0.5}, {1, 0.5}, {0, 1}, {-1, 0.5}, {-1, -0.5}, {0, -1}}},
      {"polygone", 2, {{0, -1}, {1, 1}, {-1, 1}, {0, -1}}},
      {"polygone", -4, {{0, -1}, {1, 1}, {-1, 1}, {0, -1}}},
      {"rectangle", 5, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}}},
      {"cylindre", 5, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}}},
      {"aucune", 5, {}},
      {"étoile", 5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.forme + " " + std::to_string(c.cotes));
    expect_points(sommets_forme(c.forme, c.cotes), c.want);
  }
  const Outline ball = sommets_forme("boule");
  // 180 steps of 2 degrees plus the repeated first point.
  ASSERT_EQ(ball.size(), 181u);
  EXPECT_EQ(ball.front(), ball.back());
  EXPECT_NEAR(ball[1].x, std::cos(2 * M_PI / 180), 1e-12);
  EXPECT_GT(ball[1].y, 0.0);  // clockwise on the output: downward first
  EXPECT_TRUE(contour_forme("aucune", {960, 540, 540, 540}).empty());
}

TEST(MappingShapes, PolygonFramesAndRegularProportions) {
  struct Frame {
    int n;
    ShapeBox want;
  };
  // Centre and half-size of the box around a regular polygon of radius 1 with a vertex on top.
  // Outlines are stretched from this frame to the full box: the pentagon's right vertex, at y =
  // -0.309017, becomes (-0.309017 + 0.095492) / 0.904508 = -0.236068.
  for (const Frame& f : std::vector<Frame>{{3, {0, -0.25, 0.866025, 0.75}},
                                           {4, {0, 0, 1, 1}},
                                           {5, {0, -0.095492, 0.951057, 0.904508}},
                                           {6, {0, 0, 0.866025, 1}}}) {
    const ShapeBox got = _cadre_polygone(f.n);
    EXPECT_NEAR(got.cx, f.want.cx, 1e-6) << f.n;
    EXPECT_NEAR(got.cy, f.want.cy, 1e-6) << f.n;
    EXPECT_NEAR(got.hw, f.want.hw, 1e-6) << f.n;
    EXPECT_NEAR(got.hh, f.want.hh, 1e-6) << f.n;
  }
  struct Ratio {
    std::string forme;
    double cotes;
    double want;
  };
  // The ratio is the frame's width over its height, the box proportions that keep the sides equal:
  // 0.866025 / 0.75 = 1.154701 for the triangle. Shapes without such a frame give 1.
  for (const Ratio& r : std::vector<Ratio>{{"triangle", 9, 1.154701},
                                           {"polygone", 4, 1.0},
                                           {"polygone", 5, 1.051462},
                                           {"polygone", 6, 0.866025},
                                           {"polygone", 7, 1.025717},
                                           {"polygone", 8, 1.0},
                                           {"boule", 5, 1.0},
                                           {"aucune", 5, 1.0},
                                           {"inconnue", 5, 1.0}}) {
    EXPECT_NEAR(proportions_regulieres(r.forme, r.cotes), r.want, 1e-6) << r.forme << " " << r.cotes;
  }
}

TEST(MappingShapes, BoxesAndTurnedPixels) {
  VideoSurface surface;
  EXPECT_EQ(boite_surface(surface, 1920, 1080), (ShapeBox{960, 540, 540, 540}));
  surface.forme_dx = 0.5;
  // Offsets are fractions of the surface's size, not of the shape's: 960 + 0.5 × 1920 = 1920.
  EXPECT_EQ(boite_surface(surface, 1920, 1080).cx, 1920);
  EXPECT_EQ(disque_dans_surface(1920, 1080, 1, 1), (ShapeBox{960, 540, 960, 540}));
  EXPECT_EQ(disque_dans_surface(1920, 1080, 0.5, 0.5, 0.25, -0.1), (ShapeBox{1440, 432, 480, 270}));

  const ShapeBox box{100, 100, 50, 20};
  // Scaling comes before turning: (1, 0) is first 50 px to the right, then 50 px down. In the
  // other order the half-height would apply and y would be 120.
  const Point2D turned = vers_pixels(1, 0, box, 90);
  EXPECT_NEAR(turned.x, 100, 1e-9);
  EXPECT_NEAR(turned.y, 150, 1e-9);
  EXPECT_EQ(vers_pixels(1, 0, box, 0), (Point2D{150, 100}));
  const Point2D full_turn = vers_pixels(0.3, -0.7, box, 360);
  EXPECT_NEAR(full_turn.x, 115, 1e-9);
  EXPECT_NEAR(full_turn.y, 86, 1e-9);

  // A flat box collapses the outline onto a line, without failing.
  for (const Point2D& p : contour_forme("polygone", {10, 20, 0, 5}, 0, 5)) EXPECT_EQ(p.x, 10);
  // The mask's outline: every point of the turned triangle in surface pixels.
  const Outline triangle = contour_forme("triangle", {100, 100, 50, 20}, 90);
  ASSERT_EQ(triangle.size(), 4u);
  EXPECT_NEAR(triangle[0].x, 120, 1e-9);  // the top vertex turned to the right
  EXPECT_NEAR(triangle[0].y, 100, 1e-9);
}

}  // namespace
}  // namespace tvx
