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
#include <vector>

class QShortcut;

namespace tvx {
class Settings;
}

namespace tvx::ui {

class MainWindow;

using ActionMap = std::map<std::string, std::function<void()>>;

class ShortcutBinding : public QObject {
  Q_OBJECT

 public:
  // What other parts of the program run; an empty hook leaves its action without a
  // function (no shortcut, nothing from MIDI) until that part is there.
  struct Hooks {
    std::function<void()> undo, redo, toggle_console, toggle_preview, settings, help, logs;
  };

  ShortcutBinding(MainWindow& window, Settings& settings);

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
  MainWindow& mw_;
  Settings& settings_;
};

}  // namespace tvx::ui
