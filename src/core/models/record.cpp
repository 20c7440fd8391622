/*
 * Reads typed fields out of JSON records and reports each problem with the key it was found under.
 * The value functions at the end throw a ValueError; RecordReader::fail turns one into a
 * ReadError, after under() has chosen its wording and redact_credentials has gone over it. Three
 * scope objects change, for the current thread, how strict reading is: ShowFileReading lets long
 * texts and lists be cut and noted, PeerReading refuses numbers out of range, and LenientReading
 * makes recover() warn instead of throwing.
 */
#include "core/models/record.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <spdlog/spdlog.h>

#include "core/redaction.h"

namespace tvx {

namespace {

// What the diagnostic archive would hide, hidden from the start: an error is shown and logged.
std::string told(std::string problem) { return redact_credentials(problem); }

}  // namespace

// Redacts the problem, then delegates. Code that already holds a redacted problem uses the
// constructor below, picked by its extra int.
ReadError::ReadError(std::string where, std::string problem)
    : ReadError(std::move(where), told(std::move(problem)), 0) {}

// The base class is built before the members, so the message is composed while `where` and
// `problem` still hold their texts; the moves come after.
ReadError::ReadError(std::string where, std::string problem, int)
    : std::runtime_error(where.empty() ? problem : where + " : " + problem),
      where_(std::move(where)),
      problem_(std::move(problem)) {}

ReadError ReadError::within(const std::string& context) const {
  // The wider context goes in front: within("cue 3") on a problem at clé "x" gives: cue 3, clé
  // "x". problem_ was redacted when first built, so it is passed on as it is.
  return ReadError(where_.empty() ? context : context + ", " + where_, problem_, 0);
}

// Appends without looking for the key, which saves a search per field; the caller must put each
// key once. `record` must already be an object, or get_ref throws.
void put(Json& record, std::string_view key, Json value) {
  record.get_ref<Json::object_t&>().emplace_back(std::string(key), std::move(value));
}

Json new_record(std::size_t keys) {
  Json record = Json::object();
  // Reserves room only: the record is still empty, and up to `keys` calls of put() add to it
  // without moving its items.
  record.get_ref<Json::object_t&>().reserve(keys);
  return record;
}

// Keeps pointers into `data` without copying it, so the JSON must outlive the reader and must not
// change meanwhile.
RecordReader::RecordReader(const Json& data) : data_(&data), object_(nullptr) {
  if (!data.is_object()) {
    throw ReadError("", describe(data) + " n'est pas un objet");
  }
  object_ = &data.get_ref<const Json::object_t&>();
}

// The search starts just after the last key found and wraps around, so reading keys in their
// stored order finds each at the first step. With 5 keys and the cursor at 3, it visits 3, 4, 0,
// 1, 2. A missing key costs a full pass and leaves the cursor alone. As the cursor moves even in
// this const method, one reader must not be shared between threads.
const Json* RecordReader::find(std::string_view key) const {
  const std::size_t count = object_->size();
  for (std::size_t step = 0; step < count; ++step) {
    std::size_t index = cursor_ + step;
    if (index >= count) index -= count;
    const auto& item = *(object_->begin() + static_cast<std::ptrdiff_t>(index));
    if (item.first == key) {
      cursor_ = index + 1 < count ? index + 1 : 0;
      return &item.second;
    }
  }
  return nullptr;
}

namespace {
// Depths rather than flags, so that a nested scope can end without switching off the one around
// it.
thread_local int lenient_depth = 0;
thread_local int peer_depth = 0;
thread_local ShowFileReading* show_file_reading = nullptr;

// A record as a line of the opening's notice names it: its number and name, else its id.
constexpr std::size_t MAX_LABEL_CHARS = 64;
std::string record_label(const Json& record) {
  const auto text_of = [&](std::string_view key, std::size_t max) -> std::string {
    const auto it = record.find(key);
    if (it == record.end() || !it->is_string()) return {};
    return std::string(utf8_prefix(it->get_ref<const std::string&>(), max));
  };
  std::string label = text_of("number", MAX_LABEL_CHARS);
  if (label.starts_with("_auto_")) label.clear();  // a position, CueList::AUTO_PREFIX
  const std::string name = text_of("name", MAX_LABEL_CHARS);
  // Number "12" and name "Intro" give "12 Intro"; with no number, the name stands alone without a
  // leading space.
  if (!name.empty()) label += (label.empty() ? "" : " ") + name;
  return label.empty() ? text_of("id", MAX_LABEL_CHARS) : label;
}
}  // namespace

// Remembers the reading already active and puts it back on destruction, so scopes must end in the
// reverse order of their start. Cuts are noted in the innermost one only.
ShowFileReading::ShowFileReading() : outer_(show_file_reading) { show_file_reading = this; }
ShowFileReading::~ShowFileReading() { show_file_reading = outer_; }
bool ShowFileReading::active() { return show_file_reading != nullptr; }

void ShowFileReading::note_cut(const RecordReader& record, std::string_view key, std::size_t limit, CapUnit unit) {
  ShowFileReading* reading = show_file_reading;
  if (reading == nullptr) return;
  // Every cut is counted, but only the first KEPT_CUTS keep their details, which bounds the memory
  // a file with many cuts can take.
  ++reading->cut_count_;
  if (reading->cuts_.size() < KEPT_CUTS) {
    reading->cuts_.push_back({record_label(record.data()), std::string(key), limit, unit});
  }
}

PeerReading::PeerReading() { ++peer_depth; }
PeerReading::~PeerReading() { --peer_depth; }
bool PeerReading::active() { return peer_depth > 0; }

LenientReading::LenientReading() { ++lenient_depth; }
LenientReading::~LenientReading() { --lenient_depth; }
bool LenientReading::active() { return lenient_depth > 0; }

void RecordReader::recover(std::string_view key, const ValueError& problem) const {
  // fail() throws, so the warning is reached in lenient reading only. Returning normally leaves
  // the caller to use its default.
  if (!LenientReading::active()) fail(key, problem);
  spdlog::warn("[Settings] Valeur illisible pour la clé \"{}\" ({}) : valeur par défaut", key,
               safe_problem(key, problem));
}

double RecordReader::bounded(std::string_view key, double value, double low, double high) const {
  // NaN fails both comparisons and so goes on to the checks below.
  if (value >= low && value <= high) return value;
  const std::string beyond = " est hors des limites (" + shortest_text(low) + " à " + shortest_text(high) + ")";
  const ValueError problem = ValueError::quoting(shortest_text(value) + beyond, "un nombre" + beyond);
  // NaN is refused in every mode, since clamp cannot bring it within limits; a peer's value is
  // refused, not adjusted.
  if (std::isnan(value) || PeerReading::active()) fail(key, problem);
  // With limits 0 and 255, 300 is kept as 255, and the warning gives both numbers unless the key
  // may hold a secret.
  const double kept = std::clamp(value, low, high);
  spdlog::warn("[TVX] Clé \"{}\" : {}, ramenée à {}", key, problem.under(key), shortest_text(kept));
  return kept;
}

std::string RecordReader::safe_problem(std::string_view key, const ValueError& problem) {
  return told(problem.under(key));
}

// Returns how many items the caller may read; the list itself is not shortened. With `most` at
// 100, a list of 120 gives 100 while a show file is read and throws otherwise.
std::size_t RecordReader::items_within(std::string_view key, const Json& list, std::size_t most) const {
  if (list.size() <= most) return list.size();
  const std::string problem = "plus de " + std::to_string(most) + " éléments";
  if (!ShowFileReading::active()) fail(key, problem);
  spdlog::warn("[TVX] Clé \"{}\" : {} ({}), les premiers gardés", key, problem, list.size());
  ShowFileReading::note_cut(*this, key, most, CapUnit::Items);
  return most;
}

void RecordReader::fail(std::string_view key, const ValueError& problem) const {
  // safe_problem has already redacted the text, so the 0 picks the constructor that does not do it
  // again.
  throw ReadError("clé \"" + std::string(key) + "\"", safe_problem(key, problem), 0);
}

// The text serves as both wordings of the ValueError, so it must not quote the value found.
void RecordReader::fail(std::string_view key, const std::string& problem) const { fail(key, ValueError(problem)); }

std::string RecordReader::text(std::string_view key, std::string_view fallback) const {
  return converted(key, std::string(fallback), text_value);
}

double RecordReader::decimal(std::string_view key, double fallback) const {
  return converted(key, fallback, finite_decimal);
}

int RecordReader::integer(std::string_view key, int fallback) const {
  return converted(key, fallback, int_value);
}

// Cannot fail, since truth() has an answer for every value. The fallback is for a missing key
// only: a stored null reads as false.
bool RecordReader::boolean(std::string_view key, bool fallback) const {
  const Json* value = find(key);
  return value ? truth(*value) : fallback;
}

OrderedMap<double> RecordReader::decimal_map(std::string_view key) const {
  return converted(key, OrderedMap<double>{}, decimal_map_value);
}

void CappedText::read(const RecordReader& data, std::string_view key, std::string& member,
                      std::string_view fallback) const {
  // Works on a copy and assigns it last, so `member` keeps its former value if reading or the
  // length check throws.
  std::string text = data.text(key, fallback);
  hold(data, key, text);
  member = std::move(text);
}

void CappedText::hold(const RecordReader& data, std::string_view key, std::string& text) const {
  const bool bytes = unit == CapUnit::Bytes;
  // Counting stops at max + 1 characters, enough to know that the text is too long without walking
  // all of it.
  if (bytes ? text.size() <= max : utf8_chars(text, max + 1) <= max) return;
  const std::string problem = "texte de plus de " + std::to_string(max) + (bytes ? " octets" : " caractères");
  if (!ShowFileReading::active()) data.fail(key, problem);
  spdlog::warn("[TVX] Clé \"{}\" : {} ({} octets), coupé", key, problem, text.size());
  // Both prefixes cut between characters, so with a limit in bytes the result may be a little
  // shorter than max.
  text.resize(bytes ? utf8_byte_prefix(text, max).size() : utf8_prefix(text, max).size());
  ShowFileReading::note_cut(data, key, max, unit);
}

// The match is exact, case included. A missing key, a value that is not a text and an unknown text
// all give the fallback, without a warning.
void OneOf::read(const RecordReader& data, std::string_view key, std::string& member,
                 std::string_view fallback) const {
  const Json* value = data.find(key);
  if (value && value->is_string()) {
    const auto& text = value->get_ref<const std::string&>();
    if (std::find(allowed.begin(), allowed.end(), text) != allowed.end()) {
      member = text;
      return;
    }
  }
  member = fallback;
}

// Takes a text of any length as it is; anything else gives the fallback without an error.
void AsStored::read(const RecordReader& data, std::string_view key, std::string& member,
                    std::string_view fallback) const {
  const Json* value = data.find(key);
  member = value && value->is_string() ? value->get<std::string>() : std::string(fallback);
}

void AsStored::read(const RecordReader& data, std::string_view key, int& member, int fallback) const {
  const Json* value = data.find(key);
  // Set first, so that the fallback stands on each way out below, including when int_value throws.
  member = fallback;
  // int_value would also parse a text such as "12"; this check lets numbers only through.
  if (!value || !value->is_number()) return;
  try {
    member = int_value(*value);
  } catch (const ValueError&) {
    // out of range: the default
  }
}

std::string text_value(const Json& value) {
  if (!value.is_string()) throw ValueError(value, " n'est pas un texte");
  return value.get<std::string>();
}

// to_decimal accepts the texts "inf" and "nan", so the result is checked here and not the JSON
// type.
double finite_decimal(const Json& value) {
  double result = to_decimal(value);
  // A non-finite number has no JSON form: saved, it would make the file unreadable.
  if (!std::isfinite(result)) throw ValueError(value, " n'est pas un nombre fini");
  return result;
}

int int_value(const Json& value) {
  std::int64_t result = to_integer(value);
  // to_integer covers 64 bits, so 3000000000 passes it and is refused here, instead of being cut
  // by the cast.
  if (result < std::numeric_limits<int>::min() || result > std::numeric_limits<int>::max()) {
    throw ValueError(value, " est hors des limites");
  }
  return static_cast<int>(result);
}

OrderedMap<double> decimal_map_value(const Json& value) {
  if (!value.is_object()) throw ValueError(value, " n'est pas un objet");
  OrderedMap<double> map;
  // Room for all keys up front spares the map from rebuilding its index as it grows.
  map.reserve(value.size());
  for (const auto& [key, item] : value.items()) {
    try {
      map.set(key, finite_decimal(item));
    } catch (const ValueError& e) {
      // Names the failing entry; the field that holds the map is added by whoever catches this.
      // One bad entry rejects the whole map.
      throw e.at_key(key);
    }
  }
  return map;
}

}  // namespace tvx
