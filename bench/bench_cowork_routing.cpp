// The host's routing as collaborators receive it and change it: the routing state of
// a large machine (10 video outputs, 10 surfaces with 16 x 16 warp grids, 8 audio
// outputs), its serialised size, and one surface update as a warp drag sends it,
// checked, applied and saved to the settings file with the system's secret store.
#include <filesystem>

#include <benchmark/benchmark.h>

#include "bench_routing_machine.h"
#include "core/settings.h"
#include "cowork/routing_ops.h"
#include "cowork/routing_state.h"

namespace tvx {
namespace {

namespace fs = std::filesystem;

void BM_CollectRoutingState(benchmark::State& state) {
  LargeMachine machine(static_cast<std::size_t>(state.range(0)));
  std::size_t size = 0;
  for (auto _ : state) {
    Json routing = collect_routing_state(machine.settings);
    benchmark::DoNotOptimize(routing);
    state.PauseTiming();
    size = routing.dump().size();
    state.ResumeTiming();
  }
  state.counters["serialised_bytes"] = static_cast<double>(size);
}
// Without masks, then with a 512 KiB mask picture on every surface (left out of the state).
BENCHMARK(BM_CollectRoutingState)->Arg(0)->Arg(512 * 1024)->Unit(benchmark::kMillisecond);

// One step of a warp drag: the surface's form as the state gave it, one point moved.
void BM_ApplyUpdateSurface(benchmark::State& state) {
  LargeMachine machine(static_cast<std::size_t>(state.range(0)));
  Json form = collect_routing_state(machine.settings).at("video_surfaces")[3];
  const Json id = form.at("id");
  int step = 0;
  for (auto _ : state) {
    state.PauseTiming();
    form["warp_points"][144] = Json::array({static_cast<double>(step++ % 50), 2.5});
    const std::string text = Json{{"type", "update_surface"}, {"id", id}, {"surface", form}}.dump();
    state.ResumeTiming();
    // As the host receives it: a message text.
    const RoutingResult result = apply_routing_op(machine.settings, Json::parse(text));
    if (!result.applied || result.save_error) state.SkipWithError("update refused or not saved");
  }
  state.counters["settings_file_bytes"] =
      static_cast<double>(fs::file_size(machine.settings.paths().settings_path));
}
// The save writes the whole settings file: the masks make it ten times larger.
BENCHMARK(BM_ApplyUpdateSurface)->Arg(0)->Arg(512 * 1024)->Unit(benchmark::kMillisecond);

// The same update without the save: the check, the build and the swap alone.
void BM_ApplyUpdateSurfaceUnsaved(benchmark::State& state) {
  LargeMachine machine;
  std::unique_ptr<Settings> snapshot = machine.settings.instantane();  // its save writes nothing
  Json form = collect_routing_state(*snapshot).at("video_surfaces")[3];
  const Json id = form.at("id");
  int step = 0;
  for (auto _ : state) {
    state.PauseTiming();
    form["warp_points"][144] = Json::array({static_cast<double>(step++ % 50), 2.5});
    const std::string text = Json{{"type", "update_surface"}, {"id", id}, {"surface", form}}.dump();
    state.ResumeTiming();
    if (!apply_routing_op(*snapshot, Json::parse(text)).applied) state.SkipWithError("update refused");
  }
}
BENCHMARK(BM_ApplyUpdateSurfaceUnsaved)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx
