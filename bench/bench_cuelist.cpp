// Writing a large cue list to its record and reading it back, in memory and as text.
#include <benchmark/benchmark.h>

#include "core/models/cue_media.h"
#include "core/models/cuelist.h"
#include "core/models/json_reader.h"

namespace tvx {
namespace {

// A show-like mix: every kind in turn, with names and an envelope on media cues.
CueList make_list(int count) {
  CueList list;
  list.name = "Bench";
  for (int i = 0; list.cues.size() < static_cast<std::size_t>(count); ++i) {
    const auto& [kind, factory] = CUE_TYPE_MAP[static_cast<std::size_t>(i) % CUE_TYPE_MAP.size()];
    CuePtr cue = create_cue(kind);
    cue->name = "Cue " + std::to_string(i);
    cue->pre_wait = 0.5;
    if (auto* media = dynamic_cast<MediaFileFields*>(cue.get())) {
      media->file_path = "/shows/media/sound_" + std::to_string(i) + ".wav";
      media->volume_env.set({{0.0, -90.0}, {1.5, 0.0}, {30.0, -6.0}});
    }
    list.cues.push_back(std::move(cue));
  }
  list._renumber();
  return list;
}

void BM_CueListWriteAndRead(benchmark::State& state) {
  const CueList list = make_list(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Json record = list.to_dict();
    CueList read = CueList::from_dict(record);
    benchmark::DoNotOptimize(read.cues.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CueListWriteAndRead)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_CueListWriteAndReadAsText(benchmark::State& state) {
  const CueList list = make_list(static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = list.to_dict().dump();
    bytes = text.size();
    CueList read = CueList::from_dict(parse_json(text));
    benchmark::DoNotOptimize(read.cues.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CueListWriteAndReadAsText)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx
