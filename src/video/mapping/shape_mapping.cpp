#include "video/mapping/shape_mapping.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tvx {

namespace {

constexpr double PI = std::numbers::pi;

// Odd, fixed at 0 and ±1. Plain: the middle spreads and the rim tightens, as a picture
// on a ball seen from the front; hollow: the inverse, for the inside of a dome.
double loi(double r, bool creux) {
  r = std::max(-1.0, std::min(1.0, r));
  if (!creux) return std::sin(r * PI / 2.0);
  return (2.0 / PI) * std::asin(r);
}

// Each concentric square of the picture goes onto the concentric polygon of the same
// size, at the same angle from the centre.
Point2D onto_polygon(double x, double y, int n) {
  const double s = std::max(std::abs(x), std::abs(y));
  if (s < 1e-12) return _remplir_boite(0.0, 0.0, n);
  const double theta = std::atan2(y, x);
  const double sector = 2.0 * PI / n;
  // The top vertex sits at −π/2 because y points down.
  const double m = -PI / 2.0 + sector / 2.0;
  double phi = std::fmod(theta - m, sector);
  if (phi < 0.0) phi += sector;
  if (phi >= sector) phi -= sector;  // fmod's rounding can land exactly on sector
  if (phi > sector / 2.0) phi -= sector;
  const double rho = std::cos(PI / n) / std::cos(phi);
  return _remplir_boite((s * rho) * std::cos(theta), (s * rho) * std::sin(theta), n);
}

}  // namespace

Point2D plaquer_forme(std::string_view forme, double x, double y, std::string_view axe, int cotes,
                      bool creux) {
  if (forme == "boule") {
    // Elliptical square-to-disc: corners to the circle at 45 degrees, edge middles to
    // its four extreme points.
    const double xd = x * std::sqrt(std::max(0.0, 1.0 - y * y / 2.0));
    const double yd = y * std::sqrt(std::max(0.0, 1.0 - x * x / 2.0));
    const double r = std::hypot(xd, yd);
    if (r < 1e-12) return {0.0, 0.0};
    const double k = loi(r, creux) / r;
    return {xd * k, yd * k};
  }
  if (forme == "cylindre") {
    if (axe == "horizontal") return {x, loi(y, creux)};
    return {loi(x, creux), y};
  }
  if (forme == "triangle" || forme == "polygone") return onto_polygon(x, y, _cotes(forme, cotes));
  return {x, y};
}

Point2D plaquage_vers_pixels(const VideoSurface& surface, double sw, double sh, double u, double v) {
  const double t = std::max(0.0, std::min(1.0, surface.forme_force));
  const double px = u * sw;
  const double py = v * sh;
  if (t == 0.0 || surface.forme == FORMES[0] || !in_table(FORMES, surface.forme)) return {px, py};
  const Point2D f = plaquer_forme(surface.forme, u * 2.0 - 1.0, v * 2.0 - 1.0, surface.forme_axe,
                                  surface.forme_cotes);
  const Point2D c = vers_pixels(f.x, f.y, boite_surface(surface, sw, sh), surface.forme_rotation);
  return {px + (c.x - px) * t, py + (c.y - py) * t};
}

}  // namespace tvx
