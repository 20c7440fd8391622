/*
 * Builds the three theme tables once, keeps the active theme's name and answers colour lookups
 * from both. Readable colours take a longer path: `lisible` gathers the backgrounds, asks the
 * cache and, on a miss, measures the colour's lowest contrast; if that falls short, it moves the
 * lightness through HLS until the resulting hex text passes. The theme name and the cache are
 * function-local statics that all calls share, while the palettes stay constant after the first
 * use.
 */
#include "ui/toolkit/palette.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <list>
#include <map>
#include <stdexcept>

#include <fmt/format.h>

namespace tvx::ui {

const std::string* Palette::find(std::string_view key) const {
  for (const auto& [k, colour] : colours)
    if (k == key) return &colour;
  return nullptr;
}

namespace {

struct KeyColours {
  std::string_view key, dark, day, grey;
};

// The palettes side by side, so that a key cannot be missing from one of them.
constexpr std::array<KeyColours, 25> TABLE{{
    {"bg_deep", "#080808", "#e0e0e0", "#141414"},
    {"bg_base", "#0B0B0B", "#f0f0f0", "#1C1C1C"},
    {"bg_surface", "#111111", "#f5f5f5", "#252525"},
    {"bg_elevated", "#1A1A1A", "#ffffff", "#2E2E2E"},
    {"bg_hover", "#1E1E1E", "#e8e8e8", "#333333"},
    {"bg_border", "#2A2A2A", "#c0c0c0", "#3A3A3A"},
    {"bg_border2", "#383838", "#aaaaaa", "#484848"},
    {"text_pri", "#FFFFFF", "#1a1a1a", "#FFFFFF"},
    {"text_sec", "#AAAAAA", "#444444", "#BBBBBB"},
    {"text_muted", "#878787", "#626262", "#9c9c9c"},
    {"orange", "#F5A623", "#925200", "#F5A623"},
    {"orange_dim", "#E09010", "#905400", "#E09010"},
    {"red", "#F04B4B", "#bf1f1f", "#F37777"},
    {"green", "#22C55E", "#0f7033", "#22C55E"},
    {"blue", "#60A5FA", "#1555e3", "#60A5FA"},
    {"violet", "#976DF7", "#7732ec", "#AB89F8"},
    {"amber", "#F59E0B", "#9f4908", "#F59E0B"},
    {"green_bright", "#4aff9a", "#0f7033", "#4aff9a"},
    {"blue_bright", "#4a9eff", "#1555e3", "#4a9eff"},
    {"violet_bright", "#c060ff", "#7732ec", "#ca7aff"},
    {"red_soft", "#e15a5a", "#bf1f1f", "#e77e7e"},
    {"conflict", "#ff4848", "#c80000", "#ff6f5f"},
    {"text_dim", "#999999", "#555555", "#ababab"},
    {"menu_sel_text", "#000000", "#ffffff", "#000000"},
    // Only for style sheets: a Qt colour function, not a "#" colour.
    {"btn_pressed", "rgba(0,0,0,50)", "rgba(0,0,0,20)", "rgba(0,0,0,50)"},
}};

std::vector<std::pair<std::string, Palette>> build_palettes() {
  std::vector<std::pair<std::string, Palette>> out{{"dark", {}}, {"day", {}}, {"grey", {}}};
  for (const auto& row : TABLE) {
    // The indices follow the order of the names in `out` above; reordering one without the other
    // would swap themes.
    out[0].second.colours.emplace_back(row.key, row.dark);
    out[1].second.colours.emplace_back(row.key, row.day);
    out[2].second.colours.emplace_back(row.key, row.grey);
  }
  return out;
}

const Palette* palette_named(std::string_view name) {
  for (const auto& [n, palette] : PALETTES())
    if (n == name) return &palette;
  return nullptr;
}

// Holds the name of an existing palette at all times, because set_theme checks a name before it
// assigns it.
std::string& active_name() {
  static std::string name = "dark";
  return name;
}

int hex_digit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

struct Rgb {
  int r, g, b;
};

// "#abc" reads as "#aabbcc"; characters past the sixth are ignored.
Rgb parse_colour(std::string_view text) {
  std::string_view digits = text;
  while (!digits.empty() && digits.front() == '#') digits.remove_prefix(1);
  // Declared outside the branch because `digits` may view it until the last channel is read.
  std::string doubled;
  if (digits.size() == 3) {
    doubled = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
    digits = doubled;
  }
  auto channel = [&](std::size_t at) {
    // Checked before indexing, so that a short text throws: "#abcd" gives two channels and fails
    // at the third.
    if (digits.size() < at + 2)
      throw std::invalid_argument(fmt::format("not a colour: \"{}\" (a channel is missing)", text));
    const int hi = hex_digit(digits[at]), lo = hex_digit(digits[at + 1]);
    if (hi < 0 || lo < 0) throw std::invalid_argument(fmt::format("not a colour: \"{}\"", text));
    return hi * 16 + lo;
  };
  return {channel(0), channel(2), channel(4)};
}

// WCAG 2 linearisation (its 0.03928 threshold, not sRGB's 0.04045).
double lin(int v) {
  const double x = v / 255.0;
  return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
}

double luminance_of(Rgb c) { return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b); }

// The lighter colour goes on top, which makes the order of arguments irrelevant. White on black
// gives 1.05 / 0.05 = 21.
double contrast_of(double la, double lb) { return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05); }

// Reduction into [0, 1) as a floored modulo does (-0.25 becomes 0.75).
double unit_mod(double x) {
  double m = std::fmod(x, 1.0);
  // std::fmod keeps the sign of its first argument, hence the shift for negative results.
  if (m < 0) m += 1.0;
  return m;
}

struct Hls {
  double h, l, s;
};

// Hue, lightness and saturation, each as a fraction of 1. For (1, 0.5, 0): l is 0.5, s is 1, and
// red being the largest gives h = (1 - 0.5) / 6, about 0.083.
Hls to_hls(double r, double g, double b) {
  const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
  const double l = (mx + mn) / 2.0;
  // A grey has no hue, and the divisions by mx - mn below would be by zero.
  if (mx == mn) return {0.0, l, 0.0};
  const double s = l <= 0.5 ? (mx - mn) / (mx + mn) : (mx - mn) / (2.0 - mx - mn);
  const double rc = (mx - r) / (mx - mn), gc = (mx - g) / (mx - mn), bc = (mx - b) / (mx - mn);
  double h;
  if (r == mx)
    h = bc - gc;
  else if (g == mx)
    h = 2.0 + rc - bc;
  else
    h = 4.0 + gc - rc;
  // With red largest and blue above green the sum is negative: (1, 0, 0.5) gives -0.5 / 6, which
  // wraps to about 0.917.
  return {unit_mod(h / 6.0), l, s};
}

// One channel as a function of hue: it rises from m1 to m2 over the first sixth, stays there up to
// a half, falls back by two thirds and rests at m1.
double hls_channel(double m1, double m2, double h) {
  h = unit_mod(h);
  if (h < 1.0 / 6.0) return m1 + (m2 - m1) * h * 6.0;
  if (h < 0.5) return m2;
  if (h < 2.0 / 3.0) return m1 + (m2 - m1) * (2.0 / 3.0 - h) * 6.0;
  return m1;
}

// Channels times 255, rounded to the nearest integer with exact halves to even.
std::string to_hex(double r, double g, double b) {
  auto byte = [](double v) { return static_cast<int>(std::nearbyint(v * 255.0)); };
  return fmt::format("#{:02x}{:02x}{:02x}", byte(r), byte(g), byte(b));
}

std::string from_hls(double h, double l, double s) {
  if (s == 0.0) return to_hex(l, l, l);
  // m1 and m2 are the smallest and largest channel, with l halfway between. For h = 1/12, l = 0.5,
  // s = 1 they are 0 and 1, and the three channels come out as 1, 0.5 and 0.
  const double m2 = l <= 0.5 ? l * (1.0 + s) : l + s - l * s;
  const double m1 = 2.0 * l - m2;
  return to_hex(hls_channel(m1, m2, h + 1.0 / 3.0), hls_channel(m1, m2, h), hls_channel(m1, m2, h - 1.0 / 3.0));
}

double min_contrast(Rgb colour, const std::vector<double>& background_luminances) {
  const double l = luminance_of(colour);
  // No two colours contrast more than this, so it is a neutral start; an empty list of backgrounds
  // returns it unchanged.
  double lowest = 21.0;
  for (double bl : background_luminances) lowest = std::min(lowest, contrast_of(l, bl));
  return lowest;
}

// Least recently used first in `order`; `index` points into it.
class ReadableColourCache {
 public:
  using Key = std::pair<std::string, std::vector<std::string>>;

  const std::string* find(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    // Moves the node to the most recent end without copying it; splicing leaves list iterators
    // valid, so `index_` needs no update.
    order_.splice(order_.end(), order_, it->second);
    // The pointer holds until the entry is evicted or the cache cleared, so a caller copies the
    // text before the next store.
    return &it->second->second;
  }

  // Expects a key that `find` has just missed: a key already present would gain a second list node
  // that the index does not point to.
  void store(Key key, std::string value) {
    if (index_.size() >= READABLE_CACHE_MAX) {
      // The index entry goes first, since the key used to erase it lives in the list node.
      index_.erase(order_.front().first);
      order_.pop_front();
    }
    order_.emplace_back(std::move(key), std::move(value));
    // Read back from the node, as `key` has been moved from by now.
    index_.emplace(order_.back().first, std::prev(order_.end()));
  }

  std::size_t size() const { return index_.size(); }
  void clear() {
    index_.clear();
    order_.clear();
  }

 private:
  std::list<std::pair<Key, std::string>> order_;
  std::map<Key, std::list<std::pair<Key, std::string>>::iterator> index_;
};

ReadableColourCache& cache() {
  static ReadableColourCache instance;
  return instance;
}

}  // namespace

const std::vector<std::pair<std::string, Palette>>& PALETTES() {
  // Built at the first call and kept until the program ends, so pointers and views into a palette
  // outlive a change of theme.
  static const auto palettes = build_palettes();
  return palettes;
}

void set_theme(std::string_view name) {
  if (palette_named(name)) active_name() = std::string(name);
}

const std::string& current_theme() { return active_name(); }

const Palette& current_palette() {
  const Palette* palette = palette_named(active_name());
  return palette ? *palette : PALETTES().front().second;
}

std::string_view c(std::string_view key) {
  const std::string* colour = current_palette().find(key);
  return colour ? std::string_view(*colour) : MISSING_COLOUR;
}

double _luminance(std::string_view hexa) { return luminance_of(parse_colour(hexa)); }

double contraste(std::string_view a, std::string_view b) { return contrast_of(_luminance(a), _luminance(b)); }

std::string lisible(std::string_view couleur, const std::vector<std::string>& fonds_en_plus) {
  const Palette& palette = current_palette();
  std::vector<std::string> fonds;
  // Dereferenced without a check: each key of FONDS_TEXTE must have a row in TABLE.
  for (std::string_view key : FONDS_TEXTE) fonds.emplace_back(*palette.find(key));
  fonds.insert(fonds.end(), fonds_en_plus.begin(), fonds_en_plus.end());

  std::string lowered(couleur);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  // The backgrounds are part of the key, so results from another theme do not match and set_theme
  // has no need to clear the cache.
  ReadableColourCache::Key key{std::move(lowered), fonds};
  if (const std::string* hit = cache().find(key)) return *hit;

  std::vector<double> background_luminances;
  for (const auto& fond : fonds) background_luminances.push_back(_luminance(fond));
  const Rgb rgb = parse_colour(couleur);

  std::string result(couleur);
  if (min_contrast(rgb, background_luminances) < CONTRASTE_TEXTE) {
    const Hls hls = to_hls(rgb.r / 255.0, rgb.g / 255.0, rgb.b / 255.0);
    // Text moves away from the background. The luminance of bg_base is about 0.003 in "dark",
    // 0.012 in "grey" and 0.87 in "day", so only "day" darkens.
    const bool lighten = _luminance(*palette.find("bg_base")) < 0.2;
    // Every candidate starts from the colour's own lightness, not from the previous one.
    for (int i = 1; i <= 400; ++i) {
      // Steps of 1/400, clamped at the end of the scale; 400 of them reach white or black from any
      // start. From 0.5 upwards, step 200 is already white.
      const double lightness = lighten ? std::min(1.0, hls.l + i / 400.0) : std::max(0.0, hls.l - i / 400.0);
      result = from_hls(hls.h, lightness, hls.s);
      // Measures the rounded hex text, not the exact HLS value, so that the colour handed out is
      // the one that passed.
      if (min_contrast(parse_colour(result), background_luminances) >= CONTRASTE_TEXTE) break;
    }
  }
  // Colours that needed no change are stored too, which spares the contrast computation next time.
  cache().store(std::move(key), result);
  return result;
}

std::size_t readable_cache_size() { return cache().size(); }

void clear_readable_cache() { cache().clear(); }

}  // namespace tvx::ui
