/*
 * Writes the values that are present straight into the window's cue fields, then asks for a
 * repaint, and reads the same fields back as a map of doubles. The fields are the only state, so a
 * snapshot shows what was stored, such as an opacity of 1.0 after 1.4 was given.
 */
#include "video/player/live_geometry.h"

#include <QWidget>

#include <algorithm>
#include <numbers>

#include "video/player/cue_geometry.h"
#include "video/player/output_common.h"

namespace tvx {

namespace {

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

void apply_live_geometry(OutputCommonMixin& win, const LiveGeometry& v) {
  if (v.fullscreen) win._cue_fullscreen = *v.fullscreen;
  if (v.opacity) win._cue_opacity = std::max(0.0, std::min(1.0, *v.opacity));
  if (v.scale_x) win._cue_scale_x = *v.scale_x;
  if (v.scale_y) win._cue_scale_y = *v.scale_y;
  if (v.pos_x) win._cue_pos_x = *v.pos_x;
  if (v.pos_y) win._cue_pos_y = *v.pos_y;
  // The rotation moves as one: rot_y and rot_z only come with rot_x.
  if (v.rot_x) {
    // The angles are stored before the overscan is computed from them, so an axis not given counts
    // with its earlier value.
    win._cue_rot_x = *v.rot_x;
    if (v.rot_y) win._cue_rot_y = *v.rot_y;
    if (v.rot_z) win._cue_rot_z = *v.rot_z;
    QWidget* w = win.widget();
    win._cached_overscan = _compute_overscan_for(radians(win._cue_rot_x), radians(win._cue_rot_y),
                                                 radians(win._cue_rot_z), w->width(), w->height());
  }
  // A new scale_x or pos_x takes the cue out of fullscreen, unless the same call says what
  // fullscreen is to be.
  if ((v.scale_x || v.pos_x) && !v.fullscreen) win._cue_fullscreen = false;
  win.widget()->update();
}

std::map<std::string, double> geometry_snapshot(const OutputCommonMixin& w) {
  return {{"opacity", w._cue_opacity}, {"scale_x", w._cue_scale_x}, {"scale_y", w._cue_scale_y},
          {"pos_x", w._cue_pos_x},     {"pos_y", w._cue_pos_y},     {"rot_x", w._cue_rot_x},
          {"rot_y", w._cue_rot_y},     {"rot_z", w._cue_rot_z}};
}

}  // namespace tvx
