/*
 * Maps a cue to the track it is drawn on and to a text key naming its real output, both by cue
 * kind. destination_of builds the key: visual and text cues go through their surface and the
 * resolver to screen numbers, audio cues through _canaux_audio to channel numbers. screens_of_key
 * reads the screen numbers back out of such a key, so its prefix and comma must match what
 * destination_of writes. Nothing here keeps state between calls.
 */
#include "core/models/timeline_tracks.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "core/models/cue_fields.h"
#include "core/models/cue_media.h"

namespace tvx {
namespace {

// A new visual kind must also be added to exclusive_visual, or destination_of gives it an empty
// destination although it has a track.
std::string_view track_by_type(CueType type) {
  switch (type) {
    case CueType::VIDEO:
    case CueType::STREAM:
    case CueType::IN_VIDEO: return TRACK_VIDEO;
    case CueType::IMAGE: return TRACK_IMAGE;
    case CueType::TEXT: return TRACK_TEXT;
    case CueType::AUDIO:
    case CueType::IN_AUDIO: return TRACK_AUDIO;
    case CueType::MIDI:
    case CueType::OSC:
    case CueType::PJLINK:
    case CueType::HTTP:
    case CueType::VISCA:
    case CueType::ONVIF:
    case CueType::TCP_UDP:
    case CueType::MQTT: return TRACK_CONTROL;
    case CueType::FADE:
    case CueType::STOP:
    case CueType::WAIT:
    case CueType::GO_TO:
    case CueType::PLAY:
    case CueType::PAUSE:
    case CueType::GROUP: return TRACK_FLOW;
    case CueType::SEPARATOR: break;
  }
  // Separators and kinds added later: drawn on the flow track rather than lost.
  return TRACK_FLOW;
}

bool exclusive_visual(CueType type) {
  return type == CueType::VIDEO || type == CueType::STREAM || type == CueType::IN_VIDEO ||
         type == CueType::IMAGE;
}

// Points into the cue itself, so the result must not outlive it; null when the cue carries no
// surface field.
const std::string* surface_of(const Cue& cue) {
  if (const auto* text = dynamic_cast<const TextCue*>(&cue)) return &text->surface_id;
  if (const auto* placed = dynamic_cast<const PlacementFields*>(&cue)) return &placed->surface_id;
  return nullptr;
}

// A decimal whole number and nothing else.
std::optional<int> whole_number(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Checking ptr against end refuses trailing text such as "12a"; from_chars itself refuses "+2"
  // and " 2" but accepts "-2".
  if (ec != std::errc{} || ptr != end || text.empty()) return std::nullopt;
  return value;
}

std::string joined(const std::vector<int>& values, char sep) {
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) text += sep;
    text += std::to_string(values[i]);
  }
  return text;
}

}  // namespace

std::string_view track_label(std::string_view track) {
  for (const auto& [id, label] : TRACK_LABELS) {
    if (id == track) return label;
  }
  return {};
}

std::string repr(const Destination& dest) {
  return "<Destination '" + dest.key + "' " + (dest.exclusive ? "exclusive" : "partagee") + ">";
}

std::string_view track_of(const Cue& cue) { return track_by_type(cue.cue_type); }

std::vector<int> _canaux_audio(const Cue& cue) {
  std::vector<int> channels;
  // Once any fader is stored, the faders alone decide: if all are silent the result is empty, with
  // no fallback to the output channels or patch below.
  if (const auto* mixer = dynamic_cast<const MixerFields*>(&cue); mixer && !mixer->faders.empty()) {
    // Every channel is stored, silent ones at the floor: only an audible level routes.
    for (const auto& [key, level] : mixer->faders) {
      // Written as a negation so that a NaN level counts as silent too.
      if (!(level > SILENT_FADER_DB)) continue;
      const std::optional<int> channel = whole_number(key);
      // One audible fader whose key is not a number leaves the whole cue without channels, rather
      // than with a partial list.
      if (!channel) return {};
      channels.push_back(*channel);
    }
    std::sort(channels.begin(), channels.end());
    return channels;
  }
  const auto* audio = dynamic_cast<const AudioCue*>(&cue);
  if (!audio) return channels;
  if (!audio->output_channels.empty()) {
    channels = audio->output_channels;
    std::sort(channels.begin(), channels.end());
    return channels;
  }
  // Patch 0 stands for no channel.
  if (audio->output_patch != 0) channels.push_back(audio->output_patch);
  return channels;
}

Destination destination_of(const Cue& cue, const SurfaceResolver& resolver) {
  const CueType type = cue.cue_type;
  if (exclusive_visual(type) || type == CueType::TEXT) {
    const std::string* surface = surface_of(cue);
    if (!surface || surface->empty()) return {};
    std::string label;
    std::vector<int> screens;
    if (resolver) {
      if (std::optional<SurfaceScreens> found = resolver(*surface)) {
        label = std::move(found->libelle);
        screens = std::move(found->ecrans);
      }
    }
    // Outputs of one surface may share a screen: a screen counts once, so the
    // surface shares its row (and its conflicts) with any other on that screen.
    std::sort(screens.begin(), screens.end());
    screens.erase(std::unique(screens.begin(), screens.end()), screens.end());
    // Screens 2, 1, 2 give "ecran:1,2". With no screen known, the surface id still groups cues of
    // the same surface.
    std::string key = screens.empty() ? "surface:" + *surface : "ecran:" + joined(screens, ',');
    // A text cue can have the same key as a video, but is never exclusive.
    return {std::move(key), std::move(label), exclusive_visual(type)};
  }
  if (type == CueType::AUDIO || type == CueType::IN_AUDIO) {
    const std::vector<int> channels = _canaux_audio(cue);
    if (channels.empty()) return {};
    std::string text = joined(channels, '-');
    // Braced initialisers run left to right, so the key copies the text before the label takes it.
    return {"audio:" + text, std::move(text), false};
  }
  return {};
}

std::vector<int> screens_of_key(std::string_view key) {
  constexpr std::string_view prefix = "ecran:";
  std::vector<int> screens;
  if (!key.starts_with(prefix)) return screens;
  key.remove_prefix(prefix.size());
  while (!key.empty()) {
    const std::size_t comma = key.find(',');
    // Pieces that are not numbers are skipped: "ecran:1,,3" gives 1 and 3. The order is that of
    // the key, ascending because destination_of sorted it.
    if (const std::optional<int> screen = whole_number(key.substr(0, comma))) screens.push_back(*screen);
    if (comma == std::string_view::npos) break;
    key.remove_prefix(comma + 1);
  }
  return screens;
}

}  // namespace tvx
