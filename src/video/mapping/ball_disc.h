// The disc of a ball: where a pixel of spherical media or a media longitude and
// latitude lands on it, and the ball's test pattern (outline, meridians, parallels)
// drawn with the very computation that places the video.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "video/mapping/shapes.h"

namespace tvx {

// An open line, drawn point to point.
using Polyline = std::vector<Point2D>;

// The ball's test pattern on its disc: the closed outline (181 points) and the
// meridians then the parallels.
struct BallPattern {
  Outline contour;
  std::vector<Polyline> lignes;
};

// Source pixel to disc point, the inverse of projeter with the same settings. Empty
// when the pixel carries nothing or lands on the hidden face. Throws
// std::invalid_argument for a format outside FORMATS.
std::optional<Point2D> uv_vers_disque(std::string_view fmt, double u, double v, double lacet = 0.0,
                                      double tangage = 0.0, double roulis = 0.0, double fov = 180.0,
                                      bool miroir = false);
// Media longitude and latitude (degrees) to disc point; empty on the hidden face.
std::optional<Point2D> vers_disque(double lon_deg, double lat_deg, double lacet = 0.0, double tangage = 0.0,
                                   double roulis = 0.0);
// The test pattern in the neutral orientation, a line every pas degrees. Throws
// std::invalid_argument for pas 0; a negative pas gives the outline alone.
BallPattern lignes_mire(int pas = 30);

}  // namespace tvx
