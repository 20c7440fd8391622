// The cue table: one row per displayed cue of the shown list, groups opened or
// closed, live status colours and progress bars refreshed every 200 ms, and the
// playhead marker. Row building, live status and painting live in collaborator
// files (cue_table_rows, cue_row_status, cue_delegates); this class holds the state
// they share and the names the main window calls.
//
// GUI thread only. Cue runtime fields are written by engine threads and read here
// as single atomics, without a lock.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QFont>
#include <QString>
#include <QTableWidget>

#include "core/models/cue.h"
#include "core/models/cuelist.h"
#include "core/subscription.h"
#include "ui/panels/panel_interfaces.h"

class QKeyEvent;
class QPoint;
class QTimer;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMouseEvent;
class QPaintEvent;

namespace tvx {
class FadeCue;
class GroupCue;
class ShowEdits;
class ShowSession;
}

namespace tvx::ui {

class CueTableCommands;
class CueTableMenu;

using CueListPtr = std::shared_ptr<CueList>;
class CueTableEditors;
class CueTableGestures;
struct CueTableGestureState;
struct InsertionPoint;

// One displayed row: the cue, the group that directly holds it (null at top level)
// and its nesting depth (0 at top level).
struct VirtualRow {
  CuePtr cue;
  CuePtr parent_group;
  int depth = 0;
};

// One column: header text (translated unless it is a symbol or empty), initial
// width in pixels, header tooltip (always translated).
struct ColumnSpec {
  const char* header;
  int width;
  const char* tooltip;
};
inline constexpr int COLUMN_COUNT = 11;
extern const ColumnSpec COLUMNS[COLUMN_COUNT];
inline constexpr int COL_CIBLE = 9;
inline constexpr int COL_NOTES = 10;
inline constexpr const char* SELECTION_BG = "#3a5a8a";
inline constexpr const char* SELECTION_FG = "#ffffff";
// Item data role of the progress drawn in the three timing columns.
inline constexpr int PROGRESS_ROLE = Qt::UserRole + 1;

// What the Type column shows for a kind: its tag, or its stored value in capitals for
// a kind without one ("STREAM").
QString type_tag(CueType kind);
// The Type cells' font: 9 points, bold, in the table's family.
QFont type_tag_font();

class CueListWidget : public QTableWidget {
  Q_OBJECT

 public:
  explicit CueListWidget(CueListPtr cuelist, QWidget* parent = nullptr);
  ~CueListWidget() override;

  // The shown list. Replacing it takes effect at the next refresh().
  CueListPtr cuelist;

  // Hooks the owner sets after construction; each is optional.
  CueListLibraryInterface* cuelist_library = nullptr;   // resolves targets in other lists
  std::function<void()> on_cues_moved_out;              // after cues moved to another list

  // Shows another list and rebuilds.
  void show_cuelist(CueListPtr list);

  // Follows the open show: its shown list, every edit of it (whoever made it) and its
  // undo history. The table's own edits go through the show's door, which records
  // them, or refuses them: a table attached to no show changes nothing.
  void attach(ShowSession& session);
  ShowSession* session() const { return session_; }
  // The door of the attached show's document; null when none is attached.
  ShowEdits* edits() const;
  // Why the collaboration level turns off the table's gestures that make records of
  // that type (menu entries, drags); none when they are on or no show is attached.
  std::optional<QString> unavailable(std::string_view op_type) const;
  // How many edits of the shown list the table has heard of from the show: a gesture
  // that changed the list in place sees whether the views were told of it.
  std::uint64_t edits_heard() const { return _edits_heard; }

  // Rebuilds the rows from `cuelist` (rows whose content is unchanged are left as
  // they are), places the marker, then runs one live status pass. The selection and
  // the current cell stay on the same cues, wherever their rows moved.
  void refresh();
  // After the named cues changed in place: only the rows the change can show on are
  // built again (those cues, the groups holding them, a group's children, the rows
  // naming them as target); a change that moves rows or the playhead takes refresh().
  // `cues`: those cues, when the caller has them at hand (a CueChange's), so that a
  // large list is not searched for them; empty: looked up by id.
  void refresh_cues(const std::vector<std::string>& cue_ids, const CueVector& cues = {});

  // Header and grid style for the active theme; does nothing when the theme is unchanged.
  void _appliquer_style_entete();

  // After the engine reported a change of state: the rows the tree displays are as
  // built (the engine changes no cue's content), so only the live status pass runs
  // and the marker moves; rows that no longer follow the tree take refresh().
  void refresh_live();
  // The live status pass (timer, every 200 ms).
  void _refresh_status();
  // Places the playhead marker in column 0.
  void _update_playhead_indicator();
  // Widens the Type column until every kind's tag fits between the cell margins, in
  // the font the cells are painted with; a wider column set by the user stays.
  void _fit_type_column();
  // Recolours one row from its cue's status, own colour or kind.
  void _set_row_color(int row, const Cue& cue);

  // The id of the cue on the first selected row, none when nothing is selected.
  std::optional<QString> selected_cue_id() const;
  // Ids of the cues on every selected row, in row order.
  std::vector<std::string> selected_cue_ids() const;
  // Selects that cue's row and scrolls to it without emitting cue_selected; does
  // nothing when the cue has no visible row.
  void select_cue_by_id(const QString& cue_id);
  // Cues just added: their rows selected, the first scrolled to and shown where a
  // selection is shown (cue_selected); the playhead stays. Cues without a visible row are
  // passed over.
  void select_added_cues(const std::vector<std::string>& cue_ids);

  // Replaces _virtual_rows from `cuelist` and _expanded_groups (depth first).
  void _build_virtual_rows();
  // Fills table row `row` for `cue` (row builder).
  void _populate_row(int row, const CuePtr& cue, const CuePtr& parent_group = nullptr, int depth = 0);
  // The target column's text for a cue: "[number] label", with the other list's name first.
  QString _target_label(const Cue& cue) const;

  // The cue kind a file dropped on the table becomes, by the program's one set of
  // media extensions; none for any other file.
  static std::optional<CueType> _cue_type_for_file(const QString& path);

  // The row of that cue, -1 when it is not displayed.
  int row_of_cue(const std::string& cue_id) const;

  // Editing commands: keys, clipboard, duplicate, delete, grouping, context menu, other lists.
  void _copy_selected();
  void _paste_cue();
  void _duplicate_selected();
  void _delete_selected();
  CueVector _groupable_selection() const;
  void _group_selected();
  std::set<std::string> _all_group_ids() const;
  void _expand_all_groups();
  void _collapse_all_groups();
  void _context_menu(const QPoint& pos);
  std::optional<LibraryDropTarget> _library_item_at_global(const QPoint& global_pos) const;
  // The dragged cues (display order) to a place of the library; one undo step.
  void _move_cues_to_other_list(const CueVector& dragged, const LibraryDropTarget& target);
  CueTableCommands& commands() { return *commands_; }
  CueTableMenu& context_menu() { return *menu_; }

  const std::vector<VirtualRow>& virtual_rows() const { return _virtual_rows; }
  bool updating() const { return _updating; }

  // State shared with the row builder, the status pass and the editing half.
  bool _updating = false;
  std::set<std::string> _expanded_groups;
  std::vector<VirtualRow> _virtual_rows;
  std::set<std::string> _dur_show_remaining;
  std::optional<std::string> _theme_entete;
  QString _style_table_base;
  QTimer* _refresh_timer = nullptr;

  // Editing gestures: selection and clicks, inline editors, cue drag, drop line, file drops.
  CueTableGestures& gestures() { return *gestures_; }
  CueTableEditors& editors() { return *editors_; }
  CueTableGestureState& gesture_state();
  InsertionPoint compute_drop_position(const QPoint& pos) const;
  void _perform_reorder(int insert_idx, const std::shared_ptr<GroupCue>& target_group);
  std::shared_ptr<FadeCue> fade_target_at(const QPoint& pos, const CueVector& dragged) const;
  void assign_fade_target(const std::shared_ptr<FadeCue>& fade, const CuePtr& target);
  void _edit_wait_inline(int row, int col, const CuePtr& cue, const std::string& field);
  void _edit_name_inline(int row, int col, const CuePtr& cue);
  void _toggle_auto(int row, int col);
  bool _is_row_selected(int row) const;
  void _maybe_click_sets_playhead(int row);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void startDrag(Qt::DropActions actions) override;

 signals:
  // The user selected a cue in the table.
  void cue_selected(const QString& cue_id);
  // The user moved the playhead from the table.
  void playhead_changed(int index);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private slots:
  void _on_selection_changed();
  void _on_cell_clicked(int row, int col);
  void _on_double_click(int row, int col);

 private:
  void _populate_separator(int row, const Cue& cue);
  void _put_cell(int row, int col, const QTableWidgetItem& cell);
  // _set_row_color on given cells (the row's own, or cells not yet in the table).
  void _colour_cells(int row, const Cue& cue, std::span<QTableWidgetItem* const> cells);
  void _update_duration_cell(int row, const Cue& cue);
  void _update_wait_cell(int row, int col, const Cue& cue, bool pre);
  // The live status pass on one row.
  void _refresh_row_status(int row);
  // refresh_cues() without the fallback: false when only a full rebuild is right.
  bool _rebuild_rows_of(const std::vector<std::string>& cue_ids, const CueVector& cues);
  void _restore_selection(const std::set<std::string>& selected, const std::string& current);
  // The door refused a change of these cues: their rows are built again from the cues,
  // whatever the table showed of the change meanwhile.
  void _show_refused(const std::vector<std::string>& cue_ids);
  CuePtr _find_in_shown_list(std::string_view cue_id) const;

  // Everything a built row shows, so that a rebuild leaves alone a row that would
  // come out the same.
  struct RowInputs {
    const Cue* cue = nullptr;
    const Cue* parent = nullptr;
    std::string id, number, name, notes, color, theme;
    int depth = 0;
    int child_count = -1;
    int own_mode = -1;
    int parent_mode = -1;
    bool expanded = false, armed = true, auto_follow = false, auto_continue = false;
    double pre_wait = 0.0, post_wait = 0.0, duration = 0.0;
    CueStatus status = CueStatus::IDLE;
    QString target, missing;
    bool operator==(const RowInputs&) const = default;
  };
  // Per row: what it was built from, and what the last status pass wrote on it, so
  // that a pass rewrites only rows whose cue changed (an idle show costs little
  // every 200 ms).
  struct RowState {
    std::optional<RowInputs> built;  // none: the row must be built
    bool coloured = false;
    CueStatus status = CueStatus::IDLE;
    std::string color;
    bool live = false;
    double duration = -1.0;
  };
  std::unique_ptr<CueTableCommands> commands_;
  std::unique_ptr<CueTableMenu> menu_;

  std::vector<RowState> _row_states;
  std::string _row_states_theme;  // the theme the row colours were written in
  int _playhead_row = -1;
  std::weak_ptr<CueList> _rows_list;  // the list the rows were last built from

  // The shown list's cues by id, held during a rebuild only: target cells look up
  // their cue here instead of walking the list once per row.
  mutable std::unordered_map<std::string_view, CuePtr> _rebuild_index;
  bool _rebuild_index_active = false;

  // Editing gestures.
  std::unique_ptr<CueTableGestures> gestures_;
  std::unique_ptr<CueTableEditors> editors_;
  ShowSession* session_ = nullptr;
  std::uint64_t _edits_heard = 0;
  Subscription shown_list_hook_;
  Subscription edit_hook_;
  Subscription history_hook_;
  Subscription library_hook_;
  Subscription media_hook_;
};

}  // namespace tvx::ui
