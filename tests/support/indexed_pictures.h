// How an indexed clip's picture and sound say where they stand, and how a reader reads
// them back: shared by the clip maker (video_clips.h) and the screen probe.
#pragma once

#include <cmath>

namespace tvx::testing {

// Clips whose every picture shows its number as big blocks that survive scaling, a
// warp and a grab off the screen: a 6 x 4 grid over the whole picture, block k at
// column k % 6, row k / 6. Blocks 0 to 19 are the bits of the number (lowest first),
// 20 is always white, 21 always black, 22 and 23 the parities of bits 0-9 and 10-19,
// so that a picture torn between two frames, or black, never reads as a number.
inline constexpr int INDEX_COLUMNS = 6;
inline constexpr int INDEX_ROWS = 4;
inline constexpr int INDEX_BITS = 20;
// Sound: 10 ms blocks, the left channel holding block i's level (1 + i % 1000) / 1024
// and the right one 0.5, so that a recording tells where the sound stands.
inline constexpr int SOUND_BLOCK_MS = 10;
inline constexpr int SOUND_BLOCK_CYCLE = 1000;

// What a grab shows: a number, black, or anything else (a torn or half-drawn picture,
// another window).
inline constexpr int INDEX_BLACK = -1;
inline constexpr int INDEX_UNREADABLE = -2;

// The level of the left channel as a block index (0 to SOUND_BLOCK_CYCLE - 1), or -1
// for silence and anything that is no block's level.
inline int sound_block_index(float left) {
  const float code = left * 1024.0f - 1.0f;
  const int index = static_cast<int>(code + 0.5f);
  if (index < 0 || index >= SOUND_BLOCK_CYCLE || std::abs(code - static_cast<float>(index)) > 0.25f) return -1;
  return index;
}

// Reads a number from the 24 block centres' values (0 to 255, block k at index k): the
// number, INDEX_BLACK when every block is dark, INDEX_UNREADABLE otherwise.
inline int indexed_number_of(const int (&centres)[INDEX_COLUMNS * INDEX_ROWS]) {
  bool any_light = false;
  for (int v : centres) any_light = any_light || v > 96;
  if (!any_light) return INDEX_BLACK;
  const auto on = [&](int k) -> int {
    const int v = centres[k];
    if (v > 160) return 1;
    if (v < 96) return 0;
    return -1;  // between: a blend, a fade or a tear
  };
  if (on(20) != 1 || on(21) != 0) return INDEX_UNREADABLE;
  int number = 0, low = 0, high = 0;
  for (int k = 0; k < INDEX_BITS; ++k) {
    const int b = on(k);
    if (b < 0) return INDEX_UNREADABLE;
    number |= b << k;
    (k < 10 ? low : high) += b;
  }
  if (on(22) != low % 2 || on(23) != high % 2) return INDEX_UNREADABLE;
  return number;
}

}  // namespace tvx::testing
