#include "ui/toolkit/cue_colours.h"

#include <vector>

#include "ui/toolkit/palette.h"

namespace tvx::ui {

// The tints stand as chosen and need not equal the colours (MIDI, Stop, Wait, Separator).
const std::array<CueTypeData, 20> CUE_TYPE_DATA{{
    {"Audio", "AUD", "AUDIO", "#4aff9a", {74, 255, 154, 18}},
    {"Video", "VID", "VIDEO", "#4a9eff", {74, 158, 255, 18}},
    {"Image", "IMG", "IMAGE", "#f5a623", {245, 166, 35, 18}},
    {"InVideo", "CAM", "IN VID", "#ff9a4a", {255, 154, 74, 18}},
    {"InAudio", "MIC", "IN AUD", "#3ee6c0", {62, 230, 192, 18}},
    {"Text", "TXT", "TEXTE", "#ffd24a", {255, 210, 74, 18}},
    {"MIDI", "MID", "MIDI", "#cc88ff", {200, 136, 255, 18}},
    {"OSC", "OSC", "OSC", "#60ffee", {96, 255, 238, 18}},
    {"PJLink", "PJL", "PJLNK", "#aa66ff", {170, 102, 255, 18}},
    {"HTTP", "HTP", "HTTP", "#66ccff", {102, 204, 255, 18}},
    {"TCP/UDP", "TCP", "TCP/UDP", "#ff8a80", {255, 138, 128, 18}},
    {"MQTT", "MQT", "MQTT", "#b9f27c", {185, 242, 124, 18}},
    {"Fade", "FDE", "FADE", "#aa88ff", {170, 136, 255, 18}},
    {"Play", "PLY", "PLAY", "#4aff9a", {74, 255, 154, 12}},
    {"Pause", "PSE", "PAUSE", "#f5a623", {245, 166, 35, 12}},
    {"Stop", "STP", "STOP", "#ff6666", {255, 100, 100, 18}},
    {"Wait", "WIT", "WAIT", "#cccc66", {200, 200, 100, 14}},
    {"Group", "GRP", "GROUP", "#88aacc", {136, 170, 204, 14}},
    {"GoTo", "GO>", "GOTO", "#aaaaff", {170, 170, 255, 12}},
    {"Separator", "SEP", "SÉPAR", "#9a9a9a", {150, 150, 150, 20}},
}};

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

const CueTypeData* find_cue_type(std::string_view kind) {
  for (const auto& entry : CUE_TYPE_DATA)
    if (entry.kind == kind) return &entry;
  return nullptr;
}

std::string_view find_colour(std::span<const NamedColour> table, std::string_view name) {
  for (const auto& entry : table)
    if (entry.name == name) return entry.colour;
  return {};
}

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
  for (const auto& entry : get_status_colors(current_theme()))
    if (!entry.colour.empty()) status_backgrounds.emplace_back(entry.colour);
  return lisible(couleur, status_backgrounds);
}

}  // namespace tvx::ui
