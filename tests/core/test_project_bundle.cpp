/*
 * Exercises the gathering of a show's media files into one folder beside a show file whose cues
 * name the copies by relative paths. Some tests call ecrire_bundle on a project directly; others
 * split the work into prepare_bundle, which takes a plan from the project, and write_bundle, which
 * needs only that plan and can run on another thread. The fixture gives each test a source tree
 * and an output folder of its own. The later tests cover the way back: resoudre_chemins_relatifs
 * turns stored relative paths into absolute ones after a load, and stored_media_path does the
 * inverse.
 */
#include "core/project_bundle.h"

#include <exception>
#include <fstream>
#include <iterator>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <gtest/gtest.h>

#include "support/test_files.h"

#include "core/atomic_writer.h"
#include "core/models/cue_control.h"
#include "core/models/cue_media.h"

namespace tvx {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::write_file;

// The checks use EXPECT because ASSERT returns without a value and cannot stand in a function that
// returns one. If the call fails, the zeroed structure is returned and the test goes on with a
// failure recorded.
struct stat stat_of(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info;
}

// C must be a kind of cue with a media field: file_path_of returns null for the others, such as
// TextCue and GroupCue, and the pointer is dereferenced unchecked.
template <class C>
std::shared_ptr<C> media(const std::string& path) {
  auto cue = std::make_shared<C>();
  *file_path_of(*cue) = path;
  return cue;
}

// Every test works under a fresh uuid-named folder, so runs side by side do not meet. out_ and its
// parent are not created here, which leaves the bundling code to make them.
class Bundle : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("tvx-bundle-" + new_uuid4());
    fs::create_directories(root_);
    out_ = root_ / "out" / "bundle";
  }
  void TearDown() override { fs::remove_all(root_); }

  // A source file under root_/src, with its folders.
  std::string source(const std::string& relative, const std::string& content) {
    const fs::path path = root_ / "src" / relative;
    fs::create_directories(path.parent_path());
    // The stream is a temporary, so the content is flushed and the file closed at the end of this
    // statement, before a caller can copy or stat it.
    std::ofstream(path, std::ios::binary) << content;
    return path.string();
  }
  // Returns the list with this id, adding an empty one if needed. The check before set keeps a
  // second call from replacing a list that already has cues; find gives a pointer to a shared
  // pointer, hence the double dereference.
  CueList& list(Project& project, const std::string& id) {
    if (!project.cuelists.contains(id)) project.cuelists.set(id, std::make_shared<CueList>());
    return **project.cuelists.find(id);
  }

  fs::path root_;
  fs::path out_;
};

// Covers one show with duplicates, clashing names, a group, a missing file, a stream and a second
// list. Three different files are called intro.wav, and their contents differ so that a mixed-up
// copy would be seen.
TEST_F(Bundle, CollectsEveryListIntoFoldersWithRelativePaths) {
  const std::string a = source("a/intro.wav", "son A");
  const std::string b = source("b/intro.wav", "son B");
  const std::string c = source("c/intro.wav", "son C");
  const std::string photo = source("c/Photo.PNG", "image");
  ::chmod(a.c_str(), 0640);
  ::chmod(photo.c_str(), 0751);
  // utimensat takes the access time first, then the modification time. The two differ, down to the
  // nanoseconds, so swapped or rounded times would fail the checks below.
  const struct timespec times[2] = {{1600000000, 123456789}, {1500000000, 987654321}};
  ASSERT_EQ(::utimensat(AT_FDCWD, a.c_str(), times, 0), 0);

  Project project;
  list(project, "main").add_cue(media<AudioCue>(a));
  auto group = std::make_shared<GroupCue>();
  // This spelling leads to the same file as a. It must count as one medium: the file is copied
  // once, and this cue ends up naming the same audio/intro.wav as the first.
  group->children = {media<AudioCue>((root_ / "src" / "b" / ".." / "a" / "." / "intro.wav").string()),
                     media<VideoCue>(b)};
  list(project, "main").add_cue(group);
  // The missing file and the stream address are neither copied nor counted. Their cues keep the
  // paths they hold, which is why indexes 2 and 3 of the main list are not altered in the expected
  // document.
  list(project, "main").add_cue(media<AudioCue>((root_ / "src" / "missing.wav").string()));
  list(project, "main").add_cue(media<StreamCue>("rtsp://camera.local/live"));
  list(project, "l2").add_cue(media<ImageCue>(photo));
  list(project, "l2").add_cue(media<AudioCue>(c));
  list(project, "l2").add_cue(media<AudioCue>(a));
  const Json before = project.to_dict();

  std::vector<std::string> journal;
  std::vector<int> progress;
  const BundleResult result = ecrire_bundle(
      project, out_, "Spectacle été.tvx", [&](const std::string& line) { journal.push_back(line); },
      [&](int value) { progress.push_back(value); });

  for (std::string_view sub : SOUS_DOSSIERS_BUNDLE) EXPECT_TRUE(fs::is_directory(out_ / sub)) << sub;
  EXPECT_EQ(result.tvx, out_ / "Spectacle été.tvx");
  // Keys are the source paths in the order the cues first name them, main list before l2. b is
  // held by a VideoCue yet lands in audio: the file's extension picks the folder, not the kind of
  // cue.
  EXPECT_EQ(result.medias, (OrderedMap<std::string>{{a, "audio/intro.wav"},
                                                    {b, "audio/intro_1.wav"},
                                                    {photo, "images/Photo.PNG"},
                                                    {c, "audio/intro_2.wav"}}));
  EXPECT_EQ(journal, (std::vector<std::string>{"Medias trouves : 4", "  ok [audio] intro.wav",
                                               "  ok [audio] intro_1.wav", "  ok [images] Photo.PNG",
                                               "  ok [audio] intro_2.wav", "Projet : Spectacle été.tvx"}));
  // Progress starts at 5, shares 75 points between the copies and ends at 85 with the show file.
  // With four media, the first copy gives 5 + 75/4 = 23.75, reported as 23, and the fourth gives
  // 80.
  EXPECT_EQ(progress, (std::vector<int>{5, 23, 42, 61, 80, 85}));

  // Before any read of the copy, which would move its access time.
  const struct stat copy = stat_of(out_ / "audio" / "intro.wav");
  EXPECT_EQ(copy.st_atim.tv_sec, 1600000000);
  EXPECT_EQ(copy.st_atim.tv_nsec, 123456789);
  EXPECT_EQ(copy.st_mtim.tv_sec, 1500000000);
  EXPECT_EQ(copy.st_mtim.tv_nsec, 987654321);
  const std::vector<std::pair<std::string, std::string>> copies{
      {a, "audio/intro.wav"}, {b, "audio/intro_1.wav"}, {c, "audio/intro_2.wav"}, {photo, "images/Photo.PNG"}};
  for (const auto& [from, to] : copies) {
    EXPECT_EQ(read_file(out_ / to), read_file(from)) << to;
    const struct stat copied = stat_of(out_ / to), original = stat_of(from);
    // The mask keeps the permission bits, with set-id and sticky bits, and drops the file type.
    EXPECT_EQ(copied.st_mode & 07777, original.st_mode & 07777) << to;
    EXPECT_EQ(copied.st_mtim.tv_sec, original.st_mtim.tv_sec) << to;
    EXPECT_EQ(copied.st_mtim.tv_nsec, original.st_mtim.tv_nsec) << to;
  }

  // The expected file is the project's own document with nothing but the media paths changed. It
  // is compared as text, so key order and layout count too.
  Json expected = before;
  Json& main_cues = expected["cuelists"]["main"]["cues"];
  main_cues[0]["file_path"] = "audio/intro.wav";
  main_cues[1]["children"][0]["file_path"] = "audio/intro.wav";
  main_cues[1]["children"][1]["file_path"] = "audio/intro_1.wav";
  Json& second_cues = expected["cuelists"]["l2"]["cues"];
  second_cues[0]["file_path"] = "images/Photo.PNG";
  second_cues[1]["file_path"] = "audio/intro_2.wav";
  second_cues[2]["file_path"] = "audio/intro.wav";
  EXPECT_EQ(read_file(result.tvx), pretty_json(expected));
  // Relative paths go into the written file only; the project in memory must keep pointing at the
  // original media.
  EXPECT_EQ(project.to_dict(), before);
}

TEST_F(Bundle, NamesCopiesByTypeWithoutClashes) {
  // Clashes ignore case, accented letters included: "Été.wav" then "été.wav" gives "été_1.wav".
  // The number goes before the last extension, so "x.tar.gz" becomes "x.tar_1.gz", while ".hidden"
  // counts as having none and becomes ".hidden_1". A number already in use is skipped: after
  // "intro.wav" and "intro_1.wav", another "intro.wav" becomes "intro_2.wav". Extensions without a
  // folder of their own go to "autres".
  const struct {
    std::vector<std::string> names;  // each in a folder of its own
    std::vector<std::string> expected;
  } cases[] = {
      {{"intro.wav", "intro.wav", "intro.wav"}, {"audio/intro.wav", "audio/intro_1.wav", "audio/intro_2.wav"}},
      {{"Intro.WAV", "intro.wav"}, {"audio/Intro.WAV", "audio/intro_1.wav"}},
      {{"Été.wav", "été.wav"}, {"audio/Été.wav", "audio/été_1.wav"}},
      {{"intro.wav", "intro_1.wav", "intro.wav"}, {"audio/intro.wav", "audio/intro_1.wav", "audio/intro_2.wav"}},
      {{"x.tar.gz", "x.tar.gz"}, {"autres/x.tar.gz", "autres/x.tar_1.gz"}},
      {{".hidden", ".hidden", "LISEZMOI", "LISEZMOI"}, {"autres/.hidden", "autres/.hidden_1", "autres/LISEZMOI", "autres/LISEZMOI_1"}},
      {{"song.MP3", "cue.mid", "notes.txt", "clip.MOV", "a.b.JPG", "plan.webp", "x.wav.bak"},
       {"audio/song.MP3", "autres/cue.mid", "autres/notes.txt", "video/clip.MOV", "images/a.b.JPG",
        "images/plan.webp", "autres/x.wav.bak"}},
  };
  int run = 0;
  for (const auto& test : cases) {
    Project project;
    for (std::size_t i = 0; i < test.names.size(); ++i) {
      // A folder per file lets several sources share one name while staying distinct files; in a
      // single folder the second would overwrite the first.
      const std::string folder = "run" + std::to_string(run) + "/f" + std::to_string(i) + "/";
      list(project, "main").add_cue(media<AudioCue>(source(folder + test.names[i], test.names[i])));
    }
    // The increment comes after run has named this case's source folders, so sources and output
    // share a number and no copy from an earlier case can take a name.
    const fs::path out = out_ / std::to_string(run++);
    const BundleResult result = ecrire_bundle(project, out, "show.tvx");
    std::vector<std::string> relative;
    for (const auto& [key, path] : result.medias) relative.push_back(path);
    EXPECT_EQ(relative, test.expected);
    for (std::size_t i = 0; i < relative.size(); ++i) EXPECT_EQ(read_file(out / relative[i]), test.names[i]);
  }
}

TEST_F(Bundle, ShowWithoutMediaStillGetsFoldersAndShowFile) {
  Project project;
  list(project, "main").add_cue(media<AudioCue>((root_ / "nowhere.wav").string()));
  std::vector<std::string> journal;
  std::vector<int> progress;
  ecrire_bundle(
      project, out_, "vide.tvx", [&](const std::string& line) { journal.push_back(line); },
      [&](int value) { progress.push_back(value); });
  // is_empty throws on a path that does not exist, so this proves both that the folder was made
  // and that nothing was put in it.
  for (std::string_view sub : SOUS_DOSSIERS_BUNDLE) EXPECT_TRUE(fs::is_empty(out_ / sub));
  EXPECT_EQ(journal, (std::vector<std::string>{"Medias trouves : 0", "Projet : vide.tvx"}));
  // With no media to copy, progress goes straight from the start value to the final one.
  EXPECT_EQ(progress, (std::vector<int>{5, 85}));
  EXPECT_EQ(read_file(out_ / "vide.tvx"), pretty_json(project.to_dict()));
}

TEST_F(Bundle, FailedCopyEndsWithoutShowFile) {
  const struct {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; they get the paths
    // they spoil as arguments.
    void (*sabotage)(const fs::path& source, const fs::path& out);
  } cases[] = {
      {"source replaced by a folder",
       [](const fs::path& source, const fs::path&) {
         fs::remove(source);
         fs::create_directory(source);
       }},
      {"destination is a folder", [](const fs::path&, const fs::path& out) { fs::create_directories(out / "audio" / "bad.wav"); }},
  };
  int run = 0;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    const fs::path out = out_ / std::to_string(run++);
    Project project;
    // The good image comes first because copies follow cue order: it must already be in place when
    // the second copy fails.
    list(project, "main").add_cue(media<ImageCue>(source("ok.png", "png")));
    const std::string bad = source("bad" + std::to_string(run) + "/bad.wav", "wav");
    list(project, "main").add_cue(media<AudioCue>(bad));
    // The plan is made before the sabotage, so it still lists the file. Spoiling the source
    // earlier would test what the preparation leaves out, not a copy that fails.
    const BundlePlan plan = prepare_bundle(project);
    test.sabotage(bad, out);
    try {
      write_bundle(plan, out, "show.tvx");
      ADD_FAILURE() << "no error";
    } catch (const BundleError& e) {
      // The message must hold the full source path, so that the operator can tell which medium
      // stopped the bundle.
      EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
    }
    EXPECT_EQ(read_file(out / "images" / "ok.png"), "png");
    // The show file is written after the copies, so its presence marks a bundle whose media were
    // all copied.
    EXPECT_FALSE(fs::exists(out / "show.tvx"));
  }
}

// A copy that fails halfway (here a source whose reading fails at once) leaves the
// earlier bundle's copy of that name whole, and no partial file beside it.
TEST_F(Bundle, AFailedCopyLeavesTheEarlierCopyWhole) {
  fs::create_directories(out_ / "autres");
  write_file(out_ / "autres" / "mem", "earlier copy");
  // The plan is built by hand, an empty document and one path, to hand write_bundle this source
  // directly. Its name has no extension, so the copy is aimed at autres/mem, where the earlier
  // copy lies.
  const BundlePlan plan{Json::object(), {"/proc/self/mem"}};
  EXPECT_THROW(write_bundle(plan, out_, "show.tvx"), BundleError);
  EXPECT_EQ(read_file(out_ / "autres" / "mem"), "earlier copy");
  // Exactly one entry may remain: a second would be a partial file left by the failed copy.
  EXPECT_EQ(std::distance(fs::directory_iterator(out_ / "autres"), fs::directory_iterator()), 1);
  EXPECT_FALSE(fs::exists(out_ / "show.tvx"));
}

TEST_F(Bundle, CancelStopsBeforeTheNextCopy) {
  Project project;
  list(project, "main").add_cue(media<AudioCue>(source("one.wav", "1")));
  list(project, "main").add_cue(media<AudioCue>(source("two.wav", "2")));
  std::atomic<bool> cancel{false};
  // The progress callback raises the flag itself. The value 5 leaves it down; the first of two
  // copies then reports 5 + 75/2, cut to 42, which raises it, so the second copy never starts.
  EXPECT_THROW(ecrire_bundle(project, out_, "show.tvx", {}, [&](int value) { cancel = value > 5; }, &cancel),
               BundleCancelled);
  EXPECT_TRUE(fs::exists(out_ / "audio" / "one.wav"));
  EXPECT_FALSE(fs::exists(out_ / "audio" / "two.wav"));
  EXPECT_FALSE(fs::exists(out_ / "show.tvx"));
}

TEST_F(Bundle, WorkerThreadWritesTheSnapshot) {
  Project project;
  const std::string intro = source("intro.wav", "intro");
  auto cue = media<AudioCue>(intro);
  cue->name = "Ouverture";
  list(project, "main").add_cue(cue);
  Json expected = project.to_dict();
  expected["cuelists"]["main"]["cues"][0]["file_path"] = "audio/intro.wav";

  // The plan must be complete before the thread starts: from then on the worker reads it alone,
  // and the project may change without a lock.
  const BundlePlan plan = prepare_bundle(project);
  std::vector<std::string> journal;
  std::exception_ptr failure;
  // An exception leaving a thread's function ends the whole program, so it is caught here and
  // carried back to the test.
  std::thread worker([&] {
    try {
      write_bundle(plan, out_, "show.tvx", [&](const std::string& line) { journal.push_back(line); });
    } catch (...) {
      failure = std::current_exception();
    }
  });
  // The GUI goes on editing the show meanwhile.
  cue->name = "Renommée";
  *file_path_of(*cue) = source("autre.wav", "autre");
  list(project, "main").add_cue(media<AudioCue>(intro));
  // journal and failure are written by the worker without a lock; they may be read only after this
  // join.
  worker.join();

  ASSERT_FALSE(failure);
  EXPECT_EQ(read_file(out_ / "show.tvx"), pretty_json(expected));
  EXPECT_EQ(journal.back(), "Projet : show.tvx");
  // The path set after the plan was taken must have no effect, even if the worker had not yet
  // begun to copy.
  EXPECT_FALSE(fs::exists(out_ / "audio" / "autre.wav"));
}

TEST_F(Bundle, BundlingAgainIntoTheSameFolder) {
  // A read-only medium, bundled twice: the second copy replaces the first.
  const std::string ro = source("ro.wav", "v1");
  ::chmod(ro.c_str(), 0444);
  Project project;
  list(project, "main").add_cue(media<AudioCue>(ro));
  ecrire_bundle(project, out_, "show.tvx");
  ::chmod(ro.c_str(), 0644);
  std::ofstream(ro, std::ios::binary) << "v2";
  ::chmod(ro.c_str(), 0444);
  // The copy from the first run is itself read-only, since modes are copied too. It has to be
  // replaced all the same.
  ecrire_bundle(project, out_, "show.tvx");
  EXPECT_EQ(read_file(out_ / "audio" / "ro.wav"), "v2");
  EXPECT_EQ(stat_of(out_ / "audio" / "ro.wav").st_mode & 07777, 0444u);

  // The bundle opened elsewhere points at its own copies; bundling it into its own
  // folder must not truncate them.
  Project opened = Project::load(out_ / "show.tvx");
  // Loading leaves paths as stored, here "audio/ro.wav". They must be resolved against the show
  // file's place before bundling, or they would be looked up from the current directory.
  resoudre_chemins_relatifs(opened, out_ / "show.tvx");
  EXPECT_EQ(*file_path_of(*opened.cuelist().cues[0]), (out_ / "audio" / "ro.wav").string());
  ecrire_bundle(opened, out_, "show.tvx");
  EXPECT_EQ(read_file(out_ / "audio" / "ro.wav"), "v2");
  EXPECT_EQ(Project::load(out_ / "show.tvx").cuelist().cues[0]->to_dict()["file_path"], "audio/ro.wav");
}

TEST_F(Bundle, CopyNeverLandsOnAMediumStillToBeCopied) {
  Project project;
  list(project, "main").add_cue(media<AudioCue>(source("a/x.wav", "bundled")));
  ecrire_bundle(project, out_, "show.tvx");

  // Opened from its bundle, the show gets another "x.wav" ahead of its own copy.
  Project opened = Project::load(out_ / "show.tvx");
  resoudre_chemins_relatifs(opened, out_ / "show.tvx");
  // Index 0 puts the newcomer ahead of the bundle's own x.wav, so it is the first to ask for that
  // name. Were it given audio/x.wav, it would overwrite a source not yet read; it gets x_1.wav
  // instead.
  opened.cuelist().add_cue(media<AudioCue>(source("b/x.wav", "other")), 0);
  ecrire_bundle(opened, out_, "show.tvx");
  EXPECT_EQ(read_file(out_ / "audio" / "x.wav"), "bundled");
  EXPECT_EQ(read_file(out_ / "audio" / "x_1.wav"), "other");
  const Project again = Project::load(out_ / "show.tvx");
  EXPECT_EQ(again.cuelist().cues[0]->to_dict()["file_path"], "audio/x_1.wav");
  EXPECT_EQ(again.cuelist().cues[1]->to_dict()["file_path"], "audio/x.wav");
}

// The system stops a path at a NUL: "a.wav\0x" would pass for "a.wav" and the
// same file would be copied twice. Such a path is left out where it enters.
TEST_F(Bundle, APathWithANulIsLeftOut) {
  const std::string wav = source("a.wav", "RIFF");
  Project project;
  // The length is passed because a plain "\0x" literal would be read as an empty string. Both
  // paths name the same file to the system, though they differ as strings.
  list(project, "main").cues = {media<AudioCue>(wav), media<AudioCue>(wav + std::string("\0x", 2))};
  EXPECT_EQ(medias_du_projet(project), std::vector<std::string>{wav});
  const BundleResult result = ecrire_bundle(project, out_, "show.tvx");
  EXPECT_EQ(result.medias.size(), 1u);
  EXPECT_FALSE(fs::exists(out_ / "audio" / "a_1.wav"));
  // A plan made by hand skips the filtering done on a project, so write_bundle has to refuse such
  // a path itself.
  EXPECT_THROW(write_bundle({Json::object(), {wav + std::string("\0x", 2)}}, out_, "show.tvx"), BundleError);

  // A show file that holds one cannot be read: its cue is named.
  Json record = media<AudioCue>("")->to_dict();
  record["file_path"] = wav + std::string("\0x", 2);
  EXPECT_THROW(Cue::from_dict(record), ReadError);
}

TEST(RelativePaths, ResolveBesideTheShowFile) {
  const fs::path root = fs::temp_directory_path() / ("tvx-relative-" + new_uuid4());
  const fs::path show = root / "show";
  for (const fs::path& file : {show / "audio" / "intro.wav", show / "video" / "clip.mov", root / "shared" / "x.wav"}) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "media";
  }
  const std::string abs_missing = (root / "elsewhere" / "gone.wav").string();
  // A path is rewritten only when it leads to an existing file, and is then normalised, with
  // backslashes taken as separators. A missing file, a folder such as "audio", an absolute path, a
  // stream address and an empty path stay as they are.
  const struct {
    CuePtr cue;
    std::string stored;
    std::string expected;
  } cases[] = {
      {std::make_shared<AudioCue>(), "audio/intro.wav", (show / "audio" / "intro.wav").string()},
      {std::make_shared<ImageCue>(), "../shared/x.wav", (root / "shared" / "x.wav").string()},
      {std::make_shared<VideoCue>(), "./video//clip.mov", (show / "video" / "clip.mov").string()},
      {std::make_shared<VideoCue>(), "video\\clip.mov", (show / "video" / "clip.mov").string()},
      {std::make_shared<AudioCue>(), "audio/missing.wav", "audio/missing.wav"},
      {std::make_shared<AudioCue>(), "audio", "audio"},
      {std::make_shared<AudioCue>(), abs_missing, abs_missing},
      {std::make_shared<StreamCue>(), "rtsp://camera.local/live", "rtsp://camera.local/live"},
      {std::make_shared<AudioCue>(), "", ""},
  };
  // Every list and every group depth is walked.
  Project project;
  project.cuelists.set("l2", std::make_shared<CueList>());
  auto group = std::make_shared<GroupCue>();
  project.cuelist().add_cue(group);
  int i = 0;
  for (const auto& test : cases) {
    *file_path_of(*test.cue) = test.stored;
    // The remainder spreads the nine cases evenly over the main list, the group and l2. Each place
    // gets at least one path that must change (cases 0, 1 and 2), so a walk that skipped one would
    // fail.
    if (i % 3 == 0) project.cuelist().add_cue(test.cue);
    if (i % 3 == 1) group->children.push_back(test.cue);
    if (i % 3 == 2) (*project.cuelists.find("l2"))->add_cue(test.cue);
    ++i;
  }
  // The show file itself is never created here: only its parent folder serves as the base.
  resoudre_chemins_relatifs(project, show / "show.tvx");
  for (const auto& test : cases) EXPECT_EQ(*file_path_of(*test.cue), test.expected) << test.stored;
  fs::remove_all(root);
}

// The inverse for a peer: what a show file in the folder would name, which the
// resolution above turns back into the same file.
TEST(RelativePaths, StoredAsAShowFileInTheFolderNamesThem) {
  const fs::path show = "/salle/show";
  // The test creates none of these files, so the results come from the text of the paths. Paths
  // inside the folder are normalised and cut; the others come back exactly as held, even
  // "/salle/show/../shared/x.wav", which begins with the folder but climbs out of it.
  const struct {
    std::string held;
    std::string stored;
  } cases[] = {
      {"/salle/show/audio/intro.wav", "audio/intro.wav"},
      {"/salle/show/./video//clip.mov", "video/clip.mov"},
      {"/salle/show/a/../intro.wav", "intro.wav"},
      {"/salle/shared/x.wav", "/salle/shared/x.wav"},          // outside: kept whole
      {"/salle/show/../shared/x.wav", "/salle/show/../shared/x.wav"},
      {"/salle/showbis/x.wav", "/salle/showbis/x.wav"},        // a neighbour, not the folder
      {"/salle/show", "/salle/show"},
      {"audio/already.wav", "audio/already.wav"},
      {"rtsp://camera.local/live", "rtsp://camera.local/live"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(stored_media_path(c.held, show), c.stored) << c.held;
    // A trailing slash gives an fs::path an extra empty last element, which must not stop the
    // folder from matching.
    EXPECT_EQ(stored_media_path(c.held, "/salle/show/"), c.stored) << c.held << " (folder with its slash)";
    EXPECT_EQ(stored_media_path(c.held, fs::path()), c.held) << c.held << " (no show file)";
  }

  // In a record, at any depth: a group's children, every list.
  Project project;
  auto group = std::make_shared<GroupCue>();
  auto inner = std::make_shared<AudioCue>();
  inner->file_path = "/salle/show/audio/inner.wav";
  group->children.push_back(inner);
  project.cuelist().add_cue(group);
  auto other = std::make_shared<VideoCue>();
  other->file_path = "/salle/show/video/other.mov";
  project.cuelists.set("l2", std::make_shared<CueList>());
  (*project.cuelists.find("l2"))->add_cue(other);
  // The rewriting is done on this record, a separate document made from the project, so the cues
  // keep their absolute paths.
  Json record = project.to_dict();
  store_media_paths(record, show);
  const std::string text = record.dump();
  EXPECT_NE(text.find("\"file_path\":\"audio/inner.wav\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"file_path\":\"video/other.mov\""), std::string::npos) << text;
  // The folder's name must appear nowhere in the text, which would catch a path missed at any
  // depth.
  EXPECT_EQ(text.find("/salle/show"), std::string::npos) << text;
  EXPECT_EQ(inner->file_path, "/salle/show/audio/inner.wav") << "the show itself is untouched";
}

TEST(BundleMediaField, OfEachKind) {
  const std::pair<CuePtr, bool> cases[] = {
      {std::make_shared<AudioCue>(), true}, {std::make_shared<VideoCue>(), true},
      {std::make_shared<StreamCue>(), true}, {std::make_shared<ImageCue>(), true},
      {std::make_shared<TextCue>(), false}, {std::make_shared<GroupCue>(), false},
  };
  for (const auto& [cue, has] : cases) {
    std::string* path = file_path_of(*cue);
    // ASSERT stops the test on a mismatch, before a null pointer could be written through; kinds
    // rightly without a field are skipped just below.
    ASSERT_EQ(path != nullptr, has) << cue->to_dict()["cue_type"];
    if (!path) continue;
    *path = "/tmp/x.wav";
    // Reading the value back through to_dict proves that the pointer leads to the cue's own field
    // and not to a copy.
    EXPECT_EQ(cue->to_dict()["file_path"], "/tmp/x.wav");
  }
}

}  // namespace
}  // namespace tvx
