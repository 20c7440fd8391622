// The warp canvas of a 1920 x 1080 surface with a 16 x 16 Bézier grid bent by the
// shape-mapping aid (a ball at full strength), every point moved:
// - BM_WarpCanvasPaint/16x16: one paint of the 1280 x 720 canvas into an image, a row
//   selected; target at most 5 ms, since paints follow the pointer;
// - BM_WarpCanvasDragStep: one pointer move of a point drag, from the move event to the
//   new offset in the surface and the canvas's signals (no test pattern listening);
//   target at most 1 ms.
#include <memory>

#include <QImage>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

#include "bench_app.h"

#include "core/settings_surface.h"
#include "ui/surfaces/warp_editor_widget.h"

namespace tvx::ui {
namespace {

std::shared_ptr<VideoSurface> bent_surface(int cells) {
  auto s = std::make_shared<VideoSurface>();
  s->warp_cols = cells;
  s->warp_rows = cells;
  s->warp_mode = "bezier";
  s->forme = "boule";
  s->forme_force = 1.0;
  s->reset_warp();
  for (std::size_t i = 0; i < s->warp_points.size(); ++i) {
    s->warp_points[i] = {static_cast<double>(i % 7) * 3.0, static_cast<double>(i % 5) * -2.0};
  }
  return s;
}

void BM_WarpCanvasPaint(benchmark::State& state) {
  ensure_app();
  WarpEditorWidget canvas;
  canvas.resize(1280, 720);
  canvas.set_surface(bent_surface(16));
  // A row selected: the press lands on the chord of row 3 between two of its points.
  const WarpCanvasMapping map = canvas.mapping();
  const QPointF on_row = (map._point_display(3 * 17 + 4) + map._point_display(3 * 17 + 5)) / 2.0;
  send_mouse(canvas, QEvent::MouseButtonPress, on_row, Qt::LeftButton);
  send_mouse(canvas, QEvent::MouseButtonRelease, on_row, Qt::NoButton);
  QImage image(canvas.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    canvas.render(&image);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["row_selected"] = canvas.selected_line() ? 1 : 0;
}
BENCHMARK(BM_WarpCanvasPaint)->Name("BM_WarpCanvasPaint/16x16")->Unit(benchmark::kMillisecond);

void BM_WarpCanvasDragStep(benchmark::State& state) {
  ensure_app();
  WarpEditorWidget canvas;
  canvas.resize(1280, 720);
  auto surface = bent_surface(16);
  canvas.set_surface(surface);
  long changes = 0;
  QObject::connect(&canvas, &WarpEditorWidget::warp_changed, [&changes] { ++changes; });
  const QPointF start = canvas.mapping()._point_display(8 * 17 + 8);
  send_mouse(canvas, QEvent::MouseButtonPress, start, Qt::LeftButton);
  int step = 0;
  for (auto _ : state) {
    send_mouse(canvas, QEvent::MouseMove, start + QPointF(step % 40, (step % 25) * 0.5), Qt::LeftButton);
    ++step;
    benchmark::DoNotOptimize(surface->warp_points[8 * 17 + 8]);
  }
  send_mouse(canvas, QEvent::MouseButtonRelease, start, Qt::NoButton);
  state.counters["changes_per_move"] = static_cast<double>(changes) / std::max(1, step);
}
BENCHMARK(BM_WarpCanvasDragStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tvx::ui
