/*
 * Takes a screen point from message word to hit code: physical pixels become window-relative
 * logical ones, and the first matching zone wins, with resize bands ahead of the drag zone and the
 * client area last.
 */
#include "ui/toolkit/hit_test.h"

#include <cmath>

namespace tvx::ui {

ScreenPoint point_from_lparam(std::int64_t lparam) {
  // Unsigned first, so that the shift brings in no sign bits; a word of 0xFFFF then narrows to -1.
  const auto value = static_cast<std::uint64_t>(lparam);
  return {static_cast<std::int16_t>(value & 0xFFFFu), static_cast<std::int16_t>((value >> 16) & 0xFFFFu)};
}

int hit_test(ScreenPoint physical, const HitWindow& window,
             const std::function<ChildKind(int rel_x, int rel_y)>& child_at) {
  const double ratio = window.ratio == 0.0 ? 1.0 : window.ratio;
  // Fractions kept: at a ratio of 1.5 a band edge falls between physical pixels.
  const double rel_x = physical.x / ratio - window.frame_left;
  const double rel_y = physical.y / ratio - window.frame_top;
  const double w = window.frame_width;
  const double h = window.frame_height;
  const double b = RESIZE_BORDER;

  const bool left = rel_x < b;
  const bool right = rel_x > w - b;
  const bool top = rel_y < b;
  const bool bottom = rel_y > h - b;
  // Corners come before edges, since a corner point also satisfies both edge tests: at (3, 3) a
  // prior left test would lose the diagonal resize.
  if (left && top) return HTTOPLEFT;
  if (right && top) return HTTOPRIGHT;
  if (left && bottom) return HTBOTTOMLEFT;
  if (right && bottom) return HTBOTTOMRIGHT;
  if (left) return HTLEFT;
  if (right) return HTRIGHT;
  if (top) return HTTOP;
  if (bottom) return HTBOTTOM;
  if (rel_y < window.drag_zone_height) {
    const ChildKind kind = child_at ? child_at(static_cast<int>(std::floor(rel_x)), static_cast<int>(std::floor(rel_y)))
                                    : ChildKind::None;
    // Buttons stay clickable; everything else in the zone moves the window.
    return kind == ChildKind::Button ? HTCLIENT : HTCAPTION;
  }
  return HTCLIENT;
}

}  // namespace tvx::ui
