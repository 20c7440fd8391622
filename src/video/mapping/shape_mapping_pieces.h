// The pieces that bend a flat surface image into the surface's shape before its
// keystone correction: a 48 x 48 grid of source cells, each placed by the shape-mapping
// aid and enlarged against seams.
#pragma once

#include "core/settings_surface.h"
#include "video/mapping/output_geometry.h"
#include "video/mapping/pieces.h"

namespace tvx {

// Cells across and down.
inline constexpr int SHAPE_MAPPING_CELLS = 48;

// The pieces carrying the sw x sh surface image onto its bent self, in row order from
// the top. A convex cell is one projective piece; a cell squeezed concave (or one Qt
// cannot map) is two affine triangles clipped to their exact source triangles. The
// window's list comes back itself while the key holds.
SharedPieces _plaquage_ops(OutputGeometry& window, const VideoSurface& surface, double sw, double sh);

}  // namespace tvx
