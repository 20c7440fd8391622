#include <gtest/gtest.h>

#include "checks.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "video/mapping/pieces.h"
#include "video/mapping/shape_projection.h"
#include "video/mapping/sphere_pieces.h"

namespace tvx {
namespace {

struct Rig {
  SphereSettings sphere;
  VideoSurface surface;
  double sw = 480;
  double sh = 270;
  int iw = 512;
  int ih = 512;
};

Rig rig(const std::string& fmt, const std::string& forme, int iw, int ih) {
  Rig s;
  s.sphere.format = fmt;
  s.surface.forme = forme;
  s.iw = iw;
  s.ih = ih;
  return s;
}

// Where the service of the shape projection places a source point on the surface.
std::optional<QPointF> placed(const Rig& s, double u, double v) {
  const SphereSettings& c = s.sphere;
  const std::optional<Point2D> r = uv_vers_forme(s.surface.forme, c.format, u, v, s.surface.forme_axe,
                                                 c.lacet, c.tangage, c.roulis, c.fov, c.miroir);
  if (!r) return std::nullopt;
  const Point2D p = vers_pixels(r->x, r->y, boite_surface(s.surface, s.sw, s.sh), s.surface.forme_rotation);
  return QPointF(p.x, p.y);
}

SharedPieces build(OutputGeometry& window, const Rig& s) {
  window._cue_sphere = s.sphere;
  return _sphere_ops(window, s.surface, s.sw, s.sh, s.iw, s.ih);
}

TEST(MappingSpherePieces, SameSettingsSameListAndAnyKeyChangeANewOne) {
  OutputGeometry window;
  const Rig base = rig("domemaster", "boule", 512, 512);
  const SharedPieces first = build(window, base);
  ASSERT_FALSE(first->empty());
  EXPECT_EQ(build(window, base), first);

  // The key holds values: another surface with the same shape and box shares the
  // list, whatever its other fields.
  Rig other = base;
  other.surface.id = "another";
  other.surface.forme_force = 1.0;
  other.surface.warp_enabled = true;
  other.surface.ks_br = {30.0, 30.0};
  EXPECT_EQ(build(window, other), first);

  const std::vector<std::pair<std::string, std::function<void(Rig&)>>> changes{
      {"format", [](Rig& s) { s.sphere.format = "equirect"; }},
      {"fov", [](Rig& s) { s.sphere.fov = 200.0; }},
      {"lacet", [](Rig& s) { s.sphere.lacet = 20.0; }},
      {"tangage", [](Rig& s) { s.sphere.tangage = 20.0; }},
      {"roulis", [](Rig& s) { s.sphere.roulis = 20.0; }},
      {"miroir", [](Rig& s) { s.sphere.miroir = true; }},
      {"sw", [](Rig& s) { s.sw = 640; }},
      {"sh", [](Rig& s) { s.sh = 360; }},
      {"iw", [](Rig& s) { s.iw = 1024; }},
      {"ih", [](Rig& s) { s.ih = 1024; }},
      {"forme", [](Rig& s) { s.surface.forme = "cylindre"; }},
      {"forme_axe", [](Rig& s) { s.surface.forme_axe = "horizontal"; }},
      {"forme_rotation", [](Rig& s) { s.surface.forme_rotation = 30.0; }},
      {"forme_dx", [](Rig& s) { s.surface.forme_dx = 0.1; }},
      {"forme_hauteur", [](Rig& s) { s.surface.forme_hauteur = 0.8; }},
  };
  SharedPieces previous = first;
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    Rig s = base;
    change(s);
    const PieceList before = *previous;
    const SharedPieces next = build(window, s);
    EXPECT_NE(next, previous);
    EXPECT_EQ(build(window, s), next);
    ASSERT_EQ(previous->size(), before.size());  // a list handed out never changes
    EXPECT_EQ(previous->back().t, before.back().t);
    previous = next;
  }
}

TEST(MappingSpherePieces, AnErrorLeavesTheCacheAsItWas) {
  OutputGeometry window;
  const Rig good = rig("equirect", "boule", 512, 256);
  const SharedPieces kept = build(window, good);
  const std::optional<SphereKey> key = window._sphere_cache_cle;
  ASSERT_TRUE(key.has_value());

  Rig bad_format = good;
  bad_format.sphere.format = "cubemap";
  expect_message([&] { build(window, bad_format); }, "format sphérique inconnu : 'cubemap'");
  Rig flat_shape = good;
  flat_shape.surface.forme = "rectangle";
  expect_message([&] { build(window, flat_shape); }, "forme sans projection : 'rectangle'");

  EXPECT_EQ(window._sphere_cache_cle, key);
  EXPECT_EQ(window._sphere_cache_ops, kept);
  window._cue_sphere = good.sphere;
  EXPECT_EQ(_sphere_ops(window, good.surface, good.sw, good.sh, good.iw, good.ih), kept);
}

TEST(MappingSpherePieces, GridPerFormat) {
  // Every piece is a grid cell or one of its quarters down to depth 6; the largest
  // pieces are the grid cells themselves.
  struct Case {
    std::string fmt;
    std::string forme;
    int nu;
    int nv;
  };
  const std::vector<Case> cases{{"domemaster", "boule", 64, 64},
                                {"equirect", "boule", 96, 48},
                                {"dual_fisheye", "boule", 96, 48},
                                {"equirect", "cylindre", 96, 48}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fmt + " on " + c.forme);
    OutputGeometry window;
    const Rig s = rig(c.fmt, c.forme, 1536, 768);
    const SharedPieces ops = build(window, s);
    double widest = 0.0;
    double tallest = 0.0;
    for (const Morceau& m : *ops) {
      widest = std::max(widest, m.rect.width());
      tallest = std::max(tallest, m.rect.height());
      const double cells = std::log2(s.iw / c.nu / m.rect.width());
      ASSERT_NEAR(cells, std::round(cells), 1e-9);
      ASSERT_NEAR(std::log2(s.ih / c.nv / m.rect.height()), cells, 1e-9);
    }
    EXPECT_NEAR(widest, static_cast<double>(s.iw) / c.nu, 1e-9);
    EXPECT_NEAR(tallest, static_cast<double>(s.ih) / c.nv, 1e-9);
  }
  // The lit half of an upright column shows the middle half of an equirectangular
  // frame, u = 0.25 to 0.75, every row: 48 x 48 whole grid cells and nothing else.
  OutputGeometry window;
  const SharedPieces column = build(window, rig("equirect", "cylindre", 1536, 768));
  ASSERT_EQ(column->size(), 48u * 48u);
  const auto expect_rect = [](const QRectF& got, const QRectF& want) {
    EXPECT_NEAR(got.x(), want.x(), 1e-9);
    EXPECT_NEAR(got.y(), want.y(), 1e-9);
    EXPECT_NEAR(got.width(), want.width(), 1e-9);
    EXPECT_NEAR(got.height(), want.height(), 1e-9);
  };
  expect_rect(column->front().rect, QRectF(384, 0, 16, 16));
  expect_rect(column->back().rect, QRectF(1136, 752, 16, 16));
}

// A cell's edges as the splitting computes them, halving from its grid cell: the same
// doubles, so a corner on the lit outline is lit here too.
std::pair<double, double> halved(int first, int span, int cells) {
  const int grid = first / 64;
  double lo = static_cast<double>(grid) / cells;
  double hi = static_cast<double>(grid + 1) / cells;
  int lo_index = grid * 64;
  for (int size = 64; size > span;) {
    const double mid = (lo + hi) / 2.0;
    size /= 2;
    if (first >= lo_index + size) {
      lo = mid;
      lo_index += size;
    } else {
      hi = mid;
    }
  }
  return {lo, hi};
}

// The place of a cell in drawing order: its grid cell row by row, then its quarters
// top-left, top-right, bottom-left, bottom-right, each one's own quarters first.
std::tuple<int, int, long> drawing_rank(int finest_i, int finest_j) {
  long code = 0;
  for (int bit = 5; bit >= 0; --bit) {
    code = code * 4 + ((finest_j >> bit) & 1) * 2 + ((finest_i >> bit) & 1);
  }
  return {finest_j / 64, finest_i / 64, code};
}

TEST(MappingSpherePieces, PiecesFollowTheSplittingRulesInDrawingOrder) {
  std::vector<Rig> rigs;
  rigs.push_back(rig("domemaster", "boule", 1024, 1024));
  {
    // Turned so that some grid cells lie wholly outside the lit lens circles while a
    // piece of a circle shows inside them.
    Rig s = rig("dual_fisheye", "boule", 1536, 768);
    s.sphere.lacet = 13.0;
    s.sphere.roulis = 7.0;
    rigs.push_back(s);
  }
  {
    Rig s = rig("equirect", "cylindre", 1536, 768);
    s.surface.forme_axe = "horizontal";
    s.sphere.tangage = 20.0;
    s.sphere.miroir = true;
    rigs.push_back(s);
  }
  {
    // The poles of an equirectangular frame: a whole row of corners on one point,
    // pushed apart before the transform is formed.
    Rig s = rig("equirect", "boule", 1536, 768);
    s.surface.forme_rotation = 30.0;
    s.surface.forme_dx = 0.05;
    s.sphere.lacet = 45.0;
    rigs.push_back(s);
  }
  for (const Rig& s : rigs) {
    SCOPED_TRACE(s.sphere.format + " on " + s.surface.forme);
    OutputGeometry window;
    const SharedPieces ops = build(window, s);
    ASSERT_FALSE(ops->empty());
    const bool wide = s.sphere.format != "domemaster";
    const int fine_u = (wide ? 96 : 64) * 64;
    const int fine_v = (wide ? 48 : 64) * 64;
    std::tuple<int, int, long> last{-1, -1, -1};
    int pushed = 0;
    int deepest = 0;
    int in_hidden_grid_cells = 0;
    for (const Morceau& m : *ops) {
      ASSERT_FALSE(m.decoupe.has_value());
      const int i0 = static_cast<int>(std::lround(m.rect.left() / s.iw * fine_u));
      const int j0 = static_cast<int>(std::lround(m.rect.top() / s.ih * fine_v));
      const int span = static_cast<int>(std::lround(m.rect.width() / s.iw * fine_u));
      ASSERT_EQ(span, static_cast<int>(std::lround(m.rect.height() / s.ih * fine_v)));
      const int depth = 6 - static_cast<int>(std::lround(std::log2(span)));
      ASSERT_GE(depth, 0);
      ASSERT_LE(depth, PROFONDEUR_MAX);
      deepest = std::max(deepest, depth);

      const auto rank = drawing_rank(i0, j0);
      ASSERT_LT(last, rank) << "out of order at " << m.rect.x() << "," << m.rect.y();
      last = rank;

      const auto [uL, uR] = halved(i0, span, fine_u / 64);
      const auto [vT, vB] = halved(j0, span, fine_v / 64);
      // The source rectangle is exactly the cell's.
      EXPECT_NEAR(m.rect.left(), uL * s.iw, 1e-9);
      EXPECT_NEAR(m.rect.right(), uR * s.iw, 1e-9);
      EXPECT_NEAR(m.rect.bottom(), vB * s.ih, 1e-9);

      // All four corners land; a split cell's parent had a corner that did not, and
      // below the grid that parent also had one that did.
      std::optional<QPointF> tl = placed(s, uL, vT), tr = placed(s, uR, vT), br = placed(s, uR, vB),
                             bl = placed(s, uL, vB);
      ASSERT_TRUE(tl && tr && br && bl);
      if (depth >= 1) {
        const int parent = span * 2;
        const auto [pL, pR] = halved(i0 - i0 % parent, parent, fine_u / 64);
        const auto [pT, pB] = halved(j0 - j0 % parent, parent, fine_v / 64);
        int hidden = 0;
        for (auto [u, v] : {std::pair{pL, pT}, {pR, pT}, {pR, pB}, {pL, pB}}) {
          hidden += placed(s, u, v) ? 0 : 1;
        }
        EXPECT_GE(hidden, 1);
        const auto [gL, gR] = halved(i0 - i0 % 64, 64, fine_u / 64);
        const auto [gT, gB] = halved(j0 - j0 % 64, 64, fine_v / 64);
        if (!placed(s, gL, gT) && !placed(s, gR, gT) && !placed(s, gR, gB) && !placed(s, gL, gB)) {
          ++in_hidden_grid_cells;
        }
        if (depth >= 2) {
          EXPECT_LE(hidden, 3);
        }
      }

      // The transform carries the source corners onto the placed corners, pushed
      // apart where they nearly coincide, then 0.6 px further from their centre.
      QPointF a = *tl, b = *tr, c = *br, d = *bl;
      if (std::abs(a.x() - b.x()) + std::abs(a.y() - b.y()) < 0.25 ||
          std::abs(d.x() - c.x()) + std::abs(d.y() - c.y()) < 0.25) {
        ++pushed;
      }
      std::tie(a, b) = ecarte(a, b, d, c);
      std::tie(d, c) = ecarte(d, c, a, b);
      const QPolygonF want = _elargir(QPolygonF{a, b, c, d}, 0.6);
      const QPolygonF src{m.rect.topLeft(), m.rect.topRight(), m.rect.bottomRight(), m.rect.bottomLeft()};
      for (int k = 0; k < 4; ++k) {
        const QPointF got = m.t.map(src[k]);
        ASSERT_NEAR(got.x(), want[k].x(), 1e-6) << "corner " << k;
        ASSERT_NEAR(got.y(), want[k].y(), 1e-6) << "corner " << k;
      }
    }
    // Every rig has an outline to trace, down to the deepest level.
    EXPECT_EQ(deepest, PROFONDEUR_MAX);
    // A grid cell whose four corners are hidden is still split once.
    if (s.sphere.format == "dual_fisheye") {
      EXPECT_GT(in_hidden_grid_cells, 0);
    }
    if (s.sphere.format == "equirect" && s.surface.forme == "boule") {
      EXPECT_GT(pushed, 0);
    }
  }
}

TEST(MappingSpherePieces, NearlyCoincidentCornersArePushedApart) {
  struct Case {
    QPointF a, b;
    QPointF want_a, want_b;
  };
  // Opposite edge (0, 50) -> (100, 50): 2 % of it is (2, 0).
  const std::vector<Case> cases{
      {{10, 10}, {10.1, 10.1}, {8, 10}, {12.1, 10.1}},    // 0.2 apart
      {{10, 10}, {10, 10}, {8, 10}, {12, 10}},            // one point
      {{0, 0}, {0.125, 0.125}, {0, 0}, {0.125, 0.125}},   // exactly 0.25 apart: kept
      {{0, 0}, {30, 0}, {0, 0}, {30, 0}},
  };
  for (const Case& c : cases) {
    const auto [a, b] = ecarte(c.a, c.b, {0, 50}, {100, 50});
    EXPECT_NEAR(a.x(), c.want_a.x(), 1e-12);
    EXPECT_NEAR(a.y(), c.want_a.y(), 1e-12);
    EXPECT_NEAR(b.x(), c.want_b.x(), 1e-12);
    EXPECT_NEAR(b.y(), c.want_b.y(), 1e-12);
  }
}

TEST(MappingSpherePieces, RenderedFrameFillsTheShapeWithoutCracks) {
  // A frame red on its left half and blue on its right, drawn onto a black surface
  // image: the shape is covered without a crack, nothing is painted outside it, and
  // the sides land where the projection puts them.
  struct Case {
    std::string fmt;
    std::string forme;
    bool miroir;
    std::function<bool(double, double)> inside;  // surface pixel centre well inside
    std::function<bool(double, double)> outside;
  };
  const double cx = 240;
  const double cy = 135;
  const auto disc = [=](double margin) {
    return [=](double x, double y) { return std::hypot(x - cx, y - cy) < 135 - margin; };
  };
  const auto off_disc = [=](double x, double y) { return std::hypot(x - cx, y - cy) > 137; };
  const std::vector<Case> cases{
      {"domemaster", "boule", false, disc(2), off_disc},
      {"domemaster", "boule", true, disc(2), off_disc},
      {"equirect", "boule", false, disc(2), off_disc},
      // The column's lit half fills its box, x = 105 to 375.
      {"equirect", "cylindre", false,
       [](double x, double y) { return x > 107 && x < 373 && y > 2 && y < 268; },
       [](double x, double) { return x < 103 || x > 377; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fmt + " on " + c.forme + (c.miroir ? " mirrored" : ""));
    QImage frame(c.fmt == "domemaster" ? 512 : 1024, 512, QImage::Format_RGB32);
    frame.fill(Qt::red);
    {
      QPainter p(&frame);
      p.fillRect(frame.width() / 2, 0, frame.width() / 2, frame.height(), Qt::blue);
    }
    QImage out(480, 270, QImage::Format_RGB32);
    out.fill(Qt::black);
    OutputGeometry window;
    window._cue_sphere.format = c.fmt;
    window._cue_sphere.miroir = c.miroir;
    VideoSurface surface;
    surface.forme = c.forme;
    {
      QPainter p(&out);
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      p.translate(1000, 1000);  // replaced by every piece's own transform
      _render_sphere(p, frame, window, surface, 480, 270);
      EXPECT_TRUE(p.transform().isIdentity());
    }
    int cracks = 0;
    int overflow = 0;
    int wrong_side = 0;
    for (int y = 0; y < out.height(); ++y) {
      for (int x = 0; x < out.width(); ++x) {
        const double px = x + 0.5;
        const double py = y + 0.5;
        const QColor col = out.pixelColor(x, y);
        if (c.inside(px, py)) {
          if (col.red() + col.blue() < 250) ++cracks;
          // Media right (+X) shows on the right of a ball seen from outside, unless mirrored.
          if (std::abs(px - cx) > 4) {
            const bool right_blue = (px > cx) != c.miroir;
            if (right_blue ? col.blue() < 200 : col.red() < 200) ++wrong_side;
          }
        }
        if (c.outside(px, py) && col != Qt::black) ++overflow;
      }
    }
    EXPECT_EQ(cracks, 0);
    EXPECT_EQ(overflow, 0);
    if (c.forme == "boule") {
      EXPECT_EQ(wrong_side, 0);
    }
  }
}

}  // namespace
}  // namespace tvx
