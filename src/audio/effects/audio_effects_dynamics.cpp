// The compressor-limiter: feed-forward, peak envelope follower, hard knee.
#include "audio/effects/audio_effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tvx::audio_effects {

CompressorTuning compressor_tuning(const EffectSettings& settings, int samplerate) noexcept {
  CompressorTuning t;
  t.threshold_db = settings.value(0);
  t.ratio = std::max(1.0, settings.value(1));
  t.makeup_lin = std::pow(10.0, settings.value(2) / 20.0);
  t.attack_coef = std::exp(-1.0 / (samplerate * (COMP_ATTACK_MS / 1000.0)));
  t.release_coef = std::exp(-1.0 / (samplerate * (COMP_RELEASE_MS / 1000.0)));
  t.threshold_ln = t.threshold_db / 20.0 * std::numbers::ln10;
  t.threshold_lin = std::exp(t.threshold_ln);
  t.slope = -(1.0 - 1.0 / t.ratio);
  return t;
}

// Gain above the threshold: 10^(-(env_db - threshold_db)(1 - 1/ratio) / 20), with
// env_db = 20 log10(env + 1e-9), written with one natural logarithm and one
// exponential, and neither while the envelope stays below the threshold.
void _compressor_process(ChannelState& state, std::span<float> samples, const CompressorTuning& t) noexcept {
  const bool compresses = t.ratio > 1.0;
  double env = state.comp_env;
  for (float& sample : samples) {
    const double xi = sample;
    const double ax = std::abs(xi);
    const double coef = ax > env ? t.attack_coef : t.release_coef;
    env = coef * env + (1.0 - coef) * ax;  // the envelope moves before this sample's gain
    double gain = 1.0;
    if (compresses && env > 0.0) {
      const double level = env + 1e-9;
      if (level > t.threshold_lin) gain = std::exp(t.slope * (std::log(level) - t.threshold_ln));
    }
    sample = static_cast<float>((xi * gain) * t.makeup_lin);
  }
  state.comp_env = env;
}

}  // namespace tvx::audio_effects
