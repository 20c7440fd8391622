#include "video/render/rainbow_pattern.h"

#include <QPainter>
#include <QPen>
#include <array>

#include "video/render/pattern_marks.h"

namespace tvx {

namespace {

constexpr int GRADIENT_STEPS = 12;

// Wide in black, then narrow in white: white with a one-pixel black border either
// side, readable over every hue.
template <typename Draw>
void outlined(QPainter& p, int width, Draw draw) {
  p.setPen(QPen(QColor(0, 0, 0), width + 2));
  draw();
  p.setPen(QPen(QColor(255, 255, 255), width));
  draw();
}

}  // namespace

QLinearGradient _rainbow_gradient(int w) {
  QLinearGradient gradient(0, 0, w, 0);
  for (int i = 0; i <= GRADIENT_STEPS; ++i) {
    const int hue = static_cast<int>(360.0 * i / GRADIENT_STEPS) % 360;
    gradient.setColorAt(static_cast<double>(i) / GRADIENT_STEPS, QColor::fromHsv(hue, 255, 230));
  }
  return gradient;
}

QImage _build_rainbow_pattern(int sw, int sh) {
  QImage img(sw, sh, QImage::Format_RGB32);
  if (img.isNull()) return img;
  const PatternMeasures m = pattern_measures(sw, sh);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(0, 0, sw, sh, QBrush(_rainbow_gradient(sw)));

  outlined(p, 1, [&] { draw_grid(p, m); });
  outlined(p, 2, [&] { draw_cross(p, m); });
  outlined(p, m.corner_thickness, [&] { draw_corners(p, m); });

  // Eight black copies one pixel around the white one make its outline.
  static constexpr std::array<QPoint, 8> RING{QPoint(-1, -1), QPoint(-1, 1), QPoint(1, -1), QPoint(1, 1),
                                              QPoint(0, 1),   QPoint(0, -1), QPoint(1, 0),  QPoint(-1, 0)};
  const QString text = m.label_text();
  const QPoint anchor = m.label_anchor();
  p.setFont(m.label_font());
  p.setPen(QColor(0, 0, 0));
  for (const QPoint& offset : RING) p.drawText(anchor + offset, text);
  p.setPen(QColor(255, 255, 255));
  p.drawText(anchor, text);
  p.end();
  return img;
}

}  // namespace tvx
