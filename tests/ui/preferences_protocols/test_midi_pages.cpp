// The MIDI and shortcuts tabs in the preferences window offscreen, over real settings in
// the test's data folder, with a hub fed byte messages and a learn state on a test clock.
#include <QComboBox>
#include <QCoreApplication>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/settings.h"
#include "midi/midi_input_hub.h"
#include "platform/secret_store_linux.h"
#include "shortcuts/action_table.h"
#include "shortcuts/midi_learn.h"
#include "support/scripted_prompts.h"
#include "support/test_files.h"
#include "ui/preferences/settings_dialog.h"
#include "ui/preferences_protocols/midi_pages.h"

namespace tvx::ui {
namespace {

// Fixture shared by the three groups of tests below. A test fills in settings, platform and the
// port lists first, then calls open(), which registers the two pages and builds the dialog over
// them. The lambdas capture this and read the members at the moment they are called, so changing
// in_ports, out_ports or now later is seen by the next refresh or clock reading.
class MidiPagesTest : public ::testing::Test {
 protected:
  // The dialog goes before the fixture's members, since its pages work with the hub, the learn
  // state and the settings. The QPointer is null if the dialog has already been destroyed, so it
  // is not deleted twice. Sending the DeferredDelete events then finishes any pending
  // deleteLater() while those members still exist.
  void TearDown() override {
    if (dialog) delete dialog.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  SettingsDialog& open() {
    // The lister and the page registration must be in place before the dialog is built, because
    // the dialog takes its pages from this registry.
    hub.lister = [this] { return in_ports; };
    register_midi_pages(pages, {.output_ports = [this] { return out_ports; },
                                .hub = &hub,
                                .learn = &learn_state,
                                .platform = platform});
    PreferencesServices services(prompts, settings);
    services.pages = &pages;
    dialog = new SettingsDialog(std::move(services));
    return *dialog;
  }
  // Valid after open() only: dialog is dereferenced, and the casts rely on the registered pages
  // having these exact types.
  MidiPortsPage& ports() const { return static_cast<MidiPortsPage&>(*dialog->page(PreferencesTab::Midi)); }
  ShortcutsPage& keys() const { return static_cast<ShortcutsPage&>(*dialog->page(PreferencesTab::Shortcuts)); }
  // The result is the hub's own: the learn tests read true as "the learn took this message" and
  // false as "nobody did".
  bool send(std::vector<std::uint8_t> bytes) { return hub.distribuer(bytes, "pad"); }
  // Reads the item data, not the visible text, because an absent device's label carries a suffix
  // that must not reach the settings.
  static std::vector<std::string> datas(const QComboBox* combo) {
    std::vector<std::string> out;
    for (int i = 0; i < combo->count(); ++i) out.push_back(combo->itemData(i).toString().toStdString());
    return out;
  }

  // Declaration order matters here: secrets and settings are initialised from dir.path(), so the
  // folder has to be built first and destroyed last.
  testing::TempFolder dir{"tvx-midi-prefs"};
  std::shared_ptr<SecretStore> secrets = platform::make_secret_store(dir.path(), {.use_keyring = false});
  Settings settings{SettingsPaths::for_data_dir(dir.path()), secrets};
  test::ScriptedPrompts prompts;
  PreferencesPages pages;
  HubMidi hub;
  // Seconds on a hand-driven clock. Time stands still unless a test adds to it, so the grace
  // period can be checked to the millisecond without sleeping.
  double now = 100.0;
  shortcuts::MidiLearnState learn_state{[this] { return now; }};
  std::vector<std::string> out_ports{"Port A", "Port B"};
  std::vector<std::string> in_ports;
  std::string platform = "linux";
  QPointer<SettingsDialog> dialog;
};

using MidiPrefs = MidiPagesTest;

TEST_F(MidiPrefs, ListsPortsAndApplyWritesTheSlots) {
  in_ports = {"Pad 1", "Keys 2"};
  // Under this rule the number at the end of an input name is dropped, so "Pad 1" is offered and
  // stored as "Pad". It has to be set before open(), which passes it to the pages.
  platform = "win32";
  settings.midi_output_ports = {"Port B", "", "Port A", ""};
  SettingsDialog& d = open();
  MidiPortsPage& page = ports();
  ASSERT_EQ(page._midi_out_combos.size(), 4u);
  EXPECT_EQ(datas(page._midi_out_combos[1]), (std::vector<std::string>{"", "Port A", "Port B"}));
  EXPECT_EQ(datas(page._midi_in_combos[0]), (std::vector<std::string>{"", "Pad", "Keys"}));
  EXPECT_EQ(page._midi_port_combo, page._midi_out_combos[0]);
  EXPECT_EQ(page._midi_out_combos[0]->currentText(), "Port B");
  // Item 1 is the first listed device, so the third input slot, and no other, should store "Pad".
  page._midi_in_combos[2]->setCurrentIndex(1);
  ASSERT_TRUE(d._apply_changes());
  EXPECT_EQ(settings.midi_output_ports, (std::array<std::string, 4>{"Port B", "", "Port A", ""}));
  EXPECT_EQ(settings.midi_default_port, "Port B");
  EXPECT_EQ(settings.midi_input_ports, (std::array<std::string, 4>{"", "", "Pad", ""}));
  // The default port follows output slot 1: it was "Port B" after the first Apply, and choosing
  // the first item here must change it as well.
  page._midi_out_combos[0]->setCurrentIndex(0);
  ASSERT_TRUE(d._apply_changes());
  EXPECT_EQ(settings.midi_default_port, "");
}

// Ports as listed, the saved choice, the platform rule: the items and the one selected.
TEST_F(MidiPrefs, InputsByStableNameOnBothPlatformRules) {
  struct Case {
    std::string platform;
    std::vector<std::string> listed;
    std::string saved;
    std::vector<std::string> items;
    int selected;
  };
  // Both the listed and the saved names are reduced before they are compared. "nanoKONTROL2 1"
  // saved and "nanoKONTROL2 2" listed meet as "nanoKONTROL2", at index 1, and two listed units
  // give one item. One number is cut at most: "Launchkey 49 3" becomes "Launchkey 49", and a saved
  // "Launchkey 49" still matches it. On Linux the match survives a change of address from 20:0 to
  // 28:0. A saved device that is not listed gets an item of its own.
  const std::vector<Case> cases{
      {"win32", {"nanoKONTROL2 2"}, "nanoKONTROL2 1", {"", "nanoKONTROL2"}, 1},
      {"win32", {"nanoKONTROL2 1", "nanoKONTROL2 2"}, "", {"", "nanoKONTROL2"}, 0},
      {"win32", {"Launchkey 49 3"}, "Launchkey 49", {"", "Launchkey 49"}, 1},
      {"linux", {"nanoKONTROL2:nanoKONTROL2 MIDI 1 24:0"}, "", {"", nom_peripherique("nanoKONTROL2:nanoKONTROL2 MIDI 1 24:0", "linux")}, 0},
      {"linux", {"Pad:Pad MIDI 1 28:0"}, "Pad:Pad MIDI 1 20:0", {"", nom_peripherique("Pad:Pad MIDI 1 28:0", "linux")}, 1},
      {"linux", {}, "Gone", {"", "Gone"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.platform + " " + c.saved);
    QComboBox combo;
    // Static, so the filling rule is tested on a bare combo box without opening the dialog.
    MidiPortsPage::_remplir_peripheriques(&combo, c.listed, c.saved, c.platform);
    EXPECT_EQ(datas(&combo), c.items);
    EXPECT_EQ(combo.currentIndex(), c.selected);
  }
}

TEST_F(MidiPrefs, AbsentInputIsKeptAndFoundOncePlugged) {
  settings.midi_input_ports = {"Pad", "", "", ""};
  SettingsDialog& d = open();
  // This pointer is used again after the refresh, so a refresh has to refill the existing combo
  // box and not replace it.
  QComboBox* slot = ports()._midi_in_combos[0];
  EXPECT_EQ(slot->currentText(), "Pad (périphérique absent)");
  in_ports = {"Pad"};
  ports()._refresh_midi_in_ports();
  EXPECT_EQ(slot->currentText(), "Pad");
  // The saved name must come through both the absent state and the return of the device unchanged,
  // without the suffix of the label.
  ASSERT_TRUE(d._apply_changes());
  EXPECT_EQ(settings.midi_input_ports[0], "Pad");
}

TEST_F(MidiPrefs, UnpluggedOutputPortIsKept) {
  settings.midi_output_ports = {"Port Z", "", "Port B", ""};
  settings.midi_default_port = "Port Z";
  SettingsDialog& d = open();
  MidiPortsPage& page = ports();
  EXPECT_EQ(page._midi_out_combos[0]->currentText(), "Port Z (périphérique absent)");
  out_ports = {"Port A"};  // Port B unplugged too, then the list refreshed
  page._refresh_midi_ports();
  // Port B was present when the dialog opened and vanished with the refresh. Its data is compared
  // because the label may now be marked as absent.
  EXPECT_EQ(page._midi_out_combos[2]->currentData().toString(), "Port B");
  ASSERT_TRUE(d._apply_changes());
  EXPECT_EQ(settings.midi_output_ports, (std::array<std::string, 4>{"Port Z", "", "Port B", ""}));
  EXPECT_EQ(settings.midi_default_port, "Port Z");
}

TEST_F(MidiPrefs, RefreshKeepsTheChoiceNotYetApplied) {
  settings.midi_output_ports = {"Port A", "", "", ""};
  settings.midi_default_port = "Port A";
  open();
  QComboBox* slot1 = ports()._midi_out_combos[0];
  // The settings still say Port A. A refresh that selected from the settings again, and not from
  // the combo box, would lose this choice.
  slot1->setCurrentIndex(slot1->findData(QStringLiteral("Port B")));
  ports()._refresh_midi_ports();
  EXPECT_EQ(slot1->currentText(), "Port B");
}

// ---- Shortcuts ----

using ShortcutsPrefs = MidiPagesTest;

// The id must name an action of the table; the result refers to the table's own entry, not to a
// copy.
const shortcuts::Action& action(const std::string& id) { return *shortcuts::PAR_ID().at(id); }

// An edit field holds the first sequence of an action and its tooltip lists them all when there
// are several. Apply must therefore leave untouched rows alone: writing the field back would cut
// "Ctrl+K; Ctrl+J" down to "Ctrl+K". An entry whose action is not in the table, such as
// "gone_action", has no row and must survive too.
TEST_F(ShortcutsPrefs, UntouchedEntriesKeepTheirSeveralSequences) {
  settings.shortcuts.set("go", "Ctrl+K; Ctrl+J");
  settings.shortcuts.set("gone_action", "F9");
  SettingsDialog& d = open();
  const std::vector<QString> redo = shortcuts::sequences_par_defaut(action("redo"));
  ASSERT_GE(redo.size(), 2u) << "the platform's Redo has two bindings";
  QKeySequenceEdit* redo_edit = keys()._sc_edits.at("redo");
  EXPECT_EQ(redo_edit->keySequence(), QKeySequence(redo.front()));
  EXPECT_EQ(redo_edit->toolTip(), shortcuts::texte(redo));
  EXPECT_EQ(keys()._sc_edits.at("go")->keySequence(), QKeySequence("Ctrl+K"));
  EXPECT_TRUE(keys()._sc_edits.at("import_srt")->toolTip().isEmpty());
  ASSERT_TRUE(d._apply_changes());
  // No entry means "use the defaults", so an untouched default is not written out; the last check
  // shows that both Redo bindings still apply.
  EXPECT_EQ(settings.shortcuts.find("redo"), nullptr);
  EXPECT_EQ(*settings.shortcuts.find("go"), "Ctrl+K; Ctrl+J");
  EXPECT_EQ(*settings.shortcuts.find("gone_action"), "F9");
  EXPECT_EQ(shortcuts::sequences(action("redo"), settings.shortcuts), redo);
}

TEST_F(ShortcutsPrefs, EditsClearingAndDuplicatesShownLive) {
  SettingsDialog& d = open();
  ShortcutsPage& page = keys();
  EXPECT_TRUE(page._sc_doublons_lbl->text().isEmpty());
  // Ctrl+G already belongs to "group", so the warning must name both actions, and it must do so
  // before Apply.
  page._sc_edits.at("duplicate")->setKeySequence(QKeySequence("Ctrl+G"));
  const QString expected = QStringLiteral("Raccourci utilisé deux fois, aucune des deux actions ne partira :\n") +
                           shortcuts::texte({QStringLiteral("Ctrl+G")}) + " : " + action("duplicate").nom() + ", " +
                           action("group").nom();
  EXPECT_EQ(page._sc_doublons_lbl->text(), expected);
  page._sc_edits.at("duplicate")->setKeySequence(QKeySequence("Ctrl+D"));
  EXPECT_TRUE(page._sc_doublons_lbl->text().isEmpty());
  // The clash is put back on purpose: it is a warning and does not stop Apply from storing it.
  page._sc_edits.at("duplicate")->setKeySequence(QKeySequence("Ctrl+G"));
  page._sc_edits.at("select_all")->clear();
  ASSERT_TRUE(d._apply_changes());
  EXPECT_EQ(*settings.shortcuts.find("duplicate"), "Ctrl+G");
  // A cleared field leaves an entry that yields no sequence. That differs from a missing entry,
  // which would bring the default back.
  EXPECT_EQ(*settings.shortcuts.find("select_all"), "");
  EXPECT_TRUE(shortcuts::sequences(action("select_all"), settings.shortcuts).empty());
}

TEST_F(ShortcutsPrefs, ResetRemovesEntriesFromTheLiveSettingsAndCancelBringsThemBack) {
  settings.shortcuts.set("go", "F5");
  settings.midi_shortcuts.set("go", Json{{"channel", 1}, {"type", "cc"}, {"number", 7}});
  SettingsDialog& d = open();
  // Reset acts on the live settings at once, without Apply, so reject() has to restore the "F5"
  // entry. The MIDI binding is outside its reach and keeps showing CC7 Ch1.
  keys()._reset_btn->click();
  EXPECT_EQ(settings.shortcuts.find("go"), nullptr);
  EXPECT_EQ(keys()._sc_edits.at("go")->keySequence(), QKeySequence("Space"));
  EXPECT_EQ(keys()._midi_sc_lbls.at("go")->text(), "CC7 Ch1");
  d.reject();
  EXPECT_EQ(*settings.shortcuts.find("go"), "F5");
}

// ---- MIDI learn ----

using ShortcutLearn = MidiPagesTest;

TEST_F(ShortcutLearn, FirstPressOrNoteOnIsLearnt) {
  struct Case {
    std::vector<std::uint8_t> press;
    Json stored;
    std::string text;
  };
  // The low four bits of the status byte hold the channel from 0, and it is stored from 1: 0xB0
  // gives channel 1 and 0x99 gives channel 10. The second byte is the controller or note number.
  const std::vector<Case> cases{
      {{0xB0, 64, 127}, {{"channel", 1}, {"type", "cc"}, {"number", 64}}, "CC64 Ch1"},
      {{0x99, 36, 100}, {{"channel", 10}, {"type", "note"}, {"number", 36}}, "Note36 Ch10"},
  };
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    keys()._midi_sc_btns.at("go")->click();
    EXPECT_TRUE(learn_state.active());
    // None of these is a press: a controller at value 0, a note on with velocity 0, a note off and
    // a clock byte. They must neither be taken nor end the learn, or releasing a pedal would bind
    // it.
    for (const std::vector<std::uint8_t>& ignored :
         {std::vector<std::uint8_t>{0xB0, 64, 0}, {0x99, 36, 0}, {0x89, 36, 64}, {0xF8, 0, 0}})
      EXPECT_FALSE(send(ignored));
    EXPECT_TRUE(send(c.press));
    EXPECT_EQ(*settings.midi_shortcuts.find("go"), c.stored);
    EXPECT_FALSE(keys()._midi_sc_btns.at("go")->isChecked());
    EXPECT_EQ(keys()._midi_sc_lbls.at("go")->text(), QString::fromStdString(c.text));
    EXPECT_TRUE(keys()._midi_sc_status->text().endsWith(QString::fromStdString(c.text)));
    EXPECT_FALSE(send(c.press)) << "only the first press is learnt";
  }
}

TEST_F(ShortcutLearn, OneLearnAtATimeMovingBetweenRowsWithoutTimeOut) {
  open();
  ShortcutsPage& page = keys();
  page._midi_sc_btns.at("go")->click();
  EXPECT_TRUE(page._midi_sc_status->text().startsWith("⚠ ")) << "no input device is open";
  // Starting a learn on another row takes it away from the first, whose button pops up; the
  // message that follows is stored for "stop_all" alone.
  page._midi_sc_btns.at("stop_all")->click();
  EXPECT_FALSE(page._midi_sc_btns.at("go")->isChecked());
  now += 3600;  // no time-out
  EXPECT_TRUE(learn_state.learning());
  EXPECT_TRUE(send({0xB0, 20, 127}));
  EXPECT_EQ(settings.midi_shortcuts.find("go"), nullptr);
  EXPECT_NE(settings.midi_shortcuts.find("stop_all"), nullptr);
}

// active() stays true for one second after a learn ends, while learning() covers the learn itself.
// The learn ends at 100.0, so 100.999 is inside the second and 101.001 is past it.
TEST_F(ShortcutLearn, GraceSecondAfterTheLearnOnTheMonotonicClock) {
  open();
  EXPECT_FALSE(learn_state.active());
  keys()._midi_sc_btns.at("go")->click();
  ASSERT_TRUE(send({0xB0, 1, 90}));
  EXPECT_TRUE(learn_state.active());
  now += 0.999;
  EXPECT_TRUE(learn_state.active());
  now += 0.002;
  EXPECT_FALSE(learn_state.active());
  QPushButton* toggle = keys()._midi_sc_btns.at("pause");
  toggle->click();
  toggle->click();  // turned off without a learn message: a grace second too
  EXPECT_TRUE(learn_state.active());
  // Exactly 1.0 second after the toggle already counts as over.
  now += 1.0;
  EXPECT_FALSE(learn_state.active());
}

TEST_F(ShortcutLearn, ClearingKeepsARunningLearn) {
  settings.midi_shortcuts.set("go", Json{{"channel", 2}, {"type", "cc"}, {"number", 5}});
  open();
  ShortcutsPage& page = keys();
  EXPECT_EQ(page._midi_sc_lbls.at("go")->text(), "CC5 Ch2");
  page._midi_sc_btns.at("go")->click();
  // Clearing removes the stored binding but does not cancel the learn on the same row, so the next
  // press is still stored. Velocity 1 is enough to count as a press.
  page._midi_sc_clear_btns.at("go")->click();
  EXPECT_EQ(settings.midi_shortcuts.find("go"), nullptr);
  EXPECT_EQ(page._midi_sc_lbls.at("go")->text(), "-");
  EXPECT_TRUE(send({0x90, 60, 1}));
  EXPECT_EQ(*settings.midi_shortcuts.find("go"), (Json{{"channel", 1}, {"type", "note"}, {"number", 60}}));
}

TEST_F(ShortcutLearn, EndsWhenTheDialogCloses) {
  SettingsDialog& d = open();
  keys()._midi_sc_btns.at("go")->click();
  ASSERT_TRUE(learn_state.learning());
  // Closing must detach the page from the hub; otherwise a later press would still be written into
  // the settings.
  d.reject();
  EXPECT_FALSE(learn_state.learning());
  EXPECT_FALSE(send({0xB0, 64, 127})) << "the listener is gone";
  EXPECT_EQ(settings.midi_shortcuts.find("go"), nullptr);
}

}  // namespace
}  // namespace tvx::ui
