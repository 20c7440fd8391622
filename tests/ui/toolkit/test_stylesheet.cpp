/*
 * Checks the style sheet built from the palettes, then the colour tables for cues. The sheet is
 * followed from the keys it uses, through building it from a palette, to applying it to live
 * widgets, where Qt reports a parse error only as a logged message. That last test therefore swaps
 * the message handler and changes the application's sheet, both shared by the process, and puts
 * them back in a fixed order.
 */
#include <set>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include "ui/toolkit/cue_colours.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/stylesheet.h"

namespace tvx::ui {
namespace {

TEST(StyleSheet, EveryKeyItUsesIsInEveryPalette) {
  const auto& keys = stylesheet_keys();
  // With no keys the loop below would pass without checking anything.
  ASSERT_FALSE(keys.empty());
  for (const auto& [name, palette] : PALETTES())
    for (const auto& key : keys) EXPECT_NE(palette.find(key), nullptr) << name << " lacks " << key;
}

TEST(StyleSheet, APaletteLackingAKeyGivesNoSheet) {
  const Palette& dark = PALETTES().front().second;
  // Removes one key at a time, so each is shown to be required by itself; the full palette at the
  // end shows that the exception comes from the gap.
  for (const auto& key : stylesheet_keys()) {
    Palette partial;
    for (const auto& entry : dark.colours)
      if (entry.first != key) partial.colours.push_back(entry);
    EXPECT_THROW(_build_stylesheet(partial), std::invalid_argument) << key;
  }
  EXPECT_NO_THROW(_build_stylesheet(dark));
}

TEST(StyleSheet, UnknownThemesGetTheDarkSheet) {
  const QString dark = get_stylesheet("dark");
  // Called without a theme, it gives the dark sheet too.
  EXPECT_EQ(get_stylesheet(), dark);
  EXPECT_EQ(get_stylesheet("blue"), dark);
  EXPECT_NE(get_stylesheet("day"), dark);
  EXPECT_NE(get_stylesheet("grey"), dark);
  // The palette's text goes in as written, the style-sheet colour function included.
  EXPECT_TRUE(get_stylesheet("day").contains("rgba(0,0,0,20)"));
  EXPECT_FALSE(dark.contains('$'));
}

// At namespace scope because Qt takes the message handler as a plain function pointer, which
// cannot carry state.
QStringList captured;
void capture(QtMsgType, const QMessageLogContext&, const QString& message) { captured << message; }

// A window with a widget for most rules and the named parts the sheet addresses.
std::unique_ptr<QWidget> sample_window() {
  // The layout belongs to the window, and adding widgets to it makes them the window's children,
  // so destroying the window frees everything created here.
  auto window = std::make_unique<QWidget>();
  auto* layout = new QVBoxLayout(window.get());
  for (const char* name : {"go_button", "stop_button", "pause_button", "wb_quit_btn", "wb_action_btn"}) {
    auto* button = new QPushButton(name);
    button->setObjectName(name);
    layout->addWidget(button);
  }
  auto* label = new QLabel("x");
  label->setObjectName("transport_label");
  layout->addWidget(label);
  layout->addWidget(new QLineEdit);
  layout->addWidget(new QCheckBox("x"));
  auto* combo = new QComboBox;
  combo->setObjectName("wb_lang_combo");
  layout->addWidget(combo);
  layout->addWidget(new QGroupBox("x"));
  layout->addWidget(new QTableWidget(3, 3));
  auto* tabs = new QTabWidget;
  tabs->addTab(new QWidget, "a");
  layout->addWidget(tabs);
  layout->addWidget(new QScrollArea);
  return window;
}

TEST(StyleSheet, EachThemeAppliesWithoutParseWarnings) {
  // Installed before the first sheet is set, so that no warning is missed.
  const QtMessageHandler previous = qInstallMessageHandler(capture);
  captured.clear();
  // The handler does see a broken sheet.
  qApp->setStyleSheet("QWidget { color: ");
  // Qt parses the sheet when a widget is polished, so without a widget the broken sheet might go
  // unreported.
  auto probe = std::make_unique<QLabel>("x");
  probe->ensurePolished();
  // Noted now because `captured` is cleared for each theme. Without this proof, the absence of
  // warnings below would mean nothing.
  const bool seen = captured.join('\n').contains("Could not parse");
  probe.reset();

  auto window = sample_window();
  window->show();
  for (const char* theme : {"dark", "day", "grey"}) {
    // Emptied for each theme, so that a warning is blamed on the right one.
    captured.clear();
    apply_theme(theme);
    // Forces every descendant, nested ones included, to take the new sheet now, whether or not it
    // has been painted.
    for (auto* widget : window->findChildren<QWidget*>()) widget->ensurePolished();
    QApplication::processEvents();
    EXPECT_FALSE(captured.join('\n').contains("Could not parse")) << theme << ": " << captured.join('\n').toStdString();
  }
  // The sheet reached the widgets: labels write in text_sec of the active palette.
  auto* label = new QLabel("y", window.get());
  label->ensurePolished();
  // The loop ended on "grey", so c() reads that palette. The 7 characters are "#" and six digits,
  // and name() gives lower case, hence toLower().
  EXPECT_EQ(label->palette().color(QPalette::WindowText).name(), QString::fromUtf8(c("text_sec").data(), 7).toLower());

  qInstallMessageHandler(previous);
  window.reset();
  // Puts the theme back first and clears the sheet second, since apply_theme sets a sheet of its
  // own.
  apply_theme("dark");
  qApp->setStyleSheet(QString());
  EXPECT_TRUE(seen);
}

TEST(CueColours, TablesByTheme) {
  // Comparing data() pointers shows that the very same table is returned, not an equal copy.
  EXPECT_EQ(get_status_colors("day").data(), STATUS_COLORS_DAY.data());
  EXPECT_EQ(get_cue_type_colors("day").data(), CUE_TYPE_COLORS_DAY.data());
  // "Day" and "DAY" get the dark tables: the theme name is matched with its case.
  for (const char* theme : {"dark", "grey", "Day", "DAY", "blue", ""}) {
    EXPECT_EQ(get_status_colors(theme).data(), STATUS_COLORS_DARK.data()) << theme;
    EXPECT_EQ(get_cue_type_colors(theme).data(), CUE_TYPE_COLORS_DARK.data()) << theme;
  }
  EXPECT_EQ(get_status_colors().data(), STATUS_COLORS_DARK.data());
  EXPECT_EQ(find_colour(get_status_colors("day"), "playing"), "#a0d8a0");
  // A name missing from the table gives an empty text, not a default colour.
  EXPECT_TRUE(find_colour(get_status_colors(), "idle").empty());
  EXPECT_TRUE(find_colour(get_cue_type_colors(), "HTTP").empty());
}

TEST(CueColours, KindsTable) {
  std::set<std::string_view> kinds;
  for (const auto& entry : CUE_TYPE_DATA) {
    kinds.insert(entry.kind);
    EXPECT_NO_THROW(_luminance(entry.colour)) << entry.kind;
    EXPECT_EQ(entry.short_tag.size(), 3u) << entry.kind;
  }
  // The set drops duplicates, so equal sizes mean that no kind is listed twice.
  EXPECT_EQ(kinds.size(), CUE_TYPE_DATA.size());
  for (const char* missing : {"Stream", "VISCA", "ONVIF"}) EXPECT_EQ(find_cue_type(missing), nullptr);
  const CueTypeData* midi = find_cue_type("MIDI");
  ASSERT_NE(midi, nullptr);
  // The red here is cc, or 204, against 200 in the tint.
  EXPECT_EQ(midi->colour, "#cc88ff");
  EXPECT_EQ(midi->tint.red, 200);  // the tint need not equal the colour
  EXPECT_EQ(find_cue_type("Separator")->long_tag, "SÉPAR");
}

}  // namespace
}  // namespace tvx::ui
