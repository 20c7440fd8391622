/*
 * Drives the mixer section through its real widgets and checks fader positions, entry texts,
 * colours and the number of change calls. Each Section owns a window, a MixerSection and the
 * counters its two callbacks fill, so a test moves a slider or types a level and then reads the
 * outcome from both sides. The conversion tables come first, and the widget tests rely on the same
 * rules. The patch names and the console record belong to the process, so the tests that set them
 * also put them back.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "audio/console/console_clipboard.h"
#include "core/settings.h"
#include "support/log_capture.h"
#include "ui/inspector/focus_wheel.h"
#include "ui/inspector/mixer_section.h"
#include "ui/toolkit/palette.h"

namespace tvx::ui {
namespace {

// Built from pointer and length, so the colour value needs no terminating zero.
QString colour(std::string_view key) { return QString::fromUtf8(c(key).data(), static_cast<int>(c(key).size())); }

// A section over its own counters, in a shown window so that focus is real.
struct Section {
  int changes = 0;
  std::vector<std::pair<int, bool>> toggles;
  std::vector<std::set<int>> moved_at_change;  // what the page would see at each call
  // Declared after the counters, so it is destroyed before them: the widgets are gone before the
  // vectors their callbacks write to.
  QWidget window;
  // Not owned here: adding it to the layout makes it a child of the window, which deletes it.
  MixerSection* mixer = nullptr;

  // An empty master_db is a fade that has no master target. The callbacks capture this, so a
  // Section has to stay where it was built.
  explicit Section(std::optional<double> master_db, OrderedMap<double> faders = {}, bool is_fade = false,
                   std::optional<std::array<bool, MIXER_LINKS>> links = std::nullopt) {
    auto* layout = new QVBoxLayout(&window);
    mixer = new MixerSection(
        master_db, faders,
        [this] {
          // The mixer pointer is still null while the MixerSection constructor runs, so the line
          // below counts on construction making no change call.
          ++changes;
          moved_at_change.push_back(mixer->moved());
        },
        is_fade, links, [this](int pair, bool checked) { toggles.emplace_back(pair, checked); });
    layout->addWidget(mixer);
  }
  // Keyboard focus is only reported in an active window, hence the wait of up to ten seconds. A
  // failed ASSERT here leaves this function only, and the test goes on.
  void show() {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 10000));
  }
  // Number 0 is the master and 1 to 10 are the channels, the same numbering as entry(), label()
  // and active_flags().
  FocusWheelSlider* fader(int number) const { return number == 0 ? mixer->master_sl() : mixer->ch_sliders().at(number); }
  QString text(int number) const { return mixer->entry(number)->text(); }
  bool flag(int number) const { return mixer->active_flags().at(number); }
};

// The console's record is the process's: each test leaves it empty again.
struct Clipboard {
  // The leading true marks the record as filled. The values are linear gains, not decibels: 0.5 is
  // about -6 dB.
  explicit Clipboard(double master, std::array<double, CONSOLE_CHANNELS> channels) {
    CONSOLE_CLIPBOARD() = {true, master, channels};
  }
  // Runs on an early return from a failed ASSERT too, so the next test still finds an empty
  // record.
  ~Clipboard() { CONSOLE_CLIPBOARD() = {}; }
};

TEST(MixerSection, LevelConversionsAsTables) {
  // Position and text part ways on purpose. The position drops the decimals and is held to
  // -90..12, while the text rounds and has no upper limit: -6.7 sits at -6 but reads "-7", and
  // 15.0 sits at 12 but reads "15". From -90 down the text is a lone dash, and -0.3 rounds to a
  // zero that keeps its sign.
  const struct {
    double db;
    int position;
    const char* text;
  } stored[] = {{-6.7, -6, "-7"}, {15.0, 12, "15"}, {-95.0, -90, "-"}, {-90.0, -90, "-"}, {-0.3, 0, "-0"},
                {-89.5, -89, "-90"}, {0.0, 0, "0"}, {5.9, 5, "6"}};
  for (const auto& s : stored) {
    SCOPED_TRACE(s.db);
    EXPECT_EQ(fader_position(s.db), s.position);
    EXPECT_EQ(stored_level_text(s.db), s.text);
  }

  using K = TypedLevel::Kind;
  // A number without a plus sign is an attenuation, so "20" and "-20" mean the same and only "+5"
  // goes above zero. Decimals are dropped, then the range applies: "200" becomes -200 and stops at
  // -90. A decimal comma, nan, infinity and an overflowing 1e400 are unreadable, whereas blank
  // text or a lone minus is merely ignored.
  const struct {
    const char* typed;
    TypedLevel level;
  } typed[] = {{"20", {K::Level, -20}},  {"+5", {K::Level, 5}},      {"-6.7", {K::Level, -6}},  {"6.7", {K::Level, -6}},
               {"+20", {K::Level, 12}},  {"200", {K::Level, -90}},   {"0", {K::Level, 0}},      {" 12 ", {K::Level, -12}},
               {"abc", {K::Unreadable}}, {"6,5", {K::Unreadable}},   {"nan", {K::Unreadable}}, {"+inf", {K::Unreadable}},
               {"1e400", {K::Unreadable}}, {"", {K::Ignored}},       {"  ", {K::Ignored}},     {"-", {K::Ignored}}};
  for (const auto& t : typed) {
    SCOPED_TRACE(t.typed);
    EXPECT_EQ(parse_typed_level(t.typed), t.level);
  }

  // The position is 20·log10(gain) with the decimals dropped: 0.08 gives -21.9, so -21, and 0.9
  // gives -0.9, so 0. Zero and negative gains have no logarithm and land on -90. Infinity yields
  // no position at all instead of the top of the range.
  const struct {
    double gain;
    std::optional<int> position;
  } gains[] = {{0.5, -6}, {1.0, 0}, {0.0, -90}, {-1.0, -90}, {4.0, 12}, {0.9, 0}, {0.08, -21}, {0.1, -20},
               {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
               {std::numeric_limits<double>::infinity(), std::nullopt}};
  for (const auto& g : gains) {
    SCOPED_TRACE(g.gain);
    EXPECT_EQ(gain_to_position(g.gain), g.position);
  }
}

TEST(MixerSection, ShowsTheStoredLevelsAndThePatchNames) {
  Settings& settings = Settings::get();
  const auto names_before = settings.patch_names;
  settings.patch_names = {};
  settings.patch_names[0] = "Kick";
  // Channel 2 has no stored level and falls to -90. Key "11" lies past the ten channels and must
  // not add a fader.
  Section s(-6.7, OrderedMap<double>{{"1", -6.0}, {"3", -6.7}, {"4", 15.0}, {"5", -95.0}, {"11", 0.0}});
  // Put back before the first check, which also shows that the labels took their names at
  // construction.
  settings.patch_names = names_before;

  EXPECT_EQ(s.mixer->title(), "Mixer / Routing");
  EXPECT_EQ(s.mixer->label(0)->text(), "Master");
  EXPECT_EQ(s.mixer->label(1)->text(), "Kick");
  EXPECT_EQ(s.mixer->label(2)->text(), "Ch 2");
  const struct {
    int number, value;
    const char* text;
  } faders[] = {{0, -6, "-7"}, {1, -6, "-6"}, {2, -90, "-"}, {3, -6, "-7"}, {4, 12, "15"}, {5, -90, "-"}, {10, -90, "-"}};
  for (const auto& f : faders) {
    SCOPED_TRACE(f.number);
    EXPECT_EQ(s.fader(f.number)->value(), f.value);
    EXPECT_EQ(s.text(f.number), f.text);
  }
  EXPECT_EQ(s.mixer->ch_sliders().size(), 10u);
  // Outside fade mode every fader is active, even those without a stored level.
  for (int n = 0; n <= MIXER_CHANNELS; ++n) EXPECT_TRUE(s.flag(n)) << n;
  EXPECT_TRUE(s.mixer->label(1)->styleSheet().contains(colour("green")));
  EXPECT_TRUE(s.mixer->label(0)->styleSheet().contains(colour("orange")));
  EXPECT_EQ(s.changes, 0);
  EXPECT_TRUE(s.mixer->moved().empty());

  // A slider signals only when its value differs. Channel 2 starts at -90, so -12, the return to
  // -90 and the master's 3 are three real moves, hence three change calls.
  s.fader(2)->setValue(-12);
  EXPECT_EQ(s.text(2), "-12");
  s.fader(2)->setValue(-90);
  EXPECT_EQ(s.text(2), "-");
  s.fader(0)->setValue(3);
  EXPECT_EQ(s.text(0), "3");
  EXPECT_EQ(s.changes, 3);
}

TEST(MixerSection, FadeModeGreysWhatTheFadeLeavesAloneUntilItsFirstMove) {
  // Only channel 3 is a target. The absent master rests at 0 with dimmed text, unlike an absent
  // channel, which rests at -90.
  Section s(std::nullopt, OrderedMap<double>{{"3", -10.0}}, /*is_fade=*/true);
  EXPECT_EQ(s.fader(0)->value(), 0);
  EXPECT_EQ(s.text(0), "0");
  EXPECT_TRUE(s.mixer->entry(0)->styleSheet().contains(colour("text_dim")));
  EXPECT_EQ(s.fader(3)->value(), -10);
  for (int n = 0; n <= MIXER_CHANNELS; ++n) EXPECT_EQ(s.flag(n), n == 3) << n;
  EXPECT_TRUE(s.mixer->label(1)->styleSheet().contains(colour("text_muted")));
  EXPECT_TRUE(s.mixer->label(3)->styleSheet().contains(colour("green")));

  const auto& flags = s.mixer->active_flags();  // the page holds on to it
  s.fader(1)->setValue(-20);
  // The reference was taken before the move, so this passes only if the flag changes in the same
  // container and not in a new one.
  EXPECT_TRUE(flags.at(1));
  EXPECT_EQ(s.changes, 1);
  EXPECT_TRUE(s.mixer->label(1)->styleSheet().contains(colour("green")));
  EXPECT_TRUE(s.fader(1)->styleSheet().contains(colour("green")));
  const QString active_entry = s.mixer->entry(1)->styleSheet();
  EXPECT_TRUE(active_entry.contains(colour("text_sec")));
  EXPECT_FALSE(active_entry.contains("transparent"));
  EXPECT_FALSE(active_entry.contains("border"));
  // A second move counts as a change but must leave the styling of an already active entry as it
  // was.
  s.fader(1)->setValue(-21);
  EXPECT_EQ(s.changes, 2);
  EXPECT_EQ(s.mixer->entry(1)->styleSheet(), active_entry);

  s.fader(0)->setValue(-3);  // the grey master too
  EXPECT_TRUE(flags.at(0));
  EXPECT_TRUE(s.mixer->label(0)->styleSheet().contains(colour("orange")));
  EXPECT_EQ(s.changes, 3);
}

TEST(MixerSection, TypedLevelsMoveTheFaderAndDropTheFocus) {
  // When the typed level equals the current position, the slider emits nothing and the text stays
  // as typed: "20" at -20 keeps "20". Unreadable text also stays, but the focus goes. Ignored text
  // keeps the focus so that typing can continue. The nullptr row guards the untouched entry: its
  // "5" read as typed text would send the fader to -5.
  const struct {
    const char* typed;  // nullptr: Return on the entry as the section left it
    int start;
    int value;
    const char* text;  // entry text afterwards
    bool focus_kept;
    int changes;
  } cases[] = {{"20", 0, -20, "-20", false, 1},  {"+5", 0, 5, "5", false, 1},     {"-6.7", 0, -6, "-6", false, 1},
               {"+20", 0, 12, "12", false, 1},   {"200", 0, -90, "-", false, 1},  {"abc", 0, 0, "abc", false, 0},
               {"", 0, 0, "", true, 0},          {"-", 0, 0, "-", true, 0},        {"20", -20, -20, "20", false, 0},
               {"+5", 5, 5, "+5", false, 0},     {nullptr, 5, 5, "5", false, 0}};
  for (const int number : {0, 4}) {
    for (const auto& t : cases) {
      SCOPED_TRACE(testing::Message() << "fader " << number << " typed \"" << (t.typed ? t.typed : "(nothing)") << "\"");
      // A new section for each case, so no edited text or focus carries over from the previous
      // one.
      Section s(0.0, OrderedMap<double>{{"4", 0.0}});
      s.fader(number)->setValue(t.start);
      // Moving to a non-zero start has already called the handler, and only the calls made by
      // Return are to be counted.
      s.changes = 0;
      s.show();
      QLineEdit* entry = s.mixer->entry(number);
      entry->setFocus();
      ASSERT_TRUE(entry->hasFocus());
      if (t.typed) {
        // Clearing with real key strokes makes the entry edited even in the "" case, where
        // keyClicks sends nothing.
        entry->selectAll();
        QTest::keyClick(entry, Qt::Key_Backspace);
        QTest::keyClicks(entry, t.typed);
      }
      QTest::keyClick(entry, Qt::Key_Return);
      EXPECT_EQ(s.fader(number)->value(), t.value);
      EXPECT_EQ(entry->text(), t.text);
      EXPECT_EQ(entry->hasFocus(), t.focus_kept);
      EXPECT_EQ(s.changes, t.changes);
    }
  }
}

TEST(MixerSection, LinkedPartnerFollowsWithItsSignalsBlocked) {
  for (const bool linked : {true, false}) {
    SCOPED_TRACE(linked);
    std::array<bool, MIXER_LINKS> links{};
    // Link p joins channels 2p+1 and 2p+2, so index 1 is the pair 3 and 4.
    links[1] = linked;
    Section s(0.0, OrderedMap<double>{{"3", 0.0}, {"4", 0.0}}, false, links);
    QSignalSpy partner(s.fader(4), &QSlider::valueChanged);
    s.fader(3)->setValue(-12);
    EXPECT_EQ(s.text(3), "-12");
    EXPECT_EQ(s.fader(4)->value(), linked ? -12 : 0);
    // The partner emits no signal, so its text has to be written by the link itself, and that text
    // carries the unit.
    EXPECT_EQ(s.text(4), linked ? "-12 dB" : "0");
    EXPECT_EQ(partner.count(), 0);
    EXPECT_EQ(s.changes, 1);
    s.fader(3)->setValue(-90);
    EXPECT_EQ(s.text(4), linked ? "-" : "0");
  }
}

TEST(MixerSection, LinkedGreyPartnerFollowsButStaysGrey) {
  // Only the first link is set, and the remaining array elements default to false.
  Section s(std::nullopt, {}, /*is_fade=*/true, std::array<bool, MIXER_LINKS>{true});
  s.fader(1)->setValue(-30);
  EXPECT_TRUE(s.flag(1));
  // Following a partner moves the fader without making it a fade target. Only a move of its own
  // would do that.
  EXPECT_FALSE(s.flag(2));
  EXPECT_EQ(s.fader(2)->value(), -30);
  EXPECT_TRUE(s.mixer->label(2)->styleSheet().contains(colour("text_muted")));
  EXPECT_EQ(s.changes, 1);
}

TEST(MixerSection, LinkButtonsStartFromTheCueAndReportEachToggle) {
  Section s(0.0, {}, false, std::array<bool, MIXER_LINKS>{true, false});
  const auto& buttons = s.mixer->link_buttons();
  for (int p = 0; p < MIXER_LINKS; ++p) EXPECT_EQ(buttons[static_cast<std::size_t>(p)]->isChecked(), p == 0) << p;
  EXPECT_EQ(buttons[2]->toolTip(), "Lier Ch 5 et Ch 6");
  // The initial checked state is not reported as a toggle.
  EXPECT_TRUE(s.toggles.empty());
  buttons[2]->setChecked(true);
  EXPECT_EQ(s.toggles, (std::vector<std::pair<int, bool>>{{2, true}}));

  // Checking a link does not bring the pair together; the next move does.
  s.fader(5)->setValue(-40);
  // The even fader leads here: the link works both ways, so channel 5 goes from -40 to -8.
  s.fader(6)->setValue(-8);
  EXPECT_EQ(s.fader(5)->value(), -8);
}

TEST(MixerSection, PastesTheConsoleSettingsOntoTheFaders) {
  std::array<double, CONSOLE_CHANNELS> gains{};
  gains.fill(1.0);
  // Index 1 is channel 2, since the array counts from zero.
  gains[1] = 0.0;

  {  // nothing copied yet: nothing happens
    Section s(-10.0, OrderedMap<double>{{"1", -10.0}});
    s.mixer->paste_button()->click();
    EXPECT_EQ(s.fader(0)->value(), -10);
    EXPECT_EQ(s.changes, 0);
  }
  {
    Clipboard clip(0.5, gains);
    Section s(0.0, OrderedMap<double>{{"1", 0.0}, {"2", 0.0}, {"3", -10.0}});
    s.mixer->paste_button()->click();
    EXPECT_EQ(s.fader(0)->value(), -6);
    EXPECT_EQ(s.text(0), "-6");
    EXPECT_EQ(s.fader(1)->value(), 0);
    EXPECT_EQ(s.fader(2)->value(), -90);
    EXPECT_EQ(s.fader(3)->value(), 0);
    // master, channel 2, channel 3 and channels 4 to 10 (from -90) changed; then once at the end
    EXPECT_EQ(s.changes, 1 + 1 + 1 + 7 + 1);
  }
  {  // fade mode: every pasted channel becomes a target, the master only when it moves
    Clipboard clip(1.0, gains);
    Section s(std::nullopt, OrderedMap<double>{{"3", 0.0}}, /*is_fade=*/true);
    s.mixer->_paste();
    for (int n = 1; n <= MIXER_CHANNELS; ++n) EXPECT_TRUE(s.flag(n)) << n;
    // The pasted gain 1.0 is position 0, where the untouched master already rests, so no move
    // happens and it stays inactive.
    EXPECT_FALSE(s.flag(0));
    EXPECT_TRUE(s.mixer->label(2)->styleSheet().contains(colour("green")));  // at -90 already, activated still
  }
  {  // a linked pair ends at the even channel's value
    // Channels are pasted in ascending order: channel 1 goes to 0 and takes 2 along, then channel
    // 2 goes to -6 and takes 1 back with it.
    std::array<double, CONSOLE_CHANNELS> pair = gains;
    pair[0] = 1.0;
    pair[1] = 0.5;
    Clipboard clip(1.0, pair);
    Section s(0.0, {}, false, std::array<bool, MIXER_LINKS>{true});
    s.mixer->_paste();
    EXPECT_EQ(s.fader(1)->value(), -6);
    EXPECT_EQ(s.fader(2)->value(), -6);
  }
  {  // a gain that is no number ends the paste there, logged, without the final call
    std::array<double, CONSOLE_CHANNELS> broken = gains;
    // Index 4 is channel 5. What was pasted before it stays in place, and nothing is rolled back.
    broken[4] = std::numeric_limits<double>::quiet_NaN();
    Clipboard clip(1.0, broken);
    Section s(-20.0, {});
    LogCapture log;
    s.mixer->_paste();
    EXPECT_EQ(s.fader(0)->value(), 0);
    EXPECT_EQ(s.fader(4)->value(), 0);
    EXPECT_EQ(s.fader(5)->value(), -90);
    EXPECT_EQ(s.changes, 4);  // master and channels 1, 3 and 4 (2 stays at -90), no final call
    EXPECT_NE(log.text().find("[Paste mixer] "), std::string::npos);
  }
}

TEST(MixerSection, ReportsOnlyTheFadersTheOperatorMoved) {
  // The stored -6.7 puts a fader at -6, yet that rounding at construction must not count as a
  // move. The fourth link joins channels 7 and 8.
  Section s(-6.7, OrderedMap<double>{{"1", -6.7}, {"5", -3.2}, {"7", -1.5}, {"8", -2.5}}, false,
            std::array<bool, MIXER_LINKS>{false, false, false, true});
  EXPECT_TRUE(s.mixer->moved().empty());
  s.fader(5)->setValue(-4);
  s.fader(7)->setValue(-9);  // channel 8 follows: it moved too
  s.fader(3)->setValue(fader_position(-90.0));  // already there: no move
  EXPECT_EQ(s.mixer->moved(), (std::set<int>{5, 7, 8}));
  EXPECT_FALSE(s.mixer->moved(0));
  EXPECT_FALSE(s.mixer->moved(1));
  // The change handler already sees the fader that called it.
  ASSERT_EQ(s.moved_at_change.size(), 2u);
  EXPECT_EQ(s.moved_at_change[0], (std::set<int>{5}));
  // Two entries for three moved faders: channel 8 made no call of its own but was already recorded
  // when channel 7's call came.
  EXPECT_EQ(s.moved_at_change[1], (std::set<int>{5, 7, 8}));

  s.fader(0)->setValue(-2);
  EXPECT_TRUE(s.mixer->moved(0));
}

}  // namespace
}  // namespace tvx::ui
