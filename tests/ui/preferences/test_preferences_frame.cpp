// The frame of the preferences: opening size, tab order, Enter and Escape, Cancel and
// its snapshot, the fixed order of Apply, a failed save, a collaborator's changes.
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "preferences_fixture.h"
#include "support/event_pump.h"

namespace tvx::ui {
namespace {

TEST(PreferencesSize, OpeningSizeRule) {
  const QSize minimum = SettingsDialog::MINIMUM;
  struct Case {
    std::array<int, 2> stored;
    std::optional<QRect> area;
    QSize expected;
  };
  const QRect large(0, 0, 1920, 1040);
  const Case cases[] = {
      {{0, 0}, large, {1040, 780}},                          // nothing stored
      {{1600, 1200}, large, {1600, 1000}},                   // the screen less 40 pixels
      {{1600, 1200}, QRect(0, 0, 1366, 728), {1326, 688}},
      {{500, 400}, large, {700, 560}},                       // the minimum
      {{1040, 780}, QRect(0, 0, 640, 480), {700, 560}},      // the minimum wins over the screen
      {{0, 600}, large, {1040, 780}},
      {{-1, 600}, large, {1040, 780}},
      {{3000, 2000}, std::nullopt, {3000, 2000}},            // no screen: only the minimum
      {{300, 200}, std::nullopt, {700, 560}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(opening_size(c.stored, c.area, minimum), c.expected) << c.stored[0] << "x" << c.stored[1];
  }
}

TEST_F(PreferencesTest, StoredSizeIsTruncatedAndKeptAfterCancel) {
  testing::write_file(settings.paths().settings_path, R"({"prefs_dialog_size": [900.6, 700.2]})");
  settings.load();
  SettingsDialog& d = open();
  EXPECT_EQ(d.size(), QSize(900, 700));
  d.resize(1000, 720);
  d.reject();
  EXPECT_EQ(settings.prefs_dialog_size, (std::array<int, 2>{1000, 720}));
  Settings reread(settings.paths(), secrets);
  reread.load();
  EXPECT_EQ(reread.prefs_dialog_size, (std::array<int, 2>{1000, 720}));
}

TEST_F(PreferencesTest, TabsInFixedOrderAndJumps) {
  // Registered out of order; the tabs not built are absent.
  add_page(PreferencesTab::Mcp, "IA / MCP", {});
  add_page(PreferencesTab::Audio, "Audio", {});
  add_page(PreferencesTab::Shortcuts, "Raccourcis clavier", {});
  add_page(PreferencesTab::Osc, "OSC", {});
  SettingsDialog& d = open();
  QStringList titles;
  for (int i = 0; i < d.tabs()->count(); ++i) titles << d.tabs()->tabText(i);
  EXPECT_EQ(titles, QStringList({"Général", "Audio", "OSC", "Raccourcis clavier", "IA / MCP"}));
  EXPECT_EQ(d.tabs()->currentIndex(), 0);
  const std::pair<std::string, int> jumps[] = {{"osc", 2}, {"shortcuts", 3}, {"mcp", 4}, {"", 4}};
  for (const auto& [jump, index] : jumps) {
    d.open_to(jump);
    EXPECT_EQ(d.tabs()->currentIndex(), index) << jump;
  }
}

TEST_F(PreferencesTest, EnterInAFieldKeepsTheWindowOpen) {
  SettingsDialog& d = open();
  d.show();
  QApplication::setActiveWindow(&d);
  QSpinBox* spin = general()._autosave_delay_spin;
  general()._autosave_chk->setChecked(true);
  spin->setFocus();
  ASSERT_TRUE(testing::pump_until([&] { return QApplication::focusWidget() == spin; }));
  QTest::keyClick(spin, Qt::Key_Return);
  QTest::keyClick(spin, Qt::Key_Enter);
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.result(), 0);
  EXPECT_TRUE(log.empty());  // nothing applied
}

TEST_F(PreferencesTest, EscapeStopsTestPatternsFirst) {
  RecordingPage*& video = add_page(PreferencesTab::Video, "Vidéo", {});
  SettingsDialog& d = open();
  d.show();
  patterns.running = 2;
  QTest::keyClick(&d, Qt::Key_Escape);
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(video->stopped, 1);
  QTest::keyClick(&d, Qt::Key_Escape);  // none left: a Cancel
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), QDialog::Rejected);
  EXPECT_EQ(video->stopped, 1);
}

TEST_F(PreferencesTest, CancelRestoresTheSnapshotAndClosesStalePatterns) {
  auto kept_output = std::make_shared<VideoOutput>();
  settings.video_outputs = {kept_output};
  settings.mcp_server_token = "old";
  const auto surfaces = settings.video_surfaces;
  SettingsDialog& d = open();
  // Live edits, as the list editors and the token action make them.
  settings.video_outputs.push_back(std::make_shared<VideoOutput>());
  settings.video_surfaces.push_back(std::make_shared<VideoSurface>());
  kept_output->name = "Renamed";
  settings.mcp_server_token = "regenerated";
  general()._theme_combo->setCurrentIndex(2);  // waits for Apply
  d.reject();
  ASSERT_EQ(settings.video_outputs.size(), 1u);
  EXPECT_EQ(settings.video_outputs[0], kept_output);  // restored in place
  EXPECT_NE(kept_output->name, "Renamed");
  EXPECT_EQ(settings.video_surfaces, surfaces);
  EXPECT_EQ(settings.theme, "dark");
  EXPECT_EQ(settings.mcp_server_token, "regenerated");  // left alone by a cancel
  EXPECT_EQ(patterns.outputs_kept, std::vector<std::string>{kept_output->id});
  EXPECT_EQ(patterns.surfaces_kept.size(), surfaces.size());
  EXPECT_EQ(patterns.repaints, 1);
}

TEST_F(PreferencesTest, ApplyRunsEveryCommitInOrderThenSavesSnapshotsAndSignals) {
  const auto file = settings.paths().settings_path;
  // Registered in tab order, committed in the order of the apply table.
  add_page(PreferencesTab::Audio, "audio", {ApplyStep::AudioOutput, ApplyStep::AudioInputs});
  add_page(PreferencesTab::Video, "video", {ApplyStep::VideoOutput, ApplyStep::Surface, ApplyStep::VideoInputs});
  add_page(PreferencesTab::Osc, "osc", {ApplyStep::OscPatches, ApplyStep::OscFields});
  add_page(PreferencesTab::MidiTcp, "miditcp", {ApplyStep::MidiTcpPatches});
  add_page(PreferencesTab::Mqtt, "mqtt", {ApplyStep::MqttBrokers});
  RecordingPage*& shortcuts = add_page(PreferencesTab::Shortcuts, "shortcuts", {ApplyStep::Shortcuts});
  add_page(PreferencesTab::Mcp, "mcp", {ApplyStep::McpFields});
  int applied = 0;
  links.applied = [&] {
    ++applied;
    log.push_back("applied");
  };
  SettingsDialog& d = open();
  general()._theme_combo->setCurrentIndex(1);  // "grey"
  bool saved_before_last_commit = true;
  shortcuts->on_commit = [&](const ApplyContext&) {
    saved_before_last_commit = std::filesystem::exists(file);
    settings.shortcuts.set("go", "F9");
  };
  QObject::connect(&d, &SettingsDialog::settings_changed, [&] {
    // Saved and snapshotted before the listeners run.
    EXPECT_NE(testing::read_file(file).find("\"grey\""), std::string::npos);
    EXPECT_EQ(d.snapshot()->theme, "grey");
    EXPECT_EQ(*d.snapshot()->shortcuts.find("go"), "F9");
  });
  ASSERT_TRUE(d._apply_changes());
  EXPECT_FALSE(saved_before_last_commit);
  EXPECT_EQ(log, (std::vector<std::string>{"audio:12", "video:13", "video:14", "video:15", "audio:16", "osc:17",
                                           "miditcp:18", "mqtt:22", "osc:23", "mcp:33", "shortcuts:37",
                                           "settings_changed", "applied"}));
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(settings.theme, "grey");

  // Cancel after Apply keeps the applied state; OK applies once more and closes.
  general()._theme_combo->setCurrentIndex(2);
  d.reject();
  EXPECT_EQ(settings.theme, "grey");
}

TEST_F(PreferencesTest, OkAppliesAndCloses) {
  SettingsDialog& d = open();
  d.show();
  general()._tremble_enabled_chk->setChecked(true);
  d.buttons()->button(QDialogButtonBox::Ok)->click();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_TRUE(settings.tremble_enabled);
  EXPECT_EQ(log, std::vector<std::string>{"settings_changed"});
}

TEST_F(PreferencesTest, FailedSaveKeepsTheDialogOpen) {
  // A data folder that is a regular file: the settings file cannot be written.
  testing::write_file(dir / "not-a-folder", "x");
  Settings blocked(SettingsPaths::for_data_dir(dir / "not-a-folder"), secrets);
  int applied = 0;
  links.applied = [&] { ++applied; };
  SettingsDialog& d = open(blocked);
  d.show();
  general()._theme_combo->setCurrentIndex(1);
  d.buttons()->button(QDialogButtonBox::Ok)->click();
  EXPECT_TRUE(d.isVisible());
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].icon, PromptIcon::Warning);
  EXPECT_TRUE(prompts.messages[0].text.startsWith("Les réglages n'ont pas pu être enregistrés : "))
      << prompts.messages[0].text.toStdString();
  EXPECT_GT(prompts.messages[0].text.size(), 45);  // the error's own text follows
  EXPECT_EQ(d.snapshot()->theme, "dark");
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(applied, 0);
}

TEST_F(PreferencesTest, CollaboratorRoutingChangeSurvives) {
  settings.osc_server_port = 53026;
  settings.osc_server_interface = "127.0.0.1";
  // A server page as the protocol pages build theirs: two waiting fields.
  RecordingPage*& osc = add_page(PreferencesTab::Osc, "OSC", {ApplyStep::OscFields});
  PendingField<int> port_shown;
  PendingField<QString> iface_shown;
  apply_routing_op = [](Settings& target, const Json& op) {
    target.osc_server_port = op.at("port").get<int>();
    return true;
  };
  SettingsDialog& d = open();
  auto* port = new QSpinBox(osc->field);  // both fields in the page
  port->setRange(1, 65535);
  auto fill = [&] {
    port->setValue(settings.osc_server_port);
    osc->field->setText(QString::fromStdString(settings.osc_server_interface));
    port_shown.shown = port->value();
    iface_shown.shown = osc->field->text();
  };
  fill();
  osc->on_refresh = fill;
  osc->on_commit = [&](const ApplyContext& context) {
    if (port_shown.wanted(port->value(), context)) settings.osc_server_port = port->value();
    if (iface_shown.wanted(osc->field->text(), context)) settings.osc_server_interface = osc->field->text().toStdString();
  };

  // The operator types in the window while a collaborator changes the port.
  d.show();
  QApplication::setActiveWindow(&d);
  d.tabs()->setCurrentWidget(osc->field);
  general()._theme_combo->setFocus();
  ASSERT_TRUE(testing::pump_until([&] { return QApplication::focusWidget() != nullptr; }));
  osc->field->setText("0.0.0.0");
  const Json op = {{"type", "update_osc_server"}, {"port", 9000}};
  settings.osc_server_port = 9000;  // the host applied it to the live settings
  d.noter_routing_externe(op);
  d.refresh_from_settings();
  EXPECT_EQ(std::count(log.begin(), log.end(), "OSC:refresh"), 0);
  EXPECT_EQ(d.snapshot()->osc_server_port, 9000);

  ASSERT_TRUE(d._apply_changes());
  ASSERT_FALSE(osc->contexts.empty());
  EXPECT_TRUE(osc->contexts.back().only_local_edits);
  EXPECT_EQ(settings.osc_server_port, 9000);              // the collaborator's
  EXPECT_EQ(settings.osc_server_interface, "0.0.0.0");    // the operator's

  // With the focus elsewhere the pages follow at once, and Apply writes every field.
  QApplication::setActiveWindow(nullptr);
  d.clearFocus();
  if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
  settings.osc_server_port = 9100;
  d.noter_routing_externe({{"type", "update_osc_server"}, {"port", 9100}});
  d.refresh_from_settings();
  EXPECT_EQ(port->value(), 9100);
  ASSERT_TRUE(d._apply_changes());
  EXPECT_FALSE(osc->contexts.back().only_local_edits);
  d.reject();
  EXPECT_EQ(settings.osc_server_port, 9100);
}

}  // namespace
}  // namespace tvx::ui
