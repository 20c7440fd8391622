// MIDI controls that fire actions: the main window's input loop (matching and the
// trigger detector are in shortcuts/midi_learn.h), which reads the MIDI hub every 5 ms on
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
#include "shortcuts/midi_learn.h"

class QTimer;

namespace tvx {
class Settings;
}

namespace tvx::shortcuts {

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

}  // namespace tvx::shortcuts
