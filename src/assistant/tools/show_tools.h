// The assistant's fifteen tools on the open show: read the shown list, add, change,
// reorder and remove its cues, move the playhead, and (only when the operator allows
// it) start, stop, pause and resume. Every change goes through the session's edit
// verbs and transport commands, as an edit from the window does: one undo step, a
// status line, a log line (ids only, never values), and on a collaboration client a
// record sent to the host.
//
// Threads: bodies on the GUI thread (the server's hand-over); prechecks on the serving
// thread, touching no show.
#pragma once

#include <string_view>

#include "assistant/tool_registry.h"
#include "core/models/cue.h"

namespace tvx {

class ShowSession;

namespace assistant {

// What a tool's body throws for its failure: the text the assistant reads.
class ToolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr std::string_view NO_SHOW_TEXT = "Aucun projet ouvert dans Torvaline.";
inline constexpr std::string_view TRANSPORT_REFUSED_TEXT =
    "Le pilotage de la lecture par l'assistant est désactivé (Préférences > Assistant).";
// What update_cue adds to its answer when, without the operator's consent to drive
// playback, it changed a cue that plays: the player keeps what it had.
inline constexpr std::string_view LIVE_CHANGE_DEFERRED_TEXT =
    "La cue est en cours de lecture : la modification est enregistrée et prendra effet au prochain GO de cette cue "
    "(le pilotage de la lecture par l'assistant est désactivé).";

// The kind a client's text names, letter case and punctuation aside ("goto", "GO_TO",
// "In Video", "TCP_UDP"); throws ToolError "Type de cue inconnu : 'x'".
CueType resoudre_type_cue(std::string_view texte);

// One cue's summary for list_cues: id, number, type, name, status, and a group's
// children's summaries.
Json _cue_to_summary(const Cue& c);

// The fifteen tools, in their order, bound to `session`; it outlives the registry's use.
void register_show_tools(ToolRegistry& tools, ShowSession& session);

}  // namespace assistant
}  // namespace tvx
