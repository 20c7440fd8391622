// The subtitle import without a widget: the file asked through the show's prompts,
// one group inserted where the hooks say, and the messages of an empty, unreadable or
// refused import.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/models/cue_control.h"
#include "core/user_file.h"
#include "i18n/i18n.h"
#include "session/show_prompts.h"
#include "session/subtitle_import.h"
#include "support/scripted_show_prompts.h"
#include "support/test_files.h"

namespace tvx {
namespace {

using testing::write_file;

// Both conversions go through UTF-8 on Linux, so a temporary folder with accents in its path would
// still reach the import intact.
QString q(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

class SubtitleImportTest : public ::testing::Test {
 protected:
  // The hooks capture `this` and read `refuse` and `accept` when called, so a test can flip either
  // flag between two imports without wiring the hooks again. The members declared further down
  // already exist when this body runs.
  SubtitleImportTest() {
    hooks.prompts = &prompts;
    hooks.refused = [this](const QString& action) {
      actions.push_back(action);
      return refuse;
    };
    hooks.surface_id = [] { return std::string(); };
    // An arbitrary position: the first test only checks that this same number reaches `insert`.
    hooks.insert_index = [] { return std::optional<int>(4); };
    // The group is recorded before the answer is given, so `inserted` counts attempts, including
    // those that `accept` turns down.
    hooks.insert = [this](const std::shared_ptr<GroupCue>& group, std::optional<int> index) {
      inserted.push_back({group, index});
      return accept;
    };
    hooks.refresh = [this](const std::string& id) { refreshed.push_back(id); };
    hooks.status = [this](const QString& text, int ms) { statuses.push_back({text, ms}); };
  }

  struct Inserted {
    std::shared_ptr<GroupCue> group;
    std::optional<int> index;
  };
  struct Status {
    QString text;
    int ms;
  };

  testing::TempFolder dir{"tvx-srt"};
  test::ScriptedShowPrompts prompts;
  SubtitleImportHooks hooks;
  bool refuse = false;
  bool accept = true;
  std::vector<QString> actions;
  std::vector<Inserted> inserted;
  std::vector<std::string> refreshed;
  std::vector<Status> statuses;
};

TEST_F(SubtitleImportTest, AFileBecomesOneGroupInsertedAtTheIndexGiven) {
  write_file(dir / "acte1.fr.srt",
             "1\n00:00:01,000 --> 00:00:02,000\nUn\n\n2\n00:00:03,000 --> 00:00:04,000\nDeux\n\n");
  prompts.paths = {q(dir / "acte1.fr.srt")};
  // The result counts subtitles, not groups: two entries in the file give 2, though a single group
  // is inserted.
  EXPECT_EQ(import_subtitles(hooks), 2);
  ASSERT_EQ(prompts.files.size(), 1u);
  EXPECT_EQ(prompts.files[0].kind, QStringLiteral("open"));
  EXPECT_EQ(prompts.files[0].caption, i18n::tr("Importer des sous-titres (.srt)..."));
  EXPECT_EQ(prompts.files[0].filter,
            QStringLiteral("SubRip (*.srt);;") + i18n::tr("Tous les fichiers") + QStringLiteral(" (*)"));
  EXPECT_EQ(actions, std::vector<QString>{QStringLiteral("importer des sous-titres")});
  ASSERT_EQ(inserted.size(), 1u);
  const std::shared_ptr<GroupCue> group = inserted[0].group;
  EXPECT_EQ(inserted[0].index, 4);
  // Only the last extension goes: "acte1.fr.srt" keeps its language mark and becomes "acte1.fr".
  EXPECT_EQ(group->name, "acte1.fr");
  ASSERT_EQ(group->children.size(), 2u);
  EXPECT_EQ(group->children[0]->name, "Un");
  EXPECT_EQ(group->children[1]->name, "Deux");
  // One refresh for the whole import, with the group's id and none for its children.
  EXPECT_EQ(refreshed, std::vector<std::string>{group->id});
  ASSERT_EQ(statuses.size(), 1u);
  EXPECT_EQ(statuses[0].text, i18n::tr("Sous-titres importés :") + QStringLiteral(" 2"));
  EXPECT_EQ(statuses[0].ms, 5000);
  EXPECT_TRUE(prompts.messages.empty());

  // A path given asks for none; a group the bus refuses is neither refreshed nor told.
  accept = false;
  EXPECT_EQ(import_subtitles(hooks, q(dir / "acte1.fr.srt")), std::nullopt);
  EXPECT_EQ(prompts.files.size(), 1u);
  // The recorders are not cleared between the two imports. The refused group is the second entry
  // here, while the refresh and status counts stay at the 1 left by the accepted import.
  EXPECT_EQ(inserted.size(), 2u);
  EXPECT_EQ(refreshed.size(), 1u);
  EXPECT_EQ(statuses.size(), 1u);

  // A name that is nothing but an extension is kept whole, so the group does not end up without a
  // name.
  EXPECT_EQ(subtitle_group_name(QStringLiteral("/x/.srt")), QStringLiteral(".srt"));
  EXPECT_EQ(subtitle_group_name(QStringLiteral("/x/plain")), QStringLiteral("plain"));
}

TEST_F(SubtitleImportTest, EmptyUnreadableCancelledOrRefusedImportsInsertNothing) {
  write_file(dir / "empty.srt", "no subtitles here");
  // One answer per call, in this order: a file with no subtitle in it, a path never written, then
  // a null string standing for a cancelled dialog. The message indexes below depend on that order.
  prompts.paths = {q(dir / "empty.srt"), q(dir / "gone.srt"), QString()};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(import_subtitles(hooks), std::nullopt);
  ASSERT_EQ(prompts.messages.size(), 2u);  // the cancelled dialog tells nothing
  // A file that was read but held nothing is a warning; one that could not be read is critical.
  EXPECT_EQ(prompts.messages[0].icon, ShowQuestion::Icon::Warning);
  EXPECT_EQ(prompts.messages[0].title, i18n::tr("Importer des sous-titres (.srt)..."));
  EXPECT_EQ(prompts.messages[0].text, i18n::tr("Aucun sous-titre trouvé dans ce fichier."));
  EXPECT_EQ(prompts.messages[1].icon, ShowQuestion::Icon::Critical);
  EXPECT_EQ(prompts.messages[1].title, i18n::tr("Erreur"));
  EXPECT_TRUE(prompts.messages[1].text.startsWith(i18n::tr("Impossible d'importer :") + QStringLiteral("\n")));
  // The 1 is the line break, so a greater size means that some reason follows it. Its wording is
  // left open.
  EXPECT_GT(prompts.messages[1].text.size(), i18n::tr("Impossible d'importer :").size() + 1);

  // The refusal has to come before the dialog: the file count stays at the 3 of the loop above.
  refuse = true;
  EXPECT_EQ(import_subtitles(hooks), std::nullopt);
  EXPECT_EQ(prompts.files.size(), 3u);  // nothing more asked
  EXPECT_EQ(prompts.messages.size(), 2u);
  EXPECT_TRUE(inserted.empty());
  EXPECT_TRUE(statuses.empty());
}

// A file past the reader's cap is refused before it is read, with the reason in the
// operator's language; a file at the cap is read.
TEST_F(SubtitleImportTest, AFileBeyondTheCapIsRefusedWithItsReason) {
  const std::filesystem::path huge = dir / "huge.srt";
  write_file(huge, "1\n00:00:01,000 --> 00:00:02,000\nUn\n\n");
  // The valid subtitle stays at the head of the file and zero bytes fill the rest, so size alone
  // can cause the refusal.
  std::filesystem::resize_file(huge, MAX_SUBTITLE_FILE_BYTES + 1);  // sparse: no disk used
  EXPECT_EQ(import_subtitles(hooks, q(huge)), std::nullopt);
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0].text,
            i18n::tr("Impossible d'importer :") + QStringLiteral("\n") + i18n::tr("Le fichier est trop grand"));
  EXPECT_TRUE(inserted.empty());
  // One byte less brings the same file exactly to the cap, which is inclusive. The zero padding
  // adds no subtitle, hence the count of 1.
  std::filesystem::resize_file(huge, MAX_SUBTITLE_FILE_BYTES);
  EXPECT_EQ(import_subtitles(hooks, q(huge)), 1);
}

}  // namespace
}  // namespace tvx
