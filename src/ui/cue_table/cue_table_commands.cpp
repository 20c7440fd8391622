/*
 * Carries out the table's key and menu commands by resolving rows to cue ids and handing the
 * change to the show's edit door. Paste and duplicate meet in add_copy, which builds a new cue
 * from a record; that cue, like a new one from the menu, goes through insert_near to be placed and
 * selected. Which groups are open is kept as ids in the table, not in the cues, so commands that
 * fill or create a group add its id before the edit and take it back if the edit is refused.
 */
#include "ui/cue_table/cue_table_commands.h"

#include <algorithm>
#include <unordered_set>

#include <QItemSelectionModel>
#include <QKeyEvent>

#include "core/models/cue_control.h"
#include "core/models/record.h"
#include "i18n/i18n.h"
#include "session/show_edits.h"
#include "session/show_session.h"
#include "ui/cue_table/cue_edit_ops.h"
#include "ui/cue_table/cue_list_widget.h"

namespace tvx::ui {
namespace {

// Walks the groups depth first, so groups nested in closed ones are found too. The type test has
// to come first because the child list is dereferenced unchecked.
void collect_group_ids(const CueVector& cues, std::set<std::string>& ids) {
  for (const CuePtr& cue : cues) {
    if (cue->cue_type != CueType::GROUP) continue;
    ids.insert(cue->id);
    collect_group_ids(*children_of(*cue), ids);
  }
}

}  // namespace

// ---------------------------------------------------------------- keys

bool CueTableCommands::handle_key(const QKeyEvent& event) {
  const bool ctrl = event.modifiers().testFlag(Qt::ControlModifier);
  switch (event.key()) {
    // True means the key is used up, even when there was nothing to do, such as Delete without a
    // selection. Plain C and V return false and stay with the base table.
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
      _delete_selected();
      return true;
    case Qt::Key_C:
      if (!ctrl) return false;
      _copy_selected();
      return true;
    case Qt::Key_V:
      if (!ctrl) return false;
      _paste_cue();
      return true;
    case Qt::Key_Less:
      _expand_all_groups();
      return true;
    case Qt::Key_Greater:
      _collapse_all_groups();
      return true;
    default:
      return false;
  }
}

// ---------------------------------------------------------------- selection

std::vector<int> CueTableCommands::selected_rows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : table_.selectionModel()->selectedIndexes()) rows.push_back(index.row());
  // The model lists one index per selected cell. unique drops equal neighbours and nothing else,
  // so the sort must come first: 4, 2, 4 becomes 2, 4, 4 and then 2, 4.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

std::string CueTableCommands::selected_id() const {
  // A missing id becomes an empty string, which copy and duplicate take as nothing to do and
  // add_copy passes on as no anchor.
  const std::optional<QString> id = table_.selected_cue_id();
  return id ? id->toStdString() : std::string();
}

// ---------------------------------------------------------------- clipboard, duplicate, add

void CueTableCommands::_copy_selected() {
  const std::string id = selected_id();
  if (id.empty()) return;
  // Stores a record and not the cue, so later edits to the cue, or its deletion, leave the
  // clipboard as it was. An id the list doesn't know keeps the previous clipboard.
  if (const CuePtr cue = table_.cuelist->get_by_id(id)) clipboard_ = cue->to_dict();
}

void CueTableCommands::_paste_cue() {
  if (!clipboard_ || clipboard_->empty()) return;
  add_copy(*clipboard_);
}

void CueTableCommands::_duplicate_selected() {
  const std::string id = selected_id();
  if (id.empty()) return;
  // Copies from the cue directly, leaving the clipboard untouched.
  if (const CuePtr cue = table_.cuelist->get_by_id(id)) add_copy(cue->to_dict());
}

void CueTableCommands::add_copy(const Json& record) {
  if (!table_.edits()) return;
  CuePtr cue;
  try {
    cue = make_copy(record);
  } catch (const ReadError&) {
    return;  // a record this table wrote reads back; nothing changes if it did not
  }
  insert_near(cue, selected_id());
}

bool CueTableCommands::insert_near(const CuePtr& cue, std::string_view selected_id) {
  ShowEdits* edits = table_.edits();
  if (!edits || !table_.cuelist) return false;
  const InsertPosition place = insertion_position(*table_.cuelist, selected_id);
  // A cue added inside a group is shown there: opened before the door's notice rebuilds the rows.
  const bool opened = !place.group_id.empty() && table_._expanded_groups.insert(place.group_id).second;
  if (edits->add_cue(cue, place.index, place.group_id)) {
    table_.select_added_cues({cue->id});
    return true;
  }
  // opened is true when this very call added the id, so a group that was already open before a
  // refused insertion stays open.
  if (opened) {
    table_._expanded_groups.erase(place.group_id);
    table_.refresh();
  }
  return false;
}

std::string CueTableCommands::add_new_cue(CueType cue_type) {
  const CuePtr cue = create_cue(cue_type);
  const int row = table_.currentRow();
  const auto& rows = table_._virtual_rows;
  // Anchors on the current row, unlike paste and duplicate, which use the selected cue. With no
  // current row, currentRow is -1 and the anchor is empty.
  const std::string near = row >= 0 && row < static_cast<int>(rows.size()) ? rows[row].cue->id : std::string();
  return insert_near(cue, near) ? cue->id : std::string();
}

// ---------------------------------------------------------------- delete, playhead

void CueTableCommands::_delete_selected() {
  std::vector<std::string> ids;
  std::unordered_set<std::string> seen;
  const auto& rows = table_._virtual_rows;
  for (int row : selected_rows()) {
    if (row >= static_cast<int>(rows.size())) continue;
    // Collects each id once while keeping row order; the ids are copied out here because the
    // removal can rebuild the rows they come from.
    if (seen.insert(rows[row].cue->id).second) ids.push_back(rows[row].cue->id);
  }
  // The door stops the running ones first: once removed, no command reaches them.
  if (ShowEdits* edits = table_.edits(); edits && !ids.empty()) edits->remove_cues(ids);
}

void CueTableCommands::delete_cue(const std::string& cue_id) {
  if (ShowEdits* edits = table_.edits(); edits && !cue_id.empty()) edits->remove_cues({cue_id});
}

void CueTableCommands::place_playhead_on(const std::string& cue_id) {
  ShowEdits* edits = table_.edits();
  if (!edits || !table_.cuelist) return;
  const int index = table_.cuelist->get_index(cue_id);
  if (index < 0 || !edits->set_playhead(index)) return;
  table_._update_playhead_indicator();
  // Sends the index read back from the list, where table_playhead_move sends the one it was given.
  emit table_.playhead_changed(table_.cuelist->playhead_index());
}

// ---------------------------------------------------------------- grouping

CueVector CueTableCommands::_groupable_selection() const {
  return groupable_selection(table_._virtual_rows, selected_rows());
}

void CueTableCommands::_group_selected() {
  ShowEdits* edits = table_.edits();
  const CueVector cues = _groupable_selection();
  if (!edits || cues.empty()) return;
  // The new cue has its id from the start, so the group can be marked open before the list
  // contains it.
  const CuePtr group = create_cue(CueType::GROUP);
  group->name = i18n::tr("Groupe").toStdString();
  std::vector<std::string> ids;
  for (const CuePtr& cue : cues) ids.push_back(cue->id);
  // Shown open from the door's notice on, which rebuilds the rows.
  table_._expanded_groups.insert(group->id);
  // On refusal the id is taken out again, so the set keeps no id of a group that was never added.
  if (!edits->group_cues(group, ids)) table_._expanded_groups.erase(group->id);
}

std::set<std::string> CueTableCommands::_all_group_ids() const {
  std::set<std::string> ids;
  collect_group_ids(table_.cuelist->cues, ids);
  return ids;
}

void CueTableCommands::_expand_all_groups() {
  const std::set<std::string> ids = _all_group_ids();
  table_._expanded_groups.insert(ids.begin(), ids.end());
  table_.refresh();
}

void CueTableCommands::_collapse_all_groups() {
  // Drops the ids of nested groups as well, so an outer group opened later shows its inner ones
  // closed.
  table_._expanded_groups.clear();
  table_.refresh();
}

// ---------------------------------------------------------------- other lists

std::optional<LibraryDropTarget> CueTableCommands::library_target_at(const QPoint& global_pos) const {
  if (!table_.cuelist_library) return std::nullopt;
  return table_.cuelist_library->drop_target_at(global_pos);
}

void CueTableCommands::move_cues_to_other_list(const CueVector& dragged, const LibraryDropTarget& target) {
  CueListLibraryInterface* library = table_.cuelist_library;
  ShowEdits* edits = table_.edits();
  // Everything the move needs is tested before planning, including the session, which supplies the
  // id of the list the cues leave.
  if (!library || !edits || !table_.cuelist || !table_.session()) return;
  const CueListPtr destination = library->find_cuelist(target.cuelist_id);
  if (!destination) return;
  const auto steps = plan_cross_list_move(*table_.cuelist, *destination, target.group, target.index, dragged);
  // An empty plan is a refusal, and at this point nothing has been changed.
  if (!steps) return;
  std::vector<CueMove> moves;
  // The door takes ids, so each step's cue pointer is reduced to its id, keeping the plan's order
  // and the index that belongs to it.
  for (const CrossListStep& step : *steps) moves.push_back({step.cue->id, step.index});
  const std::optional<std::string> group_id =
      target.group ? std::optional<std::string>(target.group->id) : std::nullopt;
  // One undo step; the door stops the cues that leave for another list.
  if (!edits->move_cues(table_.session()->shown_cuelist_id(), moves, target.cuelist_id, group_id)) return;
  // Read again from the shown list, as cues leaving it can shift the playhead's index. A refused
  // move returns above and announces nothing.
  emit table_.playhead_changed(table_.cuelist->playhead_index());
  if (table_.on_cues_moved_out) table_.on_cues_moved_out();
}

}  // namespace tvx::ui
