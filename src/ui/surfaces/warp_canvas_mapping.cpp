/*
 * Turns grid coordinates of a surface into widget positions and finds what lies under a pointer.
 * The constructor fixes scale, origin and control offsets; a position then passes through
 * base_point and offset_at in surface pixels, and to_widget brings their sum onto the canvas. The
 * hit tests measure in widget pixels, so their reach on screen stays the same at every zoom. They
 * accept a missing surface, but base_point reads through the pointer and needs one.
 */
#include "ui/surfaces/warp_canvas_mapping.h"

#include <algorithm>
#include <cmath>

#include "video/mapping/warp_mesh.h"

namespace tvx::ui {

double _dist_to_segment(QPointF p, QPointF a, QPointF b) {
  const double abx = b.x() - a.x();
  const double aby = b.y() - a.y();
  const double len2 = abx * abx + aby * aby;
  // A segment shrunk to a point has no direction, and the division below would be by almost zero.
  if (len2 <= 1e-9) return std::hypot(p.x() - a.x(), p.y() - a.y());
  // t is the foot of the perpendicular as a fraction of a-b, held to the ends. For a = (0, 0), b =
  // (10, 0) and p = (13, 4), 1.3 becomes 1 and the distance is hypot(3, 4) = 5.
  const double t = std::max(0.0, std::min(1.0, ((p.x() - a.x()) * abx + (p.y() - a.y()) * aby) / len2));
  return std::hypot(p.x() - (a.x() + abx * t), p.y() - (a.y() + aby * t));
}

WarpCanvasMapping::WarpCanvasMapping(const VideoSurface* surface, QSizeF widget, double zoom) : surface_(surface) {
  if (!surface_) return;
  sw_ = std::max(1, surface_->surf_w);
  sh_ = std::max(1, surface_->surf_h);
  cols_ = surface_->_effective_cols();
  rows_ = surface_->_effective_rows();
  const double aw = std::max(1.0, widget.width() - WARP_FIT_MARGIN);
  const double ah = std::max(1.0, widget.height() - WARP_FIT_MARGIN);
  // The tighter axis decides. A 1920 x 1080 surface in a 1048 x 588 widget has 1000 x 540 to fill,
  // so the scale is 0.5 at zoom 1 and the origin below is (44, 24).
  scale_ = std::min(aw / sw_, ah / sh_) * zoom;
  origin_ = QPointF((widget.width() - sw_ * scale_) / 2.0, (widget.height() - sh_ * scale_) / 2.0);
  plaquage_ = plaquage_grille_actif(surface_);
  bezier_ = surface_->warp_mode == "bezier";
  const auto expected = static_cast<std::size_t>(cols_ + 1) * static_cast<std::size_t>(rows_ + 1);
  // A grid of 4 x 3 cells needs 5 x 4 = 20 entries. With another count the row-major lookup would
  // not fit, so the offsets stay empty.
  if (surface_->warp_points.size() == expected) offsets_ = _effective_warp_points(*surface_);
}

int WarpCanvasMapping::point_count() const {
  return surface_ ? static_cast<int>(surface_->warp_points.size()) : 0;
}

QRectF WarpCanvasMapping::_surface_display_rect() const {
  return QRectF(origin_.x(), origin_.y(), sw_ * scale_, sh_ * scale_);
}

// point_grille_warp of the outputs, with its offsets read once per look rather than
// once per point: a paint asks for thousands of points.
QPointF WarpCanvasMapping::_grille_display(double fc, double fr, bool decalages) const {
  const QPointF base = base_point(fc, fr);
  return to_widget(decalages ? base + offset_at(fc, fr) : base);
}

QPointF WarpCanvasMapping::base_point(double fc, double fr) const {
  fc = std::max(0.0, std::min(fc, static_cast<double>(cols_)));
  fr = std::max(0.0, std::min(fr, static_cast<double>(rows_)));
  return grid_base_point(*surface_, plaquage_, cols_, rows_, fc, fr, sw_, sh_);
}

QPointF WarpCanvasMapping::offset_at(double fc, double fr) const {
  if (offsets_.empty()) return {0.0, 0.0};
  return interpolated_offset(offsets_, cols_, rows_, bezier_, fc, fr, sw_, sh_);
}

QPointF WarpCanvasMapping::_point_display(int idx) const {
  // Points are stored row by row: with 4 columns of cells, index 7 is column 2 of row 1.
  return _grille_display(idx % (cols_ + 1), idx / (cols_ + 1));
}

QPointF WarpCanvasMapping::_widget_delta_to_warp_delta(QPointF delta) const {
  // Dividing by the displayed size takes out both scale and zoom: a drag across the whole shown
  // width gives WARP_REF_W.
  return {delta.x() * WARP_REF_W / (sw_ * scale_), delta.y() * WARP_REF_H / (sh_ * scale_)};
}

int WarpCanvasMapping::_hit_test(QPointF pos) const {
  if (!surface_) return -1;
  // Distances stay squared. The extra 1 lets the strict comparison accept a point exactly 12
  // pixels away, as 144 < 145.
  double best = HIT_RADIUS * HIT_RADIUS + 1;
  int best_idx = -1;
  for (int i = 0; i < point_count(); ++i) {
    const QPointF p = _point_display(i);
    const double d = (p.x() - pos.x()) * (p.x() - pos.x()) + (p.y() - pos.y()) * (p.y() - pos.y());
    if (d < best) {
      best = d;
      best_idx = i;
    }
  }
  return best_idx;
}

std::optional<GridLine> WarpCanvasMapping::_hit_test_line(QPointF pos) const {
  if (!surface_) return std::nullopt;
  double best = LINE_HIT_RADIUS;
  std::optional<GridLine> line;
  // Takes two neighbouring points of one line. The strict comparison keeps the earlier line on a
  // tie, so the loop order below matters.
  const auto consider = [&](int a, int b, GridLine candidate) {
    const double d = _dist_to_segment(pos, _point_display(a), _point_display(b));
    if (d < best) {
      best = d;
      line = candidate;
    }
  };
  for (int r = 0; r <= rows_; ++r) {
    for (int c = 0; c < cols_; ++c) consider(r * (cols_ + 1) + c, r * (cols_ + 1) + c + 1, {GridLine::ROW, r});
  }
  for (int c = 0; c <= cols_; ++c) {
    for (int r = 0; r < rows_; ++r) consider(r * (cols_ + 1) + c, (r + 1) * (cols_ + 1) + c, {GridLine::COL, c});
  }
  return line;
}

std::vector<int> WarpCanvasMapping::_line_indices(GridLine line) const {
  std::vector<int> out;
  if (line.kind == GridLine::ROW) {
    for (int c = 0; c <= cols_; ++c) out.push_back(line.n * (cols_ + 1) + c);
  } else {
    for (int r = 0; r <= rows_; ++r) out.push_back(r * (cols_ + 1) + line.n);
  }
  return out;
}

QPointF WarpCanvasMapping::_center_display() const {
  const int n = point_count();
  if (n == 0) return {0.0, 0.0};
  double sx = 0.0;
  double sy = 0.0;
  for (int i = 0; i < n; ++i) {
    const QPointF p = _point_display(i);
    sx += p.x();
    sy += p.y();
  }
  return {sx / n, sy / n};
}

bool WarpCanvasMapping::_hit_test_center(QPointF pos) const {
  if (!surface_) return false;
  const QPointF c = _center_display();
  const double d = (c.x() - pos.x()) * (c.x() - pos.x()) + (c.y() - pos.y()) * (c.y() - pos.y());
  // Reaches 16 pixels, a little further than a point, with the limit included.
  return d <= (HIT_RADIUS + 4) * (HIT_RADIUS + 4);
}

}  // namespace tvx::ui
