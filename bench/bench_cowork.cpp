// The collaboration mirrors on the GUI thread, on a show-like list of 5,000 cues (every
// kind in turn, a fifth of them inside groups of five) with 20 cues playing, audio,
// video and waits among them, two inside groups:
// - BM_CoworkCollectRuntimeState: the host's sample of the list (target: at most 1 ms);
// - BM_CoworkApplyRuntimeState: that record applied to the client's replica, a copy of
//   the same list (target: at most 1 ms); ..._Message adds the parse of its text;
// - BM_CoworkCollectConsoleState: the console record (target: at most 20 µs).
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "audio/console/console.h"
#include "core/models/cue_control.h"
#include "core/models/cue_media.h"
#include "core/models/cuelist.h"
#include "cowork/console_state.h"
#include "cowork/runtime_state.h"

namespace tvx {
namespace {

constexpr int CUES = 5000;
constexpr int PLAYING = 20;

CueList make_show() {
  CueList list;
  int made = 0;
  auto next_cue = [&] {
    const auto& [kind, factory] = CUE_TYPE_MAP[static_cast<std::size_t>(made) % CUE_TYPE_MAP.size()];
    CuePtr cue = kind == CueType::GROUP ? create_cue(CueType::WAIT) : create_cue(kind);
    cue->name = "Cue " + std::to_string(made++);
    return cue;
  };
  while (made < CUES) {
    if (made % 25 == 0 && made + 6 <= CUES) {
      auto group = std::dynamic_pointer_cast<GroupCue>(create_cue(CueType::GROUP));
      ++made;
      for (int k = 0; k < 4; ++k) group->children.push_back(next_cue());
      list.cues.push_back(group);
    } else {
      list.cues.push_back(next_cue());
    }
  }
  list._renumber();
  return list;
}

// Plays 20 cues spread through the list, at every depth.
void play_some(CueList& list) {
  int playing = 0;
  int seen = 0;
  std::function<void(const CueVector&)> walk = [&](const CueVector& cues) {
    for (const CuePtr& cue : cues) {
      if (playing < PLAYING && seen++ % (CUES / PLAYING) == 3) {
        cue->status = CueStatus::PLAYING;
        cue->_play_progress = 0.123456 * (playing + 1) / PLAYING;
        cue->_elapsed = 1.23456 * playing;
        if (auto* media = dynamic_cast<MediaFileFields*>(cue.get())) media->_file_duration = 61.234;
        if (auto* video = dynamic_cast<VideoCue*>(cue.get())) video->_play_position_sec = 12.345;
        if (playing % 4 == 0) cue->_loops_done = 2;
        ++playing;
      }
      if (const CueVector* children = children_of(*cue)) walk(*children);
    }
  };
  walk(list.cues);
}

struct Rig {
  CueList host = make_show();
  CueList replica = CueList::from_dict(host.to_dict());
  Rig() { play_some(host); }
};

void BM_CoworkCollectRuntimeState(benchmark::State& state) {
  Rig rig;
  std::size_t entries = 0;
  for (auto _ : state) {
    Json record = collect_runtime_state(rig.host);
    entries = record["cues"].size();
    benchmark::DoNotOptimize(record);
  }
  state.counters["playing"] = static_cast<double>(entries);
}
BENCHMARK(BM_CoworkCollectRuntimeState)->Unit(benchmark::kMicrosecond);

void BM_CoworkApplyRuntimeState(benchmark::State& state) {
  Rig rig;
  const Json record = collect_runtime_state(rig.host);
  for (auto _ : state) benchmark::DoNotOptimize(apply_runtime_state(rig.replica, record));
  state.counters["playing"] = static_cast<double>(record["cues"].size());
}
BENCHMARK(BM_CoworkApplyRuntimeState)->Unit(benchmark::kMicrosecond);

void BM_CoworkApplyRuntimeStateMessage(benchmark::State& state) {
  Rig rig;
  Json message = Json::object();
  message["type"] = "runtime";
  message["state"] = collect_runtime_state(rig.host);
  const std::string text = message.dump();
  for (auto _ : state) benchmark::DoNotOptimize(apply_runtime_message(rig.replica, text));
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_CoworkApplyRuntimeStateMessage)->Unit(benchmark::kMicrosecond);

void BM_CoworkCollectConsoleState(benchmark::State& state) {
  ConsoleState& console = console_state();
  console.raise_peak(3, 0.5f);
  for (auto _ : state) {
    Json record = collect_console_state(console);
    benchmark::DoNotOptimize(record);
  }
}
BENCHMARK(BM_CoworkCollectConsoleState)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tvx
