// SubRip import of arbitrary bytes: decoded, parsed and turned into a group of text
// cues, in time linear in the input (libFuzzer's -timeout catches a quadratic path).
// The cues read the settings, from a scratch data folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

#include "core/models/cue_control.h"
#include "core/srt_import.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "tvx-fuzz-srt-data";
  std::filesystem::create_directories(data);
  setenv("TVX_DATA_DIR", data.c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = tvx::decode_subtitle_bytes(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::vector<tvx::SubtitleEntry> entries = tvx::parse_srt(text);
  for (const tvx::SubtitleEntry& entry : entries) {
    if (entry.text.empty()) __builtin_trap();  // blocks without text are dropped
  }
  if (tvx::build_text_group(entries, "Sous-titres")->children.size() != entries.size()) __builtin_trap();
  return 0;
}
