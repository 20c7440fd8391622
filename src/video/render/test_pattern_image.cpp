/*
 * Paints alignment patterns into images and strokes a surface's shape onto an output that is
 * already drawn. The two halves share no state: build_pattern_image returns a picture with the
 * overlay colour that suits it, and _dessiner_forme_mire takes its colour as an argument. The
 * plain patterns place their marks from one set of measures, while the rainbow is built elsewhere.
 */
#include "video/render/test_pattern_image.h"

#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <algorithm>

#include "video/mapping/shape_traces.h"
#include "video/mapping/shapes.h"
#include "video/mapping/vector_state.h"
#include "video/render/pattern_marks.h"
#include "video/render/rainbow_pattern.h"

namespace tvx {

namespace {

struct PlainColours {
  QColor background;
  QColor foreground;
  QColor grid;
};

PlainColours plain_colours(std::string_view kind) {
  if (kind == "dark") return {QColor(0, 0, 0), QColor(255, 255, 255), QColor(80, 80, 80)};
  return {QColor(255, 255, 255), QColor(0, 0, 0), QColor(180, 180, 180)};
}

QImage build_plain_pattern(const PlainColours& colours, int sw, int sh) {
  QImage img(sw, sh, QImage::Format_RGB32);
  // A failed allocation leaves nothing to paint on; the null image goes back and
  // build_pattern_image turns it into no pattern.
  if (img.isNull()) return img;
  img.fill(colours.background);
  const PatternMeasures m = pattern_measures(sw, sh);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);

  // The grid goes first so that the cross, label and corners lie over it.
  p.setPen(QPen(colours.grid, 1));
  draw_grid(p, m);

  p.setPen(QPen(colours.foreground, 2));
  draw_cross(p, m);

  p.setFont(m.label_font());
  p.drawText(m.label_anchor(), m.label_text());

  p.setPen(QPen(colours.foreground, m.corner_thickness));
  draw_corners(p, m);
  p.end();
  return img;
}

}  // namespace

std::optional<PatternImage> build_pattern_image(std::string_view kind, int sw, int sh) {
  if (kind.empty() || sw <= 0 || sh <= 0) return std::nullopt;
  PatternImage pattern;
  if (kind == "rainbow") {
    pattern.image = _build_rainbow_pattern(sw, sh);
    pattern.shape_colour = QColor(255, 255, 255);
  } else {
    const PlainColours colours = plain_colours(kind);
    pattern.image = build_plain_pattern(colours, sw, sh);
    pattern.shape_colour = colours.foreground;
  }
  // A size the toolkit cannot allocate: the window keeps what it showed.
  if (pattern.image.isNull()) return std::nullopt;
  return pattern;
}

void _dessiner_forme_mire(QPainter& p, const VideoSurface& surface, double sx, double sy, double sw, double sh,
                          const QColor& couleur) {
  const std::string_view forme = surface.forme;
  if (forme == "aucune") return;
  // Runs right after the chain's fills, and the traces are trigonometry.
  clear_vector_upper_state();
  const ShapeBox boite = boite_surface(surface, sw, sh);
  const double rotation = surface.forme_rotation;

  // The save pairs with the restore at the end, so the caller's painter keeps its own opacity, pen
  // and hints.
  p.save();
  p.setOpacity(1.0);
  p.setRenderHint(QPainter::Antialiasing, true);

  p.setPen(QPen(couleur, 1));
  for (const Polyline& line : lignes_forme(forme, surface.forme_axe)) {
    QPolygonF poly;
    poly.reserve(static_cast<qsizetype>(line.size()));
    for (const Point2D& q : line) {
      // The box is worked out from the size alone, so the rectangle's origin is added to each
      // point here.
      const Point2D px = vers_pixels(q.x, q.y, boite, rotation);
      poly.append(QPointF(sx + px.x, sy + px.y));
    }
    p.drawPolyline(poly);
  }

  // The width grows with the shorter side by whole-number division: 1080 gives 3, and anything
  // under 900 stays at 2.
  p.setPen(QPen(couleur, std::max(2, static_cast<int>(std::min(sw, sh)) / 300)));
  QPolygonF outline;
  // These points already include the box and rotation, unlike the interior lines, so only the
  // origin is added.
  for (const Point2D& q : contour_forme(forme, boite, rotation, surface.forme_cotes)) {
    outline.append(QPointF(sx + q.x, sy + q.y));
  }
  p.drawPolyline(outline);
  p.restore();
}

}  // namespace tvx
