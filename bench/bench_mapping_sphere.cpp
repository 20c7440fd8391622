// Spherical media on a ball: one 1920 x 1080 surface frame drawn through its cached
// piece list with the software painter, and the list rebuilt after a settings change,
// per format.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <string>

#include "bench_app.h"
#include "video/mapping/output_geometry.h"
#include "video/mapping/sphere_pieces.h"

namespace tvx {
namespace {

constexpr int SW = 1920;
constexpr int SH = 1080;

// The format's usual frame size.
QSize frame_size(const std::string& fmt) {
  return fmt == "domemaster" ? QSize(2048, 2048) : QSize(3840, 1920);
}

// A frame with detail everywhere.
QImage media_frame(const std::string& fmt) {
  QImage frame(frame_size(fmt), QImage::Format_RGB32);
  QPainter p(&frame);
  QLinearGradient gradient(0, 0, frame.width(), frame.height());
  gradient.setColorAt(0, Qt::red);
  gradient.setColorAt(0.5, Qt::green);
  gradient.setColorAt(1, Qt::blue);
  p.fillRect(frame.rect(), gradient);
  p.setPen(Qt::white);
  for (int x = 0; x < frame.width(); x += 64) p.drawLine(x, 0, x, frame.height());
  for (int y = 0; y < frame.height(); y += 64) p.drawLine(0, y, frame.width(), y);
  return frame;
}

VideoSurface ball() {
  VideoSurface surface;
  surface.forme = "boule";  // a 1080 x 1080 box in the middle of the surface
  return surface;
}

// The composition of a surface image by the software renderer: black, then the pieces.
void BM_GeometryDrawSphere(benchmark::State& state, std::string fmt) {
  ensure_app();
  const QImage frame = media_frame(fmt);
  const VideoSurface surface = ball();
  OutputGeometry window;
  window._cue_sphere.format = fmt;
  QImage buffer(SW, SH, QImage::Format_RGB32);
  state.counters["pieces"] =
      static_cast<double>(_sphere_ops(window, surface, SW, SH, frame.width(), frame.height())->size());
  for (auto _ : state) {
    buffer.fill(Qt::black);
    QPainter p(&buffer);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    _render_sphere(p, frame, window, surface, SW, SH);
    p.end();
    benchmark::DoNotOptimize(buffer.constBits());
  }
}

// A cue with other angles: the key changes on every iteration. Only the frame's size
// counts, so nothing is painted first (see the report for why that matters).
void BM_SpherePiecesRebuild(benchmark::State& state, std::string fmt) {
  const QSize frame = frame_size(fmt);
  const VideoSurface surface = ball();
  OutputGeometry window;
  window._cue_sphere.format = fmt;
  window._cue_sphere.tangage = 10.0;
  std::size_t pieces = 0;
  // The renderer fills its surface buffer with black right before it asks for the
  // pieces, and the fill's vector state is what the rebuild then runs under.
  QImage buffer(static_cast<int>(SW), static_cast<int>(SH), QImage::Format_RGB32);
  for (auto _ : state) {
    state.PauseTiming();
    buffer.fill(Qt::black);
    state.ResumeTiming();
    window._cue_sphere.lacet = window._cue_sphere.lacet == 0.0 ? 35.0 : 0.0;
    pieces = std::max(pieces, _sphere_ops(window, surface, SW, SH, frame.width(), frame.height())->size());
  }
  state.counters["pieces"] = static_cast<double>(pieces);
}

// The heaviest format to draw: a domemaster's circle outline splits the most cells.
BENCHMARK_CAPTURE(BM_GeometryDrawSphere, domemaster, std::string("domemaster"))
    ->Name("BM_GeometryDraw/sphere")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GeometryDrawSphere, equirect, std::string("equirect"))
    ->Name("BM_GeometryDraw/sphere_equirect")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GeometryDrawSphere, dual_fisheye, std::string("dual_fisheye"))
    ->Name("BM_GeometryDraw/sphere_dual_fisheye")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SpherePiecesRebuild, domemaster, std::string("domemaster"))
    ->Name("BM_SpherePiecesRebuild/domemaster")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SpherePiecesRebuild, equirect, std::string("equirect"))
    ->Name("BM_SpherePiecesRebuild/equirect")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SpherePiecesRebuild, dual_fisheye, std::string("dual_fisheye"))
    ->Name("BM_SpherePiecesRebuild/dual_fisheye")
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx
