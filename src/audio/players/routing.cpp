/*
 * Turns a cue's faders into one stream configuration per device. Each fader names a patch channel,
 * whose destinations in the settings lead to an output and a physical channel; gains that meet on
 * one channel add up. Configurations collect in a list keyed by device index, then are bounded and
 * returned. When settings or outputs are lacking, a plain stereo configuration is returned
 * instead.
 */
#include "audio/players/routing.h"

#include <cmath>

#include "core/models/cue_fields.h"
#include "core/models/cue_media.h"
#include "core/settings.h"

namespace tvx {
namespace {

// The patch channel a fader key names: exactly "1" to "10", else none.
std::optional<int> patch_channel(std::string_view key) {
  // Comparing whole strings rejects forms such as "01" or "1 ", which a numeric parse might
  // accept.
  for (int ch = 1; ch <= PATCH_CHANNELS; ++ch) {
    if (key == std::to_string(ch)) return ch;
  }
  return std::nullopt;
}

std::vector<RoutingConfig> emergency(const RoutingInput& cue) {
  RoutingConfig config;
  if (cue.output_patch > 0) config.device = cue.output_patch;
  config.total_ch = 2;
  // Unity: every player applies the cue's master level on top of these gains.
  config.ch_vol = {{1, 1.0}, {2, 1.0}};
  config.has_patch_map = false;
  return {config};
}

struct Building {
  int key;
  RoutingConfig config;
};

// Finds or adds the entry of a device. All negative indexes share key -1, which leaves device
// unset, and outputs with the same index share one stream. The reference holds only until the next
// call, since push_back may move the entries.
RoutingConfig& entry_for(std::vector<Building>& device_map, const AudioOutput& out) {
  const int key = out.device_index >= 0 ? out.device_index : -1;
  for (auto& entry : device_map) {
    if (entry.key == key) return entry.config;
  }
  RoutingConfig config;
  if (key >= 0) config.device = key;
  config.total_ch = out.num_channels;
  device_map.push_back({key, std::move(config)});
  return device_map.back().config;
}

}  // namespace

double db_to_linear(double db) {
  // Written as a negation so that NaN also gives silence. Above the floor, -6 dB gives about
  // 0.501, and +6 dB gives about 1.995, cut to 1.0.
  if (!(db > -90.0)) return 0.0;
  return std::min(std::pow(10.0, db / 20.0), 1.0);
}

// The two casts are independent: a cue matching neither type keeps the defaults of 0 dB, no faders
// and output_patch 0.
RoutingInput routing_input(const Cue& cue) {
  RoutingInput input;
  if (const auto* mixer = dynamic_cast<const MixerFields*>(&cue)) {
    input.volume = mixer->volume;
    input.faders = mixer->faders;
  }
  if (const auto* audio = dynamic_cast<const AudioCue*>(&cue)) input.output_patch = audio->output_patch;
  return input;
}

RoutingInput routing_input(const Cue& cue, double volume, const OrderedMap<double>& faders) {
  RoutingInput input = routing_input(cue);
  input.volume = volume;
  input.faders = faders;
  return input;
}

std::vector<RoutingConfig> _resolve_routing(const RoutingInput& cue, const SettingsValues& settings) {
  if (settings.audio_outputs.empty()) return emergency(cue);
  std::vector<Building> device_map;
  for (const auto& [key, fader_db] : cue.faders) {
    const std::optional<int> patch = patch_channel(key);
    if (!patch) continue;  // no patch channel of that name: no route
    const double fader_lin = db_to_linear(fader_db);
    for (const PatchDestination& route : settings.patch_channel(*patch)) {
      // A channel below 1 names no physical channel of any stream.
      if (route.ch < 1) continue;
      const AudioOutput* out = nullptr;
      for (const auto& candidate : settings.audio_outputs) {
        if (candidate && candidate->id == route.output_id) {
          out = candidate.get();
          break;
        }
      }
      if (!out) continue;
      RoutingConfig& config = entry_for(device_map, *out);
      // A route may name a channel beyond the output's own count: channel 4 on a 2-channel output
      // widens the stream to 4.
      config.total_ch = std::max(config.total_ch, route.ch);
      // Two faders at -6 dB on the same channel sum to about 1.002, limited to 1.0 further down. A
      // fader at -90 dB still adds its channel, with gain 0.0, so the device keeps its stream.
      config.ch_vol.set(route.ch, config.ch_vol.value_or(route.ch, 0.0) + fader_lin);
      // When several patch channels feed one physical channel, the last one visited is kept here.
      config.patch_map.set(route.ch, *patch);
    }
  }
  // No fader reached an output: every configured device still gets an entry, with no channel
  // gains.
  if (device_map.empty()) {
    for (const auto& out : settings.audio_outputs) {
      if (out) entry_for(device_map, *out);
    }
  }
  std::vector<RoutingConfig> result;
  result.reserve(device_map.size());
  for (auto& [key, config] : device_map) {
    config.total_ch = std::max(1, config.total_ch);
    // Capped after all the sums, so the result does not hinge on the order in which faders were
    // added.
    for (auto& [ch, gain] : config.ch_vol) gain = std::min(gain, 1.0);
    result.push_back(std::move(config));
  }
  if (result.empty()) return emergency(cue);  // only null output records
  return result;
}

std::vector<RoutingConfig> _resolve_routing(const RoutingInput& cue) {
  std::shared_ptr<const SettingsValues> settings;
  try {
    // The shared pointer keeps these settings alive while they are used by reference below.
    settings = Settings::get().published();
  } catch (...) {
    return emergency(cue);
  }
  if (!settings) return emergency(cue);
  return _resolve_routing(cue, *settings);
}

std::vector<RoutingConfig> _resolve_routing(const Cue& cue) { return _resolve_routing(routing_input(cue)); }

}  // namespace tvx
