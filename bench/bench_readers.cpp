// The readers under large input: each must take time linear in its size. SubRip
// import of one long line of digits and of a many-cue subtitle file; opening a show
// whose one cue holds a huge fader map. Each reader at its size cap, with the content
// that costs it most memory (the peak resident size is reported; run one case per
// process: --benchmark_filter=BM_ReaderAtCap/0 ... /2).
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "bench_show.h"
#include "core/models/cue_control.h"
#include "core/models/json_reader.h"
#include "core/project.h"
#include "core/settings.h"
#include "core/srt_import.h"
#include "core/user_file.h"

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
// The longer line with its newline is the largest subtitle file a reading accepts.
BENCHMARK(BM_SrtDigitLine)
    ->Arg(512 << 10)
    ->Arg(static_cast<std::int64_t>(MAX_SUBTITLE_FILE_BYTES) - 1)
    ->Unit(benchmark::kMillisecond);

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

// Text of `bytes` at most: head, then `unit` repeated, then tail.
std::string filled(std::string_view head, std::string_view unit, std::string_view tail, std::size_t bytes) {
  std::string text(head);
  const std::size_t room = bytes - head.size() - tail.size();
  text.reserve(bytes);
  while (text.size() + unit.size() <= head.size() + room) text += unit;
  text += tail;
  return text;
}

double peak_megabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// 0: SubRip import of the smallest cues; 1: settings of empty records; 2: a show of
// audio cue records of the type alone; 3: a show of real cues (every kind in turn,
// as bench_show.h makes them) near that size; 4: the largest show a reading accepts
// (the most cues, then tiny values up to the JSON limit). Arg 1 is the size in KiB (0: the reader's
// cap; 16 gives the process's own peak without the reader).
void BM_ReaderAtCap(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / ("tvx-bench-cap-" + std::to_string(state.range(0)));
  fs::create_directories(folder);
  const std::size_t caps[] = {MAX_SUBTITLE_FILE_BYTES, MAX_SETTINGS_FILE_BYTES, MAX_SHOW_FILE_BYTES,
                              MAX_SHOW_FILE_BYTES, MAX_SHOW_FILE_BYTES};
  const std::size_t bytes =
      state.range(1) ? static_cast<std::size_t>(state.range(1)) << 10 : caps[state.range(0)];
  std::string text;
  std::size_t items = 0;
  switch (state.range(0)) {
    case 0:
      text = filled("", "0:00:00,0-->0:00:01,0\na\n\n", "", bytes);
      break;
    case 1:
      text = filled(R"({"theme": "day", "x": [)", "{},", "{}]}", bytes);
      break;
    case 3: {
      // Under 1.1 KB a cue in the saved form; at most the cues a show may hold.
      bench::make_show(static_cast<int>(std::min(bytes / 1100, MAX_SHOW_CUES))).save(folder / "file");
      break;
    }
    case 4: {
      // The most a show may hold: every cue it may have, then tiny values up to the
      // JSON reader's limit.
      text = R"({"x": [)";
      for (std::size_t i = 0; i + MAX_SHOW_CUES * 2 + 8 < MAX_SHOW_JSON_VALUES; ++i) text += "{},";
      text += R"({}], "cuelists": {"main": {"cues": [)";
      for (std::size_t i = 0; i < MAX_SHOW_CUES; ++i) text += (i ? "," : "") + std::string(R"({"cue_type":"Audio"})");
      text += "]}}}";
      break;
    }
    default:
      text = filled(R"({"cuelists": {"main": {"cues": [)", R"({"cue_type":"Audio"},)", R"({"cue_type":"Audio"}]}}})", bytes);
      break;
  }
  const fs::path path = folder / "file";
  if (state.range(0) != 3) write(path, text);
  if (state.range(0) >= 2) state.counters["refused"] = 0;
  text = {};
  for (auto _ : state) {
    switch (state.range(0)) {
      case 0: {
        const auto group = build_text_group(parse_srt(read_subtitle_file(path)), "Sous-titres");
        items = group->children.size();
        break;
      }
      case 1: {
        Settings settings(SettingsPaths::for_data_dir(folder));
        fs::copy_file(path, settings.paths().settings_path, fs::copy_options::overwrite_existing);
        settings.load();
        items = settings.theme == "day";
        break;
      }
      default:
        try {
          const Project project = Project::load(path);
          items = 0;
          for (const auto& [id, list] : project.cuelists) items += list->cues.size();
        } catch (const ProjectError& e) {
          state.counters["refused"] = 1;  // past a limit: the peak is what was spent before
        }
        break;
    }
  }
  state.counters["file_MB"] = static_cast<double>(fs::file_size(path)) / (1 << 20);
  state.counters["items"] = static_cast<double>(items);
  state.counters["peak_MB"] = peak_megabytes();
  fs::remove_all(folder);
}
BENCHMARK(BM_ReaderAtCap)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 16, 1024}})
    ->Args({4, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx
