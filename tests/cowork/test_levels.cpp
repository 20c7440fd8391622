// The host's rules for what a collaborator sends: the operation test at each level,
// the filter of every message kind, the limit on repeated asset requests and the
// usage note.
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cowork/asset_limits.h"
#include "cowork/levels.h"
#include "cowork/usage.h"
#include "op_types/op_types.h"

namespace tvx {
namespace {

struct ByLevel {
  bool view, control, edit;
};

// Written out rather than derived from the families, so that a new bus type has to be
// placed here by hand.
const std::map<std::string, ByLevel> EXPECTED_OPS{
    {"add_cue", {false, false, true}},          {"remove_cues", {false, false, true}},
    {"update_cue", {false, false, true}},       {"reorder", {false, false, true}},
    {"group_cues", {false, false, true}},       {"set_playhead", {false, true, true}},
    {"replace_cuelist", {false, false, true}},  {"create_cuelist", {false, false, true}},
    {"rename_cuelist", {false, false, true}},   {"delete_cuelist", {false, false, true}},
    {"move_cue_cross_list", {false, false, true}}, {"go", {false, true, true}},
    {"stop_all", {false, true, true}},          {"pause_all", {false, true, true}},
    {"resume_all", {false, true, true}},        {"toggle_pause_all", {false, true, true}},
    {"go_cue", {false, true, true}},            {"stop_cue", {false, true, true}},
    {"pause_cue", {false, true, true}},         {"resume_cue", {false, true, true}},
};

TEST(CoworkLevels, EveryBusOperationNeedsTheLevelOfItsFamily) {
  ASSERT_EQ(EXPECTED_OPS.size(), OP_TYPES.size());
  for (const OpType& type : OP_TYPES) {
    const std::string name(type.name);
    ASSERT_TRUE(EXPECTED_OPS.contains(name)) << name << " manque au tableau";
    const ByLevel& expected = EXPECTED_OPS.at(name);
    EXPECT_EQ(op_allowed(name, "view"), expected.view) << name;
    EXPECT_EQ(op_allowed(name, "control"), expected.control) << name;
    EXPECT_EQ(op_allowed(name, "edit"), expected.edit) << name;
    // Levels compare as exact texts: no default level, no case folding.
    for (const char* level : {"", "EDIT", "Edit", " edit", "edit ", "admin"}) {
      EXPECT_FALSE(op_allowed(name, level)) << name << " / \"" << level << "\"";
    }
  }
  // Types outside the bus's table, a routing type among them, are refused at every level.
  for (const char* unknown : {"", "add_output", "Go", "go ", "drop_everything"}) {
    for (const char* level : {"view", "control", "edit"}) EXPECT_FALSE(op_allowed(unknown, level)) << unknown;
  }
  // An operation whose "type" is no text is refused, never converted.
  for (const char* op : {R"({"type": 5})", R"({"type": null})", R"({"type": ["go"]})", R"({})"}) {
    const Json message = Json::parse(std::string(R"({"type": "op", "op": )") + op + "}");
    EXPECT_FALSE(peer_message_allowed(message, "edit")) << op;
  }
}

TEST(CoworkLevels, MessageKindsFollowTheAccessTable) {
  struct Row {
    const char* message;
    ByLevel expected;
  };
  const std::vector<Row> rows{
      {R"({"type": "op", "op": {"type": "go"}})", {false, true, true}},
      {R"({"type": "op", "op": {"type": "set_playhead", "index": 2}})", {false, true, true}},
      {R"({"type": "op", "op": {"type": "group_cues"}})", {false, false, true}},
      {R"({"type": "op", "op": "go"})", {false, false, false}},
      {R"({"type": "routing_op", "op": {"type": "update_surface"}})", {false, false, true}},
      {R"({"type": "routing_op", "op": {"type": "add_cue"}})", {false, false, false}},
      {R"({"type": "routing_op", "op": {"type": "update_visca_target"}})", {false, false, false}},
      {R"({"type": "routing_op", "op": {}})", {false, false, false}},
      {R"({"type": "surface_cmd", "cmd": {"type": "start_mire"}})", {false, true, true}},
      {R"({"type": "console_cmd", "cmd": {"kind": "master", "gain": 0.5}})", {false, true, true}},
      {R"({"type": "seek_cmd", "cmd": {"kind": "audio"}})", {false, true, true}},
      {R"({"type": "console_state", "open": true})", {true, true, true}},
      {R"({"type": "resync"})", {true, true, true}},
      {R"({"type": "asset_request", "kind": "waveform", "path": "a.wav"})", {true, true, true}},
      {R"({"type": "hello"})", {false, false, false}},
      {R"({"type": "snapshot"})", {false, false, false}},
      {R"({"type": 3})", {false, false, false}},
      {R"({"kind": "resync"})", {false, false, false}},
      {R"(["resync"])", {false, false, false}},
  };
  for (const Row& row : rows) {
    const Json message = Json::parse(row.message);
    EXPECT_EQ(peer_message_allowed(message, "view"), row.expected.view) << row.message;
    EXPECT_EQ(peer_message_allowed(message, "control"), row.expected.control) << row.message;
    EXPECT_EQ(peer_message_allowed(message, "edit"), row.expected.edit) << row.message;
    for (const char* level : {"", "VIEW", "Control", "root"}) {
      EXPECT_FALSE(peer_message_allowed(message, level)) << row.message << " / \"" << level << "\"";
    }
  }
  EXPECT_TRUE(message_allowed("resync", "view"));
  EXPECT_FALSE(message_allowed("resync", "viewer"));
}

TEST(CoworkAssets, TheSamePairWaitsItsIntervalAndTheHistoryStaysBounded) {
  CoworkPeerRecord infos;
  EXPECT_EQ(infos.level, "view");  // a record without a granted level reads nothing more
  const std::pair<std::string, std::string> wave{"waveform", "/show/a.wav"};
  EXPECT_TRUE(asset_autorise(infos, "waveform", "/show/a.wav", 100.0));
  EXPECT_EQ(infos.assets_vus.at(wave), 100.0);
  EXPECT_FALSE(asset_autorise(infos, "waveform", "/show/a.wav", 159.9));
  EXPECT_EQ(infos.assets_vus.at(wave), 100.0);  // a refusal does not restart the interval
  EXPECT_TRUE(asset_autorise(infos, "thumb", "/show/a.wav", 100.5));  // the kind is part of the key
  EXPECT_TRUE(asset_autorise(infos, "waveform", "/show/a.wav", 160.0));  // exactly 60 s is elapsed
  EXPECT_EQ(infos.assets_vus.at(wave), 160.0);
  CoworkPeerRecord other;  // another connection of the same machine has its own history
  EXPECT_TRUE(asset_autorise(other, "waveform", "/show/a.wav", 161.0));

  // A full history of young pairs refuses a new pair, yet a remembered pair still passes
  // once its own interval is over.
  CoworkPeerRecord full;
  full.assets_vus.emplace(std::make_pair("thumb", "old"), 0.0);
  for (std::size_t k = 1; k < ASSET_SUIVI_MAX; ++k) full.assets_vus.emplace(std::make_pair("thumb", std::to_string(k)), 30.0);
  ASSERT_EQ(full.assets_vus.size(), ASSET_SUIVI_MAX);
  EXPECT_FALSE(asset_autorise(full, "thumb", "new", 59.0));
  EXPECT_EQ(full.assets_vus.size(), ASSET_SUIVI_MAX);
  EXPECT_FALSE(full.assets_vus.contains({"thumb", "new"}));
  EXPECT_TRUE(asset_autorise(full, "thumb", "old", 60.0));
  EXPECT_EQ(full.assets_vus.at({"thumb", "old"}), 60.0);
  EXPECT_EQ(full.assets_vus.size(), ASSET_SUIVI_MAX);
  EXPECT_FALSE(asset_autorise(full, "thumb", "new", 89.0));

  // Ten pairs 60 s old or more make room: they go and the new pair takes a place.
  CoworkPeerRecord aged;
  for (std::size_t k = 0; k < ASSET_SUIVI_MAX; ++k) {
    aged.assets_vus.emplace(std::make_pair("waveform", std::to_string(k)), k < 10 ? 40.0 : 90.0);
  }
  EXPECT_TRUE(asset_autorise(aged, "waveform", "new", 100.0));
  EXPECT_EQ(aged.assets_vus.size(), ASSET_SUIVI_MAX - 10 + 1);
  EXPECT_FALSE(aged.assets_vus.contains({"waveform", "0"}));
}

TEST(CoworkUsage, TheNoteCarriesOnlyTheFamilyAndNeverFails) {
  _noter_coworking();  // no usage signal yet: nothing happens
  std::vector<std::string> noted;
  {
    const Subscription hook = set_coworking_usage_hook([&](std::string_view family) { noted.emplace_back(family); });
    _noter_coworking();
  }
  _noter_coworking();  // the hook left with its handle
  EXPECT_EQ(noted, std::vector<std::string>{"coworking"});
  const Subscription failing = set_coworking_usage_hook([](std::string_view) { throw std::runtime_error("panne"); });
  EXPECT_NO_THROW(_noter_coworking());
}

}  // namespace
}  // namespace tvx
