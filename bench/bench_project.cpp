// Saving and opening a 10,000-cue show file, the way the save command and the open
// command do it (atomic write with fsync; parse and read back).
#include <filesystem>

#include <benchmark/benchmark.h>

#include "bench_show.h"
#include "core/project.h"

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

}  // namespace
}  // namespace tvx
