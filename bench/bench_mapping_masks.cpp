// Image masks on the paint path: a surface with a 4,096 x 4,096 mask, repainted with
// its layer already made. The hit must cost no image work and no hash of the text.
#include <benchmark/benchmark.h>

#include <string>

#include <QImage>
#include <QPainter>

#include "bench_app.h"
#include "bench_masks.h"
#include "video/mapping/image_mask.h"

namespace tvx {
namespace {

void BM_MaskCacheHit(benchmark::State& state) {
  ensure_app();
  VideoSurface surface;
  surface.masque_source = "image";
  surface.masque_image = feathered_mask_text(COTE_MAX);
  MaskCache cache;
  MaskText handle;
  handle.assign(_masque_image_de(&surface));
  if (!cache.noir(handle, 1920, 1080)) state.SkipWithError("mask not decoded");
  for (auto _ : state) {
    // What a renderer does at every repaint of the surface.
    handle.assign(_masque_image_de(&surface));
    benchmark::DoNotOptimize(cache.noir(handle, 1920, 1080));
  }
  state.counters["text_kB"] = static_cast<double>(surface.masque_image.size()) / 1024.0;
}
BENCHMARK(BM_MaskCacheHit)->Name("BM_MaskCacheHit")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tvx
