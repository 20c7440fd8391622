// The diagnostic archive:
//  - the whole export as the main window starts it (the machine's request, its screens,
//    sound devices and secrets), of five logs of 50 MB each: from the start to the
//    message on the GUI thread, and the GUI thread's longest stall meanwhile (the gap
//    between two ticks of a 1 ms timer on it, less the millisecond);
//  - the redaction alone, over log text cut in pieces of whole lines as the export
//    feeds it, with one line in ten holding something to hide (a path, an address, a
//    key...), and with every line holding one;
//  - one log line of many escaped quoted secrets, as a peer's text can make it.
// build/bench/tvx_bench --benchmark_filter='BM_Diagnostic'
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <QCoreApplication>
#include <QTimer>

#include "gui_ticks.h"
#include "bench_app.h"
#include "core/models/json_values.h"
#include "core/redaction.h"
#include "core/settings.h"
#include "diagnostics/diagnostic_export.h"
#include "diagnostics/redaction.h"
#include "ui/shell/diagnostic_command.h"

namespace tvx::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t LOG_BYTES = std::size_t{50} << 20;

double ms_between(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// Log lines as the program writes them, one in `every` with something to redact.
std::string log_text(std::size_t bytes, unsigned seed, unsigned every = 10) {
  std::mt19937 random(seed);
  const std::vector<std::string> plain = {
      "[AudioEngine] Sortie « Sortie LR » ouverte sur le périphérique 1001 (48000 Hz, 256 trames)",
      "[Playback] GO cue 12.5 « Musique d'entrée » (retard 0.8 ms)",
      "[VideoEngine] preload_setup : fenêtre prête pour la cue 14 (1920x1080)",
      "[OscServer] /tvx/go reçu de 192.168.1.20:53000",
      "[MidiInput] Note 60 Ch1 -> action go",
      "[cowork] révision 1842 publiée à 3 collaborateurs",
      "[Qt] QWidget::repaint: Recursive repaint detected",
      "[Timeline] 212 clips placés en 0.4 ms",
  };
  const std::vector<std::string> sensitive = {
      "[Project] ouverture de /home/regisseur/Spectacles/Hamlet/hamlet.tvx",
      "[VideoEngine] flux rtsp://admin:Cam3ra-Pass@10.0.0.5:554/live",
      "[HTTP] réponse {\"token\": \"a81f0c2d9e\", \"ok\": true}",
      "[PJLink] connexion à regie-pc.local avec le mot de passe pjlink-secret-1",
      "[Media] C:\\Users\\regisseur\\Music\\intro.wav introuvable",
  };
  std::string text;
  text.reserve(bytes + 256);
  unsigned second = 0;
  while (text.size() < bytes) {
    ++second;
    text += fmt::format("{:02}:{:02}:{:02} [INFO] ", second / 3600 % 24, second / 60 % 60, second % 60);
    text += random() % every == 0 ? sensitive[random() % sensitive.size()] : plain[random() % plain.size()];
    text += '\n';
  }
  return text;
}

RedactionTerms bench_terms() {
  RedactionTerms terms = diagnostics::machine_redaction_terms(
      {"pjlink-secret-1", "Cam3ra-Pass", std::string(64, 'f'), "mqtt-broker-pw", "onvif-pw-22", "osc-code"});
  terms.user_names.push_back("regisseur");
  terms.host_names.push_back("regie-pc");
  return terms;
}

using Ticks = bench::GuiTicks;

void BM_DiagnosticExport(benchmark::State& state) {
  ensure_app();
  const fs::path root = fs::temp_directory_path() / ("tvx-bench-diag-" + new_uuid4());
  const fs::path logs = root / "logs";
  fs::create_directories(logs);
  for (unsigned i = 0; i < 5; ++i) {
    std::ofstream(logs / fmt::format("tvx_20250101_0{}0000_{}.log", i, 100 + i), std::ios::binary)
        << log_text(LOG_BYTES, i);
  }
  std::vector<double> totals, stalls;
  for (auto _ : state) {
    // As the main window starts it: the request made on the GUI thread.
    const auto start = Clock::now();
    Ticks ticks;
    ticks.from_now();
    diagnostics::ExportRequest request = ui::program_diagnostic_request(Settings::get());
    request.log_dir = logs;
    request.desktop = root / "Bureau";
    request.reveal = nullptr;
    request.terms = bench_terms();
    std::optional<diagnostics::ExportOutcome> outcome;
    QObject context;
    diagnostics::start_export(std::move(request), &context,
                              [&](const diagnostics::ExportOutcome& done) { outcome = done; });
    while (!outcome) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    const double total = ms_between(start, Clock::now());
    const double stall = ticks.stop();
    if (outcome->kind != diagnostics::ExportOutcome::Kind::Created) {
      state.SkipWithError(("export: " + outcome->error).c_str());
      break;
    }
    state.SetIterationTime(total / 1000.0);
    totals.push_back(total);
    stalls.push_back(stall);
    state.counters["archive_MB"] = static_cast<double>(fs::file_size(outcome->archive)) / 1048576.0;
    fs::remove(outcome->archive);
  }
  if (!totals.empty()) {
    state.counters["total_ms_max"] = *std::max_element(totals.begin(), totals.end());
    state.counters["gui_stall_ms_max"] = *std::max_element(stalls.begin(), stalls.end());
    state.counters["input_MB_per_s"] =
        5.0 * static_cast<double>(LOG_BYTES) / 1048576.0 / (*std::min_element(totals.begin(), totals.end()) / 1000.0);
  }
  std::error_code ignored;
  fs::remove_all(root, ignored);
}
BENCHMARK(BM_DiagnosticExport)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_DiagnosticRedaction(benchmark::State& state) {
  const std::string text = log_text(std::size_t{64} << 20, 7, static_cast<unsigned>(state.range(0)));
  const Redactor redactor(bench_terms());
  // Pieces of whole lines of about 1 MiB, as the export's reader cuts them.
  std::vector<std::string_view> pieces;
  for (std::size_t from = 0; from < text.size();) {
    std::size_t end = text.find('\n', std::min(text.size() - 1, from + (std::size_t{1} << 20)));
    end = end == std::string::npos ? text.size() : end + 1;
    pieces.push_back(std::string_view(text).substr(from, end - from));
    from = end;
  }
  std::size_t out = 0;
  for (auto _ : state) {
    for (const std::string_view piece : pieces) out += redactor._redact(piece).size();
  }
  benchmark::DoNotOptimize(out);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DiagnosticRedaction)->ArgName("one_line_in")->Arg(10)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// One log line as a peer's text can make it: many escaped quoted values after a
// secret's name (password=\"x\" ...), each masked, the line read once for all of them.
void BM_DiagnosticLogLineOfQuotedSecrets(benchmark::State& state) {
  std::string line;
  for (std::int64_t i = 0; i < state.range(0); ++i) line += "password=\\\"x\\\" ";
  std::size_t out = 0;
  for (auto _ : state) out += redact_credentials(line).size();
  benchmark::DoNotOptimize(out);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}
BENCHMARK(BM_DiagnosticLogLineOfQuotedSecrets)->ArgName("values")->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx::bench
