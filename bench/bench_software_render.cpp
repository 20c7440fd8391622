// A whole paint of the software output window at 1920 x 1080 and 3840 x 2160: a
// video-like frame onto a window-size image, as the window's paint handler does on
// every frame. Buffers, piece lists and mask layers are warm: what is measured is the
// steady state of a playing cue.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <ctime>
#include <memory>
#include <string>

#include "bench_app.h"
#include "bench_masks.h"
#include "video/render/software_chain.h"

namespace tvx {
namespace {

enum class Chain { direct, warp16x9, warp_blend, mask };

// What a decoded frame becomes: opaque RGB32 with detail everywhere.
QImage video_frame(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < w; ++x) line[x] = qRgb(x & 255, y & 255, (x ^ y) & 255);
  }
  return img;
}

std::shared_ptr<VideoSurface> surface_of(int w, int h, Chain chain) {
  auto s = std::make_shared<VideoSurface>();
  s->surf_w = w;
  s->surf_h = h;
  if (chain == Chain::warp16x9 || chain == Chain::warp_blend) {
    // Every control point nudged, so every piece is truly projective.
    s->warp_enabled = true;
    s->warp_cols = 16;
    s->warp_rows = 9;
    s->ensure_warp_points();
    for (std::size_t i = 0; i < s->warp_points.size(); ++i) {
      s->warp_points[i] = {static_cast<double>(i % 7) * 3.0 - 9.0, static_cast<double>(i % 5) * 4.0 - 8.0};
    }
    if (chain == Chain::warp_blend) s->blend_left = s->blend_right = s->blend_top = s->blend_bottom = 0.1;
  } else if (chain == Chain::mask) {
    s->masque_source = "image";
    s->masque_image = feathered_mask_text(1024);
  }
  return s;
}

// mapped false: the painter chain the per-surface map replaces, for comparison.
void paint_chain(benchmark::State& state, int w, int h, Chain chain, bool mapped) {
  ensure_app();
  SoftwareComposer composer;
  composer._mapped_path = mapped;
  composer._surface = surface_of(w, h, chain);
  composer._current_image = video_frame(w, h);
  const QSize size(w, h);
  const QRect rect(0, 0, w, h);
  QImage window(size, QImage::Format_ARGB32_Premultiplied);
  window.fill(Qt::transparent);
  const auto paint_once = [&] {
    QPainter p(&window);
    composer.paint(p, size, rect);
  };
  paint_once();  // buffers, pieces, the map and the mask layer made
  // The process's processor time, the pool's threads included.
  const auto process_cpu = [] {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
  };
  const double cpu_start = process_cpu();
  for (auto _ : state) {
    paint_once();
    benchmark::DoNotOptimize(window.constBits());
  }
  state.counters["process_cpu_ms"] =
      benchmark::Counter((process_cpu() - cpu_start) / double(state.iterations()));
}

const bool registered = [] {
  for (const auto& [label, w, h] : {std::tuple{"1080p", 1920, 1080}, std::tuple{"2160p", 3840, 2160}}) {
    for (const auto& [name, chain] :
         {std::pair{"direct", Chain::direct}, std::pair{"warp16x9", Chain::warp16x9},
          std::pair{"warp16x9_blend10", Chain::warp_blend}, std::pair{"mask", Chain::mask}}) {
      for (const bool mapped : {true, false}) {
        if (!mapped && chain == Chain::direct) continue;
        const std::string path = mapped ? "" : "_painter";
        benchmark::RegisterBenchmark((std::string("BM_SoftwarePaint/") + label + "_" + name + path).c_str(),
                                     paint_chain, w, h, chain, mapped)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
      }
    }
  }
  return true;
}();

}  // namespace
}  // namespace tvx
