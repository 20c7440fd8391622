// The cue table's editing commands: the one door through which the table changes the
// document (an undo step, then the operation bus, or the shown list directly when no
// bus is attached), the table's keys, its one-cue clipboard, duplicate, delete,
// grouping, cues added from the menu, and moves of cues to another cue list.
//
// GUI thread only: every command runs from a key, a menu or a drop of the table.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/models/cue.h"
#include "core/models/json_values.h"

class QKeyEvent;
class QPoint;

namespace tvx::ui {

class CueListWidget;
struct LibraryDropTarget;

class CueTableCommands {
 public:
  explicit CueTableCommands(CueListWidget& table) : table_(table) {}

  // The four members every edit goes through. push_undo announces one document
  // change (the table's on_before_mutation hook); the _bus_ ones make it, as one
  // operation when a bus is attached, on the shown list otherwise; either way the
  // playhead keeps the cue it designates. They neither refresh nor emit.
  void push_undo();
  void _bus_add_cue(const CuePtr& cue, std::optional<int> index, const std::string& group_id = {});
  // Cues that are running are stopped first: once removed, no command could reach them.
  void _bus_remove_cues(const std::vector<std::string>& cue_ids);
  void _bus_set_playhead(int index);

  // The table's own keys; false for a key the base table handles.
  bool handle_key(const QKeyEvent& event);

  void _copy_selected();
  void _paste_cue();
  void _duplicate_selected();
  void _delete_selected();
  CueVector _groupable_selection() const;
  void _group_selected();
  std::set<std::string> _all_group_ids() const;
  void _expand_all_groups();
  void _collapse_all_groups();

  // A new cue of that kind next to the current row (menu "Ajouter Cue"); its id.
  std::string add_new_cue(CueType cue_type);
  // One cue removed (menu "Supprimer").
  void delete_cue(const std::string& cue_id);
  // The playhead on that top-level cue (menu "Placer le playhead ici"); nested: nothing.
  void place_playhead_on(const std::string& cue_id);

  // The library place under a screen position; none without a library.
  std::optional<LibraryDropTarget> library_target_at(const QPoint& global_pos) const;
  // Moves the dragged cues to that place of the library (another list, or a group of
  // the shown one), as one undo step; refused silently as the plan says.
  void move_cues_to_other_list(const CueVector& dragged, const LibraryDropTarget& target);

  const std::optional<Json>& clipboard() const { return clipboard_; }

 private:
  // Rows of the selected items, each once, ascending.
  std::vector<int> selected_rows() const;
  std::string selected_id() const;
  // A cue made from a record next to the selection: undo step, add, refresh, signal.
  void add_copy(const Json& record);
  void stop_running(const CueVector& roots);
  void insert_near(const CuePtr& cue, std::string_view selected_id);

  CueListWidget& table_;
  std::optional<Json> clipboard_;
};

}  // namespace tvx::ui
