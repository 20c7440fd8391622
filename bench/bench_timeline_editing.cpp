// One step of a clip drag on the timeline of a 1,000-cue show: the mouse move, the
// pre-wait changed, the layout rebuilt and, in the main window, the edit recorded
// (bus operation, table, next-cue line, undo) and the timeline repainted.
// - BM_TimelineDragStep/1000: in the main window; target at most 16 ms;
// - BM_TimelineDragStepView/1000: the view alone, its own share; target at most 6 ms.
// Snapping is off (Alt held) so that every step changes the cue.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

#include "bench_app.h"

#include "bench_show.h"
#include "core/models/timeline.h"
#include "core/settings.h"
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

void BM_TimelineDragStep(benchmark::State& state) {
  ensure_app();
  const auto folder = std::filesystem::temp_directory_path() / ("tvx-bench-timeline-drag-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto file = folder / "show.tvx";
  bench_show(static_cast<int>(state.range(0))).save(file);
  test::ScriptedPrompts prompts;
  Settings::get().timeline_visible = true;
  Settings::get().cuelist_drag_locked = false;
  auto open_show = std::make_unique<OpenShow>(prompts, Settings::get());
  MainWindowServices services{open_show->prompts(), Settings::get()};
  services.close_midi_inputs = [] {};
  services.panels.timeline = [](ShowSession& session) { return make_timeline_panel(session); };
  auto* window = open_show->open(std::move(services));
  window->resize(1280, 800);
  window->show();
  window->_load_project(QString::fromStdString(file.string()));
  QApplication::processEvents();
  auto& panel = dynamic_cast<TimelinePanel&>(*window->layout()._timeline);
  drag_steps(state, *panel.view);
  window->_shutdown_cleanup();
  delete window;
  QApplication::processEvents();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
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

}  // namespace
}  // namespace tvx::ui
