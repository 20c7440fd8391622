// The group page offscreen: mode, children made from files, removal, opening a child.
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include "core/models/enum_values.h"
#include "core/models/cue_messages.h"
#include "ui/inspector_control/group_page.h"
#include "control_page_fixture.h"

namespace tvx::ui::testing {
namespace {

using GroupPage = ControlPageFixture;

// Collects the row texts from top to bottom, so one comparison covers the content, the order and
// the number of rows.
std::vector<QString> rows(const QListWidget& list) {
  std::vector<QString> texts;
  for (int i = 0; i < list.count(); ++i) texts.push_back(list.item(i)->text());
  return texts;
}

TEST_F(GroupPage, ModeChoiceWritesTheMode) {
  auto group = add(make<GroupCue>("Acte"));
  show(group);
  auto* mode = field<QComboBox>(group_field::MODE);
  EXPECT_EQ(mode->currentIndex(), 0);
  mode->setCurrentIndex(1);
  EXPECT_EQ(group->mode, GroupMode::SIMULTANEOUS);
  EXPECT_EQ(count(), 1);
  // Showing the group again checks that the combo is set from the stored mode and not left at the
  // last choice.
  show(group);
  EXPECT_EQ(field<QComboBox>(group_field::MODE)->currentIndex(), 1);
}

TEST_F(GroupPage, FilesOfMixedKindsBecomeChildrenOfTheirKind) {
  auto group = add(make<GroupCue>("Acte"));
  show(group);
  // This is the answer the file dialog will give. Of the six paths, notes.txt and readme match no
  // cue kind and are skipped. Intro.WAV is still taken as audio, so the extension's case does not
  // matter.
  prompts.path_lists.push_back({"/show/Intro.WAV", "/show/notes.txt", "/show/scene.final.mov", "/show/still.tif",
                                "/show/take.aiff", "/show/readme"});
  field<QPushButton>(group_field::ADD)->click();

  ASSERT_EQ(prompts.files.size(), 1u);
  EXPECT_EQ(prompts.files[0].kind, QStringLiteral("open_files"));
  EXPECT_EQ(prompts.files[0].caption, QStringLiteral("Ajouter des fichiers"));
  // The entry for all files comes last in the filter, which is how a path of no known kind can
  // reach the page at all.
  EXPECT_TRUE(prompts.files[0].filter.endsWith(QStringLiteral(";;Tous les fichiers (*)")));
  const struct {
    CueType kind;
    const char* name;
    const char* path;
  } expected[] = {{CueType::AUDIO, "Intro", "/show/Intro.WAV"},
                  {CueType::VIDEO, "scene.final", "/show/scene.final.mov"},
                  {CueType::IMAGE, "still", "/show/still.tif"},
                  {CueType::AUDIO, "take", "/show/take.aiff"}};
  // The children keep the order of the chosen paths. Their names lose the last extension alone, so
  // scene.final.mov becomes "scene.final".
  ASSERT_EQ(group->children.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const CuePtr& child = group->children[i];
    EXPECT_EQ(child->cue_type, expected[i].kind) << i;
    EXPECT_EQ(child->name, expected[i].name) << i;
    EXPECT_EQ(child->number, "") << i;
    EXPECT_EQ(group_child_text(*child), QString::fromUtf8(child->icon().data()) + QStringLiteral("  ") +
                                            QString::fromUtf8(expected[i].name) + QStringLiteral("  - ") +
                                            QString::fromUtf8(expected[i].path).section(u'/', -1))
        << i;
  }
  EXPECT_EQ(std::dynamic_pointer_cast<AudioCue>(group->children[0])->file_path, "/show/Intro.WAV");
  // Four children come from one choice of files and are announced once.
  EXPECT_EQ(count(), 1);
  auto* list = field<QListWidget>(group_field::LIST);
  ASSERT_EQ(list->count(), 4);
  // Each row carries the id of its child, here compared for the third row.
  EXPECT_EQ(list->item(2)->data(Qt::UserRole).toString().toStdString(), group->children[2]->id);

  // A cancelled dialog adds nothing and announces nothing.
  field<QPushButton>(group_field::ADD)->click();
  EXPECT_EQ(group->children.size(), 4u);
  EXPECT_EQ(count(), 1);
}

// Calls the text function directly, without a page. A path with backslashes is cut to its file
// name as well, a group without a name reads "Groupe", and cues without a file end after the name.
TEST_F(GroupPage, ChildLinesNameTheFileWhateverTheSeparator) {
  auto windows = make<AudioCue>("Pluie");
  windows->file_path = "C:\\sons\\pluie.wav";
  auto nested = make<GroupCue>();
  auto midi = make<MidiCue>("Console");
  const auto icon = [](const CuePtr& cue) { return QString::fromUtf8(cue->icon().data()); };
  EXPECT_EQ(group_child_text(*windows), icon(windows) + QStringLiteral("  Pluie  - pluie.wav"));
  EXPECT_EQ(group_child_text(*nested), icon(nested) + QStringLiteral("  Groupe"));
  EXPECT_EQ(group_child_text(*midi), icon(midi) + QStringLiteral("  Console"));
}

TEST_F(GroupPage, RemovesTheCurrentChildOnly) {
  auto group = make<GroupCue>("Acte");
  auto a = make<AudioCue>("A");
  auto b = make<AudioCue>("B");
  // The children are set before the group is shown, so they are not counted as edits.
  group->children = {a, b};
  add(group);
  show(group);
  auto* list = field<QListWidget>(group_field::LIST);
  auto* remove = field<QPushButton>(group_field::REMOVE);
  // The list opens with no current row, and the button must then leave the group alone and
  // announce nothing.
  remove->click();  // no current row
  EXPECT_EQ(group->children.size(), 2u);
  EXPECT_EQ(count(), 0);
  list->setCurrentRow(0);
  remove->click();
  ASSERT_EQ(group->children.size(), 1u);
  // Compares the pointers: the child that remains is the same object, not a copy of it.
  EXPECT_EQ(group->children[0], b);
  EXPECT_EQ(rows(*list), std::vector<QString>{QString::fromUtf8(b->icon().data()) + QStringLiteral("  B")});
  EXPECT_EQ(count(), 1);
}

TEST_F(GroupPage, DoubleClickingAChildShowsIt) {
  auto group = make<GroupCue>("Acte");
  auto child = make<AudioCue>("Enfant");
  group->children = {child};
  add(group);
  show(group);
  auto* list = field<QListWidget>(group_field::LIST);
  // Sends the view's own signal with the index of the first row, so no mouse event or visible
  // window is needed.
  emit list->doubleClicked(list->model()->index(0, 0));
  EXPECT_EQ(panel->current_cue(), child);
  // Runs the deletions Qt has postponed until control returns to the event loop, so the lookup
  // below does not meet a widget of the old page that is merely waiting to go.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(panel->page_widget(group_field::LIST), nullptr);
  // Moving to the child is navigation and must not count as an edit.
  EXPECT_EQ(count(), 0);
}

}  // namespace
}  // namespace tvx::ui::testing
