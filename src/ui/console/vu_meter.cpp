/*
 * Draws a vertical level bar with a peak tick that holds for a while, on a linear amplitude scale.
 * set_level stores the level and the peak and requests a repaint; paintEvent only reads them. Time
 * is counted in set_level calls, so the hold lasts as long as the caller's pace makes it.
 */
#include "ui/console/vu_meter.h"

#include <algorithm>
#include <cmath>

#include <QColor>
#include <QLinearGradient>
#include <QPainter>

#include "ui/toolkit/palette.h"

namespace tvx::ui {

namespace {

QColor colour(std::string_view hex) { return QColor(QString::fromUtf8(hex.data(), static_cast<int>(hex.size()))); }

// The amplitude each mark stands for (-60 dB and below: the bottom edge).
const std::array<double, VUMeter::_MARKS.size()>& mark_amplitudes() {
  // Computed once, at the first call. A mark of -20 gives 0.1, which paintEvent draws 180 pixels
  // down a meter 200 high.
  static const auto amplitudes = [] {
    std::array<double, VUMeter::_MARKS.size()> a{};
    for (std::size_t i = 0; i < a.size(); ++i) {
      const int d = VUMeter::_MARKS[i];
      a[i] = d > -60 ? std::pow(10.0, d / 20.0) : 0.0;
    }
    return a;
  }();
  return amplitudes;
}

QLinearGradient bar_gradient(int h, int bar) {
  static const QGradientStops stops{{0.0, QColor(0x1a, 0x8a, 0x1a)},
                                    {0.6, QColor(0x4a, 0xff, 0x4a)},
                                    {0.75, QColor(0xf5, 0xe0, 0x20)},
                                    {0.9, QColor(0xff, 0x88, 0x00)},
                                    {1.0, QColor(0xff, 0x20, 0x20)}};
  // The gradient runs from the meter's bottom to the top of the current bar, so the colours
  // stretch with the bar instead of marking fixed levels.
  QLinearGradient gradient(0, h, 0, h - bar);
  gradient.setStops(stops);
  return gradient;
}

}  // namespace

VUMeter::VUMeter(QWidget* parent) : QWidget(parent) {
  setFixedWidth(14);
  setMinimumHeight(140);
  // It paints every pixel: the fader and window under it are not repainted 30 times a second.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void VUMeter::set_level(double linear) {
  _level = std::clamp(std::isnan(linear) ? 0.0 : linear, 0.0, 1.0);
  ++_peak_timer;
  // A louder level replaces the peak at once and restarts the count; an equal one does not. After
  // more than PEAK_HOLD_CALLS calls without a louder level, the peak drops to the current one.
  if (linear > _peak || _peak_timer > PEAK_HOLD_CALLS) {
    _peak = linear;
    _peak_timer = 0;
  }
  update();
}

// The limits are exclusive: exactly 0.9 is still yellow and exactly 0.7 still green.
const char* VUMeter::peak_colour(double peak) {
  if (peak > 0.9) return "#ff2020";
  if (peak > 0.7) return "#f5e020";
  return "#4aff4a";
}

void VUMeter::paintEvent(QPaintEvent*) {
  const int w = width();
  const int h = height();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The background must be filled first: with WA_OpaquePaintEvent Qt does not clear the widget,
  // and old bars would show through.
  p.fillRect(rect(), colour(c("bg_deep")));
  if (_level > 0.0) {
    const int bar = static_cast<int>(h * _level);
    p.fillRect(2, h - bar, w - 4, bar, bar_gradient(h, bar));
  }
  if (_peak > 0.001) {
    const int y = static_cast<int>(h * (1.0 - _peak));
    // The max keeps the tick inside the widget at full level, where y - 1 would be -1.
    p.fillRect(2, std::max(0, y - 1), w - 4, 2, QColor(QLatin1String(peak_colour(_peak))));
  }
  p.setPen(colour(c("bg_border")));
  // The marks are drawn last so that they stay visible over the bar.
  for (const double amplitude : mark_amplitudes()) {
    const int y = static_cast<int>(h * (1.0 - amplitude));
    p.drawLine(0, y, w, y);
  }
}

}  // namespace tvx::ui
