// The preferences tabs of this module, added to the program's page registry.
#pragma once

namespace tvx::ui {

// Adds the protocol, MIDI, shortcut and assistant tabs built here.
void register_protocol_pages();

}  // namespace tvx::ui
