// Saving and opening a 10,000-cue show file, the way the save command and the open
// command do it (atomic write with fsync; parse and read back).
#include <sys/resource.h>

#include <chrono>
#include <filesystem>

#include <benchmark/benchmark.h>

#include "bench_show.h"
#include "core/project.h"
#include "core/user_file.h"

namespace tvx {
namespace {

namespace fs = std::filesystem;

using bench::make_show;

fs::path bench_file() { return fs::temp_directory_path() / "tvx-bench-show.tvx"; }

void BM_SaveShow(benchmark::State& state) {
  const Project project = make_show(static_cast<int>(state.range(0)));
  for (auto _ : state) project.save(bench_file());
  state.counters["bytes"] = static_cast<double>(fs::file_size(bench_file()));
}
BENCHMARK(BM_SaveShow)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_OpenShow(benchmark::State& state) {
  make_show(static_cast<int>(state.range(0))).save(bench_file());
  for (auto _ : state) {
    Project project = Project::load(bench_file());
    benchmark::DoNotOptimize(project.cuelists.size());
  }
}
BENCHMARK(BM_OpenShow)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The largest ordinary show (MAX_SHOW_CUES cues of the largest ordinary records)
// saved then opened again: the time of each, the file's size against its cap, and the
// process's peak.
void BM_LargestShowSavesAndReopens(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const Project project = bench::make_largest_show();
  double save_s = 0.0, open_s = 0.0;
  std::size_t cues = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    project.save(bench_file());
    const auto saved = Clock::now();
    const Project reopened = Project::load(bench_file());
    open_s = std::chrono::duration<double>(Clock::now() - saved).count();
    save_s = std::chrono::duration<double>(saved - start).count();
    cues = 0;
    reopened.for_each_cue([&cues](const CuePtr&) { ++cues; });
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["save_s"] = save_s;
  state.counters["open_s"] = open_s;
  state.counters["cues"] = static_cast<double>(cues);
  state.counters["file_MB"] = static_cast<double>(fs::file_size(bench_file())) / 1e6;
  state.counters["cap_MB"] = static_cast<double>(MAX_SHOW_FILE_BYTES) / 1e6;
  state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_LargestShowSavesAndReopens)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx
