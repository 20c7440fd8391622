// The first step of every message text a peer sends: the JSON parse and its kind.
//
// Threads: pure function.
#pragma once

#include <optional>
#include <string_view>

#include "core/models/json_values.h"

namespace tvx {

// The decoded message when `text` is one JSON object whose "type" is `kind`; nothing
// otherwise (text that does not parse, 1e400 or a NaN literal included, or nested
// deeper than peer::RECORD_DEPTH_MAX), logged once and never thrown.
std::optional<Json> parse_peer_message(std::string_view text, std::string_view kind);

}  // namespace tvx
