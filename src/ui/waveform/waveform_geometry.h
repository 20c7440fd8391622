// The waveform's mappings between media time, level and pixels, and its time texts.
// Pure functions of their arguments; any thread.
#pragma once

#include <vector>

#include <QPoint>
#include <QString>

namespace tvx::ui {

inline constexpr int WAVEFORM_HEIGHT = 120;  // smallest height of the view, pixels
inline constexpr int MARKER_WIDTH = 2;
inline constexpr int HANDLE_RADIUS = 6;
inline constexpr int MARKER_REACH = HANDLE_RADIUS + 2;  // columns either side of a marker that take it
inline constexpr double MIN_VIEW_SEC = 0.05;             // narrowest visible window
inline constexpr int CLICK_TOLERANCE = 4;                // pixels a click may move and still seek
inline constexpr double MARKER_GAP = 0.001;              // seconds kept between start and end
inline constexpr double END_SNAP = 0.01;                 // an end this close to the media's end means "to the end"
inline constexpr const char* COULEUR_ENV = "#b04cff";
inline constexpr const char* TRIM_START_COLOUR = "#4a9eff";
inline constexpr const char* TRIM_END_COLOUR = "#f5a623";
inline constexpr int RAYON_POINT = 5;
inline constexpr int PORTEE_POINT = 9;

// Column of time t in the window [view_start, view_end] drawn over `width` pixels,
// truncated toward zero; 0 for an empty or inverted window. Far-off times are clamped
// to a column well outside any screen instead of overflowing.
int t_to_x(double t, double view_start, double view_end, int width);

// Time of column x (the width floored at 1).
double x_to_t(double x, double view_start, double view_end, int width);

// Row of a level in a view `height` pixels high (0 at the top), truncated.
int db_to_y(double db, int height);

// Index of the pixel nearest (x, y) within PORTEE_POINT pixels (squared distance at
// most 81), the lowest index among equals; -1 when none is that close.
int nearest_within_reach(const std::vector<QPoint>& pixels, int x, int y);

// For each of `width` columns, the index of the visible peak it shows: spread evenly
// from 0 to count - 1, both ends included. Empty when count or width is 0 or less.
std::vector<int> peak_columns(int count, int width);

// The waveform time text: "12.500s" under a minute, "1:05.250" from a minute on
// (minutes without an hour field).
QString _fmt(double sec);

// A media duration as minutes and seconds, always with the minutes: "0:05.500".
QString fmt_duration(double sec);

}  // namespace tvx::ui
