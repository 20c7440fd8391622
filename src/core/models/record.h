// Typed reading and ordered writing of JSON records (cue records, list records,
// settings records), and the field lists that drive both.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/models/enum_values.h"
#include "core/models/json_values.h"
#include "core/models/ordered_map.h"

namespace tvx {

// A record that cannot be read. The message says where (the cue, the key) and why;
// callers that know more of the place add it in front with within().
//
// A value is quoted only when it is a number, a boolean or null, and never under a
// secret's name: a text, an object or a list is told by its kind and size (describe), a
// record by its position and an id that reads as one. The box and the log so give the
// same text. The problem still goes through the diagnostic archive's redaction
// (redact_credentials) as it is made.
class ReadError : public std::runtime_error {
 public:
  ReadError(std::string where, std::string problem);

  const std::string& where() const { return where_; }
  const std::string& problem() const { return problem_; }

  // The same error, placed inside `context` ("cue en position 3 (id "…")").
  ReadError within(const std::string& context) const;

 private:
  friend class RecordReader;
  // `problem` already redacted.
  ReadError(std::string where, std::string problem, int);

  std::string where_;
  std::string problem_;
};

// Appends a key to a record object. Records are written once, key by key, so
// the key is known to be new: this skips the ordered map's duplicate search.
void put(Json& record, std::string_view key, Json value);

// A new empty record object with room for `keys` keys.
Json new_record(std::size_t keys);

// Reads the keys of one record object. Every reading takes a default for a
// missing key and throws ReadError naming the key for a value it cannot convert; an
// error on a field that may hold a secret (may_hold_secret) tells its value by kind alone.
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

  // Failure on `key` with the given reason: a value's (told by kind alone when the key
  // may hold a secret), or a reason that quotes no value ("clé absente").
  [[noreturn]] void fail(std::string_view key, const ValueError& problem) const;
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
      recover(key, e);
      return fallback;
    }
  }

  // Fails on `key` as fail() does, except during a LenientReading, where it logs a
  // warning naming the key and returns: the caller then takes the field's default.
  void recover(std::string_view key, const ValueError& problem) const;

  // `value`, read for `key`, when within [low, high]. Beyond it, during a PeerReading
  // the record fails naming the key; otherwise (a stored file, whose loss would cost
  // the show) the value is brought within with a warning naming the key. NaN fails.
  double bounded(std::string_view key, double value, double low, double high) const;

  // How many items of the list `list` (read for `key`) to take: all within `most`;
  // beyond, the first `most` from a show file (a warning, a note to ShowFileReading),
  // else the reading fails naming the key.
  std::size_t items_within(std::string_view key, const Json& list, std::size_t most) const;

 private:
  // `problem` as an error on `key` may tell it: redacted, and a secret field's value (a
  // PIN is a number) named by its kind only.
  static std::string safe_problem(std::string_view key, const ValueError& problem);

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

// While one lives on a thread, the records read come from a peer (operation records):
// a value beyond its field's range fails the record instead of being brought within.
// Nests.
class PeerReading {
 public:
  PeerReading();
  ~PeerReading();
  PeerReading(const PeerReading&) = delete;
  PeerReading& operator=(const PeerReading&) = delete;

  // Whether one is alive on the calling thread.
  static bool active();
};

// What a bound counts.
enum class CapUnit { Characters, Bytes, Items };

// A text (or a list) that a show file's reading cut to its field's bound.
struct TextCut {
  std::string record;  // the cue or the list it belongs to: its number and name, else its id
  std::string key;
  std::size_t limit = 0;
  CapUnit unit = CapUnit::Characters;
};

// While one lives on a thread, the records read come from a show file: a text beyond
// its field's bound (a text cue's text, a name, a number, notes, a path) keeps its
// bounded start, with a warning naming the key, instead of failing its record, so that
// the file still opens; the innermost one keeps what was cut, to be told once. Every
// other reading (the bus, a paste, a tool) refuses the record. Nests.
class ShowFileReading {
 public:
  // The cuts kept to be told: the first ones, and how many in all.
  static constexpr std::size_t KEPT_CUTS = 100;

  ShowFileReading();
  ~ShowFileReading();
  ShowFileReading(const ShowFileReading&) = delete;
  ShowFileReading& operator=(const ShowFileReading&) = delete;

  static bool active();
  // Told by the reader of `record` that it cut the text of `key` to `limit`; kept by the
  // innermost reading of this thread.
  static void note_cut(const RecordReader& record, std::string_view key, std::size_t limit, CapUnit unit);

  const std::vector<TextCut>& cuts() const { return cuts_; }
  std::size_t cut_count() const { return cut_count_; }

 private:
  ShowFileReading* outer_;
  std::vector<TextCut> cuts_;
  std::size_t cut_count_ = 0;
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

// ---- Field lists
//
// A record lists its saved fields once, in key order, as a lambda that calls a
// visitor with each field's key, member and default (what a missing key gives):
//
//   inline constexpr auto WAIT_FIELDS = [](auto& field) {
//     field("wait_duration", &WaitCue::wait_duration, 1.0);
//   };
//
// write_fields() appends the fields to a record in that order; read_fields() reads
// them in that order, so a record with several bad values fails on the first one;
// copy_fields() copies them (for a class whose atomics forbid the default copy).
// The member's type gives the conversion (ByType). A fourth argument names another
// one: an object with
//   void write(Json& record, std::string_view key, const T& value) const;
//   void read(const RecordReader& data, std::string_view key, T& member, const D& fallback) const;
// A default of {} (or none) is the empty value: the conversion's read then takes no
// fallback. KEEP_CURRENT leaves the member as it is for a missing key. A key only
// older records hold is listed with field.older(): read, never written.

// The default of a field whose missing key gives the member's empty value.
struct EmptyValue {};
// The default of a field whose missing key leaves the member's value.
struct KeepCurrent {};
inline constexpr KeepCurrent KEEP_CURRENT{};

// The conversion of a member's type: texts, decimals (finite), integers, booleans by
// truth value, and maps of decimals (empty when absent). A conversion that only
// reads otherwise derives from it and keeps its writing.
struct ByType {
  template <class T>
  void write(Json& record, std::string_view key, const T& value) const {
    put(record, key, Json(value));
  }
  template <class V>
  void write(Json& record, std::string_view key, const OrderedMap<V>& value) const {
    put(record, key, map_to_json(value));
  }
  void read(const RecordReader& data, std::string_view key, std::string& member, std::string_view fallback) const {
    member = data.text(key, fallback);
  }
  void read(const RecordReader& data, std::string_view key, double& member, double fallback) const {
    member = data.decimal(key, fallback);
  }
  void read(const RecordReader& data, std::string_view key, int& member, int fallback) const {
    member = data.integer(key, fallback);
  }
  void read(const RecordReader& data, std::string_view key, bool& member, bool fallback) const {
    member = data.boolean(key, fallback);
  }
  void read(const RecordReader& data, std::string_view key, OrderedMap<double>& member) const {
    member = data.decimal_map(key);
  }
};

// Read through a conversion that throws ValueError (see RecordReader::converted);
// written as the member's JSON value.
template <class Convert>
struct Converted : ByType {
  constexpr explicit Converted(Convert convert) : convert(convert) {}

  Convert convert;

  template <class T, class D>
  void read(const RecordReader& data, std::string_view key, T& member, const D& fallback) const {
    member = data.converted(key, T(fallback), convert);
  }
  template <class T>
  void read(const RecordReader& data, std::string_view key, T& member) const {
    member = data.converted(key, T{}, convert);
  }
};

template <class Convert>
constexpr Converted<Convert> converted_by(Convert convert) {
  return Converted<Convert>(convert);
}

// A free text of at most `max` characters (a name, a number, notes), or bytes. Beyond,
// a show file's reading keeps its bounded start with a warning (and tells
// ShowFileReading); every other reading fails naming the key.
struct CappedText : ByType {
  constexpr explicit CappedText(std::size_t max, CapUnit unit = CapUnit::Characters) : max(max), unit(unit) {}

  std::size_t max;
  CapUnit unit;

  void read(const RecordReader& data, std::string_view key, std::string& member, std::string_view fallback) const;
  // `text` within the bound, read for `key`: cut (a show file), else the reading fails.
  void hold(const RecordReader& data, std::string_view key, std::string& text) const;
};

// A text among fixed choices; anything else (another text, another kind) gives the default.
struct OneOf : ByType {
  constexpr explicit OneOf(std::span<const std::string_view> allowed) : allowed(allowed) {}

  std::span<const std::string_view> allowed;

  void read(const RecordReader& data, std::string_view key, std::string& member, std::string_view fallback) const;
};

// Taken as stored when of the right kind (a text, or a number that fits an int);
// anything else gives the default, silently.
struct AsStored : ByType {
  void read(const RecordReader& data, std::string_view key, std::string& member, std::string_view fallback) const;
  void read(const RecordReader& data, std::string_view key, int& member, int fallback) const;
};
inline constexpr AsStored AS_STORED{};

// A member of an enumeration, stored as its text value (enum_values.h); a value that
// is no member's fails the record.
struct EnumValue {
  template <class E>
  void write(Json& record, std::string_view key, E value) const {
    put(record, key, Json(to_value(value)));
  }
  template <class E>
  void read(const RecordReader& data, std::string_view key, E& member, E fallback) const {
    const Json* value = data.find(key);
    if (!value) {
      member = fallback;
      return;
    }
    try {
      member = from_json_value<E>(*value);
    } catch (const ValueError& e) {
      data.fail(key, e);
    }
  }
};
inline constexpr EnumValue ENUM_VALUE{};

// Calls `action(key, member, default, conversion)` for each field of a list, in
// order; for the fields of older records too when WithOlder.
template <bool WithOlder, class Action>
class FieldVisitor {
 public:
  explicit FieldVisitor(Action action) : action_(std::move(action)) {}

  template <class T, class Owner, class D = EmptyValue, class C = ByType>
  void operator()(std::string_view key, T Owner::*member, const D& fallback = {}, const C& conversion = {}) {
    action_(key, member, fallback, conversion);
  }
  template <class T, class Owner, class D = EmptyValue, class C = ByType>
  void older(std::string_view key, T Owner::*member, const D& fallback = {}, const C& conversion = {}) {
    if constexpr (WithOlder) action_(key, member, fallback, conversion);
  }

 private:
  Action action_;
};

template <bool WithOlder, class Fields, class Action>
void visit_fields(const Fields& fields, Action action) {
  FieldVisitor<WithOlder, Action> visitor(std::move(action));
  fields(visitor);
}

// The number of keys a field list writes.
template <class Fields>
std::size_t field_count(const Fields& fields) {
  std::size_t count = 0;
  visit_fields<false>(fields, [&count](const auto&...) { ++count; });
  return count;
}

template <class R, class Fields>
void write_fields(Json& record, const R& object, const Fields& fields) {
  visit_fields<false>(fields, [&](std::string_view key, auto member, const auto&, const auto& conversion) {
    conversion.write(record, key, object.*member);
  });
}

// `record` with the fields appended: a class's record after its base's.
template <class R, class Fields>
Json with_fields(Json record, const R& object, const Fields& fields) {
  write_fields(record, object, fields);
  return record;
}

// A new record holding just these fields.
template <class R, class Fields>
Json fields_record(const R& object, const Fields& fields) {
  Json record = new_record(field_count(fields));
  write_fields(record, object, fields);
  return record;
}

template <class R, class Fields>
void read_fields(const RecordReader& data, R& object, const Fields& fields) {
  visit_fields<true>(fields, [&](std::string_view key, auto member, const auto& fallback, const auto& conversion) {
    auto& value = object.*member;
    using D = std::decay_t<decltype(fallback)>;
    if constexpr (std::is_same_v<D, EmptyValue>) {
      conversion.read(data, key, value);
    } else if constexpr (std::is_same_v<D, KeepCurrent>) {
      const auto current = value;
      conversion.read(data, key, value, current);
    } else {
      conversion.read(data, key, value, fallback);
    }
  });
}

template <class R, class Fields>
void copy_fields(R& to, const R& from, const Fields& fields) {
  visit_fields<true>(fields, [&](std::string_view, auto member, const auto&, const auto&) { to.*member = from.*member; });
}

}  // namespace tvx
