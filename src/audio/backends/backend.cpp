/*
 * Zeroes a block's frames × channels samples; a null buffer stays untouched.
 */
#include "audio/backends/backend.h"

#include <algorithm>

namespace tvx {

void AudioBlock::fill_silence() noexcept {
  if (data) std::fill_n(data, frames * static_cast<std::size_t>(channels), 0.0f);
}

}  // namespace tvx
