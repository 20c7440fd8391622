// Shape mapping of flat images: the aid that bends an ordinary picture so it fills
// the surface's shape, from strength 0 (unchanged) to 1 (fills the shape exactly).
// Pure functions without Qt; the warp mesh, grid points and shape-mapping pieces
// evaluate them once per grid point when their lists are rebuilt.
#pragma once

#include <string_view>

#include "core/settings_surface.h"
#include "video/mapping/shapes.h"

namespace tvx {

// Where the flat-image point (x, y), −1..1 each way, lands in box coordinates when the
// picture fills the shape. creux takes the inverse radial law (inside of a dome) and
// acts on "boule" and "cylindre" only; a rectangle or an unknown shape keeps (x, y).
Point2D plaquer_forme(std::string_view forme, double x, double y, std::string_view axe = "vertical",
                      int cotes = 5, bool creux = false);

// The surface pixel where the fraction (u, v) of the flat picture lands under the
// surface's shape and strength (forme_force, used within 0..1).
Point2D plaquage_vers_pixels(const VideoSurface& surface, double sw, double sh, double u, double v);

}  // namespace tvx
