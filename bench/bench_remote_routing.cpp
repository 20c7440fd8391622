// A collaborator's routing window receiving the host's routing state of a large machine
// (bench_routing_machine.h): the change flags of an echo during a warp drag (the state
// read, defaults applied, seven deep comparisons, the changed surface copied into the
// mirror), and a refresh that reloads every part the window shows, on the real dialog,
// shown offscreen.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench_app.h"
#include "bench_routing_machine.h"
#include "cowork/routing_state.h"
#include "ui/remote_routing/routing_dialog.h"
#include "ui/remote_routing/routing_mirror.h"

namespace tvx {
namespace {

using ui::CoworkRoutingDialog;
using ui::RoutingMirror;

// The state of `machine` with one warp point of surface 3 moved, as the echo of one
// step of a drag.
Json dragged(const Json& state, int step) {
  Json moved = state;
  moved["video_surfaces"][3]["warp_points"][144] = Json::array({static_cast<double>(step % 50), 2.5});
  return moved;
}

void BM_RemoteRoutingChangeFlags(benchmark::State& state) {
  LargeMachine machine;
  const Json routing = collect_routing_state(machine.settings);
  // Two steps of the drag in turn, made beforehand: the bench copies nothing itself.
  const Json echoes[2] = {dragged(routing, 1), dragged(routing, 2)};
  RoutingMirror mirror = ui::read_routing_state(routing).value();
  int step = 0;
  for (auto _ : state) {
    const std::optional<ui::RoutingChanges> changed = ui::take_routing_state(mirror, echoes[++step % 2]);
    if (!changed || !changed->surfaces || changed->outputs || changed->audio_outputs) {
      state.SkipWithError("wrong change flags");
    }
  }
  state.counters["state_bytes"] = static_cast<double>(routing.dump().size());
}
BENCHMARK(BM_RemoteRoutingChangeFlags)->Unit(benchmark::kMicrosecond);

// Every part changed: outputs renamed, the server moved, the names of the patch and
// the PJLink slots changed, alternately.
void BM_RemoteRoutingFullReload(benchmark::State& state) {
  ensure_app();
  LargeMachine machine;
  const Json first = collect_routing_state(machine.settings);
  Json second = first;
  for (Json& output : second["video_outputs"]) output["name"] = output["name"].get<std::string>() + " bis";
  for (Json& surface : second["video_surfaces"]) surface["name"] = surface["name"].get<std::string>() + " bis";
  for (Json& output : second["audio_outputs"]) output["name"] = output["name"].get<std::string>() + " bis";
  second["patch_names"]["1"] = "Voix";
  second["osc_interfaces"] = Json::array({"10.0.0.2"});
  second["osc_server_port"] = 9000;
  second["pjlink_targets"][0]["name"] = "Lointain";
  CoworkRoutingDialog dialog;
  dialog.show();
  QCoreApplication::processEvents();
  dialog.refresh(first);
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    dialog.refresh(flip ? second : first);
  }
  if (dialog.reload_pending()) state.SkipWithError("a reload was deferred");
}
BENCHMARK(BM_RemoteRoutingFullReload)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx
