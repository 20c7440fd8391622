/*
 * Turns the table's selection and click signals into playhead moves, time-display switches,
 * auto-flag changes and inline edits. Rows are looked up in the table's virtual rows, which
 * include group children, while the playhead counts entries of the list's top level, so a row is
 * translated to its cue and then to a top-level index before the playhead moves. A selection
 * change leads on to the click-sets-playhead step, which ends in the same playhead move as the
 * first column and the double click.
 */
#include "ui/cue_table/cue_table_clicks.h"

#include <set>

#include "core/models/cue_control.h"
#include "core/settings.h"
#include "session/show_edits.h"
#include "ui/cue_table/cue_list_widget.h"
#include "ui/cue_table/cue_table_editors.h"
#include "ui/cue_table/cue_table_gestures.h"

namespace tvx::ui {

namespace {

// Matches by object identity in the top-level vector, so a cue nested in a group gives -1, as does
// a table without a list.
int top_level_index(const CueListWidget& table, const Cue* cue) {
  if (!table.cuelist) return -1;
  const CueVector& cues = table.cuelist->cues;
  for (std::size_t i = 0; i < cues.size(); ++i)
    if (cues[i].get() == cue) return static_cast<int>(i);
  return -1;
}

// Null for a row outside the virtual rows or without a cue, so callers can use record->cue once
// the result is non-null. The pointer goes into the vector and is good until the rows are rebuilt.
const VirtualRow* row_record(const CueListWidget& table, int row) {
  const auto& rows = table._virtual_rows;
  if (row < 0 || row >= static_cast<int>(rows.size()) || !rows[static_cast<std::size_t>(row)].cue) return nullptr;
  return &rows[static_cast<std::size_t>(row)];
}

}  // namespace

void table_playhead_move(CueListWidget& table, int index) {
  ShowEdits* edits = table.edits();
  if (!edits || !edits->set_playhead(index)) return;
  table._update_playhead_indicator();
  emit table.playhead_changed(index);
}

void table_selection_changed(CueListWidget& table) {
  const CueTableGestureState& gesture = table.gestures().state;
  // A selection made by a rubber band is skipped here; the gesture code calls this function again
  // once the band has ended.
  if (table._updating || gesture._reorder_active || gesture._rub_active) return;
  std::set<int> rows;
  // Selected items are cells, so a fully selected row appears once per cell; the set folds those
  // into one row.
  for (const QTableWidgetItem* item : table.selectedItems()) rows.insert(item->row());
  if (rows.size() != 1) return;
  const int row = *rows.begin();
  const QTableWidgetItem* number = table.item(row, 1);
  if (!number) return;
  const QString id = number->data(Qt::UserRole).toString();
  if (id.isEmpty()) return;
  emit table.cue_selected(id);
  table_maybe_click_sets_playhead(table, row);
}

void table_maybe_click_sets_playhead(CueListWidget& table, int row) {
  if (!Settings::get().click_sets_playhead) return;
  const VirtualRow* record = row_record(table, row);
  if (!record || record->parent_group) return;
  const int index = top_level_index(table, record->cue.get());
  if (index >= 0) table_playhead_move(table, index);
}

void table_cell_clicked(CueListWidget& table, int row, int col) {
  const VirtualRow* record = row_record(table, row);
  if (!record) return;
  // A reference of its own keeps the cue alive if a handler below leads to the rows being rebuilt,
  // which would leave record dangling.
  const CuePtr cue = record->cue;
  switch (col) {
    case 0:
      if (!record->parent_group) {
        const int index = top_level_index(table, cue.get());
        if (index >= 0) table_playhead_move(table, index);
      }
      break;
    case 5:
      // A running cue's duration cell switches between elapsed and remaining time.
      if (cue->status.load() == CueStatus::PLAYING && !table._dur_show_remaining.erase(cue->id))
        table._dur_show_remaining.insert(cue->id);
      break;
    case 7:
    case 8:
      table.editors().toggle_auto(row, col);
      // Tells CueTableGestures::click that this click has already switched the flag; otherwise it
      // would switch it a second time, back to where it was.
      table.gestures().state._auto_toggle_consumed = true;
      break;
    default:
      break;
  }
}

void table_double_clicked(CueListWidget& table, int row, int col) {
  const VirtualRow* record = row_record(table, row);
  if (!record) return;
  const CuePtr cue = record->cue;
  CueTableEditors& editors = table.editors();
  if (col == 3) {
    editors.edit_name_inline(row, col, cue);
    return;
  }
  // Columns 4 and 6 stay out so that a group's waits can be edited below. Column 1 stays out
  // because a single click there already opens or closes the group.
  if (cue->cue_type == CueType::GROUP && col != 1 && col != 3 && col != 4 && col != 6) {
    if (!table._expanded_groups.erase(cue->id)) table._expanded_groups.insert(cue->id);
    table.refresh();
    return;
  }
  if (col == 4) return editors.edit_wait_inline(row, col, cue, "pre_wait");
  if (col == 5 && cue->cue_type == CueType::WAIT) return editors.edit_wait_inline(row, col, cue, "wait_duration");
  if (col == 5 && cue->cue_type == CueType::FADE) return editors.edit_wait_inline(row, col, cue, "fade_duration");
  if (col == 6) return editors.edit_wait_inline(row, col, cue, "post_wait");
  // A child row has no top-level index, so the playhead stays where it is.
  if (record->parent_group || !table.item(row, 1)) return;
  const int index = top_level_index(table, cue.get());
  if (index >= 0) table_playhead_move(table, index);
}

}  // namespace tvx::ui
