#include "video/mapping/output_geometry.h"

#include "video/mapping/image_mask.h"
#include "video/mapping/sphere_projection.h"

namespace tvx {

SphereSettings sphere_settings_of(const SphereFields& cue) {
  return SphereSettings{cue.sphere_format,
                        cue.sphere_fov < 1.0 ? 1.0 : cue.sphere_fov,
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
