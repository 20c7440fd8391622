// A projection surface placed on a window's rectangle, for the renderers' tests.
#pragma once

#include <QRect>
#include <memory>

#include "core/settings_surface.h"

namespace tvx::test {

inline std::shared_ptr<VideoSurface> surface_at(const QRect& r, bool bg_black = false) {
  auto s = std::make_shared<VideoSurface>();
  s->pos_x = r.x();
  s->pos_y = r.y();
  s->surf_w = r.width();
  s->surf_h = r.height();
  s->bg_black = bg_black;
  return s;
}

}  // namespace tvx::test
