// Where the MIDI page takes the machine's output ports from: the MIDI library by
// default; a test gives its own list.
//
// GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tvx::ui {

using MidiPortList = std::function<std::vector<std::string>()>;

// The output port names, asked afresh at each call.
std::vector<std::string> midi_output_ports();

// Replaces the source; an empty function restores the MIDI library.
void set_midi_port_list(MidiPortList list);

}  // namespace tvx::ui
