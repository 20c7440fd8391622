// The two equalisers: shelving and peaking biquads (Audio EQ Cookbook), Direct Form I.
#include "audio/effects/audio_effects.h"

#include <cmath>
#include <numbers>

namespace tvx::audio_effects {

namespace {

Coeffs normalised(double b0, double b1, double b2, double a0, double a1, double a2) noexcept {
  return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

// Past half the rate the cookbook's alpha turns negative and the filter unstable.
bool shelf_usable(double f0, int samplerate) noexcept { return f0 < samplerate / 2.0; }

// Near half the rate a peak of Q 2 is already cramped against the frequency warping:
// bands at or above 0.45 x the rate are left out (exact in integers: 20 f0 >= 9 fs).
bool band_usable(int f0, int samplerate) noexcept {
  return 20LL * f0 < 9LL * static_cast<long long>(samplerate);
}

}  // namespace

Coeffs _shelf_coeffs(double fs, double f0, double db_gain, bool is_high) noexcept {
  const double A = std::pow(10.0, db_gain / 40.0);
  const double w0 = 2.0 * std::numbers::pi * f0 / fs;
  const double cos_w0 = std::cos(w0);
  const double sin_w0 = std::sin(w0);
  const double alpha = sin_w0 / std::sqrt(2.0);  // shelf slope 1
  const double sq2A_alpha = 2.0 * std::sqrt(A) * alpha;
  if (!is_high) {
    return normalised(A * ((A + 1) - (A - 1) * cos_w0 + sq2A_alpha),
                      2 * A * ((A - 1) - (A + 1) * cos_w0),
                      A * ((A + 1) - (A - 1) * cos_w0 - sq2A_alpha),
                      (A + 1) + (A - 1) * cos_w0 + sq2A_alpha,
                      -2 * ((A - 1) + (A + 1) * cos_w0),
                      (A + 1) + (A - 1) * cos_w0 - sq2A_alpha);
  }
  return normalised(A * ((A + 1) + (A - 1) * cos_w0 + sq2A_alpha),
                    -2 * A * ((A - 1) + (A + 1) * cos_w0),
                    A * ((A + 1) + (A - 1) * cos_w0 - sq2A_alpha),
                    (A + 1) - (A - 1) * cos_w0 + sq2A_alpha,
                    2 * ((A - 1) - (A + 1) * cos_w0),
                    (A + 1) - (A - 1) * cos_w0 - sq2A_alpha);
}

Coeffs _peaking_coeffs(double fs, double f0, double db_gain, double q) noexcept {
  const double A = std::pow(10.0, db_gain / 40.0);
  const double w0 = 2.0 * std::numbers::pi * f0 / fs;
  const double cos_w0 = std::cos(w0);
  const double alpha = std::sin(w0) / (2.0 * q);
  return normalised(1 + alpha * A, -2 * cos_w0, 1 - alpha * A, 1 + alpha / A, -2 * cos_w0, 1 - alpha / A);
}

EqTuning eq_tuning(const EffectSettings& settings, int samplerate) noexcept {
  EqTuning t;
  const double bass_db = settings.value(0);
  const double treble_db = settings.value(1);
  t.bass_on = bass_db != 0.0 && shelf_usable(BASS_FREQ, samplerate);
  t.treble_on = treble_db != 0.0 && shelf_usable(TREBLE_FREQ, samplerate);
  if (t.bass_on) t.bass = _shelf_coeffs(samplerate, BASS_FREQ, bass_db, false);
  if (t.treble_on) t.treble = _shelf_coeffs(samplerate, TREBLE_FREQ, treble_db, true);
  return t;
}

Eq16Tuning eq16_tuning(const EffectSettings& settings, int samplerate) noexcept {
  Eq16Tuning t;
  for (std::size_t i = 0; i < EQ16_BANDS.size(); ++i) {
    const double db = settings.value(i);
    t.on[i] = db != 0.0 && band_usable(EQ16_BANDS[i], samplerate);
    if (t.on[i]) t.bands[i] = _peaking_coeffs(samplerate, EQ16_BANDS[i], db, EQ16_Q);
  }
  return t;
}

void _biquad_process(std::span<float> x, const Coeffs& coeffs, BiquadState& z) noexcept {
  const auto [b0, b1, b2, a1, a2] = coeffs;
  double x1 = z[0], x2 = z[1], y1 = z[2], y2 = z[3];
  for (float& sample : x) {
    const double xi = sample;
    const double yi = b0 * xi + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    sample = static_cast<float>(yi);
    x2 = x1;
    x1 = xi;
    y2 = y1;
    y1 = yi;  // the double, not the stored float
  }
  z = {x1, x2, y1, y2};
}

// The treble shelf filters the bass shelf's output; a skipped shelf keeps its memory.
void _eq_process(ChannelState& state, std::span<float> samples, const EqTuning& tuning) noexcept {
  if (tuning.bass_on) _biquad_process(samples, tuning.bass, state.eq_bass_z);
  if (tuning.treble_on) _biquad_process(samples, tuning.treble, state.eq_treble_z);
}

// Active bands in series, lowest centre first.
void _eq16_process(ChannelState& state, std::span<float> samples, const Eq16Tuning& tuning) noexcept {
  for (std::size_t i = 0; i < EQ16_BANDS.size(); ++i) {
    if (tuning.on[i]) _biquad_process(samples, tuning.bands[i], state.eq16_z[i]);
  }
}

}  // namespace tvx::audio_effects
