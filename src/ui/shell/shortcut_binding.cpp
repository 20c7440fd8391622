#include "ui/shell/shortcut_binding.h"

#include <QAction>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>

#include <spdlog/spdlog.h>

#include "core/models/cue.h"
#include "core/settings.h"
#include "shortcuts/action_table.h"
#include "ui/cue_table/cue_list_widget.h"
#include "ui/shell/main_title_bar.h"
#include "ui/shell/main_toolbars.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_layout.h"

namespace tvx::ui {

namespace {

// A held key fires these once: a repeated GO or add would run cues or add cues the
// operator never asked for.
bool repeats(const shortcuts::Action& action) {
  return action.famille != shortcuts::CONDUITE && action.famille != shortcuts::AJOUT;
}

}  // namespace

ShortcutBinding::ShortcutBinding(MainWindow& window, Settings& settings)
    : QObject(&window), mw_(window), settings_(settings) {}

ActionMap ShortcutBinding::_actions_raccourcis() const {
  MainWindow& w = mw_;
  ActionMap map{
      {"go", [&w] { w._go(); }},
      {"stop_all", [&w] { w._stop_all(); }},
      {"pause", [&w] { w._pause_selected(); }},
      {"pause_all", [&w] { w._toggle_pause_all(); }},
      {"next_cue", [&w] { w._next_cue(); }},
      {"prev_cue", [&w] { w._prev_cue(); }},
      {"set_head", [&w] { w._set_head(); }},
      {"test_cue", [&w] { w._test_selected(); }},
      {"stop_test", [&w] { w._stop_test_selected(); }},
      {"duplicate", [&w] { w.layout()._cuelist_widget->_duplicate_selected(); }},
      {"group", [&w] { w.layout()._cuelist_widget->_group_selected(); }},
      {"select_all", [&w] { w.layout()._cuelist_widget->selectAll(); }},
      {"lock_drag",
       [&w] {
         QPushButton* lock = w.toolbars()._lock_btn;
         lock->setChecked(!lock->isChecked());  // the button's own handler stores and saves
       }},
  };
  for (const char* id : {"new_project", "open_project", "save_project", "save_project_as", "make_bundle", "import_srt",
                         "import_conduite", "cowork_session", "quit"}) {
    map[id] = [&w, key = std::string(id)] {
      if (QAction* entry = w.title_bar().menu_action(key)) entry->trigger();
    };
  }
  const std::pair<const char*, const std::function<void()>*> hooked[] = {
      {"undo", &hooks.undo},          {"redo", &hooks.redo},
      {"toggle_console", &hooks.toggle_console}, {"toggle_preview", &hooks.toggle_preview},
      {"settings", &hooks.settings},  {"help", &hooks.help},
      {"logs", &hooks.logs}};
  for (const auto& [id, fn] : hooked) {
    if (*fn) map[id] = *fn;
  }
  if (w.layout()._inspector) map["toggle_inspector"] = [&w] { w._toggle_inspector(); };
  if (w.layout()._timeline) map["toggle_timeline"] = [&w] { w._toggle_timeline(); };
  // The cue-adding rows follow the kinds' declaration order.
  int kind = 0;
  for (const shortcuts::Action& a : shortcuts::ACTIONS()) {
    if (a.famille != shortcuts::AJOUT) continue;
    map[a.id] = [&w, k = static_cast<CueType>(kind++)] { w._add_cue(k); };
  }
  return map;
}

void ShortcutBinding::_apply_shortcuts() {
  const shortcuts::UserSequences& reglages = settings_.shortcuts;
  const ActionMap map = _actions_raccourcis();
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
      auto* s = new QShortcut(QKeySequence(text), &mw_);
      s->setContext(Qt::ApplicationShortcut);
      s->setAutoRepeat(repeats(action));
      connect(s, &QShortcut::activated, &mw_, fn->second);
      _shortcuts[action.id].push_back(s);
    }
  }
  for (const auto& [id, entry] : mw_.title_bar()._menu_actions) {
    const auto it = shortcuts::PAR_ID().find(id);
    if (it == shortcuts::PAR_ID().end()) continue;
    QList<QKeySequence> keys;
    for (const QString& text : shortcuts::sequences(*it->second, reglages)) keys << QKeySequence(text);
    entry->setShortcuts(keys);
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
