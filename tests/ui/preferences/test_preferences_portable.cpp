// Export and import of the portable settings from the general tab's buttons.
#include <sys/stat.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>

#include "preferences_fixture.h"

namespace tvx::ui {
namespace {

// Fixture for the import and export buttons, with file choices and answers scripted through
// prompts. The alias below gives the export test its own suite name on the same class.
class PreferencesImport : public PreferencesTest {
 protected:
  QString q(const std::filesystem::path& p) const { return QString::fromStdString(p.string()); }
  // Writes a file that carries the export marker. The body is pasted after the marker's value, so
  // it must be empty or start with a comma.
  std::filesystem::path write_export(const std::string& body) {
    const auto file = dir / "import.json";
    testing::write_file(file, R"({"_torvaline_settings_export": 1)" + body + "}");
    return file;
  }
};
using PreferencesExport = PreferencesImport;

TEST_F(PreferencesExport, WritesTheHeldValuesForItsOwnerOnly) {
  settings.theme = "grey";
  open();
  general()._theme_combo->setCurrentIndex(2);  // not applied: the file holds "grey"
  // Each file prompt takes one path from this list; with none left, the prompt acts as cancelled.
  prompts.paths = {q(dir / "out.json")};
  general()._export_btn->click();
  ASSERT_EQ(prompts.files.size(), 1u);
  EXPECT_EQ(prompts.files[0].kind, "save");
  EXPECT_EQ(prompts.files[0].caption, "Exporter les réglages");
  EXPECT_EQ(prompts.files[0].folder, "torvaline_settings_export.json");
  EXPECT_EQ(prompts.files[0].filter, "JSON (*.json)");
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].text, "Réglages exportés.");
  EXPECT_NE(testing::read_file(dir / "out.json").find("\"theme\": \"grey\""), std::string::npos);
  struct stat info {};
  ASSERT_EQ(::stat((dir / "out.json").c_str(), &info), 0);
  // The mask keeps the permission bits alone: 0600 lets the owner read and write, and nobody else.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  general()._export_btn->click();  // cancelled: no message
  EXPECT_EQ(prompts.messages.size(), 1u);
  // The parent folder does not exist, so the write fails and a warning must appear instead of the
  // success message.
  prompts.paths = {q(dir / "missing" / "out.json")};
  general()._export_btn->click();
  ASSERT_EQ(prompts.messages.size(), 2u);
  EXPECT_EQ(prompts.messages[1].icon, PromptIcon::Warning);
  EXPECT_TRUE(prompts.messages[1].text.startsWith("Échec de l'export : "));
}

TEST_F(PreferencesImport, CancelNoAndRefusedFilesChangeNothing) {
  open();
  general()._import_btn->click();  // no file chosen
  prompts.paths = {q(write_export(R"(, "theme": "grey")")), q(dir / "import.json")};
  // Two imports but one answer: the first question gets button 1, the second finds no answer left
  // and counts as closed. Both must leave the theme alone.
  prompts.answers = {1};  // No, then a closed box
  general()._import_btn->click();
  general()._import_btn->click();
  EXPECT_EQ(prompts.questions.size(), 2u);
  EXPECT_TRUE(prompts.messages.empty());
  EXPECT_EQ(settings.theme, "dark");

  // Valid JSON without the export marker is refused, even though its theme key would be usable.
  testing::write_file(dir / "other.json", R"({"theme": "grey"})");
  prompts.paths = {q(dir / "other.json")};
  general()._import_btn->click();
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].text,
            "Échec de l'import : Fichier non reconnu (pas un export de réglages Torvaline).");
  EXPECT_EQ(prompts.questions.size(), 2u);  // refused before the question
}

TEST_F(PreferencesImport, ImportReloadsThePagesSignalsAndSurvivesCancelAndOk) {
  int applied = 0;
  links.applied = [&] { ++applied; };
  // The file names no surfaces, so the list must come through the import as it was.
  const auto surfaces = settings.video_surfaces;
  SettingsDialog& d = open();
  // 99999 is above 65535, the highest port number. That key alone is skipped and reported, while
  // the rest of the file is imported.
  prompts.paths = {q(write_export(R"(, "theme": "grey", "tremble_enabled": true, "osc_default_port": 99999)"))};
  prompts.answers = {0};
  general()._import_btn->click();
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].text,
            "Réglages importés.\nValeurs ignorées (type ou plage incorrects) : osc_default_port");
  EXPECT_EQ(settings.theme, "grey");
  EXPECT_EQ(settings.osc_default_port, 53025);
  EXPECT_EQ(settings.video_surfaces, surfaces);
  EXPECT_EQ(general()._theme_combo->currentData().toString(), "grey");  // the page shows it
  // One notification for the whole import, however many values it changed.
  EXPECT_EQ(log, std::vector<std::string>{"settings_changed"});
  EXPECT_EQ(applied, 1);
  // The snapshot is what Cancel goes back to, so the import has to renew it.
  EXPECT_EQ(d.snapshot()->theme, "grey");
  // OK writes the page's fields into the settings. Had the page not been reloaded, its old "dark"
  // would overwrite the imported theme.
  d.buttons()->button(QDialogButtonBox::Ok)->click();
  EXPECT_EQ(settings.theme, "grey");  // OK wrote the reloaded fields, not the old ones
  EXPECT_TRUE(settings.tremble_enabled);
  // A second object over the same paths shows what is in the file, not just in memory.
  Settings reread(settings.paths(), secrets);
  reread.load();
  EXPECT_EQ(reread.theme, "grey");

  // Import, then Cancel: the import stays, in memory and in the file.
  delete dialog.data();
  open();
  prompts.paths = {q(write_export(R"(, "theme": "day")"))};
  prompts.answers = {0};
  general()._import_btn->click();
  dialog->reject();
  EXPECT_EQ(settings.theme, "day");
  reread.load();
  EXPECT_EQ(reread.theme, "day");
}

TEST_F(PreferencesImport, ServerExposureAsksFirst) {
  const auto file = write_export(R"(, "theme": "grey", "osc_server_interface": "0.0.0.0")");
  open();
  struct Case {
    int answer;
    std::string theme, iface;
  };
  const Case cases[] = {{2, "dark", "127.0.0.1"}, {1, "grey", "127.0.0.1"}, {0, "grey", "0.0.0.0"}};
  for (const Case& c : cases) {
    // The cases share one dialog and one settings object, so both values are put back before each
    // run.
    settings.theme = "dark";
    settings.osc_server_interface = "127.0.0.1";
    prompts.questions.clear();
    prompts.paths = {q(file)};
    prompts.answers = {c.answer};
    general()._import_btn->click();
    ASSERT_EQ(prompts.questions.size(), 1u);
    const Question& asked = prompts.questions[0].question;
    EXPECT_TRUE(asked.text.contains("osc_server_interface : \"127.0.0.1\" → \"0.0.0.0\"")) << asked.text.toStdString();
    ASSERT_EQ(asked.buttons.size(), 3u);
    EXPECT_EQ(asked.default_button, 2);  // No
    EXPECT_EQ(settings.theme, c.theme) << c.answer;
    EXPECT_EQ(settings.osc_server_interface, c.iface) << c.answer;
  }
}

// An import is all or nothing once a record cannot be read: the valid theme and the valid first
// patch are dropped along with the bad port in the second.
TEST_F(PreferencesImport, DamagedRecordLeavesSettingsUnchanged) {
  const auto file = write_export(R"(, "theme": "grey", "osc_patches": [{"name": "x"}, {"port": "abc"}])");
  SettingsDialog& d = open();
  prompts.paths = {q(file)};
  prompts.answers = {0};
  general()._import_btn->click();
  EXPECT_EQ(settings.theme, "dark");
  EXPECT_EQ(settings.osc_patches[0]->name, "Patch OSC 1");
  EXPECT_EQ(d.snapshot()->theme, "dark");
  // Nothing else in this test has saved so far, so the missing file proves that the failed import
  // wrote nothing.
  EXPECT_FALSE(std::filesystem::exists(settings.paths().settings_path));
  ASSERT_FALSE(prompts.messages.empty());
  EXPECT_TRUE(prompts.messages.back().text.startsWith("Échec de l'import : Export de réglages illisible"));
  EXPECT_TRUE(log.empty());
  // OK after the failure writes the fields the pages hold, which shows that no page took over a
  // value from the refused file.
  d.buttons()->button(QDialogButtonBox::Ok)->click();
  EXPECT_EQ(settings.theme, "dark");
}

}  // namespace
}  // namespace tvx::ui
