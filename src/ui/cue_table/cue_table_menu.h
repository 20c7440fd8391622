// The cue table's right-click menu: cue kinds to add, then, for a selected cue, copy,
// paste, delete, duplicate and the playhead, and grouping when the selection can be
// grouped. Built afresh at every request from the selection of that moment.
//
// GUI thread only.
#pragma once

#include <memory>
#include <string>

class QAction;
class QMenu;
class QPoint;

namespace tvx::ui {

class CueListWidget;
class CueTableCommands;

class CueTableMenu {
 public:
  CueTableMenu(CueListWidget& table, CueTableCommands& commands) : table_(table), commands_(commands) {}

  // The menu for the selection as it stands (parented to the table); remembers the
  // selected cue for run().
  std::unique_ptr<QMenu> build();
  // Carries out an entry of the last built menu; null (closed without a choice): nothing.
  void run(const QAction* chosen);
  // Builds, opens at `pos` (table coordinates) and runs the choice.
  void open_at(const QPoint& pos);

 private:
  CueListWidget& table_;
  CueTableCommands& commands_;
  std::string selected_id_;
};

}  // namespace tvx::ui
