// The preferences window offscreen, with every page built so far:
// - BM_PreferencesOpen: from the construction of the window until it is exposed, then
//   closed by Cancel; target at most 300 ms with all twelve tabs;
// - BM_PreferencesApplyUnchanged: Apply with nothing changed, without the file write
//   (over a snapshot, whose save writes nothing); target at most 20 ms.
#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <benchmark/benchmark.h>

#include "bench_app.h"

#include "core/settings.h"
#include "support/scripted_prompts.h"
#include "ui/preferences/settings_dialog.h"

namespace tvx {
namespace {

// Until the window is exposed, at most ten seconds.
bool wait_exposed(QWidget& widget) {
  QElapsedTimer clock;
  clock.start();
  while (!(widget.windowHandle() && widget.windowHandle()->isExposed())) {
    if (clock.elapsed() > 10000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

ui::PreferencesServices services(test::ScriptedPrompts& prompts, Settings& settings) {
  static const bool registered = [] {
    ui::register_preferences_pages();
    return true;
  }();
  (void)registered;
  return ui::PreferencesServices(prompts, settings);
}

void BM_PreferencesOpen(benchmark::State& state) {
  ensure_app();
  test::ScriptedPrompts prompts;
  auto settings = Settings::get().instantane();
  for (auto _ : state) {
    auto* dialog = new ui::SettingsDialog(services(prompts, *settings));
    dialog->show();
    if (!wait_exposed(*dialog)) state.SkipWithError("the window was not exposed");
    dialog->reject();
    delete dialog;
  }
  state.counters["tabs"] = static_cast<double>(ui::preferences_pages().builders().size());
}
BENCHMARK(BM_PreferencesOpen)->Unit(benchmark::kMillisecond);

void BM_PreferencesApplyUnchanged(benchmark::State& state) {
  ensure_app();
  test::ScriptedPrompts prompts;
  auto settings = Settings::get().instantane();
  ui::SettingsDialog dialog(services(prompts, *settings));
  dialog.show();
  for (auto _ : state) {
    if (!dialog._apply_changes()) state.SkipWithError("apply failed");
  }
  dialog.reject();
}
BENCHMARK(BM_PreferencesApplyUnchanged)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx
