// Warp and keystone pieces: the piece lists that carry a surface image through its
// warp grid or its keystone corners onto the output, and where a grid point lands,
// so the warp editor and the test pattern draw the grid where the picture goes.
#pragma once

#include <QPointF>

#include <optional>
#include <string>
#include <vector>

#include "core/settings_surface.h"
#include "video/mapping/pieces.h"

namespace tvx {

// The shape-mapping settings a bent grid depends on.
struct WarpShapeKey {
  std::string forme;
  std::string forme_axe;
  int forme_cotes = 0;
  double forme_rotation = 0.0;
  double forme_force = 0.0;
  double forme_largeur = 0.0;
  double forme_hauteur = 0.0;
  double forme_dx = 0.0;
  double forme_dy = 0.0;
  bool operator==(const WarpShapeKey&) const = default;
};

// Every input of a warp list, by value: a settings change simply gives a new key.
struct WarpKey {
  double sx = 0.0, sy = 0.0, sw = 0.0, sh = 0.0;
  int cols = 0, rows = 0;
  bool bezier = false;
  int subdiv = 0;
  bool plaquage = false;
  std::optional<std::vector<WarpPoint>> offsets;  // none: no hand offset applies
  std::optional<WarpShapeKey> shape;              // only when plaquage
  int iw = 0, ih = 0;
  bool operator==(const WarpKey&) const = default;
};

struct KeystoneKey {
  double sx = 0.0, sy = 0.0, sw = 0.0, sh = 0.0;
  int iw = 0, ih = 0;
  std::array<double, 2> tl{}, tr{}, br{}, bl{};
  bool operator==(const KeystoneKey&) const = default;
};

// The last warp and keystone lists of one surface in one output window. A window keeps
// one per surface it draws (by surface id), so a rig of many warped projectors never
// rebuilds a list whose inputs did not change. GUI thread only, like its window.
struct WarpCache {
  std::optional<WarpKey> warp_key;
  SharedPieces warp_ops;
  std::optional<KeystoneKey> keystone_key;
  SharedPieces keystone_ops;  // null when no projective map fits the corners
};

// The pieces carrying the iw x ih surface image onto its rectangle (sx, sy, sw, sh)
// through the warp grid. plaquage: the grid's base follows the shape-mapping aid, cut
// finer and each fine cell enlarged against seams. decalages: the hand offsets, with
// the keystone corners folded into the grid's corners, apply. Completes the surface's
// grid first; returns the cached list while the inputs are unchanged.
SharedPieces ops_warp(WarpCache& cache, VideoSurface& surface, double sx, double sy, double sw, double sh,
                      int iw, int ih, bool plaquage = false, bool decalages = true);

// One projective piece taking the image onto the moved keystone corners; null when no
// projective map does (the image is then drawn unmoved at (sx, sy)).
SharedPieces ops_keystone(WarpCache& cache, const VideoSurface& surface, double sx, double sy, double sw,
                          double sh, int iw, int ih);

// Where the grid point (fc, fr) (0..cols, 0..rows, held within the grid) lands, in
// pixels of the surface shown sw x sh: the very place the warp pieces put that point
// of the image, with the same interpolation and the keystone corners included. An
// incomplete grid, or decalages false, gives the base point alone.
QPointF point_grille_warp(const VideoSurface& surface, double sw, double sh, double fc, double fr,
                          bool decalages = true);

}  // namespace tvx
