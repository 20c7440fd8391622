// Opening the help windows, on the GUI thread, until the window's table is painted:
// the shortcut help with the whole action table, some keys and MIDI controls set
// (target: at most 50 ms), and the OSC command list over the real control server, on
// loopback and on every interface (the machine's addresses read at each opening)
// (target: at most 30 ms). The program's style sheet applies, as in the program.
// Offscreen:  QT_QPA_PLATFORM=offscreen build/bench/tvx_bench_help
#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "bench_app.h"
#include "core/settings.h"
#include "i18n/i18n.h"
#include "osc/osc_server.h"
#include "platform/secret_store_linux.h"
#include "support/osc_peer.h"
#include "ui/help/osc_commands_dialog.h"
#include "ui/help/shortcut_help_dialog.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/stylesheet.h"

namespace tvx::ui {
namespace {

// Whether the watched widget has been painted since the flag was last cleared.
struct PaintSeen : QObject {
  bool seen = false;
  bool eventFilter(QObject*, QEvent* event) override {
    seen = seen || event->type() == QEvent::Paint;
    return false;
  }
};

// In the program the main window has painted before any help opens: the fonts, the
// style sheet and the widget classes it shares with the help windows are ready. Here
// a stand-in of it paints once per process, so the first opening measured is that
// of a running program, not of a fresh process.
void stand_in_main_window() {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* table = new QTableWidget(3, 3);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) table->setItem(r, c, new QTableWidgetItem(QStringLiteral("Cue")));
  layout->addWidget(new QLabel(QStringLiteral("Torvaline")));
  layout->addWidget(table);
  layout->addWidget(new QPushButton(QStringLiteral("GO")));
  window.resize(1280, 750);
  PaintSeen painted;
  table->viewport()->installEventFilter(&painted);
  window.show();
  while (!painted.seen) QCoreApplication::processEvents(QEventLoop::AllEvents);
  table->viewport()->removeEventFilter(&painted);
}

void prepare() {
  static const bool ready = [] {
    ensure_app();
    set_theme("dark");
    qApp->setStyleSheet(get_stylesheet("dark"));
    stand_in_main_window();
    return true;
  }();
  (void)ready;
}

// Builds with `make`, shows, and turns the event loop until the table has painted: the
// milliseconds it took. The window is then closed and deleted, untimed.
template <class Make>
double open_once(Make make, double* built_ms = nullptr) {
  QElapsedTimer clock;
  clock.start();
  std::unique_ptr<QDialog> dialog = make();
  if (built_ms) *built_ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  QTableWidget* table = dialog->findChild<QTableWidget*>();
  PaintSeen painted;
  table->viewport()->installEventFilter(&painted);
  dialog->show();
  while (!painted.seen) QCoreApplication::processEvents(QEventLoop::AllEvents);
  const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  table->viewport()->removeEventFilter(&painted);
  dialog->hide();
  dialog.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return ms;
}

void report(benchmark::State& state, std::vector<double>& times, std::vector<double>& built) {
  if (times.empty()) return;
  std::sort(built.begin(), built.end());
  state.counters["built_median_ms"] = built[built.size() / 2];
  state.counters["first_ms"] = times.front();  // the program's first opening of it
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times[times.size() / 2];
  state.counters["p90_ms"] = times[times.size() * 9 / 10];
  state.counters["max_ms"] = times.back();
}

void BM_HelpOpenShortcuts(benchmark::State& state) {
  prepare();
  i18n::set_language(state.range(0) == 0 ? "fr" : "en");
  SettingsValues settings;
  settings.shortcuts.set("go", "Space;F5");
  settings.shortcuts.set("stop_all", "Escape;Ctrl+Backspace");
  for (const char* id : {"go", "stop_all", "pause", "next_cue", "prev_cue"}) {
    settings.midi_shortcuts.set(id, Json{{"type", "note"}, {"number", 36}, {"channel", 10}});
  }
  HelpWindowLinks links;
  links.open_settings = [](const std::string&) {};
  links.show_osc_help = [] {};
  links.show_help_dialog = [] {};
  std::vector<double> times, built;
  for (auto _ : state) {
    double made = 0;
    const double ms = open_once([&] { return std::make_unique<RaccourcisDialog>(settings, links); }, &made);
    state.SetIterationTime(ms / 1000.0);
    times.push_back(ms);
    built.push_back(made);
  }
  report(state, times, built);
  state.SetLabel(state.range(0) == 0 ? "fr" : "en");
  i18n::set_language(i18n::FRENCH);
}
BENCHMARK(BM_HelpOpenShortcuts)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_HelpOpenOscList(benchmark::State& state) {
  prepare();
  const bool everywhere = state.range(0) == 1;
  SettingsValues settings;
  settings.osc_server_enabled = true;
  settings.osc_tcp_enabled = true;
  settings.osc_server_port = test::free_server_port();
  settings.osc_server_interface = everywhere ? "0.0.0.0" : "127.0.0.1";
  OscServer server;
  server.start(settings.osc_server_interface, settings.osc_server_port, true);
  if (!server.is_running()) {
    state.SkipWithError("the control server did not start");
    return;
  }
  HelpWindowLinks links;
  links.open_settings = [](const std::string&) {};
  std::vector<double> times, built;
  for (auto _ : state) {
    double made = 0;
    const double ms =
        open_once([&] { return std::make_unique<OscDialog>(osc_list_state(settings, &server), links); }, &made);
    state.SetIterationTime(ms / 1000.0);
    times.push_back(ms);
    built.push_back(made);
  }
  server.stop();
  report(state, times, built);
  state.SetLabel(everywhere ? "0.0.0.0" : "127.0.0.1");
}
BENCHMARK(BM_HelpOpenOscList)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
}  // namespace tvx::ui

int main(int argc, char** argv) {
  std::string folder = (std::filesystem::temp_directory_path() / "tvx-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) return 2;
  setenv("TVX_DATA_DIR", folder.c_str(), 1);
  tvx::platform::install_secret_store();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  tvx::close_app();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
