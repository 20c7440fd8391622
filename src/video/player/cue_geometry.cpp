/*
 * Turns a cue's placement, rotation and effect fields, plus the surface resolved from the
 * settings, into the values a window draws with. apply_geometry copies the fields and replaces the
 * surface, then update_overscan derives the enlargement from the rotation and from _surface_rect.
 * That rectangle is the stored one, or a fitted one when the window is a preview. made_as_now
 * resolves the surface the same way but only compares it with what the window holds.
 */
#include "video/player/cue_geometry.h"

#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "core/gui_thread.h"
#include "core/logging.h"
#include "core/models/cue_fields.h"
#include "video/mapping/output_geometry.h"
#include "video/player/output_common.h"
#include "video/player/surfaces.h"

namespace tvx {

// Works on corners centred on the origin, so the tilt turns about the picture's middle, seen from
// twice the longer side. For a 100 x 100 picture with rx 0 and ry 60 degrees, the receding edge
// reaches 50 again at a factor of about 3.53, returned as about 3.60 with the margin.
double _compute_overscan_for(double rx, double ry, double /*rz*/, double w, double h) {
  if (rx == 0.0 && ry == 0.0) return 1.0;
  const double d = 2.0 * std::max(w, h);
  const double cx = w / 2.0;
  const double cy = h / 2.0;
  const QTransform t_y(std::cos(ry), 0, std::sin(ry) / d, 0, 1, 0, 0, 0, 1);
  const QTransform t_x(1, 0, 0, 0, std::cos(rx), std::sin(rx) / d, 0, 0, 1);
  const QTransform rot = t_y * t_x;
  const std::array<QPointF, 4> corners{QPointF(-cx, -cy), QPointF(cx, -cy), QPointF(cx, cy), QPointF(-cx, cy)};
  const auto covers = [&](double s) {
    QPolygonF mapped;
    for (const QPointF& c : corners) mapped << rot.map(c * s);
    // A convex outline that holds the four corners holds the whole rectangle.
    return std::all_of(corners.begin(), corners.end(),
                       [&](const QPointF& c) { return mapped.containsPoint(c, Qt::WindingFill); });
  };
  double lo = 1.0;
  double hi = OVERSCAN_MAX;
  if (covers(lo)) return 1.0;
  // Twelve halvings of the 1 to 8 range leave a gap under 0.002. hi moves only to a factor that
  // passed, so it stays at 8 when none does.
  for (int i = 0; i < 12; ++i) {
    const double mid = (lo + hi) / 2.0;
    if (covers(mid))
      hi = mid;
    else
      lo = mid;
  }
  return std::min(hi * 1.02, OVERSCAN_MAX);
}

QRect stored_surface_rect(const VideoSurface& surface) {
  return QRect(surface.pos_x, surface.pos_y, std::max(1, surface.surf_w), std::max(1, surface.surf_h));
}

// A 1920 x 1080 surface in an 800 x 600 window takes the smaller ratio, 0.4167, giving 800 x 450
// at (0, 75).
QRect preview_surface_rect(const VideoSurface& surface, QSize window) {
  const QRect stored = stored_surface_rect(surface);
  if (window.width() <= 0 || window.height() <= 0) return QRect(0, 0, 1, 1);
  const double fit = std::min(double(window.width()) / stored.width(), double(window.height()) / stored.height());
  const int w = std::max(1, static_cast<int>(std::lround(stored.width() * fit)));
  const int h = std::max(1, static_cast<int>(std::lround(stored.height() * fit)));
  return QRect((window.width() - w) / 2, (window.height() - h) / 2, w, h);
}

QRect OutputCommonMixin::_surface_rect() const {
  const QSize size = _widget->size();
  if (!_surface) return QRect(0, 0, size.width(), size.height());
  // The stored rectangle is in output pixels: a preview window maps it into its own area.
  if (_windowed) return preview_surface_rect(*_surface, size);
  return stored_surface_rect(*_surface);
}

void OutputCommonMixin::update_overscan() {
  const QRect r = _surface_rect();
  // A widget without area keeps the last enlargement.
  if (r.width() <= 0 || r.height() <= 0) return;
  constexpr double to_rad = std::numbers::pi / 180.0;
  _cached_overscan =
      _compute_overscan_for(_cue_rot_x * to_rad, _cue_rot_y * to_rad, _cue_rot_z * to_rad, r.width(), r.height());
}

bool OutputCommonMixin::made_as_now(const Cue& cue) const {
  assert_gui_thread("OutputCommonMixin::made_as_now");
  try {
    const auto settings = _services.settings ? _services.settings() : Settings::get().published();
    if (!settings) return false;
    const ResolvedSurface now = _resolve_surface(cue, *settings, screens());
    // Published again unchanged, the record is another object with the same fields.
    const bool same_surface =
        now.surface == _surface || (now.surface && _surface && *now.surface == *_surface);
    if (!same_surface) return false;
    // Off an output, the surface alone decides; the screen does not count.
    if (!_on_output) return true;
    const QRect geo = clamped_screen_geometry(screens(), now.screen_index);
    // The span flag is compared too, since a combined rectangle can equal a single screen's.
    return now.combined_rect.value_or(geo) == _output_rect && now.combined_rect.has_value() == _output_spans;
  } catch (const std::exception&) {
    return false;
  }
}

void OutputCommonMixin::apply_geometry(const Cue& cue) {
  assert_gui_thread("OutputCommonMixin::apply_geometry");
  try {
    const PlacementFields placed_defaults;
    const auto* placed = dynamic_cast<const PlacementFields*>(&cue);
    // A cue without placement fields gets the defaults, so no value of an earlier cue lingers.
    const PlacementFields& p = placed ? *placed : placed_defaults;
    _cue_scale_x = p.scale_x;
    _cue_scale_y = p.scale_y;
    _cue_pos_x = p.pos_x;
    _cue_pos_y = p.pos_y;
    _cue_rot_x = p.rot_x;
    _cue_rot_y = p.rot_y;
    _cue_rot_z = p.rot_z;
    _cue_opacity = p.opacity;
    _cue_fullscreen = p.fullscreen;

    const auto* sphere = dynamic_cast<const SphereFields*>(&cue);
    _geometry._cue_sphere = sphere ? sphere_settings_of(*sphere) : SphereSettings{};

    const auto* fx = dynamic_cast<const PictureEffectFields*>(&cue);
    _cue_fx_enabled = fx ? fx->fx_enabled : false;
    _cue_fx_type = fx ? fx->fx_type : FX_NONE;
    _cue_fx_params = fx ? fx->fx_params : OrderedMap<double>{};
    refresh_fx();

    // The surface first: the enlargement is that of the rectangle the window will draw in.
    const auto settings = _services.settings ? _services.settings() : Settings::get().published();
    if (settings) {
      // When nothing resolves, the window keeps the surface it had.
      if (auto resolved = _resolve_surface(cue, *settings, screens()).surface) _surface = std::move(resolved);
    }
    update_overscan();
    _widget->update();
  } catch (const std::exception& e) {
    // Fields copied before the failure stay applied.
    spdlog::info("[VideoEngine] apply_geometry erreur: {}", e.what());
  }
}

}  // namespace tvx
