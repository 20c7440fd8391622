// The colours that belong to cues: row backgrounds by kind and by status for the dark
// and light themes, and the colour a cue row writes its text in. Each kind's tags,
// colour and tint are the core's table (CUE_TYPE_DATA), which the row colours go with.
// The tables are fixed for the life of the process.
// GUI thread (texte_lisible reads the active theme and the readable-colour cache).
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "core/models/cue_type_data.h"

namespace tvx::ui {

// A colour by name (cue kind or cue status); an empty colour means none.
struct NamedColour {
  std::string_view name;
  std::string_view colour;
};

// Row backgrounds of ten cue kinds.
extern const std::array<NamedColour, 10> CUE_TYPE_COLORS_DARK;
extern const std::array<NamedColour, 10> CUE_TYPE_COLORS_DAY;

// Row backgrounds by cue status, in status order; "idle" has none. The dark table
// serves the "dark" and "grey" themes.
extern const std::array<NamedColour, 8> STATUS_COLORS_DARK;
extern const std::array<NamedColour, 8> STATUS_COLORS_DAY;

// The colour of `name` in `table`; empty when the table has none.
std::string_view find_colour(std::span<const NamedColour> table, std::string_view name);

// The day tables for exactly "day", the dark ones for every other name.
std::span<const NamedColour> get_cue_type_colors(std::string_view theme = "dark");
std::span<const NamedColour> get_status_colors(std::string_view theme = "dark");

// The colour in which a cue row writes `couleur`: readable on the active palette's
// backgrounds and on every status background of the active theme. The one entry
// point for every kind or depth colour written as text. Throws std::invalid_argument
// for a text that is not a colour.
std::string texte_lisible(std::string_view couleur);

}  // namespace tvx::ui
