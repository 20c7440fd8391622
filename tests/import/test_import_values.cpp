// The helpers that turn a workspace's loose values into texts, numbers, levels and OSC
// arguments: damaged and unexpected values give the fixed defaults, never a failure,
// and number texts read the same under a French locale.
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "decoded_builder.h"
#include "import/values.h"
#include "support/comma_locale.h"

namespace tvx {
namespace {

using namespace tvx::testing;

// Expected value for texts whose number is too large for a double, such as "1e400", and for the
// spelled-out infinities.
constexpr double INF = std::numeric_limits<double>::infinity();
// NaN compares unequal to itself, so a row that expects it as an OSC argument has to go through
// same_arg; a plain == would fail even on a correct result.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Equality for OSC arguments in which two NaN values match. The type tags are compared first, so
// INT 1 and FLOAT 1.0 stay different; everything except a NaN pair falls through to the value's
// own ==.
bool same_arg(const OscArg& a, const OscArg& b) {
  if (a.arg_type != b.arg_type) return false;
  // std::get_if gives null when the value holds another alternative, so both pointers are tested
  // before either is read.
  const auto* x = std::get_if<double>(&a.value);
  const auto* y = std::get_if<double>(&b.value);
  if (x && y && std::isnan(*x) && std::isnan(*y)) return true;
  return a.value == b.value;
}

// Readable form of an argument for failure messages; the comparison itself never depends on it.
std::string shown(const OscArg& arg) { return arg.to_dict().dump(); }

// One text, as an OSC token and as a gain: both read it with the same number grammar.
struct TextRow {
  // Must hold exactly one token, because it is appended to "/x " and one argument is expected
  // back. Outer spaces are fine, as in " 0.5 ", but an inner space would give two arguments.
  std::string text;
  OscArg osc;     // the argument of "/x " + text
  // Compared exactly, so it holds the rounded result: 0.5 is about -6.02 dB and is expected as
  // -6.0, 0.25 about -12.04 dB and is expected as -12.0. A text that is no number counts as unity,
  // 0.0 dB.
  double gain_db;  // gain_vers_db of the text
};

// The table is a function-local static, built on the first call and shared by the passes under
// both locales, so the returned reference stays valid between them.
const std::vector<TextRow>& text_rows() {
  using T = OscArgType;
  // An underscore is accepted only between two digits, in the exponent too: "2.5e-1_0" reads as
  // 2.5e-10, while "1__0", "_1", "1_" and "1_.5" stay texts. NaN and plain words differ as gains:
  // "nan" is a number and falls to the floor, "nanny" is not and gives 0.0 dB.
  static const std::vector<TextRow> rows = {
      {"12", {T::INT, std::int64_t{12}}, CEILING_DB},
      {"+1", {T::INT, std::int64_t{1}}, 0.0},
      {"-3", {T::INT, std::int64_t{-3}}, PLANCHER_DB},
      {"007", {T::INT, std::int64_t{7}}, CEILING_DB},
      {"1_0", {T::INT, std::int64_t{10}}, CEILING_DB},
      {"1_000", {T::INT, std::int64_t{1000}}, CEILING_DB},
      {"-9223372036854775808", {T::INT, std::numeric_limits<std::int64_t>::min()}, PLANCHER_DB},
      // Past 64 bits an integer text is still a number.
      {"99999999999999999999", {T::FLOAT, 1e20}, CEILING_DB},
      {" 0.5 ", {T::FLOAT, 0.5}, -6.0},
      {".5", {T::FLOAT, 0.5}, -6.0},
      {"1.", {T::FLOAT, 1.0}, 0.0},
      {"0.2_5", {T::FLOAT, 0.25}, -12.0},
      {"1e3", {T::FLOAT, 1000.0}, CEILING_DB},
      {"1E-3", {T::FLOAT, 0.001}, PLANCHER_DB},
      {"2.5e-1_0", {T::FLOAT, 2.5e-10}, PLANCHER_DB},
      {"1e400", {T::FLOAT, INF}, CEILING_DB},
      {"1e-400", {T::FLOAT, 0.0}, PLANCHER_DB},
      {"inf", {T::FLOAT, INF}, CEILING_DB},
      {"-inf", {T::FLOAT, -INF}, PLANCHER_DB},
      {"Infinity", {T::FLOAT, INF}, CEILING_DB},
      {"nan", {T::FLOAT, NaN}, PLANCHER_DB},
      {"-NaN", {T::FLOAT, NaN}, PLANCHER_DB},
      // Quotes go from the ends of an OSC token, never from a gain text.
      {"\"12\"", {T::INT, std::int64_t{12}}, 0.0},
      {"\"\"", {T::STRING, std::string()}, 0.0},
      {"\"hello", {T::STRING, std::string("hello")}, 0.0},
      {"say\"so\"", {T::STRING, std::string("say\"so")}, 0.0},
      {"hello", {T::STRING, std::string("hello")}, 0.0},
      {"infinite", {T::STRING, std::string("infinite")}, 0.0},
      {"nanny", {T::STRING, std::string("nanny")}, 0.0},
      {"1__0", {T::STRING, std::string("1__0")}, 0.0},
      {"_1", {T::STRING, std::string("_1")}, 0.0},
      {"1_", {T::STRING, std::string("1_")}, 0.0},
      {"1_.5", {T::STRING, std::string("1_.5")}, 0.0},
      {"0x10", {T::STRING, std::string("0x10")}, 0.0},
      {"1e", {T::STRING, std::string("1e")}, 0.0},
      {"e3", {T::STRING, std::string("e3")}, 0.0},
      {".", {T::STRING, std::string(".")}, 0.0},
      {"+-1", {T::STRING, std::string("+-1")}, 0.0},
      {"0,5", {T::STRING, std::string("0,5")}, 0.0},
      {"nan(1)", {T::STRING, std::string("nan(1)")}, 0.0},
  };
  return rows;
}

// Runs the table under whatever locale is active at the call; the argument only labels the failure
// trace and sets nothing.
void check_text_rows(const std::string& locale) {
  for (const auto& row : text_rows()) {
    SCOPED_TRACE(locale + " text [" + row.text + "]");
    const auto [address, args] = _parser_osc("/x " + row.text);
    EXPECT_EQ(address, "/x");
    // Stops before args[0] is read from an empty list. The assertion leaves this function, so the
    // rows after a failing one are not checked in that pass.
    ASSERT_EQ(args.size(), 1u);
    EXPECT_TRUE(same_arg(args[0], row.osc)) << shown(args[0]) << " expected " << shown(row.osc);
    // The gain gets the raw text, not the split token, so gain_vers_db itself has to cope with the
    // spaces of " 0.5 " and with the quotes of "\"12\"".
    EXPECT_EQ(gain_vers_db(dtext(row.text)), row.gain_db);
  }
}

TEST(ImportValues, DamagedNumberAndOscTextsAsOneTable) {
  check_text_rows("C");
  // Has to stay in scope during the second pass. With a decimal comma, a locale-dependent parser
  // would stop at the point of "0.5" and accept "0,5"; the table expects the opposite. Where
  // active() is false, only the first pass runs.
  test::CommaLocale comma;
  if (comma.active()) check_text_rows("fr_FR");
}

TEST(ImportValues, GainToDecibelsAsOneTable) {
  struct Row {
    std::string label;
    DecodedPtr gain;
    double db;
  };
  // Two kinds of odd input part ways here: numbers without a usable level (zero, negative, NaN) go
  // to the floor, whereas values that are no number at all (null, list, record, bytes) count as
  // unity, 0.0 dB. 3.9 is about 11.82 dB and is expected as 11.8, one decimal.
  const std::vector<Row> rows = {
      {"unity integer", dint(1), 0.0},
      {"unity real", dreal(1.0), 0.0},
      {"half", dreal(0.5), -6.0},
      {"double", dint(2), 6.0},
      {"zero", dint(0), PLANCHER_DB},
      {"negative", dint(-1), PLANCHER_DB},
      {"0.001", dreal(0.001), PLANCHER_DB},
      {"tiny is the floor, not -100", dreal(0.00001), PLANCHER_DB},
      {"true is unity", dbool(true), 0.0},
      {"false is silence", dbool(false), PLANCHER_DB},
      {"NaN real", dreal(NaN), PLANCHER_DB},
      {"-inf real", dreal(-INF), PLANCHER_DB},
      {"+inf real", dreal(INF), CEILING_DB},
      {"huge", dreal(1e300), CEILING_DB},
      {"just above the ceiling", dreal(4.0), CEILING_DB},
      {"just below the ceiling", dreal(3.9), 11.8},
      {"null", dnull(), 0.0},
      {"absent", nullptr, 0.0},
      {"list", dlist({dreal(0.5)}), 0.0},
      {"record", drec({{"gain", dreal(0.5)}}), 0.0},
      {"bytes", dbytes({1, 2}), 0.0},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(gain_vers_db(row.gain), row.db) << row.label;
  }
}

TEST(ImportValues, NumbersAndTextsTakeTheirDefaults) {
  struct Row {
    std::string label;
    DecodedPtr value;
    // 7 equals none of the stored values, so a hidden conversion would show: true would give 1,
    // the text "3" would give 3 and the date 10.
    double number;  // _nombre with the default 7
  };
  // _nombre is stricter than gain_vers_db: booleans and number texts, which the gain accepts, give
  // the default here.
  const std::vector<Row> rows = {
      {"integer", dint(3), 3.0},
      {"real", dreal(-2.5), -2.5},
      {"a boolean is not a number", dbool(true), 7.0},
      {"false neither", dbool(false), 7.0},
      {"a number text is not converted", dtext("3"), 7.0},
      {"NaN is absent", dreal(NaN), 7.0},
      {"infinity is absent", dreal(INF), 7.0},
      {"-infinity is absent", dreal(-INF), 7.0},
      {"null", dnull(), 7.0},
      {"absent", nullptr, 7.0},
      {"list", dlist({dint(1)}), 7.0},
      {"date", ddate(10.0), 7.0},
  };
  for (const auto& row : rows) EXPECT_EQ(_nombre(row.value, 7.0), row.number) << row.label;
  // Without a second argument the default is 0.0.
  EXPECT_EQ(_nombre(dtext("x")), 0.0);

  EXPECT_EQ(_texte(dtext(" Pluie ")), " Pluie ");
  // Nothing is converted to text: integers, booleans and bytes give "", as does a null pointer.
  for (const auto& other : {dint(3), dnull(), dbool(true), dbytes({65}), DecodedPtr()}) EXPECT_EQ(_texte(other), "");

  // Times never go below zero, opacities stay within 0..1, and both treat damage as absent.
  EXPECT_EQ(seconds_value(dreal(-4.0).get(), 0.0), 0.0);
  // The default 2.0 differs from the lower bound 0.0, which shows that NaN takes the default and
  // is not clamped.
  EXPECT_EQ(seconds_value(dreal(NaN).get(), 2.0), 2.0);
  EXPECT_EQ(seconds_value(dreal(1.5).get(), 0.0), 1.5);
  EXPECT_EQ(opacity_value(dreal(3.0).get(), 1.0), 1.0);
  // With a default of 1.0, the result 0.0 proves that -2 was clamped to the lower bound and not
  // replaced as damaged.
  EXPECT_EQ(opacity_value(dint(-2).get(), 1.0), 0.0);
  EXPECT_EQ(opacity_value(dreal(NaN).get(), 1.0), 1.0);
  EXPECT_EQ(opacity_value(dreal(0.25).get(), 1.0), 0.25);

  // Zero, false, null and whatever is empty count as false.
  for (const auto& falsy : {dnull(), dbool(false), dint(0), dreal(0.0), dtext(""), dlist({}), drec({})})
    EXPECT_FALSE(truthy(falsy.get()));
  // Only emptiness or zero makes a value false: the text "0" has a character, the list has one
  // element even though it is null, NaN is not equal to zero, and a date is true even at 0
  // seconds.
  for (const auto& truthful : {dbool(true), dint(-1), dreal(NaN), dtext("0"), dlist({dnull()}), ddate(0)})
    EXPECT_TRUE(truthy(truthful.get()));
}

// Builds one matrix entry. Row and column are decoded values, not ints, so that a test can pass a
// text or a boolean as a position.
DecodedPtr cell(DecodedPtr row, DecodedPtr column, std::optional<double> initial, std::optional<double> end = {}) {
  Fields fields{{"row", row}, {"column", column}};
  // An empty optional leaves the key out altogether, which is a different input from a stored
  // null; the table covers both.
  if (initial) fields.push_back({"initialLevel", dreal(*initial)});
  if (end) fields.push_back({"endValue", dreal(*end)});
  return drec(fields);
}

TEST(ImportValues, MasterCellOfLevelMatricesAsListAndRecord) {
  struct Row {
    std::string label;
    DecodedPtr matrix;
    // An empty optional means that the helper must return a null pointer.
    std::optional<double> master;  // _niveau_maitre
    std::optional<double> target;  // _cible_fondu
  };
  const DecodedPtr z = dint(0);
  // The master cell is the first record whose row and column are both numerically zero; a real 0.0
  // matches too. In the first row, cell (0,1) and the text are skipped, 0.5 with target 0.25 is
  // taken, and the later 0.9 is ignored.
  const std::vector<Row> rows = {
      {"entries as a list, non-records passed over",
       drec({{"entries", dlist({cell(z, dint(1), 0.2), dtext("junk"), cell(z, z, 0.5, 0.25), cell(z, z, 0.9)})}}),
       0.5, 0.25},
      {"entries as a record keyed by cell names",
       drec({{"entries", drec({{"1,0", cell(dint(1), z, 0.3)}, {"0,0", cell(z, dreal(0.0), 0.25, 0.125)}})}}), 0.25,
       0.125},
      {"first match without its level is null, even with a later match",
       drec({{"entries", dlist({cell(z, z, std::nullopt), cell(z, z, 0.5, 0.5)})}}), std::nullopt, std::nullopt},
      {"a stored null is null", drec({{"entries", dlist({drec({{"row", z}, {"column", z}, {"initialLevel", dnull()}})})}}),
       std::nullopt, std::nullopt},
      {"no master cell", drec({{"entries", dlist({cell(dint(1), z, 0.5), cell(z, dint(2), 0.5)})}}), std::nullopt,
       std::nullopt},
      {"row and column must be numbers",
       drec({{"entries", dlist({cell(dtext("0"), z, 0.5), cell(dbool(false), z, 0.5)})}}), std::nullopt, std::nullopt},
      {"empty entries", drec({{"entries", dlist({})}}), std::nullopt, std::nullopt},
      {"no entries", drec({{"other", dint(1)}}), std::nullopt, std::nullopt},
      {"entries of another type", drec({{"entries", dtext("0,0")}}), std::nullopt, std::nullopt},
      {"not a record", dlist({cell(z, z, 0.5)}), std::nullopt, std::nullopt},
      {"absent", nullptr, std::nullopt, std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.label);
    const DecodedPtr master = _niveau_maitre(row.matrix.get());
    const DecodedPtr target = _cible_fondu(row.matrix.get());
    // Presence is checked before the value because _nombre turns a null pointer into 0.0, which
    // would hide a missing level behind a plausible number.
    ASSERT_EQ(master != nullptr, row.master.has_value());
    ASSERT_EQ(target != nullptr, row.target.has_value());
    if (row.master) {
      EXPECT_EQ(_nombre(master), *row.master);
    }
    if (row.target) {
      EXPECT_EQ(_nombre(target), *row.target);
    }
  }
  // The level as stored: a text stays a text, which gain_vers_db then reads.
  const DecodedPtr text_level = _niveau_maitre(
      drec({{"entries", dlist({drec({{"row", z}, {"column", z}, {"initialLevel", dtext("0.5")}})})}}).get());
  // text() is null for a value of another type, so this fails if the level was converted to a
  // number on the way.
  ASSERT_TRUE(text_level && text_level->text());
  EXPECT_EQ(gain_vers_db(text_level), -6.0);
}

TEST(ImportValues, OscTextsSplitAtWhiteSpace) {
  using T = OscArgType;
  struct Row {
    std::string text;
    std::string address;
    std::vector<OscArg> args;
  };
  // A run of mixed white space is one separator and yields no empty argument. Splitting comes
  // before quote removal, so "\"Hello world\"" becomes two tokens that each lose the quote at
  // their end.
  const std::vector<Row> rows = {
      {"/cue/1/start", "/cue/1/start", {}},
      {"  /cue/1/start  ", "/cue/1/start", {}},
      {"/x 12 -3 1e3 hello",
       "/x",
       {{T::INT, std::int64_t{12}}, {T::INT, std::int64_t{-3}}, {T::FLOAT, 1000.0}, {T::STRING, std::string("hello")}}},
      {"/x\t1\n\n2\r\n3", "/x", {{T::INT, std::int64_t{1}}, {T::INT, std::int64_t{2}}, {T::INT, std::int64_t{3}}}},
      // Quotes do not group words.
      {"/label \"Hello world\"", "/label", {{T::STRING, std::string("Hello")}, {T::STRING, std::string("world")}}},
      // The address is taken unchanged: no slash asked for, no quote removed.
      {"\"go\" 1", "\"go\"", {{T::INT, std::int64_t{1}}}},
      {"", "", {}},
      {" \t\r\n ", "", {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE("[" + row.text + "]");
    const auto [address, args] = _parser_osc(row.text);
    EXPECT_EQ(address, row.address);
    // Plain == is enough here because no row expects a NaN.
    EXPECT_EQ(args, row.args);
  }
}

}  // namespace
}  // namespace tvx
