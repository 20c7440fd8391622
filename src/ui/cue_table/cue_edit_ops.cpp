/*
 * Finds, removes, copies and relocates cues in a tree where a group's children sit in a CueVector
 * just like the list's top level, so most operations recurse over one shape. Lookups by id go
 * through locate_cue, while moves find a cue by its address through holder_of. A move between
 * containers has two phases: plan_cross_list_move checks it and works out the indices on a scratch
 * array, changing nothing, then apply_cross_list_move replays the steps on the real lists. The
 * steps count on running in order, on lists left as they were when planned.
 */
#include "ui/cue_table/cue_edit_ops.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "core/models/cue_control.h"
#include "core/models/enum_values.h"
#include "ui/cue_table/cue_list_widget.h"
#include "ui/toolkit/shown_names.h"

namespace tvx::ui {
namespace {

CueVector* children_in(Cue& cue) {
  return cue.cue_type == CueType::GROUP ? &static_cast<GroupCue&>(cue).children : nullptr;
}

// `group` is the holder of `cues` and becomes the parent on a match, so each recursion passes down
// the group it enters. `out` is written only on a match.
bool find_location(const CueVector& cues, std::string_view cue_id, const CuePtr& group, CueLocation& out) {
  for (std::size_t i = 0; i < cues.size(); ++i) {
    if (cues[i]->id == cue_id) {
      out.parent_group = group;
      out.position = static_cast<int>(i);
      return true;
    }
    if (const CueVector* children = children_of(*cues[i])) {
      if (find_location(*children, cue_id, cues[i], out)) return true;
    }
  }
  return false;
}

// A listed cue moves to `removed` whole, without a descent, so a child listed along with its group
// is not returned a second time. The cues that stay keep their order in a new vector, which
// replaces `cues` at the end.
void collect_removed(CueVector& cues, const std::unordered_set<std::string>& ids, CueVector& removed) {
  CueVector kept;
  kept.reserve(cues.size());
  for (CuePtr& cue : cues) {
    if (ids.contains(cue->id)) {
      removed.push_back(std::move(cue));
      continue;
    }
    if (CueVector* children = children_in(*cue)) collect_removed(*children, ids, removed);
    kept.push_back(std::move(cue));
  }
  cues = std::move(kept);
}

// The pre-wait flag is read only when the status is none of the three running ones, so a cue still
// in its pre-wait is caught too.
bool is_running(const Cue& cue) {
  switch (cue.status.load()) {
    case CueStatus::LOADING:
    case CueStatus::PLAYING:
    case CueStatus::PAUSED:
      return true;
    default:
      return cue._pre_wait_active.load();
  }
}

void collect_running(const CueVector& cues, CueVector& out) {
  for (const CuePtr& cue : cues) {
    if (is_running(*cue)) out.push_back(cue);
    if (const CueVector* children = children_of(*cue)) collect_running(*children, out);
  }
}

void refresh_ids(Json& record) {
  record["id"] = new_uuid4();
  auto children = record.find("children");
  if (children == record.end() || !children->is_array()) return;
  for (Json& child : *children) {
    if (child.is_object()) refresh_ids(child);
  }
}

// The vector that holds `cue` (by identity) and its position; null when absent.
std::pair<CueVector*, std::size_t> holder_of(CueVector& cues, const Cue* cue) {
  for (std::size_t i = 0; i < cues.size(); ++i) {
    if (cues[i].get() == cue) return {&cues, i};
    if (CueVector* children = children_in(*cues[i])) {
      if (auto found = holder_of(*children, cue); found.first) return found;
    }
  }
  return {nullptr, 0};
}

}  // namespace

std::optional<CueLocation> locate_cue(const CueList& list, std::string_view cue_id) {
  for (std::size_t i = 0; i < list.cues.size(); ++i) {
    // A fresh location for each top-level cue, so that top_index names the ancestor being
    // searched, however deep the match lies.
    CueLocation location;
    location.top_index = static_cast<int>(i);
    if (list.cues[i]->id == cue_id) {
      location.position = static_cast<int>(i);
      return location;
    }
    if (const CueVector* children = children_of(*list.cues[i])) {
      if (find_location(*children, cue_id, list.cues[i], location)) return location;
    }
  }
  return std::nullopt;
}

// For example, the second child of a group (position 1) gives that group's id and index 2, and a
// top-level cue at index 4 gives an empty id and index 5. The default result has no index, which
// means the end of the top level.
InsertPosition insertion_position(const CueList& list, std::string_view selected_id) {
  if (selected_id.empty()) return {};
  const std::optional<CueLocation> location = locate_cue(list, selected_id);
  if (!location) return {};
  if (!location->parent_group) return {{}, location->top_index + 1};
  return {location->parent_group->id, location->position + 1};
}

CueVector remove_cues_recursive(CueVector& cues, const std::unordered_set<std::string>& ids) {
  CueVector removed;
  if (!ids.empty()) collect_removed(cues, ids, removed);
  return removed;
}

CueVector running_cues(const CueVector& roots) {
  CueVector running;
  collect_running(roots, running);
  return running;
}

Json copy_with_fresh_ids(const Json& record) {
  Json copy = record;
  if (!copy.is_object()) return copy;
  auto name = copy.find("name");
  const std::string old_name = name != copy.end() && name->is_string() ? name->get<std::string>() : std::string();
  const auto kind = copy.find("cue_type");
  // A record without a kind reads back as no cue at all: its copy's name matters not.
  const std::optional<CueType> type =
      kind != copy.end() && kind->is_string() ? find_value<CueType>(kind->get_ref<const std::string&>()) : std::nullopt;
  refresh_ids(copy);
  // Only the top record is renamed; the copied children keep their names.
  copy["name"] = copy_name(old_name, type.value_or(CueType::SEPARATOR)).toStdString();
  return copy;
}

CuePtr make_copy(const Json& record) { return Cue::from_dict(copy_with_fresh_ids(record)); }

CueVector groupable_selection(const std::vector<VirtualRow>& rows, const std::vector<int>& selected_rows) {
  std::vector<int> kept;
  for (int row : selected_rows) {
    if (row >= 0 && row < static_cast<int>(rows.size())) kept.push_back(row);
  }
  std::sort(kept.begin(), kept.end());
  kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
  CueVector cues;
  for (int row : kept) {
    // One nested row empties the whole answer instead of being left out of it.
    if (rows[row].parent_group) return {};
    cues.push_back(rows[row].cue);
  }
  if (cues.size() < 2) return {};
  return cues;
}

bool is_descendant(const Cue& root, const Cue& candidate) {
  if (&root == &candidate) return true;
  if (const CueVector* children = children_of(root)) {
    for (const CuePtr& child : *children) {
      if (is_descendant(*child, candidate)) return true;
    }
  }
  return false;
}

// Compares addresses, not ids. Zero can stand for "not found" because levels start at 1, so a
// branch without the group lets the loop go on. A group directly inside a top-level group is at
// level 2.
int level_of_group(const CueVector& cues, const Cue* group, int level) {
  for (const CuePtr& cue : cues) {
    if (cue.get() == group) return level;
    if (const CueVector* children = children_of(*cue)) {
      if (const int found = level_of_group(*children, group, level + 1)) return found;
    }
  }
  return 0;
}

bool nests_too_deep(const CueVector& cues, const Cue& group, const CueVector& moving) {
  return level_of_group(cues, &group) + cue_tree_height(moving) > MAX_CUE_DEPTH;
}

CueVector outermost_cues(const CueVector& dragged) {
  CueVector unique;
  std::unordered_set<const Cue*> seen;
  for (const CuePtr& cue : dragged) {
    if (cue && seen.insert(cue.get()).second) unique.push_back(cue);
  }
  CueVector outer;
  for (const CuePtr& cue : unique) {
    const bool inside_other = std::any_of(unique.begin(), unique.end(), [&](const CuePtr& other) {
      return other != cue && other->cue_type == CueType::GROUP && is_descendant(*other, *cue);
    });
    if (!inside_other) outer.push_back(cue);
  }
  return outer;
}

std::optional<std::vector<CrossListStep>> plan_cross_list_move(const CueList& source, const CueList& target,
                                                               const CuePtr& target_group,
                                                               std::optional<int> insert_idx,
                                                               const CueVector& dragged) {
  const CueVector moving = outermost_cues(dragged);
  if (moving.empty()) return std::nullopt;
  if (&source == &target && !target_group) return std::nullopt;
  if (target_group) {
    for (const CuePtr& cue : moving) {
      // is_descendant also says yes for the same object, so this refuses a group dropped into
      // itself as well as one dropped into its own subtree.
      if (is_descendant(*cue, *target_group)) return std::nullopt;
    }
    if (nests_too_deep(target.cues, *target_group, moving)) return std::nullopt;
  }
  const CueVector* container = target_group ? children_of(*target_group) : &target.cues;
  if (!container) container = &target.cues;  // a target that is no group: the top level, as the bus does

  std::vector<const Cue*> simulated;
  for (const CuePtr& cue : *container) simulated.push_back(cue.get());
  std::unordered_set<const Cue*> moving_set;
  for (const CuePtr& cue : moving) moving_set.insert(cue.get());

  // The first cue that stays, at or after the insertion place: the moved cues go
  // just before it however many of them left the container first.
  const Cue* anchor = nullptr;
  if (insert_idx) {
    const int start = std::clamp(*insert_idx, 0, static_cast<int>(simulated.size()));
    for (std::size_t i = static_cast<std::size_t>(start); i < simulated.size(); ++i) {
      if (!moving_set.contains(simulated[i])) {
        anchor = simulated[i];
        break;
      }
    }
  }
  auto position_of = [&](const Cue* cue) {
    return static_cast<int>(std::find(simulated.begin(), simulated.end(), cue) - simulated.begin());
  };

  // With [A, B, C, D] and A and C moving to index 2, C is passed over and D is the anchor. A
  // leaves and goes in before D, at 2, giving [B, C, A, D]; C then leaves and goes in after A,
  // again at 2, giving [B, A, C, D].
  std::vector<CrossListStep> steps;
  const Cue* previous = nullptr;
  for (const CuePtr& cue : moving) {
    // Taken out before its index is worked out, because apply_cross_list_move erases first too.
    // For a cue from another container this does nothing.
    std::erase(simulated, cue.get());
    std::optional<int> index;
    if (insert_idx) {
      index = previous ? position_of(previous) + 1 : anchor ? position_of(anchor) : static_cast<int>(simulated.size());
      simulated.insert(simulated.begin() + *index, cue.get());
    } else {
      simulated.push_back(cue.get());
    }
    previous = cue.get();
    steps.push_back({cue, index});
  }
  return steps;
}

void apply_cross_list_move(CueList& source, CueList& target, const CuePtr& target_group,
                           const std::vector<CrossListStep>& steps) {
  CueVector* container = target_group ? children_in(*target_group) : &target.cues;
  if (!container) container = &target.cues;
  for (const CrossListStep& step : steps) {
    // Looked up again at each step, because earlier steps may have shifted its position. The
    // step's own pointer keeps the cue alive between the erase and the insert.
    auto [holder, position] = holder_of(source.cues, step.cue.get());
    if (!holder) continue;
    holder->erase(holder->begin() + static_cast<std::ptrdiff_t>(position));
    // Measured after the erase, which shortens this very container when the cue came from it.
    const int length = static_cast<int>(container->size());
    const int at = step.index ? std::clamp(*step.index, 0, length) : length;
    container->insert(container->begin() + at, step.cue);
  }
  source._renumber();
  if (&target != &source) target._renumber();
  const int count = static_cast<int>(source.cues.size());
  // With the playhead at 4 and three cues left, it goes to 2; an emptied list gives 0.
  if (source._playhead_index >= count) source.set_playhead_index(std::max(count - 1, 0));
}

}  // namespace tvx::ui
