/*
 * Joins the action table, the user's key sequences and the functions that do the work.
 * _actions_raccourcis builds the id-to-function map from the session's commands and whichever
 * hooks are set; _apply_shortcuts then creates a QShortcut per sequence for the ids found in that
 * map, and writes the same sequences on the menu entries. The hooks are copied into the map, so
 * one set or changed later reaches the keyboard only at the next _apply_shortcuts.
 */
#include "ui/shell/shortcut_binding.h"

#include <QAction>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include <spdlog/spdlog.h>

#include "core/models/cue.h"
#include "core/settings.h"
#include "session/show_session.h"
#include "session/show_commands.h"
#include "session/undo_history.h"
#include "shortcuts/action_table.h"

namespace tvx::ui {

namespace {

// A held key fires these once: a repeated GO or add would run cues or add cues the
// operator never asked for.
bool repeats(const shortcuts::Action& action) {
  return action.famille != shortcuts::CONDUITE && action.famille != shortcuts::AJOUT;
}

using MenuEntries = std::vector<std::pair<std::string, QAction*>>;

}  // namespace

ShortcutBinding::ShortcutBinding(QWidget& window, ShowSession& session, Settings& settings)
    : QObject(&window), window_(window), session_(session), settings_(settings) {
  // The undo history is asked of the session at each press, not held here.
  hooks.undo = [&session] { session.undo().undo(); };
  hooks.redo = [&session] { session.undo().redo(); };
}

// The show commands capture the session by reference, so a map, or a shortcut bound from it, must
// not be run after the session is gone.
ActionMap ShortcutBinding::_actions_raccourcis() const {
  ShowSession& s = session_;
  ActionMap map{
      {"go", [&s] { s.commands().go(); }},
      {"stop_all", [&s] { s.commands().stop_all(); }},
      {"pause", [&s] { s.commands().pause_selected(); }},
      {"pause_all", [&s] { s.commands().toggle_pause_all(); }},
      {"next_cue", [&s] { s.commands().next_cue(); }},
      {"prev_cue", [&s] { s.commands().prev_cue(); }},
      {"set_head", [&s] { s.commands().set_head(); }},
      {"test_cue", [&s] { s.commands().test_selected(); }},
      {"stop_test", [&s] { s.commands().stop_test_selected(); }},
  };
  if (hooks.menu_actions) {
    for (const char* id : {"new_project", "open_project", "save_project", "save_project_as", "make_bundle",
                           "import_srt", "import_conduite", "cowork_session", "quit"}) {
      // Holds the hook rather than the QAction pointers, so entries rebuilt since the map was made
      // are still found; an id no longer listed does nothing.
      map[id] = [entries = hooks.menu_actions, key = std::string(id)] {
        for (const auto& [entry_id, entry] : entries()) {
          if (entry_id == key && entry) entry->trigger();
        }
      };
    }
  }
  const std::pair<const char*, const std::function<void()>*> hooked[] = {
      {"undo", &hooks.undo},
      {"redo", &hooks.redo},
      {"toggle_console", &hooks.toggle_console},
      {"toggle_preview", &hooks.toggle_preview},
      {"settings", &hooks.settings},
      {"help", &hooks.help},
      {"logs", &hooks.logs},
      {"toggle_inspector", &hooks.toggle_inspector},
      {"toggle_timeline", &hooks.toggle_timeline},
      {"duplicate", &hooks.duplicate},
      {"group", &hooks.group},
      {"select_all", &hooks.select_all},
      {"lock_drag", &hooks.lock_drag}};
  for (const auto& [id, fn] : hooked) {
    if (*fn) map[id] = *fn;
  }
  // The cue-adding rows follow the kinds' declaration order.
  if (hooks.add_cue) {
    // Counts only the AJOUT rows: with rows of other families in between, the first still gets
    // CueType 0 and the second 1. Reordering either the table or the enum alone would make keys
    // add the wrong kind of cue.
    int kind = 0;
    for (const shortcuts::Action& a : shortcuts::ACTIONS()) {
      if (a.famille != shortcuts::AJOUT) continue;
      map[a.id] = [add = hooks.add_cue, k = static_cast<CueType>(kind++)] { add(k); };
    }
  }
  return map;
}

void ShortcutBinding::_apply_shortcuts() {
  const shortcuts::UserSequences& reglages = settings_.shortcuts;
  const ActionMap map = _actions_raccourcis();
  // Deletion waits for the event loop, so an old shortcut left enabled would share its sequence
  // with its replacement, and Qt would treat the key as ambiguous. Waiting also lets a shortcut's
  // own action lead here without destroying it while it is still emitting.
  for (auto& [id, list] : _shortcuts) {
    for (QShortcut* s : list) {
      s->setEnabled(false);
      s->deleteLater();
    }
  }
  _shortcuts.clear();
  for (const shortcuts::Action& action : shortcuts::ACTIONS()) {
    const auto fn = map.find(action.id);
    if (fn == map.end()) continue;
    for (const QString& text : shortcuts::sequences(action, reglages)) {
      auto* s = new QShortcut(QKeySequence(text), &window_);
      s->setContext(Qt::ApplicationShortcut);
      s->setAutoRepeat(repeats(action));
      // With the window as context, Qt drops the connection when the window is destroyed.
      connect(s, &QShortcut::activated, &window_, fn->second);
      _shortcuts[action.id].push_back(s);
    }
  }
  for (const auto& [id, entry] : hooks.menu_actions ? hooks.menu_actions() : MenuEntries{}) {
    const auto it = shortcuts::PAR_ID().find(id);
    if (it == shortcuts::PAR_ID().end()) continue;
    QList<QKeySequence> keys;
    for (const QString& text : shortcuts::sequences(*it->second, reglages)) keys << QKeySequence(text);
    // An action without any active sequence gives an empty list, which clears the keys the entry
    // had before.
    entry->setShortcuts(keys);
    // Keeps the entry from competing with the application-wide QShortcut that holds the same
    // sequence, while the menu can still show the key.
    entry->setShortcutContext(Qt::WidgetShortcut);
  }
  // Qt fires neither holder of a sequence held twice, and says nothing.
  for (const auto& [seq, ids] : shortcuts::doublons(reglages)) {
    std::string holders;
    for (const std::string& id : ids) holders += (holders.empty() ? "" : ", ") + id;
    spdlog::warn("[MainWindow] raccourci {} utilisé deux fois, aucune action ne partira : {}", seq.toStdString(),
                 holders);
  }
}

}  // namespace tvx::ui
