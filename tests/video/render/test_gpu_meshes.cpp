// Vertex arrays from geometry pieces, rectangles and blend bands, without a GL context.
#include <gtest/gtest.h>

#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <cmath>
#include <vector>

#include "video/mapping/pieces.h"
#include "video/render/gpu_meshes.h"

namespace tvx {
namespace {

// One decoded vertex. sw and tw hold the source point already multiplied by w, so source() has to
// divide by w to give pixels back.
struct Vertex {
  double x, y, sw, tw, w;
  TexelBound borne;
  QPointF source() const { return {sw / w, tw / w}; }
};

// Reads nine floats per vertex: target x and y, sw, tw, w, then the four sides of the texel bound.
// The loop condition drops an incomplete last vertex rather than reading past the end. The size
// check is an EXPECT because an ASSERT can't be used in a function that returns a value.
std::vector<Vertex> vertices(const std::vector<float>& data) {
  EXPECT_EQ(data.size() % FLOTTANTS_PAR_SOMMET, 0u);
  std::vector<Vertex> out;
  for (std::size_t i = 0; i + FLOTTANTS_PAR_SOMMET <= data.size(); i += FLOTTANTS_PAR_SOMMET) {
    const float* f = &data[i];
    out.push_back({f[0], f[1], f[2], f[3], f[4], {f[5], f[6], f[7], f[8]}});
  }
  return out;
}

QPainterPath triangle(QPointF a, QPointF b, QPointF c) {
  QPainterPath path;
  path.addPolygon(QPolygonF{a, b, c});
  return path;
}

// Shoelace sum. The modulo joins the last point back to the first, and the absolute value makes
// the winding irrelevant. An empty polygon gives 0.
double polygon_area(const QPolygonF& p) {
  double twice = 0.0;
  for (qsizetype i = 0; i < p.size(); ++i) {
    const QPointF& a = p[i];
    const QPointF& b = p[(i + 1) % p.size()];
    twice += a.x() * b.y() - b.x() * a.y();
  }
  return std::abs(twice) / 2.0;
}

// Adds the unsigned area of each triangle, so overlapping triangles count twice and opposite
// windings don't cancel out. FoldedCellsCoverTheirQuadrilateralOnce relies on this to notice
// excess cover.
double target_area(const std::vector<Vertex>& v) {
  double area = 0.0;
  for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
    area += polygon_area(QPolygonF{QPointF(v[i].x, v[i].y), QPointF(v[i + 1].x, v[i + 1].y),
                                   QPointF(v[i + 2].x, v[i + 2].y)});
  }
  return area;
}

// dst must list its corners in the order of src: top left, top right, bottom right, bottom left.
// Another order would describe a twisted mapping.
QTransform quad(const QRectF& r, const QPolygonF& dst) {
  QTransform t;
  const QPolygonF src{r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
  const bool ok = QTransform::quadToQuad(src, dst, t);
  EXPECT_TRUE(ok);
  return t;
}

const QRectF FULL_HD(0, 0, 1920, 1080);

TEST(GpuMeshes, ProjectiveVerticesLandWhereThePieceMaps) {
  struct Case {
    const char* what;
    QRectF rect;
    QTransform t;
    bool affine;
  };
  const Case cases[] = {
      {"identity", FULL_HD, QTransform(), true},
      {"scaled and moved", FULL_HD, QTransform::fromTranslate(40, -12).scale(0.5, 0.75), true},
      {"rotated and sheared", QRectF(10.5, 20.25, 100, 50), QTransform().rotate(17).shear(0.2, 0.1), true},
      {"keystone", FULL_HD,
       quad(FULL_HD, {QPointF(60, 30), QPointF(1890, 0), QPointF(1920, 1080), QPointF(0, 1040)}), false},
      {"strong perspective", QRectF(0, 0, 640, 360),
       quad(QRectF(0, 0, 640, 360), {QPointF(300, 100), QPointF(340, 100), QPointF(1900, 1000), QPointF(20, 1060)}),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Vertex> v = vertices(sommets_ops({Morceau{c.rect, c.t, std::nullopt}}));
    ASSERT_EQ(v.size(), 6u);
    const QPointF corners[4] = {c.rect.topLeft(), c.rect.topRight(), c.rect.bottomRight(), c.rect.bottomLeft()};
    // Two triangles sharing the diagonal from top left to bottom right, as indices into corners.
    const int order[6] = {0, 1, 2, 0, 2, 3};
    bool some_weight_differs = false;
    for (std::size_t i = 0; i < 6; ++i) {
      const QPointF corner = corners[order[i]];
      const QPointF target = c.t.map(corner);
      // Vertices are stored as floats, whose spacing near 1900 is about 0.0001, so the comparison
      // needs a tolerance.
      EXPECT_NEAR(v[i].x, target.x(), 2e-3) << "vertex " << i;
      EXPECT_NEAR(v[i].y, target.y(), 2e-3) << "vertex " << i;
      EXPECT_NEAR(v[i].source().x(), corner.x(), 2e-3) << "vertex " << i;
      EXPECT_NEAR(v[i].source().y(), corner.y(), 2e-3) << "vertex " << i;
      // Without perspective the weight must be exactly 1 and the source point merely narrowed to
      // float, hence the exact comparisons.
      if (c.affine) {
        EXPECT_EQ(v[i].w, 1.0);
        EXPECT_EQ(v[i].sw, float(corner.x()));
        EXPECT_EQ(v[i].tw, float(corner.y()));
      }
      some_weight_differs = some_weight_differs || std::abs(v[i].w - 1.0) > 1e-3;
    }
    // A perspective piece needs at least one weight away from 1. With equal weights the picture
    // would bend along the shared diagonal.
    EXPECT_EQ(some_weight_differs, !c.affine);
    // As the rasteriser does: interpolate linearly on screen, divide per fragment.
    const double weights[][3] = {{1 / 3.0, 1 / 3.0, 1 / 3.0}, {0.5, 0.5, 0}, {0.2, 0.1, 0.7}, {0.05, 0.9, 0.05}};
    for (std::size_t tri = 0; tri < 6; tri += 3) {
      for (const auto& b : weights) {
        double x = 0, y = 0, sw = 0, tw = 0, w = 0;
        for (std::size_t k = 0; k < 3; ++k) {
          const Vertex& p = v[tri + k];
          x += b[k] * p.x, y += b[k] * p.y, sw += b[k] * p.sw, tw += b[k] * p.tw, w += b[k] * p.w;
        }
        // The division comes after the interpolation: sw, tw and w vary linearly on screen under
        // perspective, while the source point itself does not. Mapping the result forward must
        // return to the interpolated screen position.
        const QPointF back = c.t.map(QPointF(sw / w, tw / w));
        EXPECT_NEAR(back.x(), x, 1e-2) << "triangle " << tri / 3 << " at " << b[0] << ", " << b[1];
        EXPECT_NEAR(back.y(), y, 1e-2) << "triangle " << tri / 3 << " at " << b[0] << ", " << b[1];
      }
    }
  }
}

TEST(GpuMeshes, TexelBoundsRoundOutwards) {
  struct Case {
    QRectF rect;
    TexelBound expected;
  };
  // Bounds are inclusive texel indices: the low edge rounded down, the high edge rounded up, minus
  // one. For the second case, x runs from 10.5 to 110.5, giving 10 and 110; y runs from 20.25 to
  // 70.25, giving 20 and 70. A high edge on a whole number, such as 1920, ends at 1919.
  const Case cases[] = {
      {FULL_HD, {0, 0, 1919, 1079}},
      {QRectF(10.5, 20.25, 100, 50), {10, 20, 110, 70}},
      {QRectF(0, 0, 1, 1), {0, 0, 0, 0}},
      {QRectF(3, 4, 2.5, 0.5), {3, 4, 5, 4}},
      {QRectF(-2.5, -1, 3, 2), {-3, -1, 0, 0}},
  };
  for (const Case& c : cases) {
    // Through a clip too: the bound is the rectangle's, whatever part of it is drawn.
    const QPainterPath clip = triangle(c.rect.topLeft(), c.rect.topRight(), c.rect.bottomLeft());
    for (const auto& decoupe : {std::optional<QPainterPath>{}, std::optional<QPainterPath>{clip}}) {
      // The translation by 7, 3 would show up in the bound if it were computed from target
      // positions instead of source ones.
      const std::vector<Vertex> v = vertices(sommets_ops({Morceau{c.rect, QTransform().translate(7, 3), decoupe}}));
      ASSERT_FALSE(v.empty());
      for (const Vertex& p : v) EXPECT_EQ(p.borne, c.expected) << "rect " << c.rect.x() << ", " << c.rect.y();
    }
  }
}

TEST(GpuMeshes, ClipPathsCutTheRegionThatIsDrawn) {
  const QRectF rect(0, 0, 100, 100);
  struct Case {
    const char* what;
    QPainterPath clip;
    std::size_t vertices;
    double area;  // in source pixels, drawn through a transform that doubles them
  };
  // Expected shapes can be worked out by hand. In "over two edges" the long side follows x + y =
  // 220, beyond the rectangle's far corner at 200, so an 80 by 80 square remains: four corners,
  // two triangles, six vertices.
  const Case cases[] = {
      {"inside", triangle({10, 10}, {90, 20}, {30, 80}), 3, 0.5 * std::abs(80.0 * 70 - 10 * 20)},
      {"over a corner", triangle({-50, 100}, {100, -50}, {-50, -50}), 3, 0.5 * 50 * 50},
      {"over an edge", triangle({50, 50}, {150, 0}, {150, 100}), 3, 0.5 * 50 * 50},
      {"over two edges", triangle({20, 20}, {200, 20}, {20, 200}), 6, 80 * 80},
      {"outside", triangle({120, 0}, {200, 0}, {160, 90}), 0, 0},
      {"flat", triangle({10, 10}, {50, 50}, {90, 90}), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QTransform t = QTransform::fromScale(2, 2);
    const std::vector<Vertex> v = vertices(sommets_ops({Morceau{rect, t, c.clip}}));
    ASSERT_EQ(v.size(), c.vertices);
    // Doubling both axes multiplies areas by four: the "inside" triangle covers 2700 source pixels
    // and 10800 on the target.
    EXPECT_NEAR(target_area(v), 4 * c.area, 1e-2);
    for (const Vertex& p : v) {
      EXPECT_TRUE(rect.adjusted(-1e-3, -1e-3, 1e-3, 1e-3).contains(p.source()))
          << p.source().x() << ", " << p.source().y();
    }
    const QPolygonF region = _polygone_source(rect, c.clip);
    // first() and last() require a non-empty polygon, and a clip may leave nothing.
    if (!region.isEmpty()) {
      EXPECT_NE(region.first(), region.last()) << "the closing point stays out";
    }
  }
  EXPECT_EQ(_polygone_source(rect, std::nullopt), (QPolygonF{{0, 0}, {100, 0}, {100, 100}, {0, 100}}));
}

TEST(GpuMeshes, FoldedCellsCoverTheirQuadrilateralOnce) {
  // A concave destination: the mapping cuts the cell into two clipped affine
  // triangles that overlap by a hair; their mesh covers the quadrilateral.
  const QPolygonF dst{QPointF(100, 100), QPointF(300, 100), QPointF(150, 150), QPointF(100, 300)};
  const PieceList ops = _ops_cellule(0, 0, 200, 200, dst);
  ASSERT_EQ(ops.size(), 2u);
  const std::vector<Vertex> v = vertices(sommets_ops(ops));
  EXPECT_GE(v.size(), 6u);
  const double area = target_area(v);
  EXPECT_GE(area, polygon_area(dst) - 1e-6);
  EXPECT_LE(area, polygon_area(dst) * 1.1);
  // Each piece is meshed alone so that its vertices can be checked against its own transform.
  for (const Morceau& piece : ops) {
    for (const Vertex& p : vertices(sommets_ops({piece}))) {
      const QPointF back = piece.t.map(p.source());
      EXPECT_NEAR(back.x(), p.x, 1e-3);
      EXPECT_NEAR(back.y(), p.y, 1e-3);
    }
  }
}

TEST(GpuMeshes, PiecesThatCannotBeDrawnLeaveTheOthersAlone) {
  const Morceau good{QRectF(0, 0, 64, 32), QTransform::fromTranslate(5, 5), std::nullopt};
  const QRectF small(8, 8, 16, 16);
  const Morceau other{small, quad(small, {QPointF(0, 0), QPointF(30, 2), QPointF(28, 20), QPointF(1, 25)}),
                      std::nullopt};
  const Morceau singular{QRectF(0, 0, 64, 32), QTransform::fromScale(0, 1), std::nullopt};
  const Morceau clipped_away{QRectF(0, 0, 64, 32), QTransform(), triangle({100, 0}, {200, 0}, {150, 50})};
  // The clip covers the place where this rectangle stands, so it is the zero width that leaves
  // nothing to draw.
  const Morceau empty_rect{QRectF(10, 10, 0, 20), QTransform(), triangle({0, 0}, {40, 0}, {0, 40})};
  struct Case {
    const char* what;
    PieceList ops;
    PieceList drawable;
  };
  const Case cases[] = {
      {"empty list", {}, {}},
      {"singular transform", {good, singular, other}, {good, other}},
      {"clip outside", {clipped_away, good}, {good}},
      {"empty rectangle", {other, empty_rect}, {other}},
  };
  for (const Case& c : cases) {
    std::vector<float> expected;
    for (const Morceau& piece : c.drawable) {
      const std::vector<float> one = sommets_ops({piece});
      expected.insert(expected.end(), one.begin(), one.end());
    }
    // Exact equality holds because both sides come from the same function. It also requires the
    // remaining pieces to keep their order.
    EXPECT_EQ(sommets_ops(c.ops), expected) << c.what;
  }
  EXPECT_TRUE(sommets_ops({}).empty());
  EXPECT_EQ(sommets_ops({good}).size(), 6u * FLOTTANTS_PAR_SOMMET);
}

TEST(GpuMeshes, RectanglesAndBlendBands) {
  const TexelBound bound{2, 3, 40, 50};
  struct Case {
    const char* what;
    std::vector<float> data;
    // Per corner in emission order: x, y, first and second source slot.
    std::array<std::array<double, 4>, 6> corners;
    TexelBound borne;
  };
  // Both functions take target edges, not sizes: 10, 20, 110, 70 is 100 wide and 50 high. A band
  // puts its blend value in the first source slot and 0 in the second; the flag selects the axis,
  // so with true the value goes from 0.25 at y 900 to 0.75 at y 1080.
  const Case cases[] = {
      {"rect without bound", sommets_rect(10, 20, 110, 70, 0, 0, 1920, 1080),
       {{{10, 20, 0, 0}, {110, 20, 1920, 0}, {110, 70, 1920, 1080},
         {10, 20, 0, 0}, {110, 70, 1920, 1080}, {10, 70, 0, 1080}}},
       SANS_BORNE},
      {"rect with bound", sommets_rect(0, 0, 8, 4, 2.5, 3.5, 40.5, 50.5, bound),
       {{{0, 0, 2.5, 3.5}, {8, 0, 40.5, 3.5}, {8, 4, 40.5, 50.5},
         {0, 0, 2.5, 3.5}, {8, 4, 40.5, 50.5}, {0, 4, 2.5, 50.5}}},
       bound},
      {"horizontal band", sommets_degrade(0, 0, 192, 1080, false, 1.0, 0.0),
       {{{0, 0, 1, 0}, {192, 0, 0, 0}, {192, 1080, 0, 0},
         {0, 0, 1, 0}, {192, 1080, 0, 0}, {0, 1080, 1, 0}}},
       SANS_BORNE},
      {"vertical band", sommets_degrade(0, 900, 1920, 1080, true, 0.25, 0.75),
       {{{0, 900, 0.25, 0}, {1920, 900, 0.25, 0}, {1920, 1080, 0.75, 0},
         {0, 900, 0.25, 0}, {1920, 1080, 0.75, 0}, {0, 1080, 0.75, 0}}},
       SANS_BORNE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Vertex> v = vertices(c.data);
    ASSERT_EQ(v.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
      // Exact comparison works because the numbers in the table, such as 2.5 and 0.25, are
      // represented exactly as floats. A value like 0.1 would differ from its double.
      EXPECT_EQ(v[i].x, c.corners[i][0]) << "vertex " << i;
      EXPECT_EQ(v[i].y, c.corners[i][1]) << "vertex " << i;
      EXPECT_EQ(v[i].sw, c.corners[i][2]) << "vertex " << i;
      EXPECT_EQ(v[i].tw, c.corners[i][3]) << "vertex " << i;
      EXPECT_EQ(v[i].w, 1.0) << "vertex " << i;
      EXPECT_EQ(v[i].borne, c.borne) << "vertex " << i;
    }
  }
}

}  // namespace
}  // namespace tvx
