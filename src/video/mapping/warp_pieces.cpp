/*
 * Turns a warped or keystoned surface into drawable pieces, each a source rectangle with its
 * transform, and keeps the latest list of each kind in the WarpCache. ops_warp gathers its inputs
 * into a key, returns the stored list when the key is equal, and otherwise builds a mesh that
 * cut_mesh pairs with the source frame cell by cell. ops_keystone does the same with a single
 * piece for the whole frame. point_grille_warp bypasses the cache and calls the mesh's own base
 * and offset functions for one point, relative to the surface's origin.
 */
#include "video/mapping/warp_pieces.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>

#include "video/mapping/warp_mesh.h"

namespace tvx {

namespace {

// The shape settings that decide whether a cached mesh can be reused; a setting that starts to
// influence the bent grid has to be added here, or edits to it would return the old list.
WarpShapeKey shape_key(const VideoSurface& s) {
  return {s.forme,          s.forme_axe,     s.forme_cotes, s.forme_rotation, s.forme_force,
          s.forme_largeur, s.forme_hauteur, s.forme_dx,    s.forme_dy};
}

bool complete_grid(const std::vector<WarpPoint>& pts, int cols, int rows) {
  return pts.size() == static_cast<std::size_t>(cols + 1) * static_cast<std::size_t>(rows + 1);
}

PieceList cut_mesh(const WarpMesh& verts, int cols, int rows, int subdiv, bool plaquage, int iw, int ih) {
  PieceList ops;
  ops.reserve(static_cast<std::size_t>(cols) * rows * subdiv * subdiv);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      // Within a grid cell, column by column, each from the top: the drawing order
      // both renderers keep for the overlaps.
      for (int si = 0; si < subdiv; ++si) {
        for (int sj = 0; sj < subdiv; ++sj) {
          // Mesh indices run across the whole grid, so neighbouring cells use the same vertices.
          // With subdiv = 4, c = 2 and si = 1 start at vx0 = 9; for cols = 4 and iw = 1600 the
          // matching source columns are 900 to 1000.
          const int vx0 = c * subdiv + si;
          const int vy0 = r * subdiv + sj;
          QPolygonF coins{verts.at(vx0, vy0), verts.at(vx0 + 1, vy0), verts.at(vx0 + 1, vy0 + 1),
                          verts.at(vx0, vy0 + 1)};
          if (plaquage) coins = _elargir(coins, 0.6);
          const double u0 = static_cast<double>(si) / subdiv;
          const double u1 = static_cast<double>(si + 1) / subdiv;
          const double w0 = static_cast<double>(sj) / subdiv;
          const double w1 = static_cast<double>(sj + 1) / subdiv;
          const double sx0 = (c + u0) / cols * iw;
          const double sx1 = (c + u1) / cols * iw;
          const double sy0 = (r + w0) / rows * ih;
          const double sy1 = (r + w1) / rows * ih;
          // An empty frame has no source area to map, so iw or ih of 0 gives an empty list.
          if (sx1 - sx0 <= 0 || sy1 - sy0 <= 0) continue;
          for (Morceau& m : _ops_cellule(sx0, sy0, sx1, sy1, coins)) ops.push_back(std::move(m));
        }
      }
    }
  }
  return ops;
}

}  // namespace

SharedPieces ops_warp(WarpCache& cache, VideoSurface& surface, double sx, double sy, double sw, double sh,
                      int iw, int ih, bool plaquage, bool decalages) {
  surface.ensure_warp_points();
  const int cols = surface._effective_cols();
  const int rows = surface._effective_rows();
  int subdiv = 4;
  // About 48 fine cells along the longer side: as fine as the shape-mapping pieces.
  if (plaquage) subdiv = std::max(4, static_cast<int>(std::ceil(48.0 / std::max(cols, rows))));

  WarpKey key{sx, sy, sw, sh, cols, rows, surface.warp_mode == "bezier", subdiv, plaquage,
              std::nullopt, std::nullopt, iw, ih};
  // Offsets and shape enter the key only when they are used, so editing an unused one keeps the
  // cached list valid.
  if (decalages) key.offsets = _effective_warp_points(surface);
  if (plaquage) key.shape = shape_key(surface);
  if (cache.warp_key && *cache.warp_key == key) return cache.warp_ops;

  // The mesh reads the offsets through a pointer into key, so key may be moved into the cache only
  // after this call. Storing last also keeps the previous key and list together if building
  // throws.
  const WarpMesh verts = _sommets_warp(surface, key.offsets ? &*key.offsets : nullptr, cols, rows,
                                       key.bezier, subdiv, plaquage, sx, sy, sw, sh);
  auto ops = std::make_shared<const PieceList>(cut_mesh(verts, cols, rows, subdiv, plaquage, iw, ih));
  cache.warp_key = std::move(key);
  cache.warp_ops = ops;
  return ops;
}

SharedPieces ops_keystone(WarpCache& cache, const VideoSurface& surface, double sx, double sy, double sw,
                          double sh, int iw, int ih) {
  KeystoneKey key{sx, sy, sw, sh, iw, ih, surface.ks_tl, surface.ks_tr, surface.ks_br, surface.ks_bl};
  if (cache.keystone_key && *cache.keystone_key == key) return cache.keystone_ops;

  const auto corner = [sw, sh](double x, double y, const std::array<double, 2>& d) {
    return QPointF(x + d[0] / WARP_REF_W * sw, y + d[1] / WARP_REF_H * sh);
  };
  // Destination and source corners must run in the same order, clockwise from the top left,
  // because quadToQuad pairs them by index.
  const QPolygonF dst{corner(sx, sy, key.tl), corner(sx + sw, sy, key.tr), corner(sx + sw, sy + sh, key.br),
                      corner(sx, sy + sh, key.bl)};
  const QPolygonF src{QPointF(0, 0), QPointF(iw, 0), QPointF(iw, ih), QPointF(0, ih)};
  QTransform t;
  SharedPieces ops;
  // No convexity test: whatever map Qt finds for the corners is the piece.
  if (QTransform::quadToQuad(src, dst, t)) {
    ops = std::make_shared<const PieceList>(PieceList{Morceau{QRectF(0, 0, iw, ih), t, std::nullopt}});
  }
  // When Qt finds no map, ops is still null and is cached with its key, so the same corners are
  // not tried again and callers receive null each time.
  cache.keystone_key = key;
  cache.keystone_ops = ops;
  return ops;
}

QPointF point_grille_warp(const VideoSurface& surface, double sw, double sh, double fc, double fr,
                          bool decalages) {
  const int cols = surface._effective_cols();
  const int rows = surface._effective_rows();
  // Held within the grid (a NaN counts as 0).
  fc = std::max(0.0, std::min(fc, static_cast<double>(cols)));
  fr = std::max(0.0, std::min(fr, static_cast<double>(rows)));
  const QPointF base = grid_base_point(surface, plaquage_grille_actif(&surface), cols, rows, fc, fr, sw, sh);
  // interpolated_offset would throw on a list of the wrong size; here the point simply stays at
  // its base position.
  if (!decalages || !complete_grid(surface.warp_points, cols, rows)) return base;
  // The renderer's own offsets: keystone corners folded in, Catmull-Rom in Bézier mode.
  const std::vector<WarpPoint> pts = _effective_warp_points(surface);
  return base + interpolated_offset(pts, cols, rows, surface.warp_mode == "bezier", fc, fr, sw, sh);
}

}  // namespace tvx
