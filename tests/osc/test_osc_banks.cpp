// The bank table checked once as data (counts, a sample of commands, the table's own
// rules), and the builder: defaults, conversions, the X32 fader law, and the values a
// placeholder refuses; the labels the operator reads, in every language.
#include <cctype>
#include <map>
#include <set>
#include <regex>

#include <gtest/gtest.h>

#include "i18n/catalogue.h"
#include "osc/osc_banks.h"

namespace tvx::osc {
namespace {

// Lets a case row write its field values inline as literals, in the map that build_osc_message
// takes. A value must not be null, since each becomes a std::string; an empty literal is fine and
// is how the tests give a field left blank.
OrderedMap<std::string> params(std::initializer_list<std::pair<const char*, const char*>> list) {
  OrderedMap<std::string> m;
  for (const auto& [k, v] : list) m.set(k, v);
  return m;
}

TEST(OscBanks, TableShape) {
  // Rows stand in the table's own order, because the loop below compares by position. Adding,
  // removing or moving a bank means editing its row here; adding a command means raising that
  // bank's count and the total of 300.
  const std::vector<std::pair<std::string, std::size_t>> counts{
      {"", 0},        {"tvx", 8},      {"eos", 13},     {"qlab", 13},     {"dlight", 81},
      {"m32", 13},    {"gma3", 4},     {"gma2", 10},    {"magicq", 8},    {"chimp", 7},
      {"mitti", 30},  {"reaper", 22},  {"obs", 15},     {"yamaha_dm3", 7}, {"resolume", 7},
      {"madmapper", 20}, {"millumin", 8}, {"hog4", 6}, {"yamaha_dm7", 14}, {"behringer_wing", 14}};
  // A fatal check, because the loop indexes both lists with the same i: on a shorter table it
  // would read past the end.
  ASSERT_EQ(OSC_BANKS().size(), counts.size());
  std::size_t total = 0;
  for (std::size_t i = 0; i < counts.size(); ++i) {
    EXPECT_EQ(OSC_BANKS()[i].first, counts[i].first);
    EXPECT_EQ(OSC_BANKS()[i].second.commands.size(), counts[i].second) << counts[i].first;
    total += OSC_BANKS()[i].second.commands.size();
  }
  // Summed from the table, not from the rows above, so the two must be changed together: a row
  // edited to match a new count still fails here until the total follows.
  EXPECT_EQ(total, 300u);
  // The fixed indexes rest on the order just checked (1 is tvx, 2 is eos, 6 is gma3). A bank
  // without a usual port holds no value at all, which is not the same as port 0.
  EXPECT_EQ(OSC_BANKS()[6].second.default_port, std::nullopt);  // gma3
  EXPECT_EQ(OSC_BANKS()[1].second.default_port, 53026);
  EXPECT_EQ(OSC_BANKS()[2].second.name, "ETC EOS");

  // The table's rules: unique keys, params = placeholders then arg keys, each used once.
  const std::regex placeholder(R"(\{(\w+)\})");
  for (const auto& [bank_key, bank] : OSC_BANKS()) {
    // Made afresh for each bank, so a key has to be unique only within its own: both m32 and mitti
    // have a main_fader.
    std::set<std::string> keys;
    for (const BankCommand& cmd : bank.commands) {
      EXPECT_TRUE(keys.insert(cmd.key).second) << bank_key << "/" << cmd.key;
      std::vector<std::string> expected;
      // Walks the address from left to right and keeps the word inside the braces:
      // "/eos/cue/{cue_list}/{cue}/fire" gives cue_list, then cue. The default-made iterator marks
      // the end, so an address without placeholders adds nothing.
      for (std::sregex_iterator it(cmd.address.begin(), cmd.address.end(), placeholder), end; it != end; ++it) {
        expected.push_back((*it)[1]);
      }
      for (const BankArg& a : cmd.args) {
        // An argument with an empty key draws on no parameter, so it must add no name to the
        // expected list.
        if (!a.key.empty()) expected.push_back(a.key);
      }
      std::vector<std::string> names;
      for (const BankParam& p : cmd.params) names.push_back(p.name);
      // Compares order as well as content. For m32 ch_fader the address gives ch and the argument
      // gives level, so the parameters must be ch, level; listing them the other way round fails.
      EXPECT_EQ(names, expected) << bank_key << "/" << cmd.key;
      // Every default builds, except an empty name that an address level cannot be.
      const bool empty_level = cmd.address.find("{name}") != std::string::npos && cmd.params[0].default_value.empty();
      // The empty map makes every value come from its default, so this proves that each command
      // can be sent untouched. The first parameter is looked at only when the address holds
      // {name}, which spares commands that have no parameters; a command using {name} is expected
      // to declare it first.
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
  // The addresses are the stored templates, braces included, not built ones; filling them in is
  // the matter of the next test.
  for (const Case& c : std::vector<Case>{{"tvx", "cue_stop", "/tvx/cue/stop"},
                                         {"eos", "cue_fire", "/eos/cue/{cue_list}/{cue}/fire"},
                                         {"dlight", "macro_kill", "/macroKill"},
                                         {"m32", "ch_unmute", "/ch/{ch}/mix/on"},
                                         {"yamaha_dm7", "scene_recall_a", "/yosc:req/ssrecallt_ex"},
                                         {"yamaha_dm3", "scene_recall_a", "/yosc:req/ssrecall_ex"},
                                         {"behringer_wing", "scene_next", "/$ctl/lib/$action"},
                                         {"millumin", "selected_layer_pause_media", "/selectedLayer/pauseMedia"}}) {
    // The pointer is used after the loop, so this relies on get_bank_commands handing out commands
    // that outlive the call, not a temporary list. Keys are unique in a bank, so at most one
    // command matches.
    const BankCommand* found = nullptr;
    for (const BankCommand& cmd : get_bank_commands(c.bank)) {
      if (cmd.key == c.key) found = &cmd;
    }
    // Fatal, since the next line goes through the pointer. It ends the whole test, so the cases
    // after a missing command are not tried.
    ASSERT_TRUE(found) << c.bank << "/" << c.key;
    EXPECT_EQ(found->address, c.address);
  }
  EXPECT_EQ(get_bank_commands("dlight").size(), 81u);
  // An unknown bank gives an empty list rather than an error, so callers can loop over the result
  // without asking first.
  EXPECT_TRUE(get_bank_commands("nope").empty());
  // Pins a position as well as a label: six tvx commands come before this one, and inserting
  // another ahead of it breaks the check.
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
  // The rows differ by where a value lands. In an address the text stays as typed: "05" and "5"
  // give different addresses, and "80" leaves no argument behind. In an integer argument a number
  // is cut, not rounded (127.9 gives 127), while a word such as "abc" goes out as a string. A
  // field the command does not know (x for seq_go) is ignored. An empty or unknown bank, or an
  // unknown action, yields an empty address and no arguments, without throwing.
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
  // A blank field must act like a missing one: were "" taken as a value, it would reach the
  // conversion as text instead of giving 255.
  EXPECT_EQ(build_osc_message("dlight", "seq_master", params({{"level", ""}})).args,
            std::vector<OscValue>{std::int64_t{255}});
  EXPECT_EQ(build_osc_message("obs", "source_volume", {}).args, std::vector<OscValue>{1.0});
  // The same holds for a placeholder; without the default the address would become
  // "/eos/macro//fire", with an empty level.
  EXPECT_EQ(build_osc_message("eos", "macro", params({{"macro", ""}})).address, "/eos/macro/1/fire");
  // -90 dB on an X32 fader, from the parameter default "0.0": 767/1023, not the bottom.
  EXPECT_EQ(build_osc_message("m32", "main_fader", {}).args, std::vector<OscValue>{767.0 / 1023});
}

// A value never adds address levels, never fills another placeholder and never
// brings pattern characters; one that would is refused.
TEST(OscBanks, PlaceholderValuesAreCheckedAndFilledOnce) {
  // Most rows carry a character that OSC keeps out of address names: blank, #, *, comma, /, ?,
  // brackets and braces. The others show further refusals: a newline, and for eos macro, which
  // wants a number, a word and "nan", although the latter parses as a floating-point value.
  const std::vector<std::tuple<const char*, const char*, const char*, const char*>> refused{
      {"eos", "cue_fire", "cue", "1/2"},          {"eos", "cue_fire", "cue_list", "{cue}"},
      {"eos", "cue_fire", "cue", "1 2"},          {"eos", "macro", "macro", "abc"},
      {"eos", "macro", "macro", "nan"},           {"eos", "macro", "macro", "1*"},
      {"m32", "ch_fader", "ch", "0[1]"},          {"m32", "ch_fader", "ch", "01#"},
      {"gma2", "macro_name", "name", "a,b"},      {"gma2", "macro_name", "name", "a?"},
      {"obs", "source_mute", "source", "Mic{x}"}, {"qlab", "cue_start", "cue_id", "1\n"}};
  for (const auto& [bank, action, name, value] : refused) {
    // Only the named field is given and the rest take their defaults, which build on their own as
    // TableShape shows; the throw therefore comes from this one value.
    EXPECT_THROW(build_osc_message(bank, action, params({{name, value}})), BankValueError)
        << bank << "/" << action << " " << name << "=" << value;
  }
  // A later placeholder's name typed into an earlier field stays text, not a template.
  EXPECT_THROW(build_osc_message("eos", "cue_fire", params({{"cue_list", "{cue}"}, {"cue", "7"}})), BankValueError);
  // A path parameter keeps its levels and blanks.
  EXPECT_EQ(build_osc_message("obs", "source_visible", params({{"scene", "Act 2"}, {"source", "Cam/Left"}})).address,
            "/Act 2/Cam/Left/visible");
  // Whether a word is accepted depends on the parameter: "DIMMER" fills this placeholder, while
  // eos macro refuses "abc".
  EXPECT_EQ(build_osc_message("dlight", "device_param_8b", params({{"device", "3"}, {"param", "DIMMER"}})).address,
            "/device8bits/3/DIMMER");
}

// Converting a NaN or an infinity to an integer is undefined in C++, so the builder has to refuse
// before it casts. This differs from "abc", which is no number and is passed on as text.
TEST(OscBanks, NonFiniteIntegersAreRefused) {
  // "1e400" looks like an ordinary number but exceeds the range of a double, so looking for the
  // words nan and inf would not catch it.
  for (const char* v : {"nan", "inf", "-inf", "1e400"}) {
    EXPECT_THROW(build_osc_message("dlight", "seq_master", params({{"level", v}})), BankValueError) << v;
  }
  // A float argument takes them as they are.
  EXPECT_NO_THROW(build_osc_message("reaper", "tempo", params({{"bpm", "inf"}})));
}

TEST(OscBanks, X32FaderLaw) {
  // The law is made of straight pieces that meet at -60, -30 and -10 dB, and the rows sit on those
  // joints. Results are whole steps of 1/1023, cut down: -30 dB is a quarter of the travel, 0.25 ×
  // 1023 = 255.75, hence 255, where rounding would give 256. The outer rows show the clamp: -120
  // gives the same as -90, and 25 the same as 10.
  const std::vector<std::pair<double, double>> table{
      {-120, 0.0}, {-90, 0.0}, {-60, 63.0 / 1023}, {-30, 255.0 / 1023}, {-10, 511.0 / 1023},
      {0, 767.0 / 1023}, {10, 1.0}, {25, 1.0}};
  for (const auto& [db, expected] : table) EXPECT_DOUBLE_EQ(x32_db_to_float(db), expected) << db;
}

TEST(OscBanks, GroupedForTheSelector) {
  const std::vector<BankGroup> groups = banks_grouped();
  // Fatal, because the groups are then read by index, up to 3.
  ASSERT_EQ(groups.size(), 6u);
  EXPECT_EQ(groups[0].label, "");
  ASSERT_EQ(groups[0].banks.size(), 1u);
  std::vector<std::string> lights;
  for (const auto& [key, bank] : groups[3].banks) lights.push_back(key);
  EXPECT_EQ(groups[3].label, "Console lumière");
  // The order is part of the check and is not that of the table, where eos comes first among these
  // banks and magicq only after gma2.
  EXPECT_EQ(lights, (std::vector<std::string>{"magicq", "dlight", "eos", "gma2", "gma3", "hog4", "chimp"}));
  std::vector<std::string> sound;
  for (const auto& [key, bank] : groups[2].banks) sound.push_back(key);
  EXPECT_EQ(sound, (std::vector<std::string>{"behringer_wing", "m32", "yamaha_dm3", "yamaha_dm7"}));
}

// The key made readable ("seq_goback" shows "Seq goback"): what stands in where no
// French label was written.
std::string readable(const std::string& key) {
  std::string text = key;
  for (char& c : text) {
    if (c == '_') c = ' ';
  }
  // The test for empty text guards the first character. The cast matters because toupper is
  // undefined for a negative value, which a plain char can hold for a non-ASCII byte.
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

// Every label is a catalogue key, translated in all seven languages, except the commands
// and the param names below, for which no French label was written: they keep their key
// made readable. The labels given by name are checked word for word.
TEST(OscBanks, LabelsAreFrenchKeysTranslatedInEveryLanguage) {
  // A listed command must carry exactly its readable key, so giving one a French label means
  // taking it out of this list, adding the label to the catalogue and lowering the count checked
  // below.
  const std::map<std::string, std::set<std::string>> readable_commands{
      {"dlight", {"seq_x2_fire_id"}},
      {"gma2", {"macro_name", "exec_go_fade", "exec_goto", "exec_top", "exec_off"}},
      {"mitti", {"rewind", "main_fader", "jump_next", "jump_prev", "jump_selected", "jump_name", "select_next",
                 "select_prev", "play_selected", "play_at_index", "play_by_name", "play_by_id", "toggle_fullscreen",
                 "fullscreen_on", "fullscreen_off", "toggle_loop", "toggle_transition", "mute_audio",
                 "unmute_audio", "toggle_audio", "toggle_video_outputs", "video_outputs_on", "video_outputs_off",
                 "ping"}},
      {"reaper", {"play", "stop", "record", "rewind", "forward", "metronome", "repeat", "goto_marker",
                  "goto_region", "tempo", "play_rate", "master_volume", "master_pan", "track_volume",
                  "track_mute", "track_solo", "track_rec_arm", "track_select", "loop_start", "loop_end"}},
      {"obs", {"back"}},
      {"madmapper", {"master_level", "master_video_level", "master_audio_level", "engine_speed", "media_select",
                     "media_select_by_name", "media_next", "media_previous", "media_restart", "conductor_play",
                     "conductor_pause", "conductor_stop", "conductor_play_from_beginning", "conductor_position",
                     "conductor_speed", "conductor_go_to_marker", "column_start", "column_next",
                     "column_previous"}},
      {"yamaha_dm7", {"scene_dec_a", "scene_inc_b", "scene_dec_b", "mtrx_on", "mtrx_level"}},
      {"behringer_wing", {"mtx_mute", "mtx_fader", "main_mute", "main_fader", "dca_mute"}}};
  // Listed by bank and parameter name, not by command: "level" under mitti covers that parameter
  // in every mitti command, so they all keep the readable form together.
  const std::map<std::string, std::set<std::string>> readable_params{
      {"mitti", {"id", "idx", "level"}},
      {"reaper", {"id", "level", "num", "pan", "rate", "state", "time", "track"}},
      {"madmapper", {"bank", "idx", "level", "marker", "speed"}},
      {"yamaha_dm7", {"bus", "dca", "mtx"}},
      {"behringer_wing", {"bus", "dca", "level", "main", "mtx"}}};
  struct Given {
    const char* bank;
    const char* command;
    const char* label;
    std::vector<std::pair<const char*, const char*>> params;
  };
  // Labels are compared byte for byte, since the same text is the key looked up in the catalogue.
  // Keep the trailing blank in "Pad - Plus % " and the kind of dash: "Niveau (0–100)" for qlab and
  // "Niveau (0-100)" for gma2 are two different keys.
  const std::vector<Given> given{
      {"tvx", "go", "GO", {}},
      {"tvx", "stop", "Stop All", {}},
      {"tvx", "pause", "Pause / Reprendre", {}},
      {"tvx", "resume", "Reprendre", {}},
      {"tvx", "next", "Cue suivante", {}},
      {"tvx", "prev", "Cue précédente", {}},
      {"tvx", "cue_go", "GO sur cue numérotée", {{"cue", "Numéro de cue"}}},
      {"tvx", "cue_stop", "Stop cue numérotée", {{"cue", "Numéro de cue"}}},
      {"eos", "cue_fire", "Lancer une cue", {{"cue_list", "Liste de cues"}, {"cue", "Numéro de cue"}}},
      {"eos", "sub_level", "Niveau submaster", {{"sub", "Numéro submaster"}, {"level", "Niveau (0.0–1.0)"}}},
      {"qlab", "cue_level", "Niveau de cue",
       {{"cue_id", "ID de cue"}, {"track", "Piste (0=toutes)"}, {"level", "Niveau (0–100)"}}},
      {"qlab", "master_level", "Niveau master", {{"level", "Niveau (0–100)"}}},
      {"dlight", "seq_go", "Séquence - GO", {}},
      {"dlight", "seq_goback", "Séquence - GO BACK", {}},
      {"dlight", "pad_digit", "Pad - Chiffre (0–9)", {{"digit", "Chiffre (0–9)"}}},
      {"dlight", "pad_pluspourcent", "Pad - Plus % ", {}},
      {"dlight", "device_xy", "Device - Pan/Tilt (XY, 0.0–1.0 chacun)",
       {{"device", "N° device"}, {"pan", "Pan (0.0–1.0)"}, {"tilt", "Tilt (0.0–1.0)"}}},
      {"dlight", "macro_kill", "Macro - Arrêter (n° ou -1 pour toutes)", {{"macro", "N° de macro (-1 = toutes)"}}},
      {"m32", "ch_fader", "Fader d'un canal", {{"ch", "Canal (2 chiffres : 01-32)"}, {"level", "Niveau (dB : -90 à +10)"}}},
      {"m32", "ch_mute", "Muter un canal", {{"ch", "Canal (2 chiffres : 01-32)"}}},
      {"m32", "ch_unmute", "Démuter un canal", {{"ch", "Canal (2 chiffres : 01-32)"}}},
      {"gma3", "cmd", "Ligne de commande (tout faire)", {{"command", "Commande MA (ex : Go+ Executor 201)"}}},
      {"gma2", "exec_fader_fade", "Fader d'executor avec fondu",
       {{"page", "Page"}, {"exec", "Executor"}, {"level", "Niveau (0-100)"}, {"fade", "Durée fondu (s)"}}},
      {"mitti", "locate", "Aller à (timecode ou secondes)", {{"time", "Timecode (HH:MM:SS:FF) ou secondes"}}},
      {"obs", "source_visible", "Afficher/masquer une source",
       {{"scene", "Nom de la scène"}, {"source", "Nom de la source"}, {"visible", "1 = visible, 0 = masquée"}}},
      {"yamaha_dm3", "scene_recall_a", "Rappeler une scène (banque A)", {{"scene", "Numéro de scène (0-99)"}}},
      {"yamaha_dm7", "scene_inc_a", "Scène suivante (liste A)", {}},
      {"hog4", "go_cue", "GO sur une cue précise (cuelist.cue)", {{"cuecue", "cuelist.cue (ex : 1.5)"}}},
      {"behringer_wing", "scene_prepare_index", "Préparer N° de scène (étape 1/2)",
       {{"idx", "Index de scène dans la Show"}}},
      {"behringer_wing", "scene_trigger_go", "Déclencher GO sur scène préparée (étape 2/2)", {}}};

  const i18n::Catalogue catalogue = i18n::load_catalogue();
  // Succeeds only if every language has a table holding this exact text; a language with no table
  // counts as a failure. It looks for the key alone and does not read the translation.
  const auto translated_everywhere = [&](const std::string& text) {
    for (const std::string_view lang : i18n::LANGUAGES) {
      const i18n::Table* table = catalogue.find(lang);
      if (table == nullptr || !table->contains(text)) return false;
    }
    return true;
  };
  // Takes either of the two lists. A bank absent from a list counts as having no exceptions, so
  // all its labels must then be in the catalogue.
  const auto in = [](const auto& lists, const std::string& bank, const std::string& key) {
    const auto it = lists.find(bank);
    return it != lists.end() && it->second.contains(key);
  };
  std::size_t readable_seen = 0;
  for (const auto& [bank_key, bank] : OSC_BANKS()) {
    for (const BankCommand& command : bank.commands) {
      const std::string where = bank_key + "/" + command.key;
      if (in(readable_commands, bank_key, command.key)) {
        ++readable_seen;
        EXPECT_EQ(command.label, readable(command.key)) << where;
      } else {
        EXPECT_TRUE(translated_everywhere(command.label)) << where << ": \"" << command.label << "\"";
      }
      // Parameters are judged apart from their command: one with a readable label may still have
      // translated parameters, and the reverse.
      for (const BankParam& param : command.params) {
        if (in(readable_params, bank_key, param.name)) {
          EXPECT_EQ(param.label, readable(param.name)) << where << " " << param.name;
        } else {
          EXPECT_TRUE(translated_everywhere(param.label)) << where << " " << param.name << ": \"" << param.label << "\"";
        }
      }
    }
  }
  // 1 + 5 + 24 + 20 + 1 + 19 + 5 + 5 over the eight banks listed. A command renamed or dropped
  // from the table is no longer met by the loop, so the count falls short and reveals the stale
  // entry.
  EXPECT_EQ(readable_seen, 80u);  // every listed command is in the table

  for (const Given& g : given) {
    const BankCommand* found = nullptr;
    for (const BankCommand& command : get_bank_commands(g.bank)) {
      if (command.key == g.command) found = &command;
    }
    ASSERT_TRUE(found) << g.bank << "/" << g.command;
    EXPECT_EQ(found->label, g.label) << g.bank << "/" << g.command;
    // Fatal, so that the loop below cannot index past the command's parameters. It also gives the
    // rows with an empty list a meaning: those commands must take no parameter at all.
    ASSERT_EQ(found->params.size(), g.params.size()) << g.bank << "/" << g.command;
    for (std::size_t i = 0; i < g.params.size(); ++i) {
      EXPECT_EQ(found->params[i].name, g.params[i].first) << g.bank << "/" << g.command;
      EXPECT_EQ(found->params[i].label, g.params[i].second) << g.bank << "/" << g.command;
    }
  }
}

}  // namespace
}  // namespace tvx::osc
