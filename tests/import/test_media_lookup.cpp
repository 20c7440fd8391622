// The media lookup on real temporary folders: beside the workspace, at the bookmark's
// and the last known path, then in the operator's folders, with the candidates in their
// order, the number of existence tests and the search that ignores letter case.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/models/cue_media.h"
#include "decoded_builder.h"
#include "import/converter_common.h"
#include "import/media_lookup.h"
#include "import_cases.h"
#include "support/test_files.h"

namespace tvx {
namespace {

using namespace tvx::testing;
namespace fs = std::filesystem;

// A workspace folder, a folder of the recorded macOS paths and two operator folders.
class ImportMediaLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* file : {"Gala/Audio/intro.wav", "Mac/book.wav", "Mac/last.wav", "Shared/up.wav",
                             "Media2/second.wav", "Media2/CaseOnly.WAV", "Media1/Sons/Pluie.wav", "Media1/Twin.wav",
                             "Media1/TWIN.wav"}) {
      fs::create_directories((root / file).parent_path());
      write_file(root / file, "RIFF");
    }
  }

  std::string at(const std::string& relative) const { return (root.path() / relative).string(); }

  MediaLookup lookup(int& tests) const {
    return MediaLookup(at("Gala"), {at("Media1"), "", at("Media2")}, [&tests](const std::string& path) {
      ++tests;
      return exists_on_disk(path);
    });
  }

  TempFolder root{"tvx-media-lookup"};
};

// The targets come from a workspace written by plistlib, naming files of the folders.
TEST_F(ImportMediaLookup, FindsEachMediaFileOnRealFolders) {
  struct Row {
    std::string uid;  // the cue's key in make_import_cases.py
    std::string label;
    std::string path;
    bool found;
    bool case_only;
    int tests;  // existence tests asked
  };
  const std::vector<Row> rows = {
      {"beside", "beside the workspace, after one test", at("Gala/Audio/intro.wav"), true, false, 1},
      {"backslashes", "a recorded relative path with backslashes", at("Gala/Audio/intro.wav"), true, false, 1},
      {"climbs-out", "a relative path that climbs out, normalised", at("Shared/up.wav"), true, false, 1},
      {"bookmark", "at the bookmark's path", at("Mac/book.wav"), true, false, 2},
      {"last-known", "at the last known path, a damaged bookmark adding nothing", at("Mac/last.wav"), true, false, 2},
      {"second-folder", "in the second of two operator folders", at("Media2/second.wav"), true, false, 7},
      {"case-only", "a name differing only by case in an operator folder", at("Media2/CaseOnly.WAV"), true, true, 6},
      {"case-folder", "a folder differing by case too", at("Media1/Sons/Pluie.wav"), true, true, 6},
      {"case-twins", "two names differing only by case: neither", at("Gala/twin.wav"), false, false, 5},
      {"missing", "missing: the first candidate, beside the workspace", at("Gala/Audio/absent.wav"), false, false, 8},
      {"missing-no-relative", "missing without a relative path: the bookmark's path", at("Mac/absent.wav"), false,
       false, 6},
      {"no-path", "a target without any path", "", false, false, 0},
      {"not-a-record", "a target that is not a record", "", false, false, 0},
      {"no-target", "no target", "", false, false, 0},
  };
  const auto records = cues_by_uid(case_workspace({"media", root.path().string(), at("Gala/media.qlab5")}));
  ASSERT_EQ(records.size(), rows.size());
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    ASSERT_TRUE(records.contains(row.uid)) << row.uid;
    int tests = 0;
    MediaLookup media = lookup(tests);
    const MediaMatch match = media.find(records.at(row.uid)->record()->find("fileTarget"));
    EXPECT_EQ(match.path, row.path);
    EXPECT_EQ(match.found, row.found);
    EXPECT_EQ(match.case_only, row.case_only);
    EXPECT_EQ(tests, row.tests);
    EXPECT_LE(tests, 3 + 4 * 2);
  }
}

TEST_F(ImportMediaLookup, CandidatesInTheirOrder) {
  const MediaLookup one_folder("/shows/Gala", {"/media"}, [](const std::string&) { return false; });
  EXPECT_EQ(one_folder.candidates(drec({{"lastKnownPath", dtext("/Volumes/Show/Audio/intro.wav")}}).get()),
            (std::vector<std::string>{"/Volumes/Show/Audio/intro.wav", "/media/intro.wav"}));

  // Every candidate of the first folder before any of the second; one file name tried
  // up to three times in one folder; recorded paths joined without normalising.
  const MediaLookup two_folders("/shows/Gala/", {"", "/media/", "/more"}, [](const std::string&) { return false; });
  const DecodedPtr target =
      drec({{"relativePath", dtext("./Audio//a.wav")},
            {"bookmark", dbytes(bookmark_blob({"Users", "op", "b.wav"}))},
            {"lastKnownPath", dtext("/Volumes/Show/c.wav")}});
  EXPECT_EQ(two_folders.candidates(target.get()),
            (std::vector<std::string>{"/shows/Gala/Audio/a.wav", "/Users/op/b.wav", "/Volumes/Show/c.wav",
                                      "/media/Audio/a.wav", "/media/a.wav", "/media/b.wav", "/media/c.wav",
                                      "/more/Audio/a.wav", "/more/a.wav", "/more/b.wav", "/more/c.wav"}));
  EXPECT_EQ(two_folders.media_folders(), (std::vector<std::string>{"/media/", "/more"}));

  // An absolute relative path wins over the folders; a recorded path ending in a slash
  // names no file to look for in a folder.
  EXPECT_EQ(one_folder.candidates(
                drec({{"relativePath", dtext("/abs/x.wav")}, {"lastKnownPath", dtext("/Volumes/Show/")}}).get()),
            (std::vector<std::string>{"/abs/x.wav", "/Volumes/Show/", "/abs/x.wav", "/media/x.wav"}));
  EXPECT_TRUE(one_folder.candidates(drec({}).get()).empty());
}

TEST_F(ImportMediaLookup, CueMediaStepReportsMissingAndCaseOnlyFiles) {
  Convertisseur converter(Classeur{}, at("Gala"), "", {}, {at("Media2")}, {});
  struct Row {
    DecodedRecord q;
    std::string file_path;
    std::vector<Message> messages;
    std::vector<std::string> missing;
  };
  using Params = std::vector<std::pair<std::string, MessageParam>>;
  const std::vector<Row> rows = {
      {cue_record("AudioCue", {{"fileTarget", drec({{"relativePath", dtext("Audio/intro.wav")}})}}),
       at("Gala/Audio/intro.wav"),
       {},
       {}},
      {cue_record("AudioCue", {{"fileTarget", drec({{"relativePath", dtext("Audio/absent.wav")}})}}),
       at("Gala/Audio/absent.wav"),
       {Message(MSG_MEDIA_INTROUVABLE, Params{{"chemin", at("Gala/Audio/absent.wav")}})},
       {at("Gala/Audio/absent.wav")}},
      {cue_record("AudioCue", {}), "", {Message(MSG_MEDIA_INTROUVABLE, Params{{"chemin", std::string("?")}})},
       {at("Gala/Audio/absent.wav"), "Nameless"}},
      {cue_record("VideoCue", {{"fileTarget", drec({{"relativePath", dtext("Clips/SECOND.wav")}})}}),
       at("Media2/second.wav"),
       {Message(MSG_MEDIA_CASE, Params{{"chemin", at("Media2/second.wav")}})},
       {at("Gala/Audio/absent.wav"), "Nameless"}},
  };
  for (const auto& row : rows) {
    AudioCue cue;
    std::vector<Message> messages;
    converter.take_media_file(cue, row.q, "Nameless", messages);
    EXPECT_EQ(cue.file_path, row.file_path);
    EXPECT_EQ(messages, row.messages);
    EXPECT_EQ(converter.res.medias_manquants, row.missing);
  }
}

}  // namespace
}  // namespace tvx
