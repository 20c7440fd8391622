// Project commands. Opening a show of 300 audio cues in the main window until it is
// interactive (file read and checked, engine replaced, table shown, preloading
// started; the decoding goes on in the background on the cache's bounded pool):
// target at most 500 ms. One undo step of a 2,000-cue list (the snapshot pushed and
// the rest state taken), and an undo restore of it: target at most 30 ms each.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <QApplication>
#include <benchmark/benchmark.h>

#include "audio/players/audio_engine.h"
#include "audio/backends/backend_offline.h"
#include "bench_app.h"
#include "bench_show.h"
#include "core/models/cue_media.h"
#include "core/models/json_values.h"
#include "core/settings.h"
#include "support/audio_media.h"
#include "support/audio_player_fixture.h"
#include "support/test_files.h"
#include "ui/shell/main_window.h"
#include "support/scripted_prompts.h"
#include "ui/toolkit/prompts.h"
#include "session/undo_history.h"

namespace tvx::ui {
namespace {

int process_threads() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Threads:", 0) == 0) return static_cast<int>(parse_integer(line.substr(8)).value_or(0));
  }
  return 0;
}

void BM_OpenShowOf300AudioCues(benchmark::State& state) {
  ensure_app();
  testing::TempFolder folder("tvx-bench-open-audio");
  Project show;
  constexpr int FILES = 60;
  for (int f = 0; f < FILES; ++f) {
    testing::make_float_wav(folder, "a" + std::to_string(f) + ".wav", 48000 * 3, 2, 48000,
                            [f](std::size_t i, int) { return 0.1f * std::sin(0.01f * static_cast<float>(i * (f + 1))); });
  }
  for (int i = 0; i < 300; ++i) {
    auto cue = std::make_shared<AudioCue>();
    cue->name = "Son " + std::to_string(i);
    cue->file_path = "a" + std::to_string(i % FILES) + ".wav";  // relative, as in a bundle
    show.cuelist().cues.push_back(cue);
  }
  show.save(folder / "show.tvx");
  const QString path = QString::fromStdString((folder / "show.tvx").string());
  const auto settings = testing::make_settings({{-1, 2}}, {{1, 0, 1}, {2, 0, 2}});
  test::ScriptedPrompts prompts;
  int threads_after = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto open_show = std::make_unique<OpenShow>(prompts, Settings::get());
    MainWindowServices services{open_show->prompts(), Settings::get()};
    services.close_midi_inputs = [] {};
    open_show->session_services.make_engines = [settings] {
      AudioEngine::Options options;
      options.settings = [settings] { return std::shared_ptr<const SettingsValues>(settings); };
      EngineSet set;
      set.audio = std::make_shared<AudioEngine>(std::make_shared<OfflineAudioBackend>(), options);
      return set;
    };
    auto* window = open_show->open(std::move(services));
    window->show();
    QApplication::processEvents();
    state.ResumeTiming();
    window->_load_project(path);
    QApplication::processEvents();  // the table's layout and first paint: interactive
    state.PauseTiming();
    threads_after = std::max(threads_after, process_threads());
    window->_shutdown_cleanup();
    delete window;
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["threads"] = threads_after;
}
BENCHMARK(BM_OpenShowOf300AudioCues)->Unit(benchmark::kMillisecond)->Iterations(5);

CueList big_list(int count) {
  Project show = bench::make_show(count);
  CueList list;
  for (const auto& [id, l] : show.cuelists) list.cues.insert(list.cues.end(), l->cues.begin(), l->cues.end());
  return list;
}

void BM_UndoStepOf2000Cues(benchmark::State& state) {
  ensure_app();
  CueList list = big_list(2000);
  UndoHistory::Hooks hooks;
  hooks.shown = [&list]() -> CueList& { return list; };
  UndoHistory history(std::move(hooks));
  history.reset();
  for (auto _ : state) {
    history.before_mutation();  // the rest state pushed
    history.commit();           // the list after the edit becomes the rest state
  }
  state.counters["cues"] = static_cast<double>(list.cues.size());
}
BENCHMARK(BM_UndoStepOf2000Cues)->Unit(benchmark::kMillisecond);

void BM_UndoRestoreOf2000Cues(benchmark::State& state) {
  CueList list = big_list(2000);
  const Json snapshot = list.to_dict();
  for (auto _ : state) UndoHistory::restore_into(list, snapshot);
  state.counters["cues"] = static_cast<double>(list.cues.size());
}
BENCHMARK(BM_UndoRestoreOf2000Cues)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx::ui
