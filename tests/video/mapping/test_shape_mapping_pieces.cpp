#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "video/mapping/pieces.h"
#include "video/mapping/shape_mapping.h"
#include "video/mapping/shape_mapping_pieces.h"

namespace tvx {
namespace {

QPointF grid_point(const VideoSurface& s, double sw, double sh, int i, int j) {
  const Point2D p = plaquage_vers_pixels(s, sw, sh, i / 48.0, j / 48.0);
  return {p.x, p.y};
}

// The cell's destination as the pieces are built: its placed corners, 0.6 px further out.
QPolygonF destination(const VideoSurface& s, double sw, double sh, int i, int j) {
  return _elargir(QPolygonF{grid_point(s, sw, sh, i, j), grid_point(s, sw, sh, i + 1, j),
                            grid_point(s, sw, sh, i + 1, j + 1), grid_point(s, sw, sh, i, j + 1)},
                  0.6);
}

QPolygonF source_quad(const QRectF& r) {
  return {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
}

void expect_near(const QPointF& got, const QPointF& want, double tol = 1e-6) {
  EXPECT_NEAR(got.x(), want.x(), tol);
  EXPECT_NEAR(got.y(), want.y(), tol);
}

VideoSurface shaped(const std::string& forme, double force) {
  VideoSurface s;
  s.forme = forme;
  s.forme_force = force;
  return s;
}

TEST(MappingShapeMappingPieces, SameValuesSameListAndAnyKeyChangeANewOne) {
  OutputGeometry window;
  VideoSurface surface = shaped("polygone", 0.7);
  const SharedPieces first = _plaquage_ops(window, surface, 1280, 720);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(_plaquage_ops(window, surface, 1280, 720), first);

  // The key holds values: another surface with the same shape shares the list, and
  // the fields outside the key never rebuild it.
  VideoSurface other = surface;
  other.id = "another";
  other.warp_enabled = true;
  other.warp_points.assign(4, WarpPoint{12.0, -3.0});
  other.ks_tl = {40.0, 10.0};
  other.blend_left = 0.2;
  other.masque_source = "image";
  other.masque_image = "iVBORw0KGgo=";
  EXPECT_EQ(_plaquage_ops(window, other, 1280, 720), first);

  const std::vector<std::pair<std::string, std::function<void(VideoSurface&, double&, double&)>>> changes{
      {"forme_dx", [](VideoSurface& s, double&, double&) { s.forme_dx = 0.1; }},
      {"forme_largeur", [](VideoSurface& s, double&, double&) { s.forme_largeur = 0.4; }},
      {"forme_rotation", [](VideoSurface& s, double&, double&) { s.forme_rotation = 15.0; }},
      {"forme_force", [](VideoSurface& s, double&, double&) { s.forme_force = 0.8; }},
      {"forme_cotes", [](VideoSurface& s, double&, double&) { s.forme_cotes = 7; }},
      {"forme_axe", [](VideoSurface& s, double&, double&) { s.forme_axe = "horizontal"; }},
      {"forme", [](VideoSurface& s, double&, double&) { s.forme = "triangle"; }},
      {"sw", [](VideoSurface&, double& sw, double&) { sw = 1920; }},
      {"sh", [](VideoSurface&, double&, double& sh) { sh = 1080; }},
  };
  SharedPieces previous = first;
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    VideoSurface s = surface;
    double sw = 1280;
    double sh = 720;
    change(s, sw, sh);
    const PieceList before = *previous;
    const SharedPieces next = _plaquage_ops(window, s, sw, sh);
    EXPECT_NE(next, previous);
    EXPECT_EQ(_plaquage_ops(window, s, sw, sh), next);
    // A list handed out is never changed.
    ASSERT_EQ(previous->size(), before.size());
    EXPECT_EQ(previous->front().t, before.front().t);
    previous = next;
  }
}

TEST(MappingShapeMappingPieces, RectangleAtFullStrengthIsOneProjectivePiecePerCell) {
  // The box is 1080 x 1080 from x = 420: cells of 22.5 x 22.5 px, each corner moved
  // 0.6 px from the cell's centre along its diagonal.
  OutputGeometry window;
  const SharedPieces ops = _plaquage_ops(window, shaped("rectangle", 1.0), 1920, 1080);
  ASSERT_EQ(ops->size(), 2304u);
  const double out = 0.6 / std::sqrt(2.0);
  for (int j = 0; j < 48; ++j) {
    for (int i = 0; i < 48; ++i) {
      const Morceau& m = (*ops)[static_cast<std::size_t>(j * 48 + i)];
      SCOPED_TRACE("cell " + std::to_string(i) + "," + std::to_string(j));
      ASSERT_FALSE(m.decoupe.has_value());
      EXPECT_EQ(m.rect, QRectF(i / 48.0 * 1920, j / 48.0 * 1080, 40.0, 22.5));
      const double x0 = 420 + i * 22.5;
      const double y0 = j * 22.5;
      const QPolygonF src = source_quad(m.rect);
      expect_near(m.t.map(src[0]), {x0 - out, y0 - out});
      expect_near(m.t.map(src[1]), {x0 + 22.5 + out, y0 - out});
      expect_near(m.t.map(src[2]), {x0 + 22.5 + out, y0 + 22.5 + out});
      expect_near(m.t.map(src[3]), {x0 - out, y0 + 22.5 + out});
      if (HasFailure()) return;
    }
  }
}

TEST(MappingShapeMappingPieces, BallRimCellsSqueezedConcaveBecomeTwoTriangles) {
  OutputGeometry window;
  const VideoSurface ball = shaped("boule", 1.0);
  const SharedPieces ops = _plaquage_ops(window, ball, 1920, 1080);
  ASSERT_GT(ops->size(), 2304u);

  // Row order from the top, left to right; a split cell's two triangles follow each
  // other on the same source rectangle.
  std::size_t triangles = 0;
  for (std::size_t n = 1; n < ops->size(); ++n) {
    const QRectF& a = (*ops)[n - 1].rect;
    const QRectF& b = (*ops)[n].rect;
    ASSERT_TRUE(a.y() < b.y() || (a.y() == b.y() && a.x() <= b.x())) << "piece " << n;
  }
  for (const Morceau& m : *ops) triangles += m.decoupe ? 1 : 0;
  EXPECT_EQ(ops->size() - 2304u, triangles / 2);

  // The image's top-left cell is squeezed against the circle: not convex, cut along
  // the diagonal through its re-entrant corner, each half clipped to its exact source
  // triangle.
  const QPolygonF d = destination(ball, 1920, 1080, 0, 0);
  ASSERT_FALSE(_quad_convexe(d));
  const bool along02 = _orientation(d[0], d[1], d[2]) * _orientation(d[0], d[2], d[3]) > 0;
  using Halves = std::vector<std::vector<int>>;
  const Halves halves = along02 ? Halves{{0, 1, 2}, {0, 2, 3}} : Halves{{1, 2, 3}, {1, 3, 0}};
  const QRectF cell(0, 0, 40, 22.5);
  const QPolygonF src = source_quad(cell);
  for (std::size_t k = 0; k < 2; ++k) {
    const Morceau& m = (*ops)[k];
    EXPECT_EQ(m.rect, cell);
    ASSERT_TRUE(m.decoupe.has_value());
    QPainterPath exact;
    exact.addPolygon(QPolygonF{src[halves[k][0]], src[halves[k][1]], src[halves[k][2]]});
    exact.closeSubpath();
    EXPECT_EQ(*m.decoupe, exact);
    for (int c : halves[k]) expect_near(m.t.map(src[c]), d[c]);
  }
}

TEST(MappingShapeMappingPieces, BallDrawnAtFullStrengthFillsTheDiscWithoutCracksOrOverflow) {
  // A white surface image bent into the ball: inside the circle no pixel stays black
  // (no crack between cells), outside it nothing is painted (no concave cell sent to
  // infinity).
  const int sw = 480;
  const int sh = 270;
  QImage white(sw, sh, QImage::Format_RGB32);
  white.fill(Qt::white);
  QImage out(sw, sh, QImage::Format_RGB32);
  out.fill(Qt::black);
  OutputGeometry window;
  {
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    _dessiner_ops(p, white, *_plaquage_ops(window, shaped("boule", 1.0), sw, sh));
  }
  const double cx = sw / 2.0;
  const double cy = sh / 2.0;
  const double radius = sh / 2.0;
  int cracks = 0;
  int overflow = 0;
  for (int y = 0; y < sh; ++y) {
    for (int x = 0; x < sw; ++x) {
      const double r = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      const QRgb px = out.pixel(x, y);
      if (r < radius - 1.5 && qGray(px) < 250) ++cracks;
      if (r > radius + 1.5 && qGray(px) != 0) ++overflow;
    }
  }
  EXPECT_EQ(cracks, 0);
  EXPECT_EQ(overflow, 0);
}

TEST(MappingShapeMappingPieces, FlatSurfaceImageGivesNoPiece) {
  OutputGeometry window;
  EXPECT_TRUE(_plaquage_ops(window, shaped("boule", 1.0), 0, 1080)->empty());
  EXPECT_TRUE(_plaquage_ops(window, shaped("rectangle", 1.0), 1920, 0)->empty());
}

TEST(MappingShapeMappingPieces, ConvexCellQtCannotMapFallsBackToTriangles) {
  // A source cell 1 px wide and 1e-12 px tall sits on Qt's (inclusive) determinant
  // threshold while the triangles still carry it; a box 1e12 times the surface's height
  // makes its destination an ordinary convex quad. Without the fall-back the cell is a
  // hole.
  double sh = 48e-12;
  while ((1.0 / 48) * sh > 1e-12) sh = std::nextafter(sh, 0.0);
  while ((1.0 / 48) * sh < 1e-12) sh = std::nextafter(sh, 1.0);
  VideoSurface tall = shaped("rectangle", 1.0);
  tall.forme_hauteur = 1e12;
  const QRectF cell(0, 0, (1.0 / 48) * 48, (1.0 / 48) * sh);
  const QPolygonF d = destination(tall, 48, sh, 0, 0);
  ASSERT_TRUE(_quad_convexe(d));
  QTransform probe;
  ASSERT_FALSE(QTransform::quadToQuad(source_quad(cell), d, probe));

  OutputGeometry window;
  const SharedPieces ops = _plaquage_ops(window, tall, 48, sh);
  ASSERT_GE(ops->size(), 2u);
  const QPolygonF src = source_quad(cell);
  for (std::size_t k = 0; k < 2; ++k) {
    const Morceau& m = (*ops)[k];
    EXPECT_EQ(m.rect, cell);
    EXPECT_TRUE(m.decoupe.has_value());
  }
  // Cut along 0-2: the first half carries corners 0, 1, 2, the second 0, 2, 3.
  for (int c : {0, 1, 2}) expect_near((*ops)[0].t.map(src[c]), d[c], 1e-3);
  for (int c : {0, 2, 3}) expect_near((*ops)[1].t.map(src[c]), d[c], 1e-3);
}

}  // namespace
}  // namespace tvx
