/*
 * Asks the processor once whether it has AVX and issues the clearing instruction only then; builds
 * for other targets get an empty function.
 */
#include "video/mapping/vector_state.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>

namespace tvx {

namespace {

__attribute__((target("avx"))) void zero_upper() noexcept { _mm256_zeroupper(); }

}  // namespace

void clear_vector_upper_state() noexcept {
  static const bool has_avx = __builtin_cpu_supports("avx");
  if (has_avx) zero_upper();
}

}  // namespace tvx

#else

namespace tvx {
void clear_vector_upper_state() noexcept {}
}  // namespace tvx

#endif
