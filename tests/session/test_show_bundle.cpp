// The bundle without a window: names, the parent folder and the existing-folder
// question asked through the show's prompts, the copy on its worker reported by
// signals, the README and the folder icon, failures and cancelling; real files in
// temporary folders.
#include <gtest/gtest.h>

#include <QDate>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/models/cue_media.h"
#include "core/models/cuelist.h"
#include "core/project.h"
#include "core/project_bundle.h"
#include "i18n/i18n.h"
#include "session/show_bundle.h"
#include "support/playback_fixture.h"
#include "support/scripted_show_prompts.h"
#include "support/test_files.h"

namespace tvx {
namespace {

using testing::read_file;
using testing::write_file;

// Checks a bundle from the operator's answers to the files on disk. The name and README helpers
// are tested as plain functions. The fixture then drives ShowBundle::run(), which asks for the
// names, then the parent folder, then, if the target already holds files, whether to go on, and
// returns false when an answer stops it. After a true return the copy goes on in the background
// and ends with the finished signal, so a test must call wait() before it looks at the result or
// the folder.
QString q(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

TEST(BundleNames, ProposedFromTheShowFileAndCompletedFromTheFields) {
  const BundleNames unsaved = ShowBundle::proposed_names(QString());
  EXPECT_EQ(unsaved.folder, QStringLiteral("MonSpectacle_bundle"));
  EXPECT_EQ(unsaved.file, QStringLiteral("MonSpectacle"));
  // Only the last extension is dropped, so the inner dot of Gala.v2 survives in both names.
  const BundleNames gala = ShowBundle::proposed_names(QStringLiteral("/shows/Gala.v2.tvx"));
  EXPECT_EQ(gala.folder, QStringLiteral("Gala.v2_bundle"));
  EXPECT_EQ(gala.file, QStringLiteral("Gala.v2"));
  // The first row gains the missing extension. The second loses the spaces around its folder name
  // and keeps .TVX, since the extension is matched whatever its case. In the third, blank fields
  // fall back to the proposal, and the file name still gets its .tvx.
  const std::pair<BundleNames, BundleNames> cases[] = {
      {{"Gala_bundle", "Gala"}, {"Gala_bundle", "Gala.tvx"}},
      {{" x ", "Gala.TVX"}, {"x", "Gala.TVX"}},
      {{"", "   "}, {"Gala.v2_bundle", "Gala.v2.tvx"}},
  };
  for (const auto& [typed, expected] : cases) {
    const BundleNames out = ShowBundle::final_names(typed, gala);
    EXPECT_EQ(out.folder, expected.folder) << typed.folder.toStdString();
    EXPECT_EQ(out.file, expected.file) << typed.file.toStdString();
  }
}

TEST(BundleReadme, NamesTheFileAndTheMediaCount) {
  // The heading drops the extension while the instructions quote the full file name. The year is
  // an argument, which keeps the expected text fixed.
  EXPECT_EQ(bundle_readme("Gala.tvx", 0, 2026),
            "Bundle Torvaline - Gala\n" + std::string(40, '=') +
                "\n\nMedias : 0\n\nOuvrir : lancer Torvaline, puis Fichier > Ouvrir et choisir 'Gala.tvx' dans ce "
                "dossier.\n\n2026 Kestrovane - Torvaline\n");
}

class ShowBundleTest : public ::testing::Test {
 protected:
  ShowBundleTest() {
    // Giving bundle as the context object makes Qt run the handlers on its thread, so the lists
    // below are filled on the test's thread and need no lock.
    QObject::connect(&bundle, &ShowBundle::started, &bundle, [this](const QString& f) { started.push_back(f); });
    QObject::connect(&bundle, &ShowBundle::progressed, &bundle, [this](int p) { progress.push_back(p); });
    QObject::connect(&bundle, &ShowBundle::logged, &bundle, [this](const QString& l) { log.push_back(l); });
    QObject::connect(&bundle, &ShowBundle::finished, &bundle, [this](bool ok, const QString& error) {
      result = ok;
      failure = error;
    });
  }

  // Runs the bundle with the names typed and the parent folder chosen.
  bool run(BundleNames names, const std::filesystem::path& parent, const QString& show_path = QString()) {
    // The scripted answers are replaced, not added to, so each run starts with one naming answer
    // and one folder answer and nothing left over from an earlier run.
    prompts.names = {std::move(names)};
    prompts.paths = {q(parent)};
    started.clear();
    progress.clear();
    log.clear();
    // An empty result means the copy has not finished. If the previous outcome stayed here, wait()
    // would return at once with it.
    result.reset();
    return bundle.run(project, show_path);
  }
  bool wait() { return testing::pump_until([&] { return result.has_value(); }); }

  std::shared_ptr<AudioCue> sound(const std::filesystem::path& path) {
    auto cue = std::make_shared<AudioCue>();
    cue->file_path = path.string();
    // Added to the project's main list, so every later run in the same test copies this file as
    // well.
    project.cuelist().cues.push_back(cue);
    return cue;
  }

  testing::TempFolder dir{"tvx-bundle"};
  testing::TempFolder assets{"tvx-bundle-assets"};
  test::ScriptedShowPrompts prompts;
  Project project;
  // Built from prompts and assets, which must therefore be declared above it. As members are
  // destroyed in reverse order, both also outlive it.
  ShowBundle bundle{prompts, assets.path()};
  std::vector<QString> started;
  std::vector<int> progress;
  std::vector<QString> log;
  std::optional<bool> result;
  QString failure;
};

TEST_F(ShowBundleTest, CopiesEveryListsMediaIntoSortedFoldersWithTheReadmeAndIcon) {
  std::filesystem::create_directories(dir / "m1");
  std::filesystem::create_directories(dir / "m2");
  write_file(dir / "m1" / "Song.wav", "one");
  write_file(dir / "m2" / "song.WAV", "two");  // same name, another case: a collision
  write_file(dir / "m1" / "pic.png", "png");
  write_file(assets / "icon.ico", "ico");
  const auto a = sound(dir / "m1" / "Song.wav");
  auto img = std::make_shared<ImageCue>();
  img->file_path = (dir / "m1" / "pic.png").string();
  project.cuelist().cues.push_back(img);
  // A second list, which is not the main one, shows that the copy covers the whole project. Its
  // song comes after the main list's, so it is the one renamed.
  auto side = std::make_shared<CueList>();
  auto b = std::make_shared<AudioCue>();
  b->file_path = (dir / "m2" / "song.WAV").string();
  side->cues.push_back(b);
  project.cuelists.set("side", side);
  std::filesystem::create_directories(dir / "out");

  ASSERT_TRUE(run({" ", ""}, dir / "out", QStringLiteral("/shows/Gala.tvx")));  // empty fields: the proposal
  EXPECT_TRUE(bundle.running());
  ASSERT_EQ(prompts.names_proposed.size(), 1u);
  EXPECT_EQ(prompts.names_proposed[0].folder, QStringLiteral("Gala_bundle"));
  EXPECT_EQ(prompts.names_proposed[0].file, QStringLiteral("Gala"));
  ASSERT_EQ(prompts.files.size(), 1u);
  EXPECT_EQ(prompts.files[0].kind, QStringLiteral("folder"));
  EXPECT_EQ(prompts.files[0].caption, QStringLiteral("Emplacement du bundle"));
  const auto out = dir / "out" / "Gala_bundle";
  // Checked before any wait: started is emitted while run() is still executing, not later from the
  // event loop.
  EXPECT_EQ(started, std::vector<QString>{q(out)});
  EXPECT_EQ(bundle.bundle_folder(), out);
  // Called on bundle directly, because the fixture's run() would clear the records and the result
  // of the copy under way.
  EXPECT_FALSE(bundle.run(project, QString()));  // one copy at a time
  ASSERT_TRUE(wait());
  ASSERT_TRUE(*result) << failure.toStdString();
  EXPECT_FALSE(bundle.running());
  EXPECT_TRUE(prompts.questions.empty());

  for (const char* sub : {"audio", "video", "images", "autres"}) EXPECT_TRUE(std::filesystem::is_directory(out / sub));
  EXPECT_EQ(read_file(out / "images" / "pic.png"), "png");
  EXPECT_EQ(read_file(out / "audio" / "Song.wav"), "one");  // the main list comes first
  // Song.wav and song.WAV would be one file on a disk that ignores case. The later one takes the
  // suffix _1 and keeps its own spelling.
  EXPECT_EQ(read_file(out / "audio" / "song_1.WAV"), "two");
  const Project written = Project::load(out / "Gala.tvx");
  // The written show names its media relative to the bundle folder, so the folder can be moved as
  // a whole.
  EXPECT_EQ(*file_path_of(*written.cuelist().cues[1]), "images/pic.png");
  EXPECT_EQ(read_file(out / "icon.ico"), "ico");
  EXPECT_EQ(read_file(out / "desktop.ini"), "[.ShellClassInfo]\nIconResource=icon.ico,0\nIconIndex=0\n");
  EXPECT_EQ(read_file(out / "README.txt"), bundle_readme("Gala.tvx", 3, QDate::currentDate().year()));

  // Progress: 5 once the folders exist, one step per file, 85 before the show file.
  EXPECT_EQ(progress, (std::vector<int>{5, 30, 55, 80, 85}));
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), QStringLiteral("Medias trouves : 3"));
  EXPECT_EQ(log.back(), QStringLiteral("\nBundle créé dans :\n") + q(out));
  // The show itself is untouched.
  EXPECT_EQ(*file_path_of(*project.cuelist().cues[0]), a->file_path);
}

TEST_F(ShowBundleTest, AnExistingFolderWithFilesIsWrittenOnlyWhenTheOperatorSaysSo) {
  const auto out = dir / "Show_bundle";
  // Cancelled naming or folder dialog: nothing further is asked, nothing written.
  prompts.names = {std::nullopt};
  EXPECT_FALSE(bundle.run(project, QString()));
  EXPECT_TRUE(prompts.files.empty());
  // An empty parent path plays the cancelled folder dialog. The names were given this time, so
  // run() gets one step further than above before it stops.
  EXPECT_FALSE(run({"Show_bundle", "Show"}, std::filesystem::path()));
  EXPECT_TRUE(prompts.questions.empty());
  EXPECT_TRUE(started.empty());

  std::filesystem::create_directories(out);
  ASSERT_TRUE(run({"Show_bundle", "Show"}, dir.path()));  // empty folder: no question
  ASSERT_TRUE(wait());
  EXPECT_TRUE(prompts.questions.empty());
  EXPECT_TRUE(std::filesystem::exists(out / "Show.tvx"));

  // The copy just made already left files in the folder. This text serves as a marker that tells
  // whether the README is written again.
  write_file(out / "README.txt", "mine");
  for (const int answer : {1, -1}) {  // "Annuler", or the box closed
    prompts.answers = {answer};
    EXPECT_FALSE(run({"Show_bundle", "Show"}, dir.path()));
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(read_file(out / "README.txt"), "mine");
  }
  // One question for each of the two refused runs; the earlier runs asked none.
  ASSERT_EQ(prompts.questions.size(), 2u);
  const ShowQuestion& asked = prompts.questions[0];
  EXPECT_EQ(asked.title, i18n::tr("Créer un bundle"));
  EXPECT_EQ(asked.text, i18n::tr("Ce dossier existe déjà et n'est pas vide : les fichiers de même nom y seront "
                                 "remplacés. Continuer ?") +
                            QStringLiteral("\n") + q(out));
  ASSERT_EQ(asked.buttons.size(), 2u);
  EXPECT_EQ(asked.buttons[0].text, i18n::tr("Créer"));
  EXPECT_EQ(asked.buttons[0].role, ShowQuestion::Role::Accept);
  EXPECT_EQ(asked.buttons[1].text, i18n::tr("Annuler"));
  EXPECT_EQ(asked.buttons[1].role, ShowQuestion::Role::Reject);
  // Button 1 is the refusal, so confirming the box by habit replaces no file.
  EXPECT_EQ(asked.default_button, 1);
  EXPECT_EQ(asked.icon, ShowQuestion::Icon::Warning);

  // Answers are button indexes, so 0 is the button that goes ahead.
  prompts.answers = {0};
  ASSERT_TRUE(run({"Show_bundle", "Show"}, dir.path()));
  ASSERT_TRUE(wait());
  EXPECT_TRUE(*result);
  EXPECT_NE(read_file(out / "README.txt"), "mine");
}

TEST_F(ShowBundleTest, FailuresAndCancellingEndWithoutTheReadme) {
  write_file(dir / "blocker", "a file where the bundle folder should go");
  // The parent is a regular file, so no folder can be made under it. run() still returns true:
  // this failure comes later, through finished, and not as a return value.
  ASSERT_TRUE(run({"b", "b"}, dir / "blocker"));
  ASSERT_TRUE(wait());
  EXPECT_FALSE(*result);
  EXPECT_FALSE(failure.isEmpty());
  EXPECT_EQ(log.back(), QStringLiteral("\nERREUR : ") + failure);
  EXPECT_FALSE(bundle.running());

  // Cancelled as the copy starts: it stops before the first file.
  for (int i = 0; i < 3; ++i) {
    write_file(dir / ("f" + std::to_string(i) + ".wav"), "x");
    sound(dir / ("f" + std::to_string(i) + ".wav"));
  }
  // Connected only now, so the failing run above was not cancelled too. From here on, every
  // started signal asks for a cancel.
  QObject::connect(&bundle, &ShowBundle::started, &bundle, [this] { bundle.cancel(); });
  std::filesystem::create_directories(dir / "c");
  ASSERT_TRUE(run({"b", "b"}, dir / "c"));
  ASSERT_TRUE(wait());
  EXPECT_FALSE(*result);
  EXPECT_FALSE(failure.isEmpty());
  // The subfolders are made before the cancel takes effect, so audio exists and is empty. is_empty
  // would throw if the folder were missing.
  EXPECT_TRUE(std::filesystem::is_empty(dir / "c" / "b" / "audio"));
  EXPECT_FALSE(std::filesystem::exists(dir / "c" / "b" / "README.txt"));
  // The show file comes after the media, so a cancelled copy leaves no show that points to files
  // it does not have.
  EXPECT_FALSE(std::filesystem::exists(dir / "c" / "b" / "b.tvx"));
}

}  // namespace
}  // namespace tvx
