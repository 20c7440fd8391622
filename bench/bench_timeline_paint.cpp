// The timeline's painting, its playhead tick and its screen-reader tree, offscreen:
// - BM_TimelinePaint/1000: one whole frame of a 1,000-cue show zoomed to fit a
//   1920 x 1080 viewport, every clip in view; target at most 8 ms;
// - BM_TimelineTick/50: one 100 ms tick with 50 of 1,000 cues playing, and the
//   frame it asks for; target at most 2 ms;
// - BM_TimelineAccessibleWalk/2000 and /4000: a screen reader walking every clip
//   (name, rectangle, state); target at most 50 ms for 2,000 clips, growing linearly.
// Cues cycle through sounds on three channel sets, videos on three surfaces, waits,
// texts and MIDI cues with pre-waits, chained with a manual GO every eighth cue.
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench_app.h"

#include "core/models/cue.h"
#include "core/models/cuelist.h"
#include "ui/timeline/timeline_accessibility.h"
#include "ui/timeline/timeline_widget.h"

namespace tvx::ui {
namespace {

CueListPtr paint_show(int cues) {
  auto list = std::make_shared<CueList>();
  for (int i = 0; i < cues; ++i) {
    Json r;
    switch (i % 5) {
      case 0: r = {{"cue_type", "Audio"}, {"faders", {{std::to_string(1 + i % 3), 0.0}}}, {"end_time", 14.0}}; break;
      case 1: r = {{"cue_type", "Video"}, {"surface_id", "surface-" + std::to_string(i % 3)}, {"end_time", 9.0}}; break;
      case 2: r = {{"cue_type", "Wait"}, {"wait_duration", 2.5}}; break;
      case 3: r = {{"cue_type", "Text"}, {"surface_id", "surface-0"}, {"hold_time", 4.0}}; break;
      default: r = {{"cue_type", "MIDI"}}; break;
    }
    r["name"] = "Cue " + std::to_string(i);
    r["number"] = std::to_string(i + 1);
    r["pre_wait"] = (i % 4) * 0.5;
    r["auto_continue"] = i % 8 != 7 && i % 2 == 0;
    r["auto_follow"] = i % 8 != 7 && i % 2 == 1;
    r["armed"] = i % 11 != 0;
    list->cues.push_back(Cue::from_dict(r));
  }
  return list;
}

std::unique_ptr<TimelineWidget> shown_view(int cues, int width, int height) {
  auto view = std::make_unique<TimelineWidget>(paint_show(cues));
  view->make_resolver = {};
  view->resize(width, height);
  view->show();
  view->refresh();
  return view;
}

void zoom_to_fit(TimelineWidget& view) {
  const double total = total_duration(view.timeline_layout()._blocks);
  const int width = view.viewport()->width() - view.timeline_layout()._gutter;
  view.px_per_sec = std::clamp(width / std::max(total, 1.0), TimelineWidget::MIN_PX_PER_SEC, TimelineWidget::MAX_PX_PER_SEC);
  view.refresh();
}

void BM_TimelinePaint(benchmark::State& state) {
  ensure_app();
  auto view = shown_view(static_cast<int>(state.range(0)), 1920, 1080);
  zoom_to_fit(*view);
  QImage frame(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    view->viewport()->render(&frame);
    benchmark::DoNotOptimize(frame.constBits());
  }
  state.counters["clips"] = static_cast<double>(view->_clips_ordonnes().size());
  state.counters["px_per_sec"] = view->px_per_sec;
}
BENCHMARK(BM_TimelinePaint)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_TimelineTick(benchmark::State& state) {
  ensure_app();
  auto view = shown_view(1000, 1920, 1080);
  const int playing = static_cast<int>(state.range(0));
  for (int i = 0; i < playing; ++i) {
    Cue& cue = *view->cuelist->cues[i];
    cue.status = CueStatus::PLAYING;
    cue._play_progress = 0.3;
  }
  QImage frame(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  double progress = 0.0;
  for (auto _ : state) {
    progress = progress >= 0.99 ? 0.0 : progress + 0.01;
    view->cuelist->cues[0]->_play_progress = progress;
    view->_tick_tete();
    view->viewport()->render(&frame);
    benchmark::DoNotOptimize(frame.constBits());
  }
}
BENCHMARK(BM_TimelineTick)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_TimelineAccessibleWalk(benchmark::State& state) {
  ensure_app();
  auto view = shown_view(static_cast<int>(state.range(0)), 1920, 1080);
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view.get());
  std::size_t chars = 0;
  for (auto _ : state) {
    const int n = list->childCount();
    for (int i = 0; i < n; ++i) {
      QAccessibleInterface* item = list->child(i);
      chars += static_cast<std::size_t>(item->text(QAccessible::Name).size());
      benchmark::DoNotOptimize(item->rect());
      benchmark::DoNotOptimize(item->state());
    }
  }
  benchmark::DoNotOptimize(chars);
  state.counters["clips"] = static_cast<double>(list->childCount());
}
BENCHMARK(BM_TimelineAccessibleWalk)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx::ui
