// The host's routing as collaborators receive it and change it: the routing state of
// a large machine (10 video outputs, 10 surfaces with 16 x 16 warp grids, 8 audio
// outputs), its serialised size, and one surface update as a warp drag sends it,
// checked, applied and saved to the settings file with the system's secret store.
#include <filesystem>

#include <benchmark/benchmark.h>

#include "core/settings.h"
#include "cowork/inventory.h"
#include "cowork/routing_ops.h"
#include "cowork/routing_state.h"
#include "platform/secret_store_linux.h"

namespace tvx {
namespace {

namespace fs = std::filesystem;

struct LargeMachine {
  // `mask_bytes`: the Base64 mask picture of every surface, none when 0.
  explicit LargeMachine(std::size_t mask_bytes = 0) {
    fs::create_directories(folder);
    set_screen_provider([] {
      return Json::parse(R"([{"index": 0, "name": "HDMI-1", "w": 1920, "h": 1080},
                             {"index": 1, "name": "DP-1", "w": 1920, "h": 1080}])");
    });
    settings.video_outputs.clear();
    settings.video_surfaces.clear();
    settings.audio_outputs.clear();
    for (int i = 0; i < 10; ++i) {
      auto output = std::make_shared<VideoOutput>();
      output->name = "Sortie " + std::to_string(i + 1);
      output->screen_index = i % 2;
      settings.video_outputs.push_back(output);
      auto surface = std::make_shared<VideoSurface>();
      surface->name = "Surface " + std::to_string(i + 1);
      surface->output_id = output->id;
      surface->warp_enabled = true;
      surface->warp_cols = MAX_WARP_CELLS;
      surface->warp_rows = MAX_WARP_CELLS;
      surface->warp_force = 0.4;
      surface->spherize(surface->warp_force);  // 289 points off the flat grid
      surface->masque_image = std::string(mask_bytes, 'A');
      settings.video_surfaces.push_back(surface);
    }
    for (int i = 0; i < 8; ++i) {
      auto output = std::make_shared<AudioOutput>();
      output->name = "Sortie audio " + std::to_string(i + 1);
      output->num_channels = 8;
      for (int ch = 1; ch <= 8; ++ch) output->channel_names[ch] = "Canal " + std::to_string(ch);
      settings.audio_outputs.push_back(output);
    }
    for (int ch = 1; ch <= PATCH_CHANNELS; ++ch) {
      settings.audio_patch[static_cast<std::size_t>(ch - 1)] = {{settings.audio_outputs[0]->id, 1 + (ch - 1) % 8}};
    }
    settings.pjlink_targets[0]->password = "projecteur";
    (void)settings.save();
  }
  ~LargeMachine() {
    set_screen_provider(nullptr);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  fs::path folder = default_settings_paths().app_data / ("bench-routing-" + new_uuid4());
  Settings settings{SettingsPaths::for_data_dir(folder), platform::make_secret_store(folder, {.use_keyring = false})};
};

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
