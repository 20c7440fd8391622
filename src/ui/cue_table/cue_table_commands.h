// The cue table's editing commands: the table's keys, its one-cue clipboard,
// duplicate, delete, grouping, cues added from the menu, the playhead placed from the
// menu, and moves of cues to another cue list. Each change goes to the attached show's
// door, which takes the undo step, records it and tells the views, or refuses it; a
// table attached to no show changes nothing.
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

  // A new cue of that kind next to the current row (menu "Ajouter Cue"); its id, empty
  // when the show refused it.
  std::string add_new_cue(CueType cue_type);
  // One cue removed (menu "Supprimer"); a running cue is stopped first.
  void delete_cue(const std::string& cue_id);
  // The playhead on that top-level cue (menu "Placer le playhead ici"); nested: nothing.
  void place_playhead_on(const std::string& cue_id);

  // The library place under a screen position; none without a library.
  std::optional<LibraryDropTarget> library_target_at(const QPoint& global_pos) const;
  // Moves the dragged cues to that place of the library (another list, or a group of
  // the shown one), as one undo step; refused silently as the plan says. Cues leaving
  // for another list are stopped first.
  void move_cues_to_other_list(const CueVector& dragged, const LibraryDropTarget& target);

  const std::optional<Json>& clipboard() const { return clipboard_; }

 private:
  // Rows of the selected items, each once, ascending.
  std::vector<int> selected_rows() const;
  std::string selected_id() const;
  // A cue made from a record next to the selection.
  void add_copy(const Json& record);
  // Adds the cue next to that cue, inside its group for a child; false when refused.
  bool insert_near(const CuePtr& cue, std::string_view selected_id);

  CueListWidget& table_;
  std::optional<Json> clipboard_;
};

}  // namespace tvx::ui
