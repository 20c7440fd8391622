// The operation bus on a show-sized list: remote "update_cue" records, each found
// by id, applied in place, logged and published.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bus/ops.h"
#include "core/models/cue_media.h"

namespace tvx {
namespace {

// 1,000 audio cues, each updated 10 times with a new name and volume.
void BM_OpBusUpdateCue(benchmark::State& state) {
  constexpr int CUES = 1000;
  constexpr int UPDATES = 10000;
  auto list = std::make_shared<CueList>();
  for (int i = 0; i < CUES; ++i) {
    CuePtr cue = Cue::from_dict(Json{{"cue_type", "Audio"}, {"name", "Cue " + std::to_string(i)}});
    static_cast<AudioCue&>(*cue).file_path = "/shows/media/sound_" + std::to_string(i) + ".wav";
    list->cues.push_back(std::move(cue));
  }
  list->_renumber();
  std::vector<Json> records;
  records.reserve(UPDATES);
  for (int i = 0; i < UPDATES; ++i) {
    const CuePtr& cue = list->cues[static_cast<std::size_t>((i * 7919) % CUES)];
    Json data = cue->to_dict();
    data["name"] = "Update " + std::to_string(i);
    records.push_back({{"type", "update_cue"}, {"cue_id", cue->id}, {"data", std::move(data)}});
  }

  for (auto _ : state) {
    OpBus bus;
    bus.set_context(list);
    for (const Json& op : records) {
      if (!bus.apply_op(op, true)) state.SkipWithError("update_cue refused");
    }
    benchmark::DoNotOptimize(bus.revision());
  }
  state.SetItemsProcessed(state.iterations() * UPDATES);
  // Seconds per record (printed with its SI prefix, "u" for microseconds).
  state.counters["per_update"] = benchmark::Counter(static_cast<double>(state.iterations()) * UPDATES,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OpBusUpdateCue)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx
