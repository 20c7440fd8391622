// Keyed archives (the object table of an archiving property list) decoded into plain
// values: records for dictionaries and generic objects, lists, texts and the class
// name of every generic object under CLASSE.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/models/json_values.h"
#include "import/decoded_value.h"

namespace tvx {

// The key under which a decoded record carries its archived class name.
inline constexpr std::string_view CLASSE = "__classe__";

// A workspace (or archive) that cannot be read; the message names the failure.
class ClasseurIllisible : public ValueError {
 public:
  using ValueError::ValueError;
};

// Bounds of one decode: objects nested deeper, or more nodes (distinct decoded objects
// plus the entries of lists and records), fail with ClasseurIllisible.
inline constexpr int MAX_DECODE_DEPTH = 256;
inline constexpr std::int64_t MAX_DECODED_NODES = 1'000'000;

// The decoded root object of one keyed archive. Throws ClasseurIllisible and nothing
// else. Any thread; no shared state.
DecodedPtr desarchiver(std::span<const std::uint8_t> octets);

}  // namespace tvx
