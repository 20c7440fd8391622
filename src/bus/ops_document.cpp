// Document and cue-list library operations of the bus: their recording methods, their
// handlers, and the tree helpers they share (capture_order, _find_cue_owner).
//
// Every handler reads and checks all of its record before it touches the document, so
// a record that fails or is refused leaves every list as it was.
#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <spdlog/spdlog.h>

#include "bus/op_fields.h"
#include "bus/ops.h"
#include "core/credential_mask.h"
#include "core/gui_thread.h"
#include "core/models/cue_control.h"
#include "core/models/record.h"

namespace tvx {
namespace {

CueVector* children_in(Cue& cue) {
  return cue.cue_type == CueType::GROUP ? &static_cast<GroupCue&>(cue).children : nullptr;
}

int count_of(const CueVector& cues) { return static_cast<int>(cues.size()); }

// Every cue of a tree, groups' children included.
std::size_t count_all(const CueVector& cues) {
  std::size_t count = cues.size();
  for (const CuePtr& cue : cues) {
    if (const CueVector* children = children_of(*cue)) count += count_all(*children);
  }
  return count;
}

// After a reorder: the raw index stays (the editor that moved cues in place sends
// the playhead's new place itself) but never points past the end.
void settle_playhead(CueList& list) {
  list._playhead_index = std::min(list._playhead_index, count_of(list.cues));
  list.normalize_playhead();
}

void prune(CueVector& cues, const std::unordered_set<std::string>& ids) {
  std::erase_if(cues, [&](const CuePtr& cue) { return ids.contains(cue->id); });
  for (const CuePtr& cue : cues) {
    if (CueVector* children = children_in(*cue)) prune(*children, ids);
  }
}

// Every cue of a tree but the subtree of `skip`. Trees are never deeper than
// MAX_CUE_DEPTH (every operation that nests checks it), which bounds the recursion.
template <class Visit>
void walk(const CueVector& cues, Visit& visit, const Cue* skip = nullptr) {
  for (const CuePtr& cue : cues) {
    if (cue.get() == skip) continue;
    visit(*cue);
    if (const CueVector* children = children_of(*cue)) walk(*children, visit, skip);
  }
}

// Levels of a subtree: 1 for a cue without children.
int height_of(const Cue& cue) {
  int below = 0;
  if (const CueVector* children = children_of(cue)) {
    for (const CuePtr& child : *children) below = std::max(below, height_of(*child));
  }
  return below + 1;
}

// The group with that id (depth first, first match, the subtree of `skip` left out)
// and its level (1 on the top level); null when there is none.
std::pair<CueVector*, int> group_children(CueVector& cues, std::string_view group_id, const Cue* skip, int level = 1) {
  for (const CuePtr& cue : cues) {
    if (cue.get() == skip) continue;
    CueVector* children = children_in(*cue);
    if (cue->id == group_id) {
      if (children) return {children, level};
      return {nullptr, 0};  // the first cue of that id is no group: the top level takes it
    }
    if (children) {
      if (auto found = group_children(*children, group_id, skip, level + 1); found.second != 0) return found;
    }
  }
  return {nullptr, 0};
}

// Level of the cue with that id (1 on the top level), 0 when it is not in the tree.
int level_of(const CueVector& cues, std::string_view cue_id, int level = 1) {
  for (const CuePtr& cue : cues) {
    if (cue->id == cue_id) return level;
    if (const CueVector* children = children_of(*cue)) {
      if (const int found = level_of(*children, cue_id, level + 1)) return found;
    }
  }
  return 0;
}

// Adds the ids of a tree to `ids`; false when one was there already.
bool collect_ids(const CueVector& cues, std::unordered_set<std::string>& ids) {
  bool unique = true;
  auto collect = [&](const Cue& c) { unique = ids.insert(c.id).second && unique; };
  walk(cues, collect);
  return unique;
}

Json order_nodes(const CueVector& cues) {
  Json nodes = Json::array();
  for (const CuePtr& cue : cues) {
    Json node = new_record(2);
    put(node, "id", cue->id);
    if (const CueVector* children = children_of(*cue)) put(node, "children", order_nodes(*children));
    nodes.push_back(std::move(node));
  }
  return nodes;
}

// An order is a list of objects, each with an optional text "id" and an optional
// list "children" of the same. Checked whole before the tree changes; iterative,
// since the record's nesting is not bounded by the tree's.
// Returns the deepest level of nodes (1 for a flat order).
int check_order(const Json& order) {
  using op_fields::where;
  if (!order.is_array()) throw ReadError(where("order"), describe(order) + " n'est pas une liste");
  std::vector<std::pair<const Json*, int>> pending{{&order, 1}};
  int deepest = 0;
  while (!pending.empty()) {
    const auto [nodes, level] = pending.back();
    pending.pop_back();
    if (!nodes->empty()) deepest = std::max(deepest, level);
    for (const Json& node : *nodes) {
      if (!node.is_object()) throw ReadError(where("order"), describe(node) + " n'est pas un nœud");
      if (auto id = node.find("id"); id != node.end() && !id->is_string()) {
        throw ReadError(where("id"), describe(*id) + " n'est pas un texte");
      }
      if (auto children = node.find("children"); children != node.end()) {
        if (!children->is_array()) throw ReadError(where("children"), describe(*children) + " n'est pas une liste");
        pending.emplace_back(&*children, level + 1);
      }
    }
  }
  return deepest;
}

// The cues of a tree, each once, in depth-first order, with the first cue of each id
// reachable by that id. A cue that repeats an id can only be a leftover, never lost.
class ReorderPool {
 public:
  explicit ReorderPool(const CueVector& top) { enter(top); }

  CueVector build(const Json& nodes) {
    static const Json no_children = Json::array();
    CueVector built;
    for (const Json& node : nodes) {
      auto id = node.find("id");
      if (id == node.end()) continue;
      auto found = by_id_.find(id->get_ref<const std::string&>());
      if (found == by_id_.end() || placed_[found->second]) continue;
      placed_[found->second] = true;
      const CuePtr& cue = entries_[found->second];
      if (CueVector* children = children_in(*cue)) {
        auto listed = node.find("children");
        *children = build(listed == node.end() ? no_children : *listed);
      }
      built.push_back(cue);
    }
    return built;
  }

  // The cues no node placed, in order of entry. A leftover group sheds its old
  // children: each of them is placed or a leftover itself, and must appear once.
  void append_leftovers(CueVector& top) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (placed_[i]) continue;
      if (CueVector* children = children_in(*entries_[i])) children->clear();
      top.push_back(entries_[i]);
    }
  }

 private:
  void enter(const CueVector& cues) {
    for (const CuePtr& cue : cues) {
      if (!seen_.insert(cue.get()).second) continue;
      by_id_.try_emplace(cue->id, entries_.size());
      entries_.push_back(cue);
      placed_.push_back(false);
      if (const CueVector* children = children_of(*cue)) enter(*children);
    }
  }

  CueVector entries_;
  std::vector<bool> placed_;
  std::unordered_map<std::string, std::size_t> by_id_;
  std::unordered_set<const Cue*> seen_;
};

Json index_value(std::optional<int> index) { return index ? Json(*index) : Json(nullptr); }

}  // namespace

std::optional<CueOwner> _find_cue_owner(CueVector& cues, std::string_view cue_id,
                                        const std::shared_ptr<GroupCue>& group) {
  for (std::size_t i = 0; i < cues.size(); ++i) {
    if (cues[i]->id == cue_id) return CueOwner{&cues, i, group};
    if (cues[i]->cue_type == CueType::GROUP) {
      auto sub = std::static_pointer_cast<GroupCue>(cues[i]);
      if (auto found = _find_cue_owner(sub->children, cue_id, sub)) return found;
    }
  }
  return std::nullopt;
}

Json capture_order(const CueList& cuelist) { return order_nodes(cuelist.cues); }

bool group_top_level_cues(CueList& list, const CuePtr& group, const std::vector<std::string>& cue_ids) {
  CueVector* children = group ? children_in(*group) : nullptr;
  if (!children || !children->empty() || cue_ids.empty()) return false;
  const std::unordered_set<std::string> wanted(cue_ids.begin(), cue_ids.end());
  if (wanted.size() != cue_ids.size()) return false;
  // Top-level cues only: a nested one would leave its group, which grouping never asks.
  std::size_t found = 0;
  int height = 0;
  for (const CuePtr& cue : list.cues) {
    if (!wanted.contains(cue->id)) continue;
    ++found;
    height = std::max(height, height_of(*cue));
  }
  if (found != wanted.size()) return false;
  if (height + 1 > MAX_CUE_DEPTH) {
    spdlog::warn("[OpBus] group_cues refusé : des groupes seraient imbriqués sur plus de {} niveaux", MAX_CUE_DEPTH);
    return false;
  }
  const int head = list._playhead_index;
  const Cue* under_head = head >= 0 && head < count_of(list.cues) ? list.cues[static_cast<std::size_t>(head)].get()
                                                                   : nullptr;
  CueVector top;
  top.reserve(list.cues.size());
  for (CuePtr& cue : list.cues) {
    if (!wanted.contains(cue->id)) {
      top.push_back(std::move(cue));
      continue;
    }
    if (children->empty()) top.push_back(group);
    if (cue.get() == under_head) under_head = group.get();
    children->push_back(std::move(cue));
  }
  list.cues = std::move(top);
  list._renumber();
  // The playhead stays on the cue it was on (the group, for a grouped cue).
  const auto at = std::find_if(list.cues.begin(), list.cues.end(), [&](const CuePtr& c) { return c.get() == under_head; });
  list._playhead_index = under_head ? static_cast<int>(at - list.cues.begin()) : std::min(head, count_of(list.cues));
  list.normalize_playhead();
  return true;
}

void insert_top_level_cue(CueList& list, CuePtr cue, std::optional<int> index) {
  const int head = list._playhead_index;
  const int before = count_of(list.cues);
  const Cue* inserted = cue.get();
  list.add_cue(std::move(cue), index);
  const auto at = std::find_if(list.cues.begin(), list.cues.end(), [&](const CuePtr& c) { return c.get() == inserted; });
  const int position = static_cast<int>(at - list.cues.begin());
  // Equal positions: the new cue goes before the designated one, unless the playhead
  // stood at the end, where the appended cue is what the next GO should start.
  if (position < head || (position == head && head < before)) ++list._playhead_index;
}

void remove_cues_from_list(CueList& list, const std::unordered_set<std::string>& cue_ids) {
  const int n = count_of(list.cues);
  const int head = std::clamp(list._playhead_index, 0, n);
  // The top-level cues that go before the designated one (or before the end).
  int gone_before = 0;
  for (int i = 0; i < head; ++i) {
    if (cue_ids.contains(list.cues[static_cast<std::size_t>(i)]->id)) ++gone_before;
  }
  prune(list.cues, cue_ids);
  list._renumber();
  // Counting what stays before it gives the designated cue's new place, or, when it
  // went too, the place of the next cue that stays.
  list._playhead_index = head - gone_before;
  list.normalize_playhead();
}

bool OpBus::_clashes_with_project(const Cue& cue) const {
  std::unordered_set<std::string> fresh{cue.id};
  const CueVector* children = children_of(cue);
  if (children && !collect_ids(*children, fresh)) return true;  // an id twice within the cue
  return _ids_in_project(fresh, nullptr, false);
}

bool OpBus::_ids_in_project(const std::unordered_set<std::string>& ids, const Cue* skip, bool skip_current) const {
  bool clash = false;
  auto check = [&](const Cue& c) { clash = clash || ids.contains(c.id); };
  if (_cuelist && !skip_current) walk(_cuelist->cues, check, skip);
  if (_cuelists) {
    for (const auto& [id, list] : *_cuelists) {
      if (list != _cuelist) walk(list->cues, check, skip);
    }
  }
  return clash;
}

// ---------------------------------------------------------------- recording methods

bool OpBus::add_cue(const CuePtr& cue, std::optional<int> index, const std::string& group_id) {
  assert_gui_thread("OpBus::add_cue");
  if (!cue) return false;
  auto record = [&] {
    Json op = new_record(4);
    put(op, "type", "add_cue");
    put(op, "cue", cue->to_dict());
    put(op, "index", index_value(index));
    if (!group_id.empty()) put(op, "group_id", group_id);
    return op;
  };
  // On a client the host's echo inserts the cue; inserting here too would duplicate it.
  if (const auto forward = forward_.get()) return _forward_local(*forward, record());
  if (!_cuelist) return false;
  if (!_insert_cue(cue, index, group_id)) return false;
  // Built after the insertion, so that "cue" carries the number it was given.
  return record_op(record());
}

bool OpBus::_insert_cue(CuePtr cue, std::optional<int> index, const std::string& group_id) {
  // Ids are how every record, player and panel names a cue: a second one would be ambiguous.
  if (_clashes_with_project(*cue)) {
    spdlog::warn("[OpBus] add_cue refusé : l'id \"{}\" est déjà dans le projet", cue->id);
    return false;
  }
  if (group_id.empty()) {
    insert_top_level_cue(*_cuelist, std::move(cue), index);
    return true;
  }
  const auto [children, level] = group_children(_cuelist->cues, group_id, nullptr);
  if (!children) {
    spdlog::warn("[OpBus] add_cue refusé : aucun groupe \"{}\" dans la liste", group_id);
    return false;
  }
  if (level + height_of(*cue) > MAX_CUE_DEPTH) {
    spdlog::warn("[OpBus] add_cue refusé : des groupes seraient imbriqués sur plus de {} niveaux", MAX_CUE_DEPTH);
    return false;
  }
  const int length = count_of(*children);
  const int position = index ? std::clamp(*index, 0, length) : length;
  children->insert(children->begin() + position, std::move(cue));
  _cuelist->_renumber();
  return true;
}

bool OpBus::group_cues(const CuePtr& group, const std::vector<std::string>& cue_ids) {
  if (!group) return false;
  Json op = new_record(3);
  put(op, "type", "group_cues");
  put(op, "group", group->to_dict());
  put(op, "cue_ids", Json(cue_ids));
  return apply_op(op);
}

bool OpBus::remove_cues(const std::vector<std::string>& cue_ids) {
  Json op = new_record(2);
  put(op, "type", "remove_cues");
  put(op, "cue_ids", Json(cue_ids));
  return apply_op(op);
}

bool OpBus::update_cue(const Cue& cue) {
  Json op = new_record(3);
  put(op, "type", "update_cue");
  put(op, "cue_id", cue.id);
  put(op, "data", cue.to_dict());
  return record_op(std::move(op));
}

bool OpBus::set_playhead(int index) {
  Json op = new_record(2);
  put(op, "type", "set_playhead");
  put(op, "index", index);
  return apply_op(op);
}

bool OpBus::record_reorder() {
  if (!_cuelist) return false;
  Json op = new_record(2);
  put(op, "type", "reorder");
  put(op, "order", capture_order(*_cuelist));
  return record_op(std::move(op));
}

bool OpBus::record_replace_cuelist() {
  if (!_cuelist) return false;
  Json op = new_record(2);
  put(op, "type", "replace_cuelist");
  put(op, "cuelist", _cuelist->to_dict());
  return record_op(std::move(op));
}

bool OpBus::create_cuelist(const std::string& cuelist_id, const std::string& name) {
  Json op = new_record(3);
  put(op, "type", "create_cuelist");
  put(op, "cuelist_id", cuelist_id);
  put(op, "name", name);
  return apply_op(op);
}

bool OpBus::create_cuelist(const std::string& cuelist_id, const std::string& name, const CueVector& cues) {
  assert_gui_thread("OpBus::create_cuelist");
  if (cues.empty()) return create_cuelist(cuelist_id, name);
  auto record = [&] {
    Json op = new_record(4);
    put(op, "type", "create_cuelist");
    put(op, "cuelist_id", cuelist_id);
    put(op, "name", name);
    Json records = Json::array();
    for (const CuePtr& cue : cues) records.push_back(cue->to_dict());
    put(op, "cues", std::move(records));
    return op;
  };
  // On a client the host's echo makes the list.
  if (const auto forward = forward_.get()) return _forward_local(*forward, record());
  if (!_cuelists || cuelist_id.empty() || _cuelists->contains(cuelist_id)) return false;
  if (utf8_chars(name, MAX_LIST_NAME_CHARS + 1) > MAX_LIST_NAME_CHARS) return false;
  std::unordered_set<std::string> ids;
  if (!collect_ids(cues, ids) || _ids_in_project(ids, nullptr, false)) {
    spdlog::warn("[OpBus] create_cuelist refusé : un id revient deux fois ou est déjà dans le projet");
    return false;
  }
  auto list = std::make_shared<CueList>();
  list->name = name;
  list->cues = cues;
  list->_renumber();
  _cuelists->set(cuelist_id, std::move(list));
  // Built after the numbering, so that the cues carry the numbers they were given.
  _publish(record());
  _library_changed();
  return true;
}

bool OpBus::rename_cuelist(const std::string& cuelist_id, const std::string& name) {
  Json op = new_record(3);
  put(op, "type", "rename_cuelist");
  put(op, "cuelist_id", cuelist_id);
  put(op, "name", name);
  return apply_op(op);
}

bool OpBus::delete_cuelist(const std::string& cuelist_id) {
  Json op = new_record(2);
  put(op, "type", "delete_cuelist");
  put(op, "cuelist_id", cuelist_id);
  return apply_op(op);
}

bool OpBus::move_cue_cross_list(const std::string& cue_id, const std::string& src_cuelist_id,
                                const std::string& dst_cuelist_id, const std::optional<std::string>& dst_group_id,
                                std::optional<int> index) {
  Json op = new_record(6);
  put(op, "type", "move_cue_cross_list");
  put(op, "cue_id", cue_id);
  put(op, "src_cuelist_id", src_cuelist_id);
  put(op, "dst_cuelist_id", dst_cuelist_id);
  put(op, "dst_group_id", dst_group_id ? Json(*dst_group_id) : Json(nullptr));
  put(op, "index", index_value(index));
  return apply_op(op);
}

// ---------------------------------------------------------------- document handlers

bool OpBus::_apply_add_cue(const Json& op) {
  CuePtr cue = Cue::from_dict(op_fields::required(op, "cue"));
  const std::optional<int> index = op_fields::optional_index(op, "index");
  const std::string group_id = op_fields::optional_text(op, "group_id").value_or("");
  return _insert_cue(std::move(cue), index, group_id);
}

bool OpBus::_apply_remove_cues(const Json& op) {
  std::unordered_set<std::string> ids;
  if (const Json* listed = op_fields::member(op, "cue_ids")) {
    if (!listed->is_array()) throw ReadError(op_fields::where("cue_ids"), describe(*listed) + " n'est pas une liste");
    for (const Json& id : *listed) {
      if (!id.is_string()) throw ReadError(op_fields::where("cue_ids"), describe(id) + " n'est pas un id");
      ids.insert(id.get<std::string>());
    }
  }
  if (ids.empty()) return false;
  remove_cues_from_list(*_cuelist, ids);
  return true;
}

bool OpBus::_apply_update_cue(const Json& op) {
  const Json& cue_id = op_fields::required(op, "cue_id");
  if (!cue_id.is_string()) throw ReadError(op_fields::where("cue_id"), describe(cue_id) + " n'est pas un texte");
  const Json* data = &op_fields::required(op, "data");
  const CuePtr cue = _cuelist->get_by_id(cue_id.get_ref<const std::string&>());
  if (!cue) return false;
  // A collaborator who may not see the show's credentials got them masked; saving
  // the mask back leaves the stored values as they are, and the record published
  // carries the values applied.
  std::optional<Json> restored;
  if (applying_remote_) {
    restored = op;
    (*restored)["data"] = restore_masked_credentials(*data, cue->to_dict());
    data = &(*restored)["data"];
  }
  // The cue as the record would make it, to check before anything changes: its
  // children's ids must be new to the project, or already its own, and a group must
  // not nest deeper than a show file may.
  const CuePtr fresh = Cue::from_dict(*data);
  // Views, players and the peers' replicas know the cue by its id.
  if (fresh->id != cue->id) {
    spdlog::warn("[OpBus] update_cue refusé : l'id de la cue \"{}\" ne change pas", cue->id);
    return false;
  }
  std::unordered_set<std::string> ids;
  if (const CueVector* children = children_of(*fresh)) {
    if (!collect_ids(*children, ids) || ids.contains(cue->id) || _ids_in_project(ids, cue.get(), false)) {
      spdlog::warn("[OpBus] update_cue refusé : un id de la cue \"{}\" est déjà dans le projet", cue->id);
      return false;
    }
  }
  if (level_of(_cuelist->cues, cue->id) + height_of(*fresh) - 1 > MAX_CUE_DEPTH) {
    spdlog::warn("[OpBus] update_cue refusé : des groupes seraient imbriqués sur plus de {} niveaux", MAX_CUE_DEPTH);
    return false;
  }
  // In place: views and players keep the object, groups keep their children's objects
  // and their runtime state. Another kind of cue throws, having changed nothing.
  cue->update_from_dict(*data);
  if (restored) published_override_ = std::move(*restored);
  return true;
}

bool OpBus::_apply_reorder(const Json& op) {
  static const Json no_order = Json::array();
  const Json* order = op_fields::member(op, "order");
  if (!order) order = &no_order;
  // Only groups nest, so the new tree is never deeper than the order.
  if (check_order(*order) > MAX_CUE_DEPTH) {
    spdlog::warn("[OpBus] reorder refusé : des groupes seraient imbriqués sur plus de {} niveaux", MAX_CUE_DEPTH);
    return false;
  }
  ReorderPool pool(_cuelist->cues);
  CueVector top = pool.build(*order);
  pool.append_leftovers(top);
  _cuelist->cues = std::move(top);
  _cuelist->_renumber();
  settle_playhead(*_cuelist);
  return true;
}

bool OpBus::_apply_group_cues(const Json& op) {
  const CuePtr group = Cue::from_dict(op_fields::required(op, "group"));
  std::vector<std::string> ids;
  const Json& listed = op_fields::required(op, "cue_ids");
  if (!listed.is_array()) throw ReadError(op_fields::where("cue_ids"), describe(listed) + " n'est pas une liste");
  for (const Json& id : listed) {
    if (!id.is_string()) throw ReadError(op_fields::where("cue_ids"), describe(id) + " n'est pas un id");
    ids.push_back(id.get<std::string>());
  }
  if (_clashes_with_project(*group)) {
    spdlog::warn("[OpBus] group_cues refusé : l'id \"{}\" est déjà dans le projet", group->id);
    return false;
  }
  return group_top_level_cues(*_cuelist, group, ids);
}

bool OpBus::_apply_set_playhead(const Json& op) {
  std::int64_t index = 0;
  if (const Json* value = op_fields::member(op, "index")) {
    try {
      index = to_integer(*value);
    } catch (const ValueError& e) {
      throw ReadError(op_fields::where("index"), e.what());
    }
  }
  _cuelist->set_playhead_index(op_fields::saturated_int(index));
  return true;
}

bool OpBus::_apply_replace_cuelist(const Json& op) {
  static const Json empty_list = Json::object();
  const Json* record = op_fields::member(op, "cuelist");
  auto list = std::make_shared<CueList>(CueList::from_dict(record ? *record : empty_list));
  // The new list's ids: each once, and none of another list's.
  std::unordered_set<std::string> ids;
  if (!collect_ids(list->cues, ids) || _ids_in_project(ids, nullptr, true)) {
    spdlog::warn("[OpBus] replace_cuelist refusé : un id revient deux fois ou est déjà dans une autre liste");
    return false;
  }
  // The owner re-points its views and engine first; if it cannot, the bus stays on the
  // old list with them rather than drift apart.
  if (const auto hook = on_cuelist_replaced_.get()) (*hook)(list);
  _cuelist = std::move(list);
  return true;
}

// ---------------------------------------------------------------- library handlers

bool OpBus::_apply_create_cuelist(const Json& op) {
  if (!_cuelists) return false;
  const std::string id = op_fields::text(op, "cuelist_id");
  const std::string name = op_fields::capped_text(op, "name", MAX_LIST_NAME_CHARS);
  if (id.empty() || _cuelists->contains(id)) return false;
  auto list = std::make_shared<CueList>();
  list->name = name;
  if (const Json* cues = op_fields::member(op, "cues")) {
    if (!cues->is_array()) throw ReadError(op_fields::where("cues"), describe(*cues) + " n'est pas une liste");
    std::size_t in_show = 0;
    for (const auto& [other_id, other] : *_cuelists) in_show += count_all(other->cues);
    // The show's own caps: a list the show could not save again is never made.
    const CueCountLimit limit(MAX_SHOW_CUES - std::min(in_show, MAX_SHOW_CUES));
    *list = CueList::from_dict(Json{{"name", name}, {"cues", *cues}});
    std::unordered_set<std::string> ids;
    if (!collect_ids(list->cues, ids) || _ids_in_project(ids, nullptr, false)) {
      spdlog::warn("[OpBus] create_cuelist refusé : un id revient deux fois ou est déjà dans le projet");
      return false;
    }
  }
  _cuelists->set(id, std::move(list));
  return true;
}

bool OpBus::_apply_rename_cuelist(const Json& op) {
  if (!_cuelists) return false;
  const std::string id = op_fields::text(op, "cuelist_id");
  const std::string name = op_fields::capped_text(op, "name", MAX_LIST_NAME_CHARS);
  const CueListPtr* list = _cuelists->find(id);
  if (!list) return false;
  (*list)->name = name;
  return true;
}

bool OpBus::_apply_delete_cuelist(const Json& op) {
  if (!_cuelists) return false;
  const std::string id = op_fields::text(op, "cuelist_id");
  // The main list can never go; the shown list may, and the owner re-points the bus.
  if (id == _main_cuelist_id || !_cuelists->contains(id)) return false;
  _cuelists->erase(id);
  return true;
}

bool OpBus::_apply_move_cue_cross_list(const Json& op) {
  if (!_cuelists) return false;
  const std::string cue_id = op_fields::text(op, "cue_id");
  const std::string src_id = op_fields::text(op, "src_cuelist_id");
  const std::string dst_id = op_fields::text(op, "dst_cuelist_id");
  const std::optional<std::string> group_id = op_fields::optional_text(op, "dst_group_id");
  const std::optional<int> index = op_fields::optional_index(op, "index");

  const CueListPtr* src = _cuelists->find(src_id);
  const CueListPtr* dst = _cuelists->find(dst_id);
  if (!src || !dst) return false;
  CueList& source = **src;
  CueList& destination = **dst;
  const std::optional<CueOwner> owner = _find_cue_owner(source.cues, cue_id);
  if (!owner) return false;

  CuePtr cue = (*owner->container)[owner->position];

  // Searched without the moved cue's subtree, so a group moved into its own subtree
  // finds no target and lands on the top level. A target that is no group does the same.
  CueVector* container = &destination.cues;
  int level = 0;  // of the group that receives the cue; 0 for the top level
  if (group_id && !group_id->empty()) {
    if (const auto [children, found] = group_children(destination.cues, *group_id, cue.get()); children) {
      container = children;
      level = found;
    }
  }
  if (level + height_of(*cue) > MAX_CUE_DEPTH) {
    spdlog::warn("[OpBus] move_cue_cross_list refusé : des groupes seraient imbriqués sur plus de {} niveaux",
                 MAX_CUE_DEPTH);
    return false;
  }
  owner->container->erase(owner->container->begin() + static_cast<std::ptrdiff_t>(owner->position));
  const int length = count_of(*container);
  const int position = index ? std::clamp(*index, 0, length) : length;
  container->insert(container->begin() + position, std::move(cue));

  source._renumber();
  if (&destination != &source) destination._renumber();
  // A playhead left past the end comes back to the end: nothing is under it, as
  // before, rather than a cue that was already played.
  if (source._playhead_index > count_of(source.cues)) source.set_playhead_index(count_of(source.cues));
  return true;
}

}  // namespace tvx
