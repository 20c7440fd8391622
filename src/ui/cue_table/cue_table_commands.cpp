#include "ui/cue_table/cue_table_commands.h"

#include <algorithm>
#include <unordered_set>

#include <QItemSelectionModel>
#include <QKeyEvent>

#include "bus/ops.h"
#include "core/models/cue_control.h"
#include "core/models/record.h"
#include "i18n/i18n.h"
#include "ui/cue_table/cue_edit_ops.h"
#include "ui/cue_table/cue_list_widget.h"

namespace tvx::ui {
namespace {

void collect_group_ids(const CueVector& cues, std::set<std::string>& ids) {
  for (const CuePtr& cue : cues) {
    if (cue->cue_type != CueType::GROUP) continue;
    ids.insert(cue->id);
    collect_group_ids(*children_of(*cue), ids);
  }
}

}  // namespace

// ---------------------------------------------------------------- the door to the document

void CueTableCommands::push_undo() {
  if (table_.on_before_mutation) table_.on_before_mutation();
}

void CueTableCommands::_bus_add_cue(const CuePtr& cue, std::optional<int> index, const std::string& group_id) {
  if (table_.op_bus) {
    table_.op_bus->add_cue(cue, index, group_id);
    return;
  }
  CueList& list = *table_.cuelist;
  if (group_id.empty()) {
    insert_top_level_cue(list, cue, index);  // as the bus does: the playhead keeps its cue
    return;
  }
  const CuePtr group = list.get_by_id(group_id);
  if (!group || group->cue_type != CueType::GROUP) return;  // as the bus refuses it
  CueVector& children = static_cast<GroupCue&>(*group).children;
  const int length = static_cast<int>(children.size());
  const int at = index ? std::clamp(*index, 0, length) : length;
  children.insert(children.begin() + at, cue);
  list._renumber();
}

void CueTableCommands::_bus_remove_cues(const std::vector<std::string>& cue_ids) {
  if (cue_ids.empty()) return;
  CueVector roots;
  for (const std::string& id : cue_ids) {
    if (CuePtr cue = table_.cuelist->get_by_id(id)) roots.push_back(std::move(cue));
  }
  stop_running(roots);
  if (table_.op_bus) {
    table_.op_bus->remove_cues(cue_ids);
    return;
  }
  remove_cues_from_list(*table_.cuelist, {cue_ids.begin(), cue_ids.end()});
}

void CueTableCommands::_bus_set_playhead(int index) {
  if (table_.op_bus) {
    table_.op_bus->set_playhead(index);
    return;
  }
  table_.cuelist->set_playhead_index(index);
}

void CueTableCommands::stop_running(const CueVector& roots) {
  // Through the bus, so that a client's host stops them too; without a bus no engine
  // plays the table's cues.
  if (!table_.op_bus) return;
  std::unordered_set<std::string> stopped;
  for (const CuePtr& cue : running_cues(roots)) {
    if (stopped.insert(cue->id).second) table_.op_bus->transport("stop_cue", cue->id);
  }
}

// ---------------------------------------------------------------- keys

bool CueTableCommands::handle_key(const QKeyEvent& event) {
  const bool ctrl = event.modifiers().testFlag(Qt::ControlModifier);
  switch (event.key()) {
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
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

std::string CueTableCommands::selected_id() const {
  const std::optional<QString> id = table_.selected_cue_id();
  return id ? id->toStdString() : std::string();
}

// ---------------------------------------------------------------- clipboard, duplicate, add

void CueTableCommands::_copy_selected() {
  const std::string id = selected_id();
  if (id.empty()) return;
  if (const CuePtr cue = table_.cuelist->get_by_id(id)) clipboard_ = cue->to_dict();
}

void CueTableCommands::_paste_cue() {
  if (!clipboard_ || clipboard_->empty()) return;
  add_copy(*clipboard_);
}

void CueTableCommands::_duplicate_selected() {
  const std::string id = selected_id();
  if (id.empty()) return;
  if (const CuePtr cue = table_.cuelist->get_by_id(id)) add_copy(cue->to_dict());
}

void CueTableCommands::add_copy(const Json& record) {
  CuePtr cue;
  try {
    cue = make_copy(record);
  } catch (const ReadError&) {
    return;  // a record this table wrote reads back; nothing to undo if it did not
  }
  push_undo();
  insert_near(cue, selected_id());
  table_.refresh();
  emit table_.cue_changed(QString::fromStdString(cue->id));
}

void CueTableCommands::insert_near(const CuePtr& cue, std::string_view selected_id) {
  const InsertPosition place = insertion_position(*table_.cuelist, selected_id);
  // A cue added inside a group is shown there.
  if (!place.group_id.empty()) table_._expanded_groups.insert(place.group_id);
  _bus_add_cue(cue, place.index, place.group_id);
}

std::string CueTableCommands::add_new_cue(CueType cue_type) {
  const CuePtr cue = create_cue(cue_type);
  const int row = table_.currentRow();
  const auto& rows = table_._virtual_rows;
  const std::string near = row >= 0 && row < static_cast<int>(rows.size()) ? rows[row].cue->id : std::string();
  push_undo();
  insert_near(cue, near);
  table_.refresh();
  emit table_.cue_changed(QString::fromStdString(cue->id));
  return cue->id;
}

// ---------------------------------------------------------------- delete, playhead

void CueTableCommands::_delete_selected() {
  std::vector<std::string> ids;
  std::unordered_set<std::string> seen;
  const auto& rows = table_._virtual_rows;
  for (int row : selected_rows()) {
    if (row >= static_cast<int>(rows.size())) continue;
    if (seen.insert(rows[row].cue->id).second) ids.push_back(rows[row].cue->id);
  }
  if (ids.empty()) return;
  push_undo();
  _bus_remove_cues(ids);
  table_.refresh();
  emit table_.cue_changed(QString());
}

void CueTableCommands::delete_cue(const std::string& cue_id) {
  if (cue_id.empty()) return;
  push_undo();
  _bus_remove_cues({cue_id});
  table_.refresh();
  emit table_.cue_changed(QString());
}

void CueTableCommands::place_playhead_on(const std::string& cue_id) {
  const int index = table_.cuelist->get_index(cue_id);
  if (index < 0) return;
  _bus_set_playhead(index);
  table_._update_playhead_indicator();
  emit table_.playhead_changed(table_.cuelist->playhead_index());
}

// ---------------------------------------------------------------- grouping

CueVector CueTableCommands::_groupable_selection() const {
  return groupable_selection(table_._virtual_rows, selected_rows());
}

void CueTableCommands::_group_selected() {
  const CueVector cues = _groupable_selection();
  if (cues.empty()) return;
  const CuePtr group = create_cue(CueType::GROUP);
  group->name = i18n::tr("Groupe").toStdString();
  std::vector<std::string> ids;
  for (const CuePtr& cue : cues) ids.push_back(cue->id);
  push_undo();
  // One record: a client sends it whole and the host applies it, so no cue leaves
  // the client's list before the host's echo puts them in the group.
  if (table_.op_bus) {
    table_.op_bus->group_cues(group, ids);
  } else {
    group_top_level_cues(*table_.cuelist, group, ids);
  }
  table_._expanded_groups.insert(group->id);
  table_.refresh();
  emit table_.cue_changed(QString::fromStdString(group->id));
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
  if (!library) return;
  const CueListPtr destination = library->find_cuelist(target.cuelist_id);
  if (!destination) return;
  CueList& source = *table_.cuelist;
  const auto steps = plan_cross_list_move(source, *destination, target.group, target.index, dragged);
  if (!steps) return;
  std::string source_id;
  if (table_.op_bus) {
    source_id = library->id_of_cuelist(source);
    if (source_id.empty()) return;
  }
  push_undo();
  // Once in another list the bus and the stop commands no longer find them here.
  if (destination.get() != &source) {
    CueVector roots;
    for (const CrossListStep& step : *steps) roots.push_back(step.cue);
    stop_running(roots);
  }
  if (table_.op_bus) {
    const std::optional<std::string> group_id =
        target.group ? std::optional<std::string>(target.group->id) : std::nullopt;
    for (const CrossListStep& step : *steps) {
      table_.op_bus->move_cue_cross_list(step.cue->id, source_id, target.cuelist_id, group_id, step.index);
    }
  } else {
    apply_cross_list_move(source, *destination, target.group, *steps);
  }
  table_.refresh();
  library->cues_moved();
  emit table_.playhead_changed(table_.cuelist->playhead_index());
  if (table_.on_cues_moved_out) table_.on_cues_moved_out();
}

}  // namespace tvx::ui
