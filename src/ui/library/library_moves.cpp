/*
 * Finds cues by id through lists and nested groups, and works out where a dropped cue would land,
 * without changing a list. find_owner is the base of the lookups: its CueOwner names the vector
 * holding the cue, the index and the enclosing group. drop_target_on_cue turns an owner and a
 * pointer height into a target, and plan_library_move checks such a target and computes the final
 * placement. Owners and plans point into the live vectors, so they must be used before those
 * change.
 */
#include "ui/library/library_moves.h"

#include <algorithm>

#include "ui/cue_table/cue_edit_ops.h"

namespace tvx::ui {
// Depth first, a cue before its children, and the first match wins. The group argument is the one
// enclosing the vector being searched; the recursion passes it down.
std::optional<CueOwner> find_owner(CueVector& cues, std::string_view cue_id, const std::shared_ptr<GroupCue>& group) {
  for (std::size_t i = 0; i < cues.size(); ++i) {
    const CuePtr& cue = cues[i];
    if (cue->id == cue_id) return CueOwner{&cues, static_cast<int>(i), group};
    if (cue->cue_type == CueType::GROUP) {
      auto as_group = std::static_pointer_cast<GroupCue>(cue);
      if (auto found = find_owner(as_group->children, cue_id, as_group)) return found;
    }
  }
  return std::nullopt;
}

std::string cuelist_id_for_cue(const CueListMap& cuelists, std::string_view cue_id) {
  for (const auto& [id, list] : cuelists) {
    if (find_owner(list->cues, cue_id)) return id;
  }
  return {};
}

// Compares addresses, so a copy of a list with the same contents is not found.
std::string cuelist_id_for(const CueListMap& cuelists, const CueList* list) {
  for (const auto& [id, candidate] : cuelists) {
    if (candidate.get() == list) return id;
  }
  return {};
}

CuePtr find_cue_in(const CueListMap& cuelists, std::string_view cue_id) {
  for (const auto& [id, list] : cuelists) {
    if (auto owner = find_owner(list->cues, cue_id)) return (*owner->container)[owner->index];
  }
  return nullptr;
}

LibraryDropTarget drop_target_on_cue(const std::string& cuelist_id, const CueOwner& owner, int local_y,
                                     int row_top, int row_height) {
  const CuePtr& hovered = (*owner.container)[owner.index];
  // With a row top of 40 and height 20 the middle is 50. On cue 2, a pointer at 49 inserts at 2
  // and at 50 inserts at 3. The lower half of a group instead means inside it, after its last
  // child.
  const int mid = row_top + row_height / 2;
  if (hovered->cue_type == CueType::GROUP && local_y >= mid) {
    auto group = std::static_pointer_cast<GroupCue>(hovered);
    return {cuelist_id, group, static_cast<int>(group->children.size())};
  }
  return {cuelist_id, owner.group, local_y < mid ? owner.index : owner.index + 1};
}

std::optional<LibraryMovePlan> plan_library_move(const CueListMap& cuelists, std::string_view cue_id,
                                                 const CueListPtr& destination, const CuePtr& target_group,
                                                 std::optional<int> drop_index) {
  if (!destination) return std::nullopt;
  LibraryMovePlan plan;
  std::optional<CueOwner> owner;
  for (const auto& [id, list] : cuelists) {
    if ((owner = find_owner(list->cues, cue_id))) {
      plan.source = list;
      plan.source_id = id;
      break;
    }
  }
  if (!owner) return std::nullopt;
  plan.cue = (*owner->container)[owner->index];
  // A group cannot go into a group nested below it, as it would then contain itself.
  if (target_group && plan.cue->cue_type == CueType::GROUP && is_descendant(*plan.cue, *target_group)) {
    return std::nullopt;
  }
  if (target_group) {
    // This check has to come before the cast, since static_pointer_cast does not verify the type.
    if (target_group->cue_type != CueType::GROUP) return std::nullopt;
    plan.destination = &std::static_pointer_cast<GroupCue>(target_group)->children;
    // The bus refuses a move that nests groups deeper than a reading accepts.
    if (nests_too_deep(destination->cues, *target_group, CueVector{plan.cue})) {
      return std::nullopt;
    }
  } else {
    plan.destination = &destination->cues;
  }
  if (drop_index) {
    // Taking the cue out shifts later ones up by one. Moved down from 1 to 4 in the same vector,
    // it is placed at 3; moved up, or into another vector, it keeps the drop index.
    const bool down_in_same = plan.destination == owner->container && owner->index < *drop_index;
    plan.placement = down_in_same ? std::max(0, *drop_index - 1) : *drop_index;
  }
  return plan;
}

}  // namespace tvx::ui
