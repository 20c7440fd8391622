// Opening a show of 10,000 cues in the main window until its table is shown: the
// file read and checked, the engine replaced, the table rebuilt and painted.
// Target: at most 1 s.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <QApplication>
#include <benchmark/benchmark.h>

#include "bench_app.h"

#include "bench_show.h"
#include "core/settings.h"
#include "ui/shell/main_window.h"
#include "support/scripted_prompts.h"
#include "ui/toolkit/prompts.h"

namespace tvx::ui {
namespace {

void BM_OpenShowInMainWindow(benchmark::State& state) {
  ensure_app();
  // A folder of its own: saving makes a media folder beside the show.
  const auto folder = std::filesystem::temp_directory_path() / ("tvx-bench-main-window-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto file = folder / "show.tvx";
  {
    Project show = bench::make_show(static_cast<int>(state.range(0)));
    // Every cue in the shown list.
    for (const auto& [id, list] : show.cuelists) {
      if (id != show.main_cuelist_id) {
        show.cuelist().cues.insert(show.cuelist().cues.end(), list->cues.begin(), list->cues.end());
        list->cues.clear();
      }
    }
    show.save(file);
  }
  test::ScriptedPrompts prompts;
  const QString path = QString::fromStdString(file.string());
  for (auto _ : state) {
    state.PauseTiming();
    auto open_show = std::make_unique<OpenShow>(prompts, Settings::get());
    MainWindowServices services{open_show->prompts(), Settings::get()};
    services.close_midi_inputs = [] {};
    auto* window = open_show->open(std::move(services));
    window->show();
    QApplication::processEvents();
    state.ResumeTiming();
    window->_load_project(path);
    QApplication::processEvents();  // the table's layout and first paint
    state.PauseTiming();
    benchmark::DoNotOptimize(window->session().cuelist()->cues.size());
    window->_shutdown_cleanup();
    delete window;
    QApplication::processEvents();
    state.ResumeTiming();
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_OpenShowInMainWindow)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace tvx::ui
