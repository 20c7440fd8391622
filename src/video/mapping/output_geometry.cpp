#include "video/mapping/output_geometry.h"

#include <algorithm>

#include "core/models/geometry_ranges.h"

#include "video/mapping/image_mask.h"
#include "video/mapping/sphere_projection.h"

namespace tvx {

namespace {

// A value set by an editor rather than read from a file is held to the field's range
// too: the lens formulas divide by it, and the piece list's work grows with it.
double fisheye_field(double fov) {
  if (!(fov >= MIN_FISHEYE_FOV)) return MIN_FISHEYE_FOV;  // NaN too
  return std::min(fov, MAX_FISHEYE_FOV);
}

}  // namespace

SphereSettings sphere_settings_of(const SphereFields& cue) {
  return SphereSettings{cue.sphere_format,
                        fisheye_field(cue.sphere_fov),
                        cue.sphere_lacet,
                        cue.sphere_tangage,
                        cue.sphere_roulis,
                        cue.sphere_miroir};
}

bool _plaquage_actif(const VideoSurface* surface, const SphereSettings& sphere) {
  if (surface == nullptr) return false;
  return surface->forme != "aucune" && in_table(FORMES, surface->forme) && surface->forme_force != 0.0 &&
         !_sphere_active(surface, sphere);
}

bool _sphere_active(const VideoSurface* surface, const SphereSettings& sphere) {
  if (surface == nullptr) return false;
  return in_table(FORMES_SPHERIQUES, surface->forme) && in_table(FORMATS, sphere.format);
}

bool _masque_actif(const VideoSurface* surface) {
  if (!_masque_image_de(surface).empty()) return true;
  return surface && surface->forme != "aucune" && in_table(FORMES, surface->forme);
}

}  // namespace tvx
