// The record type's name without the JSON library itself, for headers that only
// pass records through (declarations, references). Code that builds or reads a
// record includes "core/models/json_values.h".
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace tvx {

using Json = nlohmann::ordered_json;

}  // namespace tvx
