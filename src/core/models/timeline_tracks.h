// Tracks and destinations of the time layout: which track a cue is drawn on and
// where it really goes out (screens or patch channels), so that cues fighting for
// the same output land on the same row. Pure: no interface code, no settings.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tvx {

class Cue;

inline constexpr std::string_view TRACK_VIDEO = "video";
inline constexpr std::string_view TRACK_IMAGE = "image";
inline constexpr std::string_view TRACK_TEXT = "text";
inline constexpr std::string_view TRACK_AUDIO = "audio";
inline constexpr std::string_view TRACK_CONTROL = "control";
inline constexpr std::string_view TRACK_FLOW = "flow";

// Top to bottom, as the view stacks them.
inline constexpr std::array<std::string_view, 6> TRACK_ORDER{TRACK_VIDEO, TRACK_IMAGE, TRACK_TEXT,
                                                             TRACK_AUDIO, TRACK_CONTROL, TRACK_FLOW};

// French source texts of the labels: the view translates them.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 6> TRACK_LABELS{{
    {TRACK_VIDEO, "Vidéo"},
    {TRACK_IMAGE, "Image"},
    {TRACK_TEXT, "Texte"},
    {TRACK_AUDIO, "Audio"},
    {TRACK_CONTROL, "Contrôle"},
    {TRACK_FLOW, "Conduite"},
}};

// The label of a track id; empty for a text that is no track.
std::string_view track_label(std::string_view track);

inline constexpr int MAX_IMBRICATION = 4;     // group levels whose children get clips
inline constexpr int MAX_DEPTH = 3;           // inset levels of overlapping clips on a row
inline constexpr double MIN_DURATION = 0.05;  // shortest length an edge trim leaves

// A channel at or below this level is silent: the cue is not routed there.
inline constexpr double SILENT_FADER_DB = -90.0;

// Where a cue really goes out. Clips of one track with the same key share a row;
// only exclusive destinations are checked for conflicts.
struct Destination {
  std::string key;    // "ecran:1,2", "surface:<id>", "audio:1-2", or empty (no known output)
  std::string label;  // name of the row, may be empty
  bool exclusive = false;

  bool operator==(const Destination&) const = default;
};

// "<Destination 'key' exclusive>" or "... partagee>", for diagnostics.
std::string repr(const Destination& dest);

// What the machine configuration says of a surface: its name and the physical
// screens it goes out on (empty when no output of it is known).
struct SurfaceScreens {
  std::string libelle;
  std::vector<int> ecrans;
};

// Given a surface id, its screens, or nothing for a surface it does not know.
// Must not throw.
using SurfaceResolver = std::function<std::optional<SurfaceScreens>(const std::string& surface_id)>;

// Track id of the cue's kind; "flow" for a kind without a track.
std::string_view track_of(const Cue& cue);

// The cue's destination; an empty resolver keys visual cues by surface id.
Destination destination_of(const Cue& cue, const SurfaceResolver& resolver = {});

// Patch channels an audio or live-audio cue is routed to, ascending, possibly empty.
std::vector<int> _canaux_audio(const Cue& cue);

// The screens named by an "ecran:" key, ascending; empty for any other key.
std::vector<int> screens_of_key(std::string_view key);

}  // namespace tvx
