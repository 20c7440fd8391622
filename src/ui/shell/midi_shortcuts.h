// MIDI controls that fire actions: matching a decoded message against an action's
// assignment, the trigger detector that makes pads, buttons and faders fire once per
// gesture, and the main window's input loop, which reads the MIDI hub every 5 ms on
// the GUI thread, lets the hub's listeners see each message first, and runs the
// actions of the matching assignments. A check every 3 s reopens the inputs when the
// connected devices change.
//
// GUI thread only; the detector and the learn state take their time from an injected
// monotonic clock.
#pragma once

#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/models/json_fwd.h"
#include "core/models/ordered_map.h"
#include "midi/midi_input_hub.h"

class QTimer;

namespace tvx {
class Settings;
}

namespace tvx::ui::shortcuts {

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
  bool active() const { return learning_ || (ended_at_ && now_() - *ended_at_ < _MIDI_LEARN_GRACE); }

 private:
  MonotonicClock now_;
  bool learning_ = false;
  std::optional<double> ended_at_;
};

// The process's one learn state (the preferences drive it).
MidiLearnState& MIDI_LEARN();
bool is_midi_learn_active();

// The main window's MIDI input loop.
class MidiShortcutInput : public QObject {
  Q_OBJECT

 public:
  struct Hooks {
    std::function<std::vector<std::string>()> ports;            // chosen input devices
    std::function<const OrderedMap<Json>&()> assignments;        // action id to assignment
    std::function<bool()> learning;                              // a MIDI Learn is in progress
    std::function<std::function<void()>(const std::string&)> action;  // the function of an id, or empty
  };
  static constexpr int POLL_MS = 5;
  static constexpr int REPLUG_MS = 3000;

  MidiShortcutInput(HubMidi& hub, Hooks hooks, MonotonicClock now, QObject* parent);

  // Reopens the chosen inputs; the timers are made at the first call.
  void _start_midi_inputs();
  void _poll_midi_shortcuts();
  void _traiter_message_midi(const std::optional<DecodedMidiMessage>& decoded, const OrderedMap<Json>& midi_sc);
  void _dispatch_midi_action(const std::string& action);
  // Stops both timers and closes the inputs.
  void stop();
  // The poll runs only while a port is open; the replug check starts it again.
  void _follow_open_ports();

  QTimer* _midi_sc_timer = nullptr;
  QTimer* _midi_branchements_timer = nullptr;
  std::optional<DetecteurMidi> _detecteur_midi;

 private:
  HubMidi& hub_;
  Hooks hooks_;
  MonotonicClock now_;
  std::vector<std::string> targets_;  // reused by each message
  std::vector<HubMessage> batch_;      // the messages of the running poll
  bool polling_ = false;
};

// The main window's input: on `hub`, or on a hub without ports when none is given
// (`fallback` then keeps it); the chosen inputs and the assignments read from
// `settings` at each use; `learning` empty: the preferences' learn state.
MidiShortcutInput* make_midi_shortcut_input(HubMidi* hub, std::unique_ptr<HubMidi>& fallback, Settings& settings,
                                            std::function<bool()> learning,
                                            std::function<std::function<void()>(const std::string&)> action,
                                            QObject* parent);

}  // namespace tvx::ui::shortcuts
