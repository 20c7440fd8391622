// The main window's keyboard shortcuts: one map from action id to what runs it (the
// MIDI shortcuts use the same map), and one application-wide QShortcut per active
// sequence of each action of the action table, rebound whenever the preferences
// apply. The show-running and cue-adding actions never auto-repeat: a held key fires
// once. Under a modal dialog no shortcut fires: Escape there cancels the dialog and
// stops nothing. Sequences held twice are reported in the log.
//
// GUI thread only.
#pragma once

#include <QObject>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/models/cue.h"

class QAction;
class QShortcut;
class QWidget;

namespace tvx {
class Settings;
class ShowSession;
}

namespace tvx::ui {

using ActionMap = std::map<std::string, std::function<void()>>;

class ShortcutBinding : public QObject {
  Q_OBJECT

 public:
  // The window's verbs and what other parts of the program run; an empty hook leaves
  // its action without a function (no shortcut, nothing from MIDI) until that part is
  // there. Undo and redo start as the open show's.
  struct Hooks {
    std::function<void()> undo, redo, toggle_console, toggle_preview, settings, help, logs;
    std::function<void()> toggle_inspector, toggle_timeline;
    // The cue table's own commands, and the drag-lock button pressed.
    std::function<void()> duplicate, group, select_all, lock_drag;
    std::function<void(CueType)> add_cue;
    // The "Fichier" menu's entries by action id, in menu order.
    std::function<std::vector<std::pair<std::string, QAction*>>()> menu_actions;
  };

  // The shortcuts belong to `window` (their parent) and run the show's commands on `session`.
  ShortcutBinding(QWidget& window, ShowSession& session, Settings& settings);

  Hooks hooks;

  // Built afresh at each call. File actions trigger the "Fichier" menu's entries,
  // looked up when they run, so a disabled entry does nothing from any input.
  ActionMap _actions_raccourcis() const;
  // Replaces every shortcut by those of the current settings. The old ones stop at
  // once, before the event loop deletes them.
  void _apply_shortcuts();

  // Bound shortcuts by action id, one per active sequence.
  std::map<std::string, std::vector<QShortcut*>> _shortcuts;

 private:
  QWidget& window_;
  ShowSession& session_;
  Settings& settings_;
};

}  // namespace tvx::ui
