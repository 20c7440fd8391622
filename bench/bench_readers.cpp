// The readers under large input: each must take time linear in its size. SubRip
// import of one long line of digits and of a many-cue subtitle file; opening a show
// whose one cue holds a huge fader map.
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "core/models/cue_control.h"
#include "core/project.h"
#include "core/srt_import.h"

namespace tvx {
namespace {

namespace fs = std::filesystem;

void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

void BM_SrtDigitLine(benchmark::State& state) {
  const fs::path path = fs::temp_directory_path() / "tvx-bench-digits.srt";
  write(path, std::string(static_cast<std::size_t>(state.range(0)), '7') + "\n");
  for (auto _ : state) benchmark::DoNotOptimize(parse_srt(read_subtitle_file(path)).size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
  fs::remove(path);
}
BENCHMARK(BM_SrtDigitLine)->Arg(512 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

void BM_SrtImport(benchmark::State& state) {
  const fs::path path = fs::temp_directory_path() / "tvx-bench-cues.srt";
  std::string text;
  for (int i = 0; i < state.range(0); ++i) {
    const int s = i * 3;
    text += std::to_string(i + 1) + "\n" + _fmt_ts(s) + " --> " + _fmt_ts(s + 2) + "\n<i>Réplique " +
            std::to_string(i) + "</i>\nseconde ligne\n\n";
  }
  write(path, text);
  for (auto _ : state) {
    const auto group = build_text_group(parse_srt(read_subtitle_file(path)), "Sous-titres");
    benchmark::DoNotOptimize(group->children.size());
  }
  state.counters["bytes"] = static_cast<double>(text.size());
  fs::remove(path);
}
BENCHMARK(BM_SrtImport)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_OpenShowWithHugeMap(benchmark::State& state) {
  const fs::path path = fs::temp_directory_path() / "tvx-bench-map.tvx";
  std::string text = R"({"cuelists": {"main": {"cues": [{"cue_type": "Audio", "id": "a", "faders": {)";
  for (int k = 0; k < state.range(0); ++k) text += (k ? ",\"" : "\"") + std::to_string(k) + "\":-3";
  text += "}}]}}}";
  write(path, text);
  for (auto _ : state) benchmark::DoNotOptimize(Project::load(path).cuelists.size());
  state.counters["bytes"] = static_cast<double>(text.size());
  fs::remove(path);
}
BENCHMARK(BM_OpenShowWithHugeMap)->Arg(50000)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx
