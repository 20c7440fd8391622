// Typed reading and ordered writing of JSON records (cue records, list records).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/models/json_values.h"
#include "core/models/ordered_map.h"

namespace tvx {

// A record that cannot be read. The message says where (the cue, the key) and why;
// callers that know more of the place add it in front with within().
class ReadError : public std::runtime_error {
 public:
  ReadError(std::string where, std::string problem);

  const std::string& where() const { return where_; }
  const std::string& problem() const { return problem_; }

  // The same error, placed inside `context` ("cue en position 3 (id "…")").
  ReadError within(const std::string& context) const;

 private:
  std::string where_;
  std::string problem_;
};

// Appends a key to a record object. Records are written once, key by key, so
// the key is known to be new: this skips the ordered map's duplicate search.
void put(Json& record, std::string_view key, Json value);

// A new empty record object with room for `keys` keys.
Json new_record(std::size_t keys);

// Reads the keys of one record object. Every reading takes a default for a
// missing key and throws ReadError naming the key for a value it cannot convert.
class RecordReader {
 public:
  // Throws ReadError when data is not an object.
  explicit RecordReader(const Json& data);

  const Json& data() const { return *data_; }

  // The value of a key, or null when absent. Records usually come in the order
  // they were written, so the search starts after the last key found.
  const Json* find(std::string_view key) const;

  std::string text(std::string_view key, std::string_view fallback) const;
  double decimal(std::string_view key, double fallback) const;  // finite values only
  int integer(std::string_view key, int fallback) const;
  bool boolean(std::string_view key, bool fallback) const;       // by truth value
  OrderedMap<double> decimal_map(std::string_view key) const;    // empty when absent

  // Failure on `key` with the given reason.
  [[noreturn]] void fail(std::string_view key, const std::string& problem) const;

  // The value of a key through a conversion that throws ValueError; the fallback
  // when the key is absent. A failed conversion fails naming the key, or, during a
  // LenientReading, gives the fallback with a warning naming the key.
  template <class T, class Convert>
  T converted(std::string_view key, T fallback, Convert convert) const {
    const Json* value = find(key);
    if (!value) return fallback;
    try {
      return convert(*value);
    } catch (const ValueError& e) {
      recover(key, e.what());
      return fallback;
    }
  }

  // Fails on `key` as fail() does, except during a LenientReading, where it logs a
  // warning naming the key and returns: the caller then takes the field's default.
  void recover(std::string_view key, const std::string& problem) const;

 private:

  const Json* data_;
  const Json::object_t* object_;
  mutable std::size_t cursor_ = 0;
};

// While one lives on a thread, a value of a record that cannot be converted falls
// back to its field's default with a warning, instead of failing the record: one bad
// value of the machine settings must not cost the rest of the file. Nests.
class LenientReading {
 public:
  LenientReading();
  ~LenientReading();
  LenientReading(const LenientReading&) = delete;
  LenientReading& operator=(const LenientReading&) = delete;

  // Whether one is alive on the calling thread.
  static bool active();
};

// Value conversions used by the readers, each throwing ValueError.
std::string text_value(const Json& value);
double finite_decimal(const Json& value);
int int_value(const Json& value);
OrderedMap<double> decimal_map_value(const Json& value);

template <class V>
Json map_to_json(const OrderedMap<V>& map) {
  Json object = new_record(map.size());
  for (const auto& [key, value] : map) put(object, key, Json(value));
  return object;
}

}  // namespace tvx
