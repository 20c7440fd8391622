/*
 * Maps fader positions to linear gains and back, prints gains in decibels, and finds a display
 * name for a patch channel. The two slider conversions are inverses at whole positions only: an
 * arbitrary gain loses precision on its way through a position. Both name lookups follow the
 * channel's first route to an output and then to that output's channel name, one through typed
 * settings, the other through JSON that may have any shape. Nothing here keeps state.
 */
#include "ui/console/gain_law.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace tvx::ui {

// Position 50 gives 0.25, about -12 dB; position 100 gives unity, the highest gain a slider can
// ask for.
double _slider_to_lin(int val) {
  if (val == 0) return 0.0;
  const double f = val / 100.0;
  return f * f;
}

// A gain of 0.5 has the root 0.7071 and lands on position 70, which by itself stands for 0.49.
// Gains above 1.0 show as 100.
int _lin_to_slider(double lin) {
  if (!(lin > 0.0)) return 0;  // NaN too
  const double clamped = std::min(lin, 1.0);
  // The nudge keeps a position's own gain from truncating to the position below.
  return static_cast<int>(std::sqrt(clamped) * 100.0 + 1e-9);
}

// The floor keeps log10 away from zero, so silence gives -120 dB rather than minus infinity.
double _lin_to_db(double lin) { return 20.0 * std::log10(std::max(lin, 0.000001)); }

std::string _fmt_db(double lin) {
  // The comparison is negated so that NaN also takes this branch. 0.001 is -60 dB; unity prints as
  // "+0.0".
  if (!(lin > 0.001)) return "-∞";
  return fmt::format("{:+.1f}", _lin_to_db(lin));
}

namespace {

std::string generic(int patch_ch) { return "Ch " + std::to_string(patch_ch); }

}  // namespace

std::string _channel_label_from_data(int patch_ch, const SettingsValues& settings) {
  // The range is tested before the settings are asked for the channel's routes.
  if (patch_ch < 1 || patch_ch > PATCH_CHANNELS) return generic(patch_ch);
  const auto& routes = settings.patch_channel(patch_ch);
  if (routes.empty()) return generic(patch_ch);
  const PatchDestination& first = routes.front();
  // The first output with the route's id decides: when it has no name for the channel, the search
  // stops with the generic name.
  for (const auto& output : settings.audio_outputs) {
    if (!output || output->id != first.output_id) continue;
    const auto it = output->channel_names.find(first.ch);
    return it != output->channel_names.end() && !it->second.empty() ? it->second : generic(patch_ch);
  }
  return generic(patch_ch);
}

std::string _channel_label_from_data(int patch_ch, const Json& audio_patch, const Json& audio_outputs) {
  try {
    if (!audio_patch.is_object()) return generic(patch_ch);
    const auto routes = audio_patch.find(std::to_string(patch_ch));
    if (routes == audio_patch.end() || !routes->is_array() || routes->empty()) return generic(patch_ch);
    const Json& first = routes->front();
    std::string output_id;
    // A route that is a bare output id, or an object without "ch", means channel 1.
    std::string ch = "1";
    if (first.is_object()) {
      // A value of the wrong type makes get throw; the catch below turns that into the generic
      // name.
      if (const auto id = first.find("output_id"); id != first.end()) output_id = id->get<std::string>();
      if (const auto c = first.find("ch"); c != first.end()) {
        // Channel names are keyed by text, so a numeric channel 2 is looked up as "2".
        ch = c->is_string() ? c->get<std::string>() : std::to_string(c->get<int>());
      }
    } else {
      output_id = first.get<std::string>();
    }
    if (!audio_outputs.is_array()) return generic(patch_ch);
    for (const Json& output : audio_outputs) {
      if (!output.is_object()) continue;
      const auto id = output.find("id");
      if (id == output.end() || !id->is_string() || id->get<std::string>() != output_id) continue;
      const auto names = output.find("channel_names");
      if (names == output.end() || !names->is_object()) return generic(patch_ch);
      const auto name = names->find(ch);
      if (name != names->end() && name->is_string() && !name->get<std::string>().empty()) {
        return name->get<std::string>();
      }
      return generic(patch_ch);
    }
    return generic(patch_ch);
  } catch (const std::exception&) {
    return generic(patch_ch);
  }
}

}  // namespace tvx::ui
