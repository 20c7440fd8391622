#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <stdexcept>
#include <string>
#include <vector>

#include "video/mapping/pieces.h"

namespace tvx {
namespace {

QPolygonF quad(std::initializer_list<QPointF> points) { return QPolygonF(points); }

void expect_point(const QPointF& got, const QPointF& want, double tol = 1e-4) {
  EXPECT_NEAR(got.x(), want.x(), tol);
  EXPECT_NEAR(got.y(), want.y(), tol);
}

void expect_transform(const QTransform& got, const QTransform& want) {
  EXPECT_DOUBLE_EQ(got.m11(), want.m11());
  EXPECT_DOUBLE_EQ(got.m12(), want.m12());
  EXPECT_DOUBLE_EQ(got.m13(), want.m13());
  EXPECT_DOUBLE_EQ(got.m21(), want.m21());
  EXPECT_DOUBLE_EQ(got.m22(), want.m22());
  EXPECT_DOUBLE_EQ(got.m23(), want.m23());
  EXPECT_DOUBLE_EQ(got.dx(), want.dx());
  EXPECT_DOUBLE_EQ(got.dy(), want.dy());
  EXPECT_DOUBLE_EQ(got.m33(), want.m33());
}

// The source corner each triangle piece's transform sends onto dst, by index.
void expect_triangle(const Morceau& m, const QPolygonF& src, const QPolygonF& dst, std::vector<int> idx) {
  ASSERT_TRUE(m.decoupe.has_value());
  for (int i : idx) expect_point(m.t.map(src[i]), dst[i]);
}

TEST(MappingPieces, TurnsAndConvexity) {
  EXPECT_EQ(_orientation({0, 0}, {1, 0}, {1, 1}), 1.0);
  EXPECT_EQ(_orientation({0, 0}, {1, 1}, {1, 0}), -1.0);
  EXPECT_EQ(_orientation({0, 0}, {1, 1}, {2, 2}), 0.0);

  struct Case {
    std::string name;
    QPolygonF q;
    bool convex;
  };
  const std::vector<Case> cases{
      {"square", quad({{0, 0}, {100, 0}, {100, 100}, {0, 100}}), true},
      {"mirrored", quad({{100, 0}, {0, 0}, {0, 50}, {100, 50}}), true},
      {"concave", quad({{0, 0}, {100, 0}, {30, 30}, {0, 100}}), false},
      {"twisted", quad({{0, 0}, {100, 100}, {100, 0}, {0, 100}}), false},
      {"flat corner", quad({{0, 0}, {50, 0}, {100, 0}, {0, 100}}), false},
      // Smallest turn exactly 1e-6: the threshold is strict.
      {"threshold", quad({{0, 0}, {1e-6, 0}, {1e-6, 1}, {0, 1}}), false},
      {"coinciding", quad({{5, 5}, {5, 5}, {5, 5}, {5, 5}}), false},
  };
  for (const Case& c : cases) EXPECT_EQ(_quad_convexe(c.q), c.convex) << c.name;
}

TEST(MappingPieces, AffineTrianglesAndEnlargedCorners) {
  const auto t = _affine_triangle(quad({{0, 0}, {10, 0}, {0, 10}}), quad({{100, 100}, {120, 100}, {100, 130}}));
  ASSERT_TRUE(t.has_value());
  expect_transform(*t, QTransform(2, 0, 0, 3, 100, 100));

  EXPECT_FALSE(_affine_triangle(quad({{0, 0}, {1, 1}, {2, 2}}), quad({{0, 0}, {1, 0}, {0, 1}})).has_value());
  // Only the source is tested: a flat destination gives a singular map.
  const auto flat = _affine_triangle(quad({{0, 0}, {1, 0}, {0, 1}, {9, 9}}), quad({{0, 0}, {1, 1}, {2, 2}}));
  ASSERT_TRUE(flat.has_value());
  expect_transform(*flat, QTransform(1, 1, 2, 2, 0, 0));
  EXPECT_FALSE(flat->isInvertible());

  const QPolygonF grown = _elargir(quad({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), 1.0);
  ASSERT_EQ(grown.size(), 4);
  expect_point(grown[0], {-0.70711, -0.70711});
  expect_point(grown[1], {10.70711, -0.70711});
  expect_point(grown[2], {10.70711, 10.70711});
  expect_point(grown[3], {-0.70711, 10.70711});
  const QPolygonF same = quad({{3, 4}, {3, 4}, {3, 4}, {3, 4}});
  EXPECT_EQ(_elargir(same, 1.0), same);
}

TEST(MappingPieces, ShortPointListsThrow) {
  const QPolygonF three = quad({{0, 0}, {1, 0}, {1, 1}});
  const QPolygonF two = quad({{0, 0}, {1, 0}});
  EXPECT_THROW(_quad_convexe(three), std::invalid_argument);
  EXPECT_THROW(_elargir(three, 1.0), std::invalid_argument);
  EXPECT_THROW(_ops_cellule(0, 0, 10, 10, three), std::invalid_argument);
  EXPECT_THROW(_affine_triangle(two, three), std::invalid_argument);
  EXPECT_THROW(_affine_triangle(three, two), std::invalid_argument);
}

TEST(MappingPieces, CellsCutIntoPieces) {
  const QPolygonF src = quad({{0, 0}, {100, 0}, {100, 100}, {0, 100}});

  PieceList one = _ops_cellule(0, 0, 100, 50, quad({{10, 10}, {110, 10}, {110, 60}, {10, 60}}));
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].rect, QRectF(0, 0, 100, 50));
  EXPECT_FALSE(one[0].decoupe.has_value());
  EXPECT_TRUE(qFuzzyCompare(one[0].t, QTransform::fromTranslate(10, 10)));
  one = _ops_cellule(0, 0, 100, 100, src);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_TRUE(one[0].t.isIdentity());

  // Re-entrant corner 2: cut along the diagonal 0-2.
  const QPolygonF concave2 = quad({{0, 0}, {100, 0}, {30, 30}, {0, 100}});
  PieceList two = _ops_cellule(0, 0, 100, 100, concave2);
  ASSERT_EQ(two.size(), 2u);
  expect_triangle(two[0], src, concave2, {0, 1, 2});
  expect_triangle(two[1], src, concave2, {0, 2, 3});
  const QPolygonF clip = two[0].decoupe->toFillPolygon();
  ASSERT_GE(clip.size(), 3);
  expect_point(clip[0], {-1.8333, -1.1667});
  expect_point(clip[1], {101.1667, -1.1667});
  expect_point(clip[2], {101.1667, 101.8333});
  EXPECT_EQ(two[0].rect, two[1].rect);

  // Re-entrant corner 1, and a twisted cell: cut along 1-3.
  const QPolygonF concave1 = quad({{0, 0}, {60, 40}, {100, 0}, {100, 100}});
  two = _ops_cellule(0, 0, 100, 100, concave1);
  ASSERT_EQ(two.size(), 2u);
  expect_triangle(two[0], src, concave1, {1, 2, 3});
  expect_triangle(two[1], src, concave1, {1, 3, 0});
  const QPolygonF twisted = quad({{0, 0}, {100, 100}, {100, 0}, {0, 100}});
  two = _ops_cellule(0, 0, 100, 100, twisted);
  ASSERT_EQ(two.size(), 2u);
  expect_triangle(two[0], src, twisted, {1, 2, 3});

  // Collapsed to a point: two pieces that paint nothing.
  two = _ops_cellule(0, 0, 100, 100, quad({{7, 7}, {7, 7}, {7, 7}, {7, 7}}));
  ASSERT_EQ(two.size(), 2u);
  EXPECT_FALSE(two[0].t.isInvertible());
  expect_point(two[1].t.map(QPointF(40, 60)), {7, 7});

  EXPECT_TRUE(_ops_cellule(10, 0, 10, 100, src).empty());
  EXPECT_TRUE(_ops_cellule(10, 0, 10, 100, concave2).empty());
}

TEST(MappingWarp, DegenerateCellFallsBackToTriangles) {
  // A sliver Qt refuses to invert (its determinant threshold is inclusive) while the
  // triangles still carry it: the cell must not become a hole.
  const double h = 1e-12;
  const QPolygonF dst = quad({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  QTransform probe;
  ASSERT_FALSE(QTransform::quadToQuad(quad({{0, 0}, {1, 0}, {1, h}, {0, h}}), dst, probe));
  const PieceList ops = _ops_cellule(0, 0, 1, h, dst);
  ASSERT_EQ(ops.size(), 2u);
  const QPolygonF src = quad({{0, 0}, {1, 0}, {1, h}, {0, h}});
  expect_triangle(ops[0], src, dst, {0, 1, 2});
  expect_triangle(ops[1], src, dst, {0, 2, 3});
}

QImage filled(int w, int h, QColor c) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  img.fill(c);
  return img;
}

// A concave cell drawn through its clipped triangles covers its outline: nothing
// beyond it (a projective piece would fly off to infinity), no crack on the diagonal.
TEST(MappingPieces, ConcaveCellPaintsItsOutline) {
  const QImage src = filled(100, 100, Qt::white);
  const QPolygonF dst = quad({{10, 10}, {110, 10}, {40, 40}, {10, 110}});
  QImage got = filled(128, 128, Qt::black);
  {
    QPainter p(&got);
    _dessiner_cellule(p, src, 0, 0, 100, 100, dst);
  }
  QImage want = filled(128, 128, Qt::black);
  {
    QPainter p(&want);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(dst);
  }
  int differing = 0;
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      if (qGray(got.pixel(x, y)) != qGray(want.pixel(x, y))) ++differing;
    }
  }
  // Only pixels on the outline may round differently.
  EXPECT_LT(differing, 400);
  // Along the cut diagonal from corner 0 to corner 2, well inside the cell.
  for (int k = 14; k <= 36; ++k) EXPECT_EQ(qGray(got.pixel(k, k)), 255) << k;
  EXPECT_EQ(qGray(got.pixel(100, 100)), 0);
  EXPECT_EQ(qGray(got.pixel(60, 60)), 0);
}

TEST(MappingPieces, DrawingLeavesThePainterAsItWas) {
  const QImage src = filled(100, 100, Qt::white);
  QImage got = filled(100, 100, Qt::black);
  QPainter p(&got);
  p.setTransform(QTransform::fromTranslate(30, 30));
  p.setClipRect(QRectF(0, -30, 20, 130));  // caller coordinates: x 30..50 on the device
  _dessiner_ops(p, src, {});
  EXPECT_TRUE(p.transform() == QTransform::fromTranslate(30, 30));

  // A clipped piece over the whole image paints only inside both clips.
  const PieceList ops = _ops_cellule(0, 0, 100, 100, quad({{0, 0}, {100, 0}, {30, 30}, {0, 100}}));
  ASSERT_EQ(ops.size(), 2u);
  _dessiner_ops(p, src, ops);
  EXPECT_TRUE(p.transform() == QTransform::fromTranslate(30, 30));
  EXPECT_TRUE(p.hasClipping());
  EXPECT_EQ(p.clipBoundingRect(), QRectF(0, -30, 20, 130));
  p.end();
  EXPECT_EQ(qGray(got.pixel(40, 10)), 255);  // inside the cell and the caller's clip
  EXPECT_EQ(qGray(got.pixel(10, 10)), 0);    // inside the cell, outside the clip
  EXPECT_EQ(qGray(got.pixel(45, 80)), 0);    // inside the clip, outside the cell

  // Pieces whose transforms have no inverse (a cell collapsed to a point) paint nothing.
  QImage untouched = filled(100, 100, Qt::black);
  {
    QPainter q(&untouched);
    _dessiner_ops(q, src, _ops_cellule(0, 0, 100, 100, quad({{50, 50}, {50, 50}, {50, 50}, {50, 50}})));
    _dessiner_ops(q, src, _ops_cellule(0, 0, 100, 100, quad({{0, 0}, {30, 30}, {60, 60}, {90, 90}})));
  }
  EXPECT_EQ(untouched, filled(100, 100, Qt::black));
}

}  // namespace
}  // namespace tvx
