#include "import/bookmark.h"

#include <cstring>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "core/models/json_values.h"

namespace tvx {

namespace {

constexpr std::uint32_t PATH_KEY = 0x1004;
constexpr std::uint32_t ARRAY_TYPE = 0x0601;
constexpr std::uint32_t STRING_TYPE = 0x0101;

// Reads of the blob, every offset and length checked in 64-bit arithmetic; a read that
// does not fit gives nothing.
class Blob {
 public:
  explicit Blob(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

  std::optional<std::uint32_t> u32(std::uint64_t at) const {
    if (at > _bytes.size() || _bytes.size() - at < 4) return std::nullopt;
    const std::uint8_t* p = _bytes.data() + at;
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
  }

  struct Record {
    std::uint32_t type;
    std::uint64_t content;  // offset of the content in the blob
    std::uint32_t length;
  };

  std::optional<Record> record(std::uint64_t at) const {
    const auto length = u32(at);
    const auto type = u32(at + 4);
    if (!length || !type) return std::nullopt;
    const std::uint64_t content = at + 8;
    if (content > _bytes.size() || _bytes.size() - content < *length) return std::nullopt;
    return Record{*type, content, *length};
  }

  std::string_view text(const Record& r) const {
    return {reinterpret_cast<const char*>(_bytes.data() + r.content), r.length};
  }

 private:
  std::span<const std::uint8_t> _bytes;
};

std::string path_of(const Blob& blob, std::uint64_t data, const Blob::Record& array) {
  if (array.type != ARRAY_TYPE || array.length % 4 != 0) return {};
  // Each offset may name the same large component again: the path is bounded before
  // it grows, never after.
  if (array.length / 4 > MAX_BOOKMARK_PATH_COMPONENTS) return {};
  std::string path;
  for (std::uint64_t i = 0; i < array.length / 4; ++i) {
    const auto offset = blob.u32(array.content + 4 * i);
    if (!offset) return {};
    const auto component = blob.record(data + *offset);
    if (!component) return {};
    if (component->type != STRING_TYPE) continue;
    const std::string_view text = blob.text(*component);
    if (path.size() + 1 + text.size() > MAX_BOOKMARK_PATH_BYTES) return {};
    if (invalid_utf8_at(text) != std::string_view::npos) return {};
    path += '/';
    path += text;
  }
  return path;
}

std::string read_path(std::span<const std::uint8_t> octets) {
  if (octets.size() < 4 || std::memcmp(octets.data(), "book", 4) != 0) return {};
  const Blob blob(octets);
  const auto data = blob.u32(12);
  if (!data) return {};
  auto toc = blob.u32(*data);
  std::unordered_set<std::uint32_t> seen;
  // Tables that overlap could make every entry be read again from each of them: the
  // entries read in all stay within what the blob can hold once.
  std::uint64_t budget = octets.size() / 12 + 1;
  while (toc && *toc != 0) {
    if (!seen.insert(*toc).second) return {};  // the chain came back to a table already read
    const std::uint64_t at = std::uint64_t{*data} + *toc;
    const auto next = blob.u32(at + 12);
    const auto count = blob.u32(at + 16);
    if (!next || !count) return {};
    for (std::uint64_t n = 0; n < *count; ++n) {
      if (budget-- == 0) return {};
      const std::uint64_t entry = at + 20 + 12 * n;
      const auto key = blob.u32(entry);
      const auto offset = blob.u32(entry + 4);
      if (!key || !offset || !blob.u32(entry + 8)) return {};
      if (*key != PATH_KEY) continue;
      const auto array = blob.record(std::uint64_t{*data} + *offset);
      if (!array) return {};
      return path_of(blob, *data, *array);
    }
    toc = next;
  }
  return {};
}

}  // namespace

std::string chemin_signet(std::span<const std::uint8_t> octets) {
  try {
    return read_path(octets);
  } catch (const std::exception&) {
    return {};  // no memory for even a bounded path: no path
  }
}

}  // namespace tvx
