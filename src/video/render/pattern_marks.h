// The marks that every test pattern draws over its background: grid, centre cross and
// circle, corner marks and size label, with their measures in whole pixels of the
// pattern's size. Shared by the plain and the rainbow patterns.
//
// Threads: any thread that may paint on a QImage; no state.
#pragma once

#include <QFont>
#include <QPoint>
#include <QString>

class QPainter;

namespace tvx {

inline constexpr int PATTERN_GRID_COLUMNS = 20;
// Courier New's metrics twin, named first so the label measures the same on every
// machine that has the font package the install script brings.
inline constexpr const char* PATTERN_LABEL_FAMILY = "Liberation Mono";

struct PatternMeasures {
  int sw = 1;
  int sh = 1;
  int rows = 1;
  int cx = 0;
  int cy = 0;
  int arm = 0;  // half length of the cross, diameter of the circle
  int label_points = 9;
  int margin = 0;  // inset of the corner marks
  int corner_arm = 0;
  int corner_thickness = 2;

  // Line c of 0..PATTERN_GRID_COLUMNS, line r of 0..rows; the last ones lie on the far edges.
  int column_x(int c) const;
  int row_y(int r) const;
  // The label's baseline start: right of the cross's arm, below the centre line.
  QPoint label_anchor() const { return {cx + arm + 8, cy + label_points}; }
  QString label_text() const;
  QFont label_font() const;
};

PatternMeasures pattern_measures(int sw, int sh);

// Each draws with the painter's current pen.
void draw_grid(QPainter& p, const PatternMeasures& m);
void draw_cross(QPainter& p, const PatternMeasures& m);  // sets no brush first
void draw_corners(QPainter& p, const PatternMeasures& m);

}  // namespace tvx
