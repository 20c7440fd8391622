// One step of a clip drag on the timeline of a 1,000-cue show: the mouse move, the
// pre-wait changed, the layout rebuilt and, in the main window, the edit recorded
// (bus operation, table, next-cue line, undo) and the timeline repainted.
// - BM_TimelineDragStep/1000: in the main window; target at most 16 ms;
// - BM_TimelineDragStepView/1000: the view alone, its own share; target at most 6 ms.
// - BM_TimelineDragUndo/N: whole drags in the main window of an N-cue show, each its own
//   undo step: the first step of the drag (which opens the step) until repainted, and
//   the history's commit that ends the step (the rest state taken again), timed alone;
//   target at most 2 ms for the commit.
// Snapping is off (Alt held) so that every step changes the cue.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

#include "bench_app.h"

#include "bench_show.h"
#include "core/models/timeline.h"
#include "core/settings.h"
#include "cowork_bench.h"
#include "session/show_session.h"
#include "session/undo_history.h"
#include "support/scripted_prompts.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_layout.h"
#include "ui/timeline/timeline_panel.h"

namespace tvx::ui {
namespace {

void send(QWidget* to, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons held) {
  QMouseEvent ev(type, QPointF(pos), QPointF(to->mapToGlobal(pos)), button, held, Qt::AltModifier);
  QApplication::sendEvent(to, &ev);
}

// Presses the body of the first wait clip of the list, brought into view.
QPoint press_a_clip(TimelineWidget& v) {
  for (const Block& block : v.timeline_layout()._blocks) {
    for (const Clip& clip : block.clips) {
      if (clip.cue->cue_type != CueType::WAIT || !clip.parent_id.empty()) continue;
      v._ensure_visible(clip.cue_id());
      const QPoint at = v._to_viewport(v._clip_rect(clip, block.index)).center();
      send(v.viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
      return at;
    }
  }
  return {};
}

void drag_steps(benchmark::State& state, TimelineWidget& v) {
  const QPoint at = press_a_clip(v);
  int step = 0;
  int changes = 0;
  const auto counting = QObject::connect(&v, &TimelineWidget::cue_changed, [&changes] { ++changes; });
  for (auto _ : state) {
    const QPoint to = at + QPoint(step++ % 2 ? 20 : 40, 0);
    send(v.viewport(), QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    v.viewport()->repaint();
    QApplication::processEvents();
  }
  send(v.viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
  QObject::disconnect(counting);
  state.counters["cues"] = static_cast<double>(state.range(0));
  // 1 when every step changed the cue, as it should with snapping off.
  state.counters["edits_per_step"] = step > 0 ? static_cast<double>(changes) / step : 0.0;
}

Project bench_show(int count) {
  Project show = bench::make_show(count);
  // Every cue in the shown list.
  for (const auto& [id, list] : show.cuelists) {
    if (id != show.main_cuelist_id) {
      show.cuelist().cues.insert(show.cuelist().cues.end(), list->cues.begin(), list->cues.end());
      list->cues.clear();
    }
  }
  return show;
}

// The main window with its timeline shown, over a saved show of `count` cues.
struct WindowWithTimeline {
  explicit WindowWithTimeline(int count)
      : folder(std::filesystem::temp_directory_path() /
               ("tvx-bench-timeline-drag-" + std::to_string(::getpid()) + "-" + std::to_string(count))) {
    ensure_app();
    std::filesystem::create_directories(folder);
    const auto file = folder / "show.tvx";
    bench_show(count).save(file);
    Settings::get().timeline_visible = true;
    Settings::get().cuelist_drag_locked = false;
    open_show = std::make_unique<OpenShow>(prompts, Settings::get());
    MainWindowServices services{open_show->prompts(), Settings::get()};
    services.close_midi_inputs = [] {};
    services.panels.timeline = [](ShowSession& session) { return make_timeline_panel(session); };
    window = open_show->open(std::move(services));
    window->resize(1280, 800);
    window->show();
    window->_load_project(QString::fromStdString(file.string()));
    QApplication::processEvents();
  }
  ~WindowWithTimeline() {
    window->_shutdown_cleanup();
    delete window;
    QApplication::processEvents();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  TimelineWidget& view() const { return *dynamic_cast<TimelinePanel&>(*window->layout()._timeline).view; }

  std::filesystem::path folder;
  test::ScriptedPrompts prompts;
  std::unique_ptr<OpenShow> open_show;
  MainWindow* window = nullptr;
};

void BM_TimelineDragStep(benchmark::State& state) {
  WindowWithTimeline shown(static_cast<int>(state.range(0)));
  drag_steps(state, shown.view());
}
BENCHMARK(BM_TimelineDragStep)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_TimelineDragStepView(benchmark::State& state) {
  ensure_app();
  Project show = bench_show(static_cast<int>(state.range(0)));
  TimelineWidget view(*show.cuelists.find(show.main_cuelist_id));
  view.resize(1280, 300);
  view.show();
  view.refresh();
  QApplication::processEvents();
  drag_steps(state, view);
}
BENCHMARK(BM_TimelineDragStepView)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_TimelineDragUndo(benchmark::State& state) {
  WindowWithTimeline shown(static_cast<int>(state.range(0)));
  TimelineWidget& v = shown.view();
  UndoHistory& undo = shown.window->session().undo();
  undo.settle();
  std::vector<double> step_ms, commit_ms;
  int n = 0;
  for (auto _ : state) {
    // There and back again, one drag each: every drag changes the cue.
    const QPoint at = press_a_clip(v);
    const QPoint to = at + QPoint(n++ % 2 ? -20 : 20, 0);
    const auto from = bench::Clock::now();
    send(v.viewport(), QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    v.viewport()->repaint();
    QApplication::processEvents();
    step_ms.push_back(bench::ms_since(from));
    send(v.viewport(), QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    const auto committing = bench::Clock::now();
    undo.commit_timer().stop();
    undo.commit();
    commit_ms.push_back(bench::ms_since(committing));
    QApplication::processEvents();
  }
  state.counters["first_step_p50_ms"] = bench::percentile(step_ms, 0.50);
  state.counters["first_step_p99_ms"] = bench::percentile(step_ms, 0.99);
  state.counters["commit_p50_ms"] = bench::percentile(commit_ms, 0.50);
  state.counters["commit_p99_ms"] = bench::percentile(commit_ms, 0.99);
  state.counters["steps"] = static_cast<double>(undo.undo_stack().size());
}
BENCHMARK(BM_TimelineDragUndo)->Arg(10000)->Arg(50000)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx::ui
