// The "Réglages" page of a fade cue: its target among the fadeable cues of the shown
// list, its duration and stop option, the end levels of the target's sound (only the
// faders the fade moves count), and, row by row, which other properties it moves and
// to which value: rate, opacity, scale, position, rotation, effect intensity.
//
// GUI thread only.
#pragma once

#include <QString>

#include "core/models/cue.h"

namespace tvx::ui {

class InspectorPanel;

// The linked proportions of the fade's scale fields. The ratio Y/X is taken from the
// stored scale and changes only through an edit made while unlocked; while locked the
// other field follows at that ratio, to one decimal, held within the fields' range.
class FadeScaleLock {
 public:
  static constexpr double MIN = 1.0;
  static constexpr double MAX = 500.0;

  struct Scale {
    double x;
    double y;
  };

  // A zero X gives the ratio 1.
  FadeScaleLock(double x, double y) : _fade_ratio(x == 0.0 ? 1.0 : y / x) {}

  double ratio() const { return _fade_ratio; }
  // X became `x` while Y shows `y`: what both fields show next.
  Scale x_edited(double x, double y, bool locked);
  Scale y_edited(double x, double y, bool locked);

 private:
  void unlocked_edit(double x, double y) {
    if (x != 0.0) _fade_ratio = y / x;
  }

  double _fade_ratio;
};

// Target kinds whose sound a fade moves, and whose picture.
bool fade_moves_sound(CueType kind);
bool fade_moves_picture(CueType kind);

void _build_fade_ui(InspectorPanel& panel, const CuePtr& cue);

// The panel fields under which the page keeps its widgets. A property row keeps its
// box under the row's name and its fields under the name followed by "_value" (one
// field) or "_x", "_y", "_z".
namespace fade_field {
inline constexpr const char* TARGET = "_fade_target";
inline constexpr const char* DURATION = "_fade_duration";
inline constexpr const char* STOP = "_fade_stop";
inline constexpr const char* MIXER = "_fade_mixer";
inline constexpr const char* RATE_GROUP = "_fade_rate_group";
inline constexpr const char* GEOMETRY = "_fade_geometry";
inline constexpr const char* RATE = "_fade_rate";
inline constexpr const char* OPACITY = "_fade_opacity";
inline constexpr const char* SCALE = "_fade_scale";
inline constexpr const char* LOCK = "_fade_lock";
inline constexpr const char* POSITION = "_fade_pos";
inline constexpr const char* ROTATION = "_fade_rot";
inline constexpr const char* EFFECT = "_fade_fx";
}  // namespace fade_field

}  // namespace tvx::ui
