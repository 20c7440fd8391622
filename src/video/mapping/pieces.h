// Geometry pieces: the one description of warp, keystone, shape mapping and spherical
// media that both video renderers draw. A piece takes a rectangle of the source image
// through a transform to the output, kept inside a clip path when it has one.
#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>

#include <memory>
#include <optional>
#include <vector>

class QImage;
class QPainter;

namespace tvx {

struct Morceau {
  QRectF rect;                          // source pixels of the image the list was built for
  QTransform t;                         // source to output pixels, projective or affine
  std::optional<QPainterPath> decoupe;  // source pixels; none: no clip
};

using PieceList = std::vector<Morceau>;
// Producers hand back the very same list while their inputs do not change, and never
// change a list once returned: the GPU renderer keeps its mesh as long as the pointer
// is the same.
using SharedPieces = std::shared_ptr<const PieceList>;

// Quadrilaterals hold exactly four points: top-left, top-right, bottom-right,
// bottom-left. A list of the wrong length throws std::invalid_argument.

// Twice the signed area of a, b, c: positive when a → b → c turns clockwise on screen.
double _orientation(const QPointF& a, const QPointF& b, const QPointF& c);
// True when every turn is beyond 1e-6 squared pixels with one sign (either order).
bool _quad_convexe(const QPolygonF& q);
// The affine map sending s[k] onto d[k] (points past the third ignored); none when the
// source triangle is degenerate. A flat destination still gives a (singular) map.
std::optional<QTransform> _affine_triangle(const QPolygonF& s, const QPolygonF& d);
// The corners moved marge further from their centre, so neighbouring cells overlap by
// a hair instead of leaving a rounding crack.
QPolygonF _elargir(const QPolygonF& coins, double marge);
// The pieces carrying the source rectangle onto dst: one projective piece for a
// strictly convex dst, else two affine triangles clipped with a slight overlap.
PieceList _ops_cellule(double sx0, double sy0, double sx1, double sy1, const QPolygonF& dst);
// The reference drawing: each piece's transform replaces the world transform; the
// painter's hints, opacity and clip apply to every piece and are left as they were.
void _dessiner_ops(QPainter& painter, const QImage& img, const PieceList& ops);
void _dessiner_cellule(QPainter& painter, const QImage& img, double sx0, double sy0, double sx1,
                       double sy1, const QPolygonF& dst);

}  // namespace tvx
