// Where a projection surface really goes out, for the time layout: the surface's name
// and the physical screens behind its outputs, read from the machine settings.
// GUI thread: built at every rebuild of the view, so a new configuration shows at
// the next refresh.
#pragma once

#include "core/models/timeline_tracks.h"

namespace tvx {
class Settings;
}

namespace tvx::ui {

// The resolver of the surfaces and outputs as `settings` holds them now; it keeps a
// copy of what it needs, so later edits of the settings do not reach it. A screen
// shared by several outputs of one surface is named once: the surface covers that
// screen, and its cues must share a row with every other cue on it.
SurfaceResolver resolveur_surfaces(const Settings& settings);

}  // namespace tvx::ui
