/*
 * Holds the look of each listed cue kind and finds an entry by its kind text. The table is built
 * from literals alone, so it is ready before any dynamic initialisation runs.
 */
#include "core/models/cue_type_data.h"

namespace tvx {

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

// Exact, case-sensitive scan: "Audio" finds the first entry, "audio" gives nullptr. The pointer
// leads into the table itself, so it stays valid for the whole run and must not be freed. An entry
// added to the table is found without a change here, but the array's size must grow with it.
const CueTypeData* find_cue_type(std::string_view kind) {
  for (const auto& entry : CUE_TYPE_DATA)
    if (entry.kind == kind) return &entry;
  return nullptr;
}

}  // namespace tvx
