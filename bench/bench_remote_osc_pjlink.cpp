// The OSC and PJLink tabs of the collaborator's routing window, on the real dialog shown
// offscreen on each tab in turn: a host state that changes every one of the six OSC
// patches and ten PJLink slots reloads both tables whole (every cell of every row); a
// change of the host's address list also refills every interface choice.
#include <QCoreApplication>
#include <QTabWidget>

#include <string>

#include <benchmark/benchmark.h>

#include "bench_app.h"
#include "bench_routing_machine.h"
#include "cowork/routing_state.h"
#include "ui/remote_routing/routing_dialog.h"

namespace tvx {
namespace {

using ui::CoworkRoutingDialog;

// Every OSC patch and PJLink slot renamed, moved to another destination and port, a
// bank and a passcode flag changed; with `interfaces`, the address list too.
Json every_row_changed(const Json& state, bool interfaces) {
  Json next = state;
  int n = 0;
  for (Json& patch : next["osc_patches"]) {
    patch["name"] = "Console " + std::to_string(++n);
    patch["destination"] = "10.0.0." + std::to_string(20 + n);
    patch["port"] = 9000 + n;
    patch["passcode_set"] = n % 2 == 0;
  }
  for (Json& target : next["pjlink_targets"]) {
    target["name"] = "VP salle " + std::to_string(++n);
    target["destination"] = "10.0.1." + std::to_string(n);
    target["port"] = 4352 + n;
    target["password_set"] = n % 2 == 1;
  }
  if (interfaces) next["osc_interfaces"] = Json::array({"10.0.0.2", "192.168.1.10", "172.16.0.4"});
  return next;
}

// arg 0: rows only; 1: the host's addresses changed too.
void BM_RemoteOscPjlinkLoad(benchmark::State& state) {
  ensure_app();
  LargeMachine machine;
  const Json first = collect_routing_state(machine.settings);
  const Json second = every_row_changed(first, state.range(0) == 1);
  CoworkRoutingDialog dialog;
  dialog.show();
  QCoreApplication::processEvents();
  dialog.refresh(first);
  QCoreApplication::processEvents();
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    dialog.refresh(flip ? second : first);
    state.PauseTiming();
    // The tab shown alternates, so each table is loaded while shown and while hidden.
    dialog.tabs()->setCurrentIndex(flip ? 2 : 3);
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  if (dialog.reload_pending()) state.SkipWithError("a reload was deferred");
}
BENCHMARK(BM_RemoteOscPjlinkLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx
