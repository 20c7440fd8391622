// Cost of each audio effect on one channel's block of 1024 frames at 48000 Hz, as
// the render chain pays it: the settings copied from the cue's live control, then
// apply_effect in place. Targets per block: 0.05 ms for the two-band equaliser, the
// compressor and the delay, 0.25 ms for the sixteen-band equaliser and the reverb.
#include "audio/effects/audio_effects.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace tvx::audio_effects;

constexpr int kRate = 48000;
constexpr std::size_t kFrames = 1024;

EffectSettings settings_for(int which) {
  std::vector<std::pair<std::string, double>> params;
  switch (which) {
    case 0: return EffectSettings::from_cue(true, EQ, decltype(params){{"bass", 6.0}, {"treble", -4.0}});
    case 1:
      for (int i = 0; i < 16; ++i) params.emplace_back("band" + std::to_string(i), i % 2 ? 6.0 : -6.0);
      return EffectSettings::from_cue(true, EQ16, params);
    // Loud input below: the envelope stays over the threshold, the costly case.
    case 2: return EffectSettings::from_cue(true, COMPRESSOR, decltype(params){{"threshold", -30.0}});
    case 3: return EffectSettings::from_cue(true, REVERB, decltype(params){{"size", 80.0}, {"mix", 40.0}});
    default: return EffectSettings::of(true, DELAY);
  }
}

void BM_AudioEffect(benchmark::State& state) {
  const EffectSettings settings = settings_for(static_cast<int>(state.range(0)));
  state.SetLabel(std::string(EFFECT_DEFS[static_cast<std::size_t>(settings.kind())].type));
  EffectControl control(settings);
  ChannelState channel(kRate);

  // A few seconds of noise, so that lines and filters work on changing material.
  std::mt19937 gen(1);
  std::uniform_real_distribution<float> u(-0.5f, 0.5f);
  std::vector<float> source(kFrames * 256);
  for (auto& v : source) v = u(gen);
  std::vector<float> block(kFrames);

  EffectSettings current;
  std::size_t offset = 0;
  for (auto _ : state) {
    // The copy (4 kB, tens of nanoseconds) stands for the render chain filling the block.
    std::copy_n(source.begin() + static_cast<long>(offset), kFrames, block.begin());
    offset = (offset + kFrames) % source.size();
    control.read(current);
    benchmark::DoNotOptimize(apply_effect(channel, block, current));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(kFrames));
}

BENCHMARK(BM_AudioEffect)->ArgName("effect")->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
