/*
 * Drives the identity tab through its widgets and compares three things after each step: the cue's
 * stored fields, what the widgets show, and how often the change signal came. A cue enters with
 * load(); user edits pass through a page door that runs the write, unless the tab is filling its
 * fields. Filling, refreshing and clearing must stay silent, and an edit must write only the field
 * it touched. Colour choices come from scripted prompts in place of a real dialog.
 */
#include "ui/inspector/identity_tab.h"

#include <functional>

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "core/models/cuelist.h"
#include "support/scripted_prompts.h"

namespace tvx::ui {
namespace {

// Border text that tells a marked colour button from the others. It is searched for in the style
// sheets, so it has to match the tab's wording exactly.
constexpr const char* MARKED = "2px solid #f5a623";

// The order of the members matters: the page, layout, prompts and guard must exist before the tab
// that is handed them, and the spy needs the finished tab. The door's lambda captures `this`, so a
// fixture must stay where it was built.
struct IdentityFixture {
  QWidget page;
  QVBoxLayout* layout = new QVBoxLayout(&page);
  test::ScriptedPrompts prompts;
  UpdatingGuard filling;
  // Without a show the door writes at once, unless the tab is filling its fields.
  IdentityTab tab{layout, prompts, &page, filling,
                  PageDoor{[this](const std::function<void()>& write) {
                             // The result tells the caller whether the write ran; during a fill it
                             // is refused.
                             if (filling) return false;
                             write();
                             return true;
                           },
                           [] { return true; }}};
  QSignalSpy changed{&tab, &IdentityTab::cue_changed};

  // Types into a one-line field and presses Return, as the operator does.
  static void type(QLineEdit* field, const QString& text) {
    // Selecting everything first makes the typed text replace the old content, not add to it.
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
  }
};

// A list of three cues numbered by the list itself, the middle one shown.
struct AutoNumberedList {
  // The cues are added without a number, so the list assigns one by position; the middle cue gets
  // `_auto_2`.
  CueList list;
  AutoNumberedList() {
    for (int i = 0; i < 3; ++i) list.add_cue(std::make_shared<Cue>(CueType::SEPARATOR));
  }
  CuePtr middle() const { return list.cues[1]; }
};

// The field shows an automatic number only as a placeholder and its text stays empty. If ticking
// the flag wrote every field back, that empty text would replace `_auto_2` and the cue could no
// longer be found as "2".
TEST(InspectorIdentity, MarkingKeepsTheAutomaticNumber) {
  IdentityFixture f;
  AutoNumberedList shown;
  const CuePtr cue = shown.middle();
  ASSERT_EQ(cue->number, "_auto_2");
  f.tab.load(cue);
  EXPECT_EQ(f.tab.num_edit()->text(), "");
  EXPECT_EQ(f.tab.num_edit()->placeholderText(), "2 (auto)");

  f.tab.flagged_check()->click();

  ASSERT_EQ(f.changed.count(), 1);
  // The signal carries the cue's id, not its number.
  EXPECT_EQ(f.changed.at(0).at(0).toString().toStdString(), cue->id);
  EXPECT_TRUE(cue->flagged);
  EXPECT_EQ(cue->number, "_auto_2");
  EXPECT_EQ(shown.list.get_by_number("2"), cue);  // what a remote GO by number finds
}

// Each edit runs on a fresh tab and cue and may change its own field only. Two traps catch a tab
// that writes everything back: a pre-wait its field could not normally hold, and an `armed` flag
// changed behind the tab's back after loading.
TEST(InspectorIdentity, UntouchedFieldsKeepTheirStoredValues) {
  struct Edit {
    const char* what;
    std::function<void(IdentityFixture&)> make;
  };
  const Edit edits[] = {
      {"name", [](IdentityFixture& f) { IdentityFixture::type(f.tab.name_edit(), "Tonnerre"); }},
      {"number", [](IdentityFixture& f) { IdentityFixture::type(f.tab.num_edit(), " 7 "); }},  // kept as typed
      {"flag", [](IdentityFixture& f) { f.tab.flagged_check()->click(); }},
      {"notes",
       [](IdentityFixture& f) {
         // Moves to the end first so that the "x" lands after the last line, giving "de notesx".
         f.tab.notes_edit()->moveCursor(QTextCursor::End);
         QTest::keyClicks(f.tab.notes_edit(), "x");
       }},
      {"colour", [](IdentityFixture& f) { f.tab.color_button("#b0cdf0")->click(); }},
      {"post-wait", [](IdentityFixture& f) { f.tab.post_wait_spin()->setValue(2.5); }},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.what);
    IdentityFixture f;
    auto cue = std::make_shared<Cue>(CueType::SEPARATOR);
    cue->number = "12";
    cue->name = "Orage";
    cue->notes = "lignes\nde notes";
    cue->pre_wait = 5000.125;  // beyond the field's range and precision
    cue->post_wait = 1.0;
    f.tab.load(cue);
    EXPECT_DOUBLE_EQ(f.tab.pre_wait_spin()->value(), 5000.125);  // shown as stored
    cue->armed = false;  // a collaborator's edit after the fill
    ASSERT_EQ(f.changed.count(), 0);

    edit.make(f);

    // At least one signal: how many a single edit sends is left open here.
    EXPECT_GE(f.changed.count(), 1);
    // Exact comparison on purpose: 5000.125 has an exact binary form, so any rounding or clamping
    // on the way through the field would show.
    EXPECT_EQ(cue->pre_wait, 5000.125);
    EXPECT_FALSE(cue->armed);
    // A std::string, because `==` between two char pointers would compare addresses and not text.
    const std::string what = edit.what;
    EXPECT_EQ(cue->name, what == "name" ? "Tonnerre" : "Orage");
    EXPECT_EQ(cue->flagged, what == "flag");
    EXPECT_EQ(cue->notes, what == "notes" ? "lignes\nde notesx" : "lignes\nde notes");
    EXPECT_EQ(cue->color, what == "colour" ? "#b0cdf0" : "");
    EXPECT_EQ(cue->post_wait, what == "post-wait" ? 2.5 : 1.0);
    EXPECT_EQ(cue->number, what == "number" ? " 7 " : "12");
  }
}

// A stored wait above the usual limit of 3600 widens the field so it can be shown, here 4000. The
// next cue must bring the usual limit and two decimals back, otherwise the wider range would stay
// for cues that do not need it.
TEST(InspectorIdentity, FillsNeverEmitAndAWideWaitFieldNarrowsAgain) {
  IdentityFixture f;
  auto wide = std::make_shared<Cue>(CueType::SEPARATOR);
  wide->post_wait = 4000.0;
  auto plain = std::make_shared<Cue>(CueType::SEPARATOR);
  plain->post_wait = 1.5;
  f.tab.load(wide);
  EXPECT_DOUBLE_EQ(f.tab.post_wait_spin()->value(), 4000.0);
  f.tab.load(plain);
  EXPECT_DOUBLE_EQ(f.tab.post_wait_spin()->maximum(), 3600.0);
  EXPECT_EQ(f.tab.post_wait_spin()->decimals(), 2);

  plain->pre_wait = 0.25;  // changed elsewhere, in the cue table say
  plain->auto_continue = true;
  // Reads the waits and the auto-continue flag again from the cue already loaded, without a
  // signal.
  f.tab.refresh_timing();
  EXPECT_DOUBLE_EQ(f.tab.pre_wait_spin()->value(), 0.25);
  EXPECT_TRUE(f.tab.auto_continue_check()->isChecked());
  // Emptying the fields must not count as an edit: the cue last shown keeps its pre-wait of 0.25.
  f.tab.clear();
  EXPECT_EQ(f.changed.count(), 0);
  EXPECT_EQ(plain->pre_wait, 0.25);
}

// The automatic name has to reach the cue and the field together. If the field kept "Provisoire",
// the screen would disagree with the cue, and a later write of that field could bring the old name
// back.
TEST(InspectorIdentity, AutomaticNameReachesTheNameField) {
  IdentityFixture f;
  auto cue = std::make_shared<Cue>(CueType::SEPARATOR);
  f.tab.load(cue);
  IdentityFixture::type(f.tab.name_edit(), "Provisoire");
  ASSERT_EQ(cue->name, "Provisoire");
  const int before = f.changed.count();

  set_automatic_name(*cue, "tonnerre.wav", f.tab.name_edit());  // a page naming its cue
  EXPECT_EQ(f.tab.name_edit()->text(), "tonnerre.wav");
  EXPECT_EQ(f.changed.count(), before);

  // An edit elsewhere in the tab, to show that it does not carry the earlier name back into the
  // cue.
  QTest::keyClicks(f.tab.notes_edit(), "n");
  EXPECT_EQ(cue->name, "tonnerre.wav");
  EXPECT_EQ(cue->notes, "n");
}

TEST(InspectorIdentity, SwatchesMarkTheStoredColourExactly) {
  struct Case {
    const char* stored;
    const char* marked;  // swatch marked, nullptr for the custom button
  };
  const Case cases[] = {
      {"#b8e8c0", "#b8e8c0"},
      {"", ""},
      {"#123456", nullptr},
      {"#B8E8C0", nullptr},  // the match is exact: upper case is another colour
  };
  IdentityFixture f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    auto cue = std::make_shared<Cue>(CueType::SEPARATOR);
    cue->color = c.stored;
    f.tab.load(cue);
    // Counts the marks over all the presets and the custom button; exactly one is allowed for any
    // stored colour. "No colour" is a preset of its own, found under the empty string.
    int marked = 0;
    for (const CueColourPreset& preset : CUE_COLOR_PRESETS) {
      const QString sheet = f.tab.color_button(preset.colour)->styleSheet();
      const bool is_marked = sheet.contains(MARKED);
      marked += is_marked;
      // The null test must come first, as `marked` is null for the custom cases and is then not
      // compared.
      EXPECT_EQ(is_marked, c.marked != nullptr && QString(preset.colour) == c.marked) << preset.label;
    }
    const QString custom = f.tab.custom_color_button()->styleSheet();
    marked += custom.contains(MARKED);
    EXPECT_EQ(marked, 1);
    // The custom button takes on the stored colour only when no preset matches: "#123456" gives
    // that background with the marked border, while a preset leaves the button transparent with
    // the thin grey border.
    EXPECT_EQ(custom, c.marked ? QString("background-color: transparent; border: 1px solid #555555;")
                               : QString("background-color: %1; border: %2;").arg(c.stored, MARKED));
    EXPECT_EQ(f.tab.custom_color_button()->text(), "Personnalisée…");
  }
  // The last cue loaded was the upper-case one, so this swatch is unmarked here and shows its
  // plain style.
  EXPECT_EQ(f.tab.color_button("#b8e8c0")->styleSheet(),
            "background-color: #b8e8c0; border: 1px solid #555555; border-radius: 3px; padding: 0;");
  f.tab.clear();
  EXPECT_EQ(f.changed.count(), 0);  // filling is never an edit
}

TEST(InspectorIdentity, CustomColourComesFromThePromptsInLowerCase) {
  IdentityFixture f;
  auto cue = std::make_shared<Cue>(CueType::SEPARATOR);
  f.tab.load(cue);

  f.tab.custom_color_button()->click();  // cancelled: the script is empty
  EXPECT_EQ(f.changed.count(), 0);
  // Two answers, used in order by the next two clicks. The first is in upper case and must be
  // stored as "#abcdef"; the second equals a preset once lowered, so the mark goes to that swatch.
  f.prompts.colors = {QColor("#ABCDEF"), QColor("#F0E6A0")};
  f.tab.custom_color_button()->click();
  EXPECT_EQ(cue->color, "#abcdef");
  EXPECT_TRUE(f.tab.custom_color_button()->styleSheet().contains(MARKED));
  f.tab.custom_color_button()->click();  // a preset's colour marks the preset
  EXPECT_EQ(cue->color, "#f0e6a0");
  EXPECT_TRUE(f.tab.color_button("#f0e6a0")->styleSheet().contains(MARKED));
  EXPECT_EQ(f.changed.count(), 2);

  // The cancelled prompt was recorded too, which makes three. A cue without a colour starts the
  // prompt on grey, and the second prompt still does because cancelling stored nothing; the third
  // starts on the colour chosen just before.
  ASSERT_EQ(f.prompts.colors_asked.size(), 3u);
  EXPECT_EQ(f.prompts.colors_asked[0].initial, QColor("#5a5a5a"));
  EXPECT_EQ(f.prompts.colors_asked[1].initial, QColor("#5a5a5a"));
  EXPECT_EQ(f.prompts.colors_asked[2].initial, QColor("#abcdef"));
  EXPECT_EQ(f.prompts.colors_asked[0].title, "Couleur personnalisée");
  EXPECT_EQ(f.prompts.colors_asked[0].parent, &f.page);

  // With no cue, the marks move and nothing is stored or emitted.
  f.tab.clear();
  // The count stays at two and the cue released by clear() keeps its colour, so the tab no longer
  // writes to it.
  f.tab.color_button("#f5b8b8")->click();
  EXPECT_TRUE(f.tab.color_button("#f5b8b8")->styleSheet().contains(MARKED));
  EXPECT_EQ(f.changed.count(), 2);
  EXPECT_EQ(cue->color, "#f0e6a0");
}

}  // namespace
}  // namespace tvx::ui
