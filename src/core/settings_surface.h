// A projection surface: where a picture lands on the outputs, with its keystone,
// edge blends, warp grid, shape and mask.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/models/json_values.h"

namespace tvx {

// The fixed space in which warp and keystone offsets are measured, whatever
// the surface's real size; the video side scales them when it draws.
inline constexpr int WARP_REF_W = 1920;
inline constexpr int WARP_REF_H = 1080;

// Curvature kinds of spherize.
inline constexpr std::array<std::string_view, 3> COURBURES{"spherique", "cylindrique",
                                                           "cylindrique_horizontal"};

// Shapes a picture can be mapped onto and masked by.
inline constexpr std::array<std::string_view, 6> FORMES{"aucune",    "boule",    "cylindre",
                                                        "rectangle", "triangle", "polygone"};

// Largest column and row count of a grid: what the warp editor offers, and a
// bound on what a file or a peer can make us allocate.
inline constexpr int MAX_WARP_CELLS = 16;

// Largest side of a surface's resolution, in pixels: every buffer drawn for a
// surface is this size, so a file or a peer cannot make us allocate more.
inline constexpr int MAX_SURFACE_SIDE = 16384;

// An offset [dx, dy] in pixels of the reference space, +dx right, +dy down.
using WarpPoint = std::array<double, 2>;

struct VideoSurface {
  std::string id = new_uuid4();
  std::string name = "Surface";
  std::string output_id;  // empty: no output chosen
  int pos_x = 0;          // output pixels
  int pos_y = 0;
  int surf_w = 1920;
  int surf_h = 1080;
  std::array<double, 2> ks_tl{0.0, 0.0};  // keystone corner offsets, reference pixels
  std::array<double, 2> ks_tr{0.0, 0.0};
  std::array<double, 2> ks_bl{0.0, 0.0};
  std::array<double, 2> ks_br{0.0, 0.0};
  double blend_left = 0.0;  // band width, fraction of the surface's width or height
  double blend_right = 0.0;
  double blend_top = 0.0;
  double blend_bottom = 0.0;
  bool warp_enabled = false;
  int warp_cols = 0;  // as stored; below 1 means one cell
  int warp_rows = 0;
  std::string warp_mode = "linear";  // "bezier" draws curves, anything else straight
  std::vector<WarpPoint> warp_points;  // row after row from the top
  double warp_scale_x = 1.0;
  double warp_scale_y = 1.0;
  double warp_offset_x = 0.0;  // half-widths
  double warp_offset_y = 0.0;  // half-heights
  std::string warp_courbure = "spherique";
  double warp_force = 0.3;  // -1 hollow .. +1 bulging
  std::string forme = "aucune";
  double forme_largeur = 0.5625;  // a square box on a 16:9 surface
  double forme_hauteur = 1.0;
  double forme_dx = 0.0;
  double forme_dy = 0.0;
  double forme_rotation = 0.0;  // degrees
  int forme_cotes = 5;          // sides of a "polygone", 3..12
  std::string forme_axe = "vertical";
  bool forme_proportions = true;
  double forme_force = 0.0;  // 0 flat picture .. 1 fills the shape
  std::string masque_source = "forme";
  std::string masque_image;  // Base64 PNG, decoded where it is drawn
  std::string masque_nom;
  bool multiscreen = false;
  std::vector<std::string> extra_output_ids;
  bool bg_black = true;

  bool operator==(const VideoSurface&) const = default;

  // Cells across and down, each at least 1.
  int _effective_cols() const;
  int _effective_rows() const;

  // Flat grid of the effective size; counts, mode and warp_enabled untouched.
  void reset_warp();
  // Resets the grid when its point count does not match the effective size.
  void ensure_warp_points();

  // The 42 keys of the settings file, in their order.
  Json to_dict() const;
  // Throws ReadError naming the key for a value that cannot be converted.
  static VideoSurface from_dict(const Json& d);

  // New cell counts (at most MAX_WARP_CELLS each), carrying the deformation over.
  void resample_warp(int new_cols, int new_rows);
  // Replaces the grid by the bent grid of the stored settings and this force.
  void spherize(double force);
  // True when recomputing spherize with the stored settings would lose nothing.
  bool warp_est_spherise() const;
  // True when no offset reaches 0.000001.
  bool warp_est_plat() const;
};

}  // namespace tvx
