// The output test patterns, painted whole into an image as each repaint does:
// - BM_TestPatternPaint/2160p: the dark grid on a 3840 x 2160 screen; target at most
//   30 ms, since a resize or an exposure repaints it all;
// - BM_TestPatternWarpGrid/16x16: the grid following a 1920 x 1080 surface's 16 x 16
//   Bézier warp grid, every point moved; target at most 20 ms.
#include <memory>

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "bench_app.h"

#include "core/settings_surface.h"
#include "ui/surfaces/test_pattern_window.h"

namespace tvx::ui {
namespace {

void paint_into(QImage& image, const VideoSurface* surface) {
  QPainter painter(&image);
  paint_test_pattern(painter, image.width(), image.height(), "dark", surface);
}

void BM_TestPatternPaint(benchmark::State& state) {
  ensure_app();
  QImage image(3840, 2160, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    paint_into(image, nullptr);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_TestPatternPaint)->Name("BM_TestPatternPaint/2160p")->Unit(benchmark::kMillisecond);

void BM_TestPatternWarpGrid(benchmark::State& state) {
  ensure_app();
  auto s = std::make_shared<VideoSurface>();
  s->warp_cols = 16;
  s->warp_rows = 16;
  s->warp_mode = "bezier";
  s->reset_warp();
  s->warp_enabled = true;
  for (std::size_t i = 0; i < s->warp_points.size(); ++i) {
    s->warp_points[i] = {static_cast<double>(i % 7) * 3.0, static_cast<double>(i % 5) * -2.0};
  }
  QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    paint_into(image, s.get());
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_TestPatternWarpGrid)->Name("BM_TestPatternWarpGrid/16x16")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx::ui
