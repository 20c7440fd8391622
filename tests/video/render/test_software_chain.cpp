// The software drawing chain on images: no window. Pixels are read premultiplied.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "video/player/cue_geometry.h"
#include "video/render/software_chain.h"
#include "surface_fixture.h"

namespace tvx {
namespace {

using test::surface_at;

struct Px {
  int r, g, b, a;
};

constexpr Px TRANSPARENT{0, 0, 0, 0};
constexpr Px BLACK{0, 0, 0, 255};
constexpr Px WHITE{255, 255, 255, 255};
constexpr Px RED{255, 0, 0, 255};

Px at(const QImage& img, int x, int y) {
  const QImage p = img.format() == QImage::Format_ARGB32_Premultiplied
                       ? img
                       : img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QRgb v = reinterpret_cast<const QRgb*>(p.constScanLine(y))[x];
  return {qRed(v), qGreen(v), qBlue(v), qAlpha(v)};
}

void expect_px(const QImage& img, int x, int y, Px want, int tol = 2) {
  const Px got = at(img, x, y);
  EXPECT_TRUE(std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol &&
              std::abs(got.b - want.b) <= tol && std::abs(got.a - want.a) <= tol)
      << "at (" << x << ", " << y << "): got (" << got.r << ", " << got.g << ", " << got.b << ", " << got.a
      << "), want (" << want.r << ", " << want.g << ", " << want.b << ", " << want.a << ")";
}

QImage solid(int w, int h, const QColor& colour) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(colour);
  return img;
}

// Red, green, blue and yellow quarters: where each lands shows how the picture moved.
QImage quarters(int w, int h) {
  QImage img = solid(w, h, Qt::red);
  QPainter p(&img);
  p.fillRect(w / 2, 0, w - w / 2, h / 2, Qt::green);
  p.fillRect(0, h / 2, w / 2, h - h / 2, Qt::blue);
  p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, Qt::yellow);
  return img;
}

// The mask text of a w x h grayscale picture.
std::string mask_text(int w, int h, const std::function<int(int, int)>& grey) {
  QImage img(w, h, QImage::Format_Grayscale8);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) img.scanLine(y)[x] = static_cast<uchar>(grey(x, y));
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  img.save(&buffer, "PNG");
  return png.toBase64().toStdString();
}

// A window of `window` size, transparent as a translucent output starts each paint.
QImage paint(SoftwareComposer& c, QSize window, const QRect& surface_rect) {
  QImage img(window, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  c.paint(p, window, surface_rect);
  p.end();
  return img;
}

// The smallest rectangle holding every pixel that is not fully transparent.
QRect drawn_bounds(const QImage& img) {
  QRect bounds;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      if (at(img, x, y).a > 0) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

TEST(SoftwareRenderer, SecondSurfaceIsNeverBlackedOut) {
  // This window's surface holds the left half; another cue's window shows a second
  // surface on the right half of the same output.
  const QSize window(400, 200);
  const QRect mine(0, 0, 200, 200);
  struct Case {
    const char* name;
    double opacity;
    double blend_left;
    bool picture;
  };
  for (const Case& c : {Case{"direct", 1.0, 0.0, true}, Case{"buffered by opacity", 0.5, 0.0, true},
                        Case{"buffered by blend", 1.0, 0.2, true}, Case{"no picture, direct", 1.0, 0.0, false},
                        Case{"no picture, buffered", 0.5, 0.0, false}}) {
    SCOPED_TRACE(c.name);
    SoftwareComposer composer;
    auto surface = surface_at(mine, true);
    surface->blend_left = c.blend_left;
    composer._surface = surface;
    composer._cue_opacity = c.opacity;
    if (c.picture) composer._current_image = solid(64, 64, Qt::white);
    const QImage out = paint(composer, window, mine);
    expect_px(out, 300, 100, TRANSPARENT, 0);
    expect_px(out, 399, 0, TRANSPARENT, 0);
    EXPECT_EQ(at(out, 150, 100).a, 255);
  }
}

// Inside the surface, around a picture a quarter of its size: black only with
// bg_black, otherwise transparent, on both paths.
TEST(SoftwareRenderer, BackgroundFollowsTheSurfaceAndTheOpacity) {
  const QRect surf(50, 20, 200, 100);
  struct Case {
    bool bg_black;
    double opacity;
    Px picture;
    Px around;
  };
  for (const Case& c : {Case{true, 1.0, RED, BLACK}, Case{false, 1.0, RED, TRANSPARENT},
                        Case{true, 0.5, {128, 0, 0, 255}, BLACK}, Case{false, 0.5, {128, 0, 0, 128}, TRANSPARENT},
                        Case{false, 1.5, RED, TRANSPARENT}, Case{true, -0.5, BLACK, BLACK}}) {
    SCOPED_TRACE(testing::Message() << "bg_black " << c.bg_black << ", opacity " << c.opacity);
    SoftwareComposer composer;
    composer._surface = surface_at(surf, c.bg_black);
    composer._current_image = solid(32, 32, Qt::red);
    composer._cue_fullscreen = false;
    composer._cue_scale_x = 50.0;
    composer._cue_scale_y = 50.0;
    composer._cue_opacity = c.opacity;
    const QImage out = paint(composer, QSize(300, 150), surf);
    expect_px(out, 100, 40, c.picture);
    expect_px(out, 200, 100, c.around);
    expect_px(out, 10, 10, TRANSPARENT, 0);
  }
}

// A picture over the whole surface: black shows only through its own transparency, and a
// scaled opaque one reaches every edge pixel of the surface.
TEST(SoftwareRenderer, AFullSurfacePictureShowsBlackOnlyThroughItsTransparency) {
  const QRect surf(50, 20, 200, 100);
  QImage holed(40, 20, QImage::Format_ARGB32);
  holed.fill(Qt::red);
  {
    QPainter holes(&holed);
    holes.setCompositionMode(QPainter::CompositionMode_Source);
    holes.fillRect(0, 0, 20, 20, Qt::transparent);
  }
  struct Case {
    const char* name;
    QImage picture;
    Px left;
    Px right;
  };
  for (const Case& c : {Case{"opaque, scaled up", solid(37, 23, Qt::red), RED, RED},
                        Case{"with a transparent half", holed, BLACK, RED}}) {
    SCOPED_TRACE(c.name);
    SoftwareComposer composer;
    composer._surface = surface_at(surf, true);
    composer._current_image = c.picture;
    const QImage out = paint(composer, QSize(300, 150), surf);
    for (const QPoint corner : {surf.topLeft(), surf.bottomLeft()}) expect_px(out, corner.x(), corner.y(), c.left);
    for (const QPoint corner : {surf.topRight(), surf.bottomRight()}) expect_px(out, corner.x(), corner.y(), c.right);
    expect_px(out, 100, 70, c.left);
    expect_px(out, 200, 70, c.right);
    expect_px(out, 10, 10, TRANSPARENT, 0);
  }
}

// Scale, position and truncation alike on the direct path and in the surface picture.
TEST(SoftwareRenderer, PicturePlacementOnBothPaths) {
  struct Case {
    bool fullscreen;
    double scale_x, scale_y;
    int pos_x, pos_y;
    QRect drawn;
  };
  const std::vector<Case> cases{
      {true, 50, 50, 30, 30, QRect(0, 0, 300, 100)},      // scale and position ignored
      {false, 50, 50, 10, 5, QRect(10, 5, 150, 50)},      // offset from the surface's corner
      {false, 33.3, 100, 0, 0, QRect(0, 0, 99, 100)},     // 99.9 truncates
      {false, 0.01, 0.01, 20, 20, QRect(20, 20, 1, 1)},   // never below one pixel
      {false, -20, 50, 0, 0, QRect(0, 0, 1, 50)},         // nor for a negative scale
      {false, 50, 100, 0, 0, QRect(0, 0, 150, 100)},      // aspect not kept
      {false, 50, 50, -50, -10, QRect(0, 0, 100, 40)},    // cut at the surface's edge
  };
  const QRect surf(0, 0, 300, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scale_x << " x " << c.scale_y << " at " << c.pos_x << ", " << c.pos_y);
    SoftwareComposer composer;
    composer._surface = surface_at(surf);
    composer._current_image = solid(64, 32, Qt::red);
    composer._cue_fullscreen = c.fullscreen;
    composer._cue_scale_x = c.scale_x;
    composer._cue_scale_y = c.scale_y;
    composer._cue_pos_x = c.pos_x;
    composer._cue_pos_y = c.pos_y;
    EXPECT_EQ(drawn_bounds(paint(composer, surf.size(), surf)), c.drawn);
    EXPECT_EQ(drawn_bounds(composer._render_video_in_surface(300, 100)), c.drawn);
  }
}

TEST(SoftwareRenderer, SurfacePictureBufferIsReusedWhileItsSizeHolds) {
  SoftwareComposer composer;
  EXPECT_TRUE(composer._surf_render_cache.isNull());
  EXPECT_TRUE(composer._preview_render_cache.isNull());
  const QImage& empty = composer._render_video_in_surface(192, 108);
  EXPECT_EQ(&empty, &composer._surf_render_cache);
  EXPECT_EQ(empty.size(), QSize(192, 108));
  EXPECT_EQ(drawn_bounds(empty), QRect());
  const uchar* bits = empty.constBits();
  composer._current_image = solid(16, 16, Qt::red);
  EXPECT_EQ(composer._render_video_in_surface(192, 108).constBits(), bits);
  EXPECT_EQ(composer._render_video_in_surface(128, 72).size(), QSize(128, 72));
}

// The closed form of the rotation: Z turns clockwise on screen, Y and X recede in
// perspective from d = 2 x max(w, h), the overscan enlarges first.
TEST(SoftwareRenderer, RotationCornersFollowTheClosedForm) {
  struct Case {
    int w, h;
    double rx, ry, rz, k;
    QPointF from, to;
  };
  const std::vector<Case> cases{
      {1000, 500, 0, 0, 90, 1.0, {0, 0}, {750, -250}},
      {1000, 500, 0, 0, 90, 1.0, {1000, 0}, {750, 750}},
      {1000, 500, 0, 0, 90, 1.0, {1000, 500}, {250, 750}},
      {1000, 500, 0, 0, 90, 1.0, {0, 500}, {250, -250}},
      {1000, 500, 0, 0, 90, 2.0, {0, 0}, {1000, -750}},
      {1000, 1000, 0, 60, 0, 1.0, {1000, 500}, {705.51, 500}},
      {1000, 1000, 0, 60, 0, 1.0, {0, 500}, {180.92, 500}},
      {1000, 1000, 0, 60, 0, 1.0, {500, 500}, {500, 500}},
      {1000, 1000, 30, 0, 0, 1.0, {500, 0}, {500, 5.13}},
      {1000, 1000, 30, 0, 0, 1.0, {500, 1000}, {500, 884.90}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " rot " << c.rx << "/" << c.ry << "/" << c.rz << " k "
                                    << c.k << " from " << c.from.x() << ", " << c.from.y());
    SoftwareComposer composer;
    composer._cue_rot_x = c.rx;
    composer._cue_rot_y = c.ry;
    composer._cue_rot_z = c.rz;
    composer._cached_overscan = c.k;
    const QPointF got = composer._rotation_transform(c.w, c.h).map(c.from);
    EXPECT_NEAR(got.x(), c.to.x(), 0.01);
    EXPECT_NEAR(got.y(), c.to.y(), 0.01);
  }

  // A scaled picture turns about its own centre, its perspective from its own size:
  // a 200 x 100 picture uses d = 400 on a 1920 x 1080 surface.
  SoftwareComposer composer;
  composer._cue_rot_y = 60;
  const QPointF edge = composer._rotation_transform_centered(1920, 1080, 300, 200, 200, 100).map(QPointF(400, 200));
  const double q = 1 + 100 * std::sin(std::numbers::pi / 3) / 400;
  EXPECT_NEAR(edge.x(), 300 + 0.5 * 100 / q, 1e-6);
  EXPECT_NEAR(edge.y(), 200, 1e-6);
}

TEST(SoftwareRenderer, RotatedPictureLeavesTheSurfaceCornersUncovered) {
  const QRect surf(0, 0, 200, 100);
  SoftwareComposer composer;
  composer._surface = surface_at(surf);
  composer._current_image = solid(40, 20, Qt::red);
  composer._cue_rot_z = 90;
  const QImage out = paint(composer, surf.size(), surf);
  expect_px(out, 2, 2, TRANSPARENT, 0);
  expect_px(out, 197, 97, TRANSPARENT, 0);
  expect_px(out, 100, 50, RED);
  expect_px(out, 100, 2, RED);  // the turned picture stands 200 high
}

// The overscan is worked out for the surface's rectangle; a preview canvas of another
// shape shows that very rotation stretched, so the picture covers it as it covers the
// surface.
TEST(SoftwareRenderer, OverscanUsesTheSurfaceRectangle) {
  const QRect surf(0, 0, 1080, 1920);  // a projector turned upright
  SoftwareComposer composer;
  composer._surface = surface_at(surf);
  composer._current_image = solid(108, 192, Qt::red);
  composer._cue_rot_y = 60;
  composer._cached_overscan = _compute_overscan_for(0, std::numbers::pi / 3, 0, surf.width(), surf.height());
  ASSERT_GT(composer._cached_overscan, 1.0);

  const QImage preview = composer.render_preview(480, 270, std::nullopt);
  const QImage output = paint(composer, surf.size(), surf);
  for (const QPoint& pt : {QPoint(0, 0), QPoint(479, 0), QPoint(479, 269), QPoint(0, 269), QPoint(479, 135)}) {
    SCOPED_TRACE(testing::Message() << pt.x() << ", " << pt.y());
    expect_px(preview, pt.x(), pt.y(), RED);
    expect_px(output, pt.x() * 1079 / 479, pt.y() * 1919 / 269, RED);
  }
}

TEST(SoftwareRenderer, PreviewRescalesTheOffsetsAndRestoresThem) {
  SoftwareComposer composer;
  composer._surface = surface_at(QRect(0, 0, 1920, 1080));
  composer._current_image = solid(64, 36, Qt::red);
  composer._cue_fullscreen = false;
  composer._cue_scale_x = 10.0;
  composer._cue_scale_y = 10.0;
  composer._cue_pos_x = 192;
  composer._cue_pos_y = -10;
  const QImage preview = composer.render_preview(480, 270, std::nullopt);
  ASSERT_EQ(preview.size(), QSize(480, 270));
  EXPECT_EQ(preview.format(), QImage::Format_ARGB32_Premultiplied);
  // At (48, -2): -2.5 truncates towards zero; 48 x 27 of picture, its top row cut.
  EXPECT_EQ(drawn_bounds(preview), QRect(48, 0, 48, 25));
  EXPECT_EQ(composer._cue_pos_x, 192);
  EXPECT_EQ(composer._cue_pos_y, -10);
  EXPECT_TRUE(composer._surf_render_cache.isNull());
  EXPECT_EQ(composer._preview_render_cache.size(), QSize(480, 270));

  // Without a surface the primary screen is the reference, else 1920 x 1080.
  composer._surface = nullptr;
  EXPECT_EQ(drawn_bounds(composer.render_preview(480, 270, QSize(960, 540))).left(), 96);
  EXPECT_EQ(drawn_bounds(composer.render_preview(480, 270, std::nullopt)).left(), 48);

  composer._current_image = QImage();
  EXPECT_EQ(drawn_bounds(composer.render_preview(480, 270, std::nullopt)), QRect());
}

TEST(SoftwareRenderer, EmptyPreviewSizePaintsNothing) {
  SoftwareComposer composer;
  composer._current_image = solid(64, 36, Qt::red);
  const QImage first = composer.render_preview(480, 270, std::nullopt);
  const uchar* kept = composer._preview_render_cache.constBits();
  for (const QSize size : {QSize(0, 270), QSize(480, 0), QSize(-1, -1)}) {
    SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
    EXPECT_TRUE(composer.render_preview(size.width(), size.height(), std::nullopt).isNull());
    EXPECT_EQ(composer._preview_render_cache.constBits(), kept);
    EXPECT_TRUE(composer._surf_render_cache.isNull());
  }
}

TEST(SoftwareRenderer, ActivityTests) {
  struct Case {
    const char* forme;
    const char* format;
    double force;
    const char* masque_source;
    bool image;
    bool sphere, masque, plaquage;
  };
  const std::string some_mask = mask_text(4, 4, [](int, int) { return 0; });
  for (const Case& c : {Case{"boule", "equirect", 0.0, "forme", false, true, true, false},
                        Case{"boule", "normale", 0.0, "forme", false, false, true, false},
                        Case{"triangle", "normale", 0.6, "forme", false, false, true, true},
                        Case{"triangle", "equirect", 0.6, "forme", false, false, true, true},
                        Case{"cylindre", "dual_fisheye", 1.0, "forme", false, true, true, false},
                        Case{"aucune", "normale", 1.0, "image", false, false, false, false},
                        Case{"aucune", "normale", 0.0, "image", true, false, true, false},
                        Case{"rectangle", "normale", 0.0, "image", false, false, true, false}}) {
    SCOPED_TRACE(testing::Message() << c.forme << " " << c.format << " " << c.force << " " << c.masque_source);
    SoftwareComposer composer;
    auto s = surface_at(QRect(0, 0, 200, 100));
    s->forme = c.forme;
    s->forme_force = c.force;
    s->masque_source = c.masque_source;
    if (c.image) s->masque_image = some_mask;
    composer._surface = s;
    composer._geometry->_cue_sphere.format = c.format;
    EXPECT_EQ(composer._sphere_active(), c.sphere);
    EXPECT_EQ(composer._masque_actif(), c.masque);
    EXPECT_EQ(composer._plaquage_actif(), c.plaquage);
  }
  SoftwareComposer none;
  EXPECT_FALSE(none._sphere_active() || none._masque_actif() || none._plaquage_actif());
}

TEST(SoftwareRenderer, SphericalMediaFillTheSurfaceBlack) {
  SoftwareComposer composer;
  auto s = surface_at(QRect(0, 0, 200, 100));
  s->forme = "boule";
  s->forme_force = 1.0;
  composer._surface = s;
  composer._geometry->_cue_sphere.format = "equirect";
  composer._current_image = solid(64, 32, Qt::red);
  composer._cue_fullscreen = false;  // ignored, as scale and position are
  composer._cue_scale_x = 10.0;
  const QImage& img = composer._render_video_in_surface(200, 100, true);
  EXPECT_EQ(&img, &composer._surf_render_cache);
  expect_px(img, 0, 0, BLACK, 0);
  expect_px(img, 199, 99, BLACK, 0);
  expect_px(img, 100, 50, RED, 8);
}

TEST(SoftwareRenderer, ShapeMappingIsLeftToTheWarpWhenAsked) {
  SoftwareComposer composer;
  auto s = surface_at(QRect(0, 0, 200, 100));
  s->forme = "triangle";
  s->forme_force = 0.6;
  composer._surface = s;
  composer._current_image = solid(64, 32, Qt::red);
  EXPECT_EQ(&composer._render_video_in_surface(200, 100, true), &composer._plaquage_buf);
  EXPECT_EQ(&composer._render_video_in_surface(200, 100, false), &composer._surf_render_cache);
  expect_px(composer._surf_render_cache, 0, 0, RED);
}

// The picture is cut hard to the triangle; the black around it is opaque whatever the
// cue's opacity, on the output and in the preview.
TEST(SoftwareRenderer, ShapeMaskStaysOpaqueUnderAFadingCue) {
  const QRect surf(0, 0, 200, 200);
  struct Case {
    double opacity;
    Px inside;
  };
  for (const Case& c : {Case{1.0, WHITE}, Case{0.5, {128, 128, 128, 128}}}) {
    SCOPED_TRACE(c.opacity);
    SoftwareComposer composer;
    auto s = surface_at(surf);
    s->forme = "triangle";
    s->forme_largeur = 1.0;
    s->forme_hauteur = 1.0;
    composer._surface = s;
    composer._current_image = solid(50, 50, Qt::white);
    composer._cue_opacity = c.opacity;
    const QImage out = paint(composer, surf.size(), surf);
    expect_px(out, 100, 150, c.inside);
    expect_px(out, 5, 5, BLACK, 0);
    expect_px(out, 195, 5, BLACK, 0);
  }
  SoftwareComposer composer;
  auto s = surface_at(surf);
  s->forme = "triangle";
  s->forme_largeur = 1.0;
  s->forme_hauteur = 1.0;
  composer._surface = s;
  composer._current_image = solid(50, 50, Qt::white);
  const QImage preview = composer.render_preview(100, 100, std::nullopt);
  expect_px(preview, 2, 2, BLACK, 0);
  expect_px(preview, 50, 75, WHITE);
}

TEST(SoftwareRenderer, ImageMaskDarkensAndStaysOpaque) {
  const QRect surf(0, 0, 200, 100);
  const std::string half = mask_text(20, 10, [](int x, int) { return x < 10 ? 0 : 255; });
  const std::string grey = mask_text(20, 10, [](int, int) { return 128; });
  struct Case {
    const char* name;
    std::string mask;
    double opacity;
    Px left, right;
  };
  const std::vector<Case> cases{
      {"half, opaque cue", half, 1.0, BLACK, WHITE},
      {"half, fading cue", half, 0.4, BLACK, {102, 102, 102, 102}},
      {"grey, opaque cue", grey, 1.0, {128, 128, 128, 255}, {128, 128, 128, 255}},
      {"grey, fading cue", grey, 0.4, {51, 51, 51, 178}, {51, 51, 51, 178}},
      {"not a picture", "abc", 1.0, WHITE, WHITE},
      {"not ASCII", "\xc3\xa9t\xc3\xa9", 1.0, WHITE, WHITE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoftwareComposer composer;
    auto s = surface_at(surf);
    s->masque_source = "image";
    s->masque_image = c.mask;
    composer._surface = s;
    composer._current_image = solid(50, 50, Qt::white);
    composer._cue_opacity = c.opacity;
    const QImage out = paint(composer, surf.size(), surf);
    expect_px(out, 50, 50, c.left, 3);
    expect_px(out, 150, 50, c.right, 3);
    if (c.opacity == 1.0) {
      const QImage preview = composer.render_preview(100, 50, std::nullopt);
      expect_px(preview, 25, 25, c.left, 3);
      expect_px(preview, 75, 25, c.right, 3);
    }
  }
}

// A warp pushing the picture half a surface to the right: beyond the surface it shows
// without a mask; an image mask or a shape cuts it off.
TEST(SoftwareRenderer, WarpBeyondTheSurfaceIsCutOnlyByAMask) {
  const QRect surf(0, 0, 200, 100);
  struct Case {
    const char* name;
    const char* masque_source;
    const char* forme;
    Px beyond;
  };
  const std::string all_white = mask_text(4, 4, [](int, int) { return 255; });
  for (const Case& c : {Case{"no mask", "forme", "aucune", RED}, Case{"image mask", "image", "aucune", TRANSPARENT},
                        Case{"shape mask over a flat warp", "forme", "rectangle", TRANSPARENT}}) {
    SCOPED_TRACE(c.name);
    SoftwareComposer composer;
    auto s = surface_at(surf);
    s->warp_enabled = true;
    s->warp_cols = 1;
    s->warp_rows = 1;
    s->warp_points = {{960, 0}, {960, 0}, {960, 0}, {960, 0}};
    s->masque_source = c.masque_source;
    s->masque_image = all_white;
    s->forme = c.forme;
    s->forme_largeur = 1.0;
    s->forme_hauteur = 1.0;
    composer._surface = s;
    composer._current_image = solid(50, 50, Qt::red);
    const QImage out = paint(composer, QSize(400, 100), surf);
    expect_px(out, 150, 50, RED);
    expect_px(out, 250, 50, c.beyond);
    expect_px(out, 50, 50, TRANSPARENT, 0);  // inside the shape, left bare by the picture
  }
}

// Corners that admit no projective map draw the picture plainly, as without keystone.
TEST(SoftwareRenderer, KeystoneWithDegenerateCornersIsDrawnPlain) {
  const QRect surf(0, 0, 200, 100);
  struct Case {
    const char* name;
    std::array<double, 2> tl, tr, bl;
    Px top_right;
  };
  // tr, br and bl on one line: no map. tr moved to the top's middle: a real keystone.
  for (const Case& c : {Case{"degenerate", {0, 1080}, {-960, 540}, {0, -1080}, {0, 255, 0, 255}},
                        Case{"trapezoid", {0, 0}, {-960, 0}, {0, 0}, TRANSPARENT}}) {
    SCOPED_TRACE(c.name);
    SoftwareComposer composer;
    auto s = surface_at(surf);
    s->ks_tl = c.tl;
    s->ks_tr = c.tr;
    s->ks_bl = c.bl;
    composer._surface = s;
    composer._current_image = quarters(200, 100);
    const QImage out = paint(composer, surf.size(), surf);
    expect_px(out, 175, 10, c.top_right);
    expect_px(out, 50, 75, {0, 0, 255, 255});
  }
}

TEST(SoftwareRenderer, BlendRampRunsAcrossItsWidth) {
  const QRect surf(0, 0, 400, 100);
  SoftwareComposer composer;
  auto s = surface_at(surf);
  s->blend_left = 0.25;  // 100 pixels
  composer._surface = s;
  composer._current_image = solid(40, 10, Qt::white);
  const QImage out = paint(composer, surf.size(), surf);
  for (const int x : {0, 25, 50, 75, 99, 150}) {
    SCOPED_TRACE(x);
    const int grey = x >= 100 ? 255 : static_cast<int>(std::lround(255 * (x + 0.5) / 100));
    expect_px(out, x, 5, {grey, grey, grey, 255}, 3);
    expect_px(out, x, 95, {grey, grey, grey, 255}, 3);  // the same down the edge
  }

  // The bands take the cue's opacity: half the black at the edge of a half-faded cue.
  composer._cue_opacity = 0.5;
  s->bg_black = true;
  expect_px(paint(composer, surf.size(), surf), 0, 50, {64, 64, 64, 255}, 3);
  s->bg_black = false;
  expect_px(paint(composer, surf.size(), surf), 0, 50, {64, 64, 64, 192}, 3);
}

// A test pattern's shape lines are laid last, in output pixels: over the mask, and
// where the object stands however the warp moves the picture.
TEST(SoftwareRenderer, TestPatternShapeLinesLieOverTheMaskAndIgnoreTheWarp) {
  const QRect surf(0, 0, 200, 200);
  auto brightest_near_centre_meridian = [](const QImage& out) {
    int best = 0;
    for (int x = 98; x <= 102; ++x) best = std::max(best, at(out, x, 50).g);
    return best;
  };
  struct Case {
    const char* name;
    const char* pattern;
    bool warp;
    bool lines;
  };
  for (const Case& c : {Case{"no pattern", "", false, false}, Case{"pattern", "dark", false, true},
                        Case{"pattern under a warp", "dark", true, true}}) {
    SCOPED_TRACE(c.name);
    SoftwareComposer composer;
    auto s = surface_at(surf);
    s->forme = "boule";
    s->forme_largeur = 1.0;
    s->forme_hauteur = 1.0;
    if (c.warp) {
      s->warp_enabled = true;
      s->warp_cols = 1;
      s->warp_rows = 1;
      s->warp_points = {{480, 0}, {480, 0}, {480, 0}, {480, 0}};
    }
    composer._surface = s;
    composer._current_image = solid(50, 50, QColor(60, 60, 60));
    composer._test_pattern = c.pattern;
    composer._mire_couleur_forme = Qt::white;
    const QImage out = paint(composer, surf.size(), surf);
    if (c.lines) {
      EXPECT_GT(brightest_near_centre_meridian(out), 120);
    } else {
      EXPECT_LE(brightest_near_centre_meridian(out), 62);
    }
    expect_px(out, 3, 3, BLACK, 0);  // outside the ball: the mask's black
  }
}

// Bad values from a damaged or hostile settings file never end the paint: a mask text
// that does not decode shows the picture unmasked, and an absurd scale draws the picture
// over the whole surface instead of overflowing its size.
TEST(SoftwareRenderer, UnreadableMaskTextAndAbsurdScalesStillPaint) {
  const QRect surf(0, 0, 200, 100);
  struct Case {
    const char* name;
    const char* mask;
    double scale;
  };
  for (const Case& c : {Case{"mask text outside ASCII", "\xc3\xa9t\xc3\xa9", 100.0},
                        Case{"mask text that is no image", "bm90IGFuIGltYWdl", 100.0},
                        Case{"scale beyond int", "", 1e300}, Case{"infinite scale", "", HUGE_VAL}}) {
    SCOPED_TRACE(c.name);
    SoftwareComposer composer;
    auto s = surface_at(surf);
    if (*c.mask) {
      s->masque_source = "image";
      s->masque_image = c.mask;
    }
    composer._surface = s;
    composer._cue_fullscreen = false;
    composer._cue_scale_x = c.scale;
    composer._cue_scale_y = c.scale;
    composer._current_image = solid(50, 50, Qt::red);
    const QImage out = paint(composer, surf.size(), surf);
    expect_px(out, 10, 10, RED);
    expect_px(out, 190, 90, RED);
  }
}

// Smooth ramps with a few hard edges: the two paths resample alike except at edges.
QImage ramps(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const bool edge = (x / (w / 4) + y / (h / 3)) % 2 == 0;
      line[x] = qRgb(x * 255 / w, y * 255 / h, edge ? 220 : 40);
    }
  }
  return img;
}

// The share of pixels that differ by more than `far` in some channel, and the mean
// difference of every channel.
struct Difference {
  double far_share = 0.0;
  double mean = 0.0;
};

Difference difference(const QImage& a, const QImage& b, int far = 32) {
  long far_pixels = 0;
  double total = 0.0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const Px p = at(a, x, y);
      const Px q = at(b, x, y);
      const int d[4] = {std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)};
      if (*std::max_element(d, d + 4) > far) ++far_pixels;
      total += d[0] + d[1] + d[2] + d[3];
    }
  }
  const double pixels = double(a.width()) * a.height();
  return {far_pixels / pixels, total / (4.0 * pixels)};
}

void bend_warp(VideoSurface& s, int cols, int rows) {
  s.warp_enabled = true;
  s.warp_cols = cols;
  s.warp_rows = rows;
  s.ensure_warp_points();
  for (std::size_t i = 0; i < s.warp_points.size(); ++i) {
    const double c = double(i % (cols + 1));
    const double r = double(i / (cols + 1));
    s.warp_points[i] = {60.0 * std::sin(r * 0.9), 45.0 * std::cos(c * 0.7)};
  }
}

// A warp that moves nothing: the map carries the surface, bands and masks over it.
void flat_warp(VideoSurface& s) {
  s.warp_enabled = true;
  s.warp_cols = 2;
  s.warp_rows = 2;
  s.ensure_warp_points();
}

// Every geometry the map carries gives the painter chain's picture: one bilinear read
// where the chain made two, so edges may differ by a pixel and nothing more.
TEST(SoftwareMap, MatchesThePainterChain) {
  const QSize window(360, 220);
  const QRect surf(20, 20, 320, 180);
  const std::string feathered = mask_text(32, 18, [](int x, int y) { return std::min(255, (x + y) * 6); });
  struct Case {
    const char* name;
    std::function<void(VideoSurface&, SoftwareComposer&)> set;
  };
  const std::vector<Case> cases{
      {"identity warp",
       [](VideoSurface& s, SoftwareComposer&) {
         bend_warp(s, 16, 9);
         s.warp_points.assign(s.warp_points.size(), {0, 0});
       }},
      {"bent 16 x 9 warp", [](VideoSurface& s, SoftwareComposer&) { bend_warp(s, 16, 9); }},
      {"edge blends on black over a flat warp",
       [](VideoSurface& s, SoftwareComposer&) {
         flat_warp(s);
         s.bg_black = true;
         s.blend_left = s.blend_right = s.blend_top = s.blend_bottom = 0.1;
       }},
      {"warp and blends under a fade",
       [](VideoSurface& s, SoftwareComposer& c) {
         bend_warp(s, 16, 9);
         s.blend_left = s.blend_right = 0.1;
         c._cue_opacity = 0.5;
       }},
      {"blends over another cue",
       [](VideoSurface& s, SoftwareComposer& c) {
         // The picture leaves part of the bands bare: there they lay no black.
         flat_warp(s);
         s.blend_right = s.blend_top = 0.2;
         c._over_another_cue = true;
         c._cue_fullscreen = false;
         c._cue_scale_x = c._cue_scale_y = 90;
       }},
      {"shape mask over a flat warp", [](VideoSurface& s, SoftwareComposer&) {
         flat_warp(s);
         s.forme = "triangle";
         s.forme_largeur = 0.9;
         s.forme_hauteur = 0.8;
       }},
      {"image mask over a warp",
       [&feathered](VideoSurface& s, SoftwareComposer&) {
         bend_warp(s, 4, 3);
         s.masque_source = "image";
         s.masque_image = feathered;
       }},
      {"keystone",
       [](VideoSurface& s, SoftwareComposer&) {
         s.ks_tr = {-300, 150};
         s.ks_bl = {100, -60};
       }},
      {"cue scale and position with a blend",
       [](VideoSurface& s, SoftwareComposer& c) {
         flat_warp(s);
         s.blend_left = 0.2;
         c._cue_fullscreen = false;
         c._cue_scale_x = 60;
         c._cue_scale_y = 70;
         c._cue_pos_x = 40;
         c._cue_pos_y = -10;
       }},
      {"cue rotation", [](VideoSurface&, SoftwareComposer& c) {
         c._cue_rot_x = 10;
         c._cue_rot_z = 12;
         c._cached_overscan = 1.2;
       }},
      {"rotated placed cue on a warp",
       [](VideoSurface& s, SoftwareComposer& c) {
         bend_warp(s, 8, 4);
         c._cue_fullscreen = false;
         c._cue_scale_x = c._cue_scale_y = 50;
         c._cue_pos_x = 100;
         c._cue_pos_y = 40;
         c._cue_rot_y = 20;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoftwareComposer mapped;
    SoftwareComposer painted;
    painted._mapped_path = false;
    auto s = surface_at(surf);
    c.set(*s, mapped);
    c.set(*s, painted);
    mapped._surface = painted._surface = s;
    mapped._current_image = painted._current_image = ramps(256, 144);
    const QImage a = paint(mapped, window, surf);
    const QImage b = paint(painted, window, surf);
    EXPECT_EQ(mapped.map_builds(), 1);
    const Difference d = difference(a, b);
    EXPECT_LT(d.far_share, 0.01);
    EXPECT_LT(d.mean, 1.5);
  }
}

// The map follows the geometry, and only the geometry: frames, fades and the cue
// underneath change nothing of it.
TEST(SoftwareMap, RebuiltOnAGeometryChangeOnly) {
  const QRect surf(0, 0, 160, 90);
  SoftwareComposer composer;
  auto s = surface_at(surf);
  bend_warp(*s, 4, 3);
  composer._surface = s;
  composer._current_image = ramps(64, 36);
  struct Step {
    const char* name;
    std::function<void()> change;
    int builds;
  };
  QSize window = surf.size();
  const std::vector<Step> steps{
      {"first paint", [] {}, 1},
      {"same again", [] {}, 1},
      {"next frame", [&] { composer._current_image = ramps(64, 36).mirrored(); }, 1},
      {"fade", [&] { composer._cue_opacity = 0.3; }, 1},
      {"over another cue", [&] { composer._over_another_cue = true; }, 1},
      {"rotation", [&] { composer._cue_rot_z = 5; }, 2},
      {"scale",
       [&] {
         composer._cue_fullscreen = false;
         composer._cue_scale_x = 80;
       },
       3},
      {"new surface record",
       [&] {
         auto edited = std::make_shared<VideoSurface>(*s);
         edited->blend_left = 0.1;
         composer._surface = edited;
       },
       4},
      {"record edited in place", [&] { composer.surface_changed(); }, 5},
      {"window size", [&] { window = QSize(200, 90); }, 6},
      {"frame size", [&] { composer._current_image = ramps(32, 18); }, 7},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    paint(composer, window, surf);
    EXPECT_EQ(composer.map_builds(), step.builds);
  }
}

}  // namespace
}  // namespace tvx
