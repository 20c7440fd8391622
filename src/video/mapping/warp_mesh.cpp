/*
 * Computes where the vertices of a warped surface land: _sommets_warp walks the fine mesh row by
 * row and adds, for each vertex, the position from grid_base_point, the offset from
 * interpolated_offset and the surface's origin. Offsets are stored in reference pixels and scaled
 * to the drawn size as they are read, so one set of points serves any output size. The size checks
 * come before any indexing, because control_offset clamps its indices to the grid and not to the
 * vector's length.
 */
#include "video/mapping/warp_mesh.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

#include "video/mapping/shape_mapping.h"

namespace tvx {

namespace {

// One-dimensional Catmull-Rom between b and c_, with a and d as outer neighbours that only shape
// the slope. It gives exactly b at t = 0 and c_ at t = 1, so the curve passes through its control
// points.
double catmull(double a, double b, double c_, double d, double t) {
  const double t2 = t * t;
  const double t3 = t * t * t;
  return 0.5 * (2 * b + (-a + c_) * t + (2 * a - 5 * b + 4 * c_ - d) * t2 + (-a + 3 * b - 3 * c_ + d) * t3);
}

// With zero cells, grid_base_point would divide by zero and the last cell index, cols - 1, would
// be negative.
void require_grid(int cols, int rows) {
  if (cols < 1 || rows < 1) throw std::invalid_argument("a warp grid needs at least one cell each way");
}

void require_points(const std::vector<WarpPoint>& pts, int cols, int rows) {
  if (pts.size() != static_cast<std::size_t>(cols + 1) * static_cast<std::size_t>(rows + 1)) {
    throw std::invalid_argument("warp points do not match the grid");
  }
}

// A control point's offset in surface pixels; points beyond the edge copy the edge,
// which gives the splines their outer neighbours.
QPointF control_offset(const std::vector<WarpPoint>& pts, int cols, int rows, int c, int r, double sw,
                       double sh) {
  c = std::max(0, std::min(cols, c));
  r = std::max(0, std::min(rows, r));
  const WarpPoint& p = pts[static_cast<std::size_t>(r) * (cols + 1) + c];
  return {p[0] / WARP_REF_W * sw, p[1] / WARP_REF_H * sh};
}

}  // namespace

std::vector<WarpPoint> _effective_warp_points(const VideoSurface& surface) {
  std::vector<WarpPoint> pts = surface.warp_points;
  const int cols = surface._effective_cols();
  const int rows = surface._effective_rows();
  if (pts.size() != static_cast<std::size_t>(cols + 1) * static_cast<std::size_t>(rows + 1)) return pts;
  const auto add = [&pts](std::size_t i, const std::array<double, 2>& ks) {
    pts[i][0] += ks[0];
    pts[i][1] += ks[1];
  };
  // Index of the bottom-left point in the row-by-row list: for cols = 2 and rows = 1 the four
  // corners are 0, 2, 3 and 5.
  const std::size_t last_row = static_cast<std::size_t>(rows) * (cols + 1);
  add(0, surface.ks_tl);
  add(cols, surface.ks_tr);
  add(last_row, surface.ks_bl);
  add(last_row + cols, surface.ks_br);
  return pts;
}

// The first entry of FORMES counts as no bending, and a name outside the table is treated the same
// way. A force of zero or below also leaves the grid straight.
bool plaquage_grille_actif(const VideoSurface* surface) {
  if (surface == nullptr) return false;
  if (surface->forme == FORMES[0] || !in_table(FORMES, surface->forme)) return false;
  return surface->forme_force > 0.0;
}

QPointF grid_base_point(const VideoSurface& surface, bool plaquage, int cols, int rows, double fc,
                        double fr, double sw, double sh) {
  const double u = fc / cols;
  const double v = fr / rows;
  if (plaquage) {
    const Point2D p = plaquage_vers_pixels(surface, sw, sh, u, v);
    return {p.x, p.y};
  }
  return {u * sw, v * sh};
}

QPointF interpolated_offset(const std::vector<WarpPoint>& pts, int cols, int rows, bool bezier,
                            double fc, double fr, double sw, double sh) {
  require_grid(cols, rows);
  require_points(pts, cols, rows);
  // Within the grid, so the cell index below is always defined (NaN counts as 0).
  fc = std::max(0.0, std::min(fc, static_cast<double>(cols)));
  // The argument order matters: comparisons with NaN are false, so min passes the NaN on and max
  // then keeps its first argument, 0.0.
  fr = std::max(0.0, std::min(fr, static_cast<double>(rows)));
  // On the right and bottom edges the last cell holds the point, at t = 1.
  const int c0 = std::min(static_cast<int>(fc), cols - 1);
  const int r0 = std::min(static_cast<int>(fr), rows - 1);
  // Fractions within the cell: with cols = 4, fc = 2.25 gives cell 2 and tu = 0.25, while fc = 4
  // gives cell 3 and tu = 1.
  const double tu = fc - c0;
  const double tv = fr - r0;
  const auto P = [&](int c, int r) { return control_offset(pts, cols, rows, c, r, sw, sh); };
  if (!bezier) {
    const QPointF a = P(c0, r0), b = P(c0 + 1, r0), c = P(c0, r0 + 1), d = P(c0 + 1, r0 + 1);
    const QPointF h = a + (b - a) * tu;
    const QPointF l = c + (d - c) * tu;
    return h + (l - h) * tv;
  }
  // Four rows of four control points surround the cell. Each row is first reduced to its value at
  // tu, then the four results are blended at tv. In the first column dc = -1 reads column 0 again.
  QPointF row_values[4];
  for (int dr = -1; dr <= 2; ++dr) {
    QPointF q[4];
    for (int dc = -1; dc <= 2; ++dc) q[dc + 1] = P(c0 + dc, r0 + dr);
    row_values[dr + 1] = {catmull(q[0].x(), q[1].x(), q[2].x(), q[3].x(), tu),
                          catmull(q[0].y(), q[1].y(), q[2].y(), q[3].y(), tu)};
  }
  const QPointF* w = row_values;
  return {catmull(w[0].x(), w[1].x(), w[2].x(), w[3].x(), tv),
          catmull(w[0].y(), w[1].y(), w[2].y(), w[3].y(), tv)};
}

WarpMesh _sommets_warp(const VideoSurface& surface, const std::vector<WarpPoint>* pts, int cols, int rows,
                       bool bezier, int subdiv, bool plaquage, double sx, double sy, double sw, double sh) {
  require_grid(cols, rows);
  if (subdiv < 1) throw std::invalid_argument("a warp mesh needs at least one step per cell");
  if (pts != nullptr) require_points(*pts, cols, rows);
  WarpMesh mesh;
  mesh.nvx = cols * subdiv + 1;
  mesh.nvy = rows * subdiv + 1;
  mesh.points.reserve(static_cast<std::size_t>(mesh.nvx) * mesh.nvy);
  for (int vy = 0; vy < mesh.nvy; ++vy) {
    for (int vx = 0; vx < mesh.nvx; ++vx) {
      // Vertex to grid units: with subdiv = 4, vx = 6 is fc = 1.5, and multiples of 4 fall exactly
      // on control points.
      const double fc = static_cast<double>(vx) / subdiv;
      const double fr = static_cast<double>(vy) / subdiv;
      const QPointF b = grid_base_point(surface, plaquage, cols, rows, fc, fr, sw, sh);
      const QPointF o = pts ? interpolated_offset(*pts, cols, rows, bezier, fc, fr, sw, sh) : QPointF();
      mesh.points.emplace_back(sx + b.x() + o.x(), sy + b.y() + o.y());
    }
  }
  return mesh;
}

}  // namespace tvx
