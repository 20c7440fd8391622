// The inspector's live changes to a playing cue's window, shared by the engines whose
// cues have a geometry (image, live video): a few visual values changed on the window
// without touching the cue, and the values read back.
//
// Threads: GUI thread (the window's fields are GUI state).
#pragma once

#include <map>
#include <optional>
#include <string>

namespace tvx {

class OutputCommonMixin;

// The visual values update_geometry_live may change; each left empty stays as it is.
struct LiveGeometry {
  std::optional<double> opacity = std::nullopt;
  std::optional<double> scale_x = std::nullopt;
  std::optional<double> scale_y = std::nullopt;
  std::optional<int> pos_x = std::nullopt;
  std::optional<int> pos_y = std::nullopt;
  std::optional<double> rot_x = std::nullopt;
  std::optional<double> rot_y = std::nullopt;
  std::optional<double> rot_z = std::nullopt;
  std::optional<bool> fullscreen = std::nullopt;
};

// Writes the given values on the window and repaints it.
void apply_live_geometry(OutputCommonMixin& win, const LiveGeometry& values);
// The window's values under "opacity", "scale_x", "scale_y", "pos_x", "pos_y",
// "rot_x", "rot_y", "rot_z".
std::map<std::string, double> geometry_snapshot(const OutputCommonMixin& win);

}  // namespace tvx
