// Where dragged cues land in the cue table and how the list is rearranged: plain
// functions over the cue model and the table's rows, no widget. GUI thread (they
// change cue lists, which only the GUI thread edits).
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/models/cue_control.h"
#include "core/models/cuelist.h"
#include "ui/cue_table/cue_list_widget.h"

namespace tvx::ui {

// A place for dropped cues: an index in the container before the move, and the group
// whose children are the container (null: the list's top level).
struct InsertionPoint {
  int index = -1;
  std::shared_ptr<GroupCue> group;
  bool operator==(const InsertionPoint&) const = default;
};

// The row under the pointer and its geometry in viewport pixels; row -1 when the
// pointer is over no row.
struct RowUnderPointer {
  int row = -1;
  int top = 0;
  int height = 0;
};

// The insertion point for a pointer at viewport height `y`. `first_row_top` is the top
// of row 0. An ordinary row splits in halves (before / after it); an expanded group's
// row keeps its upper third for "before the group", the rest meaning "first in the
// group"; a collapsed group's lower half means "at the end of the group". A pointer
// exactly on a boundary counts as below it.
InsertionPoint drop_position(const CueList& list, const std::vector<VirtualRow>& rows,
                             const std::set<std::string>& expanded, int y, const RowUnderPointer& under,
                             int first_row_top);

// Moves `moving` (display order; repeats count once; a cue dragged with a group that
// holds it travels inside that group) to `point` within `list`: the index counts
// positions before the move. Refused, with nothing changed, when nothing
// is to move or the target group is one of the moved cues or lies inside one. Moving
// into a group collapses moved groups and expands the target. Renumbers. The playhead
// stays on the cue it was on (or, when that cue went into a group, on the group now
// holding it); at the end of the list it stays at the end. Calls `before_change` once,
// just before the first change. Returns whether the list changed.
bool reorder_cues(CueList& list, const CueVector& moving, InsertionPoint point, std::set<std::string>& expanded,
                  const std::function<void()>& before_change = {});

}  // namespace tvx::ui
