// Cost of the envelope on the audio callback: one SourceEnveloppe::gains per block.
#include "core/models/enveloppe_volume.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

constexpr double kDuration = 600.0;  // seconds covered by the points
constexpr double kDt = 1.0 / 48000;

// Points spread over ten minutes with jittered times and random levels; every
// tenth point is silence so that some blocks cross a fade to silence.
tvx::EnvPoints points(int m) {
  if (m == 2) return {{0.0, -60.0}, {kDuration, 6.0}};
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  tvx::EnvPoints pts;
  const double spacing = kDuration / (m - 1);
  for (int i = 0; i < m; ++i) {
    const double t = i * spacing + (i > 0 && i < m - 1 ? (u(rng) - 0.5) * 0.5 * spacing : 0.0);
    pts.push_back({t, i % 10 == 9 ? tvx::DB_SILENCE : -48.0 + 54.0 * u(rng)});
  }
  return pts;
}

void BM_EnveloppeGains(benchmark::State& state) {
  const long frames = state.range(0);
  const int m = static_cast<int>(state.range(1));
  tvx::VolumeEnvField field;
  field.set(points(m));
  tvx::SourceEnveloppe source([&field] { return field.get(); });
  std::vector<float> out(static_cast<std::size_t>(frames));

  // Blocks at positions spread over the whole envelope (and a little past its end).
  std::vector<double> positions;
  for (int i = 0; i < 64; ++i) positions.push_back(-1.0 + i * (kDuration + 2.0) / 63);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(source.gains(positions[i], frames, kDt, out.data()));
    benchmark::ClobberMemory();
    i = (i + 1) % positions.size();
  }
  state.SetItemsProcessed(state.iterations() * frames);
  state.counters["time_per_frame"] = benchmark::Counter(
      static_cast<double>(frames),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_EnveloppeGains)->ArgNames({"frames", "points"})->ArgsProduct({{256, 1024}, {2, 100, 5000}});

}  // namespace
