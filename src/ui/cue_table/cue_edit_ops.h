// Edits of the cue table that need no widget: plain functions over the cue model,
// shared by the table's commands, its gestures and the main window's add actions.
// They change only the lists they are given: a list of the open show is changed by
// them only inside one of the show's door verbs (a reorder's rearrangement), once the
// door has accepted; the door alone records it.
//
// GUI thread only, like the lists they edit.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/models/cue.h"
#include "core/models/cuelist.h"
#include "core/models/json_values.h"

namespace tvx::ui {

struct VirtualRow;

// Where a new cue goes: a container (the list's top level, or a group's children)
// and a position in it.
struct InsertPosition {
  std::string group_id;       // empty: the list's top level
  std::optional<int> index;   // none: at the end of the container
  bool operator==(const InsertPosition&) const = default;
};

// Where a cue stands: the index of its top-level ancestor (its own index at top
// level), the group that directly holds it (null at top level) and its position there.
struct CueLocation {
  int top_index = -1;
  CuePtr parent_group;
  int position = -1;
};

// Depth first, first match; none when the list does not hold that id.
std::optional<CueLocation> locate_cue(const CueList& list, std::string_view cue_id);

// Where a cue added next to the selection goes: just after the selected cue in its own
// container (inside its group for a child), at the end of the list when nothing (or
// nothing the list holds) is selected. Never the front because the cue is nested.
InsertPosition insertion_position(const CueList& list, std::string_view selected_id);

// Removes every cue whose id is listed, at any depth; a removed group takes its
// children. Returns the removed cues (each subtree once, by its root), in tree order.
CueVector remove_cues_recursive(CueVector& cues, const std::unordered_set<std::string>& ids);

// The cues of these subtrees that are running (loading, playing, paused, or waiting
// in a pre-wait), roots and descendants, in tree order: what must be stopped before
// the subtrees leave the list.
CueVector running_cues(const CueVector& roots);

// A copy of a cue record for paste and duplicate: the top cue is named as a copy of its
// name, or of its kind when it has none ("Vidéo (copie)"), and it and every cue under it
// get a fresh id. The record is not changed.
Json copy_with_fresh_ids(const Json& record);
// The cue made from copy_with_fresh_ids(record). Throws ReadError for a bad record.
CuePtr make_copy(const Json& record);

// The cues of the selected rows when there are two or more and every one is a
// top-level cue (in row order); empty otherwise. Rows past `rows` are ignored.
CueVector groupable_selection(const std::vector<VirtualRow>& rows, const std::vector<int>& selected_rows);

// Whether `candidate` is `root` itself or lies anywhere under it.
bool is_descendant(const Cue& root, const Cue& candidate);

// Level of that very group in a tree (1 on the top level), 0 when it is not there.
int level_of_group(const CueVector& cues, const Cue* group, int level = 1);

// Whether putting `moving` into `group` (a group of the tree `cues`) would nest
// groups deeper than MAX_CUE_DEPTH: the bus refuses such a move.
bool nests_too_deep(const CueVector& cues, const Cue& group, const CueVector& moving);

// The dragged cues to move on their own: each object once (first place kept), and
// none that lies under another dragged group (it travels inside that group).
CueVector outermost_cues(const CueVector& dragged);

// One step of a move to another list (or into a group of the same list): take the
// cue out of wherever it stands in the source and put it at `index` (none: the end)
// of the destination container. This is what one "move_cue_cross_list" record does.
struct CrossListStep {
  CuePtr cue;
  std::optional<int> index;
};

// The steps that put `dragged` (outermost_cues applied) in order at `insert_idx` of
// the destination container (`target_group`'s children, else `target`'s top level),
// each index computed on the container as it stands when that step runs, so that
// cues taken out of the same container before the place do not shift it. None when
// the move is refused: nothing to move, the source's own top level as target, a
// dragged group that is the target group or holds it, or groups nested too deep.
std::optional<std::vector<CrossListStep>> plan_cross_list_move(const CueList& source, const CueList& target,
                                                               const CuePtr& target_group,
                                                               std::optional<int> insert_idx,
                                                               const CueVector& dragged);

// Runs the planned steps on the lists themselves (no bus): renumbers both lists, and
// brings a source playhead left at or past its end back to its last cue.
void apply_cross_list_move(CueList& source, CueList& target, const CuePtr& target_group,
                           const std::vector<CrossListStep>& steps);

}  // namespace tvx::ui
