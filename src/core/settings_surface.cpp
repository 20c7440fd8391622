#include "core/settings_surface.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <optional>

#include "core/models/record.h"

namespace tvx {
namespace {

constexpr std::array<std::string_view, 2> AXES{"vertical", "horizontal"};
constexpr std::array<std::string_view, 2> MASK_SOURCES{"forme", "image"};

// The current key when present, else the name the same value had in older files.
std::string_view present_key(const RecordReader& data, std::string_view key, std::string_view older) {
  return data.find(key) ? key : older;
}

template <std::size_t N>
bool is_one_of(const Json& value, const std::array<std::string_view, N>& allowed) {
  if (!value.is_string()) return false;
  const auto& text = value.get_ref<const std::string&>();
  return std::find(allowed.begin(), allowed.end(), text) != allowed.end();
}

// A chosen value among `allowed`, the first one for anything else.
template <std::size_t N>
std::string one_of(const RecordReader& data, std::string_view key,
                   const std::array<std::string_view, N>& allowed) {
  const Json* value = data.find(key);
  if (value && is_one_of(*value, allowed)) return value->get<std::string>();
  return std::string(allowed[0]);
}

std::array<double, 2> pair_value(const Json& value) {
  if (!value.is_array() || value.size() != 2) {
    throw ValueError(describe(value) + " n'est pas une paire de nombres");
  }
  return {finite_decimal(value[0]), finite_decimal(value[1])};
}

std::vector<std::string> text_list_value(const Json& value) {
  if (!value.is_array()) throw ValueError(describe(value) + " n'est pas une liste");
  std::vector<std::string> texts;
  texts.reserve(value.size());
  for (const Json& item : value) texts.push_back(text_value(item));
  return texts;
}

// Infinities go to the nearer bound; NaN has no place in a range.
double limited_decimal(const Json& value, double low, double high) {
  const double number = to_decimal(value);
  if (std::isnan(number)) throw ValueError(describe(value) + " n'est pas un nombre");
  return std::clamp(number, low, high);
}

int limited_integer(const Json& value, int low, int high) {
  if (value.is_number_float()) {
    const double number = value.get<double>();
    if (!std::isfinite(number)) throw ValueError(describe(value) + " n'est pas un nombre entier");
    return static_cast<int>(std::clamp(std::trunc(number), double(low), double(high)));
  }
  return static_cast<int>(std::clamp<std::int64_t>(to_integer(value), low, high));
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

Json pair_json(const std::array<double, 2>& pair) { return Json::array({pair[0], pair[1]}); }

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

Json VideoSurface::to_dict() const {
  Json points = Json::array();
  points.get_ref<Json::array_t&>().reserve(warp_points.size());
  for (const WarpPoint& point : warp_points) points.push_back(pair_json(point));
  Json extras = Json::array();
  for (const std::string& output : extra_output_ids) extras.push_back(output);

  Json d = new_record(42);
  put(d, "id", id);
  put(d, "name", name);
  put(d, "output_id", output_id);
  put(d, "pos_x", pos_x);
  put(d, "pos_y", pos_y);
  put(d, "surf_w", surf_w);
  put(d, "surf_h", surf_h);
  put(d, "ks_tl", pair_json(ks_tl));
  put(d, "ks_tr", pair_json(ks_tr));
  put(d, "ks_bl", pair_json(ks_bl));
  put(d, "ks_br", pair_json(ks_br));
  put(d, "blend_left", blend_left);
  put(d, "blend_right", blend_right);
  put(d, "blend_top", blend_top);
  put(d, "blend_bottom", blend_bottom);
  put(d, "multiscreen", multiscreen);
  put(d, "extra_output_ids", std::move(extras));
  put(d, "warp_enabled", warp_enabled);
  put(d, "warp_cols", warp_cols);
  put(d, "warp_rows", warp_rows);
  put(d, "warp_mode", warp_mode);
  put(d, "warp_points", std::move(points));
  put(d, "warp_scale_x", warp_scale_x);
  put(d, "warp_scale_y", warp_scale_y);
  put(d, "warp_offset_x", warp_offset_x);
  put(d, "warp_offset_y", warp_offset_y);
  put(d, "bg_black", bg_black);
  put(d, "warp_courbure", warp_courbure);
  put(d, "warp_force", warp_force);
  put(d, "forme", forme);
  put(d, "forme_largeur", forme_largeur);
  put(d, "forme_hauteur", forme_hauteur);
  put(d, "forme_dx", forme_dx);
  put(d, "forme_dy", forme_dy);
  put(d, "forme_rotation", forme_rotation);
  put(d, "forme_cotes", forme_cotes);
  put(d, "forme_axe", forme_axe);
  put(d, "forme_proportions", forme_proportions);
  put(d, "forme_force", forme_force);
  put(d, "masque_source", masque_source);
  put(d, "masque_image", masque_image);
  put(d, "masque_nom", masque_nom);
  return d;
}

VideoSurface VideoSurface::from_dict(const Json& d) {
  const RecordReader data(d);
  VideoSurface s;
  s.id = data.text("id", s.id);
  s.name = data.text("name", "Surface");
  s.output_id = data.find("output_id") ? data.text("output_id", "")
                                        : data.converted("output_index", std::string(), output_index_value);
  s.pos_x = data.integer("pos_x", 0);
  s.pos_y = data.integer("pos_y", 0);
  s.surf_w = data.integer("surf_w", 1920);
  s.surf_h = data.integer("surf_h", 1080);
  const std::array<double, 2> origin{0.0, 0.0};
  s.ks_tl = data.converted("ks_tl", origin, pair_value);
  s.ks_tr = data.converted("ks_tr", origin, pair_value);
  s.ks_bl = data.converted("ks_bl", origin, pair_value);
  s.ks_br = data.converted("ks_br", origin, pair_value);
  s.blend_left = data.decimal("blend_left", 0.0);
  s.blend_right = data.decimal("blend_right", 0.0);
  s.blend_top = data.decimal("blend_top", 0.0);
  s.blend_bottom = data.decimal("blend_bottom", 0.0);
  s.multiscreen = data.boolean("multiscreen", false);
  s.extra_output_ids = data.converted("extra_output_ids", std::vector<std::string>{}, text_list_value);
  s.warp_enabled = data.boolean("warp_enabled", false);
  s.warp_cols = std::min(data.integer("warp_cols", 0), MAX_WARP_CELLS);
  s.warp_rows = std::min(data.integer("warp_rows", 0), MAX_WARP_CELLS);
  s.warp_mode = data.text("warp_mode", "linear");
  if (const Json* points = data.find("warp_points")) {
    // A damaged grid is left empty here and made flat at the end.
    s.warp_points = points_value(*points).value_or(std::vector<WarpPoint>{});
  }
  s.warp_scale_x = data.decimal("warp_scale_x", 1.0);
  s.warp_scale_y = data.decimal("warp_scale_y", 1.0);
  s.warp_offset_x = data.decimal("warp_offset_x", 0.0);
  s.warp_offset_y = data.decimal("warp_offset_y", 0.0);
  s.bg_black = data.boolean("bg_black", false);
  s.warp_courbure = one_of(data, "warp_courbure", COURBURES);
  s.warp_force = data.converted("warp_force", 0.3, [](const Json& v) { return limited_decimal(v, -1.0, 1.0); });

  s.forme = "aucune";
  if (const Json* forme = data.find("forme"); forme && truth(*forme)) {
    if (is_one_of(*forme, FORMES)) s.forme = forme->get<std::string>();
  } else if (const Json* sphere = data.find("boule"); sphere && truth(*sphere)) {
    s.forme = "boule";
  }
  s.forme_largeur = data.decimal(present_key(data, "forme_largeur", "boule_largeur"), 0.5625);
  s.forme_hauteur = data.decimal(present_key(data, "forme_hauteur", "boule_hauteur"), 1.0);
  s.forme_dx = data.decimal(present_key(data, "forme_dx", "boule_dx"), 0.0);
  s.forme_dy = data.decimal(present_key(data, "forme_dy", "boule_dy"), 0.0);
  s.forme_rotation = data.decimal("forme_rotation", 0.0);
  s.forme_cotes = data.converted("forme_cotes", 5, [](const Json& v) { return limited_integer(v, 3, 12); });
  s.forme_axe = one_of(data, "forme_axe", AXES);
  s.forme_proportions = data.boolean(present_key(data, "forme_proportions", "boule_proportions"), true);
  s.forme_force = data.converted("forme_force", 0.0, [](const Json& v) { return limited_decimal(v, 0.0, 1.0); });
  s.masque_source = one_of(data, "masque_source", MASK_SOURCES);
  if (const Json* image = data.find("masque_image"); image && image->is_string()) {
    s.masque_image = image->get<std::string>();
  }
  s.masque_nom = data.converted("masque_nom", std::string(), as_text);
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
