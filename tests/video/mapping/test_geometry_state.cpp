#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QPainter>

#include "video/mapping/geometry_state.h"

namespace tvx {
namespace {

VideoSurface grid_surface(int cols, int rows, std::size_t points, bool enabled) {
  VideoSurface s;
  s.warp_enabled = enabled;
  s.warp_cols = cols;
  s.warp_rows = rows;
  s.warp_points.assign(points, WarpPoint{0.0, 0.0});
  return s;
}

TEST(MappingBlend, GeometryStateOfTheSurfaceSettings) {
  EXPECT_EQ(etat_geometrie(nullptr), (GeometryState{false, false, false}));
  struct Case {
    std::string name;
    VideoSurface surface;
    GeometryState want;
  };
  VideoSurface ks_tiny;
  ks_tiny.ks_br = {0.0, 0.001};
  VideoSurface ks_zero;
  ks_zero.ks_tl = {-0.0, 0.0};
  VideoSurface blend_negative;
  blend_negative.blend_left = -0.2;
  VideoSurface blend_bottom;
  blend_bottom.blend_bottom = 0.01;
  const std::vector<Case> cases{
      {"2x2 complete", grid_surface(2, 2, 9, true), {true, false, false}},
      {"2x2 short", grid_surface(2, 2, 8, true), {false, false, false}},
      {"2x2 off", grid_surface(2, 2, 9, false), {false, false, false}},
      {"0x0 counts as one cell", grid_surface(0, 0, 4, true), {true, false, false}},
      {"keystone 0.001", ks_tiny, {false, true, false}},
      {"keystone zeros", ks_zero, {false, false, false}},
      {"blend -0.2", blend_negative, {false, false, false}},
      {"blend bottom", blend_bottom, {false, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(etat_geometrie(&c.surface), c.want);
  }
}

TEST(MappingBlend, BandsOfEachSide) {
  VideoSurface all;
  all.blend_left = all.blend_right = 0.25;
  all.blend_top = all.blend_bottom = 0.1;
  EXPECT_EQ(bandes_blend(all, 100, 50, 800, 400),
            (std::vector<BandeBlend>{{100, 50, 300, 450, false, 1.0, 0.0},
                                     {700, 50, 900, 450, false, 0.0, 1.0},
                                     {100, 50, 900, 90, true, 1.0, 0.0},
                                     {100, 410, 900, 450, true, 0.0, 1.0}}));

  VideoSurface bottom;
  bottom.blend_bottom = 0.1;
  EXPECT_EQ(bandes_blend(bottom, 100, 50, 800, 400),
            (std::vector<BandeBlend>{{100, 410, 900, 450, true, 0.0, 1.0}}));

  VideoSurface whole;
  whole.blend_left = 1.0;
  EXPECT_EQ(bandes_blend(whole, 100, 50, 800, 400),
            (std::vector<BandeBlend>{{100, 50, 900, 450, false, 1.0, 0.0}}));

  VideoSurface none;
  EXPECT_TRUE(bandes_blend(none, 100, 50, 800, 400).empty());
}

// A fraction past 1 would reach past the opposite edge (1.5 on the left: x1 = 1300 on
// a surface ending at 900); a negative one gives no band.
TEST(MappingBlend, FractionsAreTakenWithinZeroAndOne) {
  VideoSurface s;
  s.blend_left = 1.5;
  s.blend_right = -0.2;
  s.blend_top = 1.5;
  s.blend_bottom = std::nan("");
  EXPECT_EQ(bandes_blend(s, 100, 50, 800, 400),
            (std::vector<BandeBlend>{{100, 50, 900, 450, false, 1.0, 0.0}, {100, 50, 900, 450, true, 1.0, 0.0}}));
  s.blend_left = -0.2;
  s.blend_top = 0.0;
  s.blend_right = 1.5;
  EXPECT_EQ(bandes_blend(s, 100, 50, 800, 400), (std::vector<BandeBlend>{{100, 50, 900, 450, false, 0.0, 1.0}}));
}

// The expected alpha of a band at a pixel centre, by the record's meaning; none outside.
std::optional<double> band_alpha(const BandeBlend& b, double x, double y) {
  if (x < b.x0 || x > b.x1 || y < b.y0 || y > b.y1) return std::nullopt;
  const double t = b.vertical ? (y - b.y0) / (b.y1 - b.y0) : (x - b.x0) / (b.x1 - b.x0);
  return 255.0 * (b.a0 + (b.a1 - b.a0) * t);
}

// Golden image: the drawn bands against the linear ramp along each band's own axis,
// constant across it; overlapping bands blend in list order.
TEST(MappingBlend, DrawnBandsRampAlongTheirAxis) {
  VideoSurface s;
  s.blend_left = 0.25;
  s.blend_bottom = 0.2;
  const std::vector<BandeBlend> bands = bandes_blend(s, 20, 10, 160, 100);
  ASSERT_EQ(bands.size(), 2u);

  QImage img(200, 120, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  {
    QPainter painter(&img);
    for (const BandeBlend& b : bands) draw_blend_band(painter, b);
  }
  int worst = 0;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      // Source-over of the bands in order, as alpha fractions.
      double alpha = 0.0;
      for (const BandeBlend& b : bands) {
        if (const auto a = band_alpha(b, x + 0.5, y + 0.5)) alpha = *a / 255.0 + alpha * (1.0 - *a / 255.0);
      }
      const QRgb got = img.pixel(x, y);
      ASSERT_EQ(qRed(got) | qGreen(got) | qBlue(got), 0) << x << "," << y;
      worst = std::max(worst, std::abs(qAlpha(got) - static_cast<int>(std::lround(255.0 * alpha))));
    }
  }
  EXPECT_LE(worst, 2);
  // Nearly opaque on the surface's edges (half a pixel in), clear past the inner
  // sides, at every height.
  for (int y = 10; y < 90; ++y) {
    EXPECT_GE(qAlpha(img.pixel(20, y)), 250) << y;
    EXPECT_LE(qAlpha(img.pixel(59, y)), 5) << y;
    EXPECT_EQ(qAlpha(img.pixel(60, y)), 0) << y;
  }
  EXPECT_GE(qAlpha(img.pixel(120, 109)), 245);
  EXPECT_EQ(qAlpha(img.pixel(120, 89)), 0);
}

}  // namespace
}  // namespace tvx
