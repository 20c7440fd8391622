#include "core/project.h"

#include <cerrno>
#include <fstream>
#include <iterator>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "support/test_files.h"

#include "core/atomic_writer.h"
#include "core/models/cue_control.h"
#include "core/models/cue_media.h"
#include "core/models/json_reader.h"
#include "core/srt_import.h"
#include "core/user_file.h"
#include "support/log_capture.h"

namespace tvx {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::write_file;

CuePtr named(CueType kind, const std::string& id) {
  CuePtr cue = create_cue(kind);
  cue->id = id;
  return cue;
}

std::shared_ptr<GroupCue> group(const std::string& id, CueVector children) {
  auto g = std::make_shared<GroupCue>();
  g->id = id;
  g->children = std::move(children);
  return g;
}

std::vector<std::string> keys_of(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& item : object.items()) keys.push_back(item.key());
  return keys;
}

// The show's file in pieces as the save takes them: each list's members and its
// top-level cues' records.
ShowFileParts parts_of(const Project& project) {
  ShowFileParts parts;
  for (const auto& [id, list] : project.cuelists) {
    ShowFileParts::List pieces{id, list->to_dict_without_cues(), {}};
    for (const CuePtr& cue : list->cues) pieces.cues.push_back(std::make_shared<const Json>(cue->to_dict()));
    parts.lists.push_back(std::move(pieces));
  }
  parts.name = project.name;
  parts.notes = project.notes;
  parts.main_cuelist_id = project.main_cuelist_id;
  return parts;
}

class ProjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("tvx-project-" + new_uuid4());
    fs::create_directories(folder_);
  }
  void TearDown() override {
    atomic_writer_detail::set_rename_for_tests(nullptr);
    fs::remove_all(folder_);
  }
  Project reopened(const Project& project) {
    const fs::path path = folder_ / "show.tvx";
    project.save(path);
    return Project::load(path);
  }
  Project opened(const Json& data) {
    const fs::path path = folder_ / "hand.tvx";
    write_file(path, data.dump());
    return Project::load(path);
  }

  fs::path folder_;
};

TEST_F(ProjectTest, NewProjectRoundTrip) {
  Project project = reopened(Project());
  ASSERT_EQ(project.cuelists.size(), 1u);
  EXPECT_EQ(project.main_cuelist_id, "main");
  EXPECT_EQ(project.name, "Sans titre");
  EXPECT_EQ(project.notes, "");
  EXPECT_TRUE(project.cuelist().cues.empty());
  EXPECT_FALSE(fs::exists(folder_ / "Medias"));  // saving makes no folder beside the show
}

TEST_F(ProjectTest, ShowOfSeveralListsWithEveryKindRoundTrips) {
  Project project;
  project.name = "Création été";
  project.notes = "Répétition\ngénérale";
  for (const auto& [kind, factory] : CUE_TYPE_MAP) project.cuelist().add_cue(create_cue(kind));
  project.cuelist().add_cue(std::make_shared<Cue>(CueType::SEPARATOR));
  auto second = std::make_shared<CueList>();
  second->name = "Acte II";
  second->add_cue(group("g", {named(CueType::AUDIO, "a"), group("h", {named(CueType::TEXT, "t")})}));
  second->_playhead_index = 1;
  project.cuelists.set("acte2", second);

  Project read = reopened(project);
  EXPECT_EQ(read.to_dict(), project.to_dict());
  // Its pieces, as a save takes them, make the very same document.
  EXPECT_EQ(show_document(parts_of(project)), project.to_dict());

  const Json data = Json::parse(read_file(folder_ / "show.tvx"));
  EXPECT_EQ(keys_of(data), (std::vector<std::string>{"_tvx", "torvaline_version", "name", "notes", "cuelists",
                                                      "main_cuelist_id"}));
  EXPECT_EQ(keys_of(data["_tvx"]), (std::vector<std::string>{"product", "version", "copyright", "product_id", "author"}));
  EXPECT_EQ(data["torvaline_version"], "1.0");
  EXPECT_NE(read_file(folder_ / "show.tvx").find("Création été"), std::string::npos);  // not escaped
}

TEST_F(ProjectTest, ListOrderAndMainList) {
  const Json lists = {{"b", {{"name", "B"}}}, {"a", {{"name", "A"}}}};
  Project project = opened({{"cuelists", lists}});
  EXPECT_EQ(project.main_cuelist_id, "b");
  EXPECT_EQ(project.cuelists.begin()->first, "b");
  EXPECT_EQ(keys_of(reopened(project).to_dict()["cuelists"]), (std::vector<std::string>{"b", "a"}));

  LogCapture log;
  Project lost = opened({{"cuelists", lists}, {"main_cuelist_id", "gone"}});
  EXPECT_EQ(lost.main_cuelist_id, "b");  // opens on its first list
  EXPECT_EQ(lost.cuelist().name, "B");
  EXPECT_NE(log.text().find("\"gone\" introuvable"), std::string::npos);
}

TEST_F(ProjectTest, OlderSingleListLayout) {
  Project older = opened({{"name", "Ancien"}, {"cuelist", {{"name", "Unique"}, {"cues", {{{"cue_type", "Wait"}}}}}}});
  EXPECT_EQ(older.name, "Ancien");
  EXPECT_EQ(older.main_cuelist_id, "main");
  EXPECT_EQ(older.cuelist().name, "Unique");
  EXPECT_EQ(older.cuelist().cues.size(), 1u);

  Project bare = opened({{"torvaline_version", "0.3"}});
  EXPECT_EQ(bare.cuelist().name, "Main Cue List");
  EXPECT_TRUE(bare.cuelist().cues.empty());
}

TEST_F(ProjectTest, UnreadableShowsFailWithAClearError) {
  struct Case {
    std::string text;
    std::string message;
  };
  const std::vector<Case> cases{
      {"[1, 2]", "Ce fichier n'est pas un show Torvaline."},
      {R"({"cuelists": {}, "main_cuelist_id": "main"})", "Ce show ne contient aucune liste de cues."},
      {R"({"cuelists": []})", "Liste des cues illisible : une liste de 0 élément"},
      {R"({"cuelists": {"main": {"cues": [{"cue_type": "Audio"}, {"id": "x2", "cue_type": "Audio", "volume": "fort"}]}}})",
       "liste \"main\", cue en position 2 (id \"x2\"), clé \"volume\" : un texte de 4 caractères n'est pas un nombre décimal"},
      {R"({"cuelist": 3})", "liste \"main\" : 3 n'est pas une liste de cues"},
  };
  for (const auto& c : cases) {
    write_file(folder_ / "bad.tvx", c.text);
    try {
      Project::load(folder_ / "bad.tvx");
      ADD_FAILURE() << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  write_file(folder_ / "bad.tvx", "{ \"name\": ");
  EXPECT_THROW(Project::load(folder_ / "bad.tvx"), ProjectError);
  EXPECT_THROW(Project::load(folder_ / "missing.tvx"), ProjectError);
}

// The interface words a failure in the operator's language from its kind and the
// system's error number, never from the French text of the log.
TEST_F(ProjectTest, FailuresCarryTheirKindAndTheSystemsErrorNumber) {
  using Kind = ProjectError::Kind;
  write_file(folder_ / "syntax.tvx", "{ \"name\": ");
  write_file(folder_ / "array.tvx", "[1, 2]");
  write_file(folder_ / "empty.tvx", R"({"cuelists": {}})");
  write_file(folder_ / "lists.tvx", R"({"cuelists": []})");
  write_file(folder_ / "plain", "x");
  fs::create_directories(folder_ / "folder.tvx");
  ASSERT_EQ(::mkfifo((folder_ / "pipe.tvx").c_str(), 0600), 0);
  struct Case {
    std::string name;
    Kind kind;
    int system_error;
  };
  const std::vector<Case> loads{
      {"missing.tvx", Kind::Unreadable, ENOENT}, {"folder.tvx", Kind::Unreadable, EISDIR},
      {"plain/show.tvx", Kind::Unreadable, ENOTDIR}, {"pipe.tvx", Kind::NotRegular, 0},
      {"syntax.tvx", Kind::NotJson, 0},          {"array.tvx", Kind::NotAShow, 0},
      {"empty.tvx", Kind::NoList, 0},            {"lists.tvx", Kind::BadContent, 0},
  };
  for (const Case& c : loads) {
    try {
      Project::load(folder_ / c.name);
      ADD_FAILURE() << c.name;
    } catch (const ProjectError& e) {
      EXPECT_EQ(e.kind(), c.kind) << c.name;
      EXPECT_EQ(e.system_error(), c.system_error) << c.name;
    }
  }
  try {
    Project::load(folder_ / "syntax.tvx");
  } catch (const ProjectError& e) {
    EXPECT_NE(std::string(e.what()).find("ligne 1"), std::string::npos) << e.what();
    EXPECT_EQ(e.line(), 1);
    EXPECT_EQ(e.detail(), JSON_VALUE_AT_END);
  }

  // Saving: the step that failed and the system's error, or the text that cannot be written.
  Project project;
  struct Save {
    fs::path path;
    AtomicWriteError::Step step;
    int system_error;
  };
  const std::vector<Save> saves{
      {folder_ / "missing" / "show.tvx", AtomicWriteError::Step::CreateTemporary, ENOENT},
      {folder_ / "plain" / "show.tvx", AtomicWriteError::Step::CreateTemporary, ENOTDIR},
      {folder_ / "folder.tvx", AtomicWriteError::Step::Replace, EISDIR},
  };
  for (const Save& c : saves) {
    try {
      project.save(c.path);
      ADD_FAILURE() << c.path;
    } catch (const AtomicWriteError& e) {
      EXPECT_EQ(e.step(), c.step) << c.path;
      EXPECT_EQ(e.code().value(), c.system_error) << c.path;
    }
  }
  project.name = std::string("\xff");
  try {
    project.save(folder_ / "show.tvx");
    ADD_FAILURE() << "an invalid text was written";
  } catch (const ProjectError& e) {
    EXPECT_EQ(e.kind(), Kind::BadText);
  }
  EXPECT_FALSE(fs::exists(folder_ / "show.tvx"));
}

// Only a regular file is read: a pipe would block the program for ever, a link to
// a device would fill its memory.
TEST_F(ProjectTest, OnlyARegularFileIsOpened) {
  const fs::path fifo = folder_ / "pipe.tvx";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path zero = folder_ / "zero.tvx";
  fs::create_symlink("/dev/zero", zero);
  for (const fs::path& path : {fifo, zero}) {
    try {
      Project::load(path);
      ADD_FAILURE() << path;
    } catch (const ProjectError& e) {
      EXPECT_EQ(std::string(e.what()), "Fichier illisible : ce n'est pas un fichier ordinaire") << path;
    }
  }
}

// Maps and lists are found by key in constant time: a quadratic reading of this
// file (a million fader keys) would take the better part of an hour.
TEST_F(ProjectTest, OpensAShowWithAHugeMapInLinearTime) {
  constexpr int keys = 1000000;
  std::string text = R"({"cuelists": {"main": {"cues": [{"cue_type": "Audio", "id": "a", "faders": {)";
  for (int k = 0; k < keys; ++k) text += (k ? ",\"" : "\"") + std::to_string(k) + "\":-3";
  text += "}}]}}}";
  write_file(folder_ / "wide.tvx", text);
  const Project project = Project::load(folder_ / "wide.tvx");
  const auto& faders = static_cast<const AudioCue&>(*project.cuelist().cues.at(0)).faders;
  ASSERT_EQ(faders.size(), static_cast<std::size_t>(keys));
  EXPECT_EQ(*faders.find("999999"), -3.0);
  EXPECT_EQ(faders.begin()->first, "0");
}

TEST_F(ProjectTest, FailedSavesLeaveTheOldShow) {
  Project project;
  const fs::path path = folder_ / "show.tvx";
  project.save(path);
  const std::string before = read_file(path);

  project.name = std::string("\xff");  // cannot be written as UTF-8 JSON
  EXPECT_ANY_THROW(project.save(path));
  project.name = "changé";
  atomic_writer_detail::set_rename_for_tests([](const char*, const char*) {
    errno = EIO;  // the disk fails as the new file would replace the old one
    return -1;
  });
  EXPECT_THROW(project.save(path), fs::filesystem_error);
  atomic_writer_detail::set_rename_for_tests(nullptr);
  EXPECT_EQ(read_file(path), before);
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(folder_)) files.push_back(entry.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, std::vector<std::string>{"show.tvx"});  // no temporary file left

  EXPECT_THROW(project.save(folder_ / "missing" / "show.tvx"), fs::filesystem_error);
  write_file(folder_ / "plain", "x");
  EXPECT_THROW(project.save(folder_ / "plain" / "show.tvx"), fs::filesystem_error);

  // A file named "Medias" beside the show does not stop the save.
  const fs::path other = folder_ / "other";
  fs::create_directories(other);
  write_file(other / "Medias", "x");
  EXPECT_NO_THROW(project.save(other / "show.tvx"));
}

// A path holding a NUL is refused: the system would read it cut short and write the
// show somewhere else (one folder up, under another name). Other writers refuse it too.
TEST_F(ProjectTest, SavePathWithANulIsRefused) {
  fs::create_directories(folder_ / "sub");
  Project project;
  const std::vector<std::string> paths{(folder_ / "sub").string() + std::string("\0x", 2) + "/show.tvx",
                                       (folder_ / "sub" / "show.tvx").string() + std::string("\0.bak", 5)};
  for (const std::string& text : paths) {
    try {
      project.save(fs::path(text));
      ADD_FAILURE() << "saved";
    } catch (const ProjectError& e) {
      EXPECT_EQ(e.kind(), ProjectError::Kind::NulInPath);
    }
    EXPECT_THROW(write_atomically(fs::path(text), "x"), AtomicWriteError);
  }
  std::vector<std::string> written;
  for (const auto& entry : fs::recursive_directory_iterator(folder_)) written.push_back(entry.path().string());
  EXPECT_EQ(written, (std::vector<std::string>{(folder_ / "sub").string()}));
}

// Save and load agree on how deep groups may nest: a tree the reader would refuse is
// never written (the file already there stays), and the deepest one it accepts
// saves and opens again.
TEST_F(ProjectTest, SaveRefusesGroupsNestedDeeperThanAShowFileHolds) {
  auto nested = [](int levels) {
    CuePtr cue = named(CueType::AUDIO, "leaf");
    for (int level = levels - 1; level >= 1; --level) cue = group("G" + std::to_string(level), {cue});
    return cue;
  };
  const fs::path path = folder_ / "show.tvx";
  Project deepest;
  deepest.cuelist().cues = {nested(MAX_CUE_DEPTH)};
  EXPECT_EQ(cue_tree_height(deepest.cuelist().cues), MAX_CUE_DEPTH);
  deepest.save(path);
  const std::string kept = read_file(path);
  EXPECT_EQ(cue_tree_height(Project::load(path).cuelist().cues), MAX_CUE_DEPTH);

  for (int levels : {MAX_CUE_DEPTH + 1, 71, 5000}) {
    Project deeper;
    auto other = std::make_shared<CueList>();
    other->cues = {nested(levels)};
    deeper.cuelists.set("other", other);
    try {
      deeper.save(path);
      ADD_FAILURE() << levels << " levels saved";
    } catch (const ProjectError& e) {
      EXPECT_EQ(e.kind(), ProjectError::Kind::BadContent) << levels;
      EXPECT_NE(e.detail().find("imbriqués"), std::string::npos) << e.detail();
    }
    EXPECT_EQ(read_file(path), kept) << levels;
  }
}

// Sizes real files never reach are refused with a clear error before they take the
// machine's memory: a file past its reader's cap is not read (sparse files here), a
// text of tiny values past the JSON limit is not turned into a tree, and a show of
// tiny cue records stops at the cue limit before building the one too many.
TEST_F(ProjectTest, ReadersRefuseSizesRealFilesNeverReach) {
  const std::vector<std::pair<std::string, std::size_t>> capped{
      {"show.tvx", MAX_SHOW_FILE_BYTES}, {"film.srt", MAX_SUBTITLE_FILE_BYTES}};
  for (const auto& [name, cap] : capped) {
    write_file(folder_ / name, "");
    fs::resize_file(folder_ / name, cap + 1);
    try {
      read_user_file(folder_ / name, cap);
      ADD_FAILURE() << name;
    } catch (const UserFileError& e) {
      EXPECT_EQ(e.reason(), UserFileError::Reason::TooLarge) << name;
    }
  }
  try {
    Project::load(folder_ / "show.tvx");
    ADD_FAILURE() << "a show past its cap was read";
  } catch (const ProjectError& e) {
    EXPECT_EQ(e.kind(), ProjectError::Kind::TooLarge);
  }
  EXPECT_THROW(read_subtitle_file(folder_ / "film.srt"), UserFileError);

  auto zeros = [](std::size_t count) {
    std::string text = "[0";
    for (std::size_t i = 1; i < count; ++i) text += ",0";
    return text + "]";
  };
  EXPECT_EQ(parse_json(zeros(MAX_JSON_VALUES - 1)).size(), MAX_JSON_VALUES - 1);  // the list is one value
  EXPECT_THROW(parse_json(zeros(MAX_JSON_VALUES)), JsonTooLargeError);

  auto show_of = [](std::size_t cues) {
    std::string text = R"({"cuelists": {"main": {"cues": [)";
    for (std::size_t i = 0; i < cues; ++i) text += (i ? "," : "") + std::string(R"({"cue_type":"Audio"})");
    return text + "]}}}";
  };
  write_file(folder_ / "full.tvx", show_of(MAX_SHOW_CUES));
  EXPECT_EQ(Project::load(folder_ / "full.tvx").cuelist().cues.size(), MAX_SHOW_CUES);
  write_file(folder_ / "over.tvx", show_of(MAX_SHOW_CUES + 1));
  try {
    Project::load(folder_ / "over.tvx");
    ADD_FAILURE() << "one cue too many was read";
  } catch (const ProjectError& e) {
    EXPECT_EQ(e.kind(), ProjectError::Kind::TooLarge);
  }

  // Saving agrees: a show of more cues than a reading takes is not written.
  Project full = Project::load(folder_ / "full.tvx");
  full.save(folder_ / "saved.tvx");
  const std::string kept = read_file(folder_ / "saved.tvx");
  full.cuelist().cues.push_back(named(CueType::AUDIO, "one-more"));
  try {
    full.save(folder_ / "saved.tvx");
    ADD_FAILURE() << "saved a show that cannot be opened";
  } catch (const ProjectError& e) {
    EXPECT_EQ(e.kind(), ProjectError::Kind::WouldNotReopen);
    EXPECT_EQ(e.cap(), ProjectError::Cap::Cues);
    EXPECT_EQ(e.amount(), MAX_SHOW_CUES + 1);
  }
  EXPECT_EQ(read_file(folder_ / "saved.tvx"), kept);
}

TEST_F(ProjectTest, WalkOrderAndUsageNotes) {
  Project project;
  project.cuelist().cues = {named(CueType::AUDIO, "x"),
                            group("G", {named(CueType::AUDIO, "y"), group("H", {named(CueType::AUDIO, "z")})}),
                            group("E", {}), named(CueType::AUDIO, "w")};
  auto b = std::make_shared<CueList>();
  b->cues = {named(CueType::AUDIO, "v")};
  project.cuelists.set("B", b);
  std::vector<std::string> ids;
  for (const CuePtr& cue : project.toutes_les_cues()) ids.push_back(cue->id);
  EXPECT_EQ(ids, (std::vector<std::string>{"x", "G", "y", "H", "z", "E", "w", "v"}));

  int notes = 0;
  Subscription usage = set_usage_hook([&](const Project&) {
    ++notes;
    throw std::runtime_error("hors service");
  });
  Project again = reopened(project);
  EXPECT_EQ(notes, 2);  // on save and on open, failures swallowed
  usage.reset();
  reopened(project);
  EXPECT_EQ(notes, 2);
  EXPECT_EQ(again.toutes_les_cues().size(), 8u);
}

}  // namespace
}  // namespace tvx
