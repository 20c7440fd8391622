#include "core/settings_surface.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>

#include "core/models/geometry_ranges.h"
#include "core/models/record.h"

namespace tvx {
namespace {

constexpr std::array<std::string_view, 2> AXES{"vertical", "horizontal"};
constexpr std::array<std::string_view, 2> MASK_SOURCES{"forme", "image"};

template <std::size_t N>
bool is_one_of(const Json& value, const std::array<std::string_view, N>& allowed) {
  if (!value.is_string()) return false;
  const auto& text = value.get_ref<const std::string&>();
  return std::find(allowed.begin(), allowed.end(), text) != allowed.end();
}

std::array<double, 2> pair_value(const Json& value) {
  if (!value.is_array() || value.size() != 2) {
    throw ValueError(value, " n'est pas une paire de nombres");
  }
  return {finite_decimal(value[0]), finite_decimal(value[1])};
}

std::vector<std::string> text_list_value(const Json& value) {
  if (!value.is_array()) throw ValueError(value, " n'est pas une liste");
  std::vector<std::string> texts;
  texts.reserve(value.size());
  for (const Json& item : value) texts.push_back(text_value(item));
  return texts;
}

// NaN has no place in a range; infinities lie beyond its bounds.
double decimal_not_nan(const Json& value) {
  const double number = to_decimal(value);
  if (std::isnan(number)) throw ValueError(value, " n'est pas un nombre");
  return number;
}

// A whole number, cut toward zero, or an infinity.
double whole_or_infinite(const Json& value) {
  if (value.is_number_float()) {
    const double number = value.get<double>();
    if (std::isnan(number)) throw ValueError(value, " n'est pas un nombre entier");
    return std::trunc(number);
  }
  return static_cast<double>(to_integer(value));
}

// Older files stored an output index: a number keeps its digits (it names no
// output, as before), rather than make the whole surface unreadable.
std::string output_index_value(const Json& value) {
  if (value.is_number_integer()) return value.dump();
  return text_value(value);
}

// Any value as a label: numbers in their usual form, null as nothing.
std::string as_text(const Json& value) {
  switch (value.type()) {
    case Json::value_t::string:
      return value.get<std::string>();
    case Json::value_t::null:
      return "";
    case Json::value_t::number_float:
      return shortest_text(value.get<double>());
    default:
      return value.dump(-1, ' ', false, Json::error_handler_t::replace);
  }
}

// Every point a pair of finite numbers, or nothing: the caller then makes the
// grid flat rather than keep a half-read one.
std::optional<std::vector<WarpPoint>> points_value(const Json& value) {
  constexpr std::size_t most = (MAX_WARP_CELLS + 1) * (MAX_WARP_CELLS + 1);
  // More points than the largest grid holds can match no grid: not even read.
  if (!value.is_array() || value.size() > most) return std::nullopt;
  std::vector<WarpPoint> points;
  points.reserve(value.size());
  try {
    for (const Json& item : value) points.push_back(pair_value(item));
  } catch (const ValueError&) {
    return std::nullopt;
  }
  return points;
}

// Older files stored the output's index under "output_index".
struct OutputId : ByType {
  void read(const RecordReader& data, std::string_view key, std::string& member, std::string_view fallback) const {
    member = data.find(key) ? data.text(key, fallback)
                            : data.converted("output_index", std::string(fallback), output_index_value);
  }
};

// The value under the name it had in older files when the current key is absent; a
// number brought within its range under whichever key held it.
struct OrOlderKey : ByType {
  constexpr explicit OrOlderKey(std::string_view older, Range range = NO_RANGE) : older(older), range(range) {}

  static constexpr Range NO_RANGE{-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};

  std::string_view older;
  Range range;

  template <class T, class D>
  void read(const RecordReader& data, std::string_view key, T& member, const D& fallback) const {
    const std::string_view used = data.find(key) ? key : older;
    ByType::read(data, used, member, fallback);
    if constexpr (std::is_same_v<T, double>) member = data.bounded(used, member, range.low, range.high);
  }
};

// A shape among FORMES when the stored value is true; older files said "boule": true.
struct ShapeName : ByType {
  void read(const RecordReader& data, std::string_view key, std::string& member, std::string_view fallback) const {
    member = fallback;
    if (const Json* forme = data.find(key); forme && truth(*forme)) {
      if (is_one_of(*forme, FORMES)) member = forme->get<std::string>();
    } else if (const Json* sphere = data.find("boule"); sphere && truth(*sphere)) {
      member = "boule";
    }
  }
};

// A number brought into [low, high]; infinities count as beyond the nearer bound.
template <class T>
struct Within : ByType {
  constexpr Within(T low, T high) : low(low), high(high) {}

  T low;
  T high;

  void read(const RecordReader& data, std::string_view key, T& member, T fallback) const {
    const double number = data.converted(key, static_cast<double>(fallback), [](const Json& value) {
      if constexpr (std::is_same_v<T, int>) {
        return whole_or_infinite(value);
      } else {
        return decimal_not_nan(value);
      }
    });
    member = static_cast<T>(data.bounded(key, number, low, high));
  }
};

// A cell count, at most MAX_WARP_CELLS; below 1 means one cell.
struct CellCount : ByType {
  void read(const RecordReader& data, std::string_view key, int& member, int fallback) const {
    const int count = data.integer(key, fallback);
    member = static_cast<int>(data.bounded(key, count, std::numeric_limits<int>::min(), MAX_WARP_CELLS));
  }
};

// A keystone corner's offset, each coordinate within the reference offsets' range.
struct OffsetPair : ByType {
  void read(const RecordReader& data, std::string_view key, std::array<double, 2>& member) const {
    member = data.converted(key, std::array<double, 2>{}, pair_value);
    for (double& coordinate : member) {
      coordinate = data.bounded(key, coordinate, ranges::REF_OFFSET.low, ranges::REF_OFFSET.high);
    }
  }
};

// A damaged grid is left empty here and made flat once the record is read.
struct WarpPoints : ByType {
  void read(const RecordReader& data, std::string_view key, std::vector<WarpPoint>& member) const {
    const Json* points = data.find(key);
    member = points ? points_value(*points).value_or(std::vector<WarpPoint>{}) : std::vector<WarpPoint>{};
    // The first coordinate beyond the range is reported (or refused); the others
    // follow it without a warning each.
    bool reported = false;
    for (WarpPoint& point : member) {
      for (double& coordinate : point) {
        const double kept = std::clamp(coordinate, ranges::REF_OFFSET.low, ranges::REF_OFFSET.high);
        if (kept != coordinate && !reported) {
          (void)data.bounded(key, coordinate, ranges::REF_OFFSET.low, ranges::REF_OFFSET.high);
          reported = true;
        }
        coordinate = kept;
      }
    }
  }
};

// The 42 keys of the settings file, in their order. A new surface has a black
// background, a record without the key does not.
constexpr auto SURFACE_FIELDS = [](auto& field) {
  field("id", &VideoSurface::id, KEEP_CURRENT);
  field("name", &VideoSurface::name, "Surface");
  field("output_id", &VideoSurface::output_id, "", OutputId{});
  field("pos_x", &VideoSurface::pos_x, 0, InRange{ranges::POSITION});
  field("pos_y", &VideoSurface::pos_y, 0, InRange{ranges::POSITION});
  field("surf_w", &VideoSurface::surf_w, 1920, Within{1, MAX_SURFACE_SIDE});
  field("surf_h", &VideoSurface::surf_h, 1080, Within{1, MAX_SURFACE_SIDE});
  field("ks_tl", &VideoSurface::ks_tl, {}, OffsetPair{});
  field("ks_tr", &VideoSurface::ks_tr, {}, OffsetPair{});
  field("ks_bl", &VideoSurface::ks_bl, {}, OffsetPair{});
  field("ks_br", &VideoSurface::ks_br, {}, OffsetPair{});
  field("blend_left", &VideoSurface::blend_left, 0.0, InRange{ranges::BLEND});
  field("blend_right", &VideoSurface::blend_right, 0.0, InRange{ranges::BLEND});
  field("blend_top", &VideoSurface::blend_top, 0.0, InRange{ranges::BLEND});
  field("blend_bottom", &VideoSurface::blend_bottom, 0.0, InRange{ranges::BLEND});
  field("multiscreen", &VideoSurface::multiscreen, false);
  field("extra_output_ids", &VideoSurface::extra_output_ids, {}, converted_by(text_list_value));
  field("warp_enabled", &VideoSurface::warp_enabled, false);
  field("warp_cols", &VideoSurface::warp_cols, 0, CellCount{});
  field("warp_rows", &VideoSurface::warp_rows, 0, CellCount{});
  field("warp_mode", &VideoSurface::warp_mode, "linear");
  field("warp_points", &VideoSurface::warp_points, {}, WarpPoints{});
  field("warp_scale_x", &VideoSurface::warp_scale_x, 1.0, InRange{ranges::SPHERIZE});
  field("warp_scale_y", &VideoSurface::warp_scale_y, 1.0, InRange{ranges::SPHERIZE});
  field("warp_offset_x", &VideoSurface::warp_offset_x, 0.0, InRange{ranges::SPHERIZE});
  field("warp_offset_y", &VideoSurface::warp_offset_y, 0.0, InRange{ranges::SPHERIZE});
  field("bg_black", &VideoSurface::bg_black, false);
  field("warp_courbure", &VideoSurface::warp_courbure, COURBURES[0], OneOf{COURBURES});
  field("warp_force", &VideoSurface::warp_force, 0.3, Within{-1.0, 1.0});
  field("forme", &VideoSurface::forme, FORMES[0], ShapeName{});
  field("forme_largeur", &VideoSurface::forme_largeur, 0.5625, OrOlderKey{"boule_largeur", ranges::SHAPE_SIZE});
  field("forme_hauteur", &VideoSurface::forme_hauteur, 1.0, OrOlderKey{"boule_hauteur", ranges::SHAPE_SIZE});
  field("forme_dx", &VideoSurface::forme_dx, 0.0, OrOlderKey{"boule_dx", ranges::SHAPE_SHIFT});
  field("forme_dy", &VideoSurface::forme_dy, 0.0, OrOlderKey{"boule_dy", ranges::SHAPE_SHIFT});
  field("forme_rotation", &VideoSurface::forme_rotation, 0.0, InRange{ranges::TURN});
  field("forme_cotes", &VideoSurface::forme_cotes, 5, Within{MIN_POLYGON_SIDES, MAX_POLYGON_SIDES});
  field("forme_axe", &VideoSurface::forme_axe, AXES[0], OneOf{AXES});
  field("forme_proportions", &VideoSurface::forme_proportions, true, OrOlderKey{"boule_proportions"});
  field("forme_force", &VideoSurface::forme_force, 0.0, Within{0.0, 1.0});
  field("masque_source", &VideoSurface::masque_source, MASK_SOURCES[0], OneOf{MASK_SOURCES});
  field("masque_image", &VideoSurface::masque_image, "", AS_STORED);
  field("masque_nom", &VideoSurface::masque_nom, "", converted_by(as_text));
};

double tenth(double value) { return round_half_even(value, 1); }

// Upper bound first, so that NaN lands on it.
double limit(double value, double low, double high) { return std::max(low, std::min(high, value)); }

}  // namespace

int VideoSurface::_effective_cols() const { return std::max(1, warp_cols); }

int VideoSurface::_effective_rows() const { return std::max(1, warp_rows); }

void VideoSurface::reset_warp() {
  const auto count = static_cast<std::size_t>(_effective_cols() + 1) * static_cast<std::size_t>(_effective_rows() + 1);
  warp_points.assign(count, WarpPoint{0.0, 0.0});
}

void VideoSurface::ensure_warp_points() {
  const auto count = static_cast<std::size_t>(_effective_cols() + 1) * static_cast<std::size_t>(_effective_rows() + 1);
  if (warp_points.size() != count) reset_warp();
}

Json VideoSurface::to_dict() const { return fields_record(*this, SURFACE_FIELDS); }

VideoSurface VideoSurface::from_dict(const Json& d) {
  const RecordReader data(d);
  VideoSurface s;
  read_fields(data, s, SURFACE_FIELDS);
  s.ensure_warp_points();
  return s;
}

void VideoSurface::resample_warp(int new_cols, int new_rows) {
  ensure_warp_points();
  const int oc = _effective_cols();
  const int orr = _effective_rows();
  const std::vector<WarpPoint> old = std::move(warp_points);
  const auto at = [&](int c, int r) -> const WarpPoint& {
    return old[static_cast<std::size_t>(r) * static_cast<std::size_t>(oc + 1) + static_cast<std::size_t>(c)];
  };

  new_cols = std::min(new_cols, MAX_WARP_CELLS);
  new_rows = std::min(new_rows, MAX_WARP_CELLS);
  const int ec = std::max(1, new_cols);
  const int er = std::max(1, new_rows);

  std::vector<WarpPoint> points;
  points.reserve(static_cast<std::size_t>(ec + 1) * static_cast<std::size_t>(er + 1));
  for (int j = 0; j <= er; ++j) {
    const double y = static_cast<double>(j) / er * orr;
    const int j0 = std::min(static_cast<int>(y), orr - 1);
    const double fy = y - j0;
    for (int i = 0; i <= ec; ++i) {
      const double x = static_cast<double>(i) / ec * oc;
      const int i0 = std::min(static_cast<int>(x), oc - 1);
      const double fx = x - i0;
      const WarpPoint& p00 = at(i0, j0);
      const WarpPoint& p10 = at(i0 + 1, j0);
      const WarpPoint& p01 = at(i0, j0 + 1);
      const WarpPoint& p11 = at(i0 + 1, j0 + 1);
      WarpPoint point{};
      for (std::size_t k = 0; k < 2; ++k) {
        point[k] = tenth((p00[k] * (1 - fx) + p10[k] * fx) * (1 - fy) + (p01[k] * (1 - fx) + p11[k] * fx) * fy);
      }
      points.push_back(point);
    }
  }
  warp_cols = new_cols;
  warp_rows = new_rows;
  warp_points = std::move(points);
}

void VideoSurface::spherize(double force) {
  force = limit(force, -1.0, 1.0);
  const int cols = _effective_cols();
  const int rows = _effective_rows();
  const double t = std::abs(force);
  constexpr double pi = std::numbers::pi;

  const auto loi = [force](double r) {
    r = limit(r, -1.0, 1.0);
    return force >= 0.0 ? std::sin(r * pi / 2) : 2 / pi * std::asin(r);
  };
  const auto cible = [&](double x, double y) -> std::array<double, 2> {
    if (warp_courbure == "cylindrique") return {loi(x), y};
    if (warp_courbure == "cylindrique_horizontal") return {x, loi(y)};
    // Elliptical square-to-disc mapping: the corners land on the circle at 45 degrees.
    const double xd = x * std::sqrt(std::max(0.0, 1 - y * y / 2));
    const double yd = y * std::sqrt(std::max(0.0, 1 - x * x / 2));
    const double r = std::sqrt(xd * xd + yd * yd);
    if (r < 1e-12) return {0.0, 0.0};
    const double k = loi(r) / r;
    return {xd * k, yd * k};
  };

  const double sx = limit(warp_scale_x, 0.1, 2.0);
  const double sy = limit(warp_scale_y, 0.1, 2.0);
  const double ox = limit(warp_offset_x, -1.0, 1.0);
  const double oy = limit(warp_offset_y, -1.0, 1.0);

  std::vector<WarpPoint> points;
  points.reserve(static_cast<std::size_t>(cols + 1) * static_cast<std::size_t>(rows + 1));
  for (int r = 0; r <= rows; ++r) {
    for (int c = 0; c <= cols; ++c) {
      const double x = static_cast<double>(c) / cols * 2.0 - 1.0;
      const double y = static_cast<double>(r) / rows * 2.0 - 1.0;
      const auto [tx, ty] = cible(x, y);
      const double xb = x + (tx - x) * t;
      const double yb = y + (ty - y) * t;
      const double xf = xb * sx + ox;
      const double yf = yb * sy + oy;
      points.push_back({tenth((xf - x) * (WARP_REF_W / 2.0)), tenth((yf - y) * (WARP_REF_H / 2.0))});
    }
  }
  warp_points = std::move(points);
}

bool VideoSurface::warp_est_spherise() const {
  if (warp_points.empty()) return false;
  // Through the written form, so the copy gets the same limits a reload would.
  VideoSurface copy;
  try {
    copy = from_dict(to_dict());
  } catch (const ReadError&) {
    return false;  // fields a reload would refuse: it cannot be a clean spherize
  }
  copy.spherize(copy.warp_force);
  return copy.warp_points == warp_points;
}

bool VideoSurface::warp_est_plat() const {
  return std::all_of(warp_points.begin(), warp_points.end(), [](const WarpPoint& p) {
    return std::abs(p[0]) < 0.000001 && std::abs(p[1]) < 0.000001;
  });
}

}  // namespace tvx
