// Where a cue dragged in the cue-list library lands and whether it may move there:
// plain functions over the cue model, no widget; the move itself is the show's. GUI
// thread (they read cue lists, which only the GUI thread edits).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/models/cue.h"
#include "core/models/cue_control.h"
#include "core/project.h"
#include "ui/cue_table/cue_list_widget.h"

namespace tvx::ui {

// Where a cue stands: the array holding it, its index there and the group owning
// that array (null at a list's top level).
struct CueOwner {
  CueVector* container = nullptr;
  int index = -1;
  std::shared_ptr<GroupCue> group;
};

// Depth first, pre-order, first match; none when the id is nowhere in the tree.
std::optional<CueOwner> find_owner(CueVector& cues, std::string_view cue_id,
                                   const std::shared_ptr<GroupCue>& group = nullptr);
// The id of the first list, in the map's order, whose tree holds the cue; empty when none.
std::string cuelist_id_for_cue(const CueListMap& cuelists, std::string_view cue_id);
// The key under which the map holds that very list; empty when none.
std::string cuelist_id_for(const CueListMap& cuelists, const CueList* list);
// The cue with that id anywhere in the show, group members included.
CuePtr find_cue_in(const CueListMap& cuelists, std::string_view cue_id);

// The drop target over a cue's row whose rectangle starts at `row_top` and is
// `row_height` high: the upper half is before the cue, the lower half after it, and
// the lower half of a group's row is into the group, after its last member. A
// pointer exactly at the middle counts as lower.
LibraryDropTarget drop_target_on_cue(const std::string& cuelist_id, const CueOwner& owner, int local_y,
                                     int row_top, int row_height);

// A move checked against the document, nothing changed yet. The placement index
// counts positions once the cue is out (none: the end of the container).
struct LibraryMovePlan {
  CueListPtr source;
  std::string source_id;
  CuePtr cue;
  CueVector* destination = nullptr;
  std::optional<int> placement;
};

// Refused (none) when there is no destination, the cue is in no list, a group
// would go into itself or one of its own descendants, or groups would nest deeper
// than MAX_CUE_DEPTH (as the bus refuses it). Moving down within one
// container places the cue at the drop index minus one, so it lands where the
// insertion line was.
std::optional<LibraryMovePlan> plan_library_move(const CueListMap& cuelists, std::string_view cue_id,
                                                 const CueListPtr& destination, const CuePtr& target_group,
                                                 std::optional<int> drop_index);

}  // namespace tvx::ui
