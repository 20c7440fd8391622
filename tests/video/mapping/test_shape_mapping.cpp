/*
 * Checks the shape laws at two levels. plaquer_forme bends a point in box coordinates, where the
 * box runs from -1 to 1 with y downwards; plaquage_vers_pixels takes u, v from 0 to 1 over the
 * surface, then applies the box, the rotation and the strength to give pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "video/mapping/shape_mapping.h"

namespace tvx {
namespace {

TEST(MappingShapeMapping, ShapeLawsInBoxCoordinates) {
  struct Case {
    std::string forme;
    double x, y;
    std::string axe;
    int cotes;
    bool creux;
    Point2D want;
  };
  // On the ball, 0.5 goes to 0.7071, the sine of 45 degrees; creux applies the inverse, 30 degrees
  // out of 90, hence 0.3333. Points outside the box stop at the rim. The triangle's centre lands
  // on its centroid, y = 1/3, and cotes = 9 does not alter its three sides. A pentagon is
  // stretched to the box height: its own height is 1 + cos 36 = 1.809 radii, so its centre sits 2
  // / 1.809 = 1.1056 below the top, at y = 0.1056.
  const std::vector<Case> cases{
      {"boule", -1, -1, "vertical", 5, false, {-0.70710678, -0.70710678}},
      {"boule", 1, 1, "vertical", 5, false, {0.70710678, 0.70710678}},
      {"boule", 1, 0, "vertical", 5, false, {1.0, 0.0}},
      {"boule", 0.5, 0, "vertical", 5, false, {0.70710678, 0.0}},
      {"boule", 0, 0, "vertical", 5, false, {0.0, 0.0}},
      {"boule", 0.5, 0, "vertical", 5, true, {0.33333333, 0.0}},
      {"boule", 1, 1, "vertical", 5, true, {0.70710678, 0.70710678}},
      {"boule", 2, 0, "vertical", 5, false, {1.0, 0.0}},
      {"cylindre", 0.5, 0.5, "vertical", 5, false, {0.70710678, 0.5}},
      {"cylindre", 0.5, 0.5, "horizontal", 5, false, {0.5, 0.70710678}},
      {"cylindre", -1.5, 0.2, "vertical", 5, false, {-1.0, 0.2}},
      {"cylindre", 0.5, 0.5, "oblique", 5, false, {0.70710678, 0.5}},
      {"triangle", 0, -1, "vertical", 9, false, {0.0, -1.0}},
      {"triangle", 0, 1, "vertical", 9, false, {0.0, 1.0}},
      {"triangle", 1, 0, "vertical", 9, false, {0.66666667, 0.33333333}},
      {"triangle", 1, 1, "vertical", 9, false, {0.57735027, 1.0}},
      {"triangle", 0, 0, "vertical", 9, false, {0.0, 0.33333333}},
      {"triangle", 1e-13, 0, "vertical", 9, false, {0.0, 0.33333333}},
      {"polygone", 1, 0, "vertical", 4, false, {1.0, 0.0}},
      {"polygone", 1, 1, "vertical", 4, false, {0.5, 0.5}},
      {"polygone", 0.5, 0.5, "vertical", 4, false, {0.25, 0.25}},
      {"polygone", 0, 0, "vertical", 4, false, {0.0, 0.0}},
      {"polygone", 1, 0, "vertical", 5, false, {0.89442719, 0.10557281}},
      {"polygone", 0, 0, "vertical", 5, false, {0.0, 0.10557281}},
      {"rectangle", 0.3, -0.7, "vertical", 5, true, {0.3, -0.7}},
      {"aucune", 0.3, -0.7, "vertical", 5, false, {0.3, -0.7}},
      {"inconnue", 0.3, -0.7, "vertical", 5, true, {0.3, -0.7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.forme + " " + std::to_string(c.x) + "," + std::to_string(c.y) + (c.creux ? " creux" : ""));
    const Point2D got = plaquer_forme(c.forme, c.x, c.y, c.axe, c.cotes, c.creux);
    EXPECT_NEAR(got.x, c.want.x, 1e-7);
    EXPECT_NEAR(got.y, c.want.y, 1e-7);
  }
  // This call also relies on the default axe, cotes and creux.
  EXPECT_EQ(plaquer_forme("boule", 0, 0), (Point2D{0.0, 0.0}));  // exact, no division
}

TEST(MappingShapeMapping, SurfacePixelsUnderTheStrength) {
  VideoSurface ball;
  ball.forme = "boule";  // the default box is 1080 x 1080, centred, on a 1920 x 1080 surface
  struct Case {
    std::string name;
    std::string forme;
    double force;
    double rotation;
    double u, v;
    Point2D want;
  };
  // For the ball corner, 960 - 0.70711 * 540 = 578.16 and 540 - 0.70711 * 540 = 158.16. Strength
  // blends from the unbent pixel (u * 1920, v * 1080), here (0, 0), so 0.5 gives half of each; it
  // is held within 0 to 1. A rectangle still squeezes the image into its box, while no shape or an
  // unknown one ignores the box. A turn of 90 runs clockwise on screen, taking the top-left corner
  // to the top right.
  const std::vector<Case> cases{
      {"ball corner", "boule", 1.0, 0, 0, 0, {578.16234, 158.16234}},
      {"ball centre", "boule", 1.0, 0, 0.5, 0.5, {960, 540}},
      {"ball right", "boule", 1.0, 0, 1, 0.5, {1500, 540}},
      {"ball half strength", "boule", 0.5, 0, 0, 0, {289.08117, 79.08117}},
      {"strength below 0", "boule", -0.2, 0, 0.25, 0.25, {480, 270}},
      {"strength above 1", "boule", 3.0, 0, 0, 0, {578.16234, 158.16234}},
      {"rectangle corner", "rectangle", 1.0, 0, 0, 0, {420, 0}},
      {"rectangle far corner", "rectangle", 1.0, 0, 1, 1, {1500, 1080}},
      {"rectangle turned", "rectangle", 1.0, 90, 0, 0, {1500, 0}},
      {"no shape", "aucune", 1.0, 0, 0.2, 0.7, {384, 756}},
      {"unknown shape", "étoile", 1.0, 0, 0.2, 0.7, {384, 756}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VideoSurface s;
    s.forme = c.forme;
    s.forme_force = c.force;
    s.forme_rotation = c.rotation;
    const Point2D got = plaquage_vers_pixels(s, 1920, 1080, c.u, c.v);
    // The tolerance is in pixels here, hence coarser than the one for box coordinates.
    EXPECT_NEAR(got.x, c.want.x, 1e-4);
    EXPECT_NEAR(got.y, c.want.y, 1e-4);
  }
}

}  // namespace
}  // namespace tvx
