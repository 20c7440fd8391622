// The "Réglages" page of an audio cue: its file (with the line that says why it cannot
// be played, once the background check knows), trims, loop and count, playback rate,
// the mixer and its audio effect, and the waveform on which the operator drags the
// trims, edits the volume envelope and, while the cue plays, clicks to seek. Each
// control writes only its own field of the cue, through the panel's door (the open
// show asks first); mixer, effect and rate edits then reach the cue's player, paused
// included.
//
// GUI thread only.
#pragma once

#include <QString>

#include <memory>

#include "core/models/cue.h"

namespace tvx::ui {

class InspectorPanel;

// The browse dialog's filter, from the program's one list of audio extensions.
QString audio_file_filter();

// Fills the panel's emptied settings layout for `cue` (an audio cue), while the frame
// holds its updating flag, and keeps the widgets others reach under their field names.
void _build_audio_ui(InspectorPanel& panel, const CuePtr& cue);

// Registers the pages of this module with the inspector frame.
void register_media_pages();

}  // namespace tvx::ui
