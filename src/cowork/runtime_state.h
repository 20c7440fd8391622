// The playback mirror: the host samples which cues of the list it shows are active,
// how far they have got and where the playhead is (collect_runtime_state); each
// client writes that record into its replica's cues (apply_runtime_state). Each
// record is the whole state of the active cues, outside the revision numbering: a
// lost one is simply replaced by the next.
//
// Threads: GUI thread. Cues are reached through the list at every call, by id, so a
// replaced list never leaves a stale cue behind. On the host the engines write the
// runtime fields (atomics) from their own threads; each is read once per sample.
#pragma once

#include <string_view>

#include "core/models/cuelist.h"
#include "core/models/json_values.h"

namespace tvx {

// {"playhead": the list's playhead index, "cues": {id: entry}} for every cue whose
// status is not idle, groups' children at any depth, in walk order. An entry holds
// "st", "pr" (4 decimals), "pos" (2 decimals, -1.0 for a cue without a media
// position), "el" and "fd" (2 decimals, 0.0 without a file) and, when above 0, "lp".
Json collect_runtime_state(const CueList& cuelist);

// Writes a received record into the cues of `cuelist` and its playhead. The whole
// record is checked first: a malformed one (a value of the wrong JSON type, a
// negative or fractional loop count, a "cues" or an entry that is no object) is
// logged once and dropped, and the replica is left exactly as it was; false then.
// Progress is clamped to 0..1, times and durations to 0 or more, a negative position
// means none (-1.0). Unknown keys and ids of cues the list lacks are ignored; a status
// text that names no status gives idle.
bool apply_runtime_state(CueList& cuelist, const Json& state);

// The same from the text of a "runtime" message ({"type": "runtime", "state": ...}),
// parsed here: false, with nothing changed, for a text that does not parse.
bool apply_runtime_message(CueList& cuelist, std::string_view text);

}  // namespace tvx
