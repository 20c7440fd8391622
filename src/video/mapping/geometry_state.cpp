/*
 * Decides which geometry corrections a surface needs and turns its edge-blend settings into black
 * gradient strips. The state and the bands are computed separately from the same surface fields,
 * without changing the surface. A renderer can draw the bands itself or pass them one by one to
 * the painter routine here.
 */
#include "video/mapping/geometry_state.h"

#include <algorithm>
#include <cmath>

#include <QColor>
#include <QLinearGradient>
#include <QPainter>

namespace tvx {

namespace {

bool moved(const WarpPoint& corner) { return corner[0] != 0.0 || corner[1] != 0.0; }

// A fraction past 1 would put the band's inner side outside the surface, or past the
// opposite edge; a NaN compares false and gives no band.
double fraction(double value) { return std::isnan(value) ? value : std::clamp(value, 0.0, 1.0); }

// Rounds to nearest, so 0.5 gives 128; the opacity must already lie within 0 to 1, as nothing
// clamps it here.
int alpha_of(double opacity) { return static_cast<int>(std::lround(255.0 * opacity)); }

}  // namespace

GeometryState etat_geometrie(const VideoSurface* surface) {
  if (surface == nullptr) return {};
  GeometryState state;
  if (surface->warp_enabled) {
    // Points sit on cell corners, one more than the cells each way: 4 by 3 cells need 5 x 4 = 20
    // points.
    const auto complete = static_cast<std::size_t>(surface->_effective_cols() + 1) *
                          static_cast<std::size_t>(surface->_effective_rows() + 1);
    state.has_warp = surface->warp_points.size() == complete;
  }
  state.has_ks = moved(surface->ks_tl) || moved(surface->ks_tr) || moved(surface->ks_bl) || moved(surface->ks_br);
  // Unclamped values suffice: clamping never changes whether a value is above 0, so this agrees
  // with bandes_blend.
  state.has_blend = surface->blend_left > 0.0 || surface->blend_right > 0.0 || surface->blend_top > 0.0 ||
                    surface->blend_bottom > 0.0;
  return state;
}

std::vector<BandeBlend> bandes_blend(const VideoSurface& surface, double sx, double sy, double sw, double sh) {
  std::vector<BandeBlend> bands;
  const double left = fraction(surface.blend_left);
  const double right = fraction(surface.blend_right);
  const double top = fraction(surface.blend_top);
  const double bottom = fraction(surface.blend_bottom);
  if (left > 0.0) bands.push_back({sx, sy, sx + sw * left, sy + sh, false, 1.0, 0.0});
  // With sx 100, sw 800 and a fraction of 0.25, this runs from 700 to 900, clear to opaque.
  if (right > 0.0) bands.push_back({(sx + sw) - sw * right, sy, sx + sw, sy + sh, false, 0.0, 1.0});
  if (top > 0.0) bands.push_back({sx, sy, sx + sw, sy + sh * top, true, 1.0, 0.0});
  if (bottom > 0.0) bands.push_back({sx, (sy + sh) - sh * bottom, sx + sw, sy + sh, true, 0.0, 1.0});
  return bands;
}

void draw_blend_band(QPainter& painter, const BandeBlend& band) {
  const QPointF start(band.x0, band.y0);
  const QPointF end = band.vertical ? QPointF(band.x0, band.y1) : QPointF(band.x1, band.y0);
  QLinearGradient gradient(start, end);
  gradient.setColorAt(0.0, QColor(0, 0, 0, alpha_of(band.a0)));
  gradient.setColorAt(1.0, QColor(0, 0, 0, alpha_of(band.a1)));
  painter.fillRect(QRectF(QPointF(band.x0, band.y0), QPointF(band.x1, band.y1)), gradient);
}

}  // namespace tvx
