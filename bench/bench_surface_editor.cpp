// The surface editor with its surface's test pattern running on a 1920 x 1080 screen:
// - BM_SurfaceEditorDragWithPattern: one pointer move of a point drag on the warp
//   canvas of a 16 x 16 Bézier grid (its tab shown), then the GUI thread's pending work
//   (the canvas's repaint; the paced rebuild and repaint of the pattern's output-sized
//   picture and the settings published), moves coming as fast as the GUI takes them,
//   on the real clock; target at most 16 ms on average. The counters give the rebuilds
//   the drag did and the slowest move (one that refreshed the pattern).
#include <algorithm>
#include <chrono>
#include <memory>

#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <benchmark/benchmark.h>

#include "bench_app.h"

#include "core/settings.h"
#include "support/scripted_prompts.h"
#include "ui/surfaces/surface_editor.h"
#include "ui/surfaces/test_pattern_registry.h"
#include "ui/surfaces/warp_editor_widget.h"
#include "video/player/screens.h"

namespace tvx::ui {
namespace {

void BM_SurfaceEditorDragWithPattern(benchmark::State& state) {
  ensure_app();
  auto settings = Settings::get().instantane();
  settings->video_outputs.clear();
  settings->video_surfaces.clear();
  auto output = std::make_shared<VideoOutput>();
  settings->video_outputs.push_back(output);
  auto surface = std::make_shared<VideoSurface>();
  surface->output_id = output->id;
  surface->warp_cols = 16;
  surface->warp_rows = 16;
  surface->warp_mode = "bezier";
  surface->warp_enabled = true;
  surface->reset_warp();
  for (std::size_t i = 0; i < surface->warp_points.size(); ++i) {
    surface->warp_points[i] = {static_cast<double>(i % 7) * 3.0, static_cast<double>(i % 5) * -2.0};
  }
  settings->video_surfaces.push_back(surface);
  test::ScriptedPrompts prompts;
  SurfaceEditor editor(
      SurfaceEditorServices{*settings, prompts, std::make_shared<FixedScreens>(std::vector<QRect>{{0, 0, 1920, 1080}}),
                            {}});
  editor.resize(1280, 900);
  editor._tabs->setCurrentIndex(1);
  editor.show();
  editor.load_surface(surface);
  editor._mire_btn->click();
  QApplication::processEvents();
  // The offscreen platform sizes a full-screen window to its own screen.
  QWidget* window = editor._test_window;
  window->showNormal();
  window->setGeometry(0, 0, 1920, 1080);
  QApplication::processEvents();
  WarpEditorWidget& canvas = *editor._warp_editor;
  canvas.resize(1280, 720);

  const QPointF start = canvas.mapping()._point_display(8 * 17 + 8);
  send_mouse(canvas, QEvent::MouseButtonPress, start, Qt::LeftButton);
  const long rebuilds_before = editor._pattern_rebuilds;
  long moves = 0;
  std::chrono::steady_clock::duration slowest{};
  const auto began = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    send_mouse(canvas, QEvent::MouseMove, start + QPointF(moves % 40, (moves % 25) * 0.5), Qt::LeftButton);
    QApplication::processEvents();
    slowest = std::max(slowest, std::chrono::steady_clock::now() - t0);
    ++moves;
    benchmark::DoNotOptimize(surface->warp_points[8 * 17 + 8]);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  send_mouse(canvas, QEvent::MouseButtonRelease, start, Qt::NoButton);
  const long rebuilds = editor._pattern_rebuilds - rebuilds_before;
  state.counters["pattern_running"] = _active_surface_mires().get(surface->id) ? 1 : 0;
  state.counters["window_w"] = window->width();
  state.counters["rebuilds"] = static_cast<double>(rebuilds);
  state.counters["rebuilds_per_move"] = static_cast<double>(rebuilds) / static_cast<double>(std::max(1L, moves));
  state.counters["rebuilds_per_s"] = seconds > 0 ? static_cast<double>(rebuilds) / seconds : 0.0;
  state.counters["slowest_move_ms"] = std::chrono::duration<double, std::milli>(slowest).count();
  (void)stop_all_mires();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_SurfaceEditorDragWithPattern)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx::ui
