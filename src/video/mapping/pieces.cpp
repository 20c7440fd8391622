/*
 * Turns a rectangle of a source image and the quadrilateral it must fill into drawable pieces, and
 * paints them. A convex target gets a single perspective transform; another one is cut into two
 * triangles, each with an affine transform and a clip. _dessiner_ops paints a list without
 * recomputing it. Source and target corners must come in the same order, starting from (sx0, sy0).
 */
#include "video/mapping/pieces.h"

#include <QImage>
#include <QPainter>

#include <array>
#include <cmath>
#include <stdexcept>

namespace tvx {

namespace {

void require_quad(const QPolygonF& q) {
  if (q.size() != 4) throw std::invalid_argument("a quadrilateral needs exactly four points");
}

}  // namespace

double _orientation(const QPointF& a, const QPointF& b, const QPointF& c) {
  return (b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x());
}

// The four turns must share one sign, so a mirrored quadrilateral passes too. Aligned or repeated
// corners give a turn near 0 and count as not convex.
bool _quad_convexe(const QPolygonF& q) {
  require_quad(q);
  std::array<double, 4> signes{};
  for (int i = 0; i < 4; ++i) signes[i] = _orientation(q[i], q[(i + 1) % 4], q[(i + 2) % 4]);
  bool all_positive = true;
  bool all_negative = true;
  for (double s : signes) {
    all_positive = all_positive && s > 1e-6;
    all_negative = all_negative && s < -1e-6;
  }
  return all_positive || all_negative;
}

// Inverts the source's edge vectors, then carries them onto the target's: (0,0), (2,0), (0,2) to
// (10,10), (14,10), (10,12) gives det 4, scales 2 and 1, offset (10,10). None when the source
// triangle is flat.
std::optional<QTransform> _affine_triangle(const QPolygonF& s, const QPolygonF& d) {
  if (s.size() < 3 || d.size() < 3) throw std::invalid_argument("a triangle needs three points");
  const double ux = s[1].x() - s[0].x();
  const double uy = s[1].y() - s[0].y();
  const double vx = s[2].x() - s[0].x();
  const double vy = s[2].y() - s[0].y();
  const double det = ux * vy - uy * vx;
  if (std::abs(det) < 1e-12) return std::nullopt;
  const double ia = vy / det;
  const double ib = -vx / det;
  const double ic = -uy / det;
  const double idd = ux / det;
  const double px = d[1].x() - d[0].x();
  const double py = d[1].y() - d[0].y();
  const double qx = d[2].x() - d[0].x();
  const double qy = d[2].y() - d[0].y();
  const double m11 = px * ia + qx * ic;
  const double m21 = px * ib + qx * idd;
  const double m12 = py * ia + qy * ic;
  const double m22 = py * ib + qy * idd;
  const double dx = d[0].x() - (m11 * s[0].x() + m21 * s[0].y());
  const double dy = d[0].y() - (m12 * s[0].x() + m22 * s[0].y());
  return QTransform(m11, m12, m21, m22, dx, dy);
}

// Moves each corner away from the mean of the four by marge along that ray, not per side: with the
// mean at (3,4) and marge 5, (0,0) goes to (-3,-4).
QPolygonF _elargir(const QPolygonF& coins, double marge) {
  require_quad(coins);
  double mx = 0.0;
  double my = 0.0;
  for (const QPointF& c : coins) {
    mx += c.x();
    my += c.y();
  }
  mx /= 4.0;
  my /= 4.0;
  QPolygonF out;
  out.reserve(4);
  for (const QPointF& c : coins) {
    const double dx = c.x() - mx;
    const double dy = c.y() - my;
    const double n = std::hypot(dx, dy);
    const double k = n > 1e-9 ? (n + marge) / n : 1.0;
    out.append(QPointF(mx + dx * k, my + dy * k));
  }
  return out;
}

PieceList _ops_cellule(double sx0, double sy0, double sx1, double sy1, const QPolygonF& dst) {
  require_quad(dst);
  const QRectF rect(sx0, sy0, sx1 - sx0, sy1 - sy0);
  const QPolygonF s{QPointF(sx0, sy0), QPointF(sx1, sy0), QPointF(sx1, sy1), QPointF(sx0, sy1)};
  if (_quad_convexe(dst)) {
    QTransform t;
    if (QTransform::quadToQuad(s, dst, t)) return {Morceau{rect, t, std::nullopt}};
    // Qt's own threshold can refuse a cell the triangles still carry: cut it rather
    // than leave a hole in the picture.
  }
  // Equal signs put corners 1 and 3 on opposite sides of diagonal 0-2. For (0,0), (4,0), (1,1),
  // (0,4) both are 4, so the cut runs through the dent at corner 2.
  const double o0 = _orientation(dst[0], dst[1], dst[2]);
  const double o1 = _orientation(dst[0], dst[2], dst[3]);
  // Cut along the diagonal through the re-entrant corner, which lies inside the cell.
  static constexpr int ALONG_02[2][3] = {{0, 1, 2}, {0, 2, 3}};
  static constexpr int ALONG_13[2][3] = {{1, 2, 3}, {1, 3, 0}};
  const auto& triangles = o0 * o1 > 0 ? ALONG_02 : ALONG_13;
  PieceList ops;
  for (const auto& tri : triangles) {
    const QPolygonF st{s[tri[0]], s[tri[1]], s[tri[2]]};
    const QPolygonF dt{dst[tri[0]], dst[tri[1]], dst[tri[2]]};
    const std::optional<QTransform> t = _affine_triangle(st, dt);
    if (!t) continue;
    const double cx = (st[0].x() + st[1].x() + st[2].x()) / 3.0;
    const double cy = (st[0].y() + st[1].y() + st[2].y()) / 3.0;
    // Grown a little past the diagonal so the two triangles overlap without a crack.
    QPolygonF clip;
    clip.reserve(3);
    // In source coordinates: for the triangle (0,0), (100,0), (100,100), corner (100,0) goes to
    // about (101.2, -1.2), 2 % out from the centroid plus half a pixel per axis.
    for (const QPointF& q : st) {
      const double ex = q.x() > cx ? 0.5 : -0.5;
      const double ey = q.y() > cy ? 0.5 : -0.5;
      clip.append(QPointF(cx + (q.x() - cx) * 1.02 + ex, cy + (q.y() - cy) * 1.02 + ey));
    }
    QPainterPath decoupe;
    decoupe.addPolygon(clip);
    ops.push_back(Morceau{rect, *t, std::move(decoupe)});
  }
  return ops;
}

void _dessiner_ops(QPainter& painter, const QImage& img, const PieceList& ops) {
  painter.save();
  for (const Morceau& m : ops) {
    // Replaces the caller's transform rather than adding to it; the outer restore brings it back.
    painter.setTransform(m.t);
    if (!m.decoupe) {
      painter.drawImage(m.rect, img, m.rect);
      continue;
    }
    // The clip is set under the piece's transform, so it is read in source coordinates, and is
    // undone here or it would cut the next piece too.
    painter.save();
    painter.setClipPath(*m.decoupe, Qt::IntersectClip);
    painter.drawImage(m.rect, img, m.rect);
    painter.restore();
  }
  painter.restore();
}

void _dessiner_cellule(QPainter& painter, const QImage& img, double sx0, double sy0, double sx1,
                       double sy1, const QPolygonF& dst) {
  _dessiner_ops(painter, img, _ops_cellule(sx0, sy0, sx1, sy1, dst));
}

}  // namespace tvx
