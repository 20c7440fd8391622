/*
 * Handles a drop in two steps: drop_position turns the pointer's height into a container and an
 * index, and reorder_cues moves the cues there. A null group means the top level. The index refers
 * to the container as it stands before the move, so reorder_cues corrects it for the moved cues
 * that leave from in front of it. Refusals come before before_change, which runs before the list
 * is altered.
 */
#include "ui/cue_table/cue_drop_logic.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

#include "ui/cue_table/cue_edit_ops.h"

namespace tvx::ui {

namespace {

int position_in(const CueVector& container, const Cue* cue) {
  for (std::size_t i = 0; i < container.size(); ++i)
    if (container[i].get() == cue) return static_cast<int>(i);
  return -1;
}

int count_of(const CueVector& cues) { return static_cast<int>(cues.size()); }

}  // namespace

InsertionPoint drop_position(const CueList& list, const std::vector<VirtualRow>& rows,
                             const std::set<std::string>& expanded, int y, const RowUnderPointer& under,
                             int first_row_top) {
  const int top_count = count_of(list.cues);
  if (rows.empty()) return {0, nullptr};
  if (under.row < 0 || under.row >= static_cast<int>(rows.size())) {
    // Above the first row means the start of the list; other places off the rows mean its end.
    if (under.row < 0 && y < first_row_top) return {0, nullptr};
    return {top_count, nullptr};
  }
  const VirtualRow& record = rows[static_cast<std::size_t>(under.row)];
  const int middle = under.top + under.height / 2;
  const int third = under.top + under.height / 3;
  auto group = std::dynamic_pointer_cast<GroupCue>(record.cue);
  auto parent = std::dynamic_pointer_cast<GroupCue>(record.parent_group);
  // The place within the cue's own container, not its row number, which also counts the rows of
  // expanded groups.
  const int k = parent ? position_in(parent->children, record.cue.get()) : position_in(list.cues, record.cue.get());
  // An expanded group at top 100 with height 24 takes drops above 108 in front of it and the rest
  // as its first child. A collapsed one splits at 112 and appends to its children.
  if (group && expanded.count(group->id)) {
    if (y < third) return {k, parent};
    return {0, group};
  }
  if (group) {
    if (y < middle) return {k, parent};
    return {count_of(group->children), group};
  }
  if (y < middle) return {k, parent};
  return {k + 1, parent};
}

bool reorder_cues(CueList& list, const CueVector& moving_in, InsertionPoint point, std::set<std::string>& expanded,
                  const std::function<void()>& before_change) {
  // Each cue once; a cue moved together with a group that holds it stays inside it.
  const CueVector moving = outermost_cues(moving_in);
  // A negative index, as position_in() gives for a cue it can't find, stops here.
  if (moving.empty() || point.index < 0) return false;
  // A group never goes into itself or into one of its descendants.
  if (point.group && std::any_of(moving.begin(), moving.end(),
                                 [&](const CuePtr& cue) { return is_descendant(*cue, *point.group); }))
    return false;

  if (before_change) before_change();

  // The playhead follows its cue, not its index.
  const int old_head = list.playhead_index();
  // An index equal to the count means the playhead is past the last cue; it has no cue to follow
  // and stays at the end.
  const bool head_at_end = old_head >= count_of(list.cues);
  const CuePtr head_cue = head_at_end ? nullptr : list.cues[static_cast<std::size_t>(old_head)];

  const CueVector& target_before = point.group ? point.group->children : list.cues;
  std::unordered_set<const Cue*> moving_set;
  for (const CuePtr& cue : moving) moving_set.insert(cue.get());
  int p = point.index;
  // Counted before the removal, while the indices still match. In A B C D, moving A and C to index
  // 3 gives p = 3 - 2 = 1; B D is left, and the result is B A C D.
  for (int i = 0; i < std::min(point.index, count_of(target_before)); ++i)
    if (moving_set.count(target_before[static_cast<std::size_t>(i)].get())) --p;

  std::unordered_set<std::string> moving_ids;
  for (const CuePtr& cue : moving) moving_ids.insert(cue->id);
  // The top level is edited in a copy and assigned back below, whereas a target group's children
  // are changed in place. `moving` keeps the cues alive in between.
  CueVector top = list.cues;
  remove_cues_recursive(top, moving_ids);

  CueVector& target = point.group ? point.group->children : top;
  p = std::clamp(p, 0, count_of(target));
  target.insert(target.begin() + p, moving.begin(), moving.end());
  list.cues = std::move(top);

  if (point.group) {
    // Groups moved into another group arrive collapsed, while the target is opened; a drop at the
    // top level leaves `expanded` alone.
    for (const CuePtr& cue : moving)
      if (cue->cue_type == CueType::GROUP) expanded.erase(cue->id);
    expanded.insert(point.group->id);
  }
  list._renumber();

  int head = count_of(list.cues);
  if (!head_at_end && head_cue) {
    // Looked up by id, since the cue may have shifted or gone into a group. If two cues move from
    // in front of a head at 2 to behind it, the head becomes 0. A cue no longer found leaves the
    // old index, limited to the last cue.
    if (const auto where = locate_cue(list, head_cue->id)) head = where->top_index;
    else head = std::min(old_head, std::max(0, count_of(list.cues) - 1));
  }
  list._playhead_index = std::clamp(head, 0, count_of(list.cues));
  list.normalize_playhead();
  return true;
}

}  // namespace tvx::ui
