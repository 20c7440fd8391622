// Typed reads of a record a peer sent: each getter gives the value when the key holds
// exactly that JSON type and nothing otherwise, so a wrong type never throws and is
// never converted into something the peer did not write ("false" as text is no
// boolean, 2.5 is no integer).
//
// Threads: pure functions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/models/json_values.h"

namespace tvx::peer {

// Deepest nesting a peer's message may hold: the deepest groups of cues a show allows
// (two levels each) with room for the envelope and a record's own lists. A deeper
// message is refused by the reader before any of it is copied.
inline constexpr int RECORD_DEPTH_MAX = 256;

// The member `key` of an object, or null when `record` is no object or lacks it.
const Json* member(const Json& record, std::string_view key) noexcept;

std::optional<std::string> text(const Json& record, std::string_view key);
std::optional<bool> boolean(const Json& record, std::string_view key) noexcept;
// A JSON number (integer or decimal) that is finite.
std::optional<double> number(const Json& record, std::string_view key) noexcept;
// A JSON integer (a decimal with no fraction, such as 3.0, counts too).
std::optional<std::int64_t> integer(const Json& record, std::string_view key) noexcept;
const Json* object(const Json& record, std::string_view key) noexcept;
const Json* array(const Json& record, std::string_view key) noexcept;

}  // namespace tvx::peer
