// MIDI ports of the machine through RtMidi: the ALSA sequencer where the desktop has
// one, else JACK. The choice is made once and logged.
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

// Whether the MIDI library offers the API at all (MIDI_AVAILABLE).
bool midi_available(MidiApi api = MidiApi::AUTO);

// Names of the input ports (sources), in the library's order; empty on failure.
std::vector<std::string> list_input_ports(MidiApi api = MidiApi::AUTO);

// A new, unopened input port whose queue holds `queue_size` messages.
std::unique_ptr<MidiInputPort> make_rtmidi_input(MidiApi api, unsigned queue_size);

// Local output ports through RtMidi; each open port is a client of its own.
class RtMidiOutputs : public MidiOutputProvider {
 public:
  explicit RtMidiOutputs(MidiApi api = MidiApi::AUTO);
  bool available() const override;
  std::vector<std::string> ports() override;
  std::shared_ptr<MidiOutput> open(const std::string& port_name) override;

 private:
  MidiApi api_;
};

}  // namespace tvx
