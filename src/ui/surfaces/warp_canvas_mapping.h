// Where a surface's warp grid sits on the warp canvas: the fit of the surface into the
// widget with zoom, the widget position of every grid point (the outputs' own
// computation), and the hit tests of points, grid lines and the centre handle. Plain
// values of the surface, the zoom and the widget's size, without a widget.
#pragma once

#include <optional>
#include <vector>

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include "core/settings_surface.h"

namespace tvx::ui {

inline constexpr double WARP_ZOOM_MIN = 0.1;
inline constexpr double WARP_ZOOM_MAX = 8.0;
inline constexpr double WARP_ZOOM_STEP = 1.25;
inline constexpr int HIT_RADIUS = 12;       // widget pixels
inline constexpr int LINE_HIT_RADIUS = 8;   // widget pixels
inline constexpr int PT_RADIUS = 5;         // drawn radius of a point
inline constexpr double WARP_FIT_MARGIN = 48.0;  // widget pixels per axis, both sides together

// A row or a column of the grid, compared as a whole pair.
struct GridLine {
  enum Kind { ROW, COL };
  Kind kind = ROW;
  int n = 0;
  bool operator==(const GridLine&) const = default;
};

// Distance from p to the closed segment a-b.
double _dist_to_segment(QPointF p, QPointF a, QPointF b);

// One look at a surface on a canvas: valid while neither the surface's fields nor the
// canvas size nor the zoom change, so a paint or an event builds one and drops it.
class WarpCanvasMapping {
 public:
  // surface may be null: no surface shown.
  WarpCanvasMapping(const VideoSurface* surface, QSizeF widget, double zoom);

  bool has_surface() const { return surface_ != nullptr; }
  int cols() const { return cols_; }
  int rows() const { return rows_; }
  // Entries of warp_points.
  int point_count() const;

  double _scale() const { return scale_; }
  QPointF _origin_offset() const { return origin_; }
  QRectF _surface_display_rect() const;
  QPointF _grille_display(double fc, double fr, bool decalages = true) const;
  QPointF _point_display(int idx) const;
  // The two halves of _grille_display, in surface pixels (fc and fr held within the
  // grid): the base point, and the interpolated offset (zero for an incomplete grid).
  QPointF base_point(double fc, double fr) const;
  QPointF offset_at(double fc, double fr) const;
  QPointF to_widget(QPointF surface_px) const { return origin_ + surface_px * scale_; }
  // A widget displacement as a displacement of the offsets, in reference pixels.
  QPointF _widget_delta_to_warp_delta(QPointF delta) const;

  // Nearest point within reach, lower index on a tie; -1 for none.
  int _hit_test(QPointF pos) const;
  // Nearest chord within reach, rows before columns on a tie.
  std::optional<GridLine> _hit_test_line(QPointF pos) const;
  std::vector<int> _line_indices(GridLine line) const;
  // Centroid of the displayed points; (0, 0) for an empty grid.
  QPointF _center_display() const;
  bool _hit_test_center(QPointF pos) const;

 private:
  const VideoSurface* surface_;
  double sw_ = 1.0;
  double sh_ = 1.0;
  int cols_ = 1;
  int rows_ = 1;
  double scale_ = 1.0;
  QPointF origin_;
  bool plaquage_ = false;
  bool bezier_ = false;
  // The outputs' control offsets (keystone folded into the corners), read once; empty
  // when the grid does not match its size, which then shows its base alone.
  std::vector<WarpPoint> offsets_;
};

}  // namespace tvx::ui
