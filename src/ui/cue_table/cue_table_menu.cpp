/*
 * Builds the table's context menu from the current selection and turns the picked action back into
 * a table command. The two halves meet only in the integer stored as each action's data: build()
 * writes it and run() decodes it. The selected cue's id is the other shared state, so build() has
 * to come before run().
 */
#include "ui/cue_table/cue_table_menu.h"

#include <QMenu>

#include <optional>

#include "core/models/cue.h"
#include "i18n/i18n.h"
#include "ui/cue_table/cue_list_widget.h"
#include "ui/cue_table/cue_table_commands.h"
#include "ui/toolkit/shown_names.h"

namespace tvx::ui {
namespace {

// Entry data: a cue kind's position in its enumeration, or one of these.
enum Entry : int { COPY = 1000, PASTE, REMOVE, DUPLICATE, PLAYHEAD, GROUP };

QAction* add_entry(QMenu& menu, const char* label, Entry entry) {
  QAction* action = menu.addAction(i18n::tr(label));
  action->setData(static_cast<int>(entry));
  return action;
}

// Off, saying why, while the collaboration level refuses records of that type.
void gate(QAction* action, const std::optional<QString>& why) {
  if (!why) return;
  action->setEnabled(false);
  action->setToolTip(*why);
}

}  // namespace

std::unique_ptr<QMenu> CueTableMenu::build() {
  auto menu = std::make_unique<QMenu>(&table_);
  QMenu* add = menu->addMenu(i18n::tr("Ajouter Cue"));
  const auto& kinds = EnumValues<CueType>::values;
  for (std::size_t i = 0; i < kinds.size(); ++i)
    add->addAction(kind_name(static_cast<CueType>(i)))->setData(static_cast<int>(i));
  // QMenu hides action tooltips by default; without this the reasons set by gate() would never
  // show.
  menu->setToolTipsVisible(true);
  // Disabling the submenu's own action closes off every kind in it at once.
  gate(add->menuAction(), table_.unavailable("add_cue"));
  menu->addSeparator();

  const std::optional<QString> selected = table_.selected_cue_id();
  // Overwritten at each build, with empty standing for no selection, so no id survives from an
  // earlier menu.
  selected_id_ = selected ? selected->toStdString() : std::string();
  if (!selected_id_.empty()) {
    add_entry(*menu, "Copier  Ctrl+C", COPY);
    gate(add_entry(*menu, "Coller  Ctrl+V", PASTE), table_.unavailable("add_cue"));
    gate(add_entry(*menu, "Supprimer", REMOVE), table_.unavailable("remove_cues"));
    gate(add_entry(*menu, "Dupliquer", DUPLICATE), table_.unavailable("add_cue"));
    menu->addSeparator();
    gate(add_entry(*menu, "Placer le playhead ici", PLAYHEAD), table_.unavailable("set_playhead"));
  }
  if (!commands_._groupable_selection().empty()) {
    menu->addSeparator();
    gate(add_entry(*menu, "Grouper la sélection", GROUP), table_.unavailable("group_cues"));
  }
  return menu;
}

void CueTableMenu::run(const QAction* chosen) {
  if (!chosen) return;
  bool ok = false;
  const int entry = chosen->data().toInt(&ok);
  // An action without integer data, such as the submenu's own, ends here.
  if (!ok) return;
  const auto& kinds = EnumValues<CueType>::values;
  // Kinds are tested first, so their count must stay at or below 1000: 2 adds the third kind, 1001
  // falls through to PASTE.
  if (entry >= 0 && entry < static_cast<int>(kinds.size())) {
    commands_.add_new_cue(static_cast<CueType>(entry));
    return;
  }
  switch (entry) {
    case COPY:
      if (!selected_id_.empty()) commands_._copy_selected();
      break;
    case PASTE:
      commands_._paste_cue();
      break;
    case REMOVE:
      commands_.delete_cue(selected_id_);
      break;
    case DUPLICATE:
      if (!selected_id_.empty()) commands_._duplicate_selected();
      break;
    case PLAYHEAD:
      if (!selected_id_.empty()) commands_.place_playhead_on(selected_id_);
      break;
    case GROUP:
      commands_._group_selected();
      break;
    default:
      break;
  }
}

void CueTableMenu::open_at(const QPoint& pos) {
  const std::unique_ptr<QMenu> menu = build();
  // exec() blocks until the menu closes and returns an action the menu owns, so the menu must
  // outlive run().
  run(menu->exec(table_.viewport()->mapToGlobal(pos)));
}

}  // namespace tvx::ui
