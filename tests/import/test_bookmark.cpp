#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "import/bookmark.h"

namespace tvx {
namespace {

// A bookmark blob made by hand: the header, then the data area whose offsets are
// relative to its start (D = 16).
class BlobBuilder {
 public:
  BlobBuilder() { u32(0); }  // T, set by first_table

  std::uint32_t record(std::uint32_t type, const std::string& content, std::uint32_t length = UINT32_MAX) {
    const auto at = here();
    u32(length == UINT32_MAX ? static_cast<std::uint32_t>(content.size()) : length);
    u32(type);
    _data.insert(_data.end(), content.begin(), content.end());
    while (_data.size() % 4 != 0) _data.push_back(0);
    return at;
  }
  std::uint32_t text(const std::string& s) { return record(0x0101, s); }
  std::uint32_t array(const std::vector<std::uint32_t>& offsets) {
    std::string content;
    for (const auto o : offsets)
      for (int b = 0; b < 4; ++b) content += static_cast<char>((o >> (8 * b)) & 0xFF);
    return record(0x0601, content);
  }
  // A table of contents: (key, record offset) entries; `next` may be patched later.
  std::uint32_t table(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& entries, std::uint32_t next = 0) {
    const auto at = here();
    u32(20 + 12 * static_cast<std::uint32_t>(entries.size()));
    u32(0xFFFFFFFE);
    u32(1);
    u32(next);
    u32(static_cast<std::uint32_t>(entries.size()));
    for (const auto& [key, offset] : entries) {
      u32(key);
      u32(offset);
      u32(0);
    }
    return at;
  }
  void set_next(std::uint32_t table, std::uint32_t next) { put(table + 12, next); }
  void first_table(std::uint32_t t) { put(0, t); }

  std::vector<std::uint8_t> blob() const {
    std::vector<std::uint8_t> out = {'b', 'o', 'o', 'k', 0, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0, 0};
    out.insert(out.end(), _data.begin(), _data.end());
    return out;
  }

 private:
  std::uint32_t here() const { return static_cast<std::uint32_t>(_data.size()); }
  void u32(std::uint32_t v) {
    for (int b = 0; b < 4; ++b) _data.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
  }
  void put(std::uint32_t at, std::uint32_t v) {
    for (int b = 0; b < 4; ++b) _data[at + b] = static_cast<std::uint8_t>(v >> (8 * b));
  }
  std::vector<std::uint8_t> _data;
};

constexpr std::uint32_t PATH = 0x1004;

std::vector<std::uint8_t> path_blob(const std::vector<std::string>& parts) {
  BlobBuilder b;
  std::vector<std::uint32_t> offsets;
  for (const auto& p : parts) offsets.push_back(b.text(p));
  const auto array = b.array(offsets);
  b.first_table(b.table({{0x1005, 0}, {PATH, array}}));
  return b.blob();
}

TEST(WorkspaceBookmark, CraftedBlobsGiveAPathOrNothing) {
  const auto normal = path_blob({"Users", "operator", "Sound", "rain.wav"});
  std::vector<std::uint8_t> cut(normal.begin(), normal.begin() + 20);
  std::vector<std::uint8_t> not_book = normal;
  not_book[0] = 'c';

  BlobBuilder mixed;  // a string, a record of another type, a string: two components
  const auto a = mixed.text("Volumes"), n = mixed.record(0x0303, "1234"), c = mixed.text("Show é");
  mixed.first_table(mixed.table({{PATH, mixed.array({a, n, c})}}));

  BlobBuilder second;  // the path entry is in the second table
  const auto t2 = second.table({{PATH, second.array({second.text("Media")})}});
  second.first_table(second.table({{0x2000, 0}}, t2));

  BlobBuilder not_array;  // the first path entry ends the search whatever it holds
  const auto proper = not_array.table({{PATH, not_array.array({not_array.text("Later")})}});
  not_array.first_table(not_array.table({{PATH, not_array.text("flat")}}, proper));

  BlobBuilder itself;  // a table whose next offset is itself
  const auto self = itself.table({{0x2000, 0}});
  itself.set_next(self, self);
  itself.first_table(self);

  BlobBuilder loop;  // two tables pointing at each other
  const auto l1 = loop.table({{0x2000, 0}});
  const auto l2 = loop.table({{0x2001, 0}}, l1);
  loop.set_next(l1, l2);
  loop.first_table(l1);

  BlobBuilder beyond;  // a component offset past the blob
  beyond.first_table(beyond.table({{PATH, beyond.array({beyond.text("a"), 0x7FFFFFF0})}}));

  BlobBuilder overflow;  // lengths and offsets at the top of 32 bits: nothing wraps
  const auto big = overflow.record(0x0101, "x", 0xFFFFFFFC);
  overflow.first_table(overflow.table({{PATH, overflow.array({big})}, {0xFFFFFFFF, 0xFFFFFFF8}}));

  BlobBuilder count;  // a table claiming 2^32 - 1 entries
  const auto huge_table = count.table({{0x2000, 0}});
  count.first_table(huge_table);
  auto counted = count.blob();
  counted[16 + huge_table + 16] = counted[16 + huge_table + 17] = counted[16 + huge_table + 18] =
      counted[16 + huge_table + 19] = 0xFF;

  BlobBuilder odd;  // an array whose length is not a multiple of 4
  const auto t = odd.text("a");
  odd.first_table(odd.table({{PATH, odd.record(0x0601, std::string("\0\0\0\0\0\0", 6))}}));
  (void)t;

  const struct {
    const char* name;
    std::vector<std::uint8_t> blob;
    const char* path;
  } cases[] = {
      {"normal path", normal, "/Users/operator/Sound/rain.wav"},
      {"not book", not_book, ""},
      {"cut after the header", cut, ""},
      {"empty", {}, ""},
      {"other record types skipped", mixed.blob(), "/Volumes/Show é"},
      {"second table", second.blob(), "/Media"},
      {"first path entry not an array", not_array.blob(), ""},
      {"table pointing at itself", itself.blob(), ""},
      {"tables in a loop", loop.blob(), ""},
      {"offset beyond the blob", beyond.blob(), ""},
      {"lengths near the top", overflow.blob(), ""},
      {"entry count beyond the blob", counted, ""},
      {"array length not a multiple of 4", odd.blob(), ""},
      {"not UTF-8", path_blob({"Users", std::string("caf\xE9", 4)}), ""},
      {"overlong UTF-8", path_blob({std::string("\xC0\xAF", 2)}), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(chemin_signet(c.blob), c.path) << c.name;

  // Every cut of a good blob: a path or nothing, never a read past its end (the
  // sanitizer builds would stop on one).
  for (std::size_t i = 0; i < normal.size(); ++i) {
    const std::vector<std::uint8_t> part(normal.begin(), normal.begin() + static_cast<std::ptrdiff_t>(i));
    const std::string path = chemin_signet(part);
    EXPECT_TRUE(path.empty() || path.front() == '/') << i;
  }
}

}  // namespace
}  // namespace tvx
