/*
 * Looks a key up in a peer's record and hands the value on only if its stored JSON type fits. The
 * getters all go through member, whose null covers both a record that is no object and an absent
 * key, so each needs a single test before looking at the type.
 */
#include "cowork/peer_json.h"

#include <cmath>

#include "core/models/cue.h"

namespace tvx::peer {

// With a limit of 256 this holds up to a MAX_CUE_DEPTH of 112 (2 * 112 + 32 = 256).
static_assert(RECORD_DEPTH_MAX >= 2 * MAX_CUE_DEPTH + 32, "a show's deepest records must pass");

// The pointer leads into `record` itself, so it is valid only while that record lives and is not
// changed.
const Json* member(const Json& record, std::string_view key) noexcept {
  if (!record.is_object()) return nullptr;
  const auto it = record.find(key);
  return it == record.end() ? nullptr : &*it;
}

std::optional<std::string> text(const Json& record, std::string_view key) {
  const Json* value = member(record, key);
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

std::optional<bool> boolean(const Json& record, std::string_view key) noexcept {
  const Json* value = member(record, key);
  if (!value || !value->is_boolean()) return std::nullopt;
  return value->get<bool>();
}

std::optional<double> number(const Json& record, std::string_view key) noexcept {
  const Json* value = member(record, key);
  if (!value || !value->is_number()) return std::nullopt;
  // Integers pass too, but beyond 2^53 they may be rounded here; integer() keeps them exact.
  const double x = value->get<double>();
  if (!std::isfinite(x)) return std::nullopt;
  return x;
}

std::optional<std::int64_t> integer(const Json& record, std::string_view key) noexcept {
  const Json* value = member(record, key);
  if (!value) return std::nullopt;
  if (value->is_number_integer()) {
    // An unsigned value above INT64_MAX would turn negative in the conversion below.
    if (value->is_number_unsigned() && value->get<std::uint64_t>() > INT64_MAX) return std::nullopt;
    return value->get<std::int64_t>();
  }
  if (!value->is_number_float()) return std::nullopt;
  const double x = value->get<double>();
  // Peers that write every number as a double send 3.0 for 3; a fraction is no integer.
  if (!std::isfinite(x) || x != std::trunc(x) || std::fabs(x) > 9.0e15) return std::nullopt;
  // The 9.0e15 bound lies under 2^53 (about 9.007e15), where doubles still hold every whole
  // number, so this cast neither overflows nor lands on a neighbour.
  return static_cast<std::int64_t>(x);
}

const Json* object(const Json& record, std::string_view key) noexcept {
  const Json* value = member(record, key);
  return value && value->is_object() ? value : nullptr;
}

const Json* array(const Json& record, std::string_view key) noexcept {
  const Json* value = member(record, key);
  return value && value->is_array() ? value : nullptr;
}

}  // namespace tvx::peer
