// Decoded workspace values written in a few words, for the tests that need a value of
// an exact type (a boolean where a number belongs, a real holding NaN), and macOS
// bookmark blobs naming a path.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "import/decoded_value.h"
#include "import/keyed_archive.h"

namespace tvx::testing {

inline DecodedPtr dnull() { return make_decoded(std::monostate{}); }
inline DecodedPtr dbool(bool v) { return make_decoded(v); }
inline DecodedPtr dint(std::int64_t v) { return make_decoded(v); }
inline DecodedPtr dreal(double v) { return make_decoded(v); }
inline DecodedPtr dtext(std::string v) { return make_decoded(std::move(v)); }
inline DecodedPtr dbytes(DecodedBytes v) { return make_decoded(std::move(v)); }
inline DecodedPtr ddate(double seconds) { return make_decoded(PlistDate{seconds}); }
inline DecodedPtr dlist(std::vector<DecodedPtr> items) { return make_decoded(DecodedList(std::move(items))); }

using Fields = std::vector<std::pair<std::string, DecodedPtr>>;

inline DecodedRecord record_of(const Fields& fields) {
  std::vector<DecodedRecord::Entry> entries;
  for (const auto& [key, value] : fields) entries.push_back({dtext(key), value});
  return DecodedRecord(std::move(entries));
}

inline DecodedPtr drec(const Fields& fields) { return make_decoded(record_of(fields)); }

// A cue record of the workspace's class `kind` (empty: no class entry).
inline DecodedRecord cue_record(const std::string& kind, Fields fields) {
  if (!kind.empty()) fields.insert(fields.begin(), {std::string(CLASSE), dtext(kind)});
  return record_of(fields);
}

// A "book" blob whose path entry (key 0x1004) lists `components` as string records.
inline DecodedBytes bookmark_blob(const std::vector<std::string>& components) {
  DecodedBytes out(48, 0);
  std::memcpy(out.data(), "book", 4);
  const std::uint32_t data_area = 48;
  auto put = [&](std::size_t at, std::uint32_t v) {
    if (out.size() < at + 4) out.resize(at + 4, 0);
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  auto append = [&](std::uint32_t v) { put(out.size(), v); };
  put(12, data_area);
  append(0);  // the first table's offset, set below
  std::vector<std::uint32_t> strings;
  for (const auto& part : components) {
    strings.push_back(static_cast<std::uint32_t>(out.size()) - data_area);
    append(static_cast<std::uint32_t>(part.size()));
    append(0x0101);
    out.insert(out.end(), part.begin(), part.end());
    while (out.size() % 4) out.push_back(0);
  }
  const std::uint32_t array = static_cast<std::uint32_t>(out.size()) - data_area;
  append(static_cast<std::uint32_t>(4 * strings.size()));
  append(0x0601);
  for (auto offset : strings) append(offset);
  const std::uint32_t table = static_cast<std::uint32_t>(out.size()) - data_area;
  for (std::uint32_t v : {32u, 0xfffffffeu, 1u, 0u, 1u, 0x1004u, array, 0u}) append(v);
  put(data_area, table);
  return out;
}

}  // namespace tvx::testing
