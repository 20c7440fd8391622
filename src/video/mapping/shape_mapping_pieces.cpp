#include "video/mapping/shape_mapping_pieces.h"
#include "video/mapping/vector_state.h"

#include <vector>

#include "video/mapping/shape_mapping.h"

namespace tvx {

namespace {

constexpr int N = SHAPE_MAPPING_CELLS;
constexpr double MARGIN = 0.6;  // pixels the destination grows, so cells overlap by a hair

void append_cell(PieceList& ops, const QRectF& rect, const QPolygonF& s, const QPolygonF& d) {
  if (_quad_convexe(d)) {
    QTransform t;
    if (QTransform::quadToQuad(s, d, t)) {
      ops.push_back(Morceau{rect, t, std::nullopt});
      return;
    }
    // Qt refuses some slivers the triangles still carry: cut rather than leave a hole.
  }
  // A projective map of a concave quad sends part of the cell to infinity; two affine
  // triangles cannot overflow. Cut along the diagonal that lies inside.
  const double o1 = _orientation(d[0], d[1], d[2]);
  const double o2 = _orientation(d[0], d[2], d[3]);
  static constexpr int ALONG_02[2][3] = {{0, 1, 2}, {0, 2, 3}};
  static constexpr int ALONG_13[2][3] = {{1, 2, 3}, {1, 3, 0}};
  const auto& triangles = o1 * o2 > 0 ? ALONG_02 : ALONG_13;
  for (const auto& tri : triangles) {
    const QPolygonF st{s[tri[0]], s[tri[1]], s[tri[2]]};
    const std::optional<QTransform> t = _affine_triangle(st, QPolygonF{d[tri[0]], d[tri[1]], d[tri[2]]});
    if (!t) continue;
    // The destination is enlarged already, so the clip is the exact source triangle.
    QPainterPath decoupe;
    decoupe.addPolygon(st);
    decoupe.closeSubpath();
    ops.push_back(Morceau{rect, *t, std::move(decoupe)});
  }
}

}  // namespace

SharedPieces _plaquage_ops(OutputGeometry& window, const VideoSurface& surface, double sw, double sh) {
  ShapeMappingKey cle{sw,
                      sh,
                      surface.forme,
                      surface.forme_axe,
                      surface.forme_cotes,
                      surface.forme_rotation,
                      surface.forme_force,
                      boite_surface(surface, sw, sh)};
  if (window._plaquage_cle && *window._plaquage_cle == cle) return window._plaquage_cache_ops;
  clear_vector_upper_state();

  std::vector<QPointF> grid;
  grid.reserve((N + 1) * (N + 1));
  for (int j = 0; j <= N; ++j) {
    for (int i = 0; i <= N; ++i) {
      const Point2D p =
          plaquage_vers_pixels(surface, sw, sh, static_cast<double>(i) / N, static_cast<double>(j) / N);
      grid.emplace_back(p.x, p.y);
    }
  }
  const auto at = [&grid](int i, int j) { return grid[static_cast<std::size_t>(j * (N + 1) + i)]; };

  auto ops = std::make_shared<PieceList>();
  ops->reserve(N * N);
  for (int j = 0; j < N; ++j) {
    for (int i = 0; i < N; ++i) {
      const QPolygonF d = _elargir(QPolygonF{at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)}, MARGIN);
      const double x0 = (static_cast<double>(i) / N) * sw;
      const double x1 = (static_cast<double>(i + 1) / N) * sw;
      const double y0 = (static_cast<double>(j) / N) * sh;
      const double y1 = (static_cast<double>(j + 1) / N) * sh;
      const QRectF rect(x0, y0, x1 - x0, y1 - y0);
      const QPolygonF s{QPointF(x0, y0), QPointF(x1, y0), QPointF(x1, y1), QPointF(x0, y1)};
      append_cell(*ops, rect, s, d);
    }
  }

  window._plaquage_cle = std::move(cle);
  window._plaquage_cache_ops = std::move(ops);
  return window._plaquage_cache_ops;
}

}  // namespace tvx
