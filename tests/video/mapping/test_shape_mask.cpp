#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QPainter>

#include "video/mapping/shape_mask.h"

namespace tvx {
namespace {

VideoSurface shaped(const std::string& forme) {
  VideoSurface s;
  s.forme = forme;
  return s;
}

// What a layer pixel must be, in output pixels; none on the outline, where the
// painter's own rules decide.
using Expected = std::function<std::optional<int>(double x, double y)>;

// Golden comparison of a layer's alpha over every pixel (sampled at its centre).
void expect_alpha(const QImage& layer, int ox, int oy, const Expected& want, const std::string& what) {
  int wrong = 0;
  for (int y = 0; y < layer.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
    for (int x = 0; x < layer.width(); ++x) {
      const std::optional<int> a = want(ox + x + 0.5, oy + y + 0.5);
      if (!a) continue;
      // RGBA8888 bytes: alpha is the fourth.
      const int got = reinterpret_cast<const uchar*>(row + x)[3];
      if (got != *a && ++wrong <= 5) ADD_FAILURE() << what << " at " << ox + x << "," << oy + y << ": " << got;
    }
  }
  EXPECT_EQ(wrong, 0) << what;
}

TEST(MappingShapeMasks, MaskPathIsTheOutlineInOutputPixels) {
  const QPainterPath ball = _chemin_masque(shaped("boule"), 100, 50, 1920, 1080);
  ASSERT_EQ(ball.elementCount(), 181);  // closing on the repeated first point adds nothing
  for (int i = 0; i < ball.elementCount(); ++i) {
    const QPointF p = ball.elementAt(i);
    EXPECT_NEAR(std::hypot(p.x() - 1060, p.y() - 590), 540.0, 1e-9) << i;
  }
  EXPECT_EQ(QPointF(ball.elementAt(0)), QPointF(1600, 590));

  VideoSurface tri = shaped("triangle");
  tri.forme_largeur = 1.0;
  const QPainterPath path = _chemin_masque(tri, 10, 20, 200, 100);
  ASSERT_EQ(path.elementCount(), 4);
  EXPECT_EQ(QPointF(path.elementAt(0)), QPointF(110, 20));
  EXPECT_EQ(QPointF(path.elementAt(1)), QPointF(210, 120));
  EXPECT_EQ(QPointF(path.elementAt(2)), QPointF(10, 120));

  EXPECT_TRUE(_chemin_masque(shaped("aucune"), 0, 0, 1920, 1080).isEmpty());
  EXPECT_TRUE(_chemin_masque(shaped("étoile"), 0, 0, 1920, 1080).isEmpty());
}

TEST(MappingShapeMasks, LayerPlacesAndSizes) {
  VideoSurface overflowing = shaped("rectangle");
  overflowing.forme_dx = 0.5;
  // Shape box from x = 10.2 to 99.6 around a surface from 20 to 80.
  VideoSurface fractional = shaped("rectangle");
  fractional.forme_largeur = 89.4 / 60.0;
  fractional.forme_dx = 34.9 / 60.0 - 0.5;
  struct Case {
    std::string name;
    VideoSurface surface;
    QRect rect;
    QRect borne;
    std::optional<QRect> want;  // x, y and the images' size
  };
  const QRect window(0, 0, 1920, 1080);
  const std::vector<Case> cases{
      {"ball", shaped("boule"), {0, 0, 1920, 1080}, window, QRect(0, 0, 1920, 1080)},
      {"cut by the window", shaped("boule"), {100, 50, 1920, 1080}, window, QRect(100, 50, 1820, 1030)},
      {"left of the window", shaped("boule"), {-100, 0, 1920, 1080}, window, QRect(0, 0, 1820, 1080)},
      {"overflowing shape", overflowing, {100, 100, 800, 600}, window, QRect(100, 100, 1025, 600)},
      {"fractional bounds", fractional, {20, 0, 60, 100}, window, QRect(10, 0, 90, 100)},
      {"right of the window", shaped("boule"), {1920, 0, 400, 300}, window, std::nullopt},
      {"no shape", shaped("aucune"), {50, 60, 300, 200}, window, QRect(50, 60, 300, 200)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto layers =
        calques_masque_forme(c.surface, c.rect.x(), c.rect.y(), c.rect.width(), c.rect.height(), c.borne);
    ASSERT_EQ(layers.has_value(), c.want.has_value());
    if (!layers) continue;
    EXPECT_EQ(QRect(layers->x, layers->y, layers->laisse.width(), layers->laisse.height()), *c.want);
    EXPECT_EQ(layers->noir.size(), layers->laisse.size());
    EXPECT_EQ(layers->laisse.format(), QImage::Format_RGBA8888_Premultiplied);
    EXPECT_EQ(layers->noir.format(), QImage::Format_RGBA8888_Premultiplied);
  }
}

// Golden images of both layers of a ball: laisse opaque white inside the circle and
// clear outside, noir the reverse over the surface rectangle, partial along the circle.
TEST(MappingShapeMasks, BallLayers) {
  const auto layers = calques_masque_forme(shaped("boule"), 0, 0, 1920, 1080, QRect(0, 0, 1920, 1080));
  ASSERT_TRUE(layers.has_value());
  const auto inside = [](double x, double y) -> std::optional<bool> {
    const double r = std::hypot(x - 960, y - 540);
    if (std::abs(r - 540) < 2.0) return std::nullopt;
    return r < 540;
  };
  expect_alpha(
      layers->laisse, 0, 0,
      [&](double x, double y) -> std::optional<int> {
        const auto in = inside(x, y);
        if (!in) return std::nullopt;
        return *in ? 255 : 0;
      },
      "laisse");
  expect_alpha(
      layers->noir, 0, 0,
      [&](double x, double y) -> std::optional<int> {
        const auto in = inside(x, y);
        if (!in) return std::nullopt;
        return *in ? 0 : 255;
      },
      "noir");
  EXPECT_EQ(layers->laisse.pixel(960, 540), qRgba(255, 255, 255, 255));
  EXPECT_EQ(layers->noir.pixel(10, 540), qRgba(0, 0, 0, 255));
  // Antialiased along the outline: some pixel of the rim is partly black.
  bool partial = false;
  for (int x = 1490; x < 1510 && !partial; ++x) {
    const int a = qAlpha(layers->noir.pixel(x, 540));
    partial = a > 0 && a < 255;
  }
  EXPECT_TRUE(partial);
}

TEST(MappingShapeMasks, RectangleLayers) {
  VideoSurface overflowing = shaped("rectangle");
  overflowing.forme_dx = 0.5;
  const auto layers = calques_masque_forme(overflowing, 100, 100, 800, 600, QRect(0, 0, 1920, 1080));
  ASSERT_TRUE(layers.has_value());
  // The shape spans 675 to 1125 across, its overflow included in laisse.
  expect_alpha(
      layers->laisse, 100, 100, [](double x, double) -> std::optional<int> { return x > 675 && x < 1125 ? 255 : 0; },
      "laisse");
  expect_alpha(
      layers->noir, 100, 100, [](double x, double) -> std::optional<int> { return x < 675 ? 255 : 0; }, "noir");

  VideoSurface whole = shaped("rectangle");
  whole.forme_largeur = 1.0;
  const auto full = calques_masque_forme(whole, 0, 0, 400, 300, QRect(0, 0, 1920, 1080));
  ASSERT_TRUE(full.has_value());
  expect_alpha(full->laisse, 0, 0, [](double, double) -> std::optional<int> { return 255; }, "whole laisse");
  expect_alpha(full->noir, 0, 0, [](double, double) -> std::optional<int> { return 0; }, "whole noir");

  const auto none = calques_masque_forme(shaped("aucune"), 50, 60, 300, 200, QRect(0, 0, 1920, 1080));
  ASSERT_TRUE(none.has_value());
  expect_alpha(none->laisse, 50, 60, [](double, double) -> std::optional<int> { return 0; }, "no shape laisse");
  expect_alpha(none->noir, 50, 60, [](double, double) -> std::optional<int> { return 255; }, "no shape noir");
}

// Both renderers give the same pixels: the software path (picture clipped to the
// outline, then the black fill) and the GPU path (picture cut by laisse, noir laid
// over), here for a turned pentagon overflowing its surface, drawn at half opacity.
TEST(MappingShapeMasks, SoftwarePathAndLayersGiveTheSamePixels) {
  VideoSurface s = shaped("polygone");
  s.forme_rotation = 17.0;
  s.forme_largeur = 0.9;
  s.forme_dx = 0.21;
  const QRect surface(30, 20, 240, 150);
  const QSize window(320, 200);
  const QColor picture(200, 120, 40);

  QImage software(window, QImage::Format_RGBA8888_Premultiplied);
  software.fill(Qt::transparent);
  {
    QPainter painter(&software);
    painter.setOpacity(0.5);  // the cue's opacity, which the mask's black ignores
    const QPainterPath masque = _chemin_masque(s, surface.x(), surface.y(), surface.width(), surface.height());
    painter.save();
    painter.setClipPath(masque);
    painter.fillRect(surface, picture);
    painter.restore();
    fill_outside_shape(painter, masque, QRectF(surface));
  }

  const auto layers = calques_masque_forme(s, surface.x(), surface.y(), surface.width(), surface.height(),
                                           QRect(QPoint(0, 0), window));
  ASSERT_TRUE(layers.has_value());
  QImage cut(layers->laisse.size(), QImage::Format_RGBA8888_Premultiplied);
  cut.fill(Qt::transparent);
  {
    QPainter painter(&cut);
    painter.fillRect(surface.translated(-layers->x, -layers->y), picture);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, layers->laisse);
  }
  QImage gpu(window, QImage::Format_RGBA8888_Premultiplied);
  gpu.fill(Qt::transparent);
  {
    QPainter painter(&gpu);
    painter.setOpacity(0.5);
    painter.drawImage(layers->x, layers->y, cut);
    painter.setOpacity(1.0);
    painter.drawImage(layers->x, layers->y, layers->noir);
  }
  int differing = 0;
  for (int y = 0; y < window.height(); ++y) {
    for (int x = 0; x < window.width(); ++x) {
      if (software.pixel(x, y) != gpu.pixel(x, y) && ++differing <= 5) {
        ADD_FAILURE() << x << "," << y << ": " << std::hex << software.pixel(x, y) << " vs " << gpu.pixel(x, y);
      }
    }
  }
  EXPECT_EQ(differing, 0);
  // The shape overflows the surface on the right: the layers reach past it.
  EXPECT_GT(layers->x + layers->laisse.width(), surface.right() + 1);
}

}  // namespace
}  // namespace tvx
