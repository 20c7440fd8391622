// The main window offscreen, with real core objects: the show, the operation bus, the
// playback engine (on the offline audio device where sound matters), the OSC server on
// loopback. Only the dialogs are scripted.
#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "support/quiet_settings.h"
#include "audio/console/console.h"
#include "session/show_records.h"
#include "core/models/cue_control.h"
#include "core/settings.h"
#include "i18n/i18n.h"
#include "osc/osc_codec.h"
#include "osc/osc_server.h"
#include "support/audio_player_fixture.h"
#include "support/osc_peer.h"
#include "support/playback_fixture.h"
#include "support/scripted_prompts.h"
#include "support/test_files.h"
#include "ui/cue_table/cue_list_widget.h"
#include "core/gui_thread.h"
#include "session/engine_state_handover.h"
#include "ui/shell/main_title_bar.h"
#include "ui/shell/main_toolbars.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_layout.h"
#include "ui/toolkit/cue_colours.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/prompts.h"
#include "ui/shell/server_indicators.h"
#include "session/show_file.h"
#include "session/show_commands.h"
#include "session/assistant_server_interface.h"

namespace tvx::ui {
namespace {

using testing::pump_until;

// A MIDI output whose port closing fails: a shut-down step that throws.
class FailingCommands final : public CommandEngine {
 public:
  void send(const CuePtr&, const CueSnapshot&) override {}
  void close_all() override { throw std::runtime_error("port MIDI bloqué"); }
};

// Closing a window with WA_DeleteOnClose only posts a DeferredDelete event. Sending that event
// type here, with a null receiver meaning any object, destroys such windows at once instead of
// waiting for an event loop to return.
void flush_deletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Opens windows for the tests and tears them down in a fixed order: TearDown deletes the window
// first, then the members go in reverse order of declaration. The prompts are declared ahead of
// open_show, so they outlive the show that was built with them.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    quiet_window_settings();
  }
  void TearDown() override {
    // The QPointer turns null once a closed window has really been destroyed, so a window is not
    // deleted twice. One that was closed but not yet flushed is deleted directly, and Qt drops its
    // pending delete event with it.
    if (window) delete window.data();
    flush_deletes();
  }

  // Hooks are set before open_show->open(), because the window it returns already has its engine
  // and, with autostart on, a running OSC server. A second call in the same test replaces
  // open_show and so destroys the previous show. The earlier window must be gone by then, which is
  // why tests that open twice delete it or call flush_deletes() first.
  MainWindow& open(std::function<EngineSet()> engines = {}) {
    open_show = std::make_unique<OpenShow>(prompts, Settings::get());
    MainWindowServices services{open_show->prompts(), Settings::get()};
    open_show->session_services.make_engines = std::move(engines);
    // The counter belongs to the fixture, not to the window, so it adds up over the windows a test
    // opens: a second window's shutdown brings it to 2.
    services.close_midi_inputs = [this] { ++midi_closed; };
    services.assets = assets.path();
    // Copied out before services is moved into open() on the next line; the window and the session
    // look in the same folder.
    open_show->session_services.assets = services.assets;
    window = open_show->open(std::move(services));
    return *window;
  }

  test::ScriptedPrompts prompts;
  testing::TempFolder assets{"tvx-assets"};
  // A QPointer rather than a plain pointer, since a window may destroy itself on closing; a test
  // can then ask isNull() to learn whether it is gone.
  QPointer<MainWindow> window;
  std::unique_ptr<OpenShow> open_show;  // the show the window draws, kept past it
  int midi_closed = 0;
};

TEST_F(MainWindowTest, BuildsHiddenWithItsBarsAndLeavesUnbuiltPanelsDisabled) {
  MainWindow& w = open();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.size(), QSize(1280, 750));
  EXPECT_EQ(w.minimumSize(), QSize(1100, 600));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Torvaline"));
  EXPECT_EQ(w.statusBar()->currentMessage(), i18n::tr("Prêt"));
  EXPECT_TRUE(w.testAttribute(Qt::WA_DeleteOnClose));
  // Revision 0 shows that building the window records no operation in the show.
  EXPECT_EQ(w.session().records().revision(), 0);
  // These comparisons are between pointers: the engine, the session and the table must share one
  // cue list object, not hold equal copies.
  EXPECT_EQ(w.session().engine()->cuelist(), w.session().cuelist());
  EXPECT_EQ(w.layout()._cuelist_widget->cuelist, w.session().cuelist());
  EXPECT_EQ(w.layout()._next_bar->text(), i18n::tr("  Next: -- (fin)"));

  MainToolbars& tb = w.toolbars();
  EXPECT_TRUE(tb._go_btn->isEnabled());
  EXPECT_EQ(tb._cue_btns.size(), 22u);
  for (QPushButton* b : {tb._inspector_btn, tb._prefs_btn, tb._console_btn, tb._preview_btn, tb._timeline_btn}) {
    EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
  }
  MainTitleBar& bar = w.title_bar();
  EXPECT_EQ(bar._menu_actions.size(), 9u);
  int separators = 0;
  // isSeparator() is a bool, so each separator adds 1 and other entries add 0.
  for (QAction* a : bar.fichier_menu->actions()) separators += a->isSeparator();
  EXPECT_EQ(separators, 3);
  for (const auto& [id, action] : bar._menu_actions) {
    // One entry is expected to stay disabled; a newly added menu action that is not enabled fails
    // here under its own id.
    const bool built = id != "cowork_session";
    EXPECT_EQ(action->isEnabled(), built) << id;
  }
  EXPECT_EQ(bar.help_menu->actions().size(), 5);
  for (QAction* a : bar.help_menu->actions()) EXPECT_TRUE(a->text().endsWith(QStringLiteral("...")));
}

TEST_F(MainWindowTest, StoredConsoleGainsAreHeardFromConstructionOn) {
  ConsoleState& console = console_state();
  console.reset_for_tests();
  // Channel 5 gets a gain that the stored settings do not mention. It is expected back at 1.0
  // after the window is built, so the stored gains replace the console's state instead of being
  // merged into it.
  console.set_channel_gain(5, 0.1);
  Settings& s = Settings::get();
  const OrderedMap<double> kept = s.mixer_gains;
  // Keys are "master" or a channel number written as text. With these two entries the master
  // becomes 0.5, channel 2 becomes 0.25 and the other nine channels read 1.0.
  s.mixer_gains = {{"master", 0.5}, {"2", 0.25}};
  open();
  // The values are copied out first, then the settings and the console, both shared by the whole
  // process, are put back before anything is checked. A failed expectation therefore leaves no
  // altered gains for the next test.
  const float master = console.master();
  std::vector<float> channels;
  for (int ch = 1; ch <= CONSOLE_CHANNELS; ++ch) channels.push_back(console.channel_gain(ch));
  s.mixer_gains = kept;
  console.reset_for_tests();
  // Exact float comparison works here because 0.5 and 0.25 have exact binary forms.
  EXPECT_EQ(master, 0.5f);
  EXPECT_EQ(channels, (std::vector<float>{1.0f, 0.25f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}));
}

TEST_F(MainWindowTest, KindButtonsAddAfterTheCurrentRowAndTheLockIsSaved) {
  MainWindow& w = open();
  MainToolbars& tb = w.toolbars();
  // Finds a toolbar button by the kind its icon carries. A kind without a button gives null, which
  // is the expected answer for GO_TO just below; the other callers use the result directly.
  const auto button_of = [&](CueType kind) {
    for (const auto& kb : tb._cue_btns) {
      if (kb.icon->kind == kind) return kb.button;
    }
    return static_cast<QPushButton*>(nullptr);
  };
  EXPECT_EQ(button_of(CueType::GO_TO), nullptr);
  EXPECT_EQ(button_of(CueType::AUDIO)->text(), QStringLiteral("♪\nAUDIO"));
  EXPECT_TRUE(button_of(CueType::AUDIO)->styleSheet().contains(QStringLiteral("QPushButton:hover { background-color: rgba(74,255,154,50); }")));
  tb._refresh_cue_btn_styles("day");
  EXPECT_TRUE(button_of(CueType::AUDIO)->styleSheet().startsWith(QStringLiteral("QPushButton { background-color: #d4f0e0; color: #1a7a40;")));

  button_of(CueType::WAIT)->click();
  button_of(CueType::MIDI)->click();  // no current row: at the end
  ASSERT_EQ(w.session().cuelist()->cues.size(), 2u);
  CueListWidget* table = w.layout()._cuelist_widget;
  // With row 0 current, the new cue goes to index 1: WAIT, MIDI becomes WAIT, OSC, MIDI. Without a
  // current row it would have been added at the end like the two before it.
  table->setCurrentCell(0, 1);
  button_of(CueType::OSC)->click();
  ASSERT_EQ(w.session().cuelist()->cues.size(), 3u);
  EXPECT_EQ(w.session().cuelist()->cues[1]->cue_type, CueType::OSC);
  EXPECT_TRUE(w.session().file().has_unsaved_changes());

  ASSERT_FALSE(Settings::get().cuelist_drag_locked);
  tb._lock_btn->click();
  EXPECT_TRUE(Settings::get().cuelist_drag_locked);
  // Reading the file back shows that the click wrote the setting to disk and did not just change
  // it in memory.
  EXPECT_NE(testing::read_file(Settings::get().paths().settings_path).find("\"cuelist_drag_locked\": true"), std::string::npos);
  tb._lock_btn->click();
  EXPECT_FALSE(Settings::get().cuelist_drag_locked);
}

TEST_F(MainWindowTest, TitleMirrorsIntoTheBarWithAndWithoutLogo) {
  MainWindow& plain = open();
  // The bar shows the title without its outer spaces, while windowTitle() keeps the text exactly
  // as it was set.
  plain.setWindowTitle(QStringLiteral("  Torvaline  -  show.tvx "));
  EXPECT_EQ(plain.title_bar()._titlebar_label->text(), QStringLiteral("Torvaline  -  show.tvx"));
  EXPECT_EQ(plain.windowTitle(), QStringLiteral("  Torvaline  -  show.tvx "));
  delete window.data();

  // The file has to exist before the second window is built, and its content is deliberately no
  // image. The bar still reports a logo, so that flag does not depend on the picture being
  // decodable.
  testing::write_file(assets.path() / "logo-transparent.png", "not an image");
  MainWindow& w = open();
  ASSERT_TRUE(w.title_bar()._titlebar_has_logo);
  // With a logo, the right-hand label shows what follows the program's name. The name is matched
  // with its case, so the lower-case title stays whole, and the bare name gives an empty label.
  // One separating dash is removed, not a run of them, which is what keeps a file name that starts
  // with a dash.
  const std::pair<const char*, const char*> cases[] = {
      {"Torvaline  -  show.tvx", "show.tvx"},
      {"Torvaline", ""},
      {"  Torvaline  -  show.tvx  ", "show.tvx"},
      {"torvaline x", "torvaline x"},
      {"Torvaline  -  -show.tvx", "-show.tvx"},  // the name's own dash stays
      {"Torvaline  [client de 10.0.0.2]", "[client de 10.0.0.2]"},
  };
  for (const auto& [title, right] : cases) {
    w.setWindowTitle(QString::fromUtf8(title));
    EXPECT_EQ(w.title_bar()._titlebar_right_label->text(), QString::fromUtf8(right)) << title;
  }
}

TEST_F(MainWindowTest, ShutdownRunsOnceWhetherCloseOrQuitComesFirst) {
  MainWindow& w = open();
  w.show();
  ASSERT_TRUE(w.close());
  // The window can still be used after close(), because its deletion is just posted; it goes at
  // flush_deletes() below.
  EXPECT_TRUE(w.shutdown_done());
  EXPECT_EQ(midi_closed, 1);
  // Invoking the signal by name runs whatever is connected to it without ending the application,
  // so the following tests still have one.
  QMetaObject::invokeMethod(qApp, "aboutToQuit");  // the quit that follows
  EXPECT_EQ(midi_closed, 1);
  flush_deletes();
  EXPECT_TRUE(window.isNull());  // closing destroys the window

  // The same check in the other order: the quit does the shutdown, then a direct call and a close
  // find it done and leave the count at 2.
  MainWindow& still_open = open();
  QMetaObject::invokeMethod(qApp, "aboutToQuit");
  EXPECT_TRUE(still_open.shutdown_done());
  EXPECT_EQ(midi_closed, 2);
  still_open._shutdown_cleanup();
  EXPECT_TRUE(still_open.close());
  EXPECT_EQ(midi_closed, 2);
}

TEST_F(MainWindowTest, AFailingReleaseLeavesTheOthersDone) {
  const int port = test::free_server_port();
  Settings& s = Settings::get();
  s.osc_server_enabled = true;
  s.osc_server_autostart = true;
  s.osc_server_port = port;
  // MIDI is the single engine supplied, and its close_all() throws. The exception must stay inside
  // _shutdown_cleanup(): if it escaped, the test would fail before reaching its checks.
  MainWindow& w = open([] {
    EngineSet engines;
    engines.midi = std::make_shared<FailingCommands>();
    return engines;
  });
  ASSERT_TRUE(w.session().osc_server().is_running());
  w._shutdown_cleanup();  // the engine's release throws from its MIDI ports
  // The OSC server and the MIDI inputs are separate steps of the shutdown. Both must be done
  // although the engine's step failed, or the port and the devices would stay taken.
  EXPECT_FALSE(w.session().osc_server().is_running());
  EXPECT_EQ(midi_closed, 1);
}

// Counts the style changes of the widgets it filters.
struct StyleChanges : QObject {
  int count = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    // The comparison adds 1 for a style change and 0 for other events.
    count += event->type() == QEvent::StyleChange;
    // False lets the event go on to the widget, so counting does not alter what the widget does.
    return false;
  }
};

TEST_F(MainWindowTest, ServerIndicatorsFollowTheRealOscServer) {
  const int port = test::free_server_port();
  Settings& s = Settings::get();
  s.osc_server_enabled = true;
  s.osc_server_autostart = false;  // enabled but not at launch: stays stopped
  s.osc_server_port = port;
  MainWindow& w = open();
  ServerIndicators& ind = w.indicators();
  const auto dot_colour = [&](QLabel* dot) { return dot->styleSheet(); };
  // The whole style sheet is compared, so both texts must match the indicator's own formatting to
  // the character. The colours are looked up in the palette, which keeps the test independent of
  // their values.
  const QString off = QStringLiteral("color:") + QString::fromUtf8(c("bg_border2").data()) + QStringLiteral("; font-size:10px;");
  const QString on = QStringLiteral("color:") + QString::fromUtf8(c("green_bright").data()) + QStringLiteral("; font-size:10px;");
  EXPECT_FALSE(w.session().osc_server().is_running());
  EXPECT_EQ(ind._osc_indicator->toolTip(), i18n::tr("OSC désactivé"));
  EXPECT_EQ(dot_colour(ind._osc_indicator_dot), off);
  EXPECT_EQ(ind._mcp_indicator->toolTip(), i18n::tr("MCP désactivé"));

  // Starts the server through the session without calling the indicators, so their change has to
  // come from their own polling. That is why the tooltip is waited for and not read at once.
  w.session().start_osc_server_if_needed();  // as after applying the preferences
  ASSERT_TRUE(w.session().osc_server().is_running());
  const QString running = QStringLiteral("OSC actif - 127.0.0.1:%1").arg(port);
  EXPECT_TRUE(pump_until([&] { return ind._osc_indicator->toolTip() == running; }));  // the 1 s poll
  EXPECT_EQ(dot_colour(ind._osc_indicator_dot), on);

  w.session().osc_server().stop();  // a path that never tells the indicators
  EXPECT_TRUE(pump_until([&] { return ind._osc_indicator->toolTip() == i18n::tr("OSC désactivé"); }));
  EXPECT_EQ(dot_colour(ind._osc_indicator_dot), off);

  // A tick that finds nothing changed restyles nothing (a restyle repaints the bar).
  StyleChanges changes;
  // The filter goes on after both dots have settled, so earlier restyling is not counted. No event
  // loop runs between here and the check, which leaves the two direct calls as the sole source of
  // changes. Qt drops the filter by itself when the local object is destroyed.
  for (QLabel* dot : {ind._osc_indicator_dot, ind._mcp_indicator_dot}) dot->installEventFilter(&changes);
  ind._refresh_server_indicators();
  ind._refresh_server_indicators();
  EXPECT_EQ(changes.count, 0);
}

// An assistant server at the edge: it reports from a thread of its own, as the real one may.
class ThreadedAssistant final : public AssistantServerInterface {
 public:
  bool is_running() const override { return running_; }
  void start(const std::string& host, int port, const std::string&) override {
    running_ = true;
    // The report is made on another thread, yet it is finished before start() returns because of
    // the join. A handler that blocked until the calling thread answered would deadlock here; it
    // has to post its work and return.
    std::thread([this, host, port] { on_started(host, port); }).join();
  }
  void stop() override {
    running_ = false;
    ++stops;
  }
  void set_token(const std::string&) override {}
  int stops = 0;

 private:
  bool running_ = false;
};

TEST_F(MainWindowTest, AssistantServerStartsAtLaunchAndReportsInTheStatusBar) {
  Settings& s = Settings::get();
  s.mcp_server_enabled = true;
  s.mcp_server_autostart = true;
  s.mcp_server_interface = "127.0.0.1";
  s.mcp_server_port = 53020;
  // A plain observing pointer: the server itself is handed over to the session. It is filled by
  // the factory below, so it stays null if the session never asks for a server.
  ThreadedAssistant* server = nullptr;
  open_show = std::make_unique<OpenShow>(prompts, Settings::get());
  MainWindowServices services{open_show->prompts(), Settings::get()};
  services.close_midi_inputs = [] {};
  open_show->session_services.make_assistant_server = [&](ShowSession&) {
    auto made = std::make_unique<ThreadedAssistant>();
    server = made.get();
    return made;
  };
  window = open_show->open(std::move(services));
  ASSERT_TRUE(server && server->is_running());
  // The report arrives on a foreign thread and widgets belong to the GUI thread, so the message
  // shows up after events have been processed, not directly after open().
  EXPECT_TRUE(pump_until([&] {
    return window->statusBar()->currentMessage() == QStringLiteral("Serveur MCP : en écoute sur 127.0.0.1:53020");
  }));
  EXPECT_TRUE(pump_until(
      [&] { return window->indicators()._mcp_indicator->toolTip() == QStringLiteral("MCP actif - 127.0.0.1:53020"); }));
  window->_shutdown_cleanup();
  // Read after the shutdown through the observing pointer: stopping the server must not destroy
  // it, and stop() must have been called exactly once.
  EXPECT_EQ(server->stops, 1);
  s.mcp_server_enabled = false;
}

// Sends a real encoded datagram to the port, so the tests also go through the server's receiving
// and decoding instead of calling its handlers.
void send_osc(int port, const OscMessage& message) {
  const OscBytes bytes = encode_osc_message(message);
  test::send_datagram(port, bytes.data(), bytes.size());
}

TEST_F(MainWindowTest, OscCommandsDriveTheTransport) {
  const int port = test::free_server_port();
  Settings& s = Settings::get();
  s.osc_server_enabled = true;
  s.osc_server_autostart = true;
  s.osc_server_port = port;
  MainWindow& w = open();
  ASSERT_TRUE(w.session().osc_server().is_running());
  std::vector<CuePtr> cues;
  for (int i = 0; i < 3; ++i) {
    cues.push_back(create_cue(CueType::MIDI));
    ASSERT_TRUE(w.session().edits().add_cue(cues.back()));
  }
  // Three cues with the playhead at 0: go moves it to 1, prev back to 0, next to 1 again. Each
  // effect is awaited before the next datagram is sent, so one command's result cannot be mistaken
  // for another's.
  send_osc(port, {"/tvx/go", {}});
  EXPECT_TRUE(pump_until([&] { return w.session().cuelist()->playhead_index() == 1; }));
  send_osc(port, {"/tvx/prev", {}});
  EXPECT_TRUE(pump_until([&] { return w.session().cuelist()->playhead_index() == 0; }));
  send_osc(port, {"/tvx/next", {}});
  EXPECT_TRUE(pump_until([&] { return w.session().cuelist()->playhead_index() == 1; }));
  // Firing a cue by number leaves the playhead where it is, so the playhead cannot show that the
  // command arrived. The revision, read before sending, serves as the sign instead.
  const auto revision = w.session().records().revision();
  send_osc(port, {"/tvx/cue/go", {std::int64_t{3}}});  // by number, playhead untouched
  EXPECT_TRUE(pump_until([&] { return w.session().records().revision() > revision; }));
  EXPECT_EQ(w.session().records().log().back().at("type"), "go_cue");
  // Numbers count from 1 and the vector from 0, so cue 3 is cues[2].
  EXPECT_EQ(w.session().records().log().back().at("cue_id"), cues[2]->id);
  EXPECT_EQ(w.session().cuelist()->playhead_index(), 1);
}

TEST(EngineStateHandover, ReportsFromWorkersGiveOneRefreshOnTheGuiThreadAfterAGosPicture) {
  // Both vectors are filled without a lock. That holds because the callback is expected on the GUI
  // thread, the same thread that reads them here.
  std::vector<QThread*> threads_seen;
  std::vector<std::chrono::steady_clock::time_point> refreshed;
  EngineStateHandover handover([&] {
    threads_seen.push_back(QThread::currentThread());
    refreshed.push_back(std::chrono::steady_clock::now());
  });
  std::vector<std::thread> workers;
  for (int i = 0; i < 4; ++i) {
    workers.emplace_back([&] {
      for (int k = 0; k < 50; ++k) handover.report();
    });
  }
  // No event is processed before the join ends, so the 4 times 50 reports are all waiting when the
  // loop first runs, and they must collapse into one refresh.
  for (auto& t : workers) t.join();
  EXPECT_TRUE(threads_seen.empty());  // never inside a report
  ASSERT_TRUE(QTest::qWaitFor([&] { return !threads_seen.empty(); }, 10000));
  // Gives a surplus refresh time to appear before the count is checked; without it a second one
  // could slip past unseen.
  QTest::qWait(20);
  ASSERT_EQ(threads_seen.size(), 1u);  // 200 reports, one rebuild
  EXPECT_EQ(threads_seen[0], qApp->thread());

  // A GO's picture on its way to an output: the interface's refresh comes after it,
  // or after its longest wait.
  first_picture_begins();
  // Taken before the worker starts, so the measured wait can be slightly longer than the real one
  // but not shorter.
  const auto reported = std::chrono::steady_clock::now();
  std::thread([&] { handover.report(); }).join();
  // Runs the event loop while the picture is still marked as pending. A handover that ignored the
  // mark would refresh in these 10 ms, before picture_out and well under 38 ms after the report,
  // and fail both halves of the final condition. The second half covers a slow machine on which
  // the longest wait runs out first.
  QTest::qWait(10);
  const auto picture_out = std::chrono::steady_clock::now();
  first_picture_ends();
  ASSERT_TRUE(QTest::qWaitFor([&] { return threads_seen.size() == 2; }, 10000));  // a later report is served again
  EXPECT_TRUE(refreshed[1] >= picture_out || refreshed[1] - reported >= std::chrono::milliseconds(38))
      << "the interface refreshed before the GO's first picture was out";
}

class MainWindowAudio : public MainWindowTest {
 protected:
  testing::OfflineEngine offline{testing::make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}})};
  std::function<EngineSet()> engines() {
    // Fills in the audio engine and leaves the rest of the set at its defaults. The lambda refers
    // to the fixture, so it must not outlive the test.
    return [this] {
      EngineSet set;
      set.audio = offline.engine;
      return set;
    };
  }
};

TEST_F(MainWindowAudio, ToolbarGoStartsTheCueAndTheReportRefreshesTheWindow) {
  offline.add_file("tone.wav", testing::make_audio(48000 * 5, 2, 48000, [](std::size_t, int) { return 0.25f; }));
  MainWindow& w = open(engines());
  auto cue = std::make_shared<AudioCue>();
  cue->file_path = "tone.wav";
  cue->faders = OrderedMap<double>{{"1", 0.0}, {"2", 0.0}};
  cue->name = "Intro";
  ASSERT_TRUE(w.session().edits().add_cue(cue));
  w._refresh_ui();
  EXPECT_EQ(w.layout()._next_bar->text(),
            i18n::tr("  Next:") + QStringLiteral(" [") + i18n::isolated("1") + QStringLiteral("]  ") + i18n::isolated("Intro"));
  // Declared after the window is opened, the pump is destroyed at the end of the test body, before
  // TearDown deletes the window.
  testing::DevicePump pump(offline.backend);
  // Declared before the subscription that refers to it, so the counter is destroyed after the
  // subscription.
  int refreshes = 0;
  const Subscription counted = w.session().on_engine_state([&refreshes] { ++refreshes; });

  QTest::mouseClick(w.toolbars()._go_btn, Qt::LeftButton);
  EXPECT_TRUE(pump_until([&] { return cue->status.load() == CueStatus::PLAYING; }));
  EXPECT_TRUE(pump_until([&] { return refreshes > 0; }));
  // No _refresh_ui() since the click: the bar must have changed through the engine's report. The
  // cue was the last in the list, hence the end text.
  EXPECT_EQ(w.layout()._next_bar->text(), i18n::tr("  Next: -- (fin)"));

  // The status is written straight into the cue, which sends no report, so the refresh on the next
  // line has to be called by hand.
  cue->status.store(CueStatus::PAUSED);  // as a pause leaves it
  w._refresh_ui();
  EXPECT_EQ(w.toolbars()._pause_all_btn->text(), i18n::tr("▶  Reprendre tout"));
  EXPECT_EQ(w.toolbars()._pause_btn->text(), i18n::tr("Pause"));  // nothing selected
  w.session().commands().stop_all();
  EXPECT_TRUE(pump_until([&] { return cue->status.load() != CueStatus::PLAYING && cue->status.load() != CueStatus::PAUSED; }));
}

// The engine's report alone (the table's 200 ms pass held) shows what a GO and a Stop
// All change: the started row in its status colour with its running time, the marker
// on the next row, and the stopped row back to its resting cells.
TEST_F(MainWindowAudio, TheEnginesReportShowsTheStartedRowTheMarkerAndTheStoppedRowAtRest) {
  offline.add_file("tone.wav", testing::make_audio(48000 * 5, 2, 48000, [](std::size_t, int) { return 0.25f; }));
  MainWindow& w = open(engines());
  std::vector<std::shared_ptr<AudioCue>> cues;
  for (const char* name : {"Intro", "Pluie", "Orage"}) {
    auto cue = std::make_shared<AudioCue>();
    cue->file_path = "tone.wav";
    cue->faders = OrderedMap<double>{{"1", 0.0}, {"2", 0.0}};
    cue->name = name;
    ASSERT_TRUE(w.session().edits().add_cue(cue));
    cues.push_back(cue);
  }
  w._refresh_ui();
  CueListWidget& table = *w.layout()._cuelist_widget;
  // With the timer stopped, a row can change through the engine's reports or an explicit call, so
  // a missing report is not hidden by the periodic pass.
  table._refresh_timer->stop();
  ASSERT_EQ(table.rowCount(), 3);
  const QBrush resting = table.item(0, 3)->background();
  const QColor playing(QString::fromUtf8(find_colour(get_status_colors(current_theme()), "playing").data()));
  ASSERT_TRUE(playing.isValid());
  // If the two colours were equal, the later checks for the playing colour would pass without
  // proving anything.
  ASSERT_NE(resting.color(), playing);
  EXPECT_EQ(table.item(0, 0)->text(), QStringLiteral("▶"));
  testing::DevicePump pump(offline.backend);

  w.session().commands().go();
  // The cue becomes PLAYING on the audio engine's side after the GO's report may have
  // come: the reports that follow (a loaded machine's last one may precede it) stand in
  // for the timer's pass.
  ASSERT_TRUE(pump_until([&] { return cues[0]->status.load() == CueStatus::PLAYING; }));
  // The three signs are awaited together, since they must all hold in the same pass: the colour
  // and the progress on row 0, the marker on row 1.
  EXPECT_TRUE(pump_until([&] {
    w._show_engine_state();
    return table.item(0, 3)->background().color() == playing && table.item(1, 0)->text() == QStringLiteral("▶") &&
           table.item(0, 5)->data(PROGRESS_ROLE).isValid();
  }));
  EXPECT_TRUE(table.item(0, 0)->text().isEmpty());
  EXPECT_TRUE(table.item(0, 5)->text().startsWith(QLatin1Char('+')));
  EXPECT_NE(table.item(1, 3)->background().color(), playing);

  w.session().commands().stop_all();
  // Unlike the wait above, this one does not call _show_engine_state(): the stop's own report has
  // to bring the row back to rest.
  EXPECT_TRUE(pump_until([&] { return table.item(0, 3)->background() == resting; }));
  EXPECT_FALSE(table.item(0, 5)->data(PROGRESS_ROLE).isValid());
  EXPECT_FALSE(table.item(0, 5)->text().startsWith(QLatin1Char('+')));  // its length again, not a running time
  // Stop All leaves the playhead alone, so the marker stays on the second row.
  EXPECT_EQ(table.item(1, 0)->text(), QStringLiteral("▶"));
}

TEST_F(MainWindowTest, SpaceFiresGoFromTheWindow) {
  MainWindow& w = open();
  // Three cues, so that after two GOs the playhead still points at a cue, index 2, and not past
  // the end.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(w.session().edits().add_cue(create_cue(CueType::MIDI)));
  w.show();
  QApplication::setActiveWindow(&w);
  // Qt matches a key shortcut against the active window, so the key would have no effect if it
  // were sent before activation.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QTest::keyClick(&w, Qt::Key_Space);
  // Read directly after the key click without pumping events: GO moves the playhead within the key
  // press.
  EXPECT_EQ(w.session().cuelist()->playhead_index(), 1);
  QTest::keyClick(&w, Qt::Key_Space);
  EXPECT_EQ(w.session().cuelist()->playhead_index(), 2);
}

TEST_F(MainWindowTest, PauseButtonsNameWhatAPressWillDo) {
  MainWindow& w = open();
  auto group = std::make_shared<GroupCue>();
  auto child = create_cue(CueType::WAIT);
  group->children.push_back(child);
  auto top = create_cue(CueType::WAIT);
  ASSERT_TRUE(w.session().edits().add_cue(group));
  ASSERT_TRUE(w.session().edits().add_cue(top));
  CueListWidget* table = w.layout()._cuelist_widget;
  // The group is expanded before the refresh, so that its child has a row and can be selected in
  // the last case.
  table->_expanded_groups.insert(group->id);
  // Pause follows the selected cue, Pause All follows the top-level cues. With the group selected
  // and top paused, only Pause All turns green; with the paused child selected it is the reverse,
  // because a child of a group does not count for Pause All.
  const struct {
    const char* name;
    CuePtr selected;  // null: no selection
    CuePtr paused;    // null: nothing paused
    bool pause_green;
    bool pause_all_green;
  } cases[] = {
      {"nothing paused", top, nullptr, false, false},
      {"selected top-level cue paused", top, top, true, true},
      {"another cue paused", group, top, false, true},
      {"no selection", nullptr, top, false, true},
      {"paused child selected", child, child, true, false},
  };
  for (const auto& c : cases) {
    // All three go back to idle at the start of each case, otherwise a cue paused by one case
    // would still be paused in the next.
    for (const CuePtr& cue : {CuePtr(group), child, top}) cue->status.store(CueStatus::IDLE);
    if (c.paused) c.paused->status.store(CueStatus::PAUSED);
    w._refresh_ui();
    table->clearSelection();
    if (c.selected) table->select_cue_by_id(QString::fromStdString(c.selected->id));
    // Called after the selection is set, since the refresh above ran with the previous case's
    // selection.
    w._update_pause_btn();
    const MainToolbars& tb = w.toolbars();
    EXPECT_EQ(tb._pause_btn->text(), c.pause_green ? i18n::tr("▶  Reprendre") : i18n::tr("Pause")) << c.name;
    EXPECT_EQ(tb._pause_btn->styleSheet(), QLatin1String(c.pause_green ? _PAUSED_STYLE : _NORMAL_STYLE)) << c.name;
    EXPECT_EQ(tb._pause_all_btn->text(), c.pause_all_green ? i18n::tr("▶  Reprendre tout") : i18n::tr("Pause All"))
        << c.name;
  }
}

// A cue deleted above the playhead leaves it on the cue it designated: the next GO
// runs that Pause cue instead of skipping it to start the cue after.
TEST_F(MainWindowTest, GoAfterADeleteAboveRunsTheDesignatedCue) {
  MainWindow& w = open();
  auto wait_of = [](double seconds) {
    auto cue = std::static_pointer_cast<WaitCue>(create_cue(CueType::WAIT));
    cue->wait_duration = seconds;
    return cue;
  };
  const CuePtr above = wait_of(0.0);
  const CuePtr first = wait_of(60.0);
  auto pause = std::static_pointer_cast<PauseCue>(create_cue(CueType::PAUSE));
  // The Pause cue acts on first, so its having run can be seen from first turning PAUSED. The 60
  // second waits keep first running until then.
  pause->target_cue_id = first->id;
  const CuePtr after = wait_of(60.0);
  for (const CuePtr& cue : CueVector{above, first, pause, after}) ASSERT_TRUE(w.session().edits().add_cue(cue));
  // Starts from index 1, so GO fires first and moves the playhead to the Pause cue at index 2,
  // with above still in the list in front of it.
  ASSERT_TRUE(w.session().edits().set_playhead(1));
  w.session().commands().go();
  ASSERT_TRUE(pump_until([&] { return first->status.load() == CueStatus::PLAYING; }));
  ASSERT_EQ(w.session().cuelist()->get_playhead_cue(), pause);

  CueListWidget& table = *w.layout()._cuelist_widget;
  table.refresh();
  table.clearSelection();
  // Selects the row through the selection model, which leaves the current cell as it is; the
  // deletion works from the selected rows.
  table.selectionModel()->select(table.model()->index(table.row_of_cue(above->id), 1),
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
  table._delete_selected();
  // Removing index 0 shifts the Pause cue from index 2 to 1. The playhead must shift with it: left
  // at 2 it would designate after. The bar shows the cue as number 2 for the same reason.
  EXPECT_EQ(w.session().cuelist()->get_playhead_cue(), pause);
  EXPECT_EQ(w.layout()._next_bar->text().toStdString(),
            (i18n::tr("  Next:") + QStringLiteral(" [") + i18n::isolated("2") + QStringLiteral("]  ") + i18n::isolated("Pause"))
                .toStdString());

  w.session().commands().go();
  // The wait ends on the right outcome or the wrong one, so a failure is reported at once by the
  // checks below instead of after a timeout.
  EXPECT_TRUE(pump_until([&] {
    return first->status.load() == CueStatus::PAUSED || after->status.load() != CueStatus::IDLE;
  }));
  EXPECT_EQ(first->status.load(), CueStatus::PAUSED);
  EXPECT_EQ(after->status.load(), CueStatus::IDLE);
  EXPECT_EQ(w.session().cuelist()->get_playhead_cue(), after);
}

// Where a cue's number and its name are joined in one text, each is isolated: a
// right-to-left override in the number reverses neither the name nor the brackets.
TEST_F(MainWindowTest, ANumberAndANameAreEachIsolatedInTheNextBar) {
  MainWindow& w = open();
  auto cue = create_cue(CueType::WAIT);
  // U+202E reverses the direction of the text after it until something closes it.
  cue->number = "1\u202E";
  cue->name = "m0";
  ASSERT_TRUE(w.session().edits().add_cue(cue));
  w._refresh_ui();
  // The isolating characters are spelled out here instead of being taken from i18n::isolated(), so
  // a fault in that function cannot cancel itself out in the expected text. U+2069 closes the
  // isolate and with it the override left open in the number.
  const QString fsi(QChar(0x2068));
  const QString pdi(QChar(0x2069));
  EXPECT_EQ(w.layout()._next_bar->text(), i18n::tr("  Next:") + QStringLiteral(" [") + fsi + QStringLiteral("1") +
                                              QChar(0x202E) + pdi + QStringLiteral("]  ") + fsi + QStringLiteral("m0") +
                                              pdi);
}

TEST_F(MainWindowTest, PlayFromCursorAtZeroSaysZeroSeconds) {
  MainWindow& w = open();
  auto wait = create_cue(CueType::WAIT);
  ASSERT_TRUE(w.session().edits().add_cue(wait));
  w._on_lire_depuis(wait->id, 0.0);
  EXPECT_EQ(w.statusBar()->currentMessage(), i18n::tr("Lecture depuis {t}").replace(QStringLiteral("{t}"), QStringLiteral("0.0s")));
  // Cleared so that the first message cannot be taken for one produced by the refused call.
  w.statusBar()->clearMessage();
  w._on_lire_depuis("not-a-cue", 1.0);  // refused by the engine: nothing shown
  EXPECT_TRUE(w.statusBar()->currentMessage().isEmpty());
}

TEST_F(MainWindowTest, ClosingWithUnsavedChangesAsksSaveDiscardOrCancel) {
  testing::TempFolder dir("tvx-mw-save");
  MainWindow& w = open();
  w.session().commands().go();  // transport changes nothing in the show
  EXPECT_FALSE(w.session().file().has_unsaved_changes());
  EXPECT_TRUE(w.close()) << "an unchanged show closes without a question";
  EXPECT_TRUE(prompts.questions.empty());
  flush_deletes();

  MainWindow& edited = open();
  edited._add_cue(CueType::WAIT);
  ASSERT_TRUE(edited.session().file().has_unsaved_changes());
  // An answer is the index of the button pressed: 0 saves, 1 discards, 2 cancels.
  prompts.answers = {2};  // cancel
  EXPECT_FALSE(edited.close());
  // A cancelled close must not have released anything, as the user goes on working in this window.
  EXPECT_FALSE(edited.shutdown_done());
  ASSERT_EQ(prompts.questions.size(), 1u);
  EXPECT_EQ(prompts.questions[0].question.buttons.size(), 3u);

  // No path is scripted, which stands for a cancelled file dialog. Saving did not happen, so
  // closing has to be refused or the changes would be lost.
  prompts.answers = {0};  // save, but the file dialog is cancelled: still open
  EXPECT_FALSE(edited.close());

  // Given without an extension; the file is expected as show.tvx, and the recent projects list
  // must hold that completed name.
  const auto file = dir.path() / "show";
  prompts.answers = {0};
  prompts.paths = {QString::fromStdString(file.string())};
  EXPECT_TRUE(edited.close());
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "show.tvx"));
  EXPECT_EQ(Project::load(dir.path() / "show.tvx").cuelist().cues.size(), 1u);
  EXPECT_EQ(Settings::get().recent_projects.front(), (dir.path() / "show.tvx").string());
  flush_deletes();

  MainWindow& discarded = open();
  discarded._add_cue(CueType::WAIT);
  prompts.answers = {1};  // discard
  EXPECT_TRUE(discarded.close());
  flush_deletes();

  Settings::get().autosave_enabled = true;
  MainWindow& autosaved = open();
  autosaved._add_cue(CueType::WAIT);
  autosaved.session().file().mark_saved();  // the autosave wrote it: nothing pending
  // The list of questions grows through the whole test, so the count is compared with its value
  // before this close, not with zero.
  const auto asked = prompts.questions.size();
  EXPECT_TRUE(autosaved.close());
  EXPECT_EQ(prompts.questions.size(), asked);
}

TEST_F(MainWindowTest, OpeningAShowReplacesEverythingAndAFailureKeepsTheOldOne) {
  testing::TempFolder dir("tvx-mw-open");
  Project show;
  auto wait = create_cue(CueType::WAIT);
  wait->name = "Top";
  show.cuelist().cues.push_back(wait);
  show.save(dir.path() / "a.tvx");
  testing::write_file(dir.path() / "bad.tvx", "{ not a show");

  MainWindow& w = open();
  const QString good = QString::fromStdString((dir.path() / "a.tvx").string());
  // What the first engine plays: the engine made for the opened show plays that show's
  // list (its address may be the old one's, freed just before it was made).
  const CueListPtr first_list = w.session().engine()->cuelist();
  w._load_project(good);
  EXPECT_TRUE(prompts.messages.empty());
  EXPECT_EQ(w.session().file().path(), good);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Torvaline  -  a.tvx"));
  EXPECT_NE(w.session().engine()->cuelist(), first_list);
  ASSERT_EQ(w.session().cuelist()->cues.size(), 1u);
  // The new engine must play the new list; still holding the old one, GO would run cues that are
  // no longer shown.
  EXPECT_EQ(w.session().engine()->cuelist(), w.session().cuelist());
  EXPECT_EQ(w.session().cuelist(), w.session().cuelist());
  EXPECT_EQ(w.layout()._cuelist_widget->cuelist, w.session().cuelist());
  EXPECT_TRUE(w.layout()._next_bar->text().endsWith(i18n::isolated("Top")));
  EXPECT_EQ(Settings::get().recent_projects.front(), good.toStdString());
  EXPECT_FALSE(w.session().file().has_unsaved_changes());

  // Kept to show that a failed opening leaves the very same list object in place, not an equal one
  // loaded again.
  const CueListPtr kept = w.session().cuelist();
  w._load_project(QString::fromStdString((dir.path() / "bad.tvx").string()));
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].icon, PromptIcon::Critical);
  EXPECT_EQ(prompts.messages[0].title, i18n::tr("Erreur"));
  // The position counts from 1: in "{ not a show" the brace is column 1, the space column 2, and
  // the n, where a quoted key should begin, column 3.
  EXPECT_EQ(prompts.messages[0].text, QStringLiteral("Impossible d'ouvrir « ") +
                                          QString::fromStdString((dir.path() / "bad.tvx").string()) +
                                          QStringLiteral(" » :\nLe fichier n'est pas un document JSON valide : ligne 1, "
                                                         "colonne 3 (clé attendue)"));
  EXPECT_EQ(w.session().cuelist(), kept);
  EXPECT_EQ(w.session().file().path(), good);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Torvaline  -  a.tvx"));
  // The unreadable file is not added to the recent projects.
  EXPECT_EQ(Settings::get().recent_projects.size(), 1u);
}

TEST(TimelinePlacement, RoomComesFromTheCueTableAndGoesBackToIt) {
  using L = QList<int>;
  // The timeline's 220 come out of the table's 425, leaving 205; the first pane and the total of
  // 580 do not change.
  EXPECT_EQ(sizes_showing_timeline({155, 425, 0}), (L{155, 205, 220}));
  EXPECT_EQ(sizes_hiding_timeline({155, 205, 220}), (L{155, 425, 0}));
  // The table is not pushed below 200 here: from 350 it can give 150, so the timeline opens
  // smaller than 220. From 340 it could give just 140, and the function declines.
  EXPECT_EQ(sizes_showing_timeline({100, 350, 0}), (L{100, 200, 150}));
  EXPECT_EQ(sizes_showing_timeline({100, 340, 0}), std::nullopt);  // left to the splitter
  EXPECT_EQ(sizes_hiding_timeline({100, 340, 0}), std::nullopt);    // dragged to zero: nothing to give
  // Two sizes instead of three: there is no timeline pane to make room for.
  EXPECT_EQ(sizes_showing_timeline({100, 340}), std::nullopt);
}

TEST_F(MainWindowTest, DiagnosticExportShowsItsBoxOverTheGivenWindowThenReturns) {
  MainWindow& w = open();
  // A data folder without any log: the export says so, and writes nothing.
  testing::TempFolder data{"tvx-diag-data"};
  const char* kept = std::getenv("XDG_DATA_HOME");
  // The text is copied before setenv(), which may invalidate the pointer from getenv(). Afterwards
  // that pointer serves solely to tell whether the variable was set.
  const std::string saved = kept ? kept : "";
  setenv("XDG_DATA_HOME", data.path().c_str(), 1);
  QWidget help;
  int finished = 0;
  w.export_diagnostic(&help, [&] { ++finished; });
  // No event has been processed yet, so the worker's result cannot have reached the GUI thread.
  EXPECT_TRUE(prompts.messages.empty()) << "the box waits for the worker";
  EXPECT_TRUE(pump_until([&] { return finished == 1; }, 30.0));
  // Restored after the wait, because the export may read the variable while it runs. A variable
  // that was unset is removed again, which is not the same as leaving it empty.
  if (kept) setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].parent, &help);
  EXPECT_EQ(prompts.messages[0].icon, PromptIcon::Information);
  EXPECT_EQ(prompts.messages[0].title, i18n::tr("Aucun log"));
  EXPECT_EQ(prompts.messages[0].text, i18n::tr("Aucun fichier de log n'a été trouvé pour le moment."));
}

}  // namespace
}  // namespace tvx::ui
