// The "Réglages" page of a live audio input cue: which configured input it plays, how
// long it is held, and its mix. Each gesture writes only the fields it changed and
// announces the edit once; a mix edit reaches the input's player whenever the engine
// holds one, paused included, so that a resumed input plays the new mix.
//
// GUI thread only.
#pragma once

#include "core/models/cue.h"

namespace tvx::ui {

class InspectorPanel;

// Fills the panel's emptied settings layout for a live audio input cue, while the frame
// holds its updating flag, and keeps the widgets others reach under their field names.
void _build_inaudio_ui(InspectorPanel& panel, const CuePtr& cue);

}  // namespace tvx::ui
