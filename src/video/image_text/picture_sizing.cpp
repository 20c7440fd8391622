#include "video/image_text/picture_sizing.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/models/cue_fields.h"
#include "video/mapping/output_geometry.h"
#include "video/player/cue_geometry.h"
#include "video/player/surfaces.h"
#include "video/player/window_factory.h"

namespace tvx {

namespace {

constexpr double TO_RADIANS = std::numbers::pi / 180.0;
// Seen from the overscan's viewing distance (twice the longer side), the nearer edge
// of a tilted picture grows by at most a third.
constexpr double TILT_NEAR_EDGE = 4.0 / 3.0;

int side(double v) {
  if (!(v >= 1.0)) return 1;
  return v >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                      : static_cast<int>(std::ceil(v));
}

}  // namespace

PictureFit picture_fit(const Cue& saved, const VideoSurface* surface, QSize window, double device_pixel_ratio,
                       bool gpu) {
  PictureFit fit;
  fit.gpu = gpu;
  const QSize area = surface ? stored_surface_rect(*surface).size() : window;
  if (area.isEmpty()) return fit;  // nothing known: the file's own size
  double w = area.width();
  double h = area.height();
  if (const auto* placed = dynamic_cast<const PlacementFields*>(&saved)) {
    if (!placed->fullscreen) {
      w *= std::abs(placed->scale_x) / 100.0;
      h *= std::abs(placed->scale_y) / 100.0;
    }
    if (placed->rot_x != 0.0 || placed->rot_y != 0.0) {
      const double k = _compute_overscan_for(placed->rot_x * TO_RADIANS, placed->rot_y * TO_RADIANS,
                                             placed->rot_z * TO_RADIANS, area.width(), area.height()) *
                       TILT_NEAR_EDGE;
      w *= k;
      h *= k;
    }
  }
  if (const auto* sphere = dynamic_cast<const SphereFields*>(&saved)) {
    const SphereSettings settings = sphere_settings_of(*sphere);
    if (_sphere_active(surface, settings)) {
      // Half the sphere lies across the ball's diameter D: at its centre one pixel of
      // the ball spans 2 / D radians, so a full turn of the picture takes pi x D
      // pixels, and a fisheye circle of a field of fov degrees pi x D x fov / 360.
      const double turn = std::numbers::pi * std::max(area.width(), area.height());
      const double lens = turn * settings.fov / 360.0;
      if (settings.format == "equirect") {
        w = turn;
        h = turn / 2.0;
      } else if (settings.format == "dual_fisheye") {
        w = 2.0 * lens;
        h = lens;
      } else {
        w = h = lens;
      }
    }
  }
  const double dpr = device_pixel_ratio > 0.0 ? device_pixel_ratio : 1.0;
  fit.box = QSize(side(w * dpr), side(h * dpr));
  return fit;
}

PictureSizing program_picture_sizing(std::shared_ptr<const WindowFactory> factory) {
  return [factory = std::move(factory)](const Cue& saved, bool preview_only) {
    const ResolvedSurface resolved = _resolve_surface(saved);
    QSize window;
    double dpr = 1.0;
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (!screens.isEmpty()) {
      const int index = std::clamp(resolved.screen_index, 0, static_cast<int>(screens.size()) - 1);
      window = resolved.combined_rect ? resolved.combined_rect->size() : screens.at(index)->geometry().size();
      dpr = screens.at(index)->devicePixelRatio();
    }
    const bool gpu = factory && factory->_should_use_gl(saved, resolved.surface.get(), false, preview_only);
    return picture_fit(saved, resolved.surface.get(), window, dpr, gpu);
  };
}

}  // namespace tvx
