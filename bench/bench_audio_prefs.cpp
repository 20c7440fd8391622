// The audio tab of the preferences, offscreen:
// - BM_PatchGridShow/4x64: showing the "Patch" subtab with four outputs of 64 channels
//   (2,560 boxes), from the switch until the grid is painted; target at most 50 ms.
#include <QApplication>
#include <QTabWidget>
#include <QTableWidget>
#include <benchmark/benchmark.h>

#include "bench_app.h"

#include "core/settings.h"
#include "support/scripted_prompts.h"
#include "ui/preferences/audio_preferences_page.h"
#include "ui/preferences/settings_dialog.h"

namespace tvx {
namespace {

void patch_grid_show(benchmark::State& state, int outputs, int channels) {
  ensure_app();
  // Declared before the dialog, like pages and services' other sources below, so that it is
  // destroyed after it.
  test::ScriptedPrompts prompts;
  auto settings = Settings::get().instantane();
  settings->audio_outputs.clear();
  for (int n = 0; n < outputs; ++n) {
    auto out = std::make_shared<AudioOutput>();
    out->name = "Sortie " + std::to_string(n + 1);
    out->num_channels = channels;
    settings->audio_outputs.push_back(out);
  }
  ui::PreferencesPages pages;
  pages.add(ui::PreferencesTab::Audio, [](ui::PreferencesContext& c) {
    // The listers return empty lists, so the machine's own audio devices and inputs do not weigh
    // on the figure.
    return std::make_unique<ui::AudioPreferencesPage>(c, [] { return std::vector<AudioDeviceInfo>{}; }, ui::InputListers{[] { return std::vector<std::pair<std::string, std::string>>{}; }, {}, [](double) { return std::vector<std::string>{}; }});
  });
  ui::PreferencesServices services(prompts, *settings);
  // Only a pointer is kept, so pages has to outlive the dialog.
  services.pages = &pages;
  ui::SettingsDialog dialog(std::move(services));
  dialog.show();
  auto& page = static_cast<ui::AudioPreferencesPage&>(*dialog.page(ui::PreferencesTab::Audio));
  for (auto _ : state) {
    // Going back to the first subtab is not timed, but must happen each time: setting the index
    // already shown would switch nothing.
    state.PauseTiming();
    page._subtabs->setCurrentIndex(0);
    QCoreApplication::processEvents();
    state.ResumeTiming();
    page._subtabs->setCurrentIndex(1);
    // repaint() paints before it returns, where update() would only queue the work outside the
    // timed part.
    page._patch_table->viewport()->repaint();
  }
  // One column is not counted as boxes. 4 outputs of 64 channels make 256, so 2,560 boxes are ten
  // per output channel.
  state.counters["boxes"] = static_cast<double>(page._patch_table->rowCount() * (page._patch_table->columnCount() - 1));
  dialog.reject();
}
// Initialising this variable registers the benchmark before main runs; 4 and 64 are passed on as
// outputs and channels.
const auto* registered = benchmark::RegisterBenchmark("BM_PatchGridShow/4x64", patch_grid_show, 4, 64)
                             ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx
