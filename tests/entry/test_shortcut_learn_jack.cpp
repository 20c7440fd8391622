// A controller's press learnt in the preferences binds GO on a real main window: a
// virtual controller port on the JACK server, the window's own 5 ms MIDI poll, and the
// process's learn state between them.
#include <QApplication>
#include <QPushButton>

#include <memory>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/models/cue.h"
#include "core/settings.h"
#include "midi/midi_input_hub.h"
#include "session/show_edits.h"
#include "session/show_records.h"
#include "shortcuts/midi_learn.h"
#include "support/event_pump.h"
#include "support/jack_midi_probe.h"
#include "support/jack_recorder.h"
#include "support/scripted_prompts.h"
#include "support/test_files.h"
#include "ui/preferences/settings_dialog.h"
#include "ui/preferences_protocols/midi_pages.h"
#include "ui/shell/main_window.h"

namespace tvx {
namespace {

// Plays MIDI messages from a virtual JACK port into a real main window and follows one press
// through learning, saving and firing. The hub is shared by the window, which polls it, and the
// preferences page, which learns from it. Messages arrive only while events are pumped, so each
// step waits on a condition. The session's record log, counted by type, shows whether GO ran.
int ops(const ui::MainWindow& w, const std::string& type) {
  int n = 0;
  for (const Json& op : w.session().records().log()) n += op.at("type") == type;
  return n;
}

TEST(JackShortcutLearn, ControllerPressBindsGo) {
  if (!testing::jack_server_answers()) GTEST_SKIP() << "aucun serveur JACK ne répond";
  // The process number keeps the port names of simultaneous test runs apart.
  testing::JackMidiProbe probe("tvx-learn-" + std::to_string(getpid()));
  ASSERT_TRUE(probe.ok());
  ASSERT_TRUE(testing::wait_listed([] { return list_input_ports(MidiApi::JACK); }, probe.out_name()));
  Settings& s = Settings::get();
  // Set before the window opens, because the opening connects the ports named here.
  s.midi_input_ports = {probe.out_name(), "", "", ""};
  // With no earlier binding, a "go" entry found later can only come from the learnt press.
  s.midi_shortcuts.erase("go");
  const auto play = [&probe](std::vector<testing::JackMidiProbe::Bytes> messages) {
    probe.play(std::move(messages));
    ASSERT_TRUE(testing::pump_until([&] { return probe.played_all(); }));
  };

  test::ScriptedPrompts prompts;
  testing::TempFolder assets{"tvx-learn-assets"};
  HubMidi hub{MidiApi::JACK};
  auto open_show = std::make_unique<ui::OpenShow>(prompts, s);
  ui::MainWindowServices services(open_show->prompts(), s);
  services.close_midi_inputs = [] {};
  services.assets = assets.path();
  open_show->session_services.assets = services.assets;
  services.midi_hub = &hub;  // the learn state: the preferences' own
  auto window = std::unique_ptr<ui::MainWindow>(open_show->open(std::move(services)));
  ASSERT_EQ(hub.peripheriques_ouverts(), std::vector<std::string>{probe.out_name()});
  ASSERT_TRUE(window->session().edits().add_cue(create_cue(CueType::MIDI)));

  ui::PreferencesPages pages;
  ui::MidiPagesSources sources;
  sources.hub = &hub;
  ui::register_midi_pages(pages, sources);
  ui::PreferencesServices preferences(prompts, s);
  preferences.pages = &pages;
  auto* dialog = new ui::SettingsDialog(std::move(preferences), window.get());
  auto& keys = static_cast<ui::ShortcutsPage&>(*dialog->page(ui::PreferencesTab::Shortcuts));
  keys._midi_sc_btns.at("go")->click();

  // 0xB3 is a control change on the fourth channel: the low half is 3, counted from 0, and the
  // binding stores 4. Controller 21 goes to 127.
  play({{0xB3, 21, 127}});
  ASSERT_TRUE(testing::pump_until([&] { return s.midi_shortcuts.find("go") != nullptr; }));
  EXPECT_EQ(*s.midi_shortcuts.find("go"), (Json{{"channel", 4}, {"type", "cc"}, {"number", 21}}));
  EXPECT_EQ(ops(*window, "go"), 0) << "the learnt press fires nothing";
  ASSERT_TRUE(dialog->_apply_changes());
  dialog->accept();
  delete dialog;
  // Learning must be over before the next press, or that press could be learnt instead of firing.
  ASSERT_TRUE(testing::pump_until([] { return !shortcuts::is_midi_learn_active(); }));

  // Value 0 releases the control and 127 presses it again; the pair must give exactly one GO.
  play({{0xB3, 21, 0}, {0xB3, 21, 127}});
  EXPECT_TRUE(testing::pump_until([&] { return ops(*window, "go") == 1; }));
  // The settings are shared by the whole process, so later tests must not find this port or
  // binding.
  s.midi_input_ports = {};
  s.midi_shortcuts.erase("go");
}

}  // namespace
}  // namespace tvx
