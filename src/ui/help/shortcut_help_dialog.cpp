#include "ui/help/shortcut_help_dialog.h"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/settings.h"
#include "i18n/i18n.h"
#include "shortcuts/action_table.h"
#include "shortcuts/midi_learn.h"

namespace tvx::ui {

namespace {

const QString NO_KEY = QStringLiteral("-");

// The sequences Qt can read; a garbled one would show as an empty piece.
std::vector<QString> readable(const std::vector<QString>& sequences) {
  std::vector<QString> kept;
  for (const QString& sequence : sequences) {
    if (!QKeySequence(sequence).toString(QKeySequence::NativeText).isEmpty()) kept.push_back(sequence);
  }
  return kept;
}

// The text of an assignment that a control can match (a note or a control change, an
// integer number and channel); "-" for any other, which never fires.
QString midi_text(const Json* assignment) {
  if (assignment == nullptr || !assignment->is_object()) return NO_KEY;
  const auto type = assignment->find("type");
  const auto number = assignment->find("number");
  const auto channel = assignment->find("channel");
  const bool usable = type != assignment->end() && (*type == "note" || *type == "cc") &&
                      number != assignment->end() && number->is_number_integer() && channel != assignment->end() &&
                      channel->is_number_integer();
  return usable ? QString::fromStdString(shortcuts::texte_midi(assignment)) : NO_KEY;
}

QString keys_of(const shortcuts::Action& action, const shortcuts::UserSequences& reglages) {
  std::vector<QString> sequences;
  try {
    sequences = readable(shortcuts::sequences(action, reglages));
  } catch (const std::exception&) {
    // A default the platform does not know: no key to show.
  }
  const QString text = shortcuts::texte(sequences);
  return text.isEmpty() ? NO_KEY : text;
}

void add_title(std::vector<ShortcutRow>& rows, const QString& text) { rows.push_back({text, {}, {}, true}); }

void add_fixed(std::vector<ShortcutRow>& rows, const char* name, const QString& keys) {
  rows.push_back({i18n::tr(name), keys, QString(), false});
}

QPushButton* chained_button(QDialog* dialog, const QString& text, std::function<void()> next) {
  auto* button = new QPushButton(text);
  button->setEnabled(static_cast<bool>(next));
  QObject::connect(button, &QPushButton::clicked, dialog, [dialog, next = std::move(next)] {
    // Closed first: the next window takes its place, never beside it.
    dialog->accept();
    if (next) next();
  });
  return button;
}

}  // namespace

std::vector<ShortcutRow> shortcut_rows(const SettingsValues& settings) {
  const shortcuts::UserSequences& reglages = settings.shortcuts;
  const OrderedMap<Json>& midi = settings.midi_shortcuts;
  std::vector<ShortcutRow> rows;
  for (const std::string& family : shortcuts::FAMILLES()) {
    add_title(rows, i18n::tr(family));
    for (const shortcuts::Action& action : shortcuts::ACTIONS()) {
      if (action.famille != family) continue;
      rows.push_back({action.nom(), keys_of(action, reglages), midi_text(midi.find(action.id)), false});
    }
  }
  const QString arrows = QStringLiteral("\u2190 / \u2192");
  const QString shift = i18n::tr("Maj");
  add_title(rows, i18n::tr("Dans la liste des cues"));
  add_fixed(rows, "Copier", QStringLiteral("Ctrl+C"));
  add_fixed(rows, "Coller", QStringLiteral("Ctrl+V"));
  add_fixed(rows, "Supprimer", i18n::tr("Suppr"));
  add_fixed(rows, "Déplier / replier tous les groupes", QStringLiteral("< / >"));
  add_title(rows, i18n::tr("Dans la Timeline"));
  add_fixed(rows, "Cue voisine", arrows);
  add_fixed(rows, "Déplacer la cue", shift + QStringLiteral(" + ") + arrows);
  add_fixed(rows, "Déplacer finement", QStringLiteral("Ctrl + ") + shift + QStringLiteral(" + ") + arrows);
  add_fixed(rows, "Première / dernière cue", i18n::tr("Début") + QStringLiteral(" / ") + i18n::tr("Fin"));
  add_fixed(rows, "Zoom", QStringLiteral("+ / -"));
  add_fixed(rows, "Tout afficher", QStringLiteral("0"));
  return rows;
}

RaccourcisDialog::RaccourcisDialog(const SettingsValues& settings, const HelpWindowLinks& links)
    : FramelessDialog(links.parent) {
  const QString title = i18n::tr("Raccourcis et aide");
  init_frameless(title);
  setWindowTitle(title);
  dl_resize_borne(WIDTH, HEIGHT);
  if (links.parent) setStyleSheet(links.parent->styleSheet());

  auto* layout = new QVBoxLayout(content());
  layout->setContentsMargins(16, 16, 16, 14);
  layout->setSpacing(10);

  const std::vector<ShortcutRow> lignes = shortcut_rows(settings);
  table = new QTableWidget(static_cast<int>(lignes.size()), 3);
  table->setHorizontalHeaderLabels({i18n::tr("Action"), i18n::tr("Clavier"), QStringLiteral("MIDI")});
  table->verticalHeader()->setVisible(false);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  table->setAccessibleName(title);
  QFont bold = font();
  bold.setBold(true);
  for (int r = 0; r < static_cast<int>(lignes.size()); ++r) {
    const ShortcutRow& row = lignes[static_cast<std::size_t>(r)];
    auto* name = new QTableWidgetItem(row.texte);
    table->setItem(r, 0, name);
    if (row.titre) {
      name->setFont(bold);
      table->setSpan(r, 0, 1, 3);
      continue;
    }
    table->setItem(r, 1, new QTableWidgetItem(row.clavier));
    table->setItem(r, 2, new QTableWidgetItem(row.midi_txt));
  }
  table->resizeColumnToContents(1);
  table->resizeColumnToContents(2);
  layout->addWidget(table, 1);

  auto* buttons = new QHBoxLayout;
  std::function<void()> edit;
  if (links.open_settings) edit = [open = links.open_settings] { open("shortcuts"); };
  edit_button = chained_button(this, i18n::tr("Modifier les raccourcis..."), std::move(edit));
  osc_button = chained_button(this, i18n::tr("Commandes OSC") + QStringLiteral("..."), links.show_osc_help);
  support_button = chained_button(this, i18n::tr("Diagnostic et support..."), links.show_help_dialog);
  close_button = new QPushButton(i18n::tr("Fermer"));
  connect(close_button, &QPushButton::clicked, this, &QDialog::accept);
  buttons->addWidget(edit_button);
  buttons->addWidget(osc_button);
  buttons->addWidget(support_button);
  buttons->addStretch(1);
  buttons->addWidget(close_button);
  layout->addLayout(buttons);
}

}  // namespace tvx::ui
