// The MIDI and OSC pages of the inspector in the main window, on the GUI thread:
// - BM_MidiPageBankSwitch: the operator picks another console bank, which stores the
//   bank and its first command, rebuilds the command list and the parameter rows and
//   renames the cue; target at most 5 ms.
// - BM_OscPageKeystroke: one character typed, from the field's change to the end of
//   the save and the edit's announcement; argument 0 in the manual address, 1 in a
//   bank command's parameter, which also builds the live preview; target at most 2 ms.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <benchmark/benchmark.h>

#include "bench_app.h"

#include "core/models/cue_messages.h"
#include "core/settings.h"
#include "support/quiet_settings.h"
#include "support/scripted_prompts.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector_control/message_pages.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_layout.h"
#include "ui/toolkit/palette.h"

namespace tvx::ui {
namespace {

using Clock = std::chrono::steady_clock;

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// The main window with its inspector, shown, over an empty show: an edit goes the
// whole way (the window records it and refreshes the table).
struct PageBench {
  PageBench() {
    ensure_app();
    set_theme("dark");
    register_message_pages();
    open_show = std::make_unique<OpenShow>(prompts, quiet_window_settings());
    MainWindowServices services{open_show->prompts(), quiet_window_settings()};
    services.close_midi_inputs = [] {};
    services.panels.inspector = [this](ShowSession& session) { return make_inspector_panel(session, prompts); };
    window = open_show->open(std::move(services));
    window->resize(1600, 900);
    window->show();
    QApplication::processEvents();
    panel = dynamic_cast<InspectorPanel*>(window->layout()._inspector.get());
  }
  ~PageBench() {
    window->_shutdown_cleanup();
    delete window;
    QApplication::processEvents();
  }
  void show(const CuePtr& cue) {
    window->session().cuelist()->cues.push_back(cue);
    window->session().cuelist()->_renumber();
    QApplication::processEvents();
    panel->load_cue(cue->id);
    QApplication::processEvents();
  }

  test::ScriptedPrompts prompts;
  MainWindow* window = nullptr;
  std::unique_ptr<OpenShow> open_show;  // the show the window draws, kept past it
  InspectorPanel* panel = nullptr;
};

void report(benchmark::State& state, const std::vector<double>& times) {
  state.counters["p50_ms"] = percentile(times, 0.50);
  state.counters["p99_ms"] = percentile(times, 0.99);
  state.counters["max_ms"] = *std::max_element(times.begin(), times.end());
}

void BM_MidiPageBankSwitch(benchmark::State& state) {
  PageBench bench;
  bench.show(std::make_shared<MidiCue>());
  auto* banks = dynamic_cast<QComboBox*>(bench.panel->page_widget("_midi_bank_combo"));
  // The SQ bank (seven commands) and the dLive bank, one after the other.
  const int sq = banks->findData(QStringLiteral("ah_sq"));
  const int dlive = banks->findData(QStringLiteral("ah_dlive"));
  std::vector<double> times;
  int step = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    banks->setCurrentIndex(step++ % 2 ? dlive : sq);
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    state.PauseTiming();
    QApplication::processEvents();  // the old rows go, the new ones are laid out
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  report(state, times);
}
BENCHMARK(BM_MidiPageBankSwitch)->Unit(benchmark::kMicrosecond)->Iterations(1000);

void BM_OscPageKeystroke(benchmark::State& state) {
  const bool bank = state.range(0) == 1;
  auto desk = std::make_shared<OscPatch>(7);
  desk->id = "bench-desk";
  desk->name = "Desk";
  desk->destination = "10.0.0.2";
  desk->bank = "eos";
  RecordList<OscPatch>& patches = Settings::get().osc_patches;
  patches.push_back(desk);
  {
    PageBench bench;
    auto cue = std::make_shared<OscCue>();
    if (bank) {
      cue->patch_id = desk->id;
      cue->bank_action = "sub_level";
    }
    bench.show(cue);
    auto* field = dynamic_cast<QLineEdit*>(bench.panel->page_widget(bank ? "_osc_param:level" : "_osc_addr"));
    field->setText(bank ? QStringLiteral("0.") : QStringLiteral("/eos/sub/"));
    std::vector<double> times;
    int step = 0;
    for (auto _ : state) {
      const auto t0 = Clock::now();
      field->insert(QString::number(step++ % 10));
      times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      state.PauseTiming();
      QApplication::processEvents();
      if (field->text().size() > 40) field->setText(bank ? QStringLiteral("0.") : QStringLiteral("/eos/sub/"));
      state.ResumeTiming();
    }
    report(state, times);
  }
  patches.erase(std::remove(patches.begin(), patches.end(), desk), patches.end());
}
BENCHMARK(BM_OscPageKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
}  // namespace tvx::ui
