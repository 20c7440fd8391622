// Time layout of a cue list, derived from its cue chain. For now: the length that
// counts when a chain goes on after a cue.
#pragma once

namespace tvx {

class Cue;

// Seconds the cue occupies for chaining: 0.0 for a disarmed cue; otherwise its
// nominal duration, 0.0 when that is not a positive finite number. Never fails.
double occupied_duration(const Cue& cue);

}  // namespace tvx
