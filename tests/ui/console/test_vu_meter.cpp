// The console's level meter, by grabbed pixels: a bar linear in amplitude, the held
// peak mark and its colour by threshold, and the hold of 40 calls.
#include <cmath>

#include <QImage>

#include <gtest/gtest.h>

#include "ui/console/vu_meter.h"
#include "ui/toolkit/palette.h"

namespace tvx::ui {
namespace {

constexpr int H = 140;

QImage shot(VUMeter& meter) {
  meter.resize(14, H);
  return meter.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QColor bg() { return QColor(QString::fromUtf8(c("bg_deep").data(), static_cast<int>(c("bg_deep").size()))); }

// The row of the peak mark's lower line (the mark spans it and the row above).
int peak_row(double peak) { return static_cast<int>(H * (1.0 - peak)); }

TEST(ConsoleMeter, BarIsLinearInAmplitudeWithTheRedEndAtItsTop) {
  set_theme("dark");
  VUMeter meter;
  meter.set_level(0.5);
  const QImage img = shot(meter);
  // The lower 70 rows are lit, dark green at the bottom, red-ish at the bar's top.
  EXPECT_NE(img.pixelColor(7, 139), bg());
  const QColor bottom = img.pixelColor(7, 139);
  EXPECT_GT(bottom.green(), bottom.red());
  const QColor top = img.pixelColor(7, 71);
  EXPECT_GT(top.red(), top.green());
  EXPECT_EQ(img.pixelColor(7, 60), bg());
  // Two pixels of margin on each side of the bar.
  EXPECT_EQ(img.pixelColor(0, 120), bg());
  EXPECT_EQ(img.pixelColor(13, 120), bg());
}

TEST(ConsoleMeter, PeakMarkColourByThreshold) {
  set_theme("dark");
  const struct {
    double level;
    const char* colour;  // nullptr: no mark
  } cases[] = {
      {1.3, "#ff2020"},   // above full scale: at the top edge
      {0.95, "#ff2020"}, {0.9, "#f5e020"}, {0.8, "#f5e020"}, {0.7, "#4aff4a"}, {0.5, "#4aff4a"},
      {0.001, nullptr},  {0.0, nullptr},  {-0.4, nullptr},
  };
  for (const auto& c : cases) {
    VUMeter meter;
    meter.set_level(c.level);
    const QImage img = shot(meter);
    if (c.colour) {
      const int row = std::max(peak_row(c.level), 1);
      EXPECT_EQ(img.pixelColor(7, row), QColor(c.colour)) << c.level;
    } else {
      // Nothing lit anywhere but the mark lines.
      for (int y = 0; y < H; y += 3) {
        const QColor px = img.pixelColor(7, y);
        EXPECT_TRUE(px == bg() || px.green() < 90) << c.level << " row " << y;
      }
    }
  }
}

TEST(ConsoleMeter, PeakHoldsForFortyCallsThenTakesTheInput) {
  set_theme("dark");
  VUMeter meter;
  meter.set_level(0.8);
  for (int i = 0; i < VUMeter::PEAK_HOLD_CALLS; ++i) meter.set_level(0.2);
  EXPECT_DOUBLE_EQ(meter.peak(), 0.8);
  EXPECT_EQ(shot(meter).pixelColor(7, peak_row(0.8)), QColor("#f5e020"));
  meter.set_level(0.2);
  EXPECT_DOUBLE_EQ(meter.peak(), 0.2);
  EXPECT_EQ(shot(meter).pixelColor(7, peak_row(0.2)), QColor("#4aff4a"));
  // A louder input takes the peak at once.
  meter.set_level(0.6);
  EXPECT_DOUBLE_EQ(meter.peak(), 0.6);
  EXPECT_DOUBLE_EQ(meter.level(), 0.6);
}

}  // namespace
}  // namespace tvx::ui
