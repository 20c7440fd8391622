// The MIDI learn pieces that the shell's input and the preferences share: matching a
// decoded message against an action's assignment, the trigger detector that makes pads,
// buttons and faders fire once per gesture, the text of an assignment, and the
// process's learn state, during which (and for a second after) controls fire nothing.
//
// GUI thread only; the detector and the learn state take their time from an injected
// monotonic clock.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "core/models/json_fwd.h"
#include "midi/midi_input_hub.h"

namespace tvx::shortcuts {

// Seconds on a monotonic clock.
using MonotonicClock = std::function<double()>;
MonotonicClock steady_seconds();

// Whether the message comes from the assigned control: type, number and channel
// compared; a key absent from the assignment matches nothing.
bool correspond(const DecodedMidiMessage& msg, const Json& assignation);

// "CC64 Ch1", "Note36 Ch10"; "-" for none.
std::string texte_midi(const Json* assignation);

class DetecteurMidi {
 public:
  static constexpr double SILENCE = 0.3;
  // A note-on above 0 fires; a control change fires when it crosses 64 going up, or
  // stays high after more than SILENCE seconds of quiet.
  bool doit_declencher(const DecodedMidiMessage& msg, double instant);

 private:
  std::map<std::pair<int, int>, std::pair<int, double>> _dernier;
};

// A shortcut MIDI Learn in progress, and the second after it, during which controls
// fire nothing (the control just learnt is often still moving).
class MidiLearnState {
 public:
  static constexpr double _MIDI_LEARN_GRACE = 1.0;
  explicit MidiLearnState(MonotonicClock now = steady_seconds()) : now_(std::move(now)) {}
  void begin() { learning_ = true; }
  void end() {
    learning_ = false;
    ended_at_ = now_();
  }
  bool learning() const { return learning_; }
  bool active() const { return learning_ || (ended_at_ && now_() - *ended_at_ < _MIDI_LEARN_GRACE); }

 private:
  MonotonicClock now_;
  bool learning_ = false;
  std::optional<double> ended_at_;
};

// The process's one learn state (the preferences drive it).
MidiLearnState& MIDI_LEARN();
bool is_midi_learn_active();

}  // namespace tvx::shortcuts
