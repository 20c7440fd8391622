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

}  // namespace

VUMeter::VUMeter(QWidget* parent) : QWidget(parent) {
  setFixedWidth(14);
  setMinimumHeight(140);
}

void VUMeter::set_level(double linear) {
  _level = std::clamp(std::isnan(linear) ? 0.0 : linear, 0.0, 1.0);
  ++_peak_timer;
  if (linear > _peak || _peak_timer > PEAK_HOLD_CALLS) {
    _peak = linear;
    _peak_timer = 0;
  }
  update();
}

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
  p.fillRect(rect(), colour(c("bg_deep")));
  if (_level > 0.0) {
    const int bar = static_cast<int>(h * _level);
    QLinearGradient gradient(0, h, 0, h - bar);
    gradient.setColorAt(0.0, QColor("#1a8a1a"));
    gradient.setColorAt(0.6, QColor("#4aff4a"));
    gradient.setColorAt(0.75, QColor("#f5e020"));
    gradient.setColorAt(0.9, QColor("#ff8800"));
    gradient.setColorAt(1.0, QColor("#ff2020"));
    p.fillRect(2, h - bar, w - 4, bar, gradient);
  }
  if (_peak > 0.001) {
    const int y = static_cast<int>(h * (1.0 - _peak));
    p.fillRect(2, std::max(0, y - 1), w - 4, 2, QColor(peak_colour(_peak)));
  }
  p.setPen(colour(c("bg_border")));
  for (int d : _MARKS) {
    const double amplitude = d > -60 ? std::pow(10.0, d / 20.0) : 0.0;
    const int y = static_cast<int>(h * (1.0 - amplitude));
    p.drawLine(0, y, w, y);
  }
}

}  // namespace tvx::ui
