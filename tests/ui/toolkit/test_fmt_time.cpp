#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "ui/toolkit/fmt_time.h"

namespace tvx::ui {
namespace {

TEST(FmtTime, SecondsAndMinutesForms) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {
      {0.0, ""},        {-3.0, ""},        {0.04, "0.0s"},      {5.0, "5.0s"},        {59.94, "59.9s"},
      {59.96, "60.0s"}, {60.0, "1:00.0"},  {61.5, "1:01.5"},    {605.25, "10:05.2"},  {119.96, "2:00.0"},
      {3600.0, "60:00.0"}, {3725.3, "62:05.3"},
      {std::numeric_limits<double>::quiet_NaN(), ""}, {std::numeric_limits<double>::infinity(), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(fmt_time(c.seconds).toStdString(), c.text) << c.seconds;
}

}  // namespace
}  // namespace tvx::ui
