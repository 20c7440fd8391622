/*
 * Turns media seconds and levels into pixels and back, finds the point or peak that belongs to a
 * pixel, and words times for labels. Nothing is remembered between calls, so a pixel worked out
 * earlier is stale once the window or the size changes.
 */
#include "ui/waveform/waveform_geometry.h"

#include <algorithm>
#include <cmath>

#include "core/models/enveloppe_volume.h"

namespace tvx::ui {

namespace {

// Columns beyond this are off every screen; clamping keeps the conversion defined.
constexpr double FAR_COLUMN = 1.0e9;

QString minutes_seconds(double sec) {
  const double minutes = std::floor(sec / 60.0);
  const double rest = sec - minutes * 60.0;
  return QString::number(static_cast<long long>(minutes)) + ":" + QString("%1").arg(rest, 6, 'f', 3, QChar('0'));
}

}  // namespace

int t_to_x(double t, double view_start, double view_end, int width) {
  const double span = view_end - view_start;
  // Negated so that a NaN span also returns 0.
  if (!(span > 0.0)) return 0;
  const double x = (t - view_start) / span * width;
  // clamp lets NaN through, and converting NaN to int is undefined.
  if (std::isnan(x)) return 0;
  return static_cast<int>(std::clamp(x, -FAR_COLUMN, FAR_COLUMN));
}

double x_to_t(double x, double view_start, double view_end, int width) {
  return view_start + x / std::max(1, width) * (view_end - view_start);
}

int db_to_y(double db, int height) {
  return static_cast<int>(fraction_depuis_db(db) * height);
}

int nearest_within_reach(const std::vector<QPoint>& pixels, int x, int y) {
  int best = -1;
  // One above the limit, so the strict test below accepts a distance of exactly 9 and keeps the
  // earlier of two equals.
  long long best_d2 = static_cast<long long>(PORTEE_POINT) * PORTEE_POINT + 1;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    // Widened first: columns from t_to_x reach 1e9, whose square overflows int.
    const long long dx = pixels[i].x() - static_cast<long long>(x);
    const long long dy = pixels[i].y() - static_cast<long long>(y);
    const long long d2 = dx * dx + dy * dy;
    if (d2 < best_d2) {
      best = static_cast<int>(i);
      best_d2 = d2;
    }
  }
  return best;
}

std::vector<int> peak_columns(int count, int width) {
  std::vector<int> columns;
  if (count <= 0 || width <= 0) return columns;
  columns.resize(static_cast<std::size_t>(width));
  // 5 peaks over 3 columns give a step of 2 and indices 0, 2, 4.
  const double step = width > 1 ? static_cast<double>(count - 1) / (width - 1) : 0.0;
  for (int px = 0; px < width; ++px) {
    columns[static_cast<std::size_t>(px)] = std::clamp(static_cast<int>(px * step), 0, count - 1);
  }
  return columns;
}

QString _fmt(double sec) {
  if (sec < 60.0) return QString::number(sec, 'f', 3) + "s";
  return minutes_seconds(sec);
}

QString fmt_duration(double sec) {
  return minutes_seconds(sec);
}

}  // namespace tvx::ui
