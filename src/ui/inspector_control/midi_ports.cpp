/*
 * Returns the port names from the replacement source if one is set, else from the MIDI engine; the
 * source lives in one function-local static.
 */
#include "ui/inspector_control/midi_ports.h"

#include "midi/midi_engine.h"

namespace tvx::ui {
namespace {

MidiPortList& port_list() {
  static MidiPortList list;
  return list;
}

}  // namespace

std::vector<std::string> midi_output_ports() {
  const MidiPortList& list = port_list();
  return list ? list() : MidiEngine::get_output_ports();
}

void set_midi_port_list(MidiPortList list) { port_list() = std::move(list); }

}  // namespace tvx::ui
