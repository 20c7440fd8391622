// SubRip import of arbitrary bytes: decoded, parsed and turned into a group, in time
// linear in the input (libFuzzer's -timeout catches a quadratic path).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/srt_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = tvx::decode_subtitle_bytes(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const tvx::SubtitleEntry& entry : tvx::parse_srt(text)) {
    if (entry.text.empty()) __builtin_trap();  // blocks without text are dropped
  }
  return 0;
}
