// The reverb (four damped combs in parallel, two allpasses in series) and the
// feedback delay. Both keep their lines in the channel state, so a signal gives the
// same samples however it is cut into blocks.
#include "audio/effects/audio_effects.h"

#include <algorithm>
#include <cmath>

namespace tvx::audio_effects {

namespace {

// Percent to a fraction within [0, 1].
double fraction(double percent) noexcept { return std::max(0.0, std::min(1.0, percent / 100.0)); }

}  // namespace

ReverbTuning reverb_tuning(const EffectSettings& settings) noexcept {
  ReverbTuning t;
  const double size = fraction(settings.value(0));
  t.damping = fraction(settings.value(1));
  t.mix = fraction(settings.value(2));
  t.feedback = 0.7 + size * 0.28;
  // Each comb gains 1 / (1 - feedback) at DC; four of them summed would lift a
  // low note by up to 46 dB at full size. This brings the wet path back to unity.
  t.wet_scale = (1.0 - t.feedback) / 4.0;
  return t;
}

// The six filters run sample by sample in one pass; each depends only on its own
// input and memory, so this equals running each filter over the whole block in turn.
void _reverb_process(ChannelState& state, std::span<float> samples, const ReverbTuning& t) noexcept {
  constexpr std::size_t COMBS = 4;
  constexpr std::size_t ALLPASSES = 2;
  float* comb_buf[COMBS];
  std::size_t comb_len[COMBS], comb_idx[COMBS];
  double store[COMBS];
  for (std::size_t k = 0; k < COMBS; ++k) {
    auto& comb = state.reverb_combs[k];
    comb_buf[k] = comb.buf.data();
    comb_len[k] = comb.buf.size();
    comb_idx[k] = comb.idx;
    store[k] = comb.filterstore;
  }
  float* ap_buf[ALLPASSES];
  std::size_t ap_len[ALLPASSES], ap_idx[ALLPASSES];
  for (std::size_t k = 0; k < ALLPASSES; ++k) {
    auto& allpass = state.reverb_allpasses[k];
    ap_buf[k] = allpass.buf.data();
    ap_len[k] = allpass.buf.size();
    ap_idx[k] = allpass.idx;
  }

  const double damp = t.damping;
  const double undamped = 1.0 - t.damping;
  const double dry_gain = 1.0 - t.mix;
  for (float& sample : samples) {
    const double xi = sample;  // the combs take the dry input as it is
    double wet = 0.0;
    for (std::size_t k = 0; k < COMBS; ++k) {
      float& cell = comb_buf[k][comb_idx[k]];
      const double bufout = cell;
      store[k] = bufout * undamped + store[k] * damp;
      cell = static_cast<float>(xi + store[k] * t.feedback);
      wet += bufout;
      if (++comb_idx[k] >= comb_len[k]) comb_idx[k] = 0;
    }
    wet *= t.wet_scale;
    for (std::size_t k = 0; k < ALLPASSES; ++k) {
      float& cell = ap_buf[k][ap_idx[k]];
      const double bufout = cell;
      cell = static_cast<float>(wet + bufout * REVERB_ALLPASS_FEEDBACK);
      wet = -wet + bufout;
      if (++ap_idx[k] >= ap_len[k]) ap_idx[k] = 0;
    }
    sample = static_cast<float>(xi * dry_gain + wet * t.mix);
  }

  for (std::size_t k = 0; k < COMBS; ++k) {
    state.reverb_combs[k].idx = comb_idx[k];
    state.reverb_combs[k].filterstore = store[k];
  }
  for (std::size_t k = 0; k < ALLPASSES; ++k) state.reverb_allpasses[k].idx = ap_idx[k];
}

DelayTuning delay_tuning(const EffectSettings& settings, int samplerate) noexcept {
  DelayTuning t;
  const double time_ms = std::max(1.0, std::min(DELAY_MAX_MS, settings.value(0)));
  t.feedback = std::max(0.0, std::min(0.95, settings.value(1) / 100.0));
  t.mix = std::max(0.0, std::min(1.0, settings.value(2) / 100.0));
  // In this order: 350 ms at 44100 Hz is just under 15435 samples and truncates to 15434.
  const double wanted = std::trunc((time_ms / 1000.0) * samplerate);
  const double longest = static_cast<double>(delay_line_length(samplerate) - 1);
  t.delay_samples = static_cast<std::size_t>(std::max(1.0, std::min(longest, wanted)));
  return t;
}

// Each step may read what an earlier step of the same block wrote (a delay shorter
// than the block echoes within it), so the loop stays sequential.
void _delay_process(ChannelState& state, std::span<float> samples, const DelayTuning& t) noexcept {
  float* buf = state.delay_buf.data();
  const std::size_t blen = state.delay_buf.size();
  const std::size_t delay = t.delay_samples;  // 1 to blen - 1, from this state's rate
  const double dry_gain = 1.0 - t.mix;
  std::size_t idx = state.delay_idx;
  for (float& sample : samples) {
    const std::size_t read_idx = idx >= delay ? idx - delay : idx + blen - delay;
    const double delayed = buf[read_idx];
    const double xi = sample;
    buf[idx] = static_cast<float>(xi + delayed * t.feedback);
    sample = static_cast<float>(xi * dry_gain + delayed * t.mix);
    if (++idx >= blen) idx = 0;
  }
  state.delay_idx = idx;
}

}  // namespace tvx::audio_effects
