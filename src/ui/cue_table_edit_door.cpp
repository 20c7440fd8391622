/*
 * Every edit goes to the bus first, falls back to the shown list, and does nothing with neither;
 * none of them announces its own undo step.
 */
#include "ui/cue_table_edit_door.h"

#include <algorithm>

#include "bus/ops.h"
#include "core/models/cue_control.h"
#include "ui/cue_list_widget.h"

namespace tvx::ui {

void gesture_push_undo(CueListWidget& table) {
  if (table.on_before_mutation) table.on_before_mutation();
}

void gesture_set_playhead(CueListWidget& table, int index) {
  if (table.op_bus) table.op_bus->set_playhead(index);
  else if (table.cuelist) table.cuelist->set_playhead_index(index);
}

void gesture_add_cue(CueListWidget& table, const CuePtr& cue, std::optional<int> index, const std::string& group_id) {
  if (table.op_bus) {
    table.op_bus->add_cue(cue, index, group_id);
    return;
  }
  if (!table.cuelist) return;
  if (group_id.empty()) {
    table.cuelist->add_cue(cue, index);
    return;
  }
  // A cue that is not a group leaves the cast null, and nothing is added.
  auto group = std::dynamic_pointer_cast<GroupCue>(table.cuelist->get_by_id(group_id));
  if (!group) return;
  const int size = static_cast<int>(group->children.size());
  // With 3 children, index 7 inserts at 3 and -2 at 0.
  const int at = index ? std::clamp(*index, 0, size) : size;
  group->children.insert(group->children.begin() + at, cue);
}

}  // namespace tvx::ui
