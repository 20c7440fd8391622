// The plain values a keyed archive decodes to: null, boolean, integer, real, text,
// bytes, date, list and record. Shared through shared_ptr, so that an object referred
// to from many places is decoded once and costs one node.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tvx {

struct DecodedValue;
using DecodedPtr = std::shared_ptr<const DecodedValue>;

// A property-list date: seconds since 2001-01-01 00:00:00 UTC.
struct PlistDate {
  double seconds_since_2001 = 0;
  bool operator==(const PlistDate&) const = default;
};

using DecodedBytes = std::vector<std::uint8_t>;
using DecodedList = std::vector<DecodedPtr>;

// A record keeps the order of its entries. Keys are texts as a rule, but any value
// that is neither a list nor a record may serve; each key appears once (a later
// duplicate replaced the value and kept the first place).
class DecodedRecord {
 public:
  struct Entry {
    DecodedPtr key;
    DecodedPtr value;
  };

  DecodedRecord() = default;
  explicit DecodedRecord(std::vector<Entry> entries) : _entries(std::move(entries)) {}

  const std::vector<Entry>& entries() const { return _entries; }
  std::size_t size() const { return _entries.size(); }
  bool empty() const { return _entries.empty(); }

  // The value under a text key; nullptr when there is none.
  const DecodedValue* find(std::string_view key) const;
  DecodedPtr get(std::string_view key) const;

 private:
  std::vector<Entry> _entries;
};

struct DecodedValue {
  using Data = std::variant<std::monostate, bool, std::int64_t, double, std::string, DecodedBytes, PlistDate,
                            DecodedList, DecodedRecord>;
  Data data;

  bool is_null() const { return std::holds_alternative<std::monostate>(data); }
  const bool* boolean() const { return std::get_if<bool>(&data); }
  const std::int64_t* integer() const { return std::get_if<std::int64_t>(&data); }
  const double* real() const { return std::get_if<double>(&data); }
  const std::string* text() const { return std::get_if<std::string>(&data); }
  const DecodedBytes* bytes() const { return std::get_if<DecodedBytes>(&data); }
  const PlistDate* date() const { return std::get_if<PlistDate>(&data); }
  const DecodedList* list() const { return std::get_if<DecodedList>(&data); }
  const DecodedRecord* record() const { return std::get_if<DecodedRecord>(&data); }
};

DecodedPtr make_decoded(DecodedValue::Data data);

// Deep equality; a value shared by both sides is equal without being walked.
bool operator==(const DecodedValue& a, const DecodedValue& b);
bool same_value(const DecodedPtr& a, const DecodedPtr& b);

}  // namespace tvx
