// Warp mesh: the fine mesh of output points through which a surface image is drawn.
// Every vertex is an exact base point (the straight grid, or where the shape mapping
// sends that point of the picture) plus an offset interpolated between the grid's
// control points, so a hand offset stays on its control point whatever the shape.
#pragma once

#include <QPointF>

#include <vector>

#include "core/settings_surface.h"

namespace tvx {

// The fine mesh: nvy rows of nvx points from the top, in output pixels.
struct WarpMesh {
  int nvx = 0;
  int nvy = 0;
  std::vector<QPointF> points;
  const QPointF& at(int vx, int vy) const { return points[static_cast<std::size_t>(vy) * nvx + vx]; }
};

// The control offsets with the keystone corners added to the grid's four corners
// (reference pixels, in the order of warp_points); a grid of the wrong size is
// returned as it is, without keystone.
std::vector<WarpPoint> _effective_warp_points(const VideoSurface& surface);

// Whether the shape-mapping aid bends this surface's grid; null gives false.
bool plaquage_grille_actif(const VideoSurface* surface);

// Where the point (fc, fr) of the grid (0..cols, 0..rows) sits before any offset, in
// surface pixels: on the straight grid, or where the shape mapping sends it.
QPointF grid_base_point(const VideoSurface& surface, bool plaquage, int cols, int rows, double fc,
                        double fr, double sw, double sh);

// The offset at (fc, fr), held within the grid, in pixels of a surface drawn sw x sh:
// bilinear, or Catmull-Rom (across, then down) when bezier. pts holds exactly
// (cols + 1) x (rows + 1) control offsets in reference pixels, else std::invalid_argument.
QPointF interpolated_offset(const std::vector<WarpPoint>& pts, int cols, int rows, bool bezier,
                            double fc, double fr, double sw, double sh);

// rows x subdiv + 1 rows of cols x subdiv + 1 points, moved by (sx, sy). pts null:
// every offset zero. surface is read only when plaquage. cols, rows and subdiv of at
// least 1, and pts of the grid's size, else std::invalid_argument.
WarpMesh _sommets_warp(const VideoSurface& surface, const std::vector<WarpPoint>* pts, int cols, int rows,
                       bool bezier, int subdiv, bool plaquage, double sx, double sy, double sw, double sh);

}  // namespace tvx
