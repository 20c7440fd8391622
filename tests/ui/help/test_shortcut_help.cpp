// The shortcut help: a row for every action of the table with the keys of the settings
// (or the defaults, in this platform's notation) and its MIDI control, the two fixed
// sections, and what a hand-edited settings file may hold.
#include <QHeaderView>
#include <QKeySequence>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "help_window_fixture.h"
#include "i18n/i18n.h"
#include "shortcuts/action_table.h"
#include "ui/help/shortcut_help_dialog.h"

namespace tvx::ui {
namespace {

using shortcuts::ACTIONS;
using shortcuts::FAMILLES;

class ShortcutHelp : public HelpWindowTest {
 protected:
  void SetUp() override {
    HelpWindowTest::SetUp();
    Settings::get().shortcuts = {};
    Settings::get().midi_shortcuts = {};
  }
  void TearDown() override {
    HelpWindowTest::TearDown();
    Settings::get().shortcuts = {};
    Settings::get().midi_shortcuts = {};
    i18n::set_language(i18n::FRENCH);
  }
};

QString native(const QString& portable) { return QKeySequence(portable).toString(QKeySequence::NativeText); }

const ShortcutRow* row_named(const std::vector<ShortcutRow>& rows, const QString& texte) {
  for (const ShortcutRow& row : rows) {
    if (row.texte == texte) return &row;
  }
  return nullptr;
}

const shortcuts::Action& action(const std::string& id) { return *shortcuts::PAR_ID().at(id); }

TEST_F(ShortcutHelp, EveryActionOfTheTableWithItsKeysThenTheTwoFixedSections) {
  Settings& s = Settings::get();
  s.shortcuts.set("go", "Space; F5");
  s.shortcuts.set("stop_all", " ; ");
  const std::vector<ShortcutRow> rows = shortcut_rows(s);
  ASSERT_EQ(rows.size(), FAMILLES().size() + ACTIONS().size() + 2 + 4 + 6);

  // Family by family, each title then its actions in the table's order.
  std::size_t at = 0;
  for (const std::string& family : FAMILLES()) {
    ASSERT_EQ(rows[at], (ShortcutRow{i18n::tr(family), {}, {}, true})) << family;
    ++at;
    for (const shortcuts::Action& a : ACTIONS()) {
      if (a.famille != family) continue;
      EXPECT_FALSE(rows[at].titre) << a.id;
      EXPECT_EQ(rows[at].texte, a.nom()) << a.id;
      EXPECT_EQ(rows[at].midi_txt, "-") << a.id;
      ++at;
    }
  }

  // Keys in this platform's own notation, worked out here without the table's help:
  // the standard New of the running platform, two sequences, none.
  QStringList standard_new;
  for (const QKeySequence& k : QKeySequence::keyBindings(QKeySequence::New)) {
    standard_new << k.toString(QKeySequence::NativeText);
  }
  ASSERT_FALSE(standard_new.isEmpty());
  const struct {
    const char* id;
    QString keys;
  } expected[] = {
      {"new_project", standard_new.join(", ")},
      {"go", native("Space") + ", " + native("F5")},
      {"stop_all", "-"},
      {"logs", "-"},
      {"help", native("F1")},
      {"add_audio", native("Ctrl+1")},
  };
  for (const auto& e : expected) {
    const ShortcutRow* row = row_named(rows, action(e.id).nom());
    ASSERT_NE(row, nullptr) << e.id;
    EXPECT_EQ(row->clavier, e.keys) << e.id;
  }

  // The fixed keys: a title each, an empty MIDI cell, the composed keys in French.
  const std::vector<ShortcutRow> fixed(rows.end() - 12, rows.end());
  const QString arrows = QStringLiteral("← / →");
  EXPECT_EQ(fixed, (std::vector<ShortcutRow>{
                       {"Dans la liste des cues", {}, {}, true},
                       {"Copier", "Ctrl+C", "", false},
                       {"Coller", "Ctrl+V", "", false},
                       {"Supprimer", "Suppr", "", false},
                       {"Déplier / replier tous les groupes", "< / >", "", false},
                       {"Dans la Timeline", {}, {}, true},
                       {"Cue voisine", arrows, "", false},
                       {"Déplacer la cue", "Maj + " + arrows, "", false},
                       {"Déplacer finement", "Ctrl + Maj + " + arrows, "", false},
                       {"Première / dernière cue", "Début / Fin", "", false},
                       {"Zoom", "+ / -", "", false},
                       {"Tout afficher", "0", "", false},
                   }));

  // In English the names, families and key words are translated, the keys' signs not.
  i18n::set_language("en");
  const std::vector<ShortcutRow> english = shortcut_rows(s);
  EXPECT_EQ(english.front().texte, i18n::tr("Conduite", "en"));
  EXPECT_NE(english.front().texte, "Conduite");
  const ShortcutRow& fine = english[english.size() - 4];
  EXPECT_EQ(fine.texte, i18n::tr("Déplacer finement", "en"));
  EXPECT_EQ(fine.clavier, "Ctrl + " + i18n::tr("Maj", "en") + " + " + arrows);
  EXPECT_NE(fine.clavier, "Ctrl + Maj + " + arrows);
}

TEST_F(ShortcutHelp, F1OpensTheTableWithTitleRowsSpanningAndAMidiAssignmentOnceItIsSet) {
  MainWindow& w = open();
  w.show();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QTest::keyClick(w.windowHandle(), Qt::Key_F1);
  ASSERT_EQ(kinds_opened(), std::vector<HelpWindowKind>{HelpWindowKind::Shortcuts});
  RaccourcisDialog* dialog = latest<RaccourcisDialog>(HelpWindowKind::Shortcuts);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->parent(), &w);
  EXPECT_EQ(dialog->windowTitle(), i18n::tr("Raccourcis et aide"));
  // 620 x 640, within the screen less its margin (the offscreen screen is 800 x 600).
  const std::optional<QRect> screen = dialog->dl_ecran_disponible();
  const int room = screen ? screen->height() - DL_MARGE_ECRAN : RaccourcisDialog::HEIGHT;
  EXPECT_EQ(dialog->size(), QSize(RaccourcisDialog::WIDTH, std::min(RaccourcisDialog::HEIGHT, room)));

  QTableWidget& table = *dialog->table;
  const std::vector<ShortcutRow> rows = shortcut_rows(Settings::get());
  ASSERT_EQ(table.rowCount(), static_cast<int>(rows.size()));
  ASSERT_EQ(table.columnCount(), 3);
  EXPECT_EQ(table.horizontalHeaderItem(0)->text(), i18n::tr("Action"));
  EXPECT_EQ(table.horizontalHeaderItem(1)->text(), i18n::tr("Clavier"));
  EXPECT_EQ(table.horizontalHeaderItem(2)->text(), "MIDI");
  EXPECT_FALSE(table.verticalHeader()->isVisible());
  EXPECT_EQ(table.editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_EQ(table.selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(table.accessibleName(), i18n::tr("Raccourcis et aide"));
  for (int r = 0; r < table.rowCount(); ++r) {
    const ShortcutRow& row = rows[static_cast<std::size_t>(r)];
    EXPECT_EQ(table.item(r, 0)->text(), row.texte) << r;
    EXPECT_EQ(table.item(r, 0)->font().bold(), row.titre) << r;
    EXPECT_EQ(table.columnSpan(r, 0), row.titre ? 3 : 1) << r;
    if (row.titre) {
      EXPECT_EQ(table.item(r, 1), nullptr) << r;
      EXPECT_EQ(table.item(r, 2), nullptr) << r;
    } else {
      EXPECT_EQ(table.item(r, 1)->text(), row.clavier) << r;
      EXPECT_EQ(table.item(r, 2)->text(), row.midi_txt) << r;
    }
  }
  const QString pause = action("pause").nom();
  const auto midi_of = [](const QTableWidget& t, const QString& name) {
    for (int r = 0; r < t.rowCount(); ++r) {
      if (t.item(r, 0)->text() == name && t.item(r, 2)) return t.item(r, 2)->text();
    }
    return QStringLiteral("(absent)");
  };
  EXPECT_EQ(midi_of(table, pause), "-");

  // Set in the preferences while the window runs: the next opening shows it.
  dialog->close_button->click();
  EXPECT_FALSE(dialog->isVisible());
  Settings::get().midi_shortcuts.set("pause", Json{{"type", "cc"}, {"number", 64}, {"channel", 1}});
  Settings::get().shortcuts.set("pause", "Ctrl+Alt+P");
  w._show_shortcuts_help();
  RaccourcisDialog* again = latest<RaccourcisDialog>(HelpWindowKind::Shortcuts);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(midi_of(*again->table, pause), "CC64 Ch1");
  for (int r = 0; r < again->table->rowCount(); ++r) {
    if (again->table->item(r, 0)->text() == pause) {
      EXPECT_EQ(again->table->item(r, 1)->text(), native("Ctrl+Alt+P"));
    }
  }
}

TEST_F(ShortcutHelp, GarbledShortcutsAndUnknownActionsNeverThrow) {
  // A settings file edited by hand: a key Qt cannot read, a good one after a garbled
  // one, a number for a key, an action the table lacks, and MIDI assignments that name
  // no control.
  testing::TempFolder data{"tvx-help-settings"};
  const Json file{
      {"shortcuts",
       {{"go", "Ctrl+Banana"}, {"stop_all", "§§+++;F6"}, {"pause", 42}, {"no_such_action", "F7"}}},
      {"midi_shortcuts",
       {{"no_such_action", {{"type", "cc"}, {"number", 1}, {"channel", 1}}},
        {"go", {{"type", "cc"}, {"number", "x"}}},
        {"next_cue", "garbage"},
        {"stop_all", {{"type", "sysex"}, {"number", 3}, {"channel", 1}}},
        {"prev_cue", {{"type", "note"}, {"number", 60}, {"channel", 2}}}}},
  };
  std::ofstream(data / std::string(Settings::FILE_NAME)) << file.dump(2);
  Settings settings(SettingsPaths::for_data_dir(data.path()));
  settings.load();

  std::vector<ShortcutRow> rows;
  ASSERT_NO_THROW(rows = shortcut_rows(settings));
  const struct {
    const char* id;
    QString keys;
    QString midi;
  } expected[] = {
      {"go", "-", "-"},
      {"stop_all", native("F6"), "-"},
      {"pause", native("P"), "-"},  // the number was not read: the default
      {"next_cue", native("Down"), "-"},
      {"prev_cue", native("Up"), "Note60 Ch2"},
  };
  for (const auto& e : expected) {
    const ShortcutRow* row = row_named(rows, action(e.id).nom());
    ASSERT_NE(row, nullptr) << e.id;
    EXPECT_EQ(row->clavier, e.keys) << e.id;
    EXPECT_EQ(row->midi_txt, e.midi) << e.id;
  }
  std::set<QString> names;
  for (const ShortcutRow& row : rows) {
    names.insert(row.texte);
    EXPECT_FALSE(row.clavier.contains(native("F7"))) << row.texte.toStdString();
    EXPECT_FALSE(row.clavier.startsWith(",")) << row.texte.toStdString();
  }
  EXPECT_EQ(names.count("no_such_action"), 0u);
  EXPECT_EQ(rows.size(), FAMILLES().size() + ACTIONS().size() + 12);

  // The dialog over those settings is built whole.
  HelpWindowLinks links;
  std::unique_ptr<RaccourcisDialog> dialog;
  ASSERT_NO_THROW(dialog = std::make_unique<RaccourcisDialog>(settings, links));
  EXPECT_EQ(dialog->table->rowCount(), static_cast<int>(rows.size()));
  // Without a window to lend them, the buttons that lead elsewhere are off.
  EXPECT_FALSE(dialog->edit_button->isEnabled());
  EXPECT_FALSE(dialog->osc_button->isEnabled());
  EXPECT_FALSE(dialog->support_button->isEnabled());
  EXPECT_TRUE(dialog->close_button->isEnabled());
}

}  // namespace
}  // namespace tvx::ui
