// The console's MIDI learn through the hub's listener list: which messages count, what
// is consumed, the grace second on a clock moved by hand, several faders on one
// controller, values 0 and 127, no input device open, and a learn taken back.
#include <map>
#include <optional>

#include <QLabel>

#include "i18n/i18n.h"
#include "support/event_pump.h"
#include "ui/console/gain_law.h"

#include "console_fixture.h"

namespace tvx::ui {
namespace {

using ConsoleMidiLearn = test::ConsoleFixture;

using Bytes = std::vector<std::uint8_t>;

// One action of a sequence, filled by position through the helpers below, so the order of the
// fields matters to them. For a message, consumed is the answer expected from the listeners, not
// an input.
struct Step {
  enum Kind { CLICK, LINK, MESSAGE, WAIT } kind;
  int fader = 0;        // CLICK: its MIDI button; LINK: the pair's first channel
  Bytes bytes{};        // MESSAGE
  bool consumed = false;
  double seconds = 0;   // WAIT
};
Step click(int fader) { return {Step::CLICK, fader}; }
Step link(int first) { return {Step::LINK, first}; }
Step msg(Bytes bytes, bool consumed) { return {Step::MESSAGE, 0, std::move(bytes), consumed}; }
// 0xB0 is a control change on MIDI channel 1; cases that need another channel or message type
// spell out their bytes with msg.
Step change(int number, int value, bool consumed) {
  return msg({0xB0, static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(value)}, consumed);
}
// Moves only the test's clock; no real time passes.
Step wait(double seconds) { return {Step::WAIT, 0, {}, false, seconds}; }

struct Case {
  const char* name;
  std::map<int, int> assigned;  // before opening: fader index to controller
  std::vector<Step> steps;
  std::map<int, int> sliders;   // after: positions (the others stay at 100)
  // A fader missing here must have no controller at all.
  std::map<int, int> ccs;       // after: every fader's controller
  // The settings' view of the same assignments, keyed by the fader index as text.
  std::map<std::string, int> stored;
  // Index of the fader still waiting at the end, or -1 when none may be.
  int learning = -1;
};

TEST_F(ConsoleMidiLearn, MessageSequences) {
  // Controller values scale from 0-127 to 0-100 and round down: 64 gives 50.4, so 50, and 1 gives
  // 0.79, so 0. Only the message that completes a learn is consumed; one that moves a fader is
  // passed on. In the grace case, number 21 is ignored at once and at 0.999 s, then acts at the
  // full second and takes fader 3 to 0, while 22 moves fader 6 throughout.
  const Case cases[] = {
      {"a learn assigns the controller, keeps the gain and consumes the message",
       {{0, 7}},
       {click(3), change(21, 90, true)},
       {},
       {{0, 7}, {3, 21}},
       {{"0", 7}, {"3", 21}}},
      {"channel 1 and channel 16 of one number drive the same faders",
       {{5, 30}},
       {change(30, 64, false), msg({0xBF, 30, 0}, false)},
       {{5, 0}},
       {{5, 30}},
       {{"5", 30}}},
      {"only control changes of three bytes count, and none is consumed",
       {{5, 30}},
       {click(2), msg({0x90, 30, 64}, false), msg({0x80, 30, 0}, false), msg({0xC0, 30}, false),
        msg({0xE0, 30, 64}, false), msg({0xB0, 30}, false)},
       {},
       {{5, 30}},
       {{"5", 30}},
       2},
      {"a number no fader carries changes nothing",
       {{5, 30}},
       {change(7, 0, false)},
       {},
       {{5, 30}},
       {{"5", 30}}},
      {"the grace second ignores the learnt number only, up to its end",
       {{6, 22}},
       {click(3), change(21, 90, true), change(21, 10, false), change(22, 64, false), wait(0.999), change(21, 20, false),
        wait(0.001), change(21, 0, false)},
       {{3, 0}, {6, 50}},
       {{3, 21}, {6, 22}},
       {{"3", 21}, {"6", 22}}},
      {"a learn on another fader cancels the first",
       {},
       {click(5), click(2), change(40, 0, true)},
       {},
       {{2, 40}},
       {{"2", 40}}},
      {"two faders on one controller both follow it",
       {{3, 21}},
       {click(0), change(21, 10, true), wait(1.5), change(21, 64, false)},
       {{0, 50}, {3, 50}},
       {{0, 21}, {3, 21}},
       {{"0", 21}, {"3", 21}}},
      {"values 127 and 0 reach the ends",
       {{1, 10}},
       {change(10, 0, false), change(10, 127, false), change(10, 1, false)},
       {{1, 0}},
       {{1, 10}},
       {{"1", 10}}},
      {"a learnt controller moves a linked partner",
       {{5, 12}},
       {link(5), change(12, 64, false)},
       {{5, 50}, {6, 50}},
       {{5, 12}},
       {{"5", 12}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The console state is shared by the whole process, so gains left by the previous case would
    // leak into this one.
    console_state().reset_for_tests();
    settings.mixer_midi_assignments = {};
    // Assignments go in before the window opens, which is when the case expects the faders to take
    // them up.
    for (const auto& [index, number] : c.assigned) settings.mixer_midi_assignments.set(std::to_string(index), number);
    MixerConsoleWindow& w = open();
    for (const Step& s : c.steps) {
      switch (s.kind) {
        case Step::CLICK: fader(s.fader)._midi_btn->click(); break;
        // Pairs start on odd channels, so first channel 5 gives button (5 - 1) / 2 = 2, which
        // links 5 and 6.
        case Step::LINK: w._link_btns[static_cast<std::size_t>((s.fader - 1) / 2)]->setChecked(true); break;
        // The failure text reads two bytes, so a message in the table needs at least two.
        case Step::MESSAGE: EXPECT_EQ(midi(s.bytes), s.consumed) << "message " << int(s.bytes[0]) << " " << int(s.bytes[1]); break;
        case Step::WAIT: now += s.seconds; break;
      }
    }
    // Index 0 is the master, 1 to 10 the channels; faders a case doesn't mention are checked too,
    // to catch a message that moves the wrong one.
    for (int i = 0; i <= 10; ++i) {
      const auto slider = c.sliders.find(i);
      EXPECT_EQ(fader(i)._slider->value(), slider == c.sliders.end() ? 100 : slider->second) << "fader " << i;
      EXPECT_DOUBLE_EQ(fader(i).gain(), _slider_to_lin(fader(i)._slider->value())) << "fader " << i;
      const auto number = c.ccs.find(i);
      EXPECT_EQ(fader(i).midi_cc(), number == c.ccs.end() ? std::nullopt : std::optional<int>(number->second))
          << "fader " << i;
      EXPECT_EQ(fader(i).learning(), i == c.learning) << "fader " << i;
    }
    // The engine heard each fader's gain.
    for (int n = 1; n <= 10; ++n) EXPECT_FLOAT_EQ(console_state().channel_gain(n), static_cast<float>(fader(n).gain()));
    // The window's own idea of who is learning must agree with the flags on the faders.
    EXPECT_EQ(w.learning_fader(), c.learning < 0 ? nullptr : &fader(c.learning));
    // Copied into a sorted map so that the order in which assignments were stored doesn't matter.
    std::map<std::string, int> stored;
    for (const auto& [key, number] : settings.mixer_midi_assignments) stored[key] = number;
    EXPECT_EQ(stored, c.stored);
    window.reset();
    // Undoes the waits, so that the next case starts from the same time.
    now = 1000.0;
  }
}

// Follows one learn through the button, the status line and the settings on disk.
TEST_F(ConsoleMidiLearn, AnAssignmentIsShownStoredAndTheHintComesBack) {
  plug_device();
  MixerConsoleWindow& w = open();
  EXPECT_EQ(w._status_lbl->text(), i18n::tr(MixerConsoleWindow::_HINT));
  fader(3)._midi_btn->click();
  EXPECT_EQ(fader(3)._midi_btn->text(), "...");
  EXPECT_EQ(w._status_lbl->text(), "⏳ Bouge un contrôleur MIDI pour Ch 3...");
  EXPECT_TRUE(cc(21, 90));
  EXPECT_EQ(fader(3)._midi_btn->text(), "CC21");
  EXPECT_EQ(w._status_lbl->text(), "CC21 assigné ✓");
  EXPECT_TRUE(w._status_lbl->styleSheet().contains("#4aff9a"));
  // A second Settings object loads from the same folder, so the assignment must have been written
  // to disk, not just kept in memory.
  Settings reread(SettingsPaths::for_data_dir(folder.path()));
  reread.load();
  ASSERT_NE(reread.mixer_midi_assignments.find("3"), nullptr);
  EXPECT_EQ(*reread.mixer_midi_assignments.find("3"), 21);
  // The test's clock stands still here, so the hint has to come back through the event loop, which
  // is pumped until it does.
  ASSERT_TRUE(tvx::testing::pump_until([&] { return w._status_lbl->text() == i18n::tr(MixerConsoleWindow::_HINT); }));
  EXPECT_TRUE(w._status_lbl->styleSheet().contains("#444"));
}

// The warning is there from the opening; the click keeps its text but shows it in red. The fader
// is armed all the same, so a device plugged in afterwards can complete the learn.
TEST_F(ConsoleMidiLearn, WithNoInputDeviceOpenTheLearnWarnsAndStillCompletes) {
  MixerConsoleWindow& w = open();
  EXPECT_EQ(w._status_lbl->text(), i18n::tr("Aucun port MIDI disponible"));
  fader(4)._midi_btn->click();
  EXPECT_EQ(w._status_lbl->text(), i18n::tr("Aucun port MIDI disponible"));
  EXPECT_TRUE(w._status_lbl->styleSheet().contains("#e05555"));
  plug_device();
  EXPECT_TRUE(cc(14, 3));
  EXPECT_EQ(fader(4).midi_cc(), 14);
}

// Taking a learn back must restore the earlier assignment: the button returns from "..." to CC9
// and controller 9 still works.
TEST_F(ConsoleMidiLearn, SecondClickEndsTheWait) {
  plug_device();
  settings.mixer_midi_assignments = OrderedMap<int>{{"3", 9}};
  MixerConsoleWindow& w = open();
  fader(3)._midi_btn->click();
  fader(3)._midi_btn->click();
  EXPECT_EQ(fader(3)._midi_btn->text(), "CC9");
  EXPECT_FALSE(fader(3).learning());
  EXPECT_EQ(w.learning_fader(), nullptr);
  EXPECT_EQ(w._status_lbl->text(), i18n::tr(MixerConsoleWindow::_HINT));
  // The next controller moved is nobody's: neither assigned nor consumed.
  EXPECT_FALSE(cc(21, 90));
  EXPECT_EQ(fader(3).midi_cc(), 9);
  EXPECT_EQ(settings.mixer_midi_assignments.size(), 1u);
  // Its own controller still moves it.
  EXPECT_FALSE(cc(9, 64));
  EXPECT_EQ(fader(3)._slider->value(), 50);
}

// Closing alone must end the listening, while the window object still exists and its fader can be
// read. The slider is the real proof: a followed message also answers false, but value 0 would
// have pulled it from 100 to 0.
TEST_F(ConsoleMidiLearn, TheListenerGoesWithTheWindow) {
  settings.mixer_midi_assignments = OrderedMap<int>{{"1", 9}};
  open().close();
  EXPECT_FALSE(cc(9, 0));
  EXPECT_EQ(fader(1)._slider->value(), 100);
  window.reset();
  EXPECT_FALSE(cc(9, 0));  // nothing left registered
}

}  // namespace
}  // namespace tvx::ui
