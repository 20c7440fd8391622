// The workspace import command on a 5,000-cue workspace made by
// tests/import/make_import_cases.py: choosing nothing (the path is given), reading and
// converting beside the event loop, making the lists through the hooks (target: at
// most 2 s end to end), and the longest gap between two turns of the event loop while
// it runs (target: at most 200 ms), measured by a 5 ms timer.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "import/report.h"
#include "session/show_prompts.h"
#include "session/workspace_import.h"

namespace tvx {
namespace {

namespace fs = std::filesystem;

constexpr int CUES = 5000;

class NoPrompts final : public ShowPrompts {
 public:
  int ask(const ShowQuestion&) override { return 1; }  // no media folder
  void message(ShowQuestion::Icon, const QString&, const QString&) override {}
  QString open_file(const QString&, const QString&, const QString&) override { return {}; }
  QString save_file_with_suffix(const QString&, const QString&, const QString&, const QString&) override { return {}; }
  QString existing_folder(const QString&, const QString&) override { return {}; }
  std::optional<BundleNames> bundle_names(const BundleNames&) override { return std::nullopt; }
};

const fs::path& workspace_file() {
  static const fs::path file = [] {
    const fs::path made = fs::temp_directory_path() / "tvx-bench-workspace-import";
    fs::remove_all(made);
    fs::create_directories(made);
    const fs::path out = made / "show.qlab5";
    const std::string command = "python3 '" + std::string(TVX_IMPORT_CASES_SCRIPT) + "' --cues " +
                                std::to_string(CUES) + " '" + out.string() + "'";
    if (std::system(command.c_str()) != 0) std::abort();
    return out;
  }();
  return file;
}

void BM_WorkspaceImportEndToEnd(benchmark::State& state) {
  NoPrompts prompts;
  const QString path = QString::fromStdString(workspace_file().string());
  double worst_gap_ms = 0;
  for (auto _ : state) {
    std::size_t cues = 0;
    WorkspaceImportHooks hooks;
    hooks.prompts = &prompts;
    hooks.create_list = [&](const std::string&, const std::string&, const CueVector& list) {
      cues += list.size();
      return true;
    };
    hooks.run_off_gui = run_beside_event_loop;
    QElapsedTimer since;
    since.start();
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
      worst_gap_ms = std::max(worst_gap_ms, since.nsecsElapsed() / 1e6);
      since.restart();
    });
    tick.start();
    const auto res = import_workspace(hooks, path, QString());
    tick.stop();
    if (!res || cues != static_cast<std::size_t>(CUES)) state.SkipWithError("the import lost cues");
  }
  state.counters["cues"] = CUES;
  state.counters["worst_gui_gap_ms"] = worst_gap_ms;
}
BENCHMARK(BM_WorkspaceImportEndToEnd)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace tvx

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
