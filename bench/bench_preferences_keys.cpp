// The keyboard shortcuts tab of the preferences, offscreen:
// - BM_ShortcutsTabBuild: building the tab with every action of the table (a key
//   editor, the MIDI text, the learn toggle and the clear button per row, then the
//   duplicate check); target at most 30 ms of the window's opening.
#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_app.h"

#include "core/settings.h"
#include "midi/midi_input_hub.h"
#include "shortcuts/action_table.h"
#include "support/scripted_prompts.h"
#include "ui/preferences/settings_dialog.h"
#include "ui/preferences_protocols/midi_pages.h"

namespace tvx {
namespace {

void BM_ShortcutsTabBuild(benchmark::State& state) {
  ensure_app();
  test::ScriptedPrompts prompts;
  auto settings = Settings::get().instantane();
  ui::PreferencesPages none;
  ui::PreferencesServices services(prompts, *settings);
  services.pages = &none;
  ui::SettingsDialog dialog(std::move(services));
  HubMidi hub;
  hub.lister = [] { return std::vector<std::string>{}; };
  ui::PreferencesContext context{*settings, prompts, dialog};
  ui::MidiPagesSources sources;
  sources.hub = &hub;
  for (auto _ : state) {
    auto page = std::make_unique<ui::ShortcutsPage>(context, sources);
    delete page->widget();
  }
  state.counters["actions"] = static_cast<double>(shortcuts::ACTIONS().size());
}
BENCHMARK(BM_ShortcutsTabBuild)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx
