// Spherical media on a shape with relief: a ball (its disc is the ellipse inscribed in
// the shape box) or a cylinder seen from the front, upright or lying. Links a box point
// to the source pixel that lights it, both ways. Pure functions without Qt.
#pragma once

#include <optional>
#include <string_view>

#include "video/mapping/shapes.h"

namespace tvx {

// A place on the cylinder, in radians: lon around the axis (0 facing the projector,
// ±π/2 the silhouette), lat along it (+π/2 at the column's top).
struct LonLat {
  double lon = 0.0;
  double lat = 0.0;
};

// Box point (−1..1, before the shape's rotation) to source pixel (u, v); empty where
// the point stays black. Throws std::invalid_argument for a shape other than "boule"
// or "cylindre", and for a format outside FORMATS. Any axe other than "horizontal" is
// the upright column.
std::optional<Point2D> projeter_forme(std::string_view forme, std::string_view fmt, double x, double y,
                                      std::string_view axe = "vertical", double lacet = 0.0,
                                      double tangage = 0.0, double roulis = 0.0, double fov = 180.0,
                                      bool miroir = false);
// Source pixel to the box point where it is shown, the inverse of projeter_forme;
// empty when it is not visible. Same errors.
std::optional<Point2D> uv_vers_forme(std::string_view forme, std::string_view fmt, double u, double v,
                                     std::string_view axe = "vertical", double lacet = 0.0, double tangage = 0.0,
                                     double roulis = 0.0, double fov = 180.0, bool miroir = false);
// Box point to cylinder place; empty outside the box (its edges are inside).
std::optional<LonLat> _cylindre_vers_lonlat(double x, double y, std::string_view axe);
// Cylinder place to box point; empty on the hidden half. The latitude is not checked.
std::optional<Point2D> _lonlat_vers_cylindre(double lon, double lat, std::string_view axe);

}  // namespace tvx
