// Which corrections a surface applies (warp, keystone, edge blend) and its edge-blend
// bands: one definition, so both renderers decide and draw alike.
#pragma once

#include <vector>

#include "core/settings_surface.h"

class QPainter;

namespace tvx {

struct GeometryState {
  bool has_warp = false;   // the warp grid is on and complete
  bool has_ks = false;     // a keystone corner is moved
  bool has_blend = false;  // at least one blend side is set
  bool operator==(const GeometryState&) const = default;
};

// No surface: nothing applies. The grid is not completed here.
GeometryState etat_geometrie(const VideoSurface* surface);

// A strip along one edge of a surface, in output pixels, filled with black whose
// opacity runs linearly from a0 at the start edge (x0, or y0 when vertical) to a1 at
// the end edge, constant along the other axis.
struct BandeBlend {
  double x0 = 0.0;
  double y0 = 0.0;
  double x1 = 0.0;
  double y1 = 0.0;
  bool vertical = false;
  double a0 = 0.0;
  double a1 = 0.0;
  bool operator==(const BandeBlend&) const = default;
};

// At most one band a side, in the order left, right, top, bottom; opaque on the
// surface's own edge. Fractions are taken within 0 to 1.
std::vector<BandeBlend> bandes_blend(const VideoSurface& surface, double sx, double sy, double sw, double sh);

// The software drawing of a band: a linear gradient of black along its axis. Draws
// with the painter's own transform and opacity.
void draw_blend_band(QPainter& painter, const BandeBlend& band);

}  // namespace tvx
