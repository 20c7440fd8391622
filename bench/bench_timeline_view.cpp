// The timeline view's rebuild, which runs at every step of a gesture: the layout of
// the list, block and track positions, row names and the name column, content size
// and scroll ranges, with the surface resolver built from the settings.
// - BM_TimelineRebuild/1000: 1,000 cues (30 groups); target at most 5 ms;
// - BM_TimelineRebuild/10000: 10,000 cues with 300 groups; target at most 50 ms.
// - BM_TimelineEditRebuild/N/P: the same after one cue's pre-wait changed in the middle
//   of the list: P = 0 the whole rebuild, P = 1 its block laid out again and the blocks
//   after it moved (what an edit in place does); target at most 8 ms.
// Cues cycle through sounds on three channel sets, videos and images on three
// surfaces (one multiscreen), waits, texts and MIDI cues, chained by auto-continue
// and auto-follow with a manual GO every eighth cue; each group holds six children.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench_app.h"

#include "core/models/cue.h"
#include "core/models/cue_control.h"
#include "core/models/cuelist.h"
#include "core/settings.h"
#include "ui/timeline/timeline_widget.h"

namespace tvx::ui {
namespace {

void surfaces(Settings& s) {
  s.video_outputs.clear();
  s.video_surfaces.clear();
  std::string outputs[3];
  for (int i = 0; i < 3; ++i) {
    auto out = std::make_shared<VideoOutput>();
    out->screen_index = i;
    outputs[i] = out->id;
    s.video_outputs.push_back(out);
  }
  for (int i = 0; i < 3; ++i) {
    auto surface = std::make_shared<VideoSurface>();
    surface->id = "surface-" + std::to_string(i);
    surface->name = "Surface " + std::to_string(i);
    surface->output_id = outputs[i];
    surface->multiscreen = i == 2;
    if (i == 2) surface->extra_output_ids = {outputs[0]};
    s.video_surfaces.push_back(surface);
  }
}

CuePtr cue_at(int i) {
  Json r;
  switch (i % 7) {
    case 0: r = {{"cue_type", "Audio"}, {"faders", {{"1", 0.0}, {"2", 0.0}}}, {"end_time", 30.0}}; break;
    case 1: r = {{"cue_type", "Video"}, {"surface_id", "surface-" + std::to_string(i % 3)}, {"end_time", 20.0}}; break;
    case 2: r = {{"cue_type", "Wait"}, {"wait_duration", 2.5}}; break;
    case 3: r = {{"cue_type", "Audio"}, {"faders", {{std::to_string(3 + i % 2), 0.0}}}, {"end_time", 12.0}}; break;
    case 4: r = {{"cue_type", "Image"}, {"surface_id", "surface-" + std::to_string((i + 1) % 3)}}; break;
    case 5: r = {{"cue_type", "Text"}, {"surface_id", "surface-0"}, {"hold_time", 4.0}}; break;
    default: r = {{"cue_type", "MIDI"}}; break;
  }
  r["pre_wait"] = (i % 5) * 0.5;
  r["post_wait"] = (i % 3) * 0.25;
  r["auto_continue"] = i % 8 != 7 && i % 2 == 0;
  r["auto_follow"] = i % 8 != 7 && i % 2 == 1;
  return Cue::from_dict(r);
}

// `cues` cues in all, children counted; 3 in 100 of them open a group of six children.
CueListPtr show(int cues) {
  auto list = std::make_shared<CueList>();
  const int groups = cues * 3 / 100;
  const int stride = groups > 0 ? cues / groups : cues + 1;
  int made = 0, groups_made = 0, next_group = 0;
  while (made < cues) {
    if (groups_made < groups && made >= next_group && cues - made >= 7) {
      auto group = std::static_pointer_cast<GroupCue>(create_cue(CueType::GROUP));
      group->mode = groups_made % 2 ? GroupMode::SIMULTANEOUS : GroupMode::PLAYLIST;
      for (int c = 1; c <= 6; ++c) group->children.push_back(cue_at(made + c));
      list->cues.push_back(group);
      made += 7;
      ++groups_made;
      next_group += stride;
    } else {
      list->cues.push_back(cue_at(made));
      ++made;
    }
  }
  return list;
}

void BM_TimelineRebuild(benchmark::State& state) {
  ensure_app();
  surfaces(Settings::get());
  TimelineWidget view(show(static_cast<int>(state.range(0))));
  view.resize(1200, 400);
  for (auto _ : state) {
    view._rebuild();
    benchmark::DoNotOptimize(view.timeline_layout()._content);
  }
  state.counters["blocks"] = static_cast<double>(view.timeline_layout()._blocks.size());
}
BENCHMARK(BM_TimelineRebuild)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_TimelineEditRebuild(benchmark::State& state) {
  ensure_app();
  surfaces(Settings::get());
  const CueListPtr list = show(static_cast<int>(state.range(0)));
  const bool partial = state.range(1) != 0;
  TimelineWidget view(list);
  view.resize(1200, 400);
  const CuePtr edited = list->cues[list->cues.size() / 2];
  int n = 0;
  for (auto _ : state) {
    edited->pre_wait = (++n % 2) * 0.5;
    view._rebuild(partial ? edited.get() : nullptr);
    benchmark::DoNotOptimize(view.timeline_layout()._content);
  }
  state.counters["blocks"] = static_cast<double>(view.timeline_layout()._blocks.size());
}
BENCHMARK(BM_TimelineEditRebuild)->ArgsProduct({{1000, 10000}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx::ui
