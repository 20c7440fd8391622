/*
 * Tests the list of video surfaces and the editor beside it, over real settings kept in a
 * temporary folder. Add, delete and duplicate change the settings' list at once, while text and
 * sizes typed in the editor wait there until another row is selected or the dialog applies. Cancel
 * puts the whole list back. Most checks therefore compare the records, the rows on screen and the
 * record the editor holds, which must agree after each step. Records are normally added before the
 * dialog is opened, because it fills its rows from them.
 */
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QComboBox>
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
#include "ui/preferences/settings_dialog.h"
#include "ui/surfaces/surface_editor.h"
#include "ui/preferences/surfaces_subtab.h"
#include "ui/preferences/video_preferences_page.h"

// The fixture takes the subtab's name as its suite's: the class is reached as ui::.
namespace tvx::ui::subtab_tests {
namespace {

// Fixture with two named outputs and no surface, so each test states exactly the records it works
// on.
class SurfacesSubtab : public testing::PatternWindows {
 protected:
  void SetUp() override {
    // Both lists are emptied first, so that counts and "Surface N" names do not depend on the
    // default settings.
    settings.video_outputs.clear();
    settings.video_surfaces.clear();
    for (const char* name : {"Face", "Lointain"}) {
      auto out = std::make_shared<VideoOutput>();
      out->name = name;
      settings.video_outputs.push_back(out);
    }
  }
  void TearDown() override {
    // The pointer clears itself when the dialog has already been deleted. Otherwise the dialog
    // goes here, before the settings and pages it refers to.
    if (dialog) delete dialog.data();
    PatternWindows::TearDown();
  }

  // Returns the record itself, so a test can still inspect it after it has left the list.
  std::shared_ptr<VideoSurface> add(const std::string& name) {
    auto s = std::make_shared<VideoSurface>();
    s->name = name;
    settings.video_surfaces.push_back(s);
    return s;
  }
  void add_numbered(int count) {
    for (int i = 1; i <= count; ++i) add("Surface " + std::to_string(i));
  }
  // Builds a new dialog over the current settings and returns its surfaces subtab. The dialog
  // pointer is overwritten, so an earlier dialog must be deleted before a second call.
  ui::SurfacesSubtab& open() {
    pages.add(PreferencesTab::Video, [this](PreferencesContext& c) {
      return std::make_unique<VideoPreferencesPage>(
          c, VideoPreferencesPageServices{[this] { return listed; }, screens, {}});
    });
    PreferencesServices services(prompts, settings);
    services.pages = &pages;
    services.test_patterns = app_test_patterns().get();
    dialog = new SettingsDialog(std::move(services));
    return page().surfaces();
  }
  VideoPreferencesPage& page() { return static_cast<VideoPreferencesPage&>(*dialog->page(PreferencesTab::Video)); }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& s : settings.video_surfaces) out.push_back(s->name);
    return out;
  }
  // The texts as displayed, to be compared with names(), which reads the records.
  static std::vector<std::string> rows(const ui::SurfacesSubtab& t) {
    std::vector<std::string> out;
    for (int r = 0; r < t._surface_list->count(); ++r) out.push_back(t._surface_list->item(r)->text().toStdString());
    return out;
  }
  // The editor shows the record of the current row, and is enabled for it.
  void expect_shows_row(const ui::SurfacesSubtab& t, int row) {
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_EQ(t._surface_list->currentRow(), row);
    ASSERT_LT(row, static_cast<int>(settings.video_surfaces.size()));
    // Compares the objects and not their names, as two surfaces may share a name.
    EXPECT_EQ(t._surface_editor->_surface.get(), settings.video_surfaces[static_cast<std::size_t>(row)].get());
    EXPECT_TRUE(t._surface_editor->isEnabled());
  }

  ::tvx::testing::TempFolder dir{"tvx-surfaces-tab"};
  // Members are built in the order they are declared: the folder comes first, then the secret
  // store, then the settings that use both. Turning the keyring off keeps the tests away from the
  // user's own.
  std::shared_ptr<SecretStore> secrets = platform::make_secret_store(dir.path(), {.use_keyring = false});
  Settings settings{SettingsPaths::for_data_dir(dir.path()), secrets};
  test::ScriptedPrompts prompts;
  PreferencesPages pages;
  std::vector<ScreenInfo> listed{{"HDMI-1", QRect(0, 0, 640, 360)}, {"", QRect(640, 0, 320, 180)}};
  QPointer<SettingsDialog> dialog;
};

// With no row there is nothing to delete or copy, and the editor stays disabled until the first
// surface exists.
TEST_F(SurfacesSubtab, AddOnAnEmptyListMakesSurface1) {
  ui::SurfacesSubtab& t = open();
  EXPECT_EQ(page()._subtabs->tabText(1), "Surfaces");
  EXPECT_EQ(t._surface_list->count(), 0);
  EXPECT_FALSE(t._surface_editor->isEnabled());
  t._surf_del_btn->click();
  t._surf_dup_btn->click();
  EXPECT_TRUE(settings.video_surfaces.empty()) << "\"-\" and the duplicate do nothing without a row";
  EXPECT_FALSE(t._surface_editor->isEnabled());

  t._surf_add_btn->click();
  EXPECT_EQ(names(), std::vector<std::string>{"Surface 1"});
  EXPECT_EQ(rows(t), std::vector<std::string>{"Surface 1"});
  expect_shows_row(t, 0);
  // A new surface is tied to no output until the user picks one.
  EXPECT_TRUE(settings.video_surfaces[0]->output_id.empty());
  EXPECT_EQ(t._surface_editor->_output_combo->currentText(), "(aucune)");
}

// After a delete the same row number stays selected, limited to the last row left. Deleting row 2
// of 3 leaves two rows, so row 1 is shown; deleting row 1 of 3 keeps row 1, now "Surface 3";
// deleting the only row gives -1.
TEST_F(SurfacesSubtab, DeleteShowsTheRowThatTakesThePlace) {
  struct Case {
    int surfaces;
    int deleted;
    int shown;  // -1: none left
    std::vector<std::string> left;
  };
  const Case cases[] = {
      {3, 2, 1, {"Surface 1", "Surface 2"}},  // the last: the row above
      {3, 1, 1, {"Surface 1", "Surface 3"}},  // the middle: the row that moved up
      {3, 0, 0, {"Surface 2", "Surface 3"}},
      {1, 0, -1, {}},  // the only one: the editor goes disabled
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("delete row " + std::to_string(k.deleted) + " of " + std::to_string(k.surfaces));
    // The previous dialog goes before the list is cleared, so it cannot react to the records of
    // the next case.
    if (dialog) delete dialog.data();
    settings.video_surfaces.clear();
    add_numbered(k.surfaces);
    ui::SurfacesSubtab& t = open();
    // This extra reference keeps the deleted record alive for the check after Apply.
    const std::shared_ptr<VideoSurface> gone = settings.video_surfaces[static_cast<std::size_t>(k.deleted)];
    t._surface_list->setCurrentRow(k.deleted);
    // A pending edit on the row about to go: neither the delete nor the later Apply may write it.
    t._surface_editor->_name_edit->setText("Changé");

    t._surf_del_btn->click();
    EXPECT_EQ(names(), k.left);
    EXPECT_EQ(rows(t), k.left);
    if (k.shown >= 0) {
      expect_shows_row(t, k.shown);
    } else {
      EXPECT_EQ(t._surface_list->currentRow(), -1);
      EXPECT_FALSE(t._surface_editor->isEnabled());
    }
    EXPECT_TRUE(prompts.questions.empty()) << "no confirmation";
    ASSERT_TRUE(dialog->_apply_changes());
    EXPECT_EQ(gone->name, "Surface " + std::to_string(k.deleted + 1)) << "the deleted record is never written";
    EXPECT_EQ(names(), k.left);
  }
}

// The number in a new name is the count of surfaces plus one. With two left after the delete it is
// 3, a name already taken, which is allowed because surfaces are told apart by id.
TEST_F(SurfacesSubtab, NamesAreNotMadeUniqueAfterADelete) {
  add_numbered(3);
  ui::SurfacesSubtab& t = open();
  t._surface_list->setCurrentRow(1);
  t._surf_del_btn->click();
  t._surf_add_btn->click();
  EXPECT_EQ(names(), (std::vector<std::string>{"Surface 1", "Surface 3", "Surface 3"}));
  expect_shows_row(t, 2);
}

// The typed name is written at two moments only: when the selection moves to another row and when
// the dialog applies. Each time the row's text must follow the record.
TEST_F(SurfacesSubtab, TheNameFieldReachesItsRecordAtHandOverAndApply) {
  add("Salle A");
  add("Salle B");
  ui::SurfacesSubtab& t = open();
  expect_shows_row(t, 0);
  t._surface_editor->_name_edit->setText("Salle A bis");
  EXPECT_EQ(rows(t)[0], "Salle A") << "not at every keystroke";
  // The leaving record is written before the editor loads the next one; in the other order the
  // typed name would be lost or land on "Salle B".
  t._surface_list->setCurrentRow(1);
  EXPECT_EQ(names(), (std::vector<std::string>{"Salle A bis", "Salle B"}));
  EXPECT_EQ(rows(t), (std::vector<std::string>{"Salle A bis", "Salle B"}));
  EXPECT_EQ(t._surface_editor->_name_edit->text(), "Salle B");

  // Row 1 is the one shown here, so moving to row 0 hands over an empty name, which becomes
  // "Surface".
  t._surface_editor->_name_edit->clear();
  t._surface_list->setCurrentRow(0);
  EXPECT_EQ(names()[1], "Surface") << "an empty name at the hand-over";
  EXPECT_EQ(rows(t)[1], "Surface");

  t._surface_editor->_name_edit->clear();
  ASSERT_TRUE(dialog->_apply_changes());
  EXPECT_EQ(names()[0], "Surface") << "an empty name at apply";
  EXPECT_EQ(rows(t)[0], "Surface");
}

// Apply must go by the record the editor holds and not by its row number, since the list can
// change underneath it.
TEST_F(SurfacesSubtab, ApplyWritesTheShownRecordWhereverItNowStands) {
  const auto a = add("Salle A");
  ui::SurfacesSubtab& t = open();
  t._surface_editor->_name_edit->setText("Salle A bis");
  // A collaborator inserted a surface while the operator typed: the list was not rebuilt.
  auto other = std::make_shared<VideoSurface>();
  other->name = "Collaborateur";
  // "Salle A" moves from index 0 to 1 while the list on screen still has it in row 0. Writing by
  // row would rename the collaborator's surface.
  settings.video_surfaces.insert(settings.video_surfaces.begin(), other);
  ASSERT_TRUE(dialog->_apply_changes());
  EXPECT_EQ(other->name, "Collaborateur");
  EXPECT_EQ(a->name, "Salle A bis");
}

// When records are replaced from outside, the reload must not hand over the editor's fields first,
// as it does on a change of row.
TEST_F(SurfacesSubtab, ReloadDiscardsWhatTheEditorHeld) {
  const auto a = add("Salle A");
  add("Salle B");
  ui::SurfacesSubtab& t = open();
  t._surface_editor->_name_edit->setText("Salle A bis");
  t._surface_editor->_geo_sw->setValue(800);

  // An outside change replaced the records: none of the editor's fields land anywhere.
  auto c = std::make_shared<VideoSurface>();
  c->name = "Salle C";
  const auto b = settings.video_surfaces[1];
  // The first record is swapped and the second kept. The test still holds the old one, so a late
  // write to either would be seen.
  settings.video_surfaces = {c, b};
  page().refresh();
  EXPECT_EQ(rows(t), (std::vector<std::string>{"Salle C", "Salle B"}));
  expect_shows_row(t, 0);
  EXPECT_EQ(t._surface_editor->_name_edit->text(), "Salle C");
  EXPECT_EQ(a->name, "Salle A");
  // 1920 is the width a surface starts with; the 800 typed above must reach neither the old record
  // nor the new one.
  EXPECT_EQ(a->surf_w, 1920);
  EXPECT_EQ(c->name, "Salle C");
  EXPECT_EQ(c->surf_w, 1920);

  // After an import, likewise, the second surface selected before is not selected again.
  t._surface_list->setCurrentRow(1);
  t._surface_editor->_name_edit->setText("Salle B bis");
  // The selection returns to row 0, and leaving row 1 in this way must not write "Salle B bis".
  page().reload();
  EXPECT_EQ(b->name, "Salle B");
  expect_shows_row(t, 0);
}

// The copy takes every setting of the source but gets its own id, and shares none of its lists.
TEST_F(SurfacesSubtab, DuplicateIsDeepWithANewId) {
  add("Avant");
  const auto source = add("Salle A");
  source->output_id = settings.video_outputs[1]->id;
  source->extra_output_ids = {settings.video_outputs[0]->id};
  source->surf_w = 1280;
  source->surf_h = 720;
  source->warp_cols = 2;
  source->warp_rows = 1;
  // Lays out the warp points for the grid set just above; the next line relies on index 4 being
  // there.
  source->reset_warp();
  source->warp_points[4] = {12.5, -3.0};
  // A neighbour below the source shows that the copy goes right after it and not to the end of the
  // list.
  add("Après");
  ui::SurfacesSubtab& t = open();
  t._surface_list->setCurrentRow(1);

  t._surf_dup_btn->click();
  EXPECT_EQ(names(), (std::vector<std::string>{"Avant", "Salle A", "Salle A (copie)", "Après"}));
  EXPECT_EQ(rows(t), names());
  expect_shows_row(t, 2);
  const auto copy = settings.video_surfaces[2];
  ASSERT_NE(copy, source);
  EXPECT_NE(copy->id, source->id);
  EXPECT_EQ(copy->id.size(), 36u);
  EXPECT_EQ(copy->output_id, source->output_id);
  EXPECT_EQ(copy->extra_output_ids, source->extra_output_ids);
  EXPECT_EQ(copy->surf_w, 1280);
  EXPECT_EQ(copy->surf_h, 720);
  EXPECT_EQ(copy->warp_points, source->warp_points);

  // The source's values are saved before the copy is edited, so any shared storage would show as a
  // difference.
  const auto points = source->warp_points;
  const auto extras = source->extra_output_ids;
  copy->warp_points[4][0] += 40.0;  // a point of the copy moved
  copy->extra_output_ids.push_back(settings.video_outputs[1]->id);
  EXPECT_EQ(source->warp_points, points);
  EXPECT_EQ(source->extra_output_ids, extras);
}

// Add gives surfaces 1 to 4, deleting row 0 leaves 2 to 4 with "Surface 2" selected, and
// duplicating puts its copy second. Cancel has to undo all three steps although none was applied.
TEST_F(SurfacesSubtab, CancelRestoresTheList) {
  add_numbered(3);
  // The ids are compared too, because outputs of the right name with new ids would break whatever
  // refers to them.
  const std::vector<std::string> ids{settings.video_surfaces[0]->id, settings.video_surfaces[1]->id,
                                     settings.video_surfaces[2]->id};
  ui::SurfacesSubtab& t = open();
  t._surf_add_btn->click();
  t._surface_list->setCurrentRow(0);
  t._surf_del_btn->click();
  t._surf_dup_btn->click();
  ASSERT_EQ(names(), (std::vector<std::string>{"Surface 2", "Surface 2 (copie)", "Surface 3", "Surface 4"}));
  dialog->reject();
  EXPECT_EQ(names(), (std::vector<std::string>{"Surface 1", "Surface 2", "Surface 3"}));
  std::vector<std::string> now;
  for (const auto& s : settings.video_surfaces) now.push_back(s->id);
  EXPECT_EQ(now, ids);
}

// The editor's list of outputs can go stale while another subtab is in use, so it is refreshed
// each time this one is shown.
TEST_F(SurfacesSubtab, ShowingTheSubtabRefreshesTheOutputsAndApplyWritesTheEditor) {
  add("Salle A")->output_id = settings.video_outputs[1]->id;
  ui::SurfacesSubtab& t = open();
  settings.video_outputs[1]->name = "Lointain jardin";  // renamed on "Routing"
  page()._subtabs->setCurrentIndex(1);
  EXPECT_EQ(t._surface_editor->_output_combo->currentText(), "Lointain jardin");

  // The surfaces subtab has no save of its own: its fields are written when the whole dialog
  // applies.
  t._surface_editor->_geo_sw->setValue(1024);
  ASSERT_TRUE(dialog->_apply_changes());
  EXPECT_EQ(settings.video_surfaces[0]->surf_w, 1024);
}

// The first Escape stops the test pattern and leaves the dialog open. The button and the editor's
// window pointer must then show that nothing is running.
TEST_F(SurfacesSubtab, EscapeShowsTheStoppedPattern) {
  const auto a = add("Salle A");
  QPointer<QWidget> window = new TestPatternWindow(0, "light", nullptr, screens);
  // Registered before the dialog opens, so the editor has to find the running pattern by the
  // surface's id and show its button pressed.
  _active_surface_mires().add(a->id, window);
  ui::SurfacesSubtab& t = open();
  ASSERT_TRUE(t._surface_editor->_mire_btn->isChecked());
  EXPECT_EQ(t._surface_editor->_test_window, window.data());

  bool finished = false;
  QObject::connect(dialog.data(), &QDialog::finished, [&finished] { finished = true; });
  QTest::keyClick(dialog, Qt::Key_Escape);
  // Pending events are run first, because the checks below expect the pattern window to be deleted
  // already.
  flush();
  EXPECT_TRUE(_active_surface_mires().empty());
  EXPECT_TRUE(window.isNull());
  EXPECT_FALSE(t._surface_editor->_mire_btn->isChecked());
  EXPECT_EQ(t._surface_editor->_mire_btn->text(), "Lancer la mire");
  EXPECT_TRUE(t._surface_editor->_test_window.isNull());
  EXPECT_FALSE(finished);
}

// The program registers its video tab alone: the surfaces are its second subtab.
TEST_F(SurfacesSubtab, TheProgramsVideoTabHoldsTheSurfaces) {
  add("Salle A");
  // The device list is captured by copy, since the registration may be used after this fixture has
  // gone.
  register_surfaces_pages(VideoPreferencesPageServices{[l = listed] { return l; }, screens,
                                            [](PreferencesContext&) { return std::unique_ptr<PreferencesPage>(); }});
  // No page list is set here, so the dialog takes the pages registered for the program.
  PreferencesServices services(prompts, settings);
  services.test_patterns = app_test_patterns().get();
  dialog = new SettingsDialog(std::move(services));
  ASSERT_NE(dialog->page(PreferencesTab::Video), nullptr);
  QTabWidget* subtabs = page()._subtabs;
  ASSERT_EQ(subtabs->count(), 2);
  EXPECT_EQ(subtabs->tabText(0), "Routing");
  EXPECT_EQ(subtabs->tabText(1), "Surfaces");
  EXPECT_EQ(rows(page().surfaces()), std::vector<std::string>{"Salle A"});
  expect_shows_row(page().surfaces(), 0);
}

}  // namespace
}  // namespace tvx::ui::subtab_tests
