// Saving and opening a 10,000-cue show file, the way the save command and the open
// command do it (atomic write with fsync; parse and read back).
#include <filesystem>

#include <benchmark/benchmark.h>

#include "core/models/cue_media.h"
#include "core/project.h"

namespace tvx {
namespace {

namespace fs = std::filesystem;

// A show-like mix over two lists: every kind in turn, with names and envelopes.
Project make_show(int count) {
  Project project;
  auto second = std::make_shared<CueList>();
  project.cuelists.set("acte2", second);
  for (int i = 0; i < count; ++i) {
    const auto& [kind, factory] = CUE_TYPE_MAP[static_cast<std::size_t>(i) % CUE_TYPE_MAP.size()];
    CuePtr cue = create_cue(kind);
    cue->name = "Cue " + std::to_string(i);
    if (auto* media = dynamic_cast<MediaFileFields*>(cue.get())) {
      media->file_path = "/shows/media/son_" + std::to_string(i) + ".wav";
      media->volume_env.set({{0.0, -90.0}, {1.5, 0.0}, {30.0, -6.0}});
    }
    (i < count / 2 ? project.cuelist() : *second).cues.push_back(std::move(cue));
  }
  return project;
}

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
BENCHMARK(BM_OpenShow)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx
