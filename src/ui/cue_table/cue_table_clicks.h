// Selection and clicks in the cue table: the selection announces the single selected
// cue, the playhead column and double clicks move the playhead, the duration cell of a
// playing cue switches between elapsed and remaining time, the auto cells switch their
// flag, and double clicks open the inline editors or open and close groups.
//
// GUI thread only, inside the table's event handling.
#pragma once

namespace tvx::ui {

class CueListWidget;

// Puts the playhead on a top-level index through the show's door; once accepted,
// redraws the marker and emits playhead_changed with that index. Not an undo step.
void table_playhead_move(CueListWidget& table, int index);

// itemSelectionChanged: one selected row announces its cue (quiet while the table is
// rebuilt, a cue drag or a rubber band is under way).
void table_selection_changed(CueListWidget& table);
// With the "click sets playhead" setting, a selected top-level row takes the playhead.
void table_maybe_click_sets_playhead(CueListWidget& table, int row);
void table_cell_clicked(CueListWidget& table, int row, int col);
void table_double_clicked(CueListWidget& table, int row, int col);

}  // namespace tvx::ui
