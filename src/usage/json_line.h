// The one-line JSON text of the usage state file and of the usage signal: ", " between
// members and items, ": " after each name, no indentation and no final line break, and
// every character outside printable ASCII as a \u escape of four lower-case digits
// (a pair of them past U+FFFF). nlohmann's dump has neither those separators nor the
// escapes.
#pragma once

#include <string>

#include "core/models/json_values.h"

namespace tvx::usage {

// Throws std::invalid_argument for a text that is not UTF-8.
std::string json_line(const Json& value);

}  // namespace tvx::usage
