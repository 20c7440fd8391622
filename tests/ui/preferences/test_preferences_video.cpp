/*
 * Builds a real SettingsDialog over Settings kept in a temporary folder, works the video tab
 * through its widgets and reads the stored records back. The fixture seeds three outputs and a
 * fixed list of two screens before open() creates the dialog, so a test that needs other stored
 * values sets them first. Adding, renaming and deleting an output change the settings at once, and
 * reject() puts the earlier list back. Running test patterns are kept outside the dialog, in
 * registries keyed by output id, so the tests look them up there and can follow them after the
 * dialog is gone.
 */
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "core/settings.h"
#include "platform/secret_store_linux.h"
#include "support/scripted_prompts.h"
#include "support/test_files.h"
#include "../surfaces/test_pattern_fixture.h"
#include "ui/preferences/live_inputs_page.h"
#include "ui/preferences/settings_dialog.h"
#include "ui/preferences/video_preferences_page.h"

namespace tvx::ui {
namespace {

// The dialog works on references to settings, prompts and pages held here, so it has to be
// destroyed before this object. The base class supplies the screens and flush() used by the tests.
class OutputsSubtab : public testing::PatternWindows {
 protected:
  void SetUp() override {
    // Empties the list first so that indexes 0 to 2 are exactly the three names below.
    settings.video_outputs.clear();
    for (const char* name : {"Face", "Lointain", "Cour"}) {
      auto out = std::make_shared<VideoOutput>();
      out->name = name;
      settings.video_outputs.push_back(out);
    }
    // Only "Lointain" is moved to screen 1; the other two keep the default index of a new
    // VideoOutput.
    settings.video_outputs[1]->screen_index = 1;
  }
  void TearDown() override {
    // QPointer does not own the dialog, and it is null when the test never opened one or already
    // deleted it.
    if (dialog) delete dialog.data();
    PatternWindows::TearDown();
  }

  // Registers the page builder, then creates the dialog with it. Call it once per test: a second
  // call would overwrite the pointer and TearDown would delete only the newer dialog. The returned
  // page is valid only while the dialog lives, and the cast relies on the builder registered here.
  VideoPreferencesPage& open() {
    pages.add(PreferencesTab::Video, [this](PreferencesContext& c) {
      // The screen list is read from the member each time the page asks, not copied at
      // registration.
      return std::make_unique<VideoPreferencesPage>(
          c, VideoPreferencesPageServices{[this] { return listed; }, screens, {}});
    });
    PreferencesServices services(prompts, settings);
    services.pages = &pages;
    // Uses the application's own registries, so a pattern started from the page can be found
    // through _active_routing_mires().
    services.test_patterns = app_test_patterns().get();
    dialog = new SettingsDialog(std::move(services));
    return static_cast<VideoPreferencesPage&>(*dialog->page(PreferencesTab::Video));
  }
  static std::vector<std::string> names(const Settings& s) {
    std::vector<std::string> out;
    for (const auto& o : s.video_outputs) out.push_back(o->name);
    return out;
  }
  // Text shown in the list, kept apart from names() so that a test can tell a stale row from a
  // wrong record.
  static std::vector<QString> rows(const VideoPreferencesPage& p) {
    std::vector<QString> out;
    for (int r = 0; r < p._output_list->count(); ++r) out.push_back(p._output_list->item(r)->text());
    return out;
  }
  static std::vector<QString> items(const QComboBox* combo) {
    std::vector<QString> out;
    for (int i = 0; i < combo->count(); ++i) out.push_back(combo->itemText(i));
    return out;
  }

  ::tvx::testing::TempFolder dir{"tvx-video-tab"};
  // With the keyring turned off, the test does not depend on the desktop session's secret service.
  // The folder is declared above because this line and the next take its path.
  std::shared_ptr<SecretStore> secrets = platform::make_secret_store(dir.path(), {.use_keyring = false});
  Settings settings{SettingsPaths::for_data_dir(dir.path()), secrets};
  test::ScriptedPrompts prompts;
  PreferencesPages pages;
  // The second screen has no name, which exercises the label made from its index, and it starts at
  // x = 1920, right of the first.
  std::vector<ScreenInfo> listed{{"HDMI-1", QRect(0, 0, 1920, 1080)}, {"", QRect(1920, 0, 1280, 720)}};
  QPointer<SettingsDialog> dialog;
};

TEST_F(OutputsSubtab, AddRenameAndDeleteActOnTheLiveSettings) {
  VideoPreferencesPage& page = open();
  EXPECT_EQ(dialog->tabs()->tabText(dialog->tabs()->indexOf(page.widget())), "Vidéo");
  EXPECT_EQ(page._subtabs->tabText(0), "Routing");
  EXPECT_EQ(page._output_list->currentRow(), 0);
  EXPECT_EQ(page._out_name_edit->text(), "Face");

  // With three outputs present the new one is numbered 4, and it becomes the selected row, 3.
  page._add_btn->click();
  EXPECT_EQ(names(settings).back(), "Sortie 4");
  EXPECT_EQ(page._output_list->currentRow(), 3);
  // An emptied field stores "Sortie" but stays empty itself. Writing the fallback into it would
  // make the next keys produce "SortieJardin" instead of "Jardin".
  page._out_name_edit->clear();
  EXPECT_EQ(names(settings).back(), "Sortie");
  EXPECT_EQ(rows(page).back(), "Sortie");
  EXPECT_EQ(page._out_name_edit->text(), "");
  QTest::keyClicks(page._out_name_edit, "Jardin");
  EXPECT_EQ(rows(page).back(), "Jardin");

  // Selecting a row fills the name field by program; that change must not be taken for typing and
  // written to a record.
  page._output_list->setCurrentRow(1);
  EXPECT_EQ(names(settings), (std::vector<std::string>{"Face", "Lointain", "Cour", "Jardin"}))
      << "showing an output renames nothing";
  // Deleting row 1 asks nothing, and "Cour" moves up into that row and is shown.
  page._del_btn->click();
  EXPECT_TRUE(prompts.questions.empty());
  EXPECT_EQ(names(settings), (std::vector<std::string>{"Face", "Cour", "Jardin"}));
  EXPECT_EQ(page._out_name_edit->text(), "Cour");
  // Row 2 is the last one, so after the deletion the selection has to step back to row 1.
  page._output_list->setCurrentRow(2);
  page._del_btn->click();
  EXPECT_EQ(page._output_list->currentRow(), 1);
  page._del_btn->click();
  page._del_btn->click();
  EXPECT_TRUE(settings.video_outputs.empty());
  EXPECT_FALSE(page._output_editor_widget->isEnabled());

  // Cancel brings back the deleted outputs and drops "Jardin", although every edit had already
  // reached the settings.
  dialog->reject();
  EXPECT_EQ(names(settings), (std::vector<std::string>{"Face", "Lointain", "Cour"})) << "Cancel restores them";
}

TEST_F(OutputsSubtab, ScreensListedWithAnUnpluggedOneKeptAsCurrent) {
  // Index 3 is beyond the two listed screens, so this output counts as unplugged.
  settings.video_outputs[2]->screen_index = 3;
  VideoPreferencesPage& page = open();
  EXPECT_EQ(items(page._out_screen_combo),
            (std::vector<QString>{"Écran 0: HDMI-1  (1920x1080)", "Écran 1: Écran 1  (1280x720)"}));
  page._output_list->setCurrentRow(2);
  EXPECT_EQ(page._out_screen_combo->currentText(), "Écran 3 (non connecté)");
  page._output_list->setCurrentRow(1);
  EXPECT_EQ(page._out_screen_combo->count(), 2) << "only the shown output has an unplugged item";
  EXPECT_EQ(page._out_screen_combo->currentIndex(), 1);
  page._output_list->setCurrentRow(2);
  // Applying with the unplugged item current must keep 3, so that the output finds its screen
  // again when it is reconnected.
  ASSERT_TRUE(dialog->_apply_changes());
  EXPECT_EQ(settings.video_outputs[2]->screen_index, 3);
  // Choosing a listed screen leaves the unplugged item in the combo, two screens plus one, and
  // Apply then stores 0.
  page._out_screen_combo->setCurrentIndex(0);
  EXPECT_EQ(page._out_screen_combo->count(), 3);
  ASSERT_TRUE(dialog->_apply_changes());
  EXPECT_EQ(settings.video_outputs[2]->screen_index, 0);
}

TEST_F(OutputsSubtab, PatternStartsOnTheOutputsScreenAndStops) {
  settings.mire_pattern = "rainbow";
  VideoPreferencesPage& page = open();
  EXPECT_EQ(page._out_mire_combo->currentData().toString(), "rainbow");
  page._output_list->setCurrentRow(1);
  page._out_mire_combo->setCurrentIndex(1);
  page._out_mire_btn->click();
  const std::string id = settings.video_outputs[1]->id;
  QPointer<QWidget> window = _active_routing_mires().get(id);
  ASSERT_TRUE(window);
  // Output 1 has screen_index 1, so its window must cover the second geometry.
  EXPECT_EQ(window->geometry(), screens->geometries()[1]);
  EXPECT_EQ(motif_de_mire(window), "light");
  EXPECT_EQ(settings.mire_pattern, "light");
  EXPECT_EQ(page._out_mire_btn->text(), "Arrêter la mire");

  // Another output shows its own state; coming back shows the running pattern.
  page._output_list->setCurrentRow(0);
  EXPECT_FALSE(page._out_mire_btn->isChecked());
  // Changes the choice while another output is shown. On return the combo must follow the pattern
  // running on output 1, "light", not this last choice.
  page._out_mire_combo->setCurrentIndex(0);
  page._output_list->setCurrentRow(1);
  EXPECT_TRUE(page._out_mire_btn->isChecked());
  EXPECT_EQ(page._out_mire_combo->currentData().toString(), "light");

  page._out_mire_btn->click();
  // The pointer turns null only once the window object is destroyed, so pending work runs before
  // the check.
  flush();
  EXPECT_TRUE(window.isNull());
  EXPECT_TRUE(_active_routing_mires().empty());
  EXPECT_EQ(page._out_mire_btn->text(), "Lancer la mire");

  // Closed by a click on it: the entry goes and the shown output's button resets.
  page._out_mire_btn->click();
  window = _active_routing_mires().get(id);
  ASSERT_TRUE(window);
  QTest::mouseClick(window, Qt::LeftButton);
  EXPECT_TRUE(_active_routing_mires().empty());
  EXPECT_FALSE(page._out_mire_btn->isChecked());

  // Escape in the preferences: every pattern stops, the button shows it, the window stays.
  page._out_mire_btn->click();
  // Escape normally rejects a QDialog, which emits finished; the flag shows that this key press
  // was spent on stopping the patterns.
  bool finished = false;
  QObject::connect(dialog.data(), &QDialog::finished, [&finished] { finished = true; });
  QTest::keyClick(dialog, Qt::Key_Escape);
  EXPECT_TRUE(_active_routing_mires().empty());
  EXPECT_FALSE(page._out_mire_btn->isChecked());
  EXPECT_EQ(page._out_mire_btn->text(), "Lancer la mire");
  EXPECT_FALSE(finished);
}

TEST_F(OutputsSubtab, CancelClosesThePatternsOfOutputsThatNoLongerExist) {
  VideoPreferencesPage& page = open();
  // Row 0 is selected on opening, so this starts the first output's pattern; the click after the
  // add starts the new output's.
  page._out_mire_btn->click();
  page._add_btn->click();
  page._out_mire_btn->click();
  // Both windows are looked up before Cancel, because index 3 no longer exists afterwards.
  QPointer<QWidget> kept = _active_routing_mires().get(settings.video_outputs[0]->id);
  QPointer<QWidget> added = _active_routing_mires().get(settings.video_outputs[3]->id);
  ASSERT_TRUE(kept && added);
  dialog->reject();
  flush();
  EXPECT_TRUE(added.isNull());
  EXPECT_FALSE(kept.isNull());
  EXPECT_EQ(_active_routing_mires().ids(), std::vector<std::string>{settings.video_outputs[0]->id});
}

TEST_F(OutputsSubtab, APatternOutlivesTheWindowThatStartedIt) {
  VideoPreferencesPage& page = open();
  page._out_mire_btn->click();
  QPointer<QWidget> window = _active_routing_mires().get(settings.video_outputs[0]->id);
  ASSERT_TRUE(window);
  // The pattern window must not be a child of the dialog, or it would be destroyed here with it.
  delete dialog.data();
  ASSERT_TRUE(window);
  QTest::keyClick(window, Qt::Key_Return);
  EXPECT_TRUE(_active_routing_mires().empty());
}

TEST_F(OutputsSubtab, RenameActsOnTheRecordById) {
  VideoPreferencesPage& page = open();
  page._output_list->setCurrentRow(1);  // "Lointain"
  // A collaborator removed the first output while the operator typed here: no refresh.
  settings.video_outputs.erase(settings.video_outputs.begin());
  // The list still shows "Lointain" in row 1, but its record is now at index 0. Writing by row
  // number would rename "Cour", so the edit and the deletion below have to find the record by its
  // id.
  page._out_name_edit->setText("Lointain jardin");
  EXPECT_EQ(names(settings), (std::vector<std::string>{"Lointain jardin", "Cour"}));
  page._del_btn->click();
  EXPECT_EQ(names(settings), std::vector<std::string>{"Cour"});
}

// The tab holds the outputs, the surfaces and the live video inputs: registering the
// outputs must not take the inputs' subtab away, and Apply writes both.
TEST_F(OutputsSubtab, TheTabKeepsTheLiveInputsBesideTheOutputs) {
  // Same builder as in open(), with the inputs page added through services.inputs.
  pages.add(PreferencesTab::Video, [this](PreferencesContext& c) {
    VideoPreferencesPageServices services{[this] { return listed; }, screens, {}};
    services.inputs = [](PreferencesContext& context) {
      return std::make_unique<VideoInputsPage>(context, InputListers{}, AvOffsetPush{}, true);
    };
    return std::make_unique<VideoPreferencesPage>(c, std::move(services));
  });
  PreferencesServices services(prompts, settings);
  services.pages = &pages;
  services.test_patterns = app_test_patterns().get();
  dialog = new SettingsDialog(std::move(services));
  auto& page = static_cast<VideoPreferencesPage&>(*dialog->page(PreferencesTab::Video));
  ASSERT_EQ(page._subtabs->count(), 3);
  EXPECT_EQ(page._subtabs->tabText(0), "Routing");
  EXPECT_EQ(page._subtabs->tabText(1), "Surfaces");
  EXPECT_EQ(page._subtabs->tabText(2), "Entrées");
  std::vector<QLineEdit*> names;
  for (QLineEdit* edit : page._subtabs->widget(2)->findChildren<QLineEdit*>()) {
    // The accessible name picks out the name fields among all the line edits of the subtab.
    if (edit->accessibleName().endsWith(" : Nom")) names.push_back(edit);
  }
  ASSERT_EQ(names.size(), 5u);  // one per live video input

  names.front()->setText("Caméra plateau");
  ASSERT_TRUE(dialog->_apply_changes());
  ASSERT_FALSE(settings.video_inputs.empty());
  EXPECT_EQ(settings.video_inputs.front()->name, "Caméra plateau");
}

using testing::PatternWindows;

TEST_F(PatternWindows, RegisteringGivesOutputWindowsTheRegistries) {
  register_surfaces_pages();
  EXPECT_EQ(preferences_pages().builders().count(PreferencesTab::Video), 1U);
  EXPECT_EQ(with_test_patterns_hook({}).test_patterns.get(), app_test_patterns().get());
  // No explicit delete follows: the window is handed to the registry, and stopping the patterns
  // through the hook must reach it there.
  auto* w = new TestPatternWindow(0, "dark", nullptr, screens);
  _active_routing_mires().add("out", w);
  EXPECT_TRUE(with_test_patterns_hook({}).test_patterns->stop_all_mires());
  EXPECT_TRUE(_active_routing_mires().empty());
}

}  // namespace
}  // namespace tvx::ui
