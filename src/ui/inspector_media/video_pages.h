// The "Réglages" pages of video and stream cues: the file (with the line that says why
// it cannot be played) or stream address with its thumbnail, the surface, the picture
// geometry with linked scaling and full screen, the playback rate (video), spherical
// media, picture and audio effects, the sound mix, trims and loops with the waveform
// (video), and the preview. Each gesture writes only the fields it changed, through the
// panel's door (asked first, recorded once), and reaches the playing, paused or
// previewed picture at once.
//
// GUI thread only.
#pragma once

#include <QString>

#include "core/models/cue.h"

namespace tvx::ui {

class InspectorPanel;

// The browse dialog's filter, from the program's one list of video extensions.
QString video_file_filter();

// Fill the panel's emptied settings layout for a video cue, a stream cue, while the
// frame holds its updating flag, and keep the widgets others reach under their names.
void _build_video_ui(InspectorPanel& panel, const CuePtr& cue);
void _build_stream_ui(InspectorPanel& panel, const CuePtr& cue);

}  // namespace tvx::ui
