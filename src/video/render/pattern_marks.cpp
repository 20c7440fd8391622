/*
 * Turns a pattern's pixel size into one set of measures, then draws the grid, cross and corner
 * marks from it. pattern_measures comes first; the draw functions only read its result and leave
 * the pen to the caller, so repeated passes with different pens follow the same lines.
 */
#include "video/render/pattern_marks.h"

#include <QPainter>
#include <QStringList>
#include <algorithm>

namespace tvx {

// Scaling from c each time keeps truncation from adding up: at sw = 1366, column 20 is 1366, not
// 20 * 68 = 1360.
int PatternMeasures::column_x(int c) const {
  return static_cast<int>(c * static_cast<double>(sw) / PATTERN_GRID_COLUMNS);
}

int PatternMeasures::row_y(int r) const { return static_cast<int>(r * static_cast<double>(sh) / rows); }

QString PatternMeasures::label_text() const {
  return QString::number(sw) + QStringLiteral(" x ") + QString::number(sh);
}

QFont PatternMeasures::label_font() const {
  QFont font;
  font.setFamilies({QString::fromLatin1(PATTERN_LABEL_FAMILY), QStringLiteral("Courier New")});
  font.setPointSize(label_points);
  return font;
}

PatternMeasures pattern_measures(int sw, int sh) {
  PatternMeasures m;
  m.sw = sw;
  m.sh = sh;
  // Near-square cells: 1920 x 1080 gives 11.25, cut to 11. The minimum of 1 keeps row_y's divisor
  // non-zero.
  m.rows = std::max(1, static_cast<int>(PATTERN_GRID_COLUMNS * static_cast<double>(sh) / sw));
  m.cx = sw / 2;
  m.cy = sh / 2;
  const int side = std::min(sw, sh);
  m.arm = side / 20;
  m.label_points = std::max(9, side / 50);
  m.margin = side / 15;
  m.corner_arm = m.margin / 2;
  m.corner_thickness = std::max(2, side / 150);
  return m;
}

void draw_grid(QPainter& p, const PatternMeasures& m) {
  for (int c = 0; c <= PATTERN_GRID_COLUMNS; ++c) {
    const int x = m.column_x(c);
    p.drawLine(x, 0, x, m.sh);
  }
  for (int r = 0; r <= m.rows; ++r) {
    const int y = m.row_y(r);
    p.drawLine(0, y, m.sw, y);
  }
}

void draw_cross(QPainter& p, const PatternMeasures& m) {
  // A brush left on the painter would fill the circle.
  p.setBrush(Qt::NoBrush);
  p.drawLine(m.cx - m.arm, m.cy, m.cx + m.arm, m.cy);
  p.drawLine(m.cx, m.cy - m.arm, m.cx, m.cy + m.arm);
  p.drawEllipse(m.cx - m.arm / 2, m.cy - m.arm / 2, m.arm, m.arm);
}

void draw_corners(QPainter& p, const PatternMeasures& m) {
  struct Corner {
    int px, py, dx, dy;
  };
  const int far_x = m.sw - m.margin;
  const int far_y = m.sh - m.margin;
  // The signs turn both arms inwards from each corner point.
  const Corner corners[] = {
      {m.margin, m.margin, 1, 1}, {far_x, m.margin, -1, 1}, {m.margin, far_y, 1, -1}, {far_x, far_y, -1, -1}};
  for (const Corner& k : corners) {
    p.drawLine(k.px, k.py, k.px + k.dx * m.corner_arm, k.py);
    p.drawLine(k.px, k.py, k.px, k.py + k.dy * m.corner_arm);
  }
}

}  // namespace tvx
