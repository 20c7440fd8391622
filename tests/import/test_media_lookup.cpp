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
#include "support/test_files.h"

namespace tvx {
namespace {

using namespace tvx::testing;
namespace fs = std::filesystem;

std::vector<std::string> components_of(const fs::path& path) {
  std::vector<std::string> parts;
  for (const auto& part : path) {
    if (part != "/") parts.push_back(part.string());
  }
  return parts;
}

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

TEST_F(ImportMediaLookup, FindsEachMediaFileOnRealFolders) {
  struct Row {
    std::string label;
    DecodedPtr target;
    std::string path;
    bool found;
    bool case_only;
    int tests;  // existence tests asked
  };
  const auto bookmark = [&](const std::string& relative) { return dbytes(bookmark_blob(components_of(at(relative)))); };
  const std::vector<Row> rows = {
      {"beside the workspace, after one test", drec({{"relativePath", dtext("Audio/intro.wav")}}),
       at("Gala/Audio/intro.wav"), true, false, 1},
      {"a recorded relative path with backslashes", drec({{"relativePath", dtext("Audio\\intro.wav")}}),
       at("Gala/Audio/intro.wav"), true, false, 1},
      {"a relative path that climbs out, normalised", drec({{"relativePath", dtext("../Shared/./up.wav")}}),
       at("Shared/up.wav"), true, false, 1},
      {"at the bookmark's path",
       drec({{"relativePath", dtext("Moved/book.wav")}, {"bookmark", bookmark("Mac/book.wav")},
             {"lastKnownPath", dtext(at("Mac/last.wav"))}}),
       at("Mac/book.wav"), true, false, 2},
      {"at the last known path, a damaged bookmark adding nothing",
       drec({{"relativePath", dtext("Moved/last.wav")}, {"bookmark", dbytes({'n', 'o', 'p', 'e'})},
             {"lastKnownPath", dtext(at("Mac/last.wav"))}}),
       at("Mac/last.wav"), true, false, 2},
      {"in the second of two operator folders",
       drec({{"relativePath", dtext("Audio/second.wav")}, {"lastKnownPath", dtext("/Volumes/Show/Audio/second.wav")}}),
       at("Media2/second.wav"), true, false, 7},
      {"a name differing only by case in an operator folder", drec({{"relativePath", dtext("Sons/caseonly.wav")}}),
       at("Media2/CaseOnly.WAV"), true, true, 5},
      {"a folder differing by case too", drec({{"relativePath", dtext("sons/pluie.WAV")}}),
       at("Media1/Sons/Pluie.wav"), true, true, 5},
      {"two names differing only by case: neither", drec({{"relativePath", dtext("twin.wav")}}), at("Gala/twin.wav"),
       false, false, 5},
      {"missing: the first candidate, beside the workspace",
       drec({{"relativePath", dtext("Audio/absent.wav")}, {"bookmark", bookmark("Mac/absent.wav")}}),
       at("Gala/Audio/absent.wav"), false, false, 8},
      {"missing without a relative path: the bookmark's path",
       drec({{"bookmark", bookmark("Mac/absent.wav")}, {"lastKnownPath", dtext("/Volumes/Show/absent.wav")}}),
       at("Mac/absent.wav"), false, false, 6},
      {"a target without any path", drec({{"relativePath", dint(3)}}), "", false, false, 0},
      {"not a record", dtext("Audio/intro.wav"), "", false, false, 0},
      {"no target", nullptr, "", false, false, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    int tests = 0;
    MediaLookup media = lookup(tests);
    const MediaMatch match = media.find(row.target.get());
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
       {Message(MSG_MEDIA_CASSE, Params{{"chemin", at("Media2/second.wav")}})},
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
