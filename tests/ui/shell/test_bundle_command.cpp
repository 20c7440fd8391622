// The bundle command: names, the existing-folder question, the copy on its worker with
// the progress window, name collisions, the README and the folder icon, failures and
// cancelling; real files in temporary folders.
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "core/models/cue_media.h"
#include "core/project_bundle.h"
#include "support/project_window_fixture.h"
#include "ui/shell/bundle_command.h"
#include "session/show_session.h"
#include "session/show_file.h"

namespace tvx::ui {
namespace {

using testing::read_file;
using testing::write_file;

// Each test fills a temporary folder with small media files, starts the window's bundle command
// through run(), pumps events with wait() until the command reports its end, then checks the
// written folder and the progress window. The command's signals feed two fixture fields, the
// progress steps and the outcome, which run() empties before each start. The order run(), checks
// on the running window, wait(), checks on the result matters: nothing in the tests pumps events
// for the command's end before wait().
class BundleCommandTest : public ProjectWindowTest {
 protected:
  // Runs the command with the given names; the parent folder comes from the prompts.
  bool run(MainWindow& w, BundleCommand::Names names = {}) {
    BundleCommand& bundle = w.bundle();
    // Captures the names by value, since the hook stays on the command after run() returns. An
    // empty folder name accepts whatever the command proposes.
    bundle.ask_names = [names](const BundleCommand::Names& proposed) {
      return std::optional<BundleCommand::Names>(names.folder.isEmpty() ? proposed : names);
    };
    progress.clear();
    // A test may call run() several times on the same command. Connecting again each time would
    // record every progress step twice.
    if (!connected) {
      QObject::connect(&bundle, &BundleCommand::progressed, &bundle, [this](int p) { progress.push_back(p); });
      QObject::connect(&bundle, &BundleCommand::finished, &bundle, [this](bool ok, const QString&) { result = ok; });
      connected = true;
    }
    // Without this, a second run would find the previous outcome still set and wait() would return
    // at once.
    result.reset();
    w.session().file().make_bundle();
    return bundle.running();
  }
  // True means the command ended, not that it succeeded: a failed or cancelled run also sets the
  // result, so callers check its value separately.
  bool wait() { return testing::pump_until([&] { return result.has_value(); }); }
  // Disabled, and drawn otherwise than when it is enabled: the style sheet gives a
  // disabled button a look of its own.
  static ::testing::AssertionResult shown_disabled(QPushButton* button) {
    if (button->isEnabled()) return ::testing::AssertionFailure() << button->text().toStdString() << " is enabled";
    const QImage off = button->grab().toImage();
    // Enabled only long enough to take the reference picture, then put back, so later checks and
    // clicks meet the state the command had set.
    button->setEnabled(true);
    const QImage on = button->grab().toImage();
    button->setEnabled(false);
    if (off == on) return ::testing::AssertionFailure() << button->text().toStdString() << " looks enabled";
    return ::testing::AssertionSuccess();
  }

  std::vector<int> progress;
  // Empty until the command finishes, then true or false, which keeps "still running" apart from
  // "failed".
  std::optional<bool> result;
  bool connected = false;
};

TEST_F(BundleCommandTest, CopiesEveryListsMediaIntoSortedFoldersWithTheReadmeAndIcon) {
  std::filesystem::create_directories(dir / "m1");
  std::filesystem::create_directories(dir / "m2");
  write_file(dir / "m1" / "Song.wav", "one");
  write_file(dir / "m2" / "song.WAV", "two");  // same name, another case: a collision
  write_file(dir / "m1" / "pic.png", "png");
  write_file(assets / "icon.ico", "ico");
  MainWindow& w = open();
  auto a = std::make_shared<AudioCue>();
  a->file_path = (dir / "m1" / "Song.wav").string();
  auto b = std::make_shared<AudioCue>();
  b->file_path = (dir / "m2" / "song.WAV").string();
  auto img = std::make_shared<ImageCue>();
  img->file_path = (dir / "m1" / "pic.png").string();
  w.session().cuelist()->cues = {a, img};
  auto side = std::make_shared<CueList>();
  side->cues.push_back(b);
  // The colliding file is reachable only through this second list, so its copy shows that the
  // command walks the whole project and not just the main list.
  w.session().project().cuelists.set("side", side);

  std::filesystem::create_directories(dir / "out");
  prompts.paths = {q(dir / "out")};
  ASSERT_TRUE(run(w));
  EXPECT_FALSE(w.bundle().progress_window()->isModal());  // GO stays at hand
  EXPECT_TRUE(w.bundle().cancel_button()->isEnabled());
  EXPECT_TRUE(shown_disabled(w.bundle().close_button()));
  ASSERT_TRUE(wait());
  ASSERT_TRUE(*result);
  // run() was given no names here, so this folder and the show file below carry the names proposed
  // for a show that was never saved.
  const auto out = dir / "out" / "MonSpectacle_bundle";
  for (const char* sub : {"audio", "video", "images", "autres"}) EXPECT_TRUE(std::filesystem::is_directory(out / sub));
  EXPECT_EQ(read_file(out / "images" / "pic.png"), "png");
  EXPECT_EQ(read_file(out / "audio" / "Song.wav"), "one");  // the main list comes first in the map
  EXPECT_EQ(read_file(out / "audio" / "song_1.WAV"), "two");
  const Project written = Project::load(out / "MonSpectacle.tvx");
  // The second cue of the main list is the image. Its absolute path has become relative to the
  // bundle folder.
  EXPECT_EQ(*file_path_of(*written.cuelist().cues[1]), "images/pic.png");
  EXPECT_EQ(read_file(out / "icon.ico"), "ico");
  EXPECT_EQ(read_file(out / "desktop.ini"), "[.ShellClassInfo]\nIconResource=icon.ico,0\nIconIndex=0\n");
  const std::string readme = read_file(out / "README.txt");
  // rfind() with position 0 can match only at the very start, so this is a "starts with" test.
  EXPECT_EQ(readme.rfind("Bundle Torvaline - MonSpectacle\n" + std::string(40, '=') + "\n\nMedias : 3\n\n", 0), 0u);
  EXPECT_NE(readme.find("choisir 'MonSpectacle.tvx' dans ce dossier."), std::string::npos);

  // Progress: 5 once the folders exist, one step per file, 85 before the show file.
  EXPECT_EQ(progress, (std::vector<int>{5, 30, 55, 80, 85}));
  BundleCommand& bundle = w.bundle();
  // The bar ends at 100 although the progress signal stopped at 85.
  EXPECT_EQ(bundle.progress_bar()->value(), 100);
  EXPECT_TRUE(bundle.status_label()->text().startsWith(QStringLiteral("Bundle créé :\n")));
  EXPECT_TRUE(bundle.close_button()->isEnabled());
  EXPECT_TRUE(shown_disabled(bundle.cancel_button()));  // nothing left to cancel
  EXPECT_NE(bundle.log_view()->toPlainText().indexOf(QStringLiteral("Medias trouves : 3")), -1);
  // The show itself is untouched.
  EXPECT_EQ(*file_path_of(*w.session().cuelist()->cues[0]), a->file_path);
  // Writing a show file into the bundle does not make it the session's own file.
  EXPECT_TRUE(w.session().file().path().isEmpty());
}

TEST_F(BundleCommandTest, AnExistingFolderWithFilesIsWrittenOnlyWhenTheOperatorSaysSo) {
  MainWindow& w = open();
  const auto out = dir / "Show_bundle";
  std::filesystem::create_directories(out);
  prompts.paths = {q(dir.path())};
  run(w, {"Show_bundle", "Show"});  // empty folder: no question
  ASSERT_TRUE(wait());
  EXPECT_TRUE(prompts.questions.empty());
  EXPECT_TRUE(std::filesystem::exists(out / "Show.tvx"));

  // Replaces the README left by the first run with a marker, so its content tells whether a later
  // run wrote to the folder.
  write_file(out / "README.txt", "mine");
  prompts.paths = {q(dir.path())};
  prompts.answers = {1};  // cancel
  // Declining starts no run and so sets no result; there is nothing to wait for.
  EXPECT_FALSE(run(w, {"Show_bundle", "Show"}));
  ASSERT_EQ(prompts.questions.size(), 1u);
  EXPECT_EQ(read_file(out / "README.txt"), "mine");

  prompts.paths = {q(dir.path())};
  prompts.answers = {0};
  ASSERT_TRUE(run(w, {"Show_bundle", "Show"}));
  ASSERT_TRUE(wait());
  EXPECT_NE(read_file(out / "README.txt"), "mine");
}

TEST_F(BundleCommandTest, FailuresAndCancellingEndInTheWindowWithoutTheReadme) {
  MainWindow& w = open();
  BundleCommand& bundle = w.bundle();
  // A plain file stands where the parent folder should be, so no folder can be created under it.
  // The run still starts, and the error arrives through the finished signal.
  write_file(dir / "blocker", "a file where the bundle folder should go");
  prompts.paths = {q(dir / "blocker")};
  ASSERT_TRUE(run(w, {"b", "b"}));
  ASSERT_TRUE(wait());
  EXPECT_FALSE(*result);
  EXPECT_NE(bundle.log_view()->toPlainText().indexOf(QStringLiteral("ERREUR : ")), -1);
  EXPECT_TRUE(bundle.close_button()->isEnabled());
  EXPECT_TRUE(shown_disabled(bundle.cancel_button()));

  // Enough files that the cancel request, made right after the start, comes while copying is still
  // to be done.
  for (int i = 0; i < 200; ++i) {
    write_file(dir / ("f" + std::to_string(i) + ".wav"), std::string(4096, 'x'));
    auto cue = std::make_shared<AudioCue>();
    cue->file_path = (dir / ("f" + std::to_string(i) + ".wav")).string();
    w.session().cuelist()->cues.push_back(cue);
  }
  std::filesystem::create_directories(dir / "c");
  prompts.paths = {q(dir / "c")};
  ASSERT_TRUE(run(w, {"b", "b"}));
  bundle.cancel_button()->click();
  EXPECT_FALSE(bundle.cancel_button()->isEnabled());  // asked once is enough
  ASSERT_TRUE(wait());
  EXPECT_FALSE(*result);
  EXPECT_TRUE(shown_disabled(bundle.cancel_button()));
  EXPECT_TRUE(bundle.close_button()->isEnabled());
  // The show file is written after the media copies, so a run cancelled among them must leave
  // neither it nor the README.
  EXPECT_FALSE(std::filesystem::exists(dir / "c" / "b" / "README.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir / "c" / "b" / "b.tvx"));
}

}  // namespace
}  // namespace tvx::ui
