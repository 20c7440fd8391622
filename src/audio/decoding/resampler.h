// Linear interpolation between source frames, for playback at a rate other than 1.0
// (speed and pitch together). Both functions are pure and real-time safe: they write
// into the caller's buffer and allocate, lock and throw nothing.
#pragma once

#include <cstddef>

namespace tvx {

// Interleaved `data` of `total` frames × `channels`; output frame k sits at source
// position read_pos + k × rate. A position is usable while strictly below total - 1
// (both neighbours exist); the usable positions are the first ones, so the result is
// how many frames were written into `out` (frames × channels), 0 to `frames`.
std::size_t _resample_block(const float* data, std::size_t total, int channels, double read_pos, std::size_t frames,
                            double rate, float* out) noexcept;

struct AccumulatorStep {
  std::size_t frames = 0;    // output frames written
  std::size_t consumed = 0;  // whole source frames the caller drops from the front
  double phase = 0.0;        // position of the next output frame from the new front (in [0, 1) unless
                             // the rate leaps past the frames held)
};

// Resamples the front of an accumulator `cur` (n_avail frames × channels) starting at
// the fractional position `phase` of its first frame. The phase returned is carried
// into the next call, so that consecutive calls read the source exactly as one long
// call would (no phase jump, no frame consumed twice or skipped).
AccumulatorStep _resample_from_accumulator(const float* cur, std::size_t n_avail, int channels, std::size_t frames,
                                           double rate, double phase, float* out) noexcept;

}  // namespace tvx
