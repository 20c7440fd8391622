#include "video/mapping/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/models/geometry_ranges.h"

namespace tvx {

namespace {

constexpr double DEG = std::numbers::pi / 180.0;

// Vertex i of the n-gon inscribed in the unit circle, the first at the top, then
// clockwise on the output (y points down).
Point2D inscribed_vertex(int i, int n) {
  const double a = (-90.0 + 360.0 * i / n) * DEG;
  return {std::cos(a), std::sin(a)};
}

}  // namespace

ShapeBox boite_surface(const VideoSurface& surface, double sw, double sh) {
  return disque_dans_surface(sw, sh, surface.forme_largeur, surface.forme_hauteur, surface.forme_dx,
                             surface.forme_dy);
}

ShapeBox disque_dans_surface(double sw, double sh, double largeur, double hauteur, double dx, double dy) {
  return {sw * (0.5 + dx), sh * (0.5 + dy), sw * largeur / 2.0, sh * hauteur / 2.0};
}

Point2D vers_pixels(double x, double y, const ShapeBox& boite, double rotation) {
  double px = boite.cx + x * boite.hw;
  double py = boite.cy + y * boite.hh;
  if (rotation != 0.0) {
    const double a = rotation * DEG;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double dx = px - boite.cx;
    const double dy = py - boite.cy;
    px = boite.cx + dx * c - dy * s;
    py = boite.cy + dx * s + dy * c;
  }
  return {px, py};
}

int _cotes(std::string_view forme, double cotes) {
  if (forme == "triangle") return 3;
  // Truncated toward zero; a NaN or a huge value from a caller counts as the minimum
  // rather than as undefined behaviour of the cast. At most the sides a surface stores,
  // so that a caller's count never makes an outline of a billion points.
  if (!(std::abs(cotes) < 1e9)) return MIN_POLYGON_SIDES;
  return std::clamp(static_cast<int>(std::trunc(cotes)), MIN_POLYGON_SIDES, MAX_POLYGON_SIDES);
}

ShapeBox _cadre_polygone(int n) {
  double min_x = 0, max_x = 0, min_y = 0, max_y = 0;
  for (int i = 0; i < n; ++i) {
    const Point2D v = inscribed_vertex(i, n);
    if (i == 0 || v.x < min_x) min_x = v.x;
    if (i == 0 || v.x > max_x) max_x = v.x;
    if (i == 0 || v.y < min_y) min_y = v.y;
    if (i == 0 || v.y > max_y) max_y = v.y;
  }
  return {(max_x + min_x) / 2.0, (max_y + min_y) / 2.0, (max_x - min_x) / 2.0, (max_y - min_y) / 2.0};
}

Point2D _remplir_boite(double x, double y, int n) {
  const ShapeBox box = _cadre_polygone(n);
  return {(x - box.cx) / box.hw, (y - box.cy) / box.hh};
}

double proportions_regulieres(std::string_view forme, double cotes) {
  if (forme == "triangle" || forme == "polygone") {
    const ShapeBox box = _cadre_polygone(_cotes(forme, cotes));
    return box.hw / box.hh;
  }
  return 1.0;
}

Outline sommets_forme(std::string_view forme, double cotes) {
  Outline points;
  if (forme == "boule") {
    points.reserve(181);
    for (int degrees = 0; degrees < 360; degrees += 2) {
      points.push_back({std::cos(degrees * DEG), std::sin(degrees * DEG)});
    }
  } else if (forme == "rectangle" || forme == "cylindre") {
    points = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  } else if (forme == "triangle" || forme == "polygone") {
    const int n = _cotes(forme, cotes);
    const ShapeBox box = _cadre_polygone(n);
    points.reserve(n + 1);
    for (int i = 0; i < n; ++i) {
      const Point2D v = inscribed_vertex(i, n);
      points.push_back({(v.x - box.cx) / box.hw, (v.y - box.cy) / box.hh});
    }
  } else {
    return points;
  }
  points.push_back(points.front());
  return points;
}

Outline contour_forme(std::string_view forme, const ShapeBox& boite, double rotation, double cotes) {
  Outline points = sommets_forme(forme, cotes);
  for (Point2D& p : points) p = vers_pixels(p.x, p.y, boite, rotation);
  return points;
}

}  // namespace tvx
