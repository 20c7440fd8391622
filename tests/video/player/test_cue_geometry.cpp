// The cue's geometry on its window: the overscan of a tilted picture, the surface
// rectangle, and what apply_geometry copies and takes up again.
#include <gtest/gtest.h>

#include <QApplication>
#include <cmath>
#include <numbers>

#include "core/models/cue_media.h"
#include "support/fake_media_player.h"
#include "support/surface_settings.h"
#include "video/player/cue_geometry.h"
#include "video/player/plain_output_window.h"

namespace tvx {
namespace {

// The tables are written in degrees, but _compute_overscan_for takes radians.
double rad(double deg) { return deg * std::numbers::pi / 180.0; }

// The factor depends on the size of the tilt and the proportions of the picture, not on the sign
// of the angle or the pixel count. Swapping width and height swaps the roles of rx and ry, and rz
// alone leaves the factor at 1.
TEST(Overscan, ExamplesOfThePart) {
  struct Case {
    const char* name;
    double rx, ry, rz, w, h;
    double expected;
  };
  const std::vector<Case> cases = {
      {"no tilt, whatever rz", 0, 0, 45, 1920, 1080, 1.0},
      {"ry 30", 0, 30, 0, 1920, 1080, 1.3773486328125},
      {"ry -30", 0, -30, 0, 1920, 1080, 1.3773486328125},
      {"rx 30", 30, 0, 0, 1920, 1080, 1.2832177734375},
      {"edge-on: the cap", 0, 90, 0, 1920, 1080, 8.0},
      {"a tiny tilt: the smallest factor", 0, 0.1, 0, 1920, 1080, 1.0217431640625},
      {"half size, same proportions", 0, 30, 0, 960, 540, 1.3773486328125},
      {"portrait ry 30 is landscape rx 30", 0, 30, 0, 1080, 1920, 1.2832177734375},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // EXPECT_DOUBLE_EQ allows only 4 units in the last place, so even a slightly different way of
    // computing the factor fails here.
    EXPECT_DOUBLE_EQ(_compute_overscan_for(rad(c.rx), rad(c.ry), rad(c.rz), c.w, c.h), c.expected);
  }
}

TEST(SurfaceRect, StoredSidesAreAtLeastOneAndPreviewsFitTheWholeSurface) {
  VideoSurface s;
  s.pos_x = 10;
  s.pos_y = 20;
  // Zero and negative sides both become 1, while the position is kept as stored.
  s.surf_w = 0;
  s.surf_h = -5;
  EXPECT_EQ(stored_surface_rect(s), QRect(10, 20, 1, 1));
  s.surf_w = 1920;
  s.surf_h = 1080;
  EXPECT_EQ(preview_surface_rect(s, QSize(640, 360)), QRect(0, 0, 640, 360));
  s.surf_w = 1080;  // portrait: pillarboxed
  s.surf_h = 1920;
  // The height limits the fit: 360 * 1080 / 1920 = 202.5, rounded to 203 wide, and the 437 pixels
  // left over put x at 218.
  EXPECT_EQ(preview_surface_rect(s, QSize(640, 360)), QRect(218, 0, 203, 360));
}

// Gives each test one 1920 x 1080 screen, fake media players and its own settings. The windows
// reach back into the fixture through their services, so they must not outlive it; the tests hold
// them in local variables.
class CueGeometry : public ::testing::Test {
 protected:
  std::shared_ptr<FixedScreens> screens =
      std::make_shared<FixedScreens>(std::vector<QRect>{{0, 0, 1920, 1080}});
  test::FakePlayers players;
  test::SurfaceSettings settings;

  std::unique_ptr<PlainOutputWindow> window(OutputWindowArgs args = {}) {
    OutputWindowServices s;
    s.make_media_player = players.maker();
    s.screens = screens;
    // Builds new values at each call, so a surface or output added to the settings later is seen
    // the next time the window asks.
    s.settings = [this] { return std::make_shared<const SettingsValues>(settings.values); };
    return std::make_unique<PlainOutputWindow>(args, s);
  }
};

TEST_F(CueGeometry, CopiesTheCuesSettingsAndOwnsItsEffectParameters) {
  auto w = window();
  VideoCue cue;
  // Neither the negative scale nor the opacity above 1 is clamped by apply_geometry, as the checks
  // below show.
  cue.scale_x = -50.0;  // stored as it comes
  cue.pos_y = 33;
  cue.opacity = 1.5;
  cue.fullscreen = false;
  cue.sphere_format = "equirect";
  cue.sphere_lacet = 12.0;
  cue.sphere_miroir = true;
  cue.fx_enabled = true;
  cue.fx_type = "sepia";
  cue.fx_params.set("amount", 0.7);
  w->apply_geometry(cue);
  EXPECT_EQ(w->_cue_scale_x, -50.0);
  EXPECT_EQ(w->_cue_pos_y, 33);
  EXPECT_EQ(w->_cue_opacity, 1.5);
  EXPECT_FALSE(w->_cue_fullscreen);
  EXPECT_EQ(w->_geometry._cue_sphere.format, "equirect");
  EXPECT_EQ(w->_geometry._cue_sphere.lacet, 12.0);
  EXPECT_TRUE(w->_geometry._cue_sphere.miroir);
  EXPECT_TRUE(w->_cue_fx_enabled);
  EXPECT_EQ(w->_cue_fx_type, "sepia");
  // Writes to the window's map first, then reads the cue's: 0.7 must survive there.
  w->_cue_fx_params.set("amount", 0.1);
  EXPECT_EQ(*cue.fx_params.find("amount"), 0.7) << "the window shares the cue's map";

  // Uses the same window, so that anything left over from the video cue, such as the sepia effect
  // or the sphere, would show.
  TextCue text;  // no visual fields: every default
  w->apply_geometry(text);
  EXPECT_EQ(w->_cue_scale_x, 100.0);
  EXPECT_EQ(w->_cue_pos_y, 0);
  EXPECT_EQ(w->_cue_opacity, 1.0);
  EXPECT_TRUE(w->_cue_fullscreen);
  EXPECT_EQ(w->_geometry._cue_sphere, SphereSettings{});
  EXPECT_FALSE(w->_cue_fx_enabled);
  EXPECT_EQ(w->_cue_fx_type, "none");
  EXPECT_EQ(w->_cue_fx_params.find("amount"), nullptr);
}

TEST_F(CueGeometry, OverscanFollowsTheTiltAndIsResetWithoutOne) {
  settings.output("o", 0);
  auto surface = settings.surface("s", "o");
  OutputWindowArgs args;
  args.surface = surface;
  auto w = window(args);
  VideoCue cue;
  cue.surface_id = "s";
  cue.rot_y = 30.0;
  w->apply_geometry(cue);
  EXPECT_DOUBLE_EQ(w->_cached_overscan, 1.3773486328125);
  // With only rz left there is no tilt, so the factor must go back to 1.0 instead of keeping the
  // 1.377 of the previous call.
  cue.rot_y = 0.0;
  cue.rot_z = 45.0;
  w->apply_geometry(cue);
  EXPECT_EQ(w->_cached_overscan, 1.0);
}

// The order inside apply_geometry matters: the cue's surface has to replace the window's before
// the factor is computed, or the proportions of the wrong surface are used.
TEST_F(CueGeometry, OverscanIsThatOfTheSurfaceTheCueNowPlaysOn) {
  settings.output("o", 0);
  auto wide = settings.surface("wide", "o");
  auto tall = settings.surface("tall", "o");
  tall->surf_w = 1080;
  tall->surf_h = 1920;
  OutputWindowArgs args;
  args.surface = wide;
  auto w = window(args);
  VideoCue cue;
  cue.surface_id = "tall";
  cue.rot_y = 30.0;
  w->apply_geometry(cue);
  // Compares pointers: the window holds the very record of the settings, not a copy.
  EXPECT_EQ(w->_surface, tall);
  // The portrait surface's own factor, not the landscape one the window held before.
  EXPECT_DOUBLE_EQ(w->_cached_overscan, 1.2832177734375);
}

TEST_F(CueGeometry, AFadeThatTiltsThePictureRecomputesTheOverscan) {
  auto w = window();
  // This window has no surface, so its own size supplies the proportions for the factor.
  w->resize(1920, 1080);
  VideoCue cue;
  w->apply_geometry(cue);
  EXPECT_EQ(w->_cached_overscan, 1.0);
  // Starts from the current picture and changes one field, so that only the rotation differs when
  // it is set again.
  PictureFields f = w->picture();
  f.rot_x = 30.0;
  w->set_picture(f);
  EXPECT_DOUBLE_EQ(w->_cached_overscan, 1.2832177734375);
  f.opacity = 0.5;  // no rotation change: the factor stays
  w->set_picture(f);
  EXPECT_DOUBLE_EQ(w->_cached_overscan, 1.2832177734375);
}

TEST_F(CueGeometry, AnUnknownSurfaceKeepsTheWindowsOwnAndAWindowWithoutOneUsesItsArea) {
  settings.output("o", 0);
  auto surface = settings.surface("s", "o");
  OutputWindowArgs args;
  args.surface = surface;
  auto w = window(args);
  VideoCue cue;
  // No surface has this id, so the lookup finds nothing and the window must keep the one it was
  // built with.
  cue.surface_id = "gone";
  w->apply_geometry(cue);
  EXPECT_EQ(w->_surface, surface);
  EXPECT_EQ(w->_surface_rect(), QRect(0, 0, 1920, 1080));

  OutputWindowArgs bare;
  bare.screen_rect = QRect(0, 0, 300, 200);
  auto b = window(bare);
  EXPECT_EQ(b->_surface_rect(), QRect(0, 0, 300, 200));
  // An empty area has no proportions to compute from. The 3.0 is planted as a marker, and the tilt
  // of 20 degrees keeps this apart from the untilted case, which would reset the factor to 1.0.
  b->resize(0, 0);
  b->_cached_overscan = 3.0;
  cue.rot_x = 20.0;
  b->apply_geometry(cue);
  EXPECT_EQ(b->_cached_overscan, 3.0) << "no area: the factor is not recomputed";
}

TEST_F(CueGeometry, TheInspectorPreviewDrawsItsSurfaceInsideItsOwnWindow) {
  settings.output("o", 0);
  auto surface = settings.surface("s", "o");
  surface->pos_x = 1000;
  surface->pos_y = 500;
  OutputWindowArgs args;
  args.surface = surface;
  // In a preview the stored position is dropped and the surface is fitted to the window: 1920 x
  // 1080 at one third fills 640 x 360 exactly, with no bars.
  args.preview = true;
  auto w = window(args);
  // Output pixels (1000, 500, 1920 x 1080) would fall outside the 640 x 360 window.
  EXPECT_EQ(w->_surface_rect(), QRect(0, 0, 640, 360));
}

}  // namespace
}  // namespace tvx
