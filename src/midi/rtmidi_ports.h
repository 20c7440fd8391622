// The machine's MIDI ports: a JACK server's on the process's own JACK client
// (midi/jack_midi_ports.h) when no ALSA sequencer can be opened, else the ALSA
// sequencer's through RtMidi. The choice is made once and logged. The program's own
// ports are never listed as inputs, so that its cue outputs can never drive it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "midi/midi_output.h"

namespace tvx {

enum class MidiApi { AUTO, ALSA, JACK };

class MidiInputPort;

// AUTO becomes ALSA when /dev/snd/seq can be opened, else JACK.
MidiApi resolve_midi_api(MidiApi api);

// Whether the MIDI system is there at all (MIDI_AVAILABLE).
bool midi_available(MidiApi api = MidiApi::AUTO);

// Names of the input ports (sources), in the system's order, the program's own left
// out; empty on failure.
std::vector<std::string> list_input_ports(MidiApi api = MidiApi::AUTO);

// A new, unopened input port whose queue holds `queue_size` messages.
std::unique_ptr<MidiInputPort> make_midi_input(MidiApi api, unsigned queue_size);

// The local output ports of the chosen MIDI system.
std::shared_ptr<MidiOutputProvider> make_midi_outputs(MidiApi api = MidiApi::AUTO);

// ALSA sequencer output ports through RtMidi; each open port is a client of its own.
class RtMidiOutputs : public MidiOutputProvider {
 public:
  bool available() const override;
  std::vector<std::string> ports() override;
  // The listed port of that name, else of the same name under other client:port numbers.
  std::shared_ptr<MidiOutput> open(const std::string& port_name) override;
};

}  // namespace tvx
