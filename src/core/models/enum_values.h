// Enumerations whose members each carry a stored text value.
//
// The model holds members, never texts; the text is what leaves the model (files,
// peers). Turning a text back into a member is an exact lookup.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/models/json_values.h"

namespace tvx {

// Specialised per enumeration: `values` in member order and a noun for messages.
template <class E>
struct EnumValues;

template <class E>
constexpr std::string_view to_value(E member) {
  return EnumValues<E>::values[static_cast<std::size_t>(member)];
}

template <class E>
std::optional<E> find_value(std::string_view text) {
  const auto& values = EnumValues<E>::values;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i] == text) return static_cast<E>(i);
  }
  return std::nullopt;
}

// Exact lookup; a text that is no value throws ValueError naming the text.
template <class E>
E from_value(std::string_view text) {
  if (auto member = find_value<E>(text)) return *member;
  throw ValueError::quoting(describe_text(text) + " n'est pas " + std::string(EnumValues<E>::noun),
                            "un texte n'est pas " + std::string(EnumValues<E>::noun));
}

// From a JSON value: a text that is a stored value, else ValueError.
template <class E>
E from_json_value(const Json& value) {
  if (!value.is_string()) throw ValueError(value, " n'est pas " + std::string(EnumValues<E>::noun));
  return from_value<E>(value.get_ref<const std::string&>());
}

}  // namespace tvx
