/*
 * One table of durations and expected texts is run twice, under the normal number locale and under
 * one with decimal commas.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "support/comma_locale.h"
#include "ui/toolkit/fmt_time.h"
#include "support/need_program.h"

namespace tvx::ui {
namespace {

// Zero, negative and non-finite input gives an empty text. The form follows the unrounded value,
// so 59.96 stays "60.0s", while 119.96 carries into "2:00.0" and not "1:60.0". Minutes never turn
// into hours.
const struct {
  double seconds;
  const char* text;
} CASES[] = {
    {0.0, ""},        {-3.0, ""},        {0.04, "0.0s"},      {5.0, "5.0s"},        {59.94, "59.9s"},
    {59.96, "60.0s"}, {60.0, "1:00.0"},  {61.5, "1:01.5"},    {605.25, "10:05.2"},  {119.96, "2:00.0"},
    {3600.0, "60:00.0"}, {3725.3, "62:05.3"},
    {std::numeric_limits<double>::quiet_NaN(), ""}, {std::numeric_limits<double>::infinity(), ""},
};

TEST(FmtTime, SecondsAndMinutesForms) {
  for (const auto& c : CASES) EXPECT_EQ(fmt_time(c.seconds).toStdString(), c.text) << c.seconds;
}

// A French machine writes decimal commas; the table's texts stay the same there.
TEST(FmtTime, SameTextsWhateverTheNumberLocale) {
  test::CommaLocale french;
  if (!french.active()) TVX_MISSING("no fr_FR.UTF-8 locale (locales)");
  for (const auto& c : CASES) EXPECT_EQ(fmt_time(c.seconds).toStdString(), c.text) << c.seconds;
}

}  // namespace
}  // namespace tvx::ui
