#include "video/mapping/shape_projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "video/mapping/ball_disc.h"
#include "video/mapping/sphere_projection.h"

namespace tvx {

namespace {

constexpr double HALF_PI = std::numbers::pi / 2.0;

// The lying tube is the column turned a quarter turn counterclockwise on the output.
bool lying(std::string_view axe) { return axe == "horizontal"; }

[[noreturn]] void no_projection(std::string_view forme) {
  throw std::invalid_argument("forme sans projection : '" + std::string(forme) + "'");
}

}  // namespace

std::optional<LonLat> _cylindre_vers_lonlat(double x, double y, std::string_view axe) {
  if (lying(axe)) {
    const double column_x = -y;
    y = x;
    x = column_x;
  }
  if (std::abs(x) > 1.0 || std::abs(y) > 1.0) return std::nullopt;
  // The lit half spans the box width with x = sin(lon): the content squeezes toward
  // the sides as the surface turns away.
  return LonLat{std::asin(x), -y * HALF_PI};
}

std::optional<Point2D> _lonlat_vers_cylindre(double lon, double lat, std::string_view axe) {
  if (std::abs(lon) > HALF_PI) return std::nullopt;
  const double x = std::sin(lon);
  const double y = -lat / HALF_PI;
  if (lying(axe)) return Point2D{y, -x};
  return Point2D{x, y};
}

std::optional<Point2D> projeter_forme(std::string_view forme, std::string_view fmt, double x, double y,
                                      std::string_view axe, double lacet, double tangage, double roulis,
                                      double fov, bool miroir) {
  if (forme == "boule") return projeter(fmt, x, y, lacet, tangage, roulis, fov, miroir);
  if (forme != "cylindre") no_projection(forme);
  // Mirrored in the box, before the axis swap, whatever the axis.
  if (miroir) x = -x;
  const std::optional<LonLat> place = _cylindre_vers_lonlat(x, y, axe);
  if (!place) return std::nullopt;
  const double c = std::cos(place->lat);
  const Vec d{c * std::sin(place->lon), std::sin(place->lat), c * std::cos(place->lon)};
  return uv_source(fmt, direction_contenu(d, lacet, tangage, roulis), fov);
}

std::optional<Point2D> uv_vers_forme(std::string_view forme, std::string_view fmt, double u, double v,
                                     std::string_view axe, double lacet, double tangage, double roulis, double fov,
                                     bool miroir) {
  if (forme == "boule") return uv_vers_disque(fmt, u, v, lacet, tangage, roulis, fov, miroir);
  if (forme != "cylindre") no_projection(forme);
  const std::optional<Vec> d = direction_source(fmt, u, v, fov);
  if (!d) return std::nullopt;
  const Vec n = direction_physique(*d, lacet, tangage, roulis);
  const double lon = std::atan2(n.x, n.z);
  const double lat = std::asin(std::max(-1.0, std::min(1.0, n.y)));
  const std::optional<Point2D> p = _lonlat_vers_cylindre(lon, lat, axe);
  if (!p) return std::nullopt;
  // Mirrored after the axis swap, so that this stays the inverse of projeter_forme.
  if (miroir) return Point2D{-p->x, p->y};
  return p;
}

}  // namespace tvx
