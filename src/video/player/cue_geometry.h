// The cue geometry on output windows: how much a picture tilted in perspective must
// be enlarged to still cover its surface, and where a preview window draws its
// surface. apply_geometry and _surface_rect are members of OutputCommonMixin
// (output_common.h); they are defined with these helpers.
#pragma once

#include <QRect>
#include <QSize>

#include "core/settings_surface.h"

namespace tvx {

inline constexpr double OVERSCAN_MAX = 8.0;

// The smallest uniform enlargement (with a 2 % margin, at most 8) that lets a picture
// tilted by rx and ry (radians) still cover a w x h rectangle; rz, in the picture's
// own plane, never enlarges. 1.0 without tilt.
double _compute_overscan_for(double rx, double ry, double rz, double w, double h);

// The surface's stored rectangle, each side at least 1 (output pixels).
QRect stored_surface_rect(const VideoSurface& surface);

// A preview window of `window` size shows the whole surface: its stored rectangle
// scaled to fit, proportions kept, centred.
QRect preview_surface_rect(const VideoSurface& surface, QSize window);

}  // namespace tvx
