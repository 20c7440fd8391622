// The bank table checked once as data (counts, a sample of commands, the table's own
// rules), and the builder: defaults, conversions, the X32 fader law, and the values a
// placeholder refuses.
#include <set>
#include <regex>

#include <gtest/gtest.h>

#include "osc/osc_banks.h"

namespace tvx::osc {
namespace {

OrderedMap<std::string> params(std::initializer_list<std::pair<const char*, const char*>> list) {
  OrderedMap<std::string> m;
  for (const auto& [k, v] : list) m.set(k, v);
  return m;
}

TEST(OscBanks, TableShape) {
  const std::vector<std::pair<std::string, std::size_t>> counts{
      {"", 0},        {"tvx", 8},      {"eos", 13},     {"qlab", 13},     {"dlight", 81},
      {"m32", 13},    {"gma3", 4},     {"gma2", 10},    {"magicq", 8},    {"chimp", 7},
      {"mitti", 30},  {"reaper", 22},  {"obs", 15},     {"yamaha_dm3", 7}, {"resolume", 7},
      {"madmapper", 20}, {"millumin", 8}, {"hog4", 6}, {"yamaha_dm7", 14}, {"behringer_wing", 14}};
  ASSERT_EQ(OSC_BANKS().size(), counts.size());
  std::size_t total = 0;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    EXPECT_EQ(OSC_BANKS()[i].first, counts[i].first);
    EXPECT_EQ(OSC_BANKS()[i].second.commands.size(), counts[i].second) << counts[i].first;
    total += OSC_BANKS()[i].second.commands.size();
  }
  EXPECT_EQ(total, 300u);
  EXPECT_EQ(OSC_BANKS()[6].second.default_port, std::nullopt);  // gma3
  EXPECT_EQ(OSC_BANKS()[1].second.default_port, 53026);
  EXPECT_EQ(OSC_BANKS()[2].second.name, "ETC EOS");

  // The table's rules: unique keys, params = placeholders then arg keys, each used once.
  const std::regex placeholder(R"(\{(\w+)\})");
  for (const auto& [bank_key, bank] : OSC_BANKS()) {
    std::set<std::string> keys;
    for (const BankCommand& cmd : bank.commands) {
      EXPECT_TRUE(keys.insert(cmd.key).second) << bank_key << "/" << cmd.key;
      std::vector<std::string> expected;
      for (std::sregex_iterator it(cmd.address.begin(), cmd.address.end(), placeholder), end; it != end; ++it) {
        expected.push_back((*it)[1]);
      }
      for (const BankArg& a : cmd.args) {
        if (!a.key.empty()) expected.push_back(a.key);
      }
      std::vector<std::string> names;
      for (const BankParam& p : cmd.params) names.push_back(p.name);
      EXPECT_EQ(names, expected) << bank_key << "/" << cmd.key;
      // Every default builds, except an empty name that an address level cannot be.
      const bool empty_level = cmd.address.find("{name}") != std::string::npos && cmd.params[0].default_value.empty();
      if (empty_level) {
        EXPECT_THROW(build_osc_message(bank_key, cmd.key, {}), BankValueError) << bank_key << "/" << cmd.key;
      } else {
        EXPECT_NO_THROW(build_osc_message(bank_key, cmd.key, {})) << bank_key << "/" << cmd.key;
      }
    }
  }
}

TEST(OscBanks, SampleCommands) {
  struct Case {
    const char* bank;
    const char* key;
    const char* address;
  };
  for (const Case& c : std::vector<Case>{{"tvx", "cue_stop", "/tvx/cue/stop"},
                                         {"eos", "cue_fire", "/eos/cue/{cue_list}/{cue}/fire"},
                                         {"dlight", "macro_kill", "/macroKill"},
                                         {"m32", "ch_unmute", "/ch/{ch}/mix/on"},
                                         {"yamaha_dm7", "scene_recall_a", "/yosc:req/ssrecallt_ex"},
                                         {"yamaha_dm3", "scene_recall_a", "/yosc:req/ssrecall_ex"},
                                         {"behringer_wing", "scene_next", "/$ctl/lib/$action"},
                                         {"millumin", "selected_layer_pause_media", "/selectedLayer/pauseMedia"}}) {
    const BankCommand* found = nullptr;
    for (const BankCommand& cmd : get_bank_commands(c.bank)) {
      if (cmd.key == c.key) found = &cmd;
    }
    ASSERT_TRUE(found) << c.bank << "/" << c.key;
    EXPECT_EQ(found->address, c.address);
  }
  EXPECT_EQ(get_bank_commands("dlight").size(), 81u);
  EXPECT_TRUE(get_bank_commands("nope").empty());
  EXPECT_EQ(get_bank_commands("tvx")[6].label, "GO sur cue numérotée");
}

TEST(OscBanks, BuildsAddressesAndArgs) {
  struct Case {
    const char* bank;
    const char* action;
    OrderedMap<std::string> given;
    std::string address;
    std::vector<OscValue> args;
  };
  const std::vector<Case> cases{
      {"tvx", "cue_go", params({{"cue", "12.5"}}), "/tvx/cue/go", {12.5}},
      {"eos", "cue_fire", {}, "/eos/cue/1/1/fire", {}},
      {"m32", "ch_fader", params({{"ch", "05"}, {"level", "-10"}}), "/ch/05/mix/fader", {511.0 / 1023}},
      {"m32", "ch_fader", params({{"ch", "5"}, {"level", "-10"}}), "/ch/5/mix/fader", {511.0 / 1023}},
      {"dlight", "seq_master", params({{"level", "127.9"}}), "/seq/master", {std::int64_t{127}}},
      {"dlight", "seq_master", params({{"level", "abc"}}), "/seq/master", {std::string("abc")}},
      {"dlight", "seq_go", params({{"x", "9"}}), "/seq/go", {std::int64_t{1}}},
      {"qlab", "master_level", params({{"level", "80"}}), "/master/80", {}},
      {"yamaha_dm3", "scene_recall_a", params({{"scene", "12"}}), "/yosc:req/ssrecall_ex",
       {std::string("scene_a"), std::int64_t{12}}},
      {"obs", "source_volume", params({{"level", "0.5"}}), "/Mic/Aux/volume", {0.5}},
      {"", "go", {}, "", {}},
      {"nope", "go", {}, "", {}},
      {"eos", "nope", {}, "", {}},
  };
  for (const Case& c : cases) {
    const BuiltMessage built = build_osc_message(c.bank, c.action, c.given);
    EXPECT_EQ(built.address, c.address) << c.bank << "/" << c.action;
    EXPECT_EQ(built.args, c.args) << c.bank << "/" << c.action << " " << osc_list_text(built.args);
  }
}

// A field left empty or missing takes the parameter's default, so a fader never
// jumps to 0 dB (or a level to 0) because nothing was typed.
TEST(OscBanks, MissingOrEmptyValueTakesTheDefault) {
  EXPECT_EQ(build_osc_message("dlight", "seq_master", {}).args, std::vector<OscValue>{std::int64_t{255}});
  EXPECT_EQ(build_osc_message("dlight", "seq_master", params({{"level", ""}})).args,
            std::vector<OscValue>{std::int64_t{255}});
  EXPECT_EQ(build_osc_message("obs", "source_volume", {}).args, std::vector<OscValue>{1.0});
  EXPECT_EQ(build_osc_message("eos", "macro", params({{"macro", ""}})).address, "/eos/macro/1/fire");
  // -90 dB on an X32 fader, from the parameter default "0.0": 767/1023, not the bottom.
  EXPECT_EQ(build_osc_message("m32", "main_fader", {}).args, std::vector<OscValue>{767.0 / 1023});
}

// A value never adds address levels, never fills another placeholder and never
// brings pattern characters; one that would is refused.
TEST(OscBanks, PlaceholderValuesAreCheckedAndFilledOnce) {
  const std::vector<std::tuple<const char*, const char*, const char*, const char*>> refused{
      {"eos", "cue_fire", "cue", "1/2"},          {"eos", "cue_fire", "cue_list", "{cue}"},
      {"eos", "cue_fire", "cue", "1 2"},          {"eos", "macro", "macro", "abc"},
      {"eos", "macro", "macro", "nan"},           {"eos", "macro", "macro", "1*"},
      {"m32", "ch_fader", "ch", "0[1]"},          {"m32", "ch_fader", "ch", "01#"},
      {"gma2", "macro_name", "name", "a,b"},      {"gma2", "macro_name", "name", "a?"},
      {"obs", "source_mute", "source", "Mic{x}"}, {"qlab", "cue_start", "cue_id", "1\n"}};
  for (const auto& [bank, action, name, value] : refused) {
    EXPECT_THROW(build_osc_message(bank, action, params({{name, value}})), BankValueError)
        << bank << "/" << action << " " << name << "=" << value;
  }
  // A later placeholder's name typed into an earlier field stays text, not a template.
  EXPECT_THROW(build_osc_message("eos", "cue_fire", params({{"cue_list", "{cue}"}, {"cue", "7"}})), BankValueError);
  // A path parameter keeps its levels and blanks.
  EXPECT_EQ(build_osc_message("obs", "source_visible", params({{"scene", "Act 2"}, {"source", "Cam/Left"}})).address,
            "/Act 2/Cam/Left/visible");
  EXPECT_EQ(build_osc_message("dlight", "device_param_8b", params({{"device", "3"}, {"param", "DIMMER"}})).address,
            "/device8bits/3/DIMMER");
}

TEST(OscBanks, NonFiniteIntegersAreRefused) {
  for (const char* v : {"nan", "inf", "-inf", "1e400"}) {
    EXPECT_THROW(build_osc_message("dlight", "seq_master", params({{"level", v}})), BankValueError) << v;
  }
  // A float argument takes them as they are.
  EXPECT_NO_THROW(build_osc_message("reaper", "tempo", params({{"bpm", "inf"}})));
}

TEST(OscBanks, X32FaderLaw) {
  const std::vector<std::pair<double, double>> table{
      {-120, 0.0}, {-90, 0.0}, {-60, 63.0 / 1023}, {-30, 255.0 / 1023}, {-10, 511.0 / 1023},
      {0, 767.0 / 1023}, {10, 1.0}, {25, 1.0}};
  for (const auto& [db, expected] : table) EXPECT_DOUBLE_EQ(x32_db_to_float(db), expected) << db;
}

TEST(OscBanks, GroupedForTheSelector) {
  const std::vector<BankGroup> groups = banks_grouped();
  ASSERT_EQ(groups.size(), 6u);
  EXPECT_EQ(groups[0].label, "");
  ASSERT_EQ(groups[0].banks.size(), 1u);
  std::vector<std::string> lights;
  for (const auto& [key, bank] : groups[3].banks) lights.push_back(key);
  EXPECT_EQ(groups[3].label, "Console lumière");
  EXPECT_EQ(lights, (std::vector<std::string>{"magicq", "dlight", "eos", "gma2", "gma3", "hog4", "chimp"}));
  std::vector<std::string> sound;
  for (const auto& [key, bank] : groups[2].banks) sound.push_back(key);
  EXPECT_EQ(sound, (std::vector<std::string>{"behringer_wing", "m32", "yamaha_dm3", "yamaha_dm7"}));
}

}  // namespace
}  // namespace tvx::osc
