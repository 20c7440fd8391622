// macOS bookmark blobs of arbitrary bytes: a path beginning with "/" or nothing, in
// time linear in the blob, never a read outside it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/models/json_values.h"
#include "import/bookmark.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = tvx::chemin_signet(std::span<const std::uint8_t>(data, size));
  if (!path.empty() && path.front() != '/') __builtin_trap();
  if (tvx::invalid_utf8_at(path) != std::string::npos) __builtin_trap();
  return 0;
}
