/*
 * Holds the row background tables for cue kinds and statuses, picks the dark or day one by theme
 * name, and searches them by entry name. texte_lisible feeds the active theme's status backgrounds
 * to lisible, so a change to a status table also affects the text colours computed from it.
 */
#include "ui/toolkit/cue_colours.h"

#include <vector>

#include "ui/toolkit/palette.h"

namespace tvx::ui {

const std::array<NamedColour, 10> CUE_TYPE_COLORS_DARK{{
    {"Audio", "#1a3a1a"},
    {"Video", "#1a1a3a"},
    {"Image", "#1a2a3a"},
    {"MIDI", "#2a2a1a"},
    {"OSC", "#2a1a2a"},
    {"Group", "#2a2a2a"},
    {"Fade", "#3a2a1a"},
    {"Stop", "#3a1a1a"},
    {"Wait", "#1a2a2a"},
    {"GoTo", "#2a1a1a"},
}};

const std::array<NamedColour, 10> CUE_TYPE_COLORS_DAY{{
    {"Audio", "#d4ead4"},
    {"Video", "#d4d4ea"},
    {"Image", "#d4dcea"},
    {"MIDI", "#eaeab4"},
    {"OSC", "#ead4ea"},
    {"Group", "#e0e0e0"},
    {"Fade", "#ead4b4"},
    {"Stop", "#ead4d4"},
    {"Wait", "#d4eaea"},
    {"GoTo", "#ead4d4"},
}};

// The array size is fixed: a row removed without lowering it leaves an entry with an empty name
// and colour at the end.
const std::array<NamedColour, 8> STATUS_COLORS_DARK{{
    {"idle", ""},
    {"loading", "#3a3a1a"},
    {"ready", "#1a3a1a"},
    {"playing", "#1a4a1a"},
    {"paused", "#3a3a1a"},
    {"done", "#1a1a1a"},
    {"error", "#4a1a1a"},
    {"broken", "#4a1a1a"},
}};

const std::array<NamedColour, 8> STATUS_COLORS_DAY{{
    {"idle", ""},
    {"loading", "#e8e8c0"},
    {"ready", "#c0e8c0"},
    {"playing", "#a0d8a0"},
    {"paused", "#e8e8c0"},
    {"done", "#f0f0f0"},
    {"error", "#e8b0b0"},
    {"broken", "#e8b0b0"},
}};

// Linear search, exact and case-sensitive: "audio" does not find "Audio". An unknown name and an
// entry without a colour, like "idle", both give an empty view.
std::string_view find_colour(std::span<const NamedColour> table, std::string_view name) {
  for (const auto& entry : table)
    if (entry.name == name) return entry.colour;
  return {};
}

// The span refers to a global array, so callers may keep it.
std::span<const NamedColour> get_cue_type_colors(std::string_view theme) {
  if (theme == "day") return CUE_TYPE_COLORS_DAY;
  return CUE_TYPE_COLORS_DARK;
}

std::span<const NamedColour> get_status_colors(std::string_view theme) {
  if (theme == "day") return STATUS_COLORS_DAY;
  return STATUS_COLORS_DARK;
}

std::string texte_lisible(std::string_view couleur) {
  // Repeated backgrounds stay: they are part of the cache key, as given.
  std::vector<std::string> status_backgrounds;
  // "idle" has no colour to contrast with and is skipped, which leaves seven backgrounds in either
  // theme.
  for (const auto& entry : get_status_colors(current_theme()))
    if (!entry.colour.empty()) status_backgrounds.emplace_back(entry.colour);
  return lisible(couleur, status_backgrounds);
}

}  // namespace tvx::ui
