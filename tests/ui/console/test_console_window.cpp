// The console window offscreen over the process's console state: its layout, the
// live path with linked pairs, reset, copy, engine changes shown without echo, the
// meter refresh, full screen refused, relabelling, the close and what it stores, the
// host mirror with its checks, and the console inside the real main window.
#include <cmath>
#include <limits>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "i18n/i18n.h"
#include "ui/panels/panel_interfaces.h"
#include "support/event_pump.h"
#include "support/log_capture.h"
#include "support/quiet_settings.h"
#include "support/scripted_prompts.h"
#include "ui/console/gain_law.h"
#include "ui/console/vu_meter.h"
#include "ui/shell/main_toolbars.h"
#include "ui/shell/main_window.h"

#include "console_fixture.h"
#include "support/need_program.h"

namespace tvx::ui {
namespace {

using ConsoleWindow = test::ConsoleFixture;
using ConsoleMirror = test::ConsoleFixture;

// Every gain the engine stored, in order: (channel, gain), channel 0 the master.
struct EngineLog {
  // `calls` is declared before the subscriptions, so it exists when the callbacks are registered
  // and is destroyed after both subscriptions.
  EngineLog()
      : master(console_state().add_master_callback([this](double g) { calls.emplace_back(0, g); })),
        channels(console_state().add_channel_callback([this](int ch, double g) { calls.emplace_back(ch, g); })) {}
  std::vector<std::pair<int, double>> calls;
  Subscription master, channels;
};

TEST_F(ConsoleWindow, LayoutHoldsTheMasterThenFivePairsWithTheirLinks) {
  MixerConsoleWindow& w = open();
  ASSERT_EQ(w._faders.size(), 11u);
  EXPECT_TRUE(fader(0).is_master);
  EXPECT_EQ(fader(0).label, "MASTER");
  std::vector<QString> row;
  // The first item of the content's layout is the row of faders. Each widget in it is turned into
  // text: a fader gives its label, a link button its tooltip, anything else a bar.
  auto* layout = w.content()->layout()->itemAt(0)->layout();
  for (int i = 0; i < layout->count(); ++i) {
    QWidget* item = layout->itemAt(i)->widget();
    if (auto* f = qobject_cast<Fader*>(item)) row.push_back(f->label);
    else if (auto* b = qobject_cast<QPushButton*>(item)) row.push_back(b->toolTip());
    else row.push_back(QStringLiteral("|"));
  }
  const std::vector<QString> expected{"MASTER", "|",    "Ch 1", "Ch 2", "Lier Ch 1 et Ch 2", "Ch 3", "Ch 4",
                                      "Lier Ch 3 et Ch 4", "Ch 5", "Ch 6", "Lier Ch 5 et Ch 6", "Ch 7", "Ch 8",
                                      "Lier Ch 7 et Ch 8", "Ch 9", "Ch 10", "Lier Ch 9 et Ch 10"};
  EXPECT_EQ(row, expected);
  for (QPushButton* link : w._link_btns) EXPECT_FALSE(link->isChecked());
  // 58 pixels a fader and 20 more, or what the faders need when that is more:
  // shown at its minimum, no fader is squeezed and the master's name is whole.
  EXPECT_GE(w.minimumWidth(), 658);
  w.resize(w.minimumWidth(), w.height());
  w.show();
  // Lets the layout hand out its sizes; the widths read below mean nothing before that.
  QApplication::processEvents();
  for (const Fader* f : w._faders) {
    EXPECT_GE(f->width(), f->minimumSizeHint().width()) << f->label.toStdString();
    EXPECT_GE(f->_label_widget->width(), f->_label_widget->sizeHint().width()) << f->label.toStdString();
  }
  EXPECT_EQ(w.height(), 350);
  EXPECT_TRUE(w.windowFlags() & Qt::Tool);
  EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(w._vu_timer->isActive());
  EXPECT_EQ(w._vu_timer->interval(), 33);
}

TEST_F(ConsoleWindow, ALinkedPairsFollowerMovesSilentlyAndItsGainIsSent) {
  MixerConsoleWindow& w = open();
  EngineLog engine;
  // Watches the follower's own signal, which must stay quiet even though its gain reaches the
  // engine.
  QSignalSpy follower_spy(&fader(4), &Fader::gain_changed);
  // Button i links channels 2i + 1 and 2i + 2, so index 1 is the second pair.
  w._link_btns[1]->setChecked(true);  // link 3-4
  fader(3)._slider->setValue(70);
  EXPECT_EQ(fader(4)._slider->value(), 70);
  // The gain is the square of the slider's fraction: 70 of 100 gives 0.7 * 0.7 = 0.49.
  EXPECT_DOUBLE_EQ(fader(4).gain(), 0.49);
  EXPECT_EQ(fader(4)._db_lbl->text(), fader(3)._db_lbl->text());
  EXPECT_EQ(follower_spy.count(), 0);
  // The leader's gain first, then its partner's; the engine's callbacks echo nothing.
  const double g = _slider_to_lin(70);
  EXPECT_EQ(engine.calls, (std::vector<std::pair<int, double>>{{3, g}, {4, g}}));

  // The follower leads too; the link aligns at the next move, with no offset kept.
  fader(4)._slider->setValue(25);
  EXPECT_EQ(fader(3)._slider->value(), 25);

  // Unlinked, each fader is alone; a gain from the engine moves one fader only.
  engine.calls.clear();
  // The pair is still linked at this point. The engine's 0.25 puts fader 3 at 50, since 0.5 * 0.5
  // = 0.25, and its partner keeps the 25 of the last move.
  console_state().set_channel_gain(3, 0.25);
  EXPECT_EQ(fader(3)._slider->value(), 50);
  EXPECT_EQ(fader(4)._slider->value(), 25);
  w._link_btns[1]->setChecked(false);
  fader(3)._slider->setValue(80);
  EXPECT_EQ(fader(4)._slider->value(), 25);
  EXPECT_EQ(engine.calls.back(), (std::pair<int, double>{3, _slider_to_lin(80)}));
}

TEST_F(ConsoleWindow, EngineChangesAreShownWithoutEcho) {
  // Set before the log subscribes, so that these two changes are not counted against the opening
  // of the window.
  console_state().set_channel_gain(2, 0.25);
  console_state().set_global_master(0.5);
  EngineLog engine;
  MixerConsoleWindow& w = open();
  // Opening shows what the engine holds and sends nothing.
  EXPECT_TRUE(engine.calls.empty());
  EXPECT_EQ(fader(2)._slider->value(), 50);
  // No whole slider step gives 0.5 (70 gives 0.49), so this also checks that the fader keeps the
  // gain it was handed instead of working it out from its position.
  EXPECT_DOUBLE_EQ(fader(0).gain(), 0.5);
  // 20 * log10(0.5) is about -6.02, shown with one decimal.
  EXPECT_EQ(fader(0)._db_lbl->text(), "-6.0");

  std::vector<QSignalSpy*> spies;
  // A QSignalSpy cannot be copied into a vector, hence the pointers, deleted in the loop that
  // checks them.
  for (Fader* f : w._faders) spies.push_back(new QSignalSpy(f, &Fader::gain_changed));
  console_state().set_channel_gain(7, 0.49);
  console_state().set_global_master(1.0);
  EXPECT_EQ(fader(7)._slider->value(), 70);
  EXPECT_EQ(fader(0)._db_lbl->text(), "+0.0");
  for (QSignalSpy* spy : spies) {
    EXPECT_EQ(spy->count(), 0);
    delete spy;
  }
  EXPECT_EQ(engine.calls.size(), 2u);  // only the two changes made here
}

TEST_F(ConsoleWindow, ResetPutsEveryFaderAndTheEngineAtUnity) {
  MixerConsoleWindow& w = open();
  // Spreads the faders from 0 for the master to 100 for channel 10, so all but the last have
  // somewhere to come back from.
  for (int i = 0; i <= 10; ++i) fader(i)._slider->setValue(10 * i);
  w._reset_all();
  for (int i = 0; i <= 10; ++i) {
    EXPECT_EQ(fader(i)._db_lbl->text(), "+0.0") << i;
    // Index 0 has no channel of its own and checks channel 1 a second time; the master's gain is
    // checked after the loop.
    EXPECT_EQ(console_state().channel_gain(i == 0 ? 1 : i), 1.0f);
  }
  EXPECT_EQ(console_state().master(), 1.0f);
  // Closing is what writes the gains to the settings, so the stored values are read only after it.
  w.close();
  EXPECT_EQ(*settings.mixer_gains.find("master"), 1.0);
  EXPECT_EQ(*settings.mixer_gains.find("10"), 1.0);
}

TEST_F(ConsoleWindow, CopyFillsTheClipboardWhichOutlivesTheWindow) {
  MixerConsoleWindow& w = open();
  fader(1)._slider->setValue(50);
  // Goes through the button, which covers its connection too; the second copy below calls the
  // method directly.
  w._copy_btn->click();
  ConsoleClipboard& clip = CONSOLE_CLIPBOARD();
  EXPECT_TRUE(clip.filled);
  EXPECT_DOUBLE_EQ(clip.master, 1.0);
  EXPECT_DOUBLE_EQ(clip.channel(1), 0.25);
  for (int n = 2; n <= 10; ++n) EXPECT_DOUBLE_EQ(clip.channel(n), 1.0);
  EXPECT_EQ(w._status_lbl->text(), i18n::tr("✓ Réglages copiés - utiliser 'Coller' dans le Mixer Routing d'une cue"));

  // New positions for both faders show that a second copy replaces the first: channel 1 must go
  // from 0.25 back to 1.0.
  fader(0)._slider->setValue(70);
  fader(1)._slider->setValue(100);
  w._copy_settings();
  EXPECT_DOUBLE_EQ(clip.master, 0.49);
  EXPECT_DOUBLE_EQ(clip.channel(1), 1.0);
  // The clipboard belongs to the process, not to the window, so destroying the window must leave
  // it filled.
  window.reset();
  EXPECT_TRUE(CONSOLE_CLIPBOARD().filled);
  EXPECT_DOUBLE_EQ(CONSOLE_CLIPBOARD().master, 0.49);
}

TEST_F(ConsoleWindow, EachTickTakesThePeaksAndTheMasterShowsTheLoudestChannel) {
  MixerConsoleWindow& w = open();
  w._vu_timer->stop();  // ticks by hand
  console_state().raise_peak(3, 0.4f);
  console_state().raise_peak(7, 0.9f);
  // The master's own peak is deliberately below that of channel 7: its meter must show 0.9, the
  // highest of all, and not this 0.1.
  console_state().raise_peak(0, 0.1f);
  w._refresh_vu();
  for (int i = 0; i <= 10; ++i) {
    const double expected = i == 3 ? 0.4 : (i == 7 || i == 0) ? 0.9 : 0.0;
    EXPECT_NEAR(fader(i)._vu->level(), expected, 1e-6) << i;
    // Reading a peak also clears it, so the next tick starts from zero.
    EXPECT_EQ(console_state().peak(i), 0.0f) << i;
  }
  // In mirror mode a tick touches neither the meters nor the engine's table.
  w.set_remote_mode(true);
  console_state().raise_peak(5, 0.3f);
  w._refresh_vu();
  EXPECT_EQ(fader(5)._vu->level(), 0.0);
  // The peak is still there because the tick did not take it.
  EXPECT_EQ(console_state().peak(5), 0.3f);
}

TEST_F(ConsoleWindow, FullScreenIsRefusedAndMinimisingIsNot) {
  MixerConsoleWindow& w = open();
  w.show();
  // The state is read back straight away, with no event loop turn in between, so the refusal has
  // to happen during the call itself.
  w.setWindowState(Qt::WindowFullScreen);
  EXPECT_FALSE(w.windowState() & Qt::WindowFullScreen);
  w.setWindowState(Qt::WindowMinimized);
  EXPECT_TRUE(w.windowState() & Qt::WindowMinimized);
}

TEST_F(ConsoleWindow, RelabelledFromAHostsRouting) {
  MixerConsoleWindow& w = open();
  // The label is found in two hops: channel 1 is patched to channel 1 of output "o", and that
  // output names its channel 1 "Face L".
  w.set_patch_names(Json::parse(R"({"audio_patch": {"1": [{"output_id": "o", "ch": 1}]},
                                    "audio_outputs": [{"id": "o", "channel_names": {"1": "Face L"}}]})"));
  EXPECT_EQ(fader(1).label, "Face L");
  EXPECT_EQ(fader(1)._label_widget->text(), "Face L");
  // An empty routing must bring the default labels back rather than leave the earlier name in
  // place.
  w.set_patch_names(Json::object());
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(fader(n).label, QStringLiteral("Ch %1").arg(n));
  EXPECT_EQ(fader(0).label, "MASTER");
}

TEST_F(ConsoleWindow, CloseStoresAllElevenGainsExceptInMirrorMode) {
  for (const bool mirror : {false, true}) {
    // A value that no fader will hold at closing, so that an untouched store can be told from a
    // rewritten one.
    settings.mixer_gains = OrderedMap<double>{{"master", 0.7}};
    MixerConsoleWindow& w = open();
    w.set_remote_mode(mirror);
    QSignalSpy closed(&w, &MixerConsoleWindow::closed);
    fader(0)._slider->setValue(50);
    w.close();
    // The second close must neither emit the signal again nor fail.
    w.close();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(w._vu_timer->isActive());
    // The engine has no callback of the window left.
    console_state().set_channel_gain(2, 0.25);
    // Still at 100, where it opened: the engine's change no longer reaches the closed window.
    EXPECT_EQ(fader(2)._slider->value(), 100);
    if (mirror) {
      // In mirror mode the store keeps its single entry of 0.7, although the master's slider was
      // moved to 50.
      EXPECT_EQ(settings.mixer_gains.size(), 1u);
      EXPECT_EQ(*settings.mixer_gains.find("master"), 0.7);
    } else {
      std::vector<std::string> keys;
      for (const auto& [key, gain] : settings.mixer_gains) keys.push_back(key);
      // The order counts as well: the master, then the channels by number, with "10" after "9" and
      // not after "1".
      EXPECT_EQ(keys, (std::vector<std::string>{"master", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
      EXPECT_EQ(*settings.mixer_gains.find("master"), 0.25);
      EXPECT_EQ(*settings.mixer_gains.find("1"), 1.0);
      // A second Settings over the same folder shows that the gains reached the disk and not just
      // the object in memory.
      Settings reread(SettingsPaths::for_data_dir(folder.path()));
      reread.load();
      EXPECT_EQ(*reread.mixer_gains.find("master"), 0.25);
    }
    // `w` refers to this window and dies with it. The window goes before the console state is
    // reset, as in TearDown, and the next pass then opens at unity.
    window.reset();
    console_state().reset_for_tests();
  }
}

TEST_F(ConsoleWindow, StoredAssignmentsComeBackAndAnIndexBeyondTheFadersIsSkipped) {
  // Keys are fader indices written as text, "0" being the master. The last fader is 10, so "11"
  // has no place to go and must not stop the others from loading. The map is filled before the
  // window opens, which is when it is read.
  settings.mixer_midi_assignments = OrderedMap<int>{{"0", 7}, {"11", 9}, {"3", 21}};
  open();
  EXPECT_EQ(fader(0).midi_cc(), 7);
  EXPECT_EQ(fader(0)._midi_btn->text(), "CC7");
  EXPECT_EQ(fader(3).midi_cc(), 21);
  for (int i : {1, 2, 4, 10}) EXPECT_FALSE(fader(i).midi_cc()) << i;
}

TEST_F(ConsoleMirror, AHostsStateIsShownSilentlyWithDefaultsForMissingKeys) {
  MixerConsoleWindow& w = open();
  w._vu_timer->stop();
  w.set_remote_mode(true);
  // Subscribed after the switch to mirror mode, so anything it records comes from applying the
  // host's state.
  EngineLog engine;
  w.apply_remote_console(Json::parse(R"({"master": 0.25, "channels": {"2": 0.49}, "peaks": {"0": 0.5, "2": 0.3}})"));
  EXPECT_EQ(fader(0)._slider->value(), 50);
  EXPECT_EQ(fader(2)._slider->value(), 70);
  EXPECT_NEAR(fader(0)._vu->level(), 0.5, 1e-9);
  EXPECT_NEAR(fader(2)._vu->level(), 0.3, 1e-9);
  EXPECT_TRUE(engine.calls.empty());
  // Missing parts: unity gains, zero peaks.
  w.apply_remote_console(Json::object());
  for (int i = 0; i <= 10; ++i) {
    EXPECT_DOUBLE_EQ(fader(i).gain(), 1.0) << i;
    EXPECT_EQ(fader(i)._vu->level(), 0.0) << i;
  }
  EXPECT_TRUE(engine.calls.empty());
}

TEST_F(ConsoleMirror, MalformedStateIsDroppedAndLogged) {
  MixerConsoleWindow& w = open();
  w._vu_timer->stop();
  w.set_remote_mode(true);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Each row holds one state and whether it must be dropped; the three numbers are read only for a
  // state that is applied.
  const struct {
    Json state;
    bool dropped;
    double master, ch2, peak2;  // shown after it, when applied
  } cases[] = {
      {Json{{"master", nan}}, true, 0, 0, 0},
      {Json{{"channels", {{"2", inf}}}}, true, 0, 0, 0},
      {Json{{"master", "0.5"}}, true, 0, 0, 0},
      {Json{{"channels", {{"2", "loud"}}}}, true, 0, 0, 0},
      {Json{{"peaks", {{"2", nullptr}}}}, true, 0, 0, 0},
      {Json{{"channels", Json::array({0.1, 0.2})}}, true, 0, 0, 0},
      {Json("state"), true, 0, 0, 0},
      {Json{{"master", true}}, true, 0, 0, 0},
      // Limited, not dropped: gains and peaks above 1 or below 0; unknown keys ignored.
      {Json{{"master", 1.7}, {"channels", {{"2", -3.0}, {"11", "x"}, {"solo", 1}}}, {"peaks", {{"2", 4.0}}}, {"mute", "x"}},
       false, 1.0, 0.0, 1.0},
  };
  for (const auto& c : cases) {
    // Puts known values on the faders before each case. Since a missing key would reset its fader
    // to unity, finding all three values unchanged afterwards shows that the state was dropped
    // whole, not applied in part.
    w.apply_remote_console(Json{{"master", 0.25}, {"channels", {{"2", 0.25}}}, {"peaks", {{"2", 0.5}}}});
    // Opened after the known state is applied, so that only the case's own messages are captured.
    LogCapture log;
    w.apply_remote_console(c.state);
    const bool logged = log.text().find("[MixerConsole]") != std::string::npos;
    EXPECT_EQ(logged, c.dropped) << c.state.dump();
    if (c.dropped) {
      EXPECT_DOUBLE_EQ(fader(0).gain(), 0.25) << c.state.dump();
      EXPECT_DOUBLE_EQ(fader(2).gain(), 0.25) << c.state.dump();
      EXPECT_NEAR(fader(2)._vu->level(), 0.5, 1e-9) << c.state.dump();
    } else {
      // The limits at work: a master of 1.7 becomes 1.0, a channel at -3.0 becomes 0.0 and a peak
      // of 4.0 becomes 1.0.
      EXPECT_DOUBLE_EQ(fader(0).gain(), c.master);
      EXPECT_DOUBLE_EQ(fader(2).gain(), c.ch2);
      EXPECT_DOUBLE_EQ(fader(2)._vu->level(), c.peak2);
    }
  }
}

TEST_F(ConsoleMirror, AStateArrivingWhileAMouseButtonIsHeldIsDropped) {
  MixerConsoleWindow& w = open();
  w._vu_timer->stop();
  w.show();
  QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(300, 5));
  // The check relies on the application reporting the button as held; where the platform does not,
  // the test is skipped rather than failed.
  if (QApplication::mouseButtons() == Qt::NoButton) GTEST_SKIP() << "la plateforme ne garde pas le bouton enfoncé";
  w.apply_remote_console(Json{{"master", 0.25}, {"peaks", {{"0", 0.5}}}});
  // Unity and a silent meter are the values the window opened with.
  EXPECT_DOUBLE_EQ(fader(0).gain(), 1.0);
  EXPECT_EQ(fader(0)._vu->level(), 0.0);
  QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(300, 5));
  // The same gain, sent once the button is up, now goes through, so it was the held button that
  // stopped the first one.
  w.apply_remote_console(Json{{"master", 0.25}});
  EXPECT_DOUBLE_EQ(fader(0).gain(), 0.25);
}

// ---- inside the real main window ------------------------------------------------

Fader* fader_in(QWidget* console, int index) {
  // The cast is unchecked, so the widget must be a real console window; an index beyond the faders
  // throws.
  return static_cast<MixerConsoleWindow*>(console)->_faders.at(static_cast<std::size_t>(index));
}

// Runs the real main window on the process-wide settings and console state, both of which it must
// put back afterwards. The console is supplied through a factory that counts how many were built.
class ConsoleInMainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    console_state().reset_for_tests();
    quiet_window_settings();
  }
  void make_window(bool with_console) {
    // The show comes first, because the window's services take their prompts from it and the
    // window is opened through it.
    open_show = std::make_unique<OpenShow>(prompts, Settings::get());
    MainWindowServices services{open_show->prompts(), Settings::get()};
    services.assets = assets.path();
    open_show->session_services.assets = services.assets;
    if (with_console) {
      services.panels.mixer_console = [this](ShowSession& session, QWidget* parent) {
        ++made;
        return make_mixer_console(session, parent, hub);
      };
    }
    window = open_show->open(std::move(services));
    window->show();
  }
  void TearDown() override {
    // The guarded pointer is null if the window has already gone, and deleting null does nothing.
    delete window.data();
    // Runs the deletions Qt has postponed, so that no widget is left when the settings and the
    // console state are reset below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Settings::get().mixer_gains = {};
    console_state().reset_for_tests();
  }
  // Null whenever the main window holds no console, which is how the tests see that it was closed.
  QWidget* console() const { return window->mixer_console() ? window->mixer_console()->widget() : nullptr; }

  tvx::test::ScriptedPrompts prompts;
  tvx::testing::TempFolder assets{"tvx-assets"};
  HubMidi hub;
  int made = 0;
  QPointer<MainWindow> window;
  std::unique_ptr<OpenShow> open_show;  // the show the window draws, kept past it
};

TEST_F(ConsoleInMainWindow, StoredGainsAppliedAtStartUpAreWhatTheConsoleShows) {
  // Must be set before the window is made, since the gains are applied as it starts.
  Settings::get().mixer_gains = OrderedMap<double>{{"master", 0.5}, {"4", 0.25}};
  make_window(true);
  // Heard from the start, before any console is open.
  EXPECT_EQ(console_state().master(), 0.5f);
  EXPECT_EQ(console_state().channel_gain(4), 0.25f);
  window->toolbars()._console_btn->click();
  ASSERT_NE(console(), nullptr);
  // The square root of 0.5 is about 0.707, and the slider lands on 70; 0.25 gives exactly 50, and
  // channel 3, with nothing stored, stays at 100.
  EXPECT_EQ(fader_in(console(), 0)->_slider->value(), 70);
  EXPECT_EQ(fader_in(console(), 4)->_slider->value(), 50);
  EXPECT_EQ(fader_in(console(), 3)->_slider->value(), 100);
}

TEST_F(ConsoleInMainWindow, TheButtonOpensOneConsoleAndTheShutDownClosesIt) {
  make_window(true);
  QPushButton* button = window->toolbars()._console_btn;
  ASSERT_TRUE(button->isEnabled());
  button->click();
  ASSERT_NE(console(), nullptr);
  // A guarded pointer, because closing the console may delete it.
  QPointer<QWidget> first = console();
  EXPECT_TRUE(first->isVisible());
  EXPECT_TRUE(button->isChecked());
  EXPECT_EQ(made, 1);

  // Its own close box: the window forgets it and unchecks the button.
  first->close();
  EXPECT_EQ(window->mixer_console(), nullptr);
  EXPECT_FALSE(button->isChecked());
  // The next opening builds a new one; a second press closes it.
  button->click();
  // Two builds in all: the closed console was not kept and shown again.
  EXPECT_EQ(made, 2);
  button->click();
  EXPECT_EQ(window->mixer_console(), nullptr);
  EXPECT_FALSE(button->isChecked());

  button->click();
  QPointer<QWidget> open_at_quit = console();
  // Moves a fader just before shutting down: its 0.25 must be found in the settings, so the
  // shutdown has to store the gains and not merely hide the window.
  fader_in(open_at_quit, 1)->_slider->setValue(50);
  window->_shutdown_cleanup();
  // Either outcome is accepted, the console already deleted or only hidden.
  EXPECT_TRUE(open_at_quit.isNull() || !open_at_quit->isVisible());
  EXPECT_EQ(window->mixer_console(), nullptr);
  EXPECT_EQ(*Settings::get().mixer_gains.find("1"), 0.25);
}

}  // namespace
}  // namespace tvx::ui

namespace tvx::ui {
namespace {

// The console's symbols (link, copy, tick, hourglass, infinity) are drawn from the
// symbol font the program installs, pinned here: no empty box on any machine.
TEST(ConsoleGlyphs, SymbolsAreInTheInstalledSymbolFont) {
  QFont symbola(QStringLiteral("Symbola"));
  // Qt silently substitutes another family when the one asked for is absent. QFontInfo tells which
  // font is really used, so the glyphs are not looked up in the wrong one.
  if (QFontInfo(symbola).family() != QStringLiteral("Symbola")) TVX_MISSING("no Symbola font (fonts-symbola)");
  const QFontMetrics metrics(symbola);
  // The clipboard symbol U+1F4CB does not fit in 16 bits, hence 32-bit characters and the UCS-4
  // lookup.
  for (const char32_t glyph : {U'\u26D3', U'\U0001F4CB', U'\u2713', U'\u23F3', U'\u221E'}) {
    EXPECT_TRUE(metrics.inFontUcs4(glyph)) << std::hex << static_cast<unsigned>(glyph);
  }
}

}  // namespace
}  // namespace tvx::ui
