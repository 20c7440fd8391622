#include "video/mapping/sphere_projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace tvx {

namespace {

constexpr double DEG = std::numbers::pi / 180.0;
constexpr double TWO_PI = 2.0 * std::numbers::pi;
// A narrower fisheye would divide by zero (0) or turn the image inside out (below 0).
constexpr double MIN_FISHEYE_FOV = 1.0;

// Keeps rounding errors out of the domains of acos and asin.
double clamp_unit(double t) { return std::max(-1.0, std::min(1.0, t)); }

double half_field(double fov_deg) { return std::max(MIN_FISHEYE_FOV, fov_deg) / 2.0 * DEG; }

[[noreturn]] void unknown_format(std::string_view fmt) {
  throw std::invalid_argument("format sphérique inconnu : '" + std::string(fmt) + "'");
}

}  // namespace

Vec _rot_x(const Vec& v, double a) {
  const double c = std::cos(a);
  const double s = std::sin(a);
  return {v.x, c * v.y + s * v.z, -s * v.y + c * v.z};
}

Vec _rot_y(const Vec& v, double a) {
  const double c = std::cos(a);
  const double s = std::sin(a);
  return {c * v.x + s * v.z, v.y, -s * v.x + c * v.z};
}

Vec _rot_z(const Vec& v, double a) {
  const double c = std::cos(a);
  const double s = std::sin(a);
  return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
}

Vec direction_contenu(const Vec& n, double lacet, double tangage, double roulis) {
  const Vec rolled = _rot_z(n, roulis * DEG);
  const Vec pitched = _rot_x(rolled, tangage * DEG);
  return _rot_y(pitched, lacet * DEG);
}

Vec direction_physique(const Vec& d, double lacet, double tangage, double roulis) {
  const Vec unyawed = _rot_y(d, -lacet * DEG);
  const Vec unpitched = _rot_x(unyawed, -tangage * DEG);
  return _rot_z(unpitched, -roulis * DEG);
}

std::optional<Vec> point_boule(double x, double y) {
  const double r2 = x * x + y * y;
  if (r2 > 1.0) return std::nullopt;
  // The disc's y points down, the ball's Y up.
  return Vec{x, -y, std::sqrt(std::max(0.0, 1.0 - r2))};
}

std::optional<Point2D> _fisheye(const Vec& d, double fov_deg) {
  const double theta = std::acos(clamp_unit(d.z));
  const double r = theta / half_field(fov_deg);
  if (r > 1.0) return std::nullopt;
  const double phi = std::atan2(-d.y, d.x);
  return Point2D{0.5 + 0.5 * r * std::cos(phi), 0.5 + 0.5 * r * std::sin(phi)};
}

std::optional<Vec> _direction_fisheye(double u, double v, double fov_deg) {
  const double dx = (u - 0.5) * 2.0;
  const double dy = (v - 0.5) * 2.0;
  const double r = std::hypot(dx, dy);
  if (r > 1.0) return std::nullopt;
  const double theta = r * half_field(fov_deg);
  const double phi = std::atan2(dy, dx);
  const double s = std::sin(theta);
  return Vec{s * std::cos(phi), -s * std::sin(phi), std::cos(theta)};
}

std::optional<Point2D> uv_source(std::string_view fmt, const Vec& d, double fov) {
  if (fmt == "equirect") {
    const double lon = std::atan2(d.x, d.z);
    const double lat = std::asin(clamp_unit(d.y));
    return Point2D{0.5 + lon / TWO_PI, 0.5 - lat / std::numbers::pi};
  }
  if (fmt == "domemaster") return _fisheye(d, fov);
  if (fmt == "dual_fisheye") {
    // Each direction is read from the lens whose axis is nearest; z == 0 is the front's.
    if (d.z >= 0.0) {
      const std::optional<Point2D> p = _fisheye(d, fov);
      if (!p) return std::nullopt;
      return Point2D{p->x * 0.5, p->y};
    }
    // The back lens sees the media turned half a turn about Y.
    const std::optional<Point2D> p = _fisheye({-d.x, d.y, -d.z}, fov);
    if (!p) return std::nullopt;
    return Point2D{0.5 + p->x * 0.5, p->y};
  }
  unknown_format(fmt);
}

std::optional<Vec> direction_source(std::string_view fmt, double u, double v, double fov) {
  if (fmt == "equirect") {
    const double lon = (u - 0.5) * TWO_PI;
    const double lat = (0.5 - v) * std::numbers::pi;
    const double c = std::cos(lat);
    return Vec{c * std::sin(lon), std::sin(lat), c * std::cos(lon)};
  }
  if (fmt == "domemaster") return _direction_fisheye(u, v, fov);
  if (fmt == "dual_fisheye") {
    // A lens wider than 180 degrees has an outer ring that the other lens paints: it
    // gives nothing here, so every point of the ball comes from one lens both ways.
    if (u < 0.5) {
      const std::optional<Vec> d = _direction_fisheye(u * 2.0, v, fov);
      if (d && d->z >= 0.0) return d;
      return std::nullopt;
    }
    const std::optional<Vec> back = _direction_fisheye((u - 0.5) * 2.0, v, fov);
    if (!back) return std::nullopt;
    const Vec d{-back->x, back->y, -back->z};
    if (d.z < 0.0) return d;
    return std::nullopt;
  }
  unknown_format(fmt);
}

std::optional<Point2D> projeter(std::string_view fmt, double x, double y, double lacet, double tangage,
                                double roulis, double fov, bool miroir) {
  if (miroir) x = -x;
  const std::optional<Vec> n = point_boule(x, y);
  if (!n) return std::nullopt;
  return uv_source(fmt, direction_contenu(*n, lacet, tangage, roulis), fov);
}

}  // namespace tvx
