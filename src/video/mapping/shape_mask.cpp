/*
 * Turns a surface's shape into the masking of its picture, either painted straight onto a painter
 * or baked into two images. One outline path in output pixels feeds it all: it helps bound the
 * images, clips the white of laisse and is cut out of the black of noir. Both routes get their
 * black from fill_outside_shape, so they agree on what counts as outside.
 */
#include "video/mapping/shape_mask.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPolygonF>

#include "video/mapping/shapes.h"

namespace tvx {

QPainterPath _chemin_masque(const VideoSurface& surface, double sx, double sy, double sw, double sh) {
  const Outline points =
      contour_forme(surface.forme, boite_surface(surface, sw, sh), surface.forme_rotation, surface.forme_cotes);
  QPolygonF polygon;
  polygon.reserve(static_cast<qsizetype>(points.size()));
  for (const Point2D& p : points) polygon.append(QPointF(sx + p.x, sy + p.y));
  QPainterPath path;
  if (polygon.isEmpty()) return path;
  path.addPolygon(polygon);
  path.closeSubpath();  // the outline ends on its first point: no segment added
  return path;
}

void fill_outside_shape(QPainter& painter, const QPainterPath& masque, const QRectF& surface_rect) {
  // The painter's clip and transform still apply here, so a clip left on the outline would hide
  // the black.
  painter.save();
  painter.setOpacity(1.0);
  painter.setRenderHint(QPainter::Antialiasing, true);
  QPainterPath outside;
  outside.addRect(surface_rect);
  painter.fillPath(outside.subtracted(masque), QColor(0, 0, 0));
  painter.restore();
}

std::optional<MaskLayers> calques_masque_forme(const VideoSurface& surface, int sx, int sy, int sw, int sh,
                                               const QRect& borne) {
  const QPainterPath masque = _chemin_masque(surface, sx, sy, sw, sh);
  const QRectF zone = masque.boundingRect().united(QRectF(sx, sy, sw, sh));
  // Bounds worked in reals, cut to borne before they become pixels: a shape box far
  // beyond the window never overflows an int.
  const double left = borne.left();
  const double top = borne.top();
  const double right = left + borne.width();
  const double bottom = top + borne.height();
  // Rounded outward to keep partly covered pixels: 10.4 to 20.2 becomes 10 to 21, 11 pixels wide.
  const double x0 = std::max(left, std::floor(zone.left()));
  const double y0 = std::max(top, std::floor(zone.top()));
  const double x1 = std::min(right, std::ceil(zone.left() + zone.width()));
  const double y1 = std::min(bottom, std::ceil(zone.top() + zone.height()));
  if (!(x1 > x0) || !(y1 > y0)) return std::nullopt;
  const int ix = static_cast<int>(x0);
  const int iy = static_cast<int>(y0);
  const int w = static_cast<int>(x1 - x0);
  const int h = static_cast<int>(y1 - y0);

  MaskLayers layers{ix, iy, QImage(w, h, QImage::Format_RGBA8888_Premultiplied),
                    QImage(w, h, QImage::Format_RGBA8888_Premultiplied)};
  // A new QImage holds uninitialised pixels, so each layer is cleared before it is painted.
  layers.laisse.fill(Qt::transparent);
  {
    // The same aliased clip as the software path's picture.
    QPainter painter(&layers.laisse);
    painter.translate(-ix, -iy);
    // Set after the translation, because Qt reads the clip path in the painter's current
    // coordinates, here output pixels.
    painter.setClipPath(masque);
    painter.fillRect(QRect(ix, iy, w, h), QColor(255, 255, 255));
  }
  layers.noir.fill(Qt::transparent);
  {
    QPainter painter(&layers.noir);
    painter.translate(-ix, -iy);
    fill_outside_shape(painter, masque, QRectF(sx, sy, sw, sh));
  }
  return layers;
}

}  // namespace tvx
