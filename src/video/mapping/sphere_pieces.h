// The pieces that wrap spherical media onto a ball or cylinder surface: the source
// frame cut into a grid of cells, each cell's corners placed through the shape
// projection, and a cell with a hidden corner split in four down to a fixed depth so
// the shape's edge comes out clean without placing every pixel.
#pragma once

#include <QPointF>

#include <utility>

#include "core/settings_surface.h"
#include "video/mapping/output_geometry.h"
#include "video/mapping/pieces.h"

class QImage;
class QPainter;

namespace tvx {

// Deepest split of a grid cell: the smallest cell is 1/64 of it each way.
inline constexpr int PROFONDEUR_MAX = 6;

// The spherical pieces of an iw x ih frame on the sw x sh surface image, in drawing
// order, for the window's sphere settings. They carry no clip. The window's list comes
// back itself while the key holds; the window's cache is written only once a list is
// complete, so an error raised by the projection leaves it as it was. Throws
// std::invalid_argument for a shape without projection or a format outside FORMATS
// (callers test _sphere_active first).
SharedPieces _sphere_ops(OutputGeometry& window, const VideoSurface& surface, double sw, double sh, int iw,
                         int ih);

// The two corners a, b of an edge, pushed apart along the opposite edge c -> d (each by
// 2 % of it) when they nearly coincide, so the piece's transform can be formed.
std::pair<QPointF, QPointF> ecarte(const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d);

// Draws the frame through the window's spherical pieces: each piece's transform
// replaces the painter's, and the painter is left without a transform. The caller
// fills the surface image with black first; what no piece covers stays black.
void _render_sphere(QPainter& painter, const QImage& img, OutputGeometry& window, const VideoSurface& surface,
                    double sw, double sh);

}  // namespace tvx
