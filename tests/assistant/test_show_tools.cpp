// The assistant's tools on a real open show, through the real server on loopback: what
// each may change, what is refused before it reaches the GUI thread, what it may read,
// and that every change is one undo step told in the status line.
#include <QString>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "i18n/i18n.h"
#include "core/credential_mask.h"
#include "core/models/cue_control.h"
#include "core/models/cue_devices.h"
#include "core/models/cue_media.h"
#include "core/models/cue_ranges.h"
#include "core/models/cuelist.h"
#include "session/show_commands.h"
#include "session/show_records.h"
#include "session/undo_history.h"
#include "support/event_pump.h"
#include "support/log_capture.h"
#include "support/playback_fixture.h"
#include "tool_show.h"

namespace tvx {
namespace {

using test::ToolShow;

CuePtr add(ShowSession& session, CueType kind, const std::string& name) {
  CuePtr cue = create_cue(kind);
  cue->name = name;
  session.cuelist()->add_cue(cue);
  return cue;
}

TEST(AssistantTools, KindNamesAsClientsSpellThem) {
  const std::vector<std::pair<std::string, CueType>> rows = {
      {"Audio", CueType::AUDIO},     {"goto", CueType::GO_TO},       {"GO_TO", CueType::GO_TO},
      {"In Video", CueType::IN_VIDEO}, {"TCP_UDP", CueType::TCP_UDP}, {"tcp/udp", CueType::TCP_UDP},
      {"inaudio", CueType::IN_AUDIO}, {"SEPARATOR", CueType::SEPARATOR}};
  for (const auto& [text, kind] : rows) EXPECT_EQ(assistant::resoudre_type_cue(text), kind) << text;
  for (const std::string text : {"", "Foo", "--"}) {
    try {
      assistant::resoudre_type_cue(text);
      ADD_FAILURE() << text;
    } catch (const assistant::ToolError& e) {
      EXPECT_EQ(std::string(e.what()), "Type de cue inconnu : '" + text + "'");
    }
  }
}

TEST(AssistantTools, UpdateCueRefusesProtectedKeysAndBadValues) {
  ToolShow show;
  ShowSession& s = *show.session;
  const CuePtr audio = add(s, CueType::AUDIO, "Son");
  const CuePtr video = add(s, CueType::VIDEO, "Image");
  const CuePtr text = add(s, CueType::TEXT, "Titre");
  struct Row {
    const char* what;
    CuePtr cue;
    Json fields;
    std::string error_part;  // empty: applied
    Json stored;             // keys and their values after the call
  };
  const std::vector<Row> rows = {
      {"audio name and volume", audio, {{"name", "Intro"}, {"volume", -6}}, "", {{"name", "Intro"}, {"volume", -6.0}}},
      {"unknown key skipped", audio, {{"nom", "x"}}, "", {{"name", "Intro"}}},
      {"video scale in range", video, {{"scale_x", 50}}, "", {{"scale_x", 50.0}}},
      {"text hold time", text, {{"hold_time", 4.5}}, "", {{"hold_time", 4.5}}},
      {"id", audio, {{"id", "autre"}}, "« id » ne peut pas être modifié", {{"name", "Intro"}}},
      {"kind", audio, {{"cue_type", "Video"}}, "« cue_type »", {{"cue_type", "Audio"}}},
      {"status", audio, {{"status", "playing"}}, "« status »", {{"name", "Intro"}}},
      {"runtime", audio, {{"_elapsed", 3}}, "« _elapsed »", {{"name", "Intro"}}},
      {"children", audio, {{"children", Json::array()}}, "« children »", {{"name", "Intro"}}},
      {"a protected key among good ones", audio, {{"name", "Autre"}, {"id", "x"}}, "« id »", {{"name", "Intro"}}},
      {"text for a number", audio, {{"volume", "fort"}}, "un nombre est attendu", {{"volume", -6.0}}},
      {"number for a flag", audio, {{"armed", 1}}, "un booléen est attendu", {{"armed", true}}},
      {"list for a text", audio, {{"name", Json::array({"a"})}}, "un texte est attendu", {{"name", "Intro"}}},
      {"scale past its range", video, {{"scale_x", 5000}}, "hors des limites", {{"scale_x", 50.0}}},
      {"hold time past its range", text, {{"hold_time", 1e12}}, "hors des limites", {{"hold_time", 4.5}}},
  };
  for (const Row& row : rows) {
    const std::int64_t revision = s.records().revision();
    const Json result = show.call("update_cue", {{"cue_id", row.cue->id}, {"fields", row.fields}});
    const Json stored = row.cue->to_dict();
    if (row.error_part.empty()) {
      EXPECT_FALSE(result.value("isError", true)) << row.what << ": " << result.dump();
      EXPECT_EQ(s.records().revision(), revision + 1) << row.what;
      EXPECT_EQ(ToolShow::value(result), masked_credentials(stored)) << row.what;
    } else {
      EXPECT_NE(ToolShow::error_text(result).find(row.error_part), std::string::npos) << row.what << ": " << result.dump();
      EXPECT_EQ(s.records().revision(), revision) << row.what << ": nothing recorded";
    }
    for (const auto& [key, value] : row.stored.items()) EXPECT_EQ(stored[key], value) << row.what << ": " << key;
  }
  // A body holding a number no double holds is no JSON-RPC message at all.
  const std::int64_t revision = s.records().revision();
  const Json overflow = show.raw(R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"update_cue",)"
                                 R"("arguments":{"cue_id":")" + audio->id + R"(","fields":{"volume":1e400}}}})");
  EXPECT_EQ(overflow["error"]["code"], -32700) << overflow.dump();
  EXPECT_EQ(audio->to_dict()["volume"], -6.0);
  EXPECT_EQ(s.records().revision(), revision);
}

TEST(AssistantTools, ArgumentsAreRefusedBeforeTheHandOver) {
  const std::string LONG_TEXT(100'000, 'k');
  ToolShow show;
  ShowSession& s = *show.session;
  const CuePtr cue = add(s, CueType::WAIT, "Attente");
  Json deep = Json::array({Json{{"id", cue->id}}});
  for (int i = 0; i < 64; ++i) deep = Json::array({Json{{"id", "g" + std::to_string(i)}, {"children", deep}}});
  struct Row {
    const char* what;
    std::string tool;
    Json arguments;
    std::string error_part;  // empty: the result is false
  };
  // Answered while the GUI thread serves no event: none of these reached it.
  const std::vector<Row> refused = {
      {"missing cue id", "get_cue", Json::object(), "missing argument: cue_id"},
      {"missing fields", "update_cue", {{"cue_id", cue->id}}, "missing argument: fields"},
      {"text for an index", "set_playhead", {{"index", "3"}}, "wrong type"},
      {"fraction for an index", "add_cue", {{"cue_type", "Wait"}, {"index", 1.5}}, "wrong type"},
      {"ids that are numbers", "remove_cues", {{"cue_ids", Json::array({1, 2})}}, "wrong type"},
      {"fields that are a list", "update_cue", {{"cue_id", cue->id}, {"fields", Json::array()}}, "wrong type"},
      {"an argument no tool takes", "go", {{"force", true}}, "unknown argument: force"},
      {"unknown kind", "add_cue", {{"cue_type", "x"}}, "Type de cue inconnu : 'x'"},
      // A caller's long text is not sent back to it: only its length.
      {"a long unknown kind", "add_cue", {{"cue_type", LONG_TEXT}}, "Type de cue inconnu : 'un texte de 100000 caractères'"},
      {"a long unknown argument", "go", {{LONG_TEXT, true}}, "unknown argument: un texte de 100000 caractères"},
      {"order 65 deep", "reorder_cues", {{"order", deep}}, ""},
      {"a node without id", "reorder_cues", {{"order", Json::array({Json{{"children", Json::array()}}})}}, ""},
      {"a node whose id is no text", "reorder_cues", {{"order", Json::array({Json{{"id", 7}}})}}, ""},
  };
  const std::int64_t revision = s.records().revision();
  const Json list_before = s.cuelist()->to_dict();
  for (const Row& row : refused) {
    const Json result = show.call(row.tool, row.arguments, false);
    if (row.error_part.empty()) {
      EXPECT_EQ(ToolShow::value(result), false) << row.what << ": " << result.dump();
    } else {
      EXPECT_NE(ToolShow::error_text(result).find(row.error_part), std::string::npos) << row.what << ": " << result.dump();
    }
  }
  EXPECT_EQ(s.records().revision(), revision);
  EXPECT_EQ(s.cuelist()->to_dict(), list_before);

  // These need the show, on the GUI thread.
  EXPECT_EQ(ToolShow::error_text(show.call("get_cue", {{"cue_id", "nulle-part"}})), "Cue inconnue : nulle-part");
  EXPECT_EQ(ToolShow::error_text(show.call("update_cue", {{"cue_id", "nulle-part"}, {"fields", Json::object()}})),
            "Cue inconnue : nulle-part");
  EXPECT_EQ(ToolShow::error_text(show.call("get_cue", {{"cue_id", LONG_TEXT}})),
            "Cue inconnue : un texte de 100000 caractères");
  const Json unknown_tool = show.raw(Json{{"jsonrpc", "2.0"}, {"id", 2}, {"method", "tools/call"},
                                          {"params", {{"name", LONG_TEXT}, {"arguments", Json::object()}}}}
                                         .dump());
  EXPECT_EQ(unknown_tool["error"]["message"], "Unknown tool: un texte de 100000 caractères") << unknown_tool.dump().size();
  const Json added = ToolShow::value(show.call("add_cue", {{"cue_type", "Fade"}, {"name", std::string(10'000, 'n')}}));
  EXPECT_EQ(added["name"], std::string(256, 'n'));
  EXPECT_EQ(s.cuelist()->get_by_id(added["id"].get<std::string>())->name.size(), 256u);
  // One level less than the limit is a tree the bus takes.
  Json ok = deep[0]["children"];
  EXPECT_EQ(ToolShow::value(show.call("reorder_cues", {{"order", ok}})), true);
}

TEST(AssistantTools, CredentialsNeverReachTheAssistant) {
  LogCapture log;
  ToolShow show;
  ShowSession& s = *show.session;
  auto stream = std::make_shared<StreamCue>();
  stream->file_path = "rtsp://regie:s3cr3t-pass@10.0.0.9/live";
  s.cuelist()->add_cue(stream);
  auto http = std::make_shared<HttpCue>();
  http->url = "http://console.local/api";
  http->headers = {{"Authorization", "Bearer jeton-tres-secret"}, {"Accept", "application/json"}};
  s.cuelist()->add_cue(http);
  // An address typed as a name.
  add(s, CueType::WAIT, "rtsp://regie:nom-secret@10.0.0.9/live");
  const Json listed = show.call("list_cues", Json::object());
  EXPECT_EQ(listed.dump().find("nom-secret"), std::string::npos);
  const Json stream_seen = show.call("get_cue", {{"cue_id", stream->id}});
  const Json http_seen = show.call("get_cue", {{"cue_id", http->id}});
  for (const Json* seen : {&listed, &stream_seen, &http_seen}) {
    EXPECT_EQ(seen->dump().find("s3cr3t-pass"), std::string::npos);
    EXPECT_EQ(seen->dump().find("jeton-tres-secret"), std::string::npos);
  }
  EXPECT_NE(ToolShow::value(stream_seen)["file_path"].get<std::string>().find("********"), std::string::npos);
  EXPECT_EQ(ToolShow::value(http_seen)["headers"][1][1], "application/json");
  // The masked values written back, with a change beside them, keep the stored secrets.
  Json fields = ToolShow::value(http_seen);
  for (const char* key : {"id", "cue_type"}) fields.erase(key);
  fields["name"] = "Console";
  const Json updated = show.call("update_cue", {{"cue_id", http->id}, {"fields", fields}});
  EXPECT_FALSE(updated.value("isError", true)) << updated.dump();
  EXPECT_EQ(http->name, "Console");
  EXPECT_EQ(http->headers[0].second, "Bearer jeton-tres-secret");
  const Json stream_fields{{"file_path", ToolShow::value(stream_seen)["file_path"]}};
  EXPECT_FALSE(show.call("update_cue", {{"cue_id", stream->id}, {"fields", stream_fields}}).value("isError", true));
  EXPECT_EQ(stream->file_path, "rtsp://regie:s3cr3t-pass@10.0.0.9/live");
  EXPECT_EQ(log.text().find("s3cr3t-pass"), std::string::npos);
  EXPECT_EQ(log.text().find("jeton-tres-secret"), std::string::npos);
}

TEST(AssistantTools, EveryChangeIsOneUndoStepToldInTheStatusLine) {
  ToolShow show;
  ShowSession& s = *show.session;
  std::vector<QString> statuses;
  const Subscription told = s.on_status([&](const QString& text, int) { statuses.push_back(text); });
  add(s, CueType::WAIT, "Un");
  add(s, CueType::WAIT, "Deux");
  s.undo().reset();
  const auto document = [&] { return s.cuelist()->to_dict(); };

  std::vector<Json> before;
  before.push_back(document());
  const Json added = ToolShow::value(show.call("add_cue", {{"cue_type", "Fade"}, {"name", "Noir"}, {"index", 1}}));
  const std::string id = added["id"];
  EXPECT_EQ(s.cuelist()->cues[1]->id, id);
  // The number and the name, each isolated from the rest of the line.
  EXPECT_EQ(statuses.back(),
            "Assistant : add_cue " + i18n::isolated(CueList::display_number(*s.cuelist()->cues[1])) + " " + i18n::isolated("Noir"));
  before.push_back(document());
  ASSERT_FALSE(show.call("update_cue", {{"cue_id", id}, {"fields", {{"name", "Blackout"}}}}).value("isError", true));
  EXPECT_TRUE(statuses.back().endsWith(" " + i18n::isolated("Blackout"))) << statuses.back().toStdString();
  before.push_back(document());
  Json order = Json::array();
  for (auto it = s.cuelist()->cues.rbegin(); it != s.cuelist()->cues.rend(); ++it) order.push_back({{"id", (*it)->id}});
  ASSERT_EQ(ToolShow::value(show.call("reorder_cues", {{"order", order}})), true);
  EXPECT_EQ(statuses.back(), "Assistant : reorder_cues");
  before.push_back(document());
  ASSERT_EQ(ToolShow::value(show.call("remove_cues", {{"cue_ids", Json::array({id})}})), true);
  EXPECT_EQ(statuses.back(), "Assistant : remove_cues");
  EXPECT_EQ(s.cuelist()->cues.size(), 2u);

  // Each undo puts back the document as it was before the call.
  for (auto it = before.rbegin(); it != before.rend(); ++it) {
    ASSERT_TRUE(s.undo().undo());
    EXPECT_EQ(document()["cues"], (*it)["cues"]);
  }
}

TEST(AssistantTools, ReadsAndMovesTheShownListAsTheBusDoes) {
  ToolShow show;
  ShowSession& s = *show.session;
  EXPECT_EQ(ToolShow::value(show.call("list_cues", Json::object())), Json::array());
  const CuePtr first = add(s, CueType::SEPARATOR, "");
  const CuePtr group = add(s, CueType::GROUP, "Acte");
  auto inner = std::make_shared<GroupCue>();
  CuePtr leaf = create_cue(CueType::WAIT);
  inner->children.push_back(leaf);
  std::static_pointer_cast<GroupCue>(group)->children.push_back(inner);
  const Json listed = ToolShow::value(show.call("list_cues", Json::object()));
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_FALSE(listed[0].contains("children"));
  EXPECT_EQ(listed[1]["children"][0]["children"][0]["id"], leaf->id);
  EXPECT_EQ(listed[1]["type"], "Group");
  EXPECT_EQ(listed[1]["status"], "idle");
  // Found inside groups too.
  EXPECT_EQ(ToolShow::value(show.call("get_cue", {{"cue_id", leaf->id}}))["id"], leaf->id);
  // Positions: negative or past the end append, 0 puts first.
  for (const int index : {-5, 999, 0}) {
    const Json made = ToolShow::value(show.call("add_cue", {{"cue_type", "wait"}, {"index", index}}));
    const std::size_t at = index == 0 ? 0 : s.cuelist()->cues.size() - 1;
    EXPECT_EQ(s.cuelist()->cues[at]->id, made["id"]) << index;
  }
  EXPECT_EQ(ToolShow::value(show.call("remove_cues", {{"cue_ids", Json::array()}})), false);
  EXPECT_EQ(ToolShow::value(show.call("remove_cues", {{"cue_ids", Json::array({"nulle-part"})}})), true);
  // The playhead never rests on a separator (moving it drives playback: with consent).
  Settings::get().mcp_allow_transport = true;
  EXPECT_EQ(ToolShow::value(show.call("set_playhead", {{"index", -3}})), true);
  Settings::get().mcp_allow_transport = false;
  EXPECT_NE(s.cuelist()->cues[static_cast<std::size_t>(s.cuelist()->playhead_index())]->cue_type, CueType::SEPARATOR);
  // Cues an order leaves out stay, at the end of the top level, in their former order:
  // the group's children too, since its node names none.
  std::vector<std::string> expected{group->id};
  for (const CuePtr& cue : s.cuelist()->cues) {
    if (cue != group) expected.push_back(cue->id);
    if (cue == group) expected.insert(expected.end(), {inner->id, leaf->id});
  }
  ASSERT_EQ(ToolShow::value(show.call("reorder_cues", {{"order", Json::array({{{"id", group->id}}})}})), true);
  std::vector<std::string> now;
  for (const CuePtr& cue : s.cuelist()->cues) now.push_back(cue->id);
  EXPECT_EQ(now, expected);
  EXPECT_TRUE(children_of(*group)->empty());
}

// A collaboration client's bus hands records to the host; one it cannot send leaves
// the cue changed in place as it was before.
// list_cues and get_cue answer from the history's shared records, made into summaries
// off the GUI thread: what they say is the show as it stands, edits of an open burst,
// statuses and a group's children included, and credentials masked.
TEST(AssistantTools, ReadersAnswerTheShowAsItStandsFromItsRecords) {
  ToolShow show;
  ShowSession& s = *show.session;
  CuePtr group = create_cue(CueType::GROUP);
  group->name = "Acte";
  ASSERT_TRUE(s.edits().add_cue(group));
  CueVector made;
  for (int i = 0; i < 3; ++i) made.push_back(create_cue(CueType::WAIT));
  ASSERT_TRUE(s.edits().add_cues(made, std::nullopt, group->id));
  CueVector top;
  for (int i = 0; i < 4; ++i) top.push_back(create_cue(i % 2 ? CueType::AUDIO : CueType::OSC));
  ASSERT_TRUE(s.edits().add_cues(top));
  s.undo().commit();
  const auto expected = [&s] {
    Json out = Json::array();
    for (const CuePtr& cue : s.cuelist()->cues) out.push_back(assistant::_cue_to_summary(*cue));
    return out;
  };
  const auto listed = [&show] { return ToolShow::value(show.call("list_cues", Json::object())); };
  EXPECT_EQ(listed(), expected());
  // Edits of a burst not yet committed, one inside the group; a credential in a name.
  ASSERT_TRUE(s.edits().change_cue(made[1]->id, [](Cue& c) { c.name = "Dedans"; }));
  ASSERT_TRUE(s.edits().change_cue(top[2]->id, [](Cue& c) { c.name = "http://regie:secret@10.0.0.2/"; }));
  top[3]->status = CueStatus::PLAYING;
  ASSERT_TRUE(s.undo().records_as_they_stand().has_value());
  const Json now = listed();
  EXPECT_EQ(now, expected());
  EXPECT_EQ(now[0]["children"][1]["name"], "Dedans");
  EXPECT_EQ(now[3]["name"].get<std::string>().find("secret"), std::string::npos) << now[3];
  EXPECT_EQ(now[4]["status"], "playing");
  EXPECT_EQ(ToolShow::value(show.call("get_cue", {{"cue_id", group->id}})), masked_credentials(group->to_dict()));
  EXPECT_EQ(ToolShow::value(show.call("get_cue", {{"cue_id", top[2]->id}})), masked_credentials(top[2]->to_dict()));
  // Children put in place without an edit are read from the cues themselves.
  std::static_pointer_cast<GroupCue>(group)->children.push_back(create_cue(CueType::STOP));
  EXPECT_EQ(listed(), expected());
  EXPECT_EQ(ToolShow::value(show.call("get_cue", {{"cue_id", group->id}})), masked_credentials(group->to_dict()));
  // A list read over several turns of the GUI thread's loop (as a show opens with it),
  // a status changed among them.
  CueVector& cues = s.cuelist()->cues;
  for (int i = 0; i < 20000; ++i) cues.push_back(create_cue(i % 3 ? CueType::WAIT : CueType::MIDI));
  s.undo().reset();
  cues[15000]->status = CueStatus::DONE;
  ASSERT_TRUE(s.undo().records_as_they_stand().has_value());
  const Json long_list = listed();
  EXPECT_EQ(long_list, expected());
  EXPECT_EQ(long_list[15000]["status"], "done");
}

TEST(AssistantTools, ARecordThatIsNotTakenLeavesTheCueAsItWas) {
  ToolShow show;
  ShowSession& s = *show.session;
  const CuePtr cue = add(s, CueType::AUDIO, "Son");
  const Json before = cue->to_dict();
  const Subscription refusing = s.records().forward_to([](const Json&) { throw std::runtime_error("refused"); });
  const Json result = show.call("update_cue", {{"cue_id", cue->id}, {"fields", {{"name", "Autre"}, {"volume", -3}}}});
  EXPECT_TRUE(result.value("isError", false)) << result.dump();
  EXPECT_EQ(cue->to_dict(), before);
  EXPECT_EQ(ToolShow::error_text(show.call("add_cue", {{"cue_type", "Wait"}})), "Échec de l'ajout de la cue.");
}

TEST(AssistantTools, TransportNeedsTheOperatorsConsent) {
  ToolShow show;
  ShowSession& s = *show.session;
  const CuePtr cue = add(s, CueType::WAIT, "Attente");
  for (const char* tool : {"go", "stop_all", "pause_all", "resume_all"}) {
    EXPECT_EQ(ToolShow::error_text(show.call(tool, Json::object())), assistant::TRANSPORT_REFUSED_TEXT) << tool;
  }
  for (const char* tool : {"go_cue", "stop_cue", "pause_cue", "resume_cue"}) {
    EXPECT_EQ(ToolShow::error_text(show.call(tool, {{"cue_id", cue->id}})), assistant::TRANSPORT_REFUSED_TEXT) << tool;
  }
  EXPECT_EQ(cue->status.load(), CueStatus::IDLE);
  Settings::get().mcp_allow_transport = true;
  EXPECT_EQ(ToolShow::value(show.call("go_cue", {{"cue_id", "nulle-part"}})), false);
  EXPECT_EQ(ToolShow::value(show.call("stop_all", Json::object())), true);
}

// Values the inspector and the show file keep are taken; beyond the ranges the cue
// model reads them in, a value is refused and the cue stays as it was. Indexes no list
// holds are refused before the hand-over, and the show's cap of cues holds.
TEST(AssistantTools, ArgumentsOutOfRangeAreRefused) {
  ToolShow show;
  ShowSession& s = *show.session;
  const CuePtr wait = add(s, CueType::WAIT, "Attente");
  const CuePtr fade = add(s, CueType::FADE, "Fondu");
  const CuePtr video = add(s, CueType::VIDEO, "Film");
  struct Row {
    const char* what;
    CuePtr cue;
    std::string key;
    double value;
    bool taken;
  };
  const std::vector<Row> rows = {
      {"a wait of -5 s", wait, "wait_duration", -5.0, false},
      {"a wait of 1e308 s", wait, "wait_duration", 1e308, false},
      {"a pre-wait of -3 s", wait, "pre_wait", -3.0, false},
      {"a post-wait of two days", wait, "post_wait", 2 * MAX_CUE_SECONDS, false},
      {"a fade of -1 s", fade, "fade_duration", -1.0, false},
      {"a start before the file", video, "start_time", -1.0, false},
      {"a wait of a day", wait, "wait_duration", MAX_CUE_SECONDS, true},
      {"a pre-wait of 2.5 s", wait, "pre_wait", 2.5, true},
      {"an end at the file's end", video, "end_time", -1.0, true},
  };
  for (const Row& row : rows) {
    const Json before = row.cue->to_dict();
    const std::int64_t revision = s.records().revision();
    const Json result = show.call("update_cue", {{"cue_id", row.cue->id}, {"fields", {{row.key, row.value}}}});
    if (row.taken) {
      EXPECT_FALSE(result.value("isError", true)) << row.what << ": " << result.dump();
      EXPECT_EQ(row.cue->to_dict()[row.key], row.value) << row.what;
    } else {
      EXPECT_NE(ToolShow::error_text(result).find("hors des limites"), std::string::npos)
          << row.what << ": " << result.dump();
      EXPECT_EQ(row.cue->to_dict(), before) << row.what;
      EXPECT_EQ(s.records().revision(), revision) << row.what << ": nothing recorded";
    }
  }

  // Answered while the GUI thread serves no event: none of these reached a body.
  const std::size_t cues_before = s.cuelist()->cues.size();
  const int head_before = s.cuelist()->playhead_index();
  for (const auto& [tool, index] : std::vector<std::pair<std::string, double>>{
           {"add_cue", 1e300}, {"add_cue", 1e18}, {"add_cue", -1e300}, {"set_playhead", 1e300},
           {"set_playhead", 1e18}}) {
    Json args{{"index", index}};
    if (tool == "add_cue") args["cue_type"] = "Wait";
    const std::string error = ToolShow::error_text(show.call(tool, args, false));
    EXPECT_NE(error.find("Invalid params: argument index"), std::string::npos) << tool << " " << index << ": " << error;
  }
  EXPECT_EQ(s.cuelist()->cues.size(), cues_before);
  EXPECT_EQ(s.cuelist()->playhead_index(), head_before);

  // The show's cap of cues: the last place is taken, then the assistant is told why not.
  while (cue_tree_size(s.cuelist()->cues) < MAX_SHOW_CUES - 1) s.cuelist()->cues.push_back(create_cue(CueType::WAIT));
  EXPECT_FALSE(show.call("add_cue", {{"cue_type", "Wait"}}).value("isError", true));
  EXPECT_EQ(cue_tree_size(s.cuelist()->cues), MAX_SHOW_CUES);
  const std::string full = ToolShow::error_text(show.call("add_cue", {{"cue_type", "Wait"}}));
  EXPECT_NE(full.find(std::to_string(MAX_SHOW_CUES)), std::string::npos) << full;
  EXPECT_EQ(cue_tree_size(s.cuelist()->cues), MAX_SHOW_CUES);
}

// Without the operator's consent to drive playback, an edit of a playing cue changes the
// show and waits for the cue's next GO, and the answer says so; the playhead, which
// chooses what the next GO starts, does not move. With it, both act at once.
TEST(AssistantTools, LiveChangesAndThePlayheadNeedConsent) {
  testing::TestClock clock;
  const auto audio = std::make_shared<testing::FakeAudio>(clock);
  ToolShow show([audio] {
    EngineSet set;
    set.audio = audio;
    return set;
  });
  ShowSession& s = *show.session;
  const CuePtr sound = add(s, CueType::AUDIO, "Son");
  static_cast<AudioCue&>(*sound).file_path = "/media/son.wav";
  add(s, CueType::WAIT, "Après");
  s.commands().go_cue(sound->id);
  ASSERT_TRUE(testing::pump_until([&] { return audio->levels(sound->id).has_value(); }));
  const double heard = audio->levels(sound->id)->master_db;

  const Json refused = show.call("update_cue", {{"cue_id", sound->id}, {"fields", {{"volume", -60}}}});
  EXPECT_FALSE(refused.value("isError", true)) << refused.dump();
  EXPECT_EQ(ToolShow::value(refused)["volume"], -60.0);
  ASSERT_EQ(refused["content"].size(), 2u) << refused.dump();
  EXPECT_EQ(refused["content"][1]["text"], assistant::LIVE_CHANGE_DEFERRED_TEXT);
  EXPECT_EQ(static_cast<AudioCue&>(*sound).volume, -60.0);
  testing::pump_for(0.05);
  EXPECT_EQ(audio->levels(sound->id)->master_db, heard) << "the player changed without consent";

  const int head = s.cuelist()->playhead_index();
  EXPECT_EQ(ToolShow::error_text(show.call("set_playhead", {{"index", 1}})), assistant::TRANSPORT_REFUSED_TEXT);
  EXPECT_EQ(s.cuelist()->playhead_index(), head);

  Settings::get().mcp_allow_transport = true;
  const Json allowed = show.call("update_cue", {{"cue_id", sound->id}, {"fields", {{"volume", -12}}}});
  EXPECT_EQ(allowed["content"].size(), 1u) << allowed.dump();
  EXPECT_EQ(audio->levels(sound->id)->master_db, -12.0);
  EXPECT_EQ(ToolShow::value(show.call("set_playhead", {{"index", 1}})), true);
  EXPECT_EQ(s.cuelist()->playhead_index(), 1);
  Settings::get().mcp_allow_transport = false;
}

TEST(AssistantTools, ToolsAreListedWithTheirHints) {
  ToolShow show;
  const Json listed = test::body_json(test::post(show.port, R"({"jsonrpc":"2.0","id":1,"method":"tools/list"})"));
  const Json& tools = listed["result"]["tools"];
  std::vector<std::string> names;
  for (const Json& t : tools) names.push_back(t["name"]);
  EXPECT_EQ(names, (std::vector<std::string>{"list_cues", "get_cue", "add_cue", "update_cue", "remove_cues",
                                             "reorder_cues", "set_playhead", "go", "stop_all", "pause_all",
                                             "resume_all", "go_cue", "stop_cue", "pause_cue", "resume_cue"}));
  for (const Json& t : tools) {
    const std::string name = t["name"];
    EXPECT_EQ(t["annotations"]["openWorldHint"], false) << name;
    const bool read_only = name == "list_cues" || name == "get_cue";
    EXPECT_EQ(t["annotations"]["readOnlyHint"], read_only) << name;
    const bool destructive = name == "remove_cues" || name == "reorder_cues" || name == "update_cue" ||
                             name == "stop_all" || name == "stop_cue";
    if (!read_only) {
      EXPECT_EQ(t["annotations"]["destructiveHint"], destructive) << name;
    }
    EXPECT_EQ(t["inputSchema"]["type"], "object") << name;
  }
}

}  // namespace
}  // namespace tvx
