// The inspector pages of control, MIDI, OSC and device cues.
//
// GUI thread only.
#pragma once

namespace tvx::ui {

// Registers the pages of this module with the inspector frame.
void register_control_pages();

}  // namespace tvx::ui
