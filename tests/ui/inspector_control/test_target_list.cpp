// The control cues' target lists as functions over real cue lists, without widgets.
#include <QString>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/models/cue_control.h"
#include "core/models/cue_media.h"
#include "core/models/cue_messages.h"
#include "core/project.h"
#include "ui/inspector_control/target_list.h"

namespace tvx::ui {
namespace {

// Builds cue lists in memory and compares the rows offered for a control cue's target, then the
// choice and lookup of the cue list that target lives in. The first test walks one nested show
// with three filters; each row pairs a display text with the id to store, and the leading row has
// an empty id for no target. The second does the same for cue lists, where an empty, unknown or
// unsearchable id leads back to the list being shown. Expected rows take icons and ids from the
// cues themselves, so only number, indentation and name are spelled out.
QString line(const CuePtr& cue, const char* text) { return QString::fromUtf8(text) + QString::fromUtf8(cue->icon().data()); }

// 1 Intro (audio), 2 a group [stop, unnamed audio, a group [unnamed video]], a
// separator numbered automatically, an OSC cue, a fade, a wait, a go-to.
struct Show {
  // The members declared below are already constructed when this body runs, so the groups can be
  // filled here. The order of children and of the add_cue calls is the order of the expected rows.
  Show() {
    intro->name = "Intro";
    intro->number = "1";
    outer->number = "2";
    outer->children = {stop, inner_audio, inner};
    inner->children = {deep_video};
    fade->name = "Fondu";
    fade->number = "4";
    osc->name = "Lumières";
    osc->number = "5";
    for (const CuePtr& cue : CueVector{intro, outer, separator, fade, osc, wait, go_to}) list.add_cue(cue);
  }
  CueList list;
  CuePtr intro = std::make_shared<AudioCue>();
  std::shared_ptr<GroupCue> outer = std::make_shared<GroupCue>();
  CuePtr stop = std::make_shared<StopCue>();
  CuePtr inner_audio = std::make_shared<AudioCue>();
  std::shared_ptr<GroupCue> inner = std::make_shared<GroupCue>();
  CuePtr deep_video = std::make_shared<VideoCue>();
  CuePtr separator = create_cue(CueType::SEPARATOR);
  CuePtr fade = std::make_shared<FadeCue>();
  CuePtr osc = std::make_shared<OscCue>();
  CuePtr wait = std::make_shared<WaitCue>();
  CuePtr go_to = std::make_shared<GoToCue>();
};

TEST(TargetList, ChoicesByFilterOverNestedGroups) {
  const Show s;
  // The separator is given no number above; the rows below spell it "[3]", so a different
  // automatic number stops the test here.
  ASSERT_EQ(CueList::display_number(*s.separator), "3");
  const TargetChoice none{QStringLiteral("(aucune)"), QString()};
  const auto choice = [](const CuePtr& cue, const char* text) {
    return TargetChoice{line(cue, text), QString::fromStdString(cue->id)};
  };
  // Children are indented two blanks per level, so the video two groups down gets four. It keeps
  // them in the fade rows even though its groups are filtered out. The stop, wait and go-to cues
  // appear under none of the filters, and the go-to rows leave out all children.
  const struct {
    const char* name;
    TargetFilter filter;
    std::vector<TargetChoice> expected;
  } cases[] = {
      {"stop, play, pause",
       CONTROL_TARGETS,
       {none, choice(s.intro, "[1] Intro  "), choice(s.outer, "[2] Groupe  "), choice(s.inner_audio, "  Audio  "),
        choice(s.inner, "  Groupe  "), choice(s.deep_video, "    Vidéo  "),
        choice(s.separator, "[3] Séparateur  "), choice(s.fade, "[4] Fondu  "), choice(s.osc, "[5] Lumières  ")}},
      {"go-to",
       GOTO_TARGETS,
       {none, choice(s.intro, "[1] Intro  "), choice(s.outer, "[2] Groupe  "), choice(s.separator, "[3] Séparateur  "),
        choice(s.fade, "[4] Fondu  "), choice(s.osc, "[5] Lumières  ")}},
      {"fade",
       FADE_TARGETS,
       {none, choice(s.intro, "[1] Intro  "), choice(s.inner_audio, "  Audio  "),
        choice(s.deep_video, "    Vidéo  ")}},
  };
  // The choices read as shown; each number and name is isolated from the others.
  const auto plain = [](std::vector<TargetChoice> choices) {
    // U+2068 and U+2069 are the invisible Unicode marks that isolate a piece of text from the
    // writing direction around it. The vector is taken by value, so only a copy is stripped.
    for (TargetChoice& choice : choices) choice.text.remove(QChar(0x2068)).remove(QChar(0x2069));
    return choices;
  };
  for (const auto& c : cases) EXPECT_EQ(plain(target_choices(s.list, c.filter)), c.expected) << c.name;
  // Checks the raw text, since the comparison above would also pass with no marks at all. Row 0 is
  // "(aucune)", so row 1 is the intro.
  EXPECT_TRUE(target_choices(s.list, CONTROL_TARGETS)[1].text.startsWith(QStringLiteral("[") + QChar(0x2068) +
                                                                         QStringLiteral("1") + QChar(0x2069)));
  EXPECT_EQ(std::string(s.separator->icon()), "?");
}

TEST(TargetList, CueListsButTheShownOneAndTheirResolution) {
  CueListMap all;
  auto main = std::make_shared<CueList>();
  auto balcony = std::make_shared<CueList>();
  balcony->name = "Balcon";
  auto unnamed = std::make_shared<CueList>();
  // With its name emptied, the list is offered under its id, here "c".
  unnamed->name.clear();
  all.set("main", main);
  all.set("b", balcony);
  all.set("c", unnamed);
  const TargetChoice current{QStringLiteral("(liste courante)"), QString()};

  EXPECT_EQ(cuelist_choices(&all, main.get()),
            (std::vector<TargetChoice>{current, {QStringLiteral("Balcon"), QStringLiteral("b")},
                                       {QStringLiteral("c"), QStringLiteral("c")}}));
  // With the balcony shown, "main" takes the place right after the current-list row, because
  // choices follow the order in which lists were added.
  EXPECT_EQ(cuelist_choices(&all, balcony.get()).at(1).id, QStringLiteral("main"));
  EXPECT_EQ(cuelist_choices(nullptr, main.get()), std::vector<TargetChoice>{current});

  const struct {
    const char* id;
    const CueListMap* lists;
    // An id that finds nothing, or a missing map, must still give a usable list: "deleted"
    // resolves to main, and so does "b" without a map.
    CueListPtr expected;
  } cases[] = {{"", &all, main}, {"b", &all, balcony}, {"deleted", &all, main}, {"b", nullptr, main}};
  for (const auto& c : cases) EXPECT_EQ(resolve_target_list(c.lists, c.id, main), c.expected) << c.id;
}

}  // namespace
}  // namespace tvx::ui
