// The "Réglages" page of a still-image cue: the picture file with its thumbnail and the
// line that says why it cannot be shown, the surface, the hold time, the placement on
// the surface, spherical media and the picture effect. Each gesture writes only the
// fields it changed, through the panel's door (asked first, recorded once), and
// reaches the shown picture at once.
//
// GUI thread only.
#pragma once

#include <QString>

#include "core/models/cue.h"

namespace tvx::ui {

class InspectorPanel;

// The browse dialog's filter of picture files.
QString image_file_filter();

// Fills the panel's emptied settings layout for an image cue, while the frame holds its
// updating flag, and keeps the widgets others reach under their field names.
void _build_image_ui(InspectorPanel& panel, const CuePtr& cue);

}  // namespace tvx::ui
