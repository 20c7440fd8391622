// The software renderer's per-surface map: for each pixel of an output window, where
// the cue's frame is read (warp, keystone, cue scale, position and rotation folded into
// one position, in fixed point) and how much black lies over it (mask, blend bands).
// Built once per geometry change from the very pieces, layers and bands the painter
// chain draws; each frame then costs one bilinear read and a few multiplies a pixel,
// spread over the renderer's pool.
//
// Threads: build and apply run on the caller's thread (the window's GUI thread) and
// spread their rows over the pool given; a map is read-only while it is applied.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QTransform>
#include <cstdint>
#include <optional>
#include <vector>

#include "video/mapping/geometry_state.h"
#include "video/mapping/pieces.h"

namespace tvx {

class RowPool;

// Where one output pixel reads the frame: the top-left texel of its bilinear read, in
// 1/256 of a pixel, already held within the frame (a fraction of 0 at its last texel).
struct MapEntry {
  static constexpr std::int32_t NONE = -1;  // no picture on this pixel
  std::int32_t x = NONE;
  std::int32_t y = NONE;
};

// What a map is built from, all in the window's pixels unless said otherwise.
struct SurfaceMapInputs {
  QSize window;
  QRect surface_rect;
  QSize frame;         // the cue's frame
  QSize surface_image;  // the surface picture the pieces read (sw x sh)
  QTransform frame_to_surface;  // the cue's scale, position and rotation
  // Surface picture to output, drawn in order (a later piece over an earlier one);
  // null: the surface picture at surface_rect's corner.
  SharedPieces pieces;
  bool clip_to_surface = false;  // the picture never leaves surface_rect
  std::optional<QImage> clip;    // window-size, Alpha8: the picture shows where 255
  std::optional<QImage> black;   // window-size, premultiplied: a black layer over the picture
  std::vector<BandeBlend> bands;
};

struct SurfaceMap {
  QSize window;
  QSize frame;
  QRect surface_rect;
  std::vector<MapEntry> entries;    // window.width() x window.height(), rows from the top
  std::vector<std::uint8_t> black;  // the black layer's alpha a pixel; empty: none
  // Band alphas at full opacity (0 to 255), per column for the side bands and per row
  // for the top and bottom ones; empty: no band of that kind.
  std::vector<std::uint8_t> band_left, band_right, band_top, band_bottom;
  int band_x0 = 0, band_x1 = 0;  // columns the top and bottom bands cover
  int band_y0 = 0, band_y1 = 0;  // rows the side bands cover
};

SurfaceMap build_surface_map(const SurfaceMapInputs& in, RowPool& pool);

// How a frame is laid through the map, read at each frame.
struct MapLook {
  double opacity = 1.0;         // the cue's, on the picture and the bands
  bool black_background = false;  // opaque black under the picture on surface_rect
  bool bands_atop = false;      // bands darken the picture alone (a cue over another)
};

// The frame (RGB32 or premultiplied ARGB32, of the map's frame size) through the map
// into out (premultiplied ARGB32 of the map's window size, made when it is not): every
// pixel of out is written.
void apply_surface_map(const SurfaceMap& map, const QImage& frame, QImage& out, const MapLook& look,
                       RowPool& pool);

}  // namespace tvx
