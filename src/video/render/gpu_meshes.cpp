#include "video/render/gpu_meshes.h"

#include <cmath>

#include <QTransform>

namespace tvx {

static_assert(VERTEX_ATTRIBUTES[2].offset_bytes + VERTEX_ATTRIBUTES[2].floats * 4 ==
              VERTEX_STRIDE_BYTES);

namespace {

using Vertex = std::array<float, FLOTTANTS_PAR_SOMMET>;

Vertex vertex(double x, double y, double sw, double tw, double w, const TexelBound& borne) {
  return {static_cast<float>(x),        static_cast<float>(y),        static_cast<float>(sw),
          static_cast<float>(tw),       static_cast<float>(w),        static_cast<float>(borne[0]),
          static_cast<float>(borne[1]), static_cast<float>(borne[2]), static_cast<float>(borne[3])};
}

void append(std::vector<float>& out, const Vertex& v) { out.insert(out.end(), v.begin(), v.end()); }

// Corners given as top-left, top-right, bottom-right, bottom-left; emitted as the two
// triangles (0, 1, 2) and (0, 2, 3).
std::vector<float> two_triangles(const std::array<Vertex, 4>& corners) {
  std::vector<float> out;
  out.reserve(6 * FLOTTANTS_PAR_SOMMET);
  for (const std::size_t i : {0u, 1u, 2u, 0u, 2u, 3u}) append(out, corners[i]);
  return out;
}

}  // namespace

QPolygonF _polygone_source(const QRectF& rect, const std::optional<QPainterPath>& decoupe) {
  const double left = rect.left();
  const double top = rect.top();
  const double right = left + rect.width();
  const double bottom = top + rect.height();
  const QPolygonF corners{QPointF(left, top), QPointF(right, top), QPointF(right, bottom),
                          QPointF(left, bottom)};
  if (!decoupe) return corners;
  // The software window clips while the piece's transform is set, so the path is in
  // the same source pixels as the rectangle.
  QPolygonF region = decoupe->toFillPolygon().intersected(corners);
  if (region.size() > 1 && region.first() == region.last()) region.removeLast();
  return region;
}

std::vector<float> sommets_ops(const PieceList& ops) {
  std::vector<float> out;
  out.reserve(ops.size() * 6 * FLOTTANTS_PAR_SOMMET);  // most pieces are one quadrilateral
  std::vector<Vertex> region_vertices;
  for (const Morceau& piece : ops) {
    bool invertible = false;
    const QTransform inverse = piece.t.inverted(&invertible);
    if (!invertible) continue;
    // The source position's weight is affine in the target position: interpolated
    // linearly by the rasteriser and divided per fragment, it gives the exact inverse.
    const double a = inverse.m13();
    const double b = inverse.m23();
    const double c = inverse.m33();
    const QRectF& r = piece.rect;
    // The rectangle rounded outwards to whole texels, as the painter reads it.
    const TexelBound borne{std::floor(r.left()), std::floor(r.top()),
                           std::ceil(r.left() + r.width()) - 1.0,
                           std::ceil(r.top() + r.height()) - 1.0};
    const QPolygonF region = _polygone_source(r, piece.decoupe);
    if (region.size() < 3) continue;

    region_vertices.clear();
    for (const QPointF& p : region) {
      const QPointF d = piece.t.map(p);
      const double w = a * d.x() + b * d.y() + c;
      region_vertices.push_back(vertex(d.x(), d.y(), p.x() * w, p.y() * w, w, borne));
    }
    // The region is convex (a clip triangle cut by the rectangle): a fan covers it.
    for (std::size_t i = 1; i + 1 < region_vertices.size(); ++i) {
      append(out, region_vertices[0]);
      append(out, region_vertices[i]);
      append(out, region_vertices[i + 1]);
    }
  }
  return out;
}

std::vector<float> sommets_rect(double x0, double y0, double x1, double y1, double s0, double t0,
                                double s1, double t1, const TexelBound& borne) {
  return two_triangles({vertex(x0, y0, s0, t0, 1.0, borne), vertex(x1, y0, s1, t0, 1.0, borne),
                        vertex(x1, y1, s1, t1, 1.0, borne), vertex(x0, y1, s0, t1, 1.0, borne)});
}

std::vector<float> sommets_degrade(double x0, double y0, double x1, double y1, bool vertical,
                                   double a0, double a1) {
  // Top-left, top-right, bottom-right, bottom-left: the value runs along the band's axis.
  const double tr = vertical ? a0 : a1;
  const double bl = vertical ? a1 : a0;
  return two_triangles({vertex(x0, y0, a0, 0.0, 1.0, SANS_BORNE),
                        vertex(x1, y0, tr, 0.0, 1.0, SANS_BORNE),
                        vertex(x1, y1, a1, 0.0, 1.0, SANS_BORNE),
                        vertex(x0, y1, bl, 0.0, 1.0, SANS_BORNE)});
}

}  // namespace tvx
