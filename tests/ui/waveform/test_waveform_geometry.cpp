/*
 * Checks the waveform's pure calculations with plain numbers and no widget: time to column and
 * back, level to row, point picking, peak spreading and time texts. The cases hold the rounding
 * and the limits that painting and mouse handling share.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui/waveform/waveform_geometry.h"

namespace tvx::ui {
namespace {

// The column is (t - vs) / (ve - vs) * width, cut toward zero: 5.0999 s of 10 gives 203.996, so
// 203. Going back with width 0 counts as 1 px: 2 + 7 * 2 = 16.
TEST(WaveformGeometry, TimeAndColumn) {
  struct Case {
    double t, vs, ve;
    int width;
    int x;
  };
  const Case cases[] = {
      {5.0, 0.0, 10.0, 400, 200},    {5.0999, 0.0, 10.0, 400, 203},  // truncated
      {-1.0, 0.0, 10.0, 400, -40},   {-0.01, 0.0, 10.0, 400, 0},     // toward zero
      {12.0, 0.0, 10.0, 400, 480},   {3.0, 2.0, 2.0, 400, 0},        // empty window
      {3.0, 5.0, 2.0, 400, 0},       {1e300, 0.0, 1.0, 400, 1000000000},  // far off, no overflow
  };
  for (const Case& c : cases) EXPECT_EQ(t_to_x(c.t, c.vs, c.ve, c.width), c.x) << c.t;
  EXPECT_DOUBLE_EQ(x_to_t(200, 0.0, 10.0, 400), 5.0);
  EXPECT_DOUBLE_EQ(x_to_t(7, 2.0, 4.0, 0), 16.0);  // width floored at 1
}

// Down to -60 dB a dB takes 1.6 px, so -6 dB is 18 * 1.6 = 28.8, row 28. Levels between -60 and
// silence share row 115, and silence has its own row below.
TEST(WaveformGeometry, LevelRowsInA120PixelView) {
  const std::pair<double, int> rows[] = {{12.0, 0},   {0.0, 19},    {-6.0, 28},  {-20.0, 51},
                                         {-40.0, 83}, {-60.0, 115}, {-75.0, 115}, {-90.0, 117}};
  for (const auto& [db, row] : rows) EXPECT_EQ(db_to_y(db, 120), row) << db;
}

TEST(WaveformGeometry, NearestPointWithinNinePixels) {
  EXPECT_EQ(nearest_within_reach({{109, 50}}, 100, 50), 0);        // 9 px straight right
  EXPECT_EQ(nearest_within_reach({{107, 56}}, 100, 50), -1);       // squared distance 85
  EXPECT_EQ(nearest_within_reach({{103, 50}, {97, 50}}, 100, 50), 0);  // equal: lower index
  EXPECT_EQ(nearest_within_reach({{105, 50}, {102, 50}}, 100, 50), 1);  // nearest wins
  EXPECT_EQ(nearest_within_reach({}, 0, 0), -1);
}

// Column i takes peak i * (peaks - 1) / (columns - 1), rounded down, so the first and last peaks
// both show. A single column would divide by zero and simply takes peak 0.
TEST(WaveformGeometry, PeakColumnsSpreadEvenly) {
  EXPECT_EQ(peak_columns(3, 5), (std::vector<int>{0, 0, 1, 1, 2}));  // wider: peaks repeat
  EXPECT_EQ(peak_columns(10, 4), (std::vector<int>{0, 3, 6, 9}));    // narrower: peaks skipped
  EXPECT_EQ(peak_columns(7, 1), (std::vector<int>{0}));
  EXPECT_TRUE(peak_columns(0, 10).empty());
}

// Minutes are not turned into hours. Under a minute the first format drops the minutes, and the
// second keeps "0:".
TEST(WaveformGeometry, TimeTexts) {
  const std::pair<double, const char*> fmt_cases[] = {
      {12.5, "12.500s"}, {0.0, "0.000s"}, {65.25, "1:05.250"}, {3600.0, "60:00.000"}, {60.0, "1:00.000"}};
  for (const auto& [sec, text] : fmt_cases) EXPECT_EQ(_fmt(sec), text) << sec;
  const std::pair<double, const char*> duration_cases[] = {
      {75.25, "1:15.250"}, {5.5, "0:05.500"}, {3600.0, "60:00.000"}, {3725.5, "62:05.500"}};
  for (const auto& [sec, text] : duration_cases) EXPECT_EQ(fmt_duration(sec), text) << sec;
}

}  // namespace
}  // namespace tvx::ui
