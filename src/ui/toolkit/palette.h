// The interface's theme colours: three named palettes of the same keys, the active
// one, and readable text colours (WCAG 2 luminance and contrast, and `lisible`, which
// keeps a colour's hue and moves its lightness until it reads on every background).
// Colours pass as texts: "#" and six hexadecimal digits, or the three-digit form.
//
// Everything here runs on the GUI thread: the active theme and the readable-colour
// cache are the module's and have no lock.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tvx::ui {

// One theme's colours by key, in a fixed key order shared by every palette.
struct Palette {
  std::vector<std::pair<std::string, std::string>> colours;

  // The colour text of `key`, or nullptr when the palette has no such key.
  const std::string* find(std::string_view key) const;
};

// The three palettes, "dark", "day" and "grey", in that order.
const std::vector<std::pair<std::string, Palette>>& PALETTES();

// The background keys text must stay readable against, and the contrast it must reach.
inline constexpr std::string_view FONDS_TEXTE[] = {"bg_deep", "bg_base", "bg_surface", "bg_elevated",
                                                    "bg_hover"};
inline constexpr double CONTRASTE_TEXTE = 4.5;

// The colour `c` gives for a key the active palette lacks.
inline constexpr std::string_view MISSING_COLOUR = "#FF00FF";

// Makes `name` the active theme when it names a palette; any other name is ignored.
void set_theme(std::string_view name);

// The active theme name ("dark" until set_theme changes it).
const std::string& current_theme();

// The active palette.
const Palette& current_palette();

// The colour text of `key` in the active palette, MISSING_COLOUR when it has none.
// Read afresh at each call, so a theme change shows in whatever asks next.
std::string_view c(std::string_view key);

// Relative luminance (0 black to 1 white). Throws std::invalid_argument when a
// channel pair is missing or not hexadecimal.
double _luminance(std::string_view hexa);

// Contrast ratio of two colours, 1 to 21, symmetric. Throws as _luminance does.
double contraste(std::string_view a, std::string_view b);

// A colour of the same hue as `couleur` that reaches CONTRASTE_TEXTE against the
// active palette's FONDS_TEXTE and every colour of `fonds_en_plus`; `couleur` itself
// (letter case kept) when it already does; white (dark themes) or black (light theme)
// when no lightness does. Throws as _luminance does, and then caches nothing.
std::string lisible(std::string_view couleur, const std::vector<std::string>& fonds_en_plus = {});

// The readable-colour cache keeps at most this many results, the least recently used
// going first, so that a long session with many colours stays bounded.
inline constexpr std::size_t READABLE_CACHE_MAX = 512;
std::size_t readable_cache_size();
void clear_readable_cache();

}  // namespace tvx::ui
