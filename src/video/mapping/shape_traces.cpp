/*
 * Builds the outline and relief lines of a surface's shape as fractions of that surface. Ball
 * lines come from lignes_mire, cylinder lines from projecting whole degrees of longitude and
 * latitude; both stay in box coordinates until traces_forme_fractions turns them in pixels and
 * divides by the size.
 */
#include "video/mapping/shape_traces.h"

#include <algorithm>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <utility>

#include "video/mapping/shape_projection.h"

namespace tvx {

namespace {

constexpr double DEG = std::numbers::pi / 180.0;
// Must divide 180 for a parallel to reach both silhouettes: 180 / 3 + 1 gives 61 points.
constexpr int SAMPLE_STEP = 3;  // degrees between two samples of a parallel

// The cylinder's visible half runs to ±90 degrees inclusive, so every sample exists.
Point2D on_cylinder(int lon_deg, int lat_deg, std::string_view axe) {
  return _lonlat_vers_cylindre(lon_deg * DEG, lat_deg * DEG, axe).value();
}

std::vector<Polyline> cylinder_lines(std::string_view axe, int pas) {
  std::vector<Polyline> lines;
  // ±90, the silhouette, is the outline's to draw.
  for (int lon = -90 + pas; lon < 90; lon += pas) {
    // A meridian is straight in the box, so two points are enough: longitude 30 on an upright
    // column sits at x = 0.5.
    lines.push_back({on_cylinder(lon, -90, axe), on_cylinder(lon, 90, axe)});
  }
  for (int lat = -90 + pas; lat < 90; lat += pas) {
    Polyline parallel;
    parallel.reserve(180 / SAMPLE_STEP + 1);
    for (int lon = -90; lon <= 90; lon += SAMPLE_STEP) parallel.push_back(on_cylinder(lon, lat, axe));
    lines.push_back(std::move(parallel));
  }
  return lines;
}

}  // namespace

std::vector<Polyline> lignes_forme(std::string_view forme, std::string_view axe, int pas) {
  if (pas == 0) throw std::invalid_argument("pas de mire nul : les lignes ne peuvent avancer de 0 degré");
  if (forme == "boule") return lignes_mire(pas).lignes;
  // A negative pas would step away from 90, where the loops of cylinder_lines end.
  if (forme != "cylindre" || pas < 0) return {};
  return cylinder_lines(axe, pas);
}

ShapeTraces traces_forme_fractions(const VideoSurface& surface) {
  const double sw = std::max(1, surface.surf_w);
  const double sh = std::max(1, surface.surf_h);
  const ShapeBox box = boite_surface(surface, sw, sh);
  const double rot = surface.forme_rotation;

  ShapeTraces traces;
  traces.contour = contour_forme(surface.forme, box, rot, surface.forme_cotes);
  for (Point2D& p : traces.contour) p = {p.x / sw, p.y / sh};
  traces.lignes = lignes_forme(surface.forme, surface.forme_axe);
  for (Polyline& line : traces.lignes) {
    for (Point2D& p : line) {
      // On a 200 x 100 surface filled by its box, (1, 0) turned 90 degrees lands on pixel (100,
      // 150), fraction (0.5, 1.5).
      const Point2D px = vers_pixels(p.x, p.y, box, rot);
      p = {px.x / sw, px.y / sh};
    }
  }
  return traces;
}

}  // namespace tvx
