/*
 * Finds entries in decoded records and compares decoded values by content. The lookups scan the
 * entries in order and match only keys that are texts. same_value and operator== call each other
 * to walk nested lists and records, and stop early where both sides share a node.
 */
#include "import/decoded_value.h"

#include <type_traits>

namespace tvx {

const DecodedValue* DecodedRecord::find(std::string_view key) const {
  for (const Entry& entry : _entries) {
    const std::string* text = entry.key->text();
    if (text != nullptr && *text == key) return entry.value.get();
  }
  return nullptr;
}

// Unlike find, this shares ownership, so the value may outlive the record.
DecodedPtr DecodedRecord::get(std::string_view key) const {
  for (const Entry& entry : _entries) {
    const std::string* text = entry.key->text();
    if (text != nullptr && *text == key) return entry.value;
  }
  return nullptr;
}

DecodedPtr make_decoded(DecodedValue::Data data) {
  return std::make_shared<const DecodedValue>(DecodedValue{std::move(data)});
}

bool same_value(const DecodedPtr& a, const DecodedPtr& b) {
  if (a == b) return true;
  if (a == nullptr || b == nullptr) return false;
  return *a == *b;
}

bool operator==(const DecodedValue& a, const DecodedValue& b) {
  if (&a == &b) return true;
  // The kinds must match first: integer 1 and real 1.0 are unequal.
  if (a.data.index() != b.data.index()) return false;
  if (const DecodedList* list = a.list()) {
    const DecodedList& other = *b.list();
    if (list->size() != other.size()) return false;
    for (std::size_t i = 0; i < list->size(); ++i)
      if (!same_value((*list)[i], other[i])) return false;
    return true;
  }
  // Order counts: {a, b} and {b, a} differ even with the same values under each key.
  if (const DecodedRecord* record = a.record()) {
    const DecodedRecord& other = *b.record();
    if (record->size() != other.size()) return false;
    for (std::size_t i = 0; i < record->size(); ++i) {
      if (!same_value(record->entries()[i].key, other.entries()[i].key) ||
          !same_value(record->entries()[i].value, other.entries()[i].value))
        return false;
    }
    return true;
  }
  return std::visit(
      [&b](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        // Both kinds have returned above; this branch exists because DecodedRecord has no
        // operator== to compile.
        if constexpr (std::is_same_v<T, DecodedList> || std::is_same_v<T, DecodedRecord>) {
          return false;
        } else {
          return x == std::get<T>(b.data);
        }
      },
      a.data);
}

}  // namespace tvx
