// MIDI ports of a JACK server, on the process's one JACK client (jack/jack_link.h):
// an output is a port of ours connected to the destination a cue names; an input is a
// port of ours fed by a controller's port. Both come back on their own when the server
// restarts or their peer's port returns, and nothing here waits on the server.
//
// Threads: sending runs on any thread and only queues the bytes for the next cycle of
// the server; inputs are read by their one reader (the hub, on the GUI thread); the
// server's process thread moves the bytes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "midi/midi_output.h"

namespace tvx {

namespace jack {
class Link;
}

class MidiInputPort;

// The listed port that `wanted` names: the same full name first, else the same name
// without the numbers the system appends (ALSA's client:port), so that a device
// enumerated again under other numbers is found. Empty when none matches.
std::string match_port(const std::vector<std::string>& listed, const std::string& wanted);

class JackMidiOutputs : public MidiOutputProvider {
 public:
  // How long open() waits for a new port to be connected to its destination.
  static constexpr double CONNECT_WAIT_S = 2.0;

  explicit JackMidiOutputs(jack::Link& link);
  bool available() const override { return true; }
  std::string library_name() const override { return "JACK"; }
  // The server's MIDI destinations, the program's own left out; empty while no server answers.
  std::vector<std::string> ports() override;
  // A port of ours connected to the listed destination `port_name` names (match_port).
  // Throws MidiOutputError when no server answers, when no listed port matches, or when
  // the connection is not made within CONNECT_WAIT_S.
  std::shared_ptr<MidiOutput> open(const std::string& port_name) override;

 private:
  jack::Link& link_;
};

// The server's MIDI sources, the program's own left out; empty while no server answers.
std::vector<std::string> jack_midi_sources(jack::Link& link);

// A new, unopened input port on the link holding `queue_size` messages of up to three
// bytes (longer ones are never handed on).
std::unique_ptr<MidiInputPort> make_jack_midi_input(jack::Link& link, unsigned queue_size);

}  // namespace tvx
