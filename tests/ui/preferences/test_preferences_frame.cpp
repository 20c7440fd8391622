// The frame of the preferences: opening size, tab order, Enter and Escape, Cancel and
// its snapshot, the fixed order of Apply, a failed save, a collaborator's changes.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeySequenceEdit>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "preferences_fixture.h"
#include "shortcuts/action_table.h"
#include "support/event_pump.h"
#include "ui/preferences/audio_preferences_page.h"
#include "ui/preferences/surfaces_subtab.h"
#include "ui/preferences/taken_values.h"
#include "ui/preferences/video_preferences_page.h"
#include "ui/preferences_protocols/assistant_page.h"
#include "ui/preferences_protocols/device_pages.h"
#include "ui/preferences_protocols/midi_pages.h"
#include "ui/preferences_protocols/osc_preferences_page.h"
#include "ui/surfaces/surface_editor.h"
#include "usage/loop.h"

namespace tvx::ui {
namespace {

// Each side is worked out in a fixed order: take the stored size, or 1040x780 when it is unusable,
// cap it at the screen less 40, then raise it to the minimum. On 1920x1040 a stored 1600x1200
// keeps its width (the cap is 1880) and loses height to 1000. On 640x480 the cap gives 600x440,
// which the last step lifts to 700x560; with the last two steps swapped the window would open
// below its minimum.
TEST(PreferencesSize, OpeningSizeRule) {
  // The rows that expect 700x560 spell this constant out as numbers, so a change of MINIMUM has to
  // be carried into them.
  const QSize minimum = SettingsDialog::MINIMUM;
  struct Case {
    // The pair is judged as a whole: one side at zero or below discards both, which is why {0,
    // 600} gives 1040x780 and not 1040x600.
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

// 900.6 is the value that tells truncation from rounding, since rounding would give 901. The
// second half shows that the size is an exception to Cancel: it is taken from the window as it
// closes and written, although nothing was applied.
TEST_F(PreferencesTest, StoredSizeIsTruncatedAndKeptAfterCancel) {
  // The file has to exist before load(), and load() has to run before open(), because the dialog
  // takes its opening size from the loaded settings.
  testing::write_file(settings.paths().settings_path, R"({"prefs_dialog_size": [900.6, 700.2]})");
  settings.load();
  SettingsDialog& d = open();
  EXPECT_EQ(d.size(), QSize(900, 700));
  d.resize(1000, 720);
  d.reject();
  EXPECT_EQ(settings.prefs_dialog_size, (std::array<int, 2>{1000, 720}));
  // A second Settings on the same paths knows only what is on disk, so this proves that reject()
  // saved the size and did not just change it in memory.
  Settings reread(settings.paths(), secrets);
  reread.load();
  EXPECT_EQ(reread.prefs_dialog_size, (std::array<int, 2>{1000, 720}));
}

// An index is a position among the tabs present, not a value of PreferencesTab: "osc" is 2 here
// because only Général and Audio stand before it.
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
  // The order of the pairs matters. An empty jump leaves the current tab alone, so the last pair
  // expects the 4 that "mcp" has just set.
  const std::pair<std::string, int> jumps[] = {{"osc", 2}, {"shortcuts", 3}, {"mcp", 4}, {"", 4}};
  for (const auto& [jump, index] : jumps) {
    d.open_to(jump);
    EXPECT_EQ(d.tabs()->currentIndex(), index) << jump;
  }
}

// QDialog by itself answers Enter by clicking its default button, which would apply and close in
// the middle of typing a number. The test sends the key to a focused field and expects neither to
// happen.
TEST_F(PreferencesTest, EnterInAFieldKeepsTheWindowOpen) {
  SettingsDialog& d = open();
  d.show();
  // QApplication::focusWidget() reports a widget of the active window only, so without this line
  // the wait below would run out.
  QApplication::setActiveWindow(&d);
  QSpinBox* spin = general()._autosave_delay_spin;
  // The delay field is disabled while autosave is off, and a disabled widget cannot take the
  // focus.
  general()._autosave_chk->setChecked(true);
  spin->setFocus();
  ASSERT_TRUE(testing::pump_until([&] { return QApplication::focusWidget() == spin; }));
  QTest::keyClick(spin, Qt::Key_Return);
  // Qt has two codes, Key_Return for the main key and Key_Enter for the keypad, and QDialog reacts
  // to both, so both are tried.
  QTest::keyClick(spin, Qt::Key_Enter);
  EXPECT_TRUE(d.isVisible());
  // 0 is QDialog::Rejected and also the value before any closing, so this only rules out an
  // accept; the visibility check above rules out a reject.
  EXPECT_EQ(d.result(), 0);
  EXPECT_TRUE(log.empty());  // nothing applied
}

TEST_F(PreferencesTest, EscapeStopsTestPatternsFirst) {
  // The reference is to the pointer itself, so the page that open() builds later is reached
  // through it. Read it only after open().
  RecordingPage*& video = add_page(PreferencesTab::Video, "Vidéo", {});
  SettingsDialog& d = open();
  d.show();
  patterns.running = 2;
  QTest::keyClick(&d, Qt::Key_Escape);
  EXPECT_TRUE(d.isVisible());
  // Two patterns were running, yet the page is asked once: one Escape stops them all rather than
  // one per key press.
  EXPECT_EQ(video->stopped, 1);
  QTest::keyClick(&d, Qt::Key_Escape);  // none left: a Cancel
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), QDialog::Rejected);
  // Still 1: the second Escape went straight to the cancel and did not ask the page to stop again.
  EXPECT_EQ(video->stopped, 1);
}

// Three kinds of change are told apart: live edits of the lists, which Cancel undoes; a choice
// still waiting in a widget, which never reached the settings; and the token, which stays as
// regenerated.
TEST_F(PreferencesTest, CancelRestoresTheSnapshotAndClosesStalePatterns) {
  auto kept_output = std::make_shared<VideoOutput>();
  // Set before open(), because the snapshot that Cancel returns to is taken from the settings the
  // dialog opens with.
  settings.video_outputs = {kept_output};
  settings.mcp_server_token = "old";
  // A copy of the vector, holding the same pointers. The later push_back does not touch it, and
  // the comparison at the end is one of identity: the same surface objects in the same order.
  const auto surfaces = settings.video_surfaces;
  SettingsDialog& d = open();
  // Live edits, as the list editors and the token action make them.
  settings.video_outputs.push_back(std::make_shared<VideoOutput>());
  settings.video_surfaces.push_back(std::make_shared<VideoSurface>());
  // This writes through the shared pointer, so putting the old list of pointers back would not
  // undo it; the content of the object has to be restored too.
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
  // The ids handed over are those of the restored list. The output added while the dialog was open
  // is not among them, so a pattern shown on it counts as stale.
  EXPECT_EQ(patterns.outputs_kept, std::vector<std::string>{kept_output->id});
  EXPECT_EQ(patterns.surfaces_kept.size(), surfaces.size());
  EXPECT_EQ(patterns.repaints, 1);
}

// Every recording page logs its name and the number of the step it commits, so the log shows the
// order across pages. The pages commit in turns, not one after the other: audio has steps 12 and
// 16, with video's 13 to 15 between them.
TEST_F(PreferencesTest, ApplyRunsEveryCommitInOrderThenSavesSnapshotsAndSignals) {
  const auto file = settings.paths().settings_path;
  // Registered in tab order, committed in the order of the apply table.
  add_page(PreferencesTab::Audio, "audio", {ApplyStep::AudioOutput, ApplyStep::AudioInputs});
  add_page(PreferencesTab::Video, "video", {ApplyStep::VideoOutput, ApplyStep::Surface, ApplyStep::VideoInputs});
  add_page(PreferencesTab::Osc, "osc", {ApplyStep::OscPatches, ApplyStep::OscFields});
  add_page(PreferencesTab::MidiTcp, "miditcp", {ApplyStep::MidiTcpPatches});
  add_page(PreferencesTab::Mqtt, "mqtt", {ApplyStep::MqttBrokers});
  // Its step, 37, is the last of the commits, which makes this page the place to look whether
  // anything was saved too early.
  RecordingPage*& shortcuts = add_page(PreferencesTab::Shortcuts, "shortcuts", {ApplyStep::Shortcuts});
  add_page(PreferencesTab::Mcp, "mcp", {ApplyStep::McpFields});
  int applied = 0;
  links.applied = [&] {
    ++applied;
    log.push_back("applied");
  };
  SettingsDialog& d = open();
  general()._theme_combo->setCurrentIndex(1);  // "grey"
  // Starts as true so that the check below also fails if the hook never runs.
  bool saved_before_last_commit = true;
  shortcuts->on_commit = [&] {
    saved_before_last_commit = std::filesystem::exists(file);
    // Changed in the very last commit, so finding F9 in the snapshot proves that the snapshot was
    // taken after all of them.
    settings.shortcuts.set("go", "F9");
  };
  // The connection is direct, so this body runs inside _apply_changes() while the signal is being
  // emitted. If the signal were missing, these checks would be skipped silently; the
  // "settings_changed" entry in the log covers that case.
  QObject::connect(&d, &SettingsDialog::settings_changed, [&] {
    // Saved and snapshotted before the listeners run.
    EXPECT_NE(testing::read_file(file).find("\"grey\""), std::string::npos);
    EXPECT_EQ(d.snapshot()->theme, "grey");
    EXPECT_EQ(*d.snapshot()->shortcuts.find("go"), "F9");
  });
  ASSERT_TRUE(d._apply_changes());
  EXPECT_FALSE(saved_before_last_commit);
  // The numbers rise from start to end, whatever the page: osc commits 17, lets miditcp and mqtt
  // pass, then commits 23. The signal comes before the applied link, and both come after the last
  // commit.
  EXPECT_EQ(log, (std::vector<std::string>{"audio:12", "video:13", "video:14", "video:15", "audio:16", "osc:17",
                                           "miditcp:18", "mqtt:22", "osc:23", "mcp:33", "shortcuts:37",
                                           "settings_changed", "applied"}));
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(settings.theme, "grey");

  // Cancel after Apply keeps the applied state; OK applies once more and closes.
  general()._theme_combo->setCurrentIndex(2);
  // The snapshot was renewed by the Apply, so this goes back to "grey" and not to the theme the
  // dialog opened with.
  d.reject();
  EXPECT_EQ(settings.theme, "grey");
}

TEST_F(PreferencesTest, OkAppliesAndCloses) {
  SettingsDialog& d = open();
  d.show();
  general()._tremble_enabled_chk->setChecked(true);
  // click() runs the whole apply and close before it returns, so the results can be checked
  // without pumping events.
  d.buttons()->button(QDialogButtonBox::Ok)->click();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_TRUE(settings.tremble_enabled);
  // One entry only: no recording page is registered and links.applied is not set here, which
  // leaves the signal alone to be logged.
  EXPECT_EQ(log, std::vector<std::string>{"settings_changed"});
}

// A failed save has to leave everything as if OK had not been pressed: window open, old snapshot,
// no listener told. Otherwise the operator would believe that the choice was kept.
TEST_F(PreferencesTest, FailedSaveKeepsTheDialogOpen) {
  // A data folder that is a regular file: the settings file cannot be written.
  testing::write_file(dir / "not-a-folder", "x");
  Settings blocked(SettingsPaths::for_data_dir(dir / "not-a-folder"), secrets);
  int applied = 0;
  links.applied = [&] { ++applied; };
  // The dialog works on this local object, not on the fixture's settings, so the failure stays
  // within this test.
  SettingsDialog& d = open(blocked);
  d.show();
  general()._theme_combo->setCurrentIndex(1);
  d.buttons()->button(QDialogButtonBox::Ok)->click();
  EXPECT_TRUE(d.isVisible());
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].icon, PromptIcon::Warning);
  EXPECT_TRUE(prompts.messages[0].text.startsWith("Les réglages n'ont pas pu être enregistrés : "))
      << prompts.messages[0].text.toStdString();
  // The prefix checked above is 45 characters long, its final space included, so a longer text
  // must carry something after it.
  EXPECT_GT(prompts.messages[0].text.size(), 45);  // the error's own text follows
  // The snapshot moves only after a successful save, so a Cancel at this point still returns to
  // "dark".
  EXPECT_EQ(d.snapshot()->theme, "dark");
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(applied, 0);
}

// A field compares three values: what it shows, what it last took from the settings, and what the
// settings hold now. Shown equal to taken means untouched, so it follows. Shown different from
// taken means typed, so it stays, and a note appears if the settings moved as well.
TEST_F(PreferencesTest, CollaboratorRoutingChangeSurvives) {
  settings.osc_server_port = 53026;
  settings.osc_server_interface = "127.0.0.1";
  // A server page as the protocol pages build theirs: two waiting fields, each
  // remembering what it took from the settings.
  RecordingPage*& osc = add_page(PreferencesTab::Osc, "OSC", {ApplyStep::OscFields});
  TakenValues taken;
  // An op is partial: only the keys it carries are written. That lets the first op change the port
  // without touching the interface.
  apply_routing_op = [](Settings& target, const Json& op) {
    if (op.contains("port")) target.osc_server_port = op.at("port").get<int>();
    if (op.contains("interface")) target.osc_server_interface = op.at("interface").get<std::string>();
    return true;
  };
  SettingsDialog& d = open();
  auto* port = new QSpinBox(osc->field);  // both fields in the page
  // The range comes before the value. A QSpinBox starts with 0 to 99 and would clamp 53026 to 99.
  port->setRange(1, 65535);
  port->setValue(settings.osc_server_port);
  osc->field->setText(QString::fromStdString(settings.osc_server_interface));
  // Recorded from the widgets once they are filled, so each remembered value has the form the
  // later comparison reads back from its field.
  taken.take("port", port->value());
  taken.take("iface", osc->field->text());
  osc->on_refresh = [&] {
    follow_field(taken, "port", port, settings.osc_server_port, &d.peer_changes(), "Port");
    follow_field(taken, "iface", osc->field, QString::fromStdString(settings.osc_server_interface),
                 &d.peer_changes(), "Interface");
  };
  osc->on_commit = [&] {
    settings.osc_server_port = port->value();
    settings.osc_server_interface = osc->field->text().toStdString();
    taken.take("port", port->value());
    taken.take("iface", osc->field->text());
  };
  const auto collaborator = [&](const Json& op) {
    // The live settings change first, because refresh_from_settings() makes the fields read them;
    // the call between the two brings the op into the snapshot.
    apply_routing_op(settings, op);  // the host applied it to the live settings
    d.noter_routing_externe(op);
    d.refresh_from_settings();
  };

  // The operator types in the window while a collaborator changes the port: shown at
  // once, the typing kept.
  d.show();
  QApplication::setActiveWindow(&d);
  // A field on a hidden tab cannot get the focus, so its tab is brought to the front first.
  d.tabs()->setCurrentWidget(osc->field);
  osc->field->setFocus();
  ASSERT_TRUE(testing::pump_until([&] { return QApplication::focusWidget() == osc->field; }));
  osc->field->setText("0.0.0.0");
  collaborator({{"type", "update_osc_server"}, {"port", 9000}});
  EXPECT_EQ(std::count(log.begin(), log.end(), "OSC:refresh"), 1);
  EXPECT_EQ(port->value(), 9000);
  EXPECT_EQ(osc->field->text(), "0.0.0.0");
  // The op also reached the snapshot. Otherwise a Cancel would put 53026 back over the
  // collaborator's change.
  EXPECT_EQ(d.snapshot()->osc_server_port, 9000);
  EXPECT_EQ(d.peer_changes().count(), 0u) << "the collaborator left the operator's field alone";

  // Now the same field: the operator's value stays, said beside it and at the foot.
  collaborator({{"type", "update_osc_server"}, {"interface", "192.168.1.9"}});
  EXPECT_EQ(osc->field->text(), "0.0.0.0");
  EXPECT_EQ(d.peer_changes().count(), 1u);
  EXPECT_TRUE(PeerChangeNotes::marked(osc->field));
  EXPECT_TRUE(d.peer_change_line()->isVisible());
  EXPECT_TRUE(d.peer_change_line()->text().contains("192.168.1.9")) << d.peer_change_line()->text().toStdString();

  ASSERT_TRUE(d._apply_changes());
  // Apply writes every field, the untouched ones too. The port survives only because its field had
  // already followed to 9000.
  EXPECT_EQ(settings.osc_server_port, 9000);            // the collaborator's
  EXPECT_EQ(settings.osc_server_interface, "0.0.0.0");  // the operator's
  EXPECT_EQ(d.peer_changes().count(), 0u);
  EXPECT_FALSE(PeerChangeNotes::marked(osc->field));
  EXPECT_FALSE(d.peer_change_line()->isVisible());

  // Applied, the fields follow again; Cancel keeps the collaborator's change.
  collaborator({{"type", "update_osc_server"}, {"port", 9100}, {"interface", "127.0.0.1"}});
  EXPECT_EQ(port->value(), 9100);
  EXPECT_EQ(osc->field->text(), "127.0.0.1");
  d.reject();
  // The op arrived after the Apply had renewed the snapshot, so it had to be added to that newer
  // snapshot as well; if it had not been, this would read 9000.
  EXPECT_EQ(settings.osc_server_port, 9100);
  EXPECT_EQ(settings.osc_server_interface, "127.0.0.1");
}

// What the operator sees in a field is what OK stores: each field of every page, set
// to another value and applied, then put back to the value it showed first in the same
// session, stores that first value (a page that compared with what it was built with
// would drop it as "unchanged"). The shortcut keys stand for every action's row.
TEST_F(PreferencesTest, AValuePutBackAfterApplyIsStored) {
  auto out = std::make_shared<VideoOutput>();
  out->name = "Cour";
  settings.video_outputs = {out};
  auto surface = std::make_shared<VideoSurface>();
  surface->name = "Cyclo";
  settings.video_surfaces = {surface};
  auto speakers = std::make_shared<AudioOutput>();
  settings.audio_outputs = {speakers};
  // at(0) throws on an empty list, so the settings must come with at least one projector entry. It
  // is filled before open() so that the row shows a real address.
  settings.pjlink_targets.at(0)->destination = "10.0.0.40";
  pages.add(PreferencesTab::Audio, [](PreferencesContext& c) {
    // An empty device list and default listers keep the result independent of the sound hardware
    // of the machine.
    return std::make_unique<AudioPreferencesPage>(c, [] { return std::vector<AudioDeviceInfo>{}; }, InputListers{});
  });
  pages.add(PreferencesTab::Video, [](PreferencesContext& c) { return std::make_unique<VideoPreferencesPage>(c); });
  pages.add(PreferencesTab::Osc, [](PreferencesContext& c) { return std::make_unique<OscPreferencesPage>(c); });
  pages.add(PreferencesTab::PJLink, [](PreferencesContext& c) { return std::make_unique<PjlinkPage>(c); });
  pages.add(PreferencesTab::MidiTcp, [](PreferencesContext& c) {
    return std::make_unique<SlotPage>(c, "MIDI TCP", ApplyStep::MidiTcpPatches, midi_tcp_kind(), false);
  });
  MidiPagesSources midi_sources;
  // One invented port gives the combo a second choice, so a value other than the first exists on
  // any machine.
  midi_sources.output_ports = [] { return std::vector<std::string>{"Port A"}; };
  register_midi_pages(pages, midi_sources);
  register_assistant_page(pages);
  SettingsDialog& d = open();

  // One row of the check: shown and set go through the widget, stored reads the settings, and
  // other is the value to try. Keeping the two sides apart is what lets the test see a field that
  // shows one thing while another is stored.
  struct Case {
    std::string what;
    std::function<QVariant()> shown;
    std::function<void(const QVariant&)> set;
    std::function<QVariant(const Settings&)> stored;
    QVariant other;
  };
  const auto field = [](QWidget* widget) {
    return std::pair{std::function<QVariant()>([widget] { return field_value(widget); }),
                     std::function<void(const QVariant&)>([widget](const QVariant& v) {
                       if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
                         spin->setValue(v.toInt());  // its signals run, as a hand's change does
                       } else if (auto* real = qobject_cast<QDoubleSpinBox*>(widget)) {
                         real->setValue(v.toDouble());
                       } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
                         line->setText(v.toString());
                       } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
                         box->setChecked(v.toBool());
                       } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
                         // findData() returns -1 for a value the combo does not hold, which clears
                         // the selection; the comparison after the Apply then fails for that row.
                         combo->setCurrentIndex(combo->findData(v));
                       }
                     })};
  };
  std::vector<Case> cases;
  const auto add = [&](std::string what, QWidget* widget, std::function<QVariant(const Settings&)> stored,
                       QVariant other) {
    auto [shown, set] = field(widget);
    cases.push_back({std::move(what), shown, set, std::move(stored), std::move(other)});
  };
  GeneralPage& g = general();
  add("theme", g._theme_combo, [](const Settings& s) { return QString::fromStdString(s.theme); }, "day");
  add("tremble time", g._tremble_time_spin, [](const Settings& s) { return s.tremble_time; }, 2.5);
  // The setting is a double while the field shows whole seconds, so the cast brings both to the
  // same type.
  add("autosave delay", g._autosave_delay_spin, [](const Settings& s) { return static_cast<int>(s.autosave_delay_s); },
      42);
  // Compared through sending_allowed(), the answer the settings add up to, and not through a
  // single flag.
  add("usage statistics", g._usage_stats_chk, [](const Settings& s) { return usage::sending_allowed(s); },
      !g._usage_stats_chk->isChecked());
  auto& video = static_cast<VideoPreferencesPage&>(*d.page(PreferencesTab::Video));
  // The stored side reads the output object itself, captured by shared pointer, because the page
  // edits it in place. The Settings argument is not needed.
  add("output name", video._out_name_edit, [out](const Settings&) { return QString::fromStdString(out->name); },
      "Jardin");
  add("surface width", video.surfaces()._surface_editor->_geo_sw,
      [surface](const Settings&) { return surface->surf_w; }, 1300);
  auto& audio = static_cast<AudioPreferencesPage&>(*d.page(PreferencesTab::Audio));
  add("audio channels", audio._aout_channels_spin, [speakers](const Settings&) { return speakers->num_channels; }, 6);
  auto& osc = static_cast<OscPreferencesPage&>(*d.page(PreferencesTab::Osc));
  add("OSC server port", osc._osc_server_port, [](const Settings& s) { return s.osc_server_port; }, 9301);
  auto& pjlink = static_cast<PjlinkPage&>(*d.page(PreferencesTab::PJLink));
  add("projector address", pjlink.table().cell(0, "dest"),
      [](const Settings& s) { return QString::fromStdString(s.pjlink_targets.at(0)->destination); }, "10.0.0.77");
  auto& midi_tcp = static_cast<SlotPage&>(*d.page(PreferencesTab::MidiTcp));
  add("MIDI TCP destination", midi_tcp.table().cell(0, "dest"),
      [](const Settings& s) { return QString::fromStdString(s.midi_tcp_patches.at(0)->destination); }, "10.0.0.8");
  auto& midi = static_cast<MidiPortsPage&>(*d.page(PreferencesTab::Midi));
  add("MIDI output port", midi._midi_out_combos.front(),
      [](const Settings& s) { return QString::fromStdString(s.midi_output_ports.front()); },
      midi._midi_out_combos.front()->currentData().toString().isEmpty() ? QStringLiteral("Port A") : QString());
  auto& mcp = static_cast<AssistantPage&>(*d.page(PreferencesTab::Mcp));
  add("assistant port", mcp._mcp_port, [](const Settings& s) { return s.mcp_server_port; }, 53999);
  auto& keys = static_cast<ShortcutsPage&>(*d.page(PreferencesTab::Shortcuts));
  for (const auto& [id, edit] : keys._sc_edits) {
    QKeySequenceEdit* editor = edit;
    // The case keeps this as a reference, so it relies on the entries of the action table staying
    // where they are for the whole test.
    const shortcuts::Action& action = *shortcuts::PAR_ID().at(id);
    const QString first = editor->keySequence().toString(QKeySequence::PortableText);
    cases.push_back(
        {"shortcut " + id, [editor] { return editor->keySequence().toString(QKeySequence::PortableText); },
         [editor](const QVariant& v) { editor->setKeySequence(QKeySequence(v.toString())); },
         [&action](const Settings& s) {
           const std::vector<QString> active = shortcuts::sequences(action, s.shortcuts);
           return active.empty() ? QString() : active.front();
         },
         // Cleared, or given a key when it has none (Échap for Stop All: cleared, applied,
         // recorded again).
         first.isEmpty() ? QStringLiteral("Ctrl+Alt+Shift+F12") : QString()});
  }
  // Twelve fields are added by name above, so this also demands at least nine shortcut rows; an
  // empty editor map could not slip through.
  ASSERT_GT(cases.size(), 20u);

  std::vector<QVariant> first;
  // All first values are read before any field is changed, in case one field acts on another.
  for (const Case& c : cases) first.push_back(c.shown());
  for (const Case& c : cases) {
    // The index is the distance from the start of the vector, which works because c is a reference
    // into it. A row whose other value equals its first would test nothing, so it stops the run.
    ASSERT_NE(first[&c - cases.data()], c.other) << c.what;
    c.set(c.other);
  }
  const auto text = [](const QVariant& v) { return "\"" + v.toString().toStdString() + "\""; };
  ASSERT_TRUE(d._apply_changes());
  for (const Case& c : cases) {
    EXPECT_EQ(c.stored(settings), c.other) << c.what << " applied: " << text(c.stored(settings));
  }
  for (const Case& c : cases) c.set(first[&c - cases.data()]);
  // Checked before OK, so that a failure further down can only mean that the shown value was not
  // stored.
  for (const Case& c : cases) EXPECT_EQ(c.shown(), first[&c - cases.data()]) << c.what << " put back";
  // This second apply in the same session is the point of the test: the values now match those the
  // pages were built with, but differ from what is stored.
  d.buttons()->button(QDialogButtonBox::Ok)->click();
  for (const Case& c : cases) {
    EXPECT_EQ(c.stored(settings), first[&c - cases.data()])
        << c.what << " put back, then OK: stored " << text(c.stored(settings)) << ", shown "
        << text(first[&c - cases.data()]);
  }
}

}  // namespace
}  // namespace tvx::ui
