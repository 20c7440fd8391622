// The cue-list library panel: the show's named lists as a tree, each list's cues as
// read-only preview rows, the main list starred and the shown list current; the
// commands that add, rename and delete lists; the moves of a previewed cue elsewhere
// in the show (its own list, a group, another list, the cue table); and the drag that
// starts them. Rows hold ids only, never cues. The panel reads the show's lists and
// never writes them: every change goes to the attached show's door, which records it
// or refuses it, and the tree follows the show by subscription.
//
// GUI thread only.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QFrame>
#include <QPoint>
#include <QPointer>
#include <QTreeWidget>
#include <QWidget>

#include "core/project.h"
#include "core/subscription.h"
#include "ui/cue_table/cue_list_widget.h"

class QLabel;
class QPushButton;
class QTreeWidgetItem;

namespace tvx {
class ShowEdits;
class ShowSession;
}

namespace tvx::ui {

class CueListLibraryWidget;
class Prompts;

// Cue preview rows carry their cue's id under this role; list rows their list id
// under Qt::UserRole.
inline constexpr int CUE_ID_ROLE = Qt::UserRole + 1;

// The library tree and its drag gesture: a left press on a cue row arms it, a move
// past 5 px on either axis starts it; the release drops on a library row or, when the
// last move was over the cue table, onto the table. Any other press, Escape, a loss
// of focus or of the mouse grab, a modal box, or hiding the tree cancels it.
class LibraryTree final : public QTreeWidget {
 public:
  explicit LibraryTree(CueListLibraryWidget& panel);
  ~LibraryTree() override;

  // The cue table viewport's point under a screen position, none outside it.
  std::optional<QPoint> _widget_local_pos(const QPoint& global_pos) const;
  void _show_drag_ghost(const CueVector& cues);
  void _move_drag_ghost(const QPoint& global_pos);
  void _hide_drag_ghost();
  void _clear_widget_drop_indicator();
  // Ends a gesture without moving anything, with the release's clean-up.
  void cancel_drag();

  bool drag_armed() const { return _drag_cue_id.has_value(); }
  bool drag_active() const { return _drag_active; }
  QFrame* drag_ghost() const { return _drag_ghost; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CueListLibraryWidget& panel_;
  std::optional<std::string> _drag_cue_id;
  QPoint _drag_start_pos;
  bool _drag_active = false;
  bool _drag_over_widget = false;
  QPointer<QFrame> _drag_ghost;
  QPointer<QWidget> watched_window_;
};

class CueListLibraryWidget final : public QWidget, public CueListLibraryInterface {
  Q_OBJECT

 public:
  // `cuelists` is the show's own map, only read.
  CueListLibraryWidget(const CueListMap* cuelists, std::string main_cuelist_id, Prompts& prompts,
                       QWidget* parent = nullptr);
  ~CueListLibraryWidget() override;

  // Follows the open show: its lists (another show's too), the shown one, every edit
  // of their cues and the undo history; the panel's changes go through its door.
  // Unattached, the panel changes nothing.
  void attach(ShowSession& session);

  const CueListMap* cuelists;
  std::string main_cuelist_id;
  CueListWidget* cuelist_widget = nullptr;
  // The one-line name dialog: none when cancelled. Here: QInputDialog::getText.
  std::function<std::optional<QString>(const QString& title, const QString& label, const QString& text)> ask_text;

  void refresh();
  void set_active(const std::string& cuelist_id);
  const std::string& active_id() const { return _active_id; }
  const std::set<std::string>& expanded_lists() const { return _expanded_lists; }

  QTreeWidgetItem* _header_item(const std::string& cuelist_id) const;
  QTreeWidgetItem* _find_item_for_cue(const std::string& cue_id) const;
  CuePtr find_cue(const std::string& cue_id) const;
  static void _add_cue_preview_item(QTreeWidgetItem* parent_item, const Cue& cue);
  static QString _cue_preview_text(const Cue& cue);
  // The row of a cue edited in place shows it again; the rest of the tree stays.
  void refresh_cue(const std::string& cue_id);

  // The list commands of the three buttons.
  void _on_add();
  void _on_rename();
  void _on_delete();

  // Moves between lists and into groups.
  LibraryDropTarget resolve_drop_target(QTreeWidgetItem* item, int local_y) const;
  void move_cue_internal(const std::string& cue_id, const std::string& target_cuelist_id, const CuePtr& target_group,
                         std::optional<int> insert_idx);
  void move_cue_to_widget(const std::string& cue_id, int insert_idx, const CuePtr& target_group);

  // The library insertion line.
  void show_drop_indicator(const std::string& cuelist_id, std::optional<int> insert_idx,
                           const CuePtr& target_group = nullptr);

  // What the cue table asks of the library.
  CueListPtr find_cuelist(const std::string& cuelist_id) const override;
  std::optional<LibraryDropTarget> drop_target_at(const QPoint& global_pos) const override;
  void show_drop_indicator(const LibraryDropTarget& target) override;
  void hide_drop_indicator() override;

  LibraryTree* _list = nullptr;
  QFrame* _drop_indicator = nullptr;

 signals:
  void cuelist_activated(const QString& cuelist_id);

 private:
  void _on_item_clicked(QTreeWidgetItem* item);
  void _on_item_expanded(QTreeWidgetItem* item);
  void _on_item_collapsed(QTreeWidgetItem* item);
  // The id of the list whose row is current; empty for none or a cue row.
  std::string current_list_id() const;
  // The attached show's door; null when none is attached.
  ShowEdits* edits() const;
  // Moves a cue of any list of the show through the door.
  void move_through_door(const std::string& cue_id, const std::string& source_id, const std::string& cuelist_id,
                         const CuePtr& target_group, std::optional<int> placement);
  // The colours of the active theme: the title, the tree, the insertion line, and the
  // cue rows when the tree was filled in another theme.
  void restyle();
  // The list buttons as the collaboration level allows them now.
  void follow_role();

  QLabel* _title = nullptr;
  // The list buttons and the record type each makes.
  std::vector<std::pair<QPushButton*, const char*>> _list_buttons;
  std::string _rows_theme;  // the theme the cue rows' colours were chosen in
  std::string _active_id;
  std::set<std::string> _expanded_lists;
  Prompts& prompts_;
  ShowSession* session_ = nullptr;
  std::vector<Subscription> hooks_;
};

}  // namespace tvx::ui
