// How far each geometry value that reaches the drawing code may go: the readers of
// the settings, show, warp files and operation records bring every such value within
// its range here, so that the drawing code never meets a size, offset or angle it
// cannot draw in bounded time and memory.
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

#include "core/models/record.h"

namespace tvx {

struct Range {
  double low;
  double high;
};

// Shape boxes and their shifts, in surface sizes: a box a few times the surface is
// already a picture of which only the middle shows.
inline constexpr double MAX_SURFACE_SPAN = 8.0;
// Angles, in degrees: a hundred turns, so that a fade may still spin a picture.
inline constexpr double MAX_TURN_DEGREES = 36000.0;
// Warp and keystone offsets, in pixels of the 1920 x 1080 reference space: four
// reference widths either way.
inline constexpr double MAX_REF_OFFSET = 4.0 * 1920.0;
// Positions in pixels, of a surface on its output and of a picture on its surface:
// four times the largest surface side.
inline constexpr double MAX_POSITION = 4.0 * 16384.0;
// A picture's scale, in percent of its surface.
inline constexpr double MAX_SCALE_PERCENT = 100.0 * MAX_SURFACE_SPAN;
// A fisheye circle sees at most the whole sphere; below one degree the lens divides
// by almost nothing.
inline constexpr double MIN_FISHEYE_FOV = 1.0;
inline constexpr double MAX_FISHEYE_FOV = 360.0;
// Sides of a "polygone" shape.
inline constexpr int MIN_POLYGON_SIDES = 3;
inline constexpr int MAX_POLYGON_SIDES = 12;

namespace ranges {
inline constexpr Range SHAPE_SIZE{-MAX_SURFACE_SPAN, MAX_SURFACE_SPAN};
inline constexpr Range SHAPE_SHIFT{-MAX_SURFACE_SPAN, MAX_SURFACE_SPAN};
inline constexpr Range TURN{-MAX_TURN_DEGREES, MAX_TURN_DEGREES};
inline constexpr Range REF_OFFSET{-MAX_REF_OFFSET, MAX_REF_OFFSET};
inline constexpr Range BLEND{0.0, 1.0};  // a fraction of the surface's side
// The spherize scales and shifts are limited where they are used; stored, they stay.
inline constexpr Range SPHERIZE{-MAX_SURFACE_SPAN, MAX_SURFACE_SPAN};
inline constexpr Range POSITION{-MAX_POSITION, MAX_POSITION};
inline constexpr Range SCALE{0.0, MAX_SCALE_PERCENT};
inline constexpr Range FISHEYE_FOV{MIN_FISHEYE_FOV, MAX_FISHEYE_FOV};
}  // namespace ranges

// A field read as its type reads it, then brought within a range by
// RecordReader::bounded (refused from a peer, brought within with a warning from a
// stored file). Integers are read from their decimal value, cut toward zero, so that
// 1e304 is out of range rather than unreadable.
struct InRange : ByType {
  constexpr explicit InRange(Range range) : range(range) {}

  Range range;

  void read(const RecordReader& data, std::string_view key, double& member, double fallback) const {
    member = data.bounded(key, data.decimal(key, fallback), range.low, range.high);
  }
  void read(const RecordReader& data, std::string_view key, int& member, int fallback) const {
    const double whole = data.converted(key, static_cast<double>(fallback), [](const Json& value) {
      if (!value.is_number_float()) return static_cast<double>(to_integer(value));
      return std::trunc(finite_decimal(value));
    });
    member = static_cast<int>(data.bounded(key, whole, range.low, range.high));
  }
};

}  // namespace tvx
