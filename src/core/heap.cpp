#include "core/heap.h"

#include <cstddef>  // defines __GLIBC__ where it applies

#if defined(__GLIBC__)
#include <malloc.h>

#include <charconv>
#include <cstdlib>
#include <string_view>
#endif

namespace tvx {

#if defined(__GLIBC__)
namespace {

// The fast bins' bound as the process runs with it: glibc's default, or the one its
// tunable sets. Setting the bound merges those bins first; setting it to the value it
// has changes nothing else.
int fast_bins_bound() {
  static const int bound = [] {
    int value = 64 * static_cast<int>(sizeof(std::size_t)) / 4;
    if (const char* tunables = std::getenv("GLIBC_TUNABLES")) {
      const std::string_view text(tunables);
      constexpr std::string_view key = "glibc.malloc.mxfast=";
      if (const auto at = text.find(key); at != std::string_view::npos) {
        const char* first = text.data() + at + key.size();
        int read = 0;
        if (std::from_chars(first, text.data() + text.size(), read).ec == std::errc{}) value = read;
      }
    }
    return value;
  }();
  return bound;
}

}  // namespace
#endif

void merge_freed_small_blocks() {
#if defined(__GLIBC__)
  if (const int bound = fast_bins_bound(); bound > 0) mallopt(M_MXFAST, bound);
#endif
}

}  // namespace tvx
