// The traces a test pattern or an editor draws over a surface's shape: its outline
// and, for a ball or a cylinder, the meridians and parallels where spherical media in
// the neutral orientation would put them. Pure functions without Qt.
#pragma once

#include <string_view>
#include <vector>

#include "core/settings_surface.h"
#include "video/mapping/ball_disc.h"
#include "video/mapping/shapes.h"

namespace tvx {

// A shape's outline and interior lines in fractions of its surface.
struct ShapeTraces {
  Outline contour;
  std::vector<Polyline> lignes;
};

// Interior lines in box coordinates, a line every pas degrees; empty for shapes without
// relief. Throws std::invalid_argument for pas 0; a negative pas gives no line.
std::vector<Polyline> lignes_forme(std::string_view forme, std::string_view axe = "vertical", int pas = 30);
// Outline and lines of the surface's shape, computed in its pixels (surf_w × surf_h,
// at least 1 × 1) so that a turn keeps the shape on a surface that is not square, then
// divided by its size. Fractions leave 0..1 where the shape leaves the surface.
ShapeTraces traces_forme_fractions(const VideoSurface& surface);

}  // namespace tvx
