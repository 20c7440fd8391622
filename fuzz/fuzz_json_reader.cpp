// The show's own JSON reader against the JSON library, on the same bytes. The reader
// must agree with the library on every text both accept (same value), reject only
// with JsonSyntaxError, never accept what the library rejects, and reject what the
// library accepts only where it refuses on purpose (nesting deeper than its limit).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/models/json_reader.h"

namespace {

constexpr std::size_t MAX_DEPTH = 1000;

std::size_t depth_of(const tvx::Json& value) {
  if (!value.is_structured()) return 0;
  std::size_t deepest = 0;
  for (const auto& child : value) {
    const std::size_t d = depth_of(child);
    if (d > deepest) deepest = d;
  }
  return deepest + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The library takes a NUL byte for the end of the text; JSON never holds a raw NUL,
  // so the reader must refuse such a text, whatever the library makes of it.
  if (text.find('\0') != std::string_view::npos) {
    try {
      (void)tvx::parse_json(text);
    } catch (const tvx::JsonSyntaxError&) {
      return 0;
    }
    __builtin_trap();
  }
  const tvx::Json library = tvx::Json::parse(data, data + size, nullptr, false);
  tvx::Json ours;
  bool accepted = true;
  try {
    ours = tvx::parse_json(text);
  } catch (const tvx::JsonSyntaxError&) {
    accepted = false;
  }
  if (accepted) {
    if (library.is_discarded()) __builtin_trap();  // accepts what the library rejects
    if (ours != library) __builtin_trap();         // reads another value
  } else if (!library.is_discarded() && depth_of(library) <= MAX_DEPTH) {
    __builtin_trap();  // rejects valid JSON it has no reason to refuse
  }
  return 0;
}
