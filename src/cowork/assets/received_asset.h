// A collaborator's checks of the previews its host sends: a waveform of at most
// N_PICS finite peaks in 0..1 with a finite, non-negative duration; a thumbnail of
// valid Base64, at most MAX_THUMB_B64 characters, that decodes as a JPEG picture of at
// most THUMB_MAX_WIDTH × THUMB_HEIGHT pixels. Anything else is refused with a reason
// and never reaches a cache.
//
// Any thread; pure.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/models/json_values.h"

class QImage;

namespace tvx {

inline constexpr std::size_t MAX_THUMB_B64 = 512 * 1024;

struct ReceivedWaveform {
  std::string path;
  std::vector<float> peaks;
  double duration = 0.0;
};

// The waveform of an "asset" message whose "kind" is "waveform". None with `why` set
// when malformed; none with `why` empty when there is nothing to store (no path, an
// empty "peaks" list).
std::optional<ReceivedWaveform> read_waveform_asset(const Json& asset, std::string& why);

// The picture of an "asset" message whose "kind" is "thumb", into `picture`. False
// with `why` set when malformed, with `why` empty when there is nothing to store.
bool read_thumbnail_asset(const Json& asset, QImage& picture, std::string& why);

// Texts of the checks, as logged.
inline constexpr const char* BAD_BASE64_TEXT = "décodage vignette coworking a échoué";

}  // namespace tvx
