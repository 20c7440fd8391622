// The patch grid of the collaborator's routing window, for 10 patch channels over 64
// physical channels (one host output of 64, or two of 32):
// - the grid built on the real dialog, shown offscreen on its "Audio" tab, with canned
//   host states: a full rebuild (new columns) and a patch-only pass;
// - a click on a box of a real client to the host's patch applied and echoed back
//   into the client's grid, a real host and client in one process on the loopback.
//
// Host and client share the process's GUI thread here; on two machines each has its
// own, so the round trip measured includes the client's work as the host's.
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QTabWidget>
#include <QTableWidget>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_app.h"
#include "core/models/json_reader.h"
#include "core/settings.h"
#include "cowork_bench.h"
#include "routing_bench_pair.h"
#include "session/show_session.h"
#include "support/bare_cowork_window.h"
#include "support/cowork_services.h"
#include "support/net_peers.h"
#include "support/scripted_prompts.h"
#include "ui/cowork/cowork_client_side.h"
#include "ui/cowork/cowork_controller.h"
#include "ui/remote_routing/routing_audio_tab.h"
#include "ui/remote_routing/routing_dialog.h"

namespace tvx {
namespace {

using bench::Clock;
using bench::ms_between;
using bench::ms_since;
using bench::percentile;
using bench::QuietLog;
using bench::run_until;
using bench::stamp;

constexpr int CHANNELS = 64;
constexpr int CLICKS = 200;

// The host's outputs, `outputs` of them sharing the 64 channels, as its routing state
// writes them.
Json outputs_of(int outputs) {
  Json list = Json::array();
  for (int k = 0; k < outputs; ++k) {
    list.push_back(Json{{"id", "out-" + std::to_string(k)},
                        {"name", "Sortie " + std::to_string(k + 1)},
                        {"device_index", 0},
                        {"num_channels", CHANNELS / outputs},
                        {"channel_names", Json{{"1", "Gauche"}, {"2", "Droite"}}}});
  }
  return list;
}

// Each patch channel routed to two physical channels, moved along by `shift`.
Json patch_of(const Json& outputs, int shift) {
  Json patch = Json::object();
  const int per_output = CHANNELS / static_cast<int>(outputs.size());
  for (int row = 0; row < 10; ++row) {
    Json list = Json::array();
    for (int hit : {row + shift, row + 32 + shift}) {
      const int ch = hit % CHANNELS;
      list.push_back(Json{{"output_id", outputs[ch / per_output]["id"]}, {"ch", ch % per_output + 1}});
    }
    patch[std::to_string(row + 1)] = list;
  }
  return patch;
}

Json host_state(const Json& outputs, int shift) {
  Json names = Json::object();
  for (int row = 1; row <= 10; ++row) names[std::to_string(row)] = "Voie " + std::to_string(row);
  return Json{{"audio_devices", Json::array({Json{{"index", 0}, {"name", "Carte"}, {"max_output_channels", CHANNELS}}})},
              {"audio_outputs", outputs},
              {"audio_patch", patch_of(outputs, shift)},
              {"patch_names", names}};
}

// The dialog shown on its audio tab, as a collaborator has it.
struct GridWindow {
  GridWindow() {
    dialog.resize(960, 680);
    dialog.show();
    dialog.tabs()->setCurrentWidget(dialog.audio_tab());
    QCoreApplication::processEvents();
  }
  ui::RoutingAudioTab& tab() { return *dialog.audio_tab(); }
  std::shared_ptr<test::ScriptedPrompts> prompts = std::make_shared<test::ScriptedPrompts>();
  ui::CoworkRoutingDialog dialog{nullptr, ui::RoutingDialogServices{prompts, {}}};
};

void put_percentiles(benchmark::State& state, const std::string& name, const std::vector<double>& ms) {
  state.counters[name + "_p50_ms"] = percentile(ms, 0.50);
  state.counters[name + "_p99_ms"] = percentile(ms, 0.99);
  state.counters[name + "_max_ms"] = percentile(ms, 1.0);
}

// _refresh_patch_grid when the columns changed: every cell widget of the previous grid
// goes and 10 x 65 are made. Emptying the table first is the rebuild's own first step
// for new columns (the function finds no grid to keep); the deleted widgets' deferred
// deletion and the table's next paint are timed apart, and the event loop runs
// between two rebuilds. Arg: 1 output of 64, or 2 of 32.
void BM_RemotePatchGridRebuild(benchmark::State& state) {
  ensure_app();
  GridWindow window;
  const Json outputs = outputs_of(static_cast<int>(state.range(0)));
  window.dialog.refresh(host_state(outputs, 0));
  ui::RoutingAudioTab& tab = window.tab();
  if (tab._patch_table->columnCount() != CHANNELS + 1) return state.SkipWithError("the grid has the wrong columns");
  std::vector<double> rebuild_ms, empty_ms, delete_ms, paint_ms;
  for (auto _ : state) {
    auto t0 = Clock::now();
    tab._patch_table->setRowCount(0);
    empty_ms.push_back(ms_since(t0));
    tab._refresh_patch_grid();
    rebuild_ms.push_back(ms_since(t0));
    state.PauseTiming();
    t0 = Clock::now();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete_ms.push_back(ms_since(t0));
    t0 = Clock::now();
    tab._patch_table->repaint();
    paint_ms.push_back(ms_since(t0));
    // The rest of what the new widgets posted, as the program's event loop runs it
    // between two states: left queued, it would slow every later deletion.
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  if (!tab.patch_box(9, outputs.back()["id"].get<std::string>(), CHANNELS / static_cast<int>(outputs.size()))) {
    state.SkipWithError("the last box is missing");
  }
  put_percentiles(state, "rebuild", rebuild_ms);
  put_percentiles(state, "of_which_emptying", empty_ms);
  put_percentiles(state, "deferred_delete", delete_ms);
  put_percentiles(state, "paint", paint_ms);
}
BENCHMARK(BM_RemotePatchGridRebuild)->Arg(1)->Arg(2)->Iterations(100)->Unit(benchmark::kMillisecond);

// What a collaborator meets when the host's outputs change: a routing state whose
// outputs differ (one of 64 channels, then two of 32, in turn) through the window's
// refresh, which rebuilds the grid with its new columns.
void BM_RemotePatchGridNewOutputs(benchmark::State& state) {
  ensure_app();
  GridWindow window;
  const Json states[] = {host_state(outputs_of(1), 0), host_state(outputs_of(2), 0)};
  window.dialog.refresh(states[1]);
  std::vector<double> refresh_ms, delete_ms, paint_ms;
  int turn = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    window.dialog.refresh(states[turn]);
    refresh_ms.push_back(ms_since(t0));
    state.PauseTiming();
    turn = 1 - turn;
    t0 = Clock::now();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete_ms.push_back(ms_since(t0));
    t0 = Clock::now();
    window.tab()._patch_table->repaint();
    paint_ms.push_back(ms_since(t0));
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  if (window.tab()._patch_table->columnCount() != CHANNELS + 1) state.SkipWithError("the grid has the wrong columns");
  put_percentiles(state, "refresh", refresh_ms);
  put_percentiles(state, "deferred_delete", delete_ms);
  put_percentiles(state, "paint", paint_ms);
}
BENCHMARK(BM_RemotePatchGridNewOutputs)->Iterations(100)->Unit(benchmark::kMillisecond);

// _refresh_patch_grid with the same columns, as a new patch or new names bring: the
// 640 boxes and 10 name fields set again in place. And the dialog's whole refresh for
// a state whose patch alone changed (read, compared, the grid's pass), the two states
// alternating. Arg: 1 output of 64, or 2 of 32.
void BM_RemotePatchGridPatchOnly(benchmark::State& state) {
  ensure_app();
  GridWindow window;
  const Json outputs = outputs_of(static_cast<int>(state.range(0)));
  const Json states[2] = {host_state(outputs, 0), host_state(outputs, 5)};
  window.dialog.refresh(states[0]);
  ui::RoutingAudioTab& tab = window.tab();
  std::vector<double> pass_ms, refresh_ms;
  int n = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    tab._refresh_patch_grid();
    pass_ms.push_back(ms_since(t0));
    t0 = Clock::now();
    window.dialog.refresh(states[++n % 2]);
    refresh_ms.push_back(ms_since(t0));
    state.PauseTiming();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  const Json& first = outputs[0]["id"];
  QCheckBox* moved = tab.patch_box(0, first.get<std::string>(), n % 2 ? 6 : 1);
  if (!moved || !moved->isChecked() || window.dialog.reload_pending()) state.SkipWithError("the last patch is not shown");
  put_percentiles(state, "grid_pass", pass_ms);
  put_percentiles(state, "refresh", refresh_ms);
}
BENCHMARK(BM_RemotePatchGridPatchOnly)->Arg(1)->Arg(2)->Iterations(200)->Unit(benchmark::kMillisecond);

// A real host with two outputs of 32 channels and a real client at "edit", its routing
// window shown on the audio tab.
struct PatchSession {
  PatchSession() {
    Settings& s = Settings::get();
    s.autosave_enabled = false;
    s.osc_server_enabled = false;
    saved_outputs = s.audio_outputs;
    saved_patch = s.audio_patch;
    RecordList<AudioOutput> outputs;
    for (int k = 0; k < 2; ++k) {
      auto output = std::make_shared<AudioOutput>();
      output->name = "Sortie " + std::to_string(k + 1);
      output->num_channels = CHANNELS / 2;
      outputs.push_back(output);
      ids.push_back(output->id);
    }
    s.audio_outputs = outputs;
    for (auto& destinations : s.audio_patch) destinations.clear();
    s.audio_patch[0] = {{ids[0], 1}};
    if (!pair->start(s, "audio_outputs")) {
      error = pair->error;
      return;
    }
    dialog = pair->dialog;
    dialog->tabs()->setCurrentWidget(dialog->audio_tab());
    tab = dialog->audio_tab();
    if (!run_until([&] { return tab->patch_box(9, ids[1], CHANNELS / 2) != nullptr; })) {
      error = "the grid never showed the host's outputs";
    }
  }
  ~PatchSession() {
    pair.reset();
    Settings::get().audio_outputs = saved_outputs;
    Settings::get().audio_patch = saved_patch;
    Settings::get().publish();
  }

  // Whether the client's mirror of the host's patch routes `row` to (output, channel).
  bool echoed(int row, const std::string& output, int channel) const {
    const Json& patch = dialog->mirror()._audio_patch;
    const std::string key = std::to_string(row + 1);
    if (!patch.contains(key)) return false;
    for (const Json& entry : patch[key]) {
      if (entry.is_object() && entry.value("output_id", "") == output && entry.value("ch", 0) == channel) return true;
    }
    return false;
  }

  std::unique_ptr<bench::RoutingBenchPair> pair = std::make_unique<bench::RoutingBenchPair>();
  std::vector<std::string> ids;
  ui::CoworkRoutingDialog* dialog = nullptr;
  ui::RoutingAudioTab* tab = nullptr;
  std::string error;
  RecordList<AudioOutput> saved_outputs;
  decltype(SettingsValues::audio_patch) saved_patch;
};

// 200 clicks, one after the other's echo: 100 boxes ticked (each its own crossing,
// spread over the 10 rows and 64 columns), then the same 100 unticked. A click's time
// runs from the press on the box to the client's mirror holding the host's new patch
// with no patch pending in the tab and the box still showing the click (polled every
// millisecond on the GUI thread's event loop, so up to 1 ms late).
void BM_RemotePatchClickToEcho(benchmark::State& state) {
  ensure_app();
  PatchSession session;
  if (!session.error.empty()) return state.SkipWithError(session.error.c_str());
  ui::RoutingAudioTab& tab = *session.tab;
  int sent = 0;
  QObject::connect(session.dialog, &ui::CoworkRoutingDialog::op_submitted, session.dialog, [&](const Json&) { ++sent; });
  std::vector<double> latency_ms;
  for (auto _ : state) {
    for (int i = 0; i < CLICKS; ++i) {
      const int k = i % (CLICKS / 2);
      const bool tick = i < CLICKS / 2;
      const int row = k % 10;
      const int column = (k * 7 + 1) % CHANNELS;  // 100 distinct crossings with the row
      const std::string& output = session.ids[static_cast<std::size_t>(column / (CHANNELS / 2))];
      const int channel = column % (CHANNELS / 2) + 1;
      QCheckBox* box = tab.patch_box(row, output, channel);
      if (!box || box->isChecked() == tick) return state.SkipWithError("the box is missing or already in that state");
      const QPointF centre = QRectF(box->rect()).center();
      const Clock::rep t0 = stamp();
      send_mouse(*box, QEvent::MouseButtonPress, centre, Qt::LeftButton);
      send_mouse(*box, QEvent::MouseButtonRelease, centre, Qt::NoButton);
      if (!run_until([&] {
            QCheckBox* shown = tab.patch_box(row, output, channel);
            return session.echoed(row, output, channel) == tick && !tab.patch_pending() && shown &&
                   shown->isChecked() == tick;
          })) {
        return state.SkipWithError("the host never echoed a click");
      }
      latency_ms.push_back(ms_between(t0, stamp()));
    }
  }
  state.counters["clicks"] = static_cast<double>(latency_ms.size());
  state.counters["ops_sent"] = sent;
  put_percentiles(state, "click_to_echo", latency_ms);
  state.counters["click_to_echo_p90_ms"] = percentile(latency_ms, 0.90);
}
BENCHMARK(BM_RemotePatchClickToEcho)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx
