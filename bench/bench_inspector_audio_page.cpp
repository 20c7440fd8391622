// The audio page of a playing cue in the main window, the audio engine on the offline
// device with a thread pulling its blocks as a running device does:
// - BM_AudioPageFaderStep: one step of the master fader, from the slider's change to
//   the return of the engine call, on the GUI thread (the page writes the cue, the
//   window records the edit, the engine takes the new levels); target at most 0.3 ms.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <QApplication>
#include <benchmark/benchmark.h>

#include "bench_app.h"

#include "core/models/cue_media.h"
#include "support/audio_player_fixture.h"
#include "support/quiet_settings.h"
#include "support/scripted_prompts.h"
#include "ui/inspector/focus_wheel.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector/mixer_section.h"
#include "ui/inspector_media/audio_page.h"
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

void BM_AudioPageFaderStep(benchmark::State& state) {
  ensure_app();
  set_theme("dark");
  register_media_pages();
  tvx::testing::OfflineEngine offline(tvx::testing::make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}}));
  offline.add_file("/show/tone.wav", tvx::testing::make_audio(48000 * 60, 2, 48000, [](std::size_t k, int) {
                     return 0.1f * static_cast<float>((k % 100) / 100.0);
                   }));
  offline.warm_up();
  tvx::testing::DevicePump device(offline.backend);

  test::ScriptedPrompts prompts;
  MainWindowServices services{prompts, quiet_window_settings()};
  services.close_midi_inputs = [] {};
  services.make_engines = [&offline] {
    EngineSet set;
    set.audio = offline.engine;
    return set;
  };
  services.panels.inspector = [&prompts](ShowSession& session) { return make_inspector_panel(session, prompts); };
  auto* window = new MainWindow(std::move(services));
  window->resize(1600, 900);
  window->show();
  auto cue = std::make_shared<AudioCue>();
  cue->file_path = "/show/tone.wav";
  cue->faders = {{"1", 0.0}, {"2", 0.0}};
  window->cuelist()->cues.push_back(cue);
  window->cuelist()->_renumber();
  QApplication::processEvents();
  auto* panel = dynamic_cast<InspectorPanel*>(window->layout()._inspector.get());
  panel->load_cue(cue->id);
  QApplication::processEvents();
  offline.engine->play(cue, cue->snapshot(), [](const CuePtr&) {}, {});
  offline.streams(cue->id);
  cue->status.store(CueStatus::PLAYING);
  auto* master = dynamic_cast<MixerSection*>(panel->page_widget("_audio_mixer"))->master_sl();

  std::vector<double> times;
  int step = 0;
  for (auto _ : state) {
    const int value = -1 - (step++ % 40);
    const auto t0 = Clock::now();
    master->setValue(value);
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    // The window's listeners that wait for the event loop run between two steps, as
    // between two mouse moves.
    state.PauseTiming();
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["p50_ms"] = percentile(times, 0.50);
  state.counters["p99_ms"] = percentile(times, 0.99);
  state.counters["heard_master_db"] = offline.engine->levels(cue->id)->master_db;
  offline.engine->stop_all(0.0);
  window->_shutdown_cleanup();
  delete window;
  QApplication::processEvents();
}
BENCHMARK(BM_AudioPageFaderStep)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
}  // namespace tvx::ui
