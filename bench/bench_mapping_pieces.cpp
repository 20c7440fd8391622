// Drawing one 1920 x 1080 frame through geometry pieces with the software painter, as
// the software renderer does for every warped or keystoned surface on every frame.
// The lists come from the cache: what is measured is the drawing alone.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "bench_app.h"
#include "video/mapping/warp_pieces.h"

namespace {

QImage frame_image() {
  QImage img(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) line[x] = qRgb(x & 255, y & 255, (x ^ y) & 255);
  }
  return img;
}

// A grid whose every control point is nudged, so every piece is truly projective.
tvx::VideoSurface bent_grid(int cols, int rows) {
  tvx::VideoSurface s;
  s.warp_enabled = true;
  s.warp_cols = cols;
  s.warp_rows = rows;
  s.ensure_warp_points();
  for (std::size_t i = 0; i < s.warp_points.size(); ++i) {
    s.warp_points[i] = {static_cast<double>(i % 7) * 3.0 - 9.0, static_cast<double>(i % 5) * 4.0 - 8.0};
  }
  return s;
}

void draw_grid(benchmark::State& state, int cols, int rows) {
  tvx::ensure_app();
  const QImage img = frame_image();
  QImage out(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  tvx::VideoSurface surface = bent_grid(cols, rows);
  tvx::WarpCache cache;
  for (auto _ : state) {
    const tvx::SharedPieces ops = tvx::ops_warp(cache, surface, 0, 0, 1920, 1080, 1920, 1080);
    out.fill(Qt::black);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    tvx::_dessiner_ops(p, img, *ops);
    p.end();
    benchmark::DoNotOptimize(out.constBits());
    state.counters["pieces"] = static_cast<double>(ops->size());
  }
}

const bool registered = [] {
  benchmark::RegisterBenchmark("BM_GeometryDraw/pieces16", draw_grid, 1, 1)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_GeometryDraw/warp16x9", draw_grid, 16, 9)->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
