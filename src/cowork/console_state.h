// The console mirror: the host's output console as one record for the clients whose
// console window is open (collect_console_state), a client's fader command applied on
// the host (apply_console_cmd), and the record checked on a client before its window
// shows it (apply_console_state).
//
// Threads: GUI thread on both sides; the audio callbacks keep raising the peaks
// meanwhile, and each value is read once without a lock.
#pragma once

#include <array>
#include <string_view>

#include "audio/console/console.h"
#include "core/models/json_values.h"

namespace tvx {

// {"master": gain, "channels": {"1".."10": gain}, "peaks": {"0".."10": level}}, a copy:
// later changes of the console do not alter it. The peaks are read as they stand,
// never reset, so the host's own meters show what they would have shown.
Json collect_console_state(const ConsoleState& console = console_state());

// Applies one client's command to the host's console through its setters:
// {"kind": "master", "gain"} or {"kind": "channel", "channel", "gain"}. "gain" must be a
// finite JSON number (limited to 0..1) and "channel" a JSON integer from 1 to 10; any
// other command (another kind, a missing gain, a fraction of a channel) changes nothing,
// is logged as refused and gives false, as does a setter that fails.
bool apply_console_cmd(const Json& cmd, ConsoleState& console = console_state());

// The same from the text of a "console_cmd" message ({"type": "console_cmd", "cmd": ...}),
// parsed here: false, with nothing changed, for a text that does not parse.
bool apply_console_cmd_message(std::string_view text, ConsoleState& console = console_state());

// A client's copy of the host's console as its console window shows it.
struct ConsoleMirror {
  double master = 1.0;
  std::array<double, CONSOLE_CHANNELS + 1> channels{1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};  // 1 to 10 used
  std::array<double, CONSOLE_CHANNELS + 1> peaks{};  // 0 is the master's meter

  bool operator==(const ConsoleMirror&) const = default;
};

// Writes a received console record into `mirror`, checked whole first: gains and peaks
// must be finite JSON numbers (gains limited to 0..1, peaks to 0 or more), the inner
// records objects; absent values stay as they were and unknown keys are ignored. A
// malformed record is logged once, leaves `mirror` unchanged and gives false.
bool apply_console_state(ConsoleMirror& mirror, const Json& state);

// The same from the text of a "console" message ({"type": "console", "state": ...}).
bool apply_console_message(ConsoleMirror& mirror, std::string_view text);

}  // namespace tvx
