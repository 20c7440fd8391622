// Image masks on the paint path: a surface with a 4,096 x 4,096 mask, repainted with
// its layer already made. The hit must cost no image work and no hash of the text.
// And the operator's choice of a mask picture: a file encoded into the stored text.
#include <benchmark/benchmark.h>

#include <string>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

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

// The first paint of a surface whose 4,096 x 4,096 mask (1: smooth, 2: noisy) nothing
// has drawn yet, on the GUI thread: ahead 0, the stored text decoded there, then
// stretched into the 1920 x 1080 black layer; 1, decoded ahead by the output window's
// making (prepare_mask), the layer left; 2, the layer alone, the picture already in the
// window's cache; 3, the layer made ahead too (prepare_mask_layer, as the window's making
// does now), waited for as a paint right after the making would.
void BM_MaskFirstPaint(benchmark::State& state) {
  ensure_app();
  const auto ahead = state.range(0);
  const std::string text = state.range(1) == 2 ? noisy_mask_text(COTE_MAX) : feathered_mask_text(COTE_MAX);
  for (auto _ : state) {
    state.PauseTiming();
    MaskCache cache;
    MaskText handle(text);
    if (ahead == 1) {
      prepare_mask(text);
      (void)MaskCache().decoder(handle);  // waits for the job, as a late paint would
    }
    if (ahead == 2) (void)cache.decoder(handle);
    if (ahead == 3) {
      prepare_mask_layer(text, 1920, 1080);
      (void)MaskCache().noir(handle, 1920, 1080);  // waits for the job
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(cache.noir(handle, 1920, 1080));
  }
}
BENCHMARK(BM_MaskFirstPaint)
    ->Name("BM_MaskFirstPaint")
    ->ArgNames({"ahead", "mask"})
    ->ArgsProduct({{0, 1, 2, 3}, {1, 2}})
    ->Unit(benchmark::kMillisecond);

// A two-tone picture of side x side, a white disc on black, chosen as a PNG file: read,
// flattened, turned grey and written again as the stored text, on the GUI thread.
void BM_MaskEncode(benchmark::State& state) {
  ensure_app();
  const int side = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("disc.png"));
  {
    QImage disc(side, side, QImage::Format_RGB32);
    disc.fill(Qt::black);
    QPainter painter(&disc);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(disc.rect());
    painter.end();
    if (!disc.save(path, "PNG")) state.SkipWithError("picture not written");
  }
  std::size_t text_size = 0;
  for (auto _ : state) {
    const std::string text = encoder(path);
    text_size = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["text_kB"] = static_cast<double>(text_size) / 1024.0;
}
BENCHMARK(BM_MaskEncode)->Name("BM_MaskEncode")->Arg(4096)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx
