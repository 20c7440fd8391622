/*
 * Reads the MIDI hub on a GUI timer and turns matching messages into action calls. A tick copies
 * the messages read, offers each one to the hub's listeners, then decodes what is left, collects
 * the ids whose assignment matches and asks the detector once before it runs them. A slower timer
 * looks for device changes and starts or stops the fast one by whether a port is open.
 * _start_midi_inputs() makes both timers, so it has to run before _follow_open_ports() is called.
 */
#include "ui/shell/midi_shortcuts.h"

#include <QTimer>

#include <chrono>
#include <exception>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "core/settings.h"

namespace tvx::shortcuts {

MidiShortcutInput::MidiShortcutInput(HubMidi& hub, Hooks hooks, MonotonicClock now, QObject* parent)
    : QObject(parent), hub_(hub), hooks_(std::move(hooks)), now_(std::move(now)) {}

void MidiShortcutInput::_start_midi_inputs() {
  hub_.ouvrir(hooks_.ports ? hooks_.ports() : std::vector<std::string>{});
  // Made and connected once: a later call reopens the ports but adds no second connection, which
  // would poll twice per tick.
  if (!_midi_sc_timer) {
    _midi_sc_timer = new QTimer(this);
    _midi_sc_timer->setTimerType(Qt::PreciseTimer);  // a pad's delay is at most one tick
    _midi_sc_timer->setInterval(POLL_MS);
    connect(_midi_sc_timer, &QTimer::timeout, this, &MidiShortcutInput::_poll_midi_shortcuts);
  }
  if (!_midi_branchements_timer) {
    _midi_branchements_timer = new QTimer(this);
    _midi_branchements_timer->setInterval(REPLUG_MS);
    connect(_midi_branchements_timer, &QTimer::timeout, this, [this] {
      if (hub_.verifier_branchements()) _follow_open_ports();
    });
    _midi_branchements_timer->start();
  }
  _follow_open_ports();
}

void MidiShortcutInput::_follow_open_ports() {
  // Without an open port nothing can arrive: the 5 ms poll would only wake the GUI.
  if (hub_.peripheriques_ouverts().empty()) {
    _midi_sc_timer->stop();
  } else if (!_midi_sc_timer->isActive()) {
    _midi_sc_timer->start();
  }
}

void MidiShortcutInput::stop() {
  if (_midi_sc_timer) _midi_sc_timer->stop();
  if (_midi_branchements_timer) _midi_branchements_timer->stop();
  hub_.fermer();
}

void MidiShortcutInput::_poll_midi_shortcuts() {
  static const OrderedMap<Json> none;
  const OrderedMap<Json>& midi_sc = hooks_.assignments ? hooks_.assignments() : none;
  // An action may run a nested event loop (a modal dialog): its ticks wait for this one.
  if (polling_) return;
  polling_ = true;
  // Its destructor runs on each way out of the poll, an exception included; a polling_ left true
  // would silence every later tick.
  struct Done {
    MidiShortcutInput* self;
    ~Done() {
      self->batch_.clear();
      self->polling_ = false;
    }
  } done{this};
  const bool learning = hooks_.learning && hooks_.learning();
  // lire() caps each port at MAX_PAR_LECTURE messages: a flood waits for the next ticks.
  // Its list is copied, since an action may reopen the inputs.
  const std::vector<HubMessage>& read = hub_.lire();
  batch_.assign(read.begin(), read.end());
  for (const HubMessage& m : batch_) {
    // distribuer() stands left of the ||, so listeners get the message even while learning;
    // learning then only keeps it from firing an action.
    if (hub_.distribuer(m.data(), m.dev()) || learning) continue;
    if (midi_sc.empty()) continue;
    _traiter_message_midi(decode_msg(m.data()), midi_sc);
  }
}

void MidiShortcutInput::_traiter_message_midi(const std::optional<DecodedMidiMessage>& decoded,
                                              const OrderedMap<Json>& midi_sc) {
  if (!decoded) return;
  if (!_detecteur_midi) _detecteur_midi.emplace();
  targets_.clear();
  for (const auto& [id, assignation] : midi_sc) {
    if (correspond(*decoded, assignation)) targets_.push_back(id);
  }
  if (targets_.empty()) return;
  // Asked once per message and only when something matched: two ids on the same pad both run or
  // both stay quiet.
  if (!_detecteur_midi->doit_declencher(*decoded, now_())) return;
  const std::vector<std::string> ids = targets_;  // an action may reenter the poll (a modal dialog)
  for (const std::string& id : ids) _dispatch_midi_action(id);
}

void MidiShortcutInput::_dispatch_midi_action(const std::string& action) {
  std::function<void()> fn = hooks_.action ? hooks_.action(action) : nullptr;
  if (!fn) return;
  // A failing action is logged here, so the other ids of the same message still run.
  try {
    fn();
  } catch (const std::exception& e) {
    spdlog::warn("[MainWindow] raccourci MIDI {} : {}", action, e.what());
  }
}

MidiShortcutInput* make_midi_shortcut_input(HubMidi* hub, std::unique_ptr<HubMidi>& fallback, Settings& settings,
                                            std::function<bool()> learning,
                                            std::function<std::function<void()>(const std::string&)> action,
                                            QObject* parent) {
  if (!hub) {
    // The input keeps a reference to the hub, so `fallback` must outlive the returned object.
    fallback = std::make_unique<HubMidi>();
    fallback->lister = [] { return std::vector<std::string>{}; };
    hub = fallback.get();
  }
  MidiShortcutInput::Hooks hooks;
  // The lambdas hold `settings` by reference: it must outlive the input. A new choice of ports
  // counts at the next _start_midi_inputs(), a new assignment at the next tick.
  hooks.ports = [&settings] {
    const auto& chosen = settings.midi_input_ports;
    return std::vector<std::string>(chosen.begin(), chosen.end());
  };
  hooks.assignments = [&settings]() -> const OrderedMap<Json>& { return settings.midi_shortcuts; };
  hooks.learning = learning ? std::move(learning) : [] { return is_midi_learn_active(); };
  hooks.action = std::move(action);
  return new MidiShortcutInput(*hub, std::move(hooks), steady_seconds(), parent);
}

}  // namespace tvx::shortcuts
