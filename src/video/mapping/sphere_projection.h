// Spherical media on a ball: which pixel of a domemaster, equirectangular or dual
// fisheye frame lights each point of the disc the projector sees, and which direction
// of the media a source pixel carries. Orthographic model: the projector lights the
// hemisphere facing it. Pure functions without Qt, cheap enough to be called for
// every cell corner of a spherical piece list.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "video/mapping/shapes.h"

namespace tvx {

inline constexpr std::array<std::string_view, 3> FORMATS{"domemaster", "equirect", "dual_fisheye"};

// A point of the ball (X right, Y up, Z toward the projector) or a media direction in
// the media's own frame with the same axes. Callers pass unit vectors.
struct Vec {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  bool operator==(const Vec&) const = default;
};

// Disc point (x right, y down, unit circle the ball's outline) to source pixel (u, v)
// in fractions of the image. Empty outside the disc, where the format is not looked
// at, and where the media has nothing. Throws std::invalid_argument for a format
// outside FORMATS.
std::optional<Point2D> projeter(std::string_view fmt, double x, double y, double lacet = 0.0,
                                double tangage = 0.0, double roulis = 0.0, double fov = 180.0,
                                bool miroir = false);
// Media direction to source pixel; empty where the media has nothing in that direction.
std::optional<Point2D> uv_source(std::string_view fmt, const Vec& d, double fov = 180.0);
// Source pixel to media direction; empty outside a fisheye circle and for the ring of a
// dual fisheye lens that the other lens paints.
std::optional<Vec> direction_source(std::string_view fmt, double u, double v, double fov = 180.0);
// Ball point to the media direction shown there: roll, then pitch, then yaw.
Vec direction_contenu(const Vec& n, double lacet, double tangage, double roulis);
// Media direction to the ball point showing it: the exact inverse of direction_contenu.
Vec direction_physique(const Vec& d, double lacet, double tangage, double roulis);
// Disc point to the ball point on the lit hemisphere; empty outside the disc.
std::optional<Vec> point_boule(double x, double y);

// Equidistant fisheye circle, lens axis +Z: direction to (u, v) within the circle,
// empty beyond the field of view. A field below 1 degree counts as 1 degree.
std::optional<Point2D> _fisheye(const Vec& d, double fov_deg);
// Its inverse: (u, v) within the circle to a direction, empty outside the circle.
std::optional<Vec> _direction_fisheye(double u, double v, double fov_deg);
// v turned by a radians about X, Y or Z.
Vec _rot_x(const Vec& v, double a);
Vec _rot_y(const Vec& v, double a);
Vec _rot_z(const Vec& v, double a);

}  // namespace tvx
