// The console command banks, byte for byte: one table per bank family, then how
// parameters are read (defaults, texts, decimals, clamping) and the bank selector.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/models/json_values.h"
#include "midi/midi_banks.h"

namespace tvx {
namespace {

// Checks the MIDI bytes built for mixing console commands against literal values. Each row names a
// bank, a command and its parameters, and check_table() passes them to build_midi_bytes() and
// compares the whole list of messages, so their order counts too. Later tests call the builder
// directly for unusual parameter values and unknown names. The last two read the command tables
// themselves and the grouping made from them, and check that both refer to the same entries.
struct BankCase {
  const char* bank;
  const char* command;
  BankParams params;
  std::vector<MidiBytes> expected;
};

// The trace names the failing row, and EXPECT lets the rows after it run.
void check_table(const std::vector<BankCase>& cases) {
  for (const BankCase& c : cases) {
    SCOPED_TRACE(std::string(c.bank) + "." + c.command);
    EXPECT_EQ(build_midi_bytes(c.bank, c.command, c.params), c.expected);
  }
}

// Scenes are numbered from 1 but sent from 0, split into a bank of 128 and a program. Scene 129
// becomes 128, so bank 1 and program 0; on channel 2 the status bytes are 0xB1 and 0xC1. The bank
// has to go first, since a program change applies to the bank already selected.
TEST(MidiBanks, SceneRecallsSelectTheBankThenTheProgram) {
  // Out-of-range scenes are clamped: 301 is sent as 300 on the SQ (299 = 2 * 128 + 43, so 0x02 and
  // 0x2B), 600 as 500 on the Avantis, and 0 or -5 as scene 1. Without a channel, the SQ and Yamaha
  // rows use 1, the dLive and Avantis rows 12.
  check_table({
      {"ah_sq", "scene_recall", {{"scene", std::int64_t{129}}, {"channel", std::int64_t{2}}}, {{0xB1, 0x00, 0x01}, {0xC1, 0x00}}},
      {"ah_sq", "scene_recall", {{"scene", std::int64_t{301}}}, {{0xB0, 0x00, 0x02}, {0xC0, 0x2B}}},
      {"ah_sq", "scene_recall", {{"scene", std::int64_t{0}}}, {{0xB0, 0x00, 0x00}, {0xC0, 0x00}}},
      {"ah_sq", "scene_recall", {{"scene", std::int64_t{-5}}}, {{0xB0, 0x00, 0x00}, {0xC0, 0x00}}},
      {"ah_sq", "scene_recall", {{"scene", std::int64_t{256}}, {"channel", std::int64_t{16}}}, {{0xBF, 0x00, 0x01}, {0xCF, 0x7F}}},
      {"ah_sq", "scene_recall", {{"scene", std::int64_t{128}}}, {{0xB0, 0x00, 0x00}, {0xC0, 0x7F}}},
      {"yamaha_cl_ql_tf", "scene_recall", {{"scene", std::int64_t{500}}, {"channel", std::int64_t{16}}}, {{0xBF, 0x00, 0x03}, {0xCF, 0x73}}},
      {"yamaha_cl_ql_tf", "scene_recall", {{"scene", std::int64_t{385}}, {"channel", std::int64_t{1}}}, {{0xB0, 0x00, 0x03}, {0xC0, 0x00}}},
      {"yamaha_cl_ql_tf", "scene_recall", {{"scene", std::int64_t{257}}}, {{0xB0, 0x00, 0x02}, {0xC0, 0x00}}},
      {"ah_dlive", "scene_recall", {{"scene", std::int64_t{499}}, {"channel", std::int64_t{12}}}, {{0xBB, 0x00, 0x03}, {0xCB, 0x72}}},
      // The recall goes out on 13 to 16 although its label says 1-12.
      {"ah_dlive", "scene_recall", {{"scene", std::int64_t{499}}, {"channel", std::int64_t{16}}}, {{0xBF, 0x00, 0x03}, {0xCF, 0x72}}},
      {"ah_dlive", "scene_recall", {}, {{0xBB, 0x00, 0x00}, {0xCB, 0x00}}},
      {"ah_avantis", "scene_recall", {{"scene", std::int64_t{600}}}, {{0xBB, 0x00, 0x03}, {0xCB, 0x73}}},
  });
}

TEST(MidiBanks, SqMutesAreFourNrpnControlChanges) {
  auto mute = [](std::uint8_t cc, std::uint8_t mb, std::uint8_t lb, std::uint8_t st) {
    // Controllers 0x63 and 0x62 select the parameter number, then 0x06 and 0x26 carry its value.
    // The selection must come before the data, which applies to the parameter selected last. The
    // mute state travels in the final byte.
    return std::vector<MidiBytes>{{cc, 0x63, mb}, {cc, 0x62, lb}, {cc, 0x06, 0x00}, {cc, 0x26, st}};
  };
  // Each kind of strip has its own start address, plus its number less one: aux 1 is 0x45 and aux
  // 12 is 0x45 + 11 = 0x50. DCAs and mute groups differ in the high byte too. Input 99 is clamped
  // to 48, hence 0x2F.
  check_table({
      {"ah_sq", "mute_input", {{"input", std::int64_t{48}}, {"state", std::int64_t{1}}, {"channel", std::int64_t{1}}}, mute(0xB0, 0x00, 0x2F, 1)},
      {"ah_sq", "mute_input", {{"input", std::int64_t{99}}}, mute(0xB0, 0x00, 0x2F, 1)},
      {"ah_sq", "mute_lr", {{"state", std::int64_t{0}}, {"channel", std::int64_t{3}}}, mute(0xB2, 0x00, 0x44, 0)},
      {"ah_sq", "mute_lr", {}, mute(0xB0, 0x00, 0x44, 1)},
      {"ah_sq", "mute_aux", {{"aux", std::int64_t{12}}}, mute(0xB0, 0x00, 0x50, 1)},
      {"ah_sq", "mute_aux", {{"aux", std::int64_t{1}}}, mute(0xB0, 0x00, 0x45, 1)},
      {"ah_sq", "mute_group", {{"group", std::int64_t{12}}}, mute(0xB0, 0x00, 0x3B, 1)},
      {"ah_sq", "mute_dca", {{"dca", std::int64_t{8}}}, mute(0xB0, 0x02, 0x07, 1)},
      {"ah_sq", "mute_mgrp", {{"mgrp", std::int64_t{1}}}, mute(0xB0, 0x04, 0x00, 1)},
      // The state's lowest bit: 2 unmutes, -1 mutes.
      {"ah_sq", "mute_lr", {{"state", std::int64_t{2}}}, mute(0xB0, 0x00, 0x44, 0)},
      {"ah_sq", "mute_lr", {{"state", std::int64_t{-1}}}, mute(0xB0, 0x00, 0x44, 1)},
      {"ah_sq", "mute_lr", {{"state", std::string(30, '9')}}, mute(0xB0, 0x00, 0x44, 1)},
  });
}

TEST(MidiBanks, DliveAndAvantisInputMutesAreTwoNoteOns) {
  // The note is the input less one, and the velocity tells mute (0x7F) from unmute (0x3F); a
  // second message with velocity 0 then ends the note. Input 200 is clamped to 128 on the dLive,
  // and 100 to 64 on the Avantis, so note 0x3F. As on the SQ, an even state unmutes and an odd one
  // mutes.
  check_table({
      {"ah_dlive", "mute_input", {{"input", std::int64_t{1}}, {"state", std::int64_t{1}}, {"channel", std::int64_t{12}}}, {{0x9B, 0x00, 0x7F}, {0x9B, 0x00, 0x00}}},
      {"ah_dlive", "mute_input", {{"input", std::int64_t{128}}, {"state", std::int64_t{0}}, {"channel", std::int64_t{1}}}, {{0x90, 0x7F, 0x3F}, {0x90, 0x7F, 0x00}}},
      {"ah_dlive", "mute_input", {{"input", std::int64_t{200}}}, {{0x9B, 0x7F, 0x7F}, {0x9B, 0x7F, 0x00}}},
      // Channel 16 asked: the mute clamps to the base channel range.
      {"ah_dlive", "mute_input", {{"channel", std::int64_t{16}}}, {{0x9B, 0x00, 0x7F}, {0x9B, 0x00, 0x00}}},
      {"ah_dlive", "mute_input", {{"state", std::int64_t{2}}}, {{0x9B, 0x00, 0x3F}, {0x9B, 0x00, 0x00}}},
      {"ah_avantis", "mute_input", {{"input", std::int64_t{100}}, {"state", std::int64_t{-1}}}, {{0x9B, 0x3F, 0x7F}, {0x9B, 0x3F, 0x00}}},
  });
}

TEST(MidiBanks, ParametersAreReadAsIntegersAndClamped) {
  auto scene = [](BankParamValue v) {
    // Picks the program byte of the second message, which is (scene - 1) % 128. Scene 12 reads as
    // 11, and 300 as 299 - 256 = 43.
    return build_midi_bytes("ah_sq", "scene_recall", {{"scene", std::move(v)}})[1][1];
  };
  EXPECT_EQ(scene(std::string("12")), 11);
  EXPECT_EQ(scene(std::string("  +12 \n")), 11);
  // Numbers lose their decimals towards zero; -12.9 becomes -12 and is then clamped to scene 1.
  EXPECT_EQ(scene(12.9), 11);
  EXPECT_EQ(scene(-12.9), 0);
  // true counts as the integer 1, so scene 1.
  EXPECT_EQ(scene(true), 0);
  EXPECT_EQ(scene(std::string(30, '9')), 43);  // 300 is the last SQ scene
  EXPECT_EQ(scene(std::string("-") + std::string(30, '9')), 0);
  EXPECT_EQ(scene(1e300), 43);  // far beyond 64 bits: clamped, never cast
  // A text must be a whole integer: "12.5" is refused although the number 12.9 is taken. The empty
  // variant is a parameter present without a value, which is an error, while an absent one takes
  // its default.
  for (const BankParamValue& bad : std::vector<BankParamValue>{std::string("12.5"), std::string(""), std::string("12a"),
                                                               std::string("- 3"), std::monostate{}}) {
    EXPECT_THROW(build_midi_bytes("ah_sq", "scene_recall", {{"scene", bad}}), ValueError);
  }
  // Names a command does not list are ignored.
  EXPECT_EQ(build_midi_bytes("ah_sq", "scene_recall", {{"volume", std::string("x")}}).size(), 2u);
}

TEST(MidiBanks, NonFiniteNumbersAreRefusedNeverCast) {
  // Infinity is refused and not clamped as 1e300 is; NaN has no order, so no clamp could place it.
  for (double v : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(v);
    EXPECT_THROW(build_midi_bytes("ah_sq", "scene_recall", {{"scene", v}}), ValueError);
    EXPECT_THROW(build_midi_bytes("ah_sq", "mute_lr", {{"state", v}}), ValueError);
    EXPECT_THROW(build_midi_bytes("ah_dlive", "mute_input", {{"input", v}}), ValueError);
  }
  // As texts these fail as well, since they hold no integer.
  EXPECT_THROW(build_midi_bytes("ah_sq", "scene_recall", {{"scene", std::string("nan")}}), ValueError);
  EXPECT_THROW(build_midi_bytes("ah_sq", "scene_recall", {{"scene", std::string("inf")}}), ValueError);
}

TEST(MidiBanks, UnknownPairsGiveNothingAndResultsAreSeparate) {
  // Both names must match exactly, letter case included, and a command known to another bank does
  // not count: mute_lr belongs to ah_sq.
  EXPECT_TRUE(build_midi_bytes("", "scene_recall").empty());
  EXPECT_TRUE(build_midi_bytes("ah_sq", "SCENE_RECALL").empty());
  EXPECT_TRUE(build_midi_bytes("ah_dlive", "mute_lr").empty());
  auto a = build_midi_bytes("ah_sq", "scene_recall");
  const auto b = build_midi_bytes("ah_sq", "scene_recall");
  // Changes one result in place; the other, and a third built afterwards, must not move.
  a[0][0] = 0;
  EXPECT_NE(a, b);
  EXPECT_EQ(b, build_midi_bytes("ah_sq", "scene_recall"));
}

TEST(MidiBanks, TablesHoldEveryCommandWithItsBuilderAndDefaults) {
  const auto& banks = MIDI_BANKS();
  // Fatal, because the checks below index the table.
  ASSERT_EQ(banks.size(), 5u);
  EXPECT_EQ(banks[0].first, "");
  EXPECT_EQ(banks[0].second.name, "(sélectionner une banque)");
  std::size_t commands = 0;
  for (const auto& [key, bank] : banks) {
    for (const BankCommand& command : bank.commands) {
      ++commands;
      SCOPED_TRACE(key + "." + command.key);
      // Every command builds, and its table defaults give the same bytes as nothing.
      BankParams defaults;
      // Absent parameters take the builder's defaults, while the table lists its own; comparing
      // both outputs keeps the two from drifting apart.
      for (const BankParam& p : command.params) {
        EXPECT_EQ(p.type, "int");
        defaults[p.name] = p.default_value;
      }
      EXPECT_FALSE(build_midi_bytes(key, command.key).empty());
      EXPECT_EQ(build_midi_bytes(key, command.key, defaults), build_midi_bytes(key, command.key));
    }
  }
  // Seven for ah_sq, one for yamaha_cl_ql_tf, and two each for ah_dlive and ah_avantis. The empty
  // first bank adds none.
  EXPECT_EQ(commands, 12u);
  EXPECT_EQ(banks[1].second.default_port, 51325);
  // The port is optional, so a bank may come without one.
  EXPECT_FALSE(banks[3].second.default_port.has_value());
}

TEST(MidiBanks, SelectorGroupsTheConsolesByName) {
  const auto groups = midi_banks::banks_grouped();
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].category, "");
  ASSERT_EQ(groups[0].banks.size(), 1u);
  EXPECT_EQ(groups[0].banks[0].first, "");
  EXPECT_EQ(groups[1].category, "son");
  EXPECT_EQ(groups[1].label, "Console son");
  std::vector<std::string> keys;
  for (const auto& [key, bank] : groups[1].banks) keys.push_back(key);
  // Not the order of the table, where ah_avantis stands last.
  EXPECT_EQ(keys, (std::vector<std::string>{"ah_avantis", "ah_dlive", "ah_sq", "yamaha_cl_ql_tf"}));
  // Compares addresses: the groups point into the table and hold no copies, so MIDI_BANKS() has to
  // return the same object on each call.
  EXPECT_EQ(groups[1].banks[0].second, &MIDI_BANKS()[4].second);
}

}  // namespace
}  // namespace tvx
