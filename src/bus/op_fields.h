// Reading the fields of operation records (internal to the bus). An absent key takes
// its default; a value of the wrong kind throws ReadError, so that a handler fails
// before it has changed anything.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/models/json_values.h"
#include "core/models/record.h"

namespace tvx::op_fields {

inline std::string where(std::string_view key) { return "clé \"" + std::string(key) + "\""; }

// The member, or null when the record has no such key.
inline const Json* member(const Json& op, std::string_view key) {
  auto it = op.find(key);
  return it == op.end() ? nullptr : &*it;
}

inline const Json& required(const Json& op, std::string_view key) {
  const Json* value = member(op, key);
  if (!value) throw ReadError(where(key), "absente");
  return *value;
}

// A text member, "" when absent.
inline std::string text(const Json& op, std::string_view key) {
  const Json* value = member(op, key);
  if (!value) return {};
  if (!value->is_string()) throw ReadError(where(key), describe(*value) + " n'est pas un texte");
  return value->get<std::string>();
}

// A text member of at most `max` characters, "" when absent; a longer one refuses the
// record, as the cue reader refuses a peer's long name.
inline std::string capped_text(const Json& op, std::string_view key, std::size_t max) {
  std::string value = text(op, key);
  if (utf8_chars(value, max + 1) > max) {
    throw ReadError(where(key), "texte de plus de " + std::to_string(max) + " caractères");
  }
  return value;
}

// A text or null member; null when absent.
inline std::optional<std::string> optional_text(const Json& op, std::string_view key) {
  const Json* value = member(op, key);
  if (!value || value->is_null()) return std::nullopt;
  if (!value->is_string()) throw ReadError(where(key), describe(*value) + " n'est ni un texte ni null");
  return value->get<std::string>();
}

// Whole numbers saturate to the int range, which keeps the meaning of an insertion
// index (past the end, before the front).
inline int saturated_int(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// An integer or null member (a JSON whole number only); null when absent.
inline std::optional<int> optional_index(const Json& op, std::string_view key) {
  const Json* value = member(op, key);
  if (!value || value->is_null()) return std::nullopt;
  if (value->is_number_unsigned()) {  // what a parser gives for every non-negative number
    return static_cast<int>(std::min<std::uint64_t>(value->get<std::uint64_t>(), std::numeric_limits<int>::max()));
  }
  if (value->is_number_integer()) return saturated_int(value->get<std::int64_t>());
  throw ReadError(where(key), describe(*value) + " n'est ni un entier ni null");
}

}  // namespace tvx::op_fields
