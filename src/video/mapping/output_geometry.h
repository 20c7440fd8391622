// What the geometry keeps of an output window: the sphere settings of the cue it
// shows, its last shape-mapping and spherical piece lists, and the two tests of which
// shape treatment its surface gets. Kept apart from any window class so both
// renderers, and tests, share it.
#pragma once

#include <optional>
#include <string>

#include "core/models/cue_fields.h"
#include "core/settings_surface.h"
#include "video/mapping/pieces.h"
#include "video/mapping/shapes.h"

namespace tvx {

// The spherical settings of the cue a window shows; format "normale" is flat media.
struct SphereSettings {
  std::string format = "normale";
  double fov = 180.0;  // degrees
  double lacet = 0.0;
  double tangage = 0.0;
  double roulis = 0.0;
  bool miroir = false;
  bool operator==(const SphereSettings&) const = default;
};

// The settings a window takes from a cue it applies. A fisheye field below 1 degree
// reads as 1: at 0 the lens maths would divide by zero.
SphereSettings sphere_settings_of(const SphereFields& cue);

// Everything a spherical piece list depends on, by value: another surface with the
// same values shares the list.
struct SphereKey {
  SphereSettings sphere;
  double sw = 0.0;
  double sh = 0.0;
  int iw = 0;
  int ih = 0;
  std::string forme;
  std::string axe;
  double rotation = 0.0;
  ShapeBox boite;
  bool operator==(const SphereKey&) const = default;
};

// Everything a shape-mapping piece list depends on; the box stands for its size and
// position fields.
struct ShapeMappingKey {
  double sw = 0.0;
  double sh = 0.0;
  std::string forme;
  std::string axe;
  int cotes = 0;
  double rotation = 0.0;
  double force = 0.0;  // as stored, not clamped
  ShapeBox boite;
  bool operator==(const ShapeMappingKey&) const = default;
};

// One per output window and surface it shows, used on the GUI thread only. A default
// one is a window just set up.
struct OutputGeometry {
  SphereSettings _cue_sphere;
  std::optional<SphereKey> _sphere_cache_cle;
  SharedPieces _sphere_cache_ops = std::make_shared<const PieceList>();
  std::optional<ShapeMappingKey> _plaquage_cle;
  SharedPieces _plaquage_cache_ops;
};

// The shape-mapping aid bends the surface image: a shape, a strength other than 0,
// and no spherical media shown on it. False without a surface.
bool _plaquage_actif(const VideoSurface* surface, const SphereSettings& sphere);
// Spherical media shown on a ball or cylinder surface. False without a surface.
bool _sphere_active(const VideoSurface* surface, const SphereSettings& sphere);
// The surface is masked: by its mask image, else by its shape. False without a surface.
bool _masque_actif(const VideoSurface* surface);

}  // namespace tvx
