// The console fader's law: slider positions 0 to 100 stand for the square of the
// position's fraction as a linear gain; the readout shows that gain in decibels. And
// the name of a patch channel after the physical channel it is routed to.
#pragma once

#include <string>

#include "core/models/json_values.h"
#include "core/settings.h"

namespace tvx::ui {

// 0.0 at position 0, else (val / 100) squared.
double _slider_to_lin(int val);
// The gain clamped to 0..1, its square root times 100, truncated. A position's own
// gain comes back as that position (the square root of a square may land a hair
// below the integer).
int _lin_to_slider(double lin);
// 20 log10 of the gain, the gain raised to at least 1e-6 first.
double _lin_to_db(double lin);
// "-∞" at 0.001 and below, else the decibels with one decimal and always a sign.
std::string _fmt_db(double lin);

// The name of patch channel `patch_ch` (1 to 10): the name of the physical channel
// its first route reaches, "Ch n" when there is none. From this machine's settings.
std::string _channel_label_from_data(int patch_ch, const SettingsValues& settings);
// The same from a collaboration host's routing record: "audio_patch" (channel text to
// a list of routes {"output_id", "ch"}, or bare output ids) and "audio_outputs" (a list
// of {"id", "channel_names"}). Never fails: anything unreadable gives "Ch n".
std::string _channel_label_from_data(int patch_ch, const Json& audio_patch, const Json& audio_outputs);

}  // namespace tvx::ui
