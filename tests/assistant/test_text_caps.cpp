// The free texts of a cue (number, name, notes) and a list's name have one bound each,
// the cue model's, wherever they come from outside the window: an import cuts them and
// says so, the assistant's tools and a peer's records are refused past them, a show file
// keeps their bounded start. A real open show, its real server on loopback, the real
// bus, workspaces written by the import tests' generator.
#include <QString>

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/models/cuelist.h"
#include "core/project.h"
#include "import/report.h"
#include "session/show_edits.h"
#include "session/show_file.h"
#include "session/show_records.h"
#include "tool_show.h"

namespace tvx {
namespace {

using test::ToolShow;

struct TextField {
  const char* key;
  std::size_t max;
  std::string Cue::*member;
  std::string_view cut;  // the import's line for it
};

const std::vector<TextField> FIELDS = {
    {"number", MAX_CUE_NUMBER_CHARS, &Cue::number, MSG_NUMERO_COUPE},
    {"name", MAX_CUE_NAME_CHARS, &Cue::name, MSG_NOM_COUPE},
    {"notes", MAX_CUE_NOTES_CHARS, &Cue::notes, MSG_NOTES_COUPEES},
};

// `count` characters of two bytes each: the bounds count characters, not bytes.
std::string accented(std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += "é";
  return text;
}

TEST(TextCaps, EveryOutsideTextIsCappedWhereItIsReadAndEdited) {
  ToolShow show;
  ShowSession& s = *show.session;

  // An import: eight cues share one text of 1 MB for each field, the workspace and the
  // list are named with as much; every text comes cut to its bound, and each line says so.
  testing::TempFolder folder{"tvx-text-caps"};
  const std::string workspace = (folder / "texts.qlab5").string();
  const std::string command =
      "python3 '" + std::string(TVX_IMPORT_CASES_SCRIPT) + "' texts 1000000 '" + workspace + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const std::size_t lists_before = s.project().cuelists.size();
  const auto res = s.file().import_conduite(QString::fromStdString(workspace), QString(), {});
  ASSERT_TRUE(res);
  ASSERT_EQ(s.project().cuelists.size(), lists_before + 1);
  const CueList& imported = *(s.project().cuelists.begin() + static_cast<std::ptrdiff_t>(lists_before))->second;
  EXPECT_EQ(utf8_chars(imported.name), MAX_LIST_NAME_CHARS);
  EXPECT_EQ(utf8_chars(res->nom_classeur), MAX_LIST_NAME_CHARS);
  ASSERT_EQ(imported.cues.size(), 8u);
  ASSERT_EQ(res->rapport.size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) {
    const LigneRapport& line = res->rapport[i];
    EXPECT_EQ(utf8_chars(line.nom), MAX_CUE_NAME_CHARS);
    EXPECT_EQ(utf8_chars(line.numero), MAX_CUE_NUMBER_CHARS);
    for (const TextField& f : FIELDS) {
      EXPECT_EQ(utf8_chars(imported.cues[i].get()->*f.member), f.max) << f.key;
      EXPECT_NE(std::find(line.messages.begin(), line.messages.end(),
                          Message(f.cut, {{"limite", static_cast<std::int64_t>(f.max)}})),
                line.messages.end())
          << f.key << ": " << line.detail();
    }
  }

  // The assistant's tool: a text at its bound is taken, one character more is refused
  // and leaves the cue as it was; add_cue cuts its name.
  s.switch_active_cuelist(std::string(Project::MAIN_ID));
  CuePtr cue = create_cue(CueType::WAIT);
  s.cuelist()->add_cue(cue);
  for (const TextField& f : FIELDS) {
    const Json at_bound = show.call("update_cue", {{"cue_id", cue->id}, {"fields", {{f.key, accented(f.max)}}}});
    EXPECT_FALSE(at_bound.value("isError", true)) << f.key << ": " << at_bound.dump().substr(0, 300);
    EXPECT_EQ(cue.get()->*f.member, accented(f.max)) << f.key;
    const std::int64_t revision = s.records().revision();
    const Json past = show.call("update_cue", {{"cue_id", cue->id}, {"fields", {{f.key, accented(f.max + 1)}}}});
    const std::string error = ToolShow::error_text(past);
    EXPECT_NE(error.find("\"" + std::string(f.key) + "\""), std::string::npos) << f.key << ": " << error;
    EXPECT_NE(error.find(std::to_string(f.max) + " caractères"), std::string::npos) << f.key << ": " << error;
    EXPECT_EQ(cue.get()->*f.member, accented(f.max)) << f.key;
    EXPECT_EQ(s.records().revision(), revision) << f.key << ": nothing recorded";
  }
  const Json added = ToolShow::value(show.call("add_cue", {{"cue_type", "Wait"}, {"name", accented(1000)}}));
  EXPECT_EQ(added["name"], accented(MAX_CUE_NAME_CHARS));

  // A peer's records: a cue or a list whose text passes its bound is refused whole.
  for (const TextField& f : FIELDS) {
    Json data = cue->to_dict();
    data[f.key] = std::string(f.max + 1, 'p');
    EXPECT_FALSE(s.edits().apply_op(Json{{"type", "update_cue"}, {"cue_id", cue->id}, {"data", data}}, EditOrigin::RemotePeer))
        << f.key;
    EXPECT_EQ(cue.get()->*f.member, accented(f.max)) << f.key;
    Json fresh = create_cue(CueType::WAIT)->to_dict();
    fresh[f.key] = std::string(f.max + 1, 'p');
    EXPECT_FALSE(s.edits().apply_op(Json{{"type", "add_cue"}, {"cue", fresh}, {"index", nullptr}}, EditOrigin::RemotePeer)) << f.key;
    EXPECT_EQ(s.cuelist()->get_by_id(fresh["id"].get<std::string>()), nullptr) << f.key;
  }
  const std::string long_list_name(MAX_LIST_NAME_CHARS + 1, 'l');
  EXPECT_FALSE(s.edits().apply_op(
      Json{{"type", "rename_cuelist"}, {"cuelist_id", std::string(Project::MAIN_ID)}, {"name", long_list_name}}, EditOrigin::RemotePeer));
  EXPECT_NE(s.project().cuelist().name, long_list_name);
  EXPECT_FALSE(s.edits().apply_op(
      Json{{"type", "create_cuelist"}, {"cuelist_id", "from-peer"}, {"name", long_list_name}}, EditOrigin::RemotePeer));
  EXPECT_FALSE(s.project().cuelists.contains("from-peer"));
  EXPECT_TRUE(s.edits().apply_op(
      Json{{"type", "create_cuelist"}, {"cuelist_id", "from-peer"}, {"name", std::string(MAX_LIST_NAME_CHARS, 'l')}}, EditOrigin::RemotePeer));

  // A show file holding longer texts (written by another program) opens with their
  // bounded start.
  Project written;
  written.cuelist().name = accented(MAX_LIST_NAME_CHARS + 10);
  CuePtr stored = create_cue(CueType::WAIT);
  for (const TextField& f : FIELDS) stored.get()->*f.member = accented(f.max + 10);
  written.cuelist().cues.push_back(stored);
  const std::filesystem::path file = folder / "long.tvx";
  written.save(file);
  const Project opened = Project::load(file);
  EXPECT_EQ(opened.cuelist().name, accented(MAX_LIST_NAME_CHARS));
  ASSERT_EQ(opened.cuelist().cues.size(), 1u);
  for (const TextField& f : FIELDS) EXPECT_EQ(opened.cuelist().cues[0].get()->*f.member, accented(f.max)) << f.key;
}

}  // namespace
}  // namespace tvx
