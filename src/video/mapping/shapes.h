// Surface shapes: the shape kinds, the box a shape sits in on its surface, the turn
// of a box point into a surface pixel, and the closed outline of every shape.
// Pure functions without Qt, so the outputs, test patterns and editors share them.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "core/settings_surface.h"

namespace tvx {

// FORMES (every value of a surface's forme) is in core/settings_surface.h.
inline constexpr std::array<std::string_view, 2> FORMES_SPHERIQUES{"boule", "cylindre"};
inline constexpr std::array<std::string_view, 3> FORMES_MASQUES{"rectangle", "triangle", "polygone"};
inline constexpr std::array<std::string_view, 2> AXES{"vertical", "horizontal"};

template <std::size_t N>
constexpr bool in_table(const std::array<std::string_view, N>& table, std::string_view value) {
  for (std::string_view entry : table) {
    if (entry == value) return true;
  }
  return false;
}

// A point of a plane: surface pixels, box coordinates or fractions, as the caller says.
struct Point2D {
  double x = 0.0;
  double y = 0.0;
  bool operator==(const Point2D&) const = default;
};

// Closed by its first point repeated at the end; empty when there is no shape.
using Outline = std::vector<Point2D>;

// The shape box in surface pixels: centre and half sizes. Not bounded by the surface.
struct ShapeBox {
  double cx = 0.0;
  double cy = 0.0;
  double hw = 0.0;
  double hh = 0.0;
  bool operator==(const ShapeBox&) const = default;
};

// The box from the surface's forme_largeur, forme_hauteur, forme_dx and forme_dy.
ShapeBox boite_surface(const VideoSurface& surface, double sw, double sh);
// The box from explicit fractions of the area; nothing clamped.
ShapeBox disque_dans_surface(double sw, double sh, double largeur, double hauteur, double dx = 0.0, double dy = 0.0);
// A box point (−1..1 each way) to a surface pixel, turned clockwise on the output by
// rotation degrees about the box centre, in pixels.
Point2D vers_pixels(double x, double y, const ShapeBox& boite, double rotation = 0.0);
// The closed outline in box coordinates; empty for "aucune" or an unknown name.
Outline sommets_forme(std::string_view forme, double cotes = 5);
// The closed outline in surface pixels.
Outline contour_forme(std::string_view forme, const ShapeBox& boite, double rotation = 0.0, double cotes = 5);
// Width-to-height ratio, in pixels, of the box in which the shape is regular.
double proportions_regulieres(std::string_view forme, double cotes = 5);
// Vertices to draw: 3 for a triangle, else cotes truncated, at least 3.
int _cotes(std::string_view forme, double cotes);
// Bounding box of the regular n-gon inscribed in the unit circle, vertex at the top.
ShapeBox _cadre_polygone(int n);
// A point of that inscribed n-gon, stretched so the n-gon fills its box.
Point2D _remplir_boite(double x, double y, int n);

}  // namespace tvx
