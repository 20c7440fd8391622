/*
 * Checks how a cue's stored sphere fields are read and which treatment a surface gets. Values go
 * from SphereFields through sphere_settings_of, which bounds the field of view, into a
 * SphereSettings that _plaquage_actif and _sphere_active both take beside the surface. No row of
 * the table expects both to be true.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "video/mapping/output_geometry.h"

namespace tvx {
namespace {

TEST(MappingOutputGeometry, WindowSetUp) {
  const OutputGeometry window;
  EXPECT_EQ(window._cue_sphere, (SphereSettings{"normale", 180.0, 0.0, 0.0, 0.0, false}));
  EXPECT_FALSE(window._sphere_cache_cle.has_value());
  // ASSERT stops the test on null, because the next check dereferences the pointer. A new window
  // holds an empty list, not a null one.
  ASSERT_NE(window._sphere_cache_ops, nullptr);
  EXPECT_TRUE(window._sphere_cache_ops->empty());
  EXPECT_FALSE(window._plaquage_cle.has_value());
}

TEST(MappingOutputGeometry, SphereSettingsOfACue) {
  SphereFields cue;
  EXPECT_EQ(sphere_settings_of(cue), (SphereSettings{"normale", 180.0, 0.0, 0.0, 0.0, false}));
  cue.sphere_format = "dual_fisheye";
  cue.sphere_fov = 195.0;
  cue.sphere_lacet = -30.0;
  cue.sphere_tangage = 12.5;
  cue.sphere_roulis = 90.0;
  cue.sphere_miroir = true;
  // The four numbers all differ, so two angles swapped in the copy would fail here.
  EXPECT_EQ(sphere_settings_of(cue), (SphereSettings{"dual_fisheye", 195.0, -30.0, 12.5, 90.0, true}));
}

TEST(MappingOutputGeometry, FisheyeFieldBelowOneDegreeReadsAsOne) {
  // At 0 the lens maths would divide by zero; a narrow field is still used as stored.
  // Beyond the whole sphere a field means nothing more, and an editor's value is held
  // there as a file's is.
  const std::vector<std::pair<double, double>> cases{
      {0.0, 1.0},       {0.5, 1.0},     {-20.0, 1.0},     {1.0, 1.0},          {1.5, 1.5},
      {180.0, 180.0},   {360.0, 360.0}, {3600.0, 360.0},  {1e6, 360.0},        {std::nan(""), 1.0}};
  // NaN equals nothing, not even itself, so that row passes only if the read value is a real 1.
  for (const auto& [stored, read] : cases) {
    SphereFields cue;
    cue.sphere_format = "domemaster";
    cue.sphere_fov = stored;
    EXPECT_DOUBLE_EQ(sphere_settings_of(cue).fov, read) << "stored " << stored;
  }
}

TEST(MappingOutputGeometry, WhichShapeTreatmentApplies) {
  struct Case {
    std::string forme;
    double force;
    std::string format;
    bool plaquage;
    bool sphere;
  };
  // The sphere needs a boule or cylindre and one of the three sphere formats; the strength plays
  // no part, as cylindre at 0.0 with dual_fisheye shows. Otherwise a known shape with a non-zero
  // strength gets the plaquage, even under an unrecognised format such as autre.
  const std::vector<Case> cases{
      {"aucune", 1.0, "normale", false, false},
      {"boule", 0.0, "normale", false, false},
      {"boule", 0.4, "normale", true, false},
      {"boule", -0.4, "normale", true, false},  // read as stored: not 0
      {"boule", 1.0, "domemaster", false, true},
      {"cylindre", 1.0, "equirect", false, true},
      {"cylindre", 0.0, "dual_fisheye", false, true},
      {"cylindre", 1.0, "autre", true, false},
      {"rectangle", 1.0, "domemaster", true, false},  // a flat shape shows no sphere
      {"polygone", 0.5, "normale", true, false},
      {"inconnue", 1.0, "normale", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.forme + " " + std::to_string(c.force) + " " + c.format);
    VideoSurface surface;
    surface.forme = c.forme;
    surface.forme_force = c.force;
    SphereSettings sphere;
    sphere.format = c.format;
    EXPECT_EQ(_plaquage_actif(&surface, sphere), c.plaquage);
    EXPECT_EQ(_sphere_active(&surface, sphere), c.sphere);
  }
  // A sphere format is set here so that the second false comes from the null surface, not from the
  // format.
  SphereSettings dome;
  dome.format = "domemaster";
  EXPECT_FALSE(_plaquage_actif(nullptr, SphereSettings{}));
  EXPECT_FALSE(_sphere_active(nullptr, dome));
}

}  // namespace
}  // namespace tvx
