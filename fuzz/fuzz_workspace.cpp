// QLab workspaces of arbitrary bytes: a workbook or ClasseurIllisible, nothing else,
// within the reader's depth and node bounds (libFuzzer's -timeout and -rss_limit_mb
// catch a path the bounds left open). The first byte chooses whether the rest is read
// as a whole workspace or as one keyed archive, so the inner archive's decoder meets
// the inputs directly too.
#include <cstddef>
#include <cstdint>
#include <span>

#include "import/workspace.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  try {
    if (data[0] & 1) {
      const tvx::Classeur classeur = tvx::lire_classeur(bytes);
      for (const tvx::DecodedPtr& list : classeur.listes)
        if (list == nullptr || list->record() == nullptr) __builtin_trap();  // only records are lists
    } else if (tvx::desarchiver(bytes) == nullptr) {
      __builtin_trap();
    }
  } catch (const tvx::ClasseurIllisible&) {
  }
  return 0;
}
