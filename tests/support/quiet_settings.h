// The settings under which a main window in a test starts nothing of its own: the dark
// theme, no timeline, no OSC server, no autosave, no drag lock, an empty recent list.
#pragma once

#include "core/settings.h"

namespace tvx::ui {

inline Settings& quiet_window_settings() {
  Settings& s = Settings::get();
  s.theme = "dark";
  s.timeline_visible = false;
  s.osc_server_enabled = false;
  s.osc_server_autostart = false;
  s.autosave_enabled = false;
  s.cuelist_drag_locked = false;
  s.recent_projects.clear();
  return s;
}

}  // namespace tvx::ui
