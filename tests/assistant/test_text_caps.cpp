// The free texts of a cue (number, name, notes) and a list's name have one bound each,
// the cue model's, wherever they come from outside the window: an import cuts them and
// says so, the assistant's tools and a peer's records are refused past them, a show file
// keeps their bounded start. A real open show, its real server on loopback, the real
// bus, workspaces written by the import tests' generator.
#include <QString>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/logging.h"
#include "core/models/cue_media.h"
#include "core/models/cue_messages.h"
#include "core/models/cuelist.h"
#include "core/models/text_caps.h"
#include "core/project.h"
#include "i18n/i18n.h"
#include "import/report.h"
#include "session/show_edits.h"
#include "session/show_file.h"
#include "session/show_records.h"
#include "support/log_capture.h"
#include "tool_show.h"

namespace tvx {
namespace {

using test::body_json;
using test::curl;
using test::CurlReply;
using test::shell_quote;
using test::TOKEN;
using test::ToolShow;

struct TextField {
  const char* key;
  std::size_t max;
  std::string Cue::*member;
  std::string_view cut;  // the import's line for it
};

const std::vector<TextField> FIELDS = {
    {"number", MAX_CUE_NUMBER_CHARS, &Cue::number, MSG_NUMBER_CUT},
    {"name", MAX_CUE_NAME_CHARS, &Cue::name, MSG_NAME_CUT},
    {"notes", MAX_CUE_NOTES_CHARS, &Cue::notes, MSG_NOTES_CUT},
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
  // A line per cue, and one for the list's name, cut too.
  ASSERT_EQ(res->rapport.size(), 9u);
  EXPECT_EQ(res->rapport[8].messages,
            std::vector<Message>{Message(MSG_LIST_NAME_CUT, {{"limite", static_cast<std::int64_t>(MAX_LIST_NAME_CHARS)}})});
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

// Whether a thread of this process is named `name` now.
bool thread_named(const std::string& name) {
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
    std::ifstream comm(task.path() / "comm");
    std::string line;
    if (std::getline(comm, line) && line == name) return true;
  }
  return false;
}

// Whether the GUI thread's loop turned while `work` read its file beside it, on the
// reading thread ("tvx-import"): a reading that keeps the GUI thread lets it turn at
// no point of it, however fast or slow the machine. How long it was held is measured
// by the hostile texts' benchmarks.
bool loop_turned_while_reading(const std::function<void()>& work) {
  bool turned = false;
  QTimer tick;
  tick.setInterval(1);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    if (thread_named("tvx-import")) {
      turned = true;
      tick.stop();
    }
  });
  tick.start();
  work();
  return turned;
}

// The longest message of the captured log's lines.
std::size_t longest_line(const std::string& log) {
  std::size_t longest = 0;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) longest = std::max(longest, line.size());
  return longest;
}

TEST(TextCaps, PathsAddressesAndLogLinesAreCappedWhereverTheyAreRead) {
  ToolShow show;
  ShowSession& s = *show.session;
  testing::TempFolder folder{"tvx-text-caps-paths"};
  constexpr std::size_t HUGE_TEXT = 10'000'000;
  const std::string huge_path = "/media/" + std::string(HUGE_TEXT, 'p') + ".wav";
  const std::string huge_address = "/" + std::string(HUGE_TEXT, 'a');
  LogCapture log;

  // An import: eight sounds share one relative path of 10 MB, eight OSC cues one address
  // of as much followed by 301 arguments.
  const std::string workspace = (folder / "long.qlab5").string();
  const std::string command = "python3 '" + std::string(TVX_IMPORT_CASES_SCRIPT) + "' long " +
                              std::to_string(HUGE_TEXT) + " 8 '" + workspace + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::shared_ptr<const ResultatImport> res;
  EXPECT_TRUE(loop_turned_while_reading(
      [&] { res = s.file().import_conduite(QString::fromStdString(workspace), QString(), {}); }))
      << "the import held the GUI thread";
  ASSERT_TRUE(res);
  ASSERT_EQ(res->listes.size(), 1u);
  const CueVector& imported = res->listes[0].second;
  ASSERT_EQ(imported.size(), 16u);
  ASSERT_EQ(res->medias_manquants.size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    // No file can have that path: none is taken, and what it was is told by its start.
    EXPECT_TRUE(static_cast<const AudioCue&>(*imported[i]).file_path.empty());
    EXPECT_LT(res->medias_manquants[i].size(), 8'192u);
    EXPECT_TRUE(res->medias_manquants[i].ends_with("…"));
    EXPECT_LT(res->rapport[i].detail().size(), 8'192u);
    const auto& osc = static_cast<const OscCue&>(*imported[8 + i]);
    EXPECT_EQ(utf8_chars(osc.address), MAX_OSC_ADDRESS_CHARS);
    EXPECT_EQ(osc.args.size(), MAX_OSC_ARGS);
    const std::vector<Message>& said = res->rapport[8 + i].messages;
    EXPECT_NE(std::find(said.begin(), said.end(),
                        Message(MSG_OSC_ADDRESS_CUT, {{"limite", static_cast<std::int64_t>(MAX_OSC_ADDRESS_CHARS)}})),
              said.end());
    EXPECT_NE(std::find_if(said.begin(), said.end(), [](const Message& m) { return m.key == MSG_OSC_ARGS_CUT; }),
              said.end());
  }

  // A show file holding a path and an address of 10 MB opens with their bounded start.
  const auto record_of = [](CueType type, const std::string& key, const std::string& text) {
    Json record = create_cue(type)->to_dict();
    record[key] = text;
    return record;
  };
  Json document = Project().to_dict();
  document["cuelists"]["main"]["cues"] =
      Json::array({record_of(CueType::AUDIO, "file_path", huge_path), record_of(CueType::OSC, "address", huge_address)});
  const std::filesystem::path file = folder / "long.tvx";
  std::ofstream(file) << document.dump();
  show.prompts.questions.clear();
  show.prompts.answers = {1};  // the import is not saved: "Ne pas enregistrer"
  // Three openings: each tells its cuts once.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(loop_turned_while_reading([&] { s.file().load_project(QString::fromStdString(file.string())); }))
        << "opening " << i << " held the GUI thread";
  }
  ASSERT_EQ(s.cuelist()->cues.size(), 2u);
  EXPECT_EQ(static_cast<const AudioCue&>(*s.cuelist()->cues[0]).file_path.size(), MAX_PATH_BYTES);
  EXPECT_EQ(static_cast<const OscCue&>(*s.cuelist()->cues[1]).address.size(), MAX_OSC_ADDRESS_CHARS);
  // The first opening asked whether to save the import; each told its cuts once.
  ASSERT_EQ(show.prompts.questions.size(), 4u);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(show.prompts.questions[static_cast<std::size_t>(i)].title, i18n::tr("Textes coupés"));

  // A peer's records: refused whole, the cue as it was.
  const CuePtr target = s.cuelist()->cues[1];
  for (const auto& [key, text] : std::vector<std::pair<std::string, std::string>>{{"address", huge_address},
                                                                                 {"host", huge_address}}) {
    Json data = target->to_dict();
    data[key] = text;
    EXPECT_FALSE(
        s.edits().apply_op(Json{{"type", "update_cue"}, {"cue_id", target->id}, {"data", data}}, EditOrigin::RemotePeer))
        << key;
  }
  Json fresh = record_of(CueType::AUDIO, "file_path", huge_path);
  EXPECT_FALSE(s.edits().apply_op(Json{{"type", "add_cue"}, {"cue", fresh}, {"index", nullptr}}, EditOrigin::RemotePeer));
  EXPECT_EQ(s.cuelist()->get_by_id(fresh["id"].get<std::string>()), nullptr);
  EXPECT_EQ(static_cast<const OscCue&>(*target).address.size(), MAX_OSC_ADDRESS_CHARS);

  // A tool's call: a body of 10 MB is refused before it reaches the show; one within the
  // server's limit holding a path or an address past the cue's bound is refused by the
  // tool, naming the key and the bound.
  const auto call_from_file = [&](const Json& arguments) {
    const std::filesystem::path body = folder / "call.json";
    std::ofstream(body) << Json{{"jsonrpc", "2.0"}, {"id", 1}, {"method", "tools/call"},
                                {"params", {{"name", "update_cue"}, {"arguments", arguments}}}}
                               .dump();
    return curl("-X POST -H 'Content-Type: application/json' -H 'MCP-Protocol-Version: 2025-06-18' -H " +
                shell_quote("Authorization: Bearer " + TOKEN) + " --data-binary @" + shell_quote(body.string()) +
                " http://127.0.0.1:" + std::to_string(show.port) + "/mcp");
  };
  const std::int64_t revision = s.records().revision();
  const CurlReply too_big = call_from_file({{"cue_id", target->id}, {"fields", {{"address", huge_address}}}});
  EXPECT_EQ(too_big.status, 413);
  const struct {
    const char* key;
    std::string text;
    std::string bound;
  } tool_cases[] = {
      {"address", "/" + std::string(500'000, 'a'), std::to_string(MAX_OSC_ADDRESS_CHARS) + " caractères"},
      {"host", std::string(500'000, 'h'), std::to_string(MAX_HOST_CHARS) + " caractères"},
  };
  for (const auto& c : tool_cases) {
    const Json answer = body_json(call_from_file({{"cue_id", target->id}, {"fields", {{c.key, c.text}}}}));
    const std::string error = ToolShow::error_text(answer.contains("result") ? answer["result"] : answer);
    EXPECT_NE(error.find(std::string("\"") + c.key + "\""), std::string::npos) << c.key << ": " << error;
    EXPECT_NE(error.find(c.bound), std::string::npos) << c.key << ": " << error;
  }
  const CuePtr sound = s.cuelist()->cues[0];
  const Json path_answer = body_json(call_from_file({{"cue_id", sound->id}, {"fields", {{"file_path", "/" + std::string(500'000, 'p')}}}}));
  const std::string path_error =
      ToolShow::error_text(path_answer.contains("result") ? path_answer["result"] : path_answer);
  EXPECT_NE(path_error.find(std::to_string(MAX_PATH_BYTES) + " octets"), std::string::npos) << path_error;
  EXPECT_EQ(s.records().revision(), revision) << "nothing recorded";
  EXPECT_EQ(static_cast<const AudioCue&>(*sound).file_path.size(), MAX_PATH_BYTES);

  // The log: whatever was logged above, and a message of 10 MB, make lines within the bound.
  spdlog::warn("[Test] {}", huge_path);
  const std::string logged = log.text();
  EXPECT_NE(logged.find("[Test] /media/pppp"), std::string::npos);
  EXPECT_LE(longest_line(logged), MAX_LOG_MESSAGE_BYTES + 64) << "a line of the log holds a text whole";
  EXPECT_NE(logged.find("p…\n"), std::string::npos) << "a cut line ends with an ellipsis";
}

}  // namespace
}  // namespace tvx
