// The gestures' door to the document: an undo step announced to the owner, then each
// change through the operation bus when one is attached, else on the shown list.
// GUI thread only.
#pragma once

#include <optional>
#include <string>

#include "core/models/cue.h"

namespace tvx::ui {

class CueListWidget;

// Announces one document change to the owner's undo hook, when one is set.
void gesture_push_undo(CueListWidget& table);
// Moves the playhead to a top-level index (the list clamps and skips).
void gesture_set_playhead(CueListWidget& table, int index);
// Adds a new cue at `index` of the top level, or of the children of group `group_id`
// when one is named; none appends.
void gesture_add_cue(CueListWidget& table, const CuePtr& cue, std::optional<int> index, const std::string& group_id);

}  // namespace tvx::ui
