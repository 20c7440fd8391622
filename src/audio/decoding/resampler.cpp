#include "audio/decoding/resampler.h"

#include <algorithm>
#include <cmath>

namespace tvx {
namespace {

inline void interpolate(const float* src, int channels, double p, float* out) noexcept {
  const auto i0 = static_cast<std::size_t>(p);
  const float frac = static_cast<float>(p - static_cast<double>(i0));
  const std::size_t ch = static_cast<std::size_t>(channels);
  const float* a = src + i0 * ch;
  const float* b = a + ch;
  for (std::size_t c = 0; c < ch; ++c) out[c] = a[c] * (1.0f - frac) + b[c] * frac;
}

}  // namespace

std::size_t _resample_block(const float* data, std::size_t total, int channels, double read_pos, std::size_t frames,
                            double rate, float* out) noexcept {
  if (total < 2 || channels < 1 || !(rate > 0.0) || !(read_pos >= 0.0)) return 0;
  const double limit = static_cast<double>(total - 1);
  const std::size_t ch = static_cast<std::size_t>(channels);
  std::size_t k = 0;
  for (; k < frames; ++k) {
    const double p = read_pos + static_cast<double>(k) * rate;
    if (!(p < limit)) break;
    interpolate(data, channels, p, out + k * ch);
  }
  return k;
}

AccumulatorStep _resample_from_accumulator(const float* cur, std::size_t n_avail, int channels, std::size_t frames,
                                           double rate, double phase, float* out) noexcept {
  AccumulatorStep step;
  step.phase = phase;
  if (n_avail < 2 || channels < 1 || !(rate > 0.0) || !(phase >= 0.0)) return step;
  const double limit = static_cast<double>(n_avail - 1);
  const std::size_t ch = static_cast<std::size_t>(channels);
  std::size_t k = 0;
  for (; k < frames; ++k) {
    const double p = phase + static_cast<double>(k) * rate;
    if (!(p < limit)) break;
    interpolate(cur, channels, p, out + k * ch);
  }
  step.frames = k;
  if (k == 0) return step;
  // The next output frame's position: its whole part is what this call used up.
  const double next = phase + static_cast<double>(k) * rate;
  // At a high rate the next position may lie past what is held: keep the last frame
  // and let the phase say how far beyond it the next read starts.
  const double whole = std::min(std::floor(next), limit);
  step.consumed = static_cast<std::size_t>(whole);
  step.phase = next - whole;
  return step;
}

}  // namespace tvx
