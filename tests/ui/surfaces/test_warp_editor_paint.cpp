#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QBuffer>
#include <QImage>

#include "support/child_scenario.h"
#include "support/screenshot.h"
#include "video/mapping/image_mask.h"
#include "warp_fixture.h"

namespace tvx::ui {
namespace {

using testing::make_surface;

// 448 x 249: scale 1 and the surface's top-left at (24, 24.5), so every horizontal
// grid line falls on the middle of a pixel row (rows at y = 24.5 + 100 r).
std::unique_ptr<WarpEditorWidget> paint_canvas(std::shared_ptr<VideoSurface> s) {
  return testing::make_canvas(std::move(s), testing::CANVAS_W, testing::CANVAS_H + 1);
}

QImage shoot(WarpEditorWidget& canvas) {
  QImage shot(canvas.size(), QImage::Format_ARGB32_Premultiplied);
  shot.fill(Qt::magenta);
  canvas.render(&shot);
  return shot;
}

bool near(QColor got, QColor want, int tol = 3) {
  return std::abs(got.red() - want.red()) <= tol && std::abs(got.green() - want.green()) <= tol &&
         std::abs(got.blue() - want.blue()) <= tol;
}

::testing::AssertionResult pixel_is(const QImage& shot, QPointF at, QColor want, int tol = 3) {
  const QColor got = shot.pixelColor(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
  if (near(got, want, tol)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "at (" << at.x() << ", " << at.y() << ") " << got.red() << ","
                                       << got.green() << "," << got.blue() << " instead of " << want.red() << ","
                                       << want.green() << "," << want.blue();
}

// Pixels of the 5 x 5 block around `at` that match.
int count_around(const QImage& shot, QPointF at, const std::function<bool(QColor)>& match) {
  int n = 0;
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      const int x = static_cast<int>(at.x()) + dx;
      const int y = static_cast<int>(at.y()) + dy;
      if (shot.rect().contains(x, y) && match(shot.pixelColor(x, y))) ++n;
    }
  }
  return n;
}

const QColor FILL(45, 45, 48);
const QColor ORANGE(255, 120, 0);
const QColor CYAN(0, 200, 255);
const QColor MOVED(0, 255, 180);
const QColor GREY(180, 180, 180);
const QColor WHITE(255, 255, 255);

// The mask text of a grey picture made by `grey(x, y)`.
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

TEST(WarpCanvasPaint, PointsAreFilledByState) {
  auto s = make_surface(3, 2, 400, 200);
  s->warp_points[1] = {0, 0.5};  // one component is enough
  s->warp_points[5] = {5, 5};
  auto canvas = paint_canvas(s);
  QTest::mouseClick(canvas.get(), Qt::LeftButton, {}, canvas->mapping()._point_display(5).toPoint());
  ASSERT_EQ(canvas->selected_idx(), 5);
  const QImage shot = shoot(*canvas);
  const WarpCanvasMapping map = canvas->mapping();
  EXPECT_TRUE(pixel_is(shot, map._point_display(0), GREY));
  EXPECT_TRUE(pixel_is(shot, map._point_display(1), MOVED));
  EXPECT_TRUE(pixel_is(shot, map._point_display(5), ORANGE));  // moved, but selected
}

TEST(WarpCanvasPaint, SelectedLineIsOrangeOverTheDottedGuide) {
  auto s = make_surface(3, 2, 400, 200);
  auto canvas = paint_canvas(s);
  QImage shot = shoot(*canvas);
  EXPECT_TRUE(pixel_is(shot, {90, 124}, CYAN));  // the grid over its guide

  QTest::mouseClick(canvas.get(), Qt::LeftButton, {}, {90, 125});
  ASSERT_EQ(canvas->selected_line(), (GridLine{GridLine::ROW, 1}));
  shot = shoot(*canvas);
  // 2 px wide about y 124.5: one whole row and half of each neighbour.
  EXPECT_TRUE(pixel_is(shot, {90, 124}, ORANGE));
  EXPECT_TRUE(pixel_is(shot, {90, 123}, QColor(150, 83, 24), 8));
  EXPECT_TRUE(pixel_is(shot, {90, 125}, QColor(150, 83, 24), 8));
  EXPECT_TRUE(pixel_is(shot, {90, 224}, CYAN));
  EXPECT_TRUE(pixel_is(shot, canvas->mapping()._point_display(5), ORANGE));  // its points too
  EXPECT_TRUE(pixel_is(shot, canvas->mapping()._point_display(1), GREY));

  // The row moved 10 px down uncovers its guide: dots and gaps.
  canvas->deplacer_selection(0, 54);
  shot = shoot(*canvas);
  int dots = 0;
  int gaps = 0;
  for (int x = 60; x < 120; ++x) {
    dots += near(shot.pixelColor(x, 124), QColor(75, 75, 80), 4);
    gaps += near(shot.pixelColor(x, 124), FILL, 2);
  }
  EXPECT_GT(dots, 10);
  EXPECT_GT(gaps, 10);
  EXPECT_TRUE(pixel_is(shot, {90, 134}, ORANGE));
}

TEST(WarpCanvasPaint, GuideFollowsTheShapeAid) {
  // The grid pushed far right, off the surface, leaves its guide alone on it.
  const auto guide_like = [](QColor c) {
    return c.red() > 52 && std::abs(c.red() - c.green()) <= 4 && c.blue() >= c.red() && c.blue() - c.red() <= 8;
  };
  auto s = make_surface(2, 4, 400, 200);
  s->forme = "boule";
  for (auto& p : s->warp_points) p = {4000, 0};
  auto canvas = paint_canvas(s);
  const QPointF straight(24 + 50, 24.5 + 50);  // column 0.5 of row 1, unbent
  std::optional<QPointF> previous;
  // One canvas throughout: a change of the shape's strength bends the guide anew.
  for (const double force : {0.0, 1.0, 0.5}) {
    SCOPED_TRACE(force);
    s->forme_force = force;
    const QImage shot = shoot(*canvas);
    const QPointF guide = canvas->mapping()._grille_display(0.5, 1, false);
    EXPECT_GT(count_around(shot, guide, guide_like), 0);
    if (force > 0) {
      ASSERT_GT(std::hypot(guide.x() - straight.x(), guide.y() - straight.y()), 6.0);
      // At half strength the bent column 0 passes near the straight spot.
      if (force == 1.0) {
        EXPECT_EQ(count_around(shot, straight, guide_like), 0);
      }
      if (previous) {
        ASSERT_GT(std::hypot(guide.x() - previous->x(), guide.y() - previous->y()), 6.0);
        EXPECT_EQ(count_around(shot, *previous, guide_like), 0);
      }
      previous = guide;
    }
  }
}

TEST(WarpCanvasPaint, CentreHandleTurnsOrangeWithTheWholeGrid) {
  auto s = make_surface(1, 1, 400, 200);
  auto canvas = paint_canvas(s);
  const QPointF c = canvas->mapping()._center_display();
  EXPECT_TRUE(pixel_is(shoot(*canvas), c + QPointF(4, 4), WHITE));
  QTest::mouseClick(canvas.get(), Qt::LeftButton, {}, c.toPoint());
  ASSERT_TRUE(canvas->selected_all());
  const QImage shot = shoot(*canvas);
  EXPECT_TRUE(pixel_is(shot, c + QPointF(4, 4), ORANGE));
  EXPECT_TRUE(pixel_is(shot, canvas->mapping()._point_display(3), ORANGE));
}

TEST(WarpCanvasPaint, ShapePreviewHasADashedInteriorAndA2PxOutline) {
  struct Case {
    const char* forme;
    bool interior;
  };
  auto s = make_surface(1, 1, 400, 200);
  s->forme_largeur = 0.5;
  s->forme_hauteur = 0.5;
  auto canvas = paint_canvas(s);
  for (const Case& c : {Case{"boule", true}, Case{"rectangle", false}, Case{"boule", true}}) {
    SCOPED_TRACE(c.forme);
    s->forme = c.forme;
    const QImage shot = shoot(*canvas);
    // The box spans x 124 .. 324: its left side (or the ball's) covers two whole pixels.
    EXPECT_TRUE(pixel_is(shot, {123, 124}, QColor(255, 170, 60), 12));
    EXPECT_TRUE(pixel_is(shot, {124, 124}, QColor(255, 170, 60), 12));
    // The equator at y 124.5: dashes at alpha 140 over the surface, and gaps.
    int dashes = 0;
    int gaps = 0;
    for (int x = 135; x < 212; ++x) {
      dashes += near(shot.pixelColor(x, 124), QColor(160, 114, 55), 6);
      gaps += near(shot.pixelColor(x, 124), FILL, 2);
    }
    EXPECT_EQ(dashes > 10, c.interior) << dashes;
    EXPECT_GT(gaps, 10);
  }
}

TEST(WarpCanvasPaint, ImageMaskDarkensWhatItHides) {
  auto s = make_surface(1, 1, 400, 200);
  s->masque_image = mask_text(64, 64, [](int x, int) { return x < 32 ? 255 : 0; });
  for (const char* source : {"image", "forme"}) {
    SCOPED_TRACE(source);
    s->masque_source = source;
    auto canvas = paint_canvas(s);
    const QImage shot = shoot(*canvas);
    EXPECT_TRUE(pixel_is(shot, {100, 150}, FILL));
    EXPECT_TRUE(pixel_is(shot, {330, 150}, std::string(source) == "image" ? QColor(18, 18, 19) : FILL, 2));
  }
}

// The preview made for the part on the canvas matches the layer of the whole zoomed
// surface there.
TEST(WarpCanvasPaint, MaskPreviewMatchesTheWholeLayer) {
  auto s = make_surface(1, 1, 400, 200);
  s->masque_source = "image";
  s->masque_image = mask_text(256, 128, [](int x, int y) { return (x + y) % 256; });
  auto canvas = paint_canvas(s);
  MaskCache whole;
  const MaskText text(s->masque_image);
  for (const int steps : {0, 5, 10}) {
    SCOPED_TRACE(steps);
    canvas->zoom_reset();
    for (int i = 0; i < steps; ++i) canvas->zoom_in();
    const QImage shot = shoot(*canvas);
    const QRectF r = canvas->mapping()._surface_display_rect();
    const auto layer = whole.noir(text, static_cast<int>(r.width()), static_cast<int>(r.height()));
    ASSERT_TRUE(layer);
    for (const QPoint at : {QPoint(60, 60), QPoint(300, 180), QPoint(400, 40), QPoint(200, 100)}) {
      const double alpha = layer->pixelColor(at - r.topLeft().toPoint()).alphaF();
      const int v = static_cast<int>(std::lround(45 * (1 - 0.6 * alpha)));
      EXPECT_TRUE(pixel_is(shot, at, QColor(v, v, v + 1), 3)) << at.x() << "," << at.y();
    }
  }
}

long peak_rss_kib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// In a process of its own, so that the peak is this test's alone.
void mask_at_zoom_8_scenario() {
  tvx::testing::Checks checks;
  auto s = make_surface(4, 4, 1920, 1080);
  s->masque_source = "image";
  s->masque_image = mask_text(4096, 4096, [](int x, int y) { return ((x / 64 + y / 64) % 2) ? 255 : 0; });
  auto canvas = testing::make_canvas(s, 1280, 720);
  shoot(*canvas);  // the mask decoded, its layer at zoom 1
  const long before = peak_rss_kib();
  for (int i = 0; i < 10; ++i) {
    testing::wheel(canvas.get(), {0, 120});
    shoot(*canvas);
  }
  checks.expect(canvas->zoom() == 8.0, "zoom 8 reached");
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
  // The sanitizers' quarantines hold freed memory: the peak then says nothing.
  const long growth_mib = (peak_rss_kib() - before) / 1024;
  checks.expect(growth_mib < 32, "peak memory grew by " + std::to_string(growth_mib) + " MiB");
#else
  (void)before;
#endif
  checks.expect(canvas->mask_layer_count() <= WARP_PREVIEW_LAYERS, "layers kept within the cache");
  checks.finish();
}

TEST(WarpCanvas, MaskPreviewAtZoom8StaysWithinMemory) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(mask_at_zoom_8_scenario(), ::testing::ExitedWithCode(0), "");
}

// A picture for a reviewer: a bent Bézier grid with a row selected, a ball and a mask.
TEST(WarpCanvasPaint, KeepsAPictureOfABentGrid) {
  auto s = make_surface(6, 4, 1920, 1080);
  s->warp_mode = "bezier";
  s->forme = "boule";
  s->forme_force = 0.6;
  s->masque_source = "image";
  s->masque_image = mask_text(128, 72, [](int x, int) { return x < 100 ? 255 : 90; });
  for (std::size_t i = 0; i < s->warp_points.size(); ++i) s->warp_points[i] = {(i % 3) * 15.0, (i % 5) * -12.0};
  auto canvas = testing::make_canvas(s, 800, 480);
  QTest::mouseClick(canvas.get(), Qt::LeftButton, {}, canvas->mapping()._point_display(10).toPoint());
  const QImage shot = shoot(*canvas);
  EXPECT_TRUE(pixel_is(shot, canvas->mapping()._point_display(10), ORANGE));
  testing::keep_screenshot("warp_canvas.png", shot);
}

}  // namespace
}  // namespace tvx::ui
