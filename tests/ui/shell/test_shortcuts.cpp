// The main window's actions offscreen with an active window: key presses go through
// Qt's window-system path (shortcut override, then the key), so the shortcuts, the key
// guard and the dialogs meet them as they meet a real keyboard. OSC through the
// real control server and oscsend; MIDI through real JACK ports (Jack* tests).
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <unistd.h>

#include <deque>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "session/show_records.h"
#include "support/quiet_settings.h"
#include "core/models/cue_control.h"
#include "core/settings.h"
#include "midi/midi_input_hub.h"
#include "osc/osc_server.h"
#include "support/jack_midi_probe.h"
#include "support/jack_recorder.h"
#include "support/log_capture.h"
#include "support/osc_peer.h"
#include "support/playback_fixture.h"
#include "support/scripted_prompts.h"
#include "support/test_files.h"
#include "shortcuts/action_table.h"
#include "ui/cue_table/cue_list_widget.h"
#include "ui/shell/key_guard.h"
#include "ui/shell/main_title_bar.h"
#include "ui/shell/main_toolbars.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_layout.h"
#include "ui/shell/midi_shortcuts.h"
#include "ui/toolkit/prompts.h"
#include "session/show_file.h"
#include "session/show_commands.h"

namespace tvx::ui {
namespace {

using testing::pump_until;

class ShortcutsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings& s = quiet_window_settings();
    s.tremble_enabled = false;
    s.shortcuts = {};
    s.midi_shortcuts = {};
    s.midi_input_ports = {};
  }
  void TearDown() override {
    if (window) delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Settings::get().shortcuts = {};
    Settings::get().midi_shortcuts = {};
  }

  MainWindow& open(HubMidi* hub = nullptr) {
    open_show = std::make_unique<OpenShow>(*window_prompts, Settings::get());
    MainWindowServices services{open_show->prompts(), Settings::get()};
    services.close_midi_inputs = [] {};
    services.assets = assets.path();
    open_show->session_services.assets = services.assets;
    services.midi_hub = hub;
    services.midi_learn_active = [this] { return learning; };
    window = open_show->open(std::move(services));
    return *window;
  }

  // The window shown and active, with `n` MIDI cues.
  MainWindow& shown(int n = 3) {
    MainWindow& w = open();
    for (int i = 0; i < n; ++i) EXPECT_TRUE(w.session().edits().add_cue(create_cue(CueType::MIDI)));
    w._refresh_ui();
    w.show();
    QApplication::setActiveWindow(&w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    return w;
  }

  int ops(const MainWindow& w, const std::string& type) const {
    int n = 0;
    for (const Json& op : w.session().records().log()) n += op.at("type") == type;
    return n;
  }

  test::ScriptedPrompts prompts;
  Prompts* window_prompts = &prompts;  // the real dialogs for the tests that cancel them
  testing::TempFolder assets{"tvx-assets"};
  QPointer<MainWindow> window;
  std::unique_ptr<OpenShow> open_show;  // the show the window draws, kept past it
  bool learning = false;
};

// A key as the window system gives it: press (and held repeats), then release.
void hold(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = {}, int repeats = 0, const QString& text = {}) {
  QWindow* win = w->window()->windowHandle();
  QTest::sendKeyEvent(QTest::Press, win, key, text, mods);  // modifier keys first
  for (int i = 0; i < repeats; ++i) QTest::simulateEvent(win, true, key, mods, text, true);
  QTest::sendKeyEvent(QTest::Release, win, key, text, mods);  // and released after
  // The last modifier's release still carries its own flag: clear it for what follows.
  if (mods != Qt::NoModifier) QTest::simulateEvent(win, false, Qt::Key_Shift, Qt::NoModifier, {}, false);
}

TEST_F(ShortcutsTest, ActionMapMatchesTheTableSaveWhatIsNotBuilt) {
  MainWindow& w = open();
  std::set<std::string> table, mapped;
  for (const auto& a : shortcuts::ACTIONS()) table.insert(a.id);
  for (const auto& [id, fn] : w._actions_raccourcis()) mapped.insert(id);
  std::set<std::string> missing;
  std::set_difference(table.begin(), table.end(), mapped.begin(), mapped.end(), std::inserter(missing, missing.end()));
  // The log folder is the window's own; the other actions wait for their part.
  EXPECT_EQ(missing, (std::set<std::string>{"toggle_console", "toggle_preview", "settings", "help",
                                            "toggle_inspector", "toggle_timeline"}));
  EXPECT_TRUE(std::includes(table.begin(), table.end(), mapped.begin(), mapped.end()));
  for (const char* id : {"add_go_to", "add_tcp_udp", "add_in_video", "add_in_audio"}) EXPECT_TRUE(mapped.count(id)) << id;

  int filled = 0;
  ShortcutBinding::Hooks& h = w.shortcut_binding().hooks;
  for (auto* hook : {&h.undo, &h.redo, &h.toggle_console, &h.toggle_preview, &h.settings,
                     &h.help, &h.logs}) {
    *hook = [&filled] { ++filled; };
  }
  EXPECT_EQ(w._actions_raccourcis().size(), table.size() - 2);  // inspector and timeline panels not built
  w._dispatch_midi_action("undo");
  w._dispatch_midi_action("no_such_action");
  EXPECT_EQ(filled, 1);
  {
    LogCapture log;
    h.redo = [] { throw std::runtime_error("boom"); };
    w._dispatch_midi_action("redo");
    EXPECT_NE(log.text().find("raccourci MIDI redo : boom"), std::string::npos);
  }

  // Reapplying the preferences reopens the inputs and keeps one timer of each.
  w._start_midi_inputs();
  EXPECT_EQ(w.midi_input().findChildren<QTimer*>().size(), 2);

  // Bound: one shortcut per active sequence; none for an action without keys; the File
  // menu shows the sequences without firing them.
  auto& bound = w.shortcut_binding()._shortcuts;
  ASSERT_EQ(bound.at("go").size(), 1u);
  EXPECT_FALSE(bound.at("go")[0]->autoRepeat());
  EXPECT_FALSE(bound.at("add_audio")[0]->autoRepeat());
  EXPECT_TRUE(bound.at("select_all")[0]->autoRepeat());
  EXPECT_EQ(bound.at("go")[0]->context(), Qt::ApplicationShortcut);
  EXPECT_EQ(bound.count("logs"), 0u);
  QAction* save_as = w.title_bar().menu_action("save_project_as");
  EXPECT_EQ(save_as->shortcuts(), QList<QKeySequence>{QKeySequence("Ctrl+Shift+S")});
  EXPECT_EQ(save_as->shortcutContext(), Qt::WidgetShortcut);
  EXPECT_TRUE(w.title_bar().menu_action("import_srt")->shortcuts().isEmpty());
}

// A port that hands out what the test queued.
class QueuedPort : public MidiInputPort {
 public:
  explicit QueuedPort(std::deque<std::vector<unsigned char>>& queued) : queued_(queued) {}
  void open(unsigned, const std::string&) override {}
  void ignore_system_messages() override {}
  bool take(std::vector<unsigned char>& message) override {
    if (queued_.empty()) return false;
    message = std::move(queued_.front());
    queued_.pop_front();
    return true;
  }
  void close() override {}

 private:
  std::deque<std::vector<unsigned char>>& queued_;
};

TEST_F(ShortcutsTest, TheMidiPollRunsOnlyWhileAnInputIsOpen) {
  std::vector<std::string> ports;
  std::deque<std::vector<unsigned char>> queued;
  HubMidi hub;
  hub.lister = [&] { return ports; };
  hub.fabrique = [&] { return std::make_unique<QueuedPort>(queued); };
  Settings::get().midi_shortcuts.set("go", Json{{"type", "note"}, {"channel", 1}, {"number", 36}});
  MainWindow& w = open(&hub);
  ASSERT_TRUE(w.session().edits().add_cue(create_cue(CueType::MIDI)));
  QTimer& poll = *w.midi_input()._midi_sc_timer;
  EXPECT_FALSE(poll.isActive());

  // A controller plugged in: the replug check opens it and its notes are read again.
  ports = {"Pad"};
  queued.push_back({0x90, 36, 100});
  w.midi_input()._midi_branchements_timer->setInterval(10);
  EXPECT_TRUE(pump_until([&] { return ops(w, "go") == 1; }));
  EXPECT_TRUE(poll.isActive());

  // Unplugged: the poll stops.
  ports.clear();
  EXPECT_TRUE(pump_until([&] { return !poll.isActive(); }));
  delete window.data();  // before the hub it holds
}

TEST_F(ShortcutsTest, UndoAndRedoActionsReachTheUndoHistory) {
  MainWindow& w = open();
  w._add_cue(CueType::WAIT);
  QCoreApplication::processEvents();  // the step ends with the gesture
  ASSERT_EQ(w.session().cuelist()->cues.size(), 1u);
  auto actions = w._actions_raccourcis();
  actions.at("undo")();
  EXPECT_TRUE(w.session().cuelist()->cues.empty());
  actions.at("redo")();
  EXPECT_EQ(w.session().cuelist()->cues.size(), 1u);
}

TEST_F(ShortcutsTest, HeldKeysFireOnceAndARebindingActsAtOnce) {
  MainWindow& w = shown();
  hold(&w, Qt::Key_Space, {}, 8, QStringLiteral(" "));
  EXPECT_EQ(ops(w, "go"), 1);
  EXPECT_EQ(w.session().cuelist()->playhead_index(), 1);
  hold(&w, Qt::Key_Up, {}, 5);
  EXPECT_EQ(w.session().cuelist()->playhead_index(), 0);
  hold(&w, Qt::Key_Down, {}, 5);
  EXPECT_EQ(w.session().cuelist()->playhead_index(), 1);
  hold(&w, Qt::Key_1, Qt::ControlModifier, 5);
  EXPECT_EQ(w.session().cuelist()->cues.size(), 4u);
  EXPECT_EQ(w.session().cuelist()->cues.back()->cue_type, CueType::AUDIO);

  Settings::get().shortcuts.set("go", "G");
  w._on_settings_applied();  // no event-loop turn: the old Space must already be dead
  hold(&w, Qt::Key_Space, {}, 0, QStringLiteral(" "));
  EXPECT_EQ(ops(w, "go"), 1);
  hold(&w, Qt::Key_G, {}, 0, QStringLiteral("g"));
  EXPECT_EQ(ops(w, "go"), 2);

  // Lock twice: the button and the setting back where they were.
  hold(&w, Qt::Key_L, Qt::ControlModifier);
  EXPECT_TRUE(w.toolbars()._lock_btn->isChecked());
  EXPECT_TRUE(Settings::get().cuelist_drag_locked);
  hold(&w, Qt::Key_L, Qt::ControlModifier);
  EXPECT_FALSE(w.toolbars()._lock_btn->isChecked());
  EXPECT_FALSE(Settings::get().cuelist_drag_locked);
}

TEST_F(ShortcutsTest, DuplicatesFireNeitherAndAreLogged) {
  Settings::get().shortcuts.set("set_head", "Space");
  LogCapture log;
  MainWindow& w = shown();
  EXPECT_NE(log.text().find("raccourci Space utilisé deux fois, aucune action ne partira : go, set_head"),
            std::string::npos)
      << log.text();
  hold(&w, Qt::Key_Space, {}, 0, QStringLiteral(" "));
  EXPECT_EQ(ops(w, "go"), 0);
}

// A modal dialog over the window, then gone; the window is given back the keyboard as
// a window manager gives it.
void dialog_comes_and_goes(MainWindow& w) {
  QDialog dialog(&w);
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  dialog.close();
  QCoreApplication::processEvents();  // what the window system says of the closing first
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

TEST_F(ShortcutsTest, KeyGuardLeavesKeysToTheFocusedControl) {
  MainWindow& w = shown();
  auto* panel = new QWidget(&w);
  auto* box = new QVBoxLayout(panel);
  auto* button = new QPushButton(QStringLiteral("B"), panel);
  auto* spin = new QSpinBox(panel);
  auto* edit = new QLineEdit(panel);
  box->addWidget(button);
  box->addWidget(spin);
  box->addWidget(edit);
  panel->setGeometry(400, 300, 200, 150);
  panel->show();
  int pressed = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++pressed; });

  // Reached with the keyboard: Space presses the button, GO does not fire.
  button->setFocus(Qt::TabFocusReason);
  hold(button, Qt::Key_Space, {}, 0, QStringLiteral(" "));
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(ops(w, "go"), 0);
  EXPECT_TRUE(button->property(GardeTouches::MARK).isValid());

  // Focused by a click: Space is GO again, and the button is not pressed twice.
  edit->setFocus(Qt::TabFocusReason);
  const QPoint at = button->mapTo(&w, button->rect().center());
  QTest::mousePress(w.windowHandle(), Qt::LeftButton, {}, at);
  QTest::mouseRelease(w.windowHandle(), Qt::LeftButton, {}, at);
  ASSERT_EQ(QApplication::focusWidget(), button);
  EXPECT_EQ(pressed, 2);
  hold(button, Qt::Key_Space, {}, 0, QStringLiteral(" "));
  EXPECT_EQ(pressed, 2);
  EXPECT_EQ(ops(w, "go"), 1);

  // The focus that comes back with the window keeps its origin: the click's ...
  ASSERT_NO_FATAL_FAILURE(dialog_comes_and_goes(w));
  ASSERT_EQ(QApplication::focusWidget(), button);
  hold(button, Qt::Key_Space, {}, 0, QStringLiteral(" "));
  EXPECT_EQ(pressed, 2);
  EXPECT_EQ(ops(w, "go"), 2);
  // ... or the keyboard's.
  edit->setFocus(Qt::TabFocusReason);
  button->setFocus(Qt::TabFocusReason);
  ASSERT_NO_FATAL_FAILURE(dialog_comes_and_goes(w));
  ASSERT_EQ(QApplication::focusWidget(), button);
  hold(button, Qt::Key_Space, {}, 0, QStringLiteral(" "));
  EXPECT_EQ(pressed, 3);
  EXPECT_EQ(ops(w, "go"), 2);

  // Up and Down in a number field step it; the playhead stays. Escape still stops all.
  spin->setFocus(Qt::TabFocusReason);
  const int head = w.session().cuelist()->playhead_index();
  hold(spin, Qt::Key_Up);
  EXPECT_EQ(spin->value(), 1);
  EXPECT_EQ(w.session().cuelist()->playhead_index(), head);
  hold(spin, Qt::Key_Up, Qt::ControlModifier);  // with a modifier the guard claims nothing
  edit->setFocus(Qt::TabFocusReason);
  hold(edit, Qt::Key_Down);
  EXPECT_EQ(w.session().cuelist()->playhead_index(), head);
  hold(edit, Qt::Key_Escape);
  EXPECT_EQ(ops(w, "stop_all"), 1);
}

TEST_F(ShortcutsTest, AControlThatOutlivesItsWindowIsGuardedByTheNext) {
  QPushButton outside;  // as on the start window, which stays between shows
  for (int i = 0; i < 2; ++i) {
    MainWindow& w = open();
    w.key_guard()._suivre_focus(nullptr, &outside);
    QKeyEvent space(QEvent::ShortcutOverride, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    space.ignore();
    QCoreApplication::sendEvent(&outside, &space);
    EXPECT_TRUE(space.isAccepted()) << "window " << i;
    delete window.data();
  }
}

// Cancels the next modal dialog with Escape, through the window system, once it holds
// the keyboard; the dialog's class name, or empty when none came within the time.
class EscapeTheNextDialog {
 public:
  EscapeTheNextDialog() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || !modal->isVisible() || QApplication::activeWindow() != modal) {
        if (++ticks_ > 250) timer_.stop();
        return;
      }
      timer_.stop();
      cancelled = QString::fromLatin1(modal->metaObject()->className());
      QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : modal;
      hold(focus, Qt::Key_Escape);
    });
    timer_.start(20);
  }
  QString cancelled;

 private:
  QTimer timer_;
  int ticks_ = 0;
};

// The focus comes back with the window after each dialog, onto the toolbar button
// clicked before it: that click's origin holds, Space stays GO and presses nothing.
TEST_F(ShortcutsTest, SpaceIsGoAgainAfterEachDialogIsCancelled) {
  WidgetPrompts real;
  window_prompts = &real;
  MainWindow& w = shown(0);
  constexpr std::size_t waits = 10;
  for (std::size_t i = 0; i < waits; ++i) {
    auto wait = std::make_shared<WaitCue>();
    wait->wait_duration = 60.0;
    ASSERT_TRUE(w.session().edits().add_cue(wait));
  }
  w._refresh_ui();
  // A click on a kind button: one more cue, the show unsaved, the button focused.
  QPushButton* add_audio = w.toolbars()._cue_btns.front().button;
  const QPoint at = add_audio->mapTo(&w, add_audio->rect().center());
  QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, at);
  ASSERT_EQ(w.session().cuelist()->cues.size(), waits + 1);
  ASSERT_EQ(QApplication::focusWidget(), add_audio);

  struct Dialog {
    const char* what;
    std::function<void()> open;
  };
  const auto keys = [&w](Qt::Key key, Qt::KeyboardModifiers mods) {
    return [&w, key, mods] { hold(&w, key, mods); };
  };
  const Dialog dialogs[] = {
      {"unsaved-changes question before a new show", keys(Qt::Key_N, Qt::ControlModifier)},
      {"unsaved-changes question before opening", keys(Qt::Key_O, Qt::ControlModifier)},
      // This platform binds no key to the standard Quit: the menu's entry.
      {"unsaved-changes question before closing", [&w] { w.title_bar().menu_action("quit")->trigger(); }},
      {"save as", keys(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier)},
      {"bundle names", keys(Qt::Key_B, Qt::ControlModifier)},
      {"subtitle file", [&w] { w.title_bar().menu_action("import_srt")->trigger(); }},
      {"open dialog",
       [&w] {
         w.session().file().mark_saved();  // no question first
         hold(&w, Qt::Key_O, Qt::ControlModifier);
       }},
      {"a plain modal dialog", [&w] {
         QDialog dialog(&w);
         new QLineEdit(&dialog);
         dialog.exec();
       }},
  };
  int gone = 0;
  for (const Dialog& d : dialogs) {
    EscapeTheNextDialog escape;
    d.open();
    EXPECT_FALSE(escape.cancelled.isEmpty()) << d.what << ": no dialog came";
    QApplication::setActiveWindow(&w);  // the window manager gives the window back
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w)) << d.what;
    EXPECT_EQ(QApplication::focusWidget(), add_audio) << d.what;
    hold(QApplication::focusWidget(), Qt::Key_Space, {}, 0, QStringLiteral(" "));
    ++gone;
    EXPECT_EQ(ops(w, "go"), gone) << d.what;
    EXPECT_EQ(w.session().cuelist()->playhead_index(), gone) << d.what;
    EXPECT_EQ(w.session().cuelist()->cues.size(), waits + 1) << d.what << " (Space pressed the button)";
    EXPECT_EQ(ops(w, "stop_all"), 0) << d.what << " (Escape stopped the show)";
  }
  EXPECT_TRUE(w.isVisible());
  // Back in the window, Escape is Stop All.
  hold(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(ops(w, "stop_all"), 1);
}

// Escape under a modal dialog only cancels it and the cues play on; once the dialog is
// gone Escape is Stop All again.
TEST_F(ShortcutsTest, StopAllStillWorksUnderAModalDialog) {
  MainWindow& w = shown(0);
  auto wait = std::make_shared<WaitCue>();
  wait->wait_duration = 60.0;
  ASSERT_TRUE(w.session().edits().add_cue(wait));
  w.session().commands().go();
  ASSERT_TRUE(pump_until([&] { return wait->status.load() == CueStatus::PLAYING; }));

  QDialog dialog(&w);
  auto* edit = new QLineEdit(&dialog);
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  edit->setFocus();
  hold(edit, Qt::Key_Space, {}, 0, QStringLiteral(" "));
  EXPECT_EQ(ops(w, "go"), 1);  // no shortcut fires under the dialog
  hold(edit, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(ops(w, "stop_all"), 0);
  testing::pump_for(0.1);
  EXPECT_EQ(wait->status.load(), CueStatus::PLAYING);

  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  hold(&w, Qt::Key_Escape);
  EXPECT_EQ(ops(w, "stop_all"), 1);
  EXPECT_TRUE(pump_until([&] { return wait->status.load() != CueStatus::PLAYING; }));
}

TEST_F(ShortcutsTest, PerCueCommandsReachOtherListsAndTestsActOnTheSelection) {
  MainWindow& w = shown(2);
  auto other = std::make_shared<CueList>();
  auto far = create_cue(CueType::WAIT);
  other->add_cue(far);
  w.session().project().cuelists.set("other", other);

  far->status.store(CueStatus::PAUSED);
  w.session().commands().toggle_pause_cue(far->id);
  EXPECT_EQ(w.session().records().log().back().at("type"), "resume_cue");
  const auto revision = w.session().records().revision();
  w.session().commands().stop_cue(far->id);
  EXPECT_EQ(w.session().records().revision(), revision + 1);
  EXPECT_EQ(w.session().records().log().back().at("cue_id"), far->id);

  const CuePtr first = w.session().cuelist()->cues[0];
  w.layout()._cuelist_widget->select_cue_by_id(QString::fromStdString(first->id));
  hold(&w, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(w.session().records().log().back().at("type"), "go_cue");
  EXPECT_EQ(w.session().records().log().back().at("cue_id"), first->id);
  hold(&w, Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(w.session().records().log().back().at("type"), "stop_cue");
  EXPECT_EQ(w.session().cuelist()->playhead_index(), 0);
}

// ---- OSC --------------------------------------------------------------------

class OscShortcutsTest : public ShortcutsTest {
 protected:
  MainWindow& serving() {
    port = test::free_server_port();
    Settings& s = Settings::get();
    s.osc_server_enabled = true;
    s.osc_server_autostart = true;
    s.osc_server_port = port;
    MainWindow& w = open();
    EXPECT_TRUE(w.session().osc_server().is_running());
    return w;
  }
  void send(const std::vector<std::string>& args) {
    std::vector<std::string> cmd{"oscsend", "127.0.0.1", std::to_string(port)};
    cmd.insert(cmd.end(), args.begin(), args.end());
    ASSERT_EQ(test::run_program(cmd), 0);
  }
  // Sends, then waits for the window to publish an operation; the last one, or null.
  Json sent(MainWindow& w, const std::vector<std::string>& args) {
    const auto before = w.session().records().revision();
    send(args);
    if (!pump_until([&] { return w.session().records().revision() > before; }, 5.0)) return nullptr;
    return w.session().records().log().back();
  }
  int port = 0;
};

TEST_F(OscShortcutsTest, EachAddressReachesItsAction) {
  MainWindow& w = serving();
  std::vector<CuePtr> cues;
  for (const char* number : {"1", "6.1", "12"}) {
    cues.push_back(create_cue(CueType::MIDI));
    cues.back()->number = number;
    ASSERT_TRUE(w.session().edits().add_cue(cues.back()));
  }
  EXPECT_EQ(sent(w, {"/tvx/go"}).at("type"), "go");
  EXPECT_EQ(w.session().cuelist()->playhead_index(), 1);
  EXPECT_EQ(sent(w, {"/tvx/next"}).at("index"), 2);
  EXPECT_EQ(sent(w, {"/tvx/prev"}).at("index"), 1);
  EXPECT_EQ(sent(w, {"/tvx/stop"}).at("type"), "stop_all");
  struct Number {
    std::vector<std::string> args;
    const CuePtr& cue;
  };
  const Number numbers[] = {{{"f", "12.0"}, cues[2]}, {{"i", "12"}, cues[2]}, {{"s", "12"}, cues[2]},
                            {{"f", "6.1"}, cues[1]}};
  for (const Number& n : numbers) {
    std::vector<std::string> go{"/tvx/cue/go"}, stop{"/tvx/cue/stop"};
    go.insert(go.end(), n.args.begin(), n.args.end());
    stop.insert(stop.end(), n.args.begin(), n.args.end());
    const Json started = sent(w, go);
    EXPECT_EQ(started.at("type"), "go_cue") << n.args[1];
    EXPECT_EQ(started.at("cue_id"), n.cue->id) << n.args[1];
    const Json stopped = sent(w, stop);
    EXPECT_EQ(stopped.at("type"), "stop_cue") << n.args[1];
    EXPECT_EQ(stopped.at("cue_id"), n.cue->id) << n.args[1];
  }
  EXPECT_EQ(w.session().cuelist()->playhead_index(), 1);  // by number: the playhead stays

  // Pause and resume act on the selected cue, and never toggle.
  const CuePtr& cue = cues[0];
  w.show();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w._refresh_ui();
  w.layout()._cuelist_widget->select_cue_by_id(QString::fromStdString(cue->id));
  ASSERT_EQ(w.layout()._cuelist_widget->selected_cue_id(), QString::fromStdString(cue->id));
  // Commands run in their order of arrival: a stop of another cue after a command that
  // does nothing is the next operation published.
  const auto publishes_nothing = [&](const char* address) {
    const auto before = w.session().records().revision();
    send({address});
    const Json last = sent(w, {"/tvx/cue/stop", "s", "12"});
    return last != nullptr && last.at("type") == "stop_cue" && w.session().records().revision() == before + 1;
  };
  cue->status.store(CueStatus::PLAYING);
  EXPECT_TRUE(publishes_nothing("/tvx/resume"));
  EXPECT_EQ(sent(w, {"/tvx/pause"}).at("type"), "pause_cue");
  cue->status.store(CueStatus::PAUSED);
  EXPECT_TRUE(publishes_nothing("/tvx/pause"));
  EXPECT_EQ(sent(w, {"/tvx/resume"}).at("type"), "resume_cue");
  cue->status.store(CueStatus::IDLE);
}

// ---- MIDI over JACK ----------------------------------------------------------

class JackMidiShortcuts : public ShortcutsTest {
 protected:
  void SetUp() override {
    ShortcutsTest::SetUp();
    if (!testing::jack_server_answers()) GTEST_SKIP() << "aucun serveur JACK ne répond";
    probe = std::make_unique<testing::JackMidiProbe>("tvx-sc-" + std::to_string(getpid()));
    ASSERT_TRUE(probe->ok());
    ASSERT_TRUE(testing::wait_listed([] { return list_input_ports(MidiApi::JACK); }, probe->out_name()));
    Settings& s = Settings::get();
    s.midi_input_ports = {probe->out_name(), "", "", ""};
    s.midi_shortcuts.set("go", Json{{"type", "note"}, {"channel", 1}, {"number", 36}});
    s.midi_shortcuts.set("next_cue", Json{{"type", "cc"}, {"channel", 2}, {"number", 20}});
    s.midi_shortcuts.set("set_head", Json{{"type", "cc"}, {"channel", 2}, {"number", 20}});
    s.midi_shortcuts.set("retired_action", Json{{"type", "note"}, {"channel", 1}, {"number", 36}});
  }
  void TearDown() override {
    ShortcutsTest::TearDown();
    Settings::get().midi_input_ports = {};
  }
  // Plays and waits until the hub's client can have queued everything.
  void play(std::vector<testing::JackMidiProbe::Bytes> messages) {
    probe->play(std::move(messages));
    ASSERT_TRUE(pump_until([&] { return probe->played_all(); }));
    testing::pump_for(0.1);
  }
  std::unique_ptr<testing::JackMidiProbe> probe;
  HubMidi hub{MidiApi::JACK};
};

TEST_F(JackMidiShortcuts, NotesAndControlsRunTheirActions) {
  MainWindow& w = open(&hub);
  ASSERT_EQ(hub.peripheriques_ouverts(), std::vector<std::string>{probe->out_name()});
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(w.session().edits().add_cue(create_cue(CueType::MIDI)));

  play({{0x90, 36, 100}, {0x80, 36, 0}, {0x90, 36, 0}});  // one hit; note-off and velocity 0 fire nothing
  EXPECT_TRUE(pump_until([&] { return ops(w, "go") == 1; }));
  testing::pump_for(0.05);
  EXPECT_EQ(ops(w, "go"), 1);
  EXPECT_EQ(w.session().cuelist()->playhead_index(), 1);

  // One control, two actions, in the order of the assignments: next, then set head.
  const auto before = w.session().records().log().size();
  play({{0xB1, 20, 127}, {0xB1, 20, 127}});  // the second is too close to fire again
  EXPECT_TRUE(pump_until([&] { return ops(w, "set_playhead") >= 1; }));
  testing::pump_for(0.05);
  EXPECT_EQ(w.session().records().log().size(), before + 1);  // set head with no current row does nothing
  EXPECT_EQ(w.session().cuelist()->playhead_index(), 2);

  // A listener that consumes, then a Learn in progress: nothing fires.
  int seen = 0;
  {
    HubListener consumer(hub, {this, 1}, [&](auto, const std::string&) { return ++seen, true; });
    play({{0x90, 36, 100}});
    EXPECT_TRUE(pump_until([&] { return seen == 1; }));
  }
  learning = true;
  play({{0x90, 36, 100}});
  testing::pump_for(0.1);
  learning = false;
  EXPECT_EQ(ops(w, "go"), 1);
}

TEST_F(JackMidiShortcuts, OneTickTakesAtMost512MessagesOfAPort) {
  MainWindow& w = open(&hub);
  w.midi_input()._midi_sc_timer->stop();
  int offered = 0;
  HubListener counter(hub, {this, 2}, [&](auto, const std::string&) { return ++offered, false; });
  std::vector<testing::JackMidiProbe::Bytes> flood;
  for (int i = 0; i < 600; ++i) flood.push_back({0xB0, 1, static_cast<unsigned char>(i % 128)});
  play(std::move(flood));
  w._poll_midi_shortcuts();
  EXPECT_EQ(offered, 512);
  w._poll_midi_shortcuts();
  EXPECT_EQ(offered, 600);
}

}  // namespace
}  // namespace tvx::ui
