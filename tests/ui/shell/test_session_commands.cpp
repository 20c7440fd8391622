// The show's commands go through the open show, not through a window: an OSC GO starts
// the cue with the window that draws the show blocked from updating, or with no window.
// Real parts: the session's own OSC server on loopback, the real playback and audio
// engines on the offline device.
#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <memory>

#include <gtest/gtest.h>

#include "core/models/cue_control.h"
#include "core/models/cue_media.h"
#include "core/settings.h"
#include "osc/osc_codec.h"
#include "osc/osc_server.h"
#include "session/show_records.h"
#include "support/audio_player_fixture.h"
#include "support/event_pump.h"
#include "support/osc_peer.h"
#include "support/quiet_settings.h"
#include "support/scripted_prompts.h"
#include "support/scripted_show_prompts.h"
#include "support/test_files.h"
#include "ui/shell/main_window.h"
#include "ui/shell/open_show.h"
#include "session/show_commands.h"

namespace tvx::ui {
namespace {

using testing::pump_until;

class SessionEdits : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings& s = quiet_window_settings();
    port = test::free_server_port();
    ASSERT_GT(port, 0);
    s.osc_server_enabled = true;
    s.osc_server_autostart = true;
    s.osc_server_interface = "127.0.0.1";
    s.osc_server_port = port;
  }
  void TearDown() override {
    Settings::get().osc_server_enabled = false;
    Settings::get().osc_server_autostart = false;
  }

  // A device of its own for each show: a session's shut-down stops its audio engine.
  static std::unique_ptr<testing::OfflineEngine> device() {
    auto offline =
        std::make_unique<testing::OfflineEngine>(testing::make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}}));
    offline->add_file("tone.wav", testing::make_audio(48000 * 5, 2, 48000, [](std::size_t, int) { return 0.25f; }));
    return offline;
  }

  std::unique_ptr<OpenShow> make_show(testing::OfflineEngine& offline) {
    auto show = std::make_unique<OpenShow>(prompts, Settings::get());
    show->session_services.make_engines = [&offline] {
      EngineSet set;
      set.audio = offline.engine;
      return set;
    };
    show->session_services.assets = assets.path();
    return show;
  }

  void send_go() const {
    const OscBytes bytes = encode_osc_message({"/tvx/go", {}});
    test::send_datagram(port, bytes.data(), bytes.size());
  }

  // A GO sent over OSC starts the shown list's next cue: one "go" published, the
  // playhead moved on, the cue playing on the offline device.
  void expect_osc_go_starts(ShowSession& session, testing::OfflineEngine& offline, const char* name) {
    ASSERT_TRUE(session.osc_server().is_running()) << name;
    auto cue = std::make_shared<AudioCue>();
    cue->file_path = "tone.wav";
    ASSERT_TRUE(session.edits().add_cue(cue)) << name;
    const auto before = session.records().revision();
    testing::DevicePump pump(offline.backend);
    send_go();
    EXPECT_TRUE(pump_until([&] { return cue->status.load() == CueStatus::PLAYING; })) << name;
    EXPECT_EQ(session.records().revision(), before + 1) << name;
    EXPECT_EQ(session.records().log().back().at("type"), "go") << name;
    EXPECT_EQ(session.cuelist()->playhead_index(), 1) << name;
    session.commands().stop_all();
    EXPECT_TRUE(pump_until([&] { return cue->status.load() != CueStatus::PLAYING; })) << name;
  }

  test::ScriptedPrompts prompts;
  testing::TempFolder assets{"tvx-assets"};
  int port = 0;
};

TEST_F(SessionEdits, OscGoNeverTouchesTheWindow) {
  {
    const auto offline = device();
    std::unique_ptr<OpenShow> show = make_show(*offline);
    MainWindowServices services{show->prompts(), Settings::get()};
    services.close_midi_inputs = [] {};
    services.assets = assets.path();
    QPointer<MainWindow> window = show->open(std::move(services));  // never shown
    window->setUpdatesEnabled(false);
    for (QWidget* child : window->findChildren<QWidget*>()) child->setUpdatesEnabled(false);
    expect_osc_go_starts(window->session(), *offline, "window blocked from updating");
    EXPECT_FALSE(window->isVisible());
    delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  {
    // No window at all: the session alone serves OSC.
    const auto offline = device();
    std::unique_ptr<OpenShow> show = make_show(*offline);
    ShowSession session(show->session_services);
    session.start_osc_server_if_needed(true);
    expect_osc_go_starts(session, *offline, "no window");
    session.shutdown();
  }
}

// The commands that act on the table's selection read it through what the window
// registered, and nothing once that handle is released; the playhead moves keep to the
// top level and tell their listeners.
TEST(SessionCommands, SelectionCommandsReadWhatTheTableRegistered) {
  quiet_window_settings();
  test::ScriptedShowPrompts prompts;
  ShowSession session(SessionServices(prompts, Settings::get()));
  const CuePtr a = create_cue(CueType::WAIT);
  auto group = std::make_shared<GroupCue>();
  const CuePtr child = create_cue(CueType::WAIT);
  group->children.push_back(child);
  const CuePtr b = create_cue(CueType::WAIT);
  for (const CuePtr& cue : CueVector{a, group, b}) ASSERT_TRUE(session.edits().add_cue(cue));
  ShowCommands::Selection table;
  ShowCommands& commands = session.commands();
  int moves = 0;
  Subscription moved = session.commands().on_playhead_moved([&moves] { ++moves; });

  // The record a command published, "" for none.
  const auto published = [&session](const std::function<void()>& command) -> std::string {
    const auto before = session.records().revision();
    command();
    if (session.records().revision() == before) return "";
    EXPECT_EQ(session.records().revision(), before + 1);
    return session.records().log().back().at("type").get<std::string>();
  };
  using Command = void (ShowCommands::*)();
  const struct {
    const char* name;
    CuePtr selected;
    CueStatus status;
    bool post_wait;
    Command command;
    const char* record;
  } cases[] = {
      {"pause, nothing selected", nullptr, CueStatus::PLAYING, false, &ShowCommands::pause_selected, ""},
      {"pause a playing cue", a, CueStatus::PLAYING, false, &ShowCommands::pause_selected, "pause_cue"},
      {"pause a loading child", child, CueStatus::LOADING, false, &ShowCommands::pause_selected, "pause_cue"},
      {"pause again: resumes", a, CueStatus::PAUSED, false, &ShowCommands::pause_selected, "resume_cue"},
      {"pause a post-wait", a, CueStatus::IDLE, true, &ShowCommands::pause_selected, "pause_cue"},
      {"pause an idle cue", a, CueStatus::IDLE, false, &ShowCommands::pause_selected, ""},
      {"OSC pause of a paused cue", a, CueStatus::PAUSED, false, &ShowCommands::pause_selected_if_running, ""},
      {"OSC pause of a post-wait", a, CueStatus::IDLE, true, &ShowCommands::pause_selected_if_running, "pause_cue"},
      {"OSC resume of a playing cue", a, CueStatus::PLAYING, false, &ShowCommands::resume_selected_if_paused, ""},
      {"OSC resume of a paused cue", a, CueStatus::PAUSED, false, &ShowCommands::resume_selected_if_paused,
       "resume_cue"},
      {"test, nothing selected", nullptr, CueStatus::IDLE, false, &ShowCommands::test_selected, ""},
      {"stop the test of a child", child, CueStatus::IDLE, false, &ShowCommands::stop_test_selected, "stop_cue"},
  };
  for (const auto& c : cases) {
    for (const CuePtr& cue : CueVector{a, group, child, b}) {
      cue->status.store(CueStatus::IDLE);
      cue->_post_wait_active.store(false);
    }
    if (c.selected) {
      c.selected->status.store(c.status);
      c.selected->_post_wait_active.store(c.post_wait);
    }
    table.selected = c.selected ? c.selected->id : "";
    commands.set_selection(table);
    EXPECT_EQ(published([&] { (commands.*c.command)(); }), c.record) << c.name;
    if (*c.record) {
      EXPECT_EQ(session.records().log().back().at("cue_id"), c.selected->id) << c.name;
    }
  }

  // Set Head: the current row's cue when it stands at the top level.
  const int moves_before = moves;
  table.current = child->id;
  commands.set_selection(table);
  EXPECT_EQ(published([&] { session.commands().set_head(); }), "") << "a child is no playhead position";
  table.current = b->id;
  commands.set_selection(table);
  EXPECT_EQ(published([&] { session.commands().set_head(); }), "set_playhead");
  EXPECT_EQ(session.cuelist()->playhead_index(), 2);
  EXPECT_EQ(moves, moves_before + 1);

  session.shutdown();
}

}  // namespace
}  // namespace tvx::ui
