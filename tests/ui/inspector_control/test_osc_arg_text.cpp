// The OSC argument texts and the shared helpers of the message pages, as tables.
#include <cmath>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "i18n/i18n.h"
#include "ui/inspector_control/message_pages.h"
#include "ui/inspector_control/osc_arg_text.h"

namespace tvx::ui {
namespace {

// Runs tables of inputs and expected results through the free functions that turn typed text into
// OSC arguments and back, and through two helpers the message pages share. Text is cut into tokens
// at blanks, each token gets its type from its spelling, and the display text is spelled so that
// numbers and booleans read back with the same type. Most tests need no setup; the one on
// automatic names switches the interface language and puts French back at the end.
constexpr double INF = std::numeric_limits<double>::infinity();

TEST(OscArgText, InfersEachTokenType) {
  struct Case {
    const char* token;
    OscArg expected;
  };
  // The spelling alone decides the type: "2.0" stays a FLOAT although it is whole, and
  // "99999999999999999999" becomes FLOAT 1e20 because it exceeds the int64 limit of about 9.2e18.
  // Near misses such as "1e", "0x10" and "1,5" remain strings with their characters untouched.
  const std::vector<Case> cases = {
      {"1", {OscArgType::INT, std::int64_t{1}}},
      {"-7", {OscArgType::INT, std::int64_t{-7}}},
      {"+3", {OscArgType::INT, std::int64_t{3}}},
      {"2.5", {OscArgType::FLOAT, 2.5}},
      {"1e3", {OscArgType::FLOAT, 1000.0}},
      {"2.0", {OscArgType::FLOAT, 2.0}},
      {".5", {OscArgType::FLOAT, 0.5}},
      {"1e-05", {OscArgType::FLOAT, 1e-05}},
      {"inf", {OscArgType::FLOAT, INF}},
      {"-Infinity", {OscArgType::FLOAT, -INF}},
      {"99999999999999999999", {OscArgType::FLOAT, 1e20}},
      {"true", {OscArgType::BOOL, true}},
      {"FALSE", {OscArgType::BOOL, false}},
      {"abc", {OscArgType::STRING, std::string("abc")}},
      {"Abc", {OscArgType::STRING, std::string("Abc")}},
      {"0x10", {OscArgType::STRING, std::string("0x10")}},
      {"\"12", {OscArgType::STRING, std::string("\"12")}},
      {"1e", {OscArgType::STRING, std::string("1e")}},
      {"nan(1)", {OscArgType::STRING, std::string("nan(1)")}},
      {"1,5", {OscArgType::STRING, std::string("1,5")}},
  };
  for (const Case& c : cases) EXPECT_EQ(infer_osc_arg(c.token), c.expected) << c.token;

  // NaN compares unequal to itself, so it cannot be a row of the table; its type and value are
  // checked separately.
  const OscArg nan = infer_osc_arg("NaN");
  EXPECT_EQ(nan.arg_type, OscArgType::FLOAT);
  EXPECT_TRUE(std::isnan(std::get<double>(nan.value)));
}

TEST(OscArgText, CutsTheTextAtRunsOfBlanks) {
  EXPECT_TRUE(infer_osc_args("").empty());
  EXPECT_TRUE(infer_osc_args("   ").empty());
  const std::vector<OscArg> args = infer_osc_args("  1 2.5\ttrue  abc ");
  const std::vector<OscArg> expected = {{OscArgType::INT, std::int64_t{1}},
                                        {OscArgType::FLOAT, 2.5},
                                        {OscArgType::BOOL, true},
                                        {OscArgType::STRING, std::string("abc")}};
  EXPECT_EQ(args, expected);
}

TEST(OscArgText, ValueTexts) {
  struct Case {
    OscArg::Value value;
    const char* text;
  };
  // A whole double keeps its ".0", otherwise 1.0 would be shown as "1" and read back as an INT.
  // Exponent form starts below 0.0001 and at 1e16.
  const std::vector<Case> cases = {
      {1.0, "1.0"},
      {0.5, "0.5"},
      {-2.0, "-2.0"},
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},
      {9999999999999998.0, "9999999999999998.0"},
      {1e16, "1e+16"},
      {1.5e300, "1.5e+300"},
      {INF, "inf"},
      {-INF, "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
      {std::int64_t{12}, "12"},
      {std::int64_t{-3}, "-3"},
      {true, "True"},
      {false, "False"},
      {std::string("a b"), "a b"},
  };
  for (const Case& c : cases) EXPECT_EQ(osc_value_text(c.value), c.text) << c.text;
}

TEST(OscArgText, ShownArgumentsReadBackWithTheirTypes) {
  const std::vector<OscArg> args = {{OscArgType::INT, std::int64_t{1}}, {OscArgType::FLOAT, 2.0},
                                    {OscArgType::FLOAT, 1e-05},         {OscArgType::FLOAT, 1e16},
                                    {OscArgType::FLOAT, 0.0001},        {OscArgType::BOOL, false},
                                    {OscArgType::STRING, std::string("go")}};
  EXPECT_EQ(osc_args_text(args), "1 2.0 1e-05 1e+16 0.0001 False go");
  // The round trip holds because no string here contains a blank or looks like another type; a
  // string "12" would come back as an INT.
  EXPECT_EQ(infer_osc_args(osc_args_text(args)), args);
}

TEST(MessagePages, DecimalFieldReadsAPointOrAComma) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  // Point and comma are both decimal marks, but only one may appear: "1.5,2" gives no value rather
  // than being read as grouped digits.
  const std::vector<Case> cases = {
      {"1.5", 1.5}, {"1,5", 1.5}, {" -0,25 ", -0.25}, {"+2", 2.0}, {"3", 3.0}, {"1e3", 1000.0},
      {"", std::nullopt}, {"abc", std::nullopt}, {"1,2,3", std::nullopt}, {"1.5,2", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(read_decimal_field(c.text), c.value) << c.text;
}

TEST(MessagePages, NameFollowsTheCommandLabel) {
  i18n::set_language("en");
  struct Case {
    const char* name;
    const char* previous_label;
    bool follows;
  };
  const std::vector<Case> cases = {
      {"", "", true},
      {"", "Lancer une cue", true},
      {"Run a cue", "Lancer une cue", true},        // the previous automatic name
      {"Lancer une cue", "Lancer une cue", true},   // named so by a French session
      {"My cue", "Lancer une cue", false},          // typed by the operator
      {"run a cue", "Lancer une cue", false},       // exact texts only
      {"Run a cue", "", false},
  };
  // An empty name follows whatever the label; any other name must equal the previous label's
  // French text or its translation, so an empty label matches no typed name.
  for (const Case& c : cases) EXPECT_EQ(name_follows_label(c.name, c.previous_label), c.follows) << c.name;
  // The language is shared state, and other tests compare French texts.
  i18n::set_language(i18n::FRENCH);
}

}  // namespace
}  // namespace tvx::ui
