/*
 * Checks the helpers that turn loosely typed JSON values into numbers and truth values, along with
 * decimal rounding, number formatting and identifier creation. Values that cannot be converted
 * must raise ValueError, so the tables pair accepted forms with close variants that are refused.
 */
#include "core/models/json_values.h"

#include <cmath>
#include <limits>
#include <set>

#include <gtest/gtest.h>

namespace tvx {
namespace {

TEST(JsonValues, ToDecimal) {
  EXPECT_EQ(to_decimal(Json(3)), 3.0);
  EXPECT_EQ(to_decimal(Json(2.5)), 2.5);
  EXPECT_EQ(to_decimal(Json("200")), 200.0);
  EXPECT_EQ(to_decimal(Json(" -1.5e2 ")), -150.0);
  // Texts may use forms that JSON numbers do not allow, such as a bare leading or trailing point
  // and a plus sign.
  EXPECT_EQ(to_decimal(Json(".5")), 0.5);
  EXPECT_EQ(to_decimal(Json("+4.")), 4.0);
  EXPECT_TRUE(std::isinf(to_decimal(Json("-Infinity"))));
  EXPECT_TRUE(std::isnan(to_decimal(Json("nan"))));
  // A text too large for a double becomes infinity and one too small becomes 0; neither is an
  // error.
  EXPECT_TRUE(std::isinf(to_decimal(Json("1e400"))));
  EXPECT_EQ(to_decimal(Json("1e-400")), 0.0);
  // Hexadecimal and "nan(1)" are refused although the C function strtod accepts both.
  for (const Json& bad : {Json(nullptr), Json(true), Json::array(), Json::object(), Json("abc"),
                          Json(""), Json("0x10"), Json("1.5.2"), Json("--1"), Json("nan(1)")}) {
    EXPECT_THROW(to_decimal(bad), ValueError) << bad.dump();
  }
}

TEST(JsonValues, ToInteger) {
  EXPECT_EQ(to_integer(Json(5004)), 5004);
  EXPECT_EQ(to_integer(Json(5004.9)), 5004);
  // Fractions are cut towards zero; rounding down would give -37.
  EXPECT_EQ(to_integer(Json(-36.9)), -36);
  EXPECT_EQ(to_integer(Json("24")), 24);
  EXPECT_EQ(to_integer(Json(" -7 ")), -7);
  EXPECT_EQ(to_integer(Json("-9223372036854775808")), std::numeric_limits<std::int64_t>::min());
  // A fraction is refused in a text but cut off in a number. 9223372036854775808 is one past the
  // largest 64-bit signed integer, while the smallest, just above, still fits.
  for (const Json& bad : {Json("48.5"), Json("abc"), Json(nullptr), Json(false), Json::array(),
                          Json(1e300), Json(std::nan("")), Json("9223372036854775808"),
                          Json(std::numeric_limits<std::uint64_t>::max())}) {
    EXPECT_THROW(to_integer(bad), ValueError) << bad.dump();
  }
}

TEST(JsonValues, Truth) {
  for (const Json& falsy : {Json(nullptr), Json(false), Json(0), Json(0.0), Json(""), Json::array(),
                            Json::object()}) {
    EXPECT_FALSE(truth(falsy)) << falsy.dump();
  }
  // A text or list is true as soon as it holds something, even "0" or a single zero.
  for (const Json& truthy : {Json(true), Json(1), Json(-0.5), Json("x"), Json("0"), Json::array({0}),
                             Json::object({{"a", 0}})}) {
    EXPECT_TRUE(truth(truthy)) << truthy.dump();
  }
}

TEST(JsonValues, RoundHalfEvenOnTheExactValue) {
  struct Case {
    double value;
    int decimals;
    double expected;
  };
  // 1.0625 is stored exactly, so it is a true tie and goes to the even 1.062. In the same way 2.5
  // gives 2 and 3.5 gives 4.
  const Case cases[] = {
      {1.0625, 3, 1.062}, {-6.125, 2, -6.12}, {1.0005, 3, 1.0},   {0.125, 2, 0.12},
      {0.375, 2, 0.38},   {2.00049, 3, 2.0},  {-3.14159, 2, -3.14}, {12.34567, 3, 12.346},
      {2.5, 0, 2.0},      {3.5, 0, 4.0},      {-0.0004, 3, -0.0},
  };
  for (const auto& c : cases) {
    // Zeros of either sign compare equal, so the sign of the -0.0 result is not checked.
    EXPECT_EQ(round_half_even(c.value, c.decimals), c.expected) << c.value << " to " << c.decimals;
  }
  EXPECT_TRUE(std::isinf(round_half_even(INFINITY, 2)));
}

TEST(JsonValues, ShortestText) {
  // The exponent form starts at 1e16 and below 0.0001; in between, whole values keep a ".0".
  const std::pair<double, const char*> cases[] = {
      {12.0, "12.0"},     {0.1, "0.1"},   {1e-05, "1e-05"},  {0.0001, "0.0001"},
      {1e16, "1e+16"},    {1e15, "1000000000000000.0"},      {-2.5, "-2.5"},
      {0.0, "0.0"},       {123.456, "123.456"},              {1.5e-07, "1.5e-07"},
      {1.2345678901234568e+17, "1.2345678901234568e+17"},    {1e22, "1e+22"},
      {INFINITY, "inf"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(shortest_text(value), text);
}

TEST(JsonValues, Uuid4Form) {
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    std::string id = new_uuid4();
    ASSERT_EQ(id.size(), 36u);
    EXPECT_EQ(id[8], '-');
    EXPECT_EQ(id[13], '-');
    EXPECT_EQ(id[18], '-');
    EXPECT_EQ(id[23], '-');
    EXPECT_EQ(id[14], '4');
    // This digit carries the UUID variant: its two top bits are 10, which leaves 8, 9, a or b.
    EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef-"), std::string::npos);
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 1000u);
}

}  // namespace
}  // namespace tvx
