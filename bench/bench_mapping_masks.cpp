// Image masks on the paint path: a surface with a 4,096 x 4,096 mask, repainted with
// its layer already made. The hit must cost no image work and no hash of the text.
// And the operator's choice of a mask picture: a file encoded into the stored text.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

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
  auto surface = std::make_shared<VideoSurface>();
  surface->masque_source = "image";
  surface->masque_image = feathered_mask_text(COTE_MAX);
  MaskCache cache;
  MaskText handle;
  handle.assign(shared_mask_text(surface));
  if (!cache.noir(handle, 1920, 1080)) state.SkipWithError("mask not decoded");
  for (auto _ : state) {
    // What a renderer does at every repaint of the surface.
    handle.assign(shared_mask_text(surface));
    benchmark::DoNotOptimize(cache.noir(handle, 1920, 1080));
  }
  state.counters["text_kB"] = static_cast<double>(surface->masque_image.size()) / 1024.0;
}
BENCHMARK(BM_MaskCacheHit)->Name("BM_MaskCacheHit")->Unit(benchmark::kMicrosecond);

// The first paint of a surface whose 4,096 x 4,096 mask (1: smooth, 2: noisy, 3: full
// entropy, a random grey in every pixel) nothing has drawn yet, on the GUI thread: the
// surface's text taken as the renderers take it (keyed), then its 1920 x 1080 black
// layer. ahead 0: nothing prepared, everything done there; 1: keyed and decoded ahead
// (a preview window's preparation), the layer left; 3: keyed, decoded and stretched ahead, as the output window's making
// has it done, the paint coming once it is ready (the window waits for it).
void BM_MaskFirstPaint(benchmark::State& state) {
  ensure_app();
  const auto ahead = state.range(0);
  const auto kind = state.range(1);
  std::uint32_t seed = 1;
  std::size_t text_size = 0;
  // Let go of between iterations, out of the timing: freeing a large picture is no paint.
  std::optional<MaskCache> cache;
  std::optional<MaskText> handle;
  for (auto _ : state) {
    state.PauseTiming();
    cache.reset();
    handle.reset();
    // A text of its own each time: nothing prepared before serves it.
    std::string text = kind == 1   ? feathered_mask_text(COTE_MAX)
                       : kind == 2 ? noisy_mask_text(COTE_MAX)
                                   : random_mask_text(COTE_MAX, seed++);
    if (kind != 3) text.append(std::string(static_cast<std::size_t>(seed++) * 4, '='));  // the same picture
    text_size = text.size();
    // As a surface's record holds it.
    const SharedMaskText shared = std::make_shared<const std::string>(std::move(text));
    cache.emplace();
    if (ahead == 1) {
      prepare_mask(shared);
      (void)MaskCache().decoder(MaskText(*shared));  // waits for the job, as a late paint would
    }
    if (ahead == 3) {
      const std::shared_ptr<MaskReadiness> made = prepare_mask_layer(shared, 1920, 1080);
      while (!made->ready()) std::this_thread::sleep_for(std::chrono::milliseconds(1));  // as the window waits
    }
    handle.emplace();
    state.ResumeTiming();
    handle->assign(shared);
    benchmark::DoNotOptimize(cache->noir(*handle, 1920, 1080));
  }
  state.counters["text_MB"] = static_cast<double>(text_size) / 1e6;
}
BENCHMARK(BM_MaskFirstPaint)
    ->Name("BM_MaskFirstPaint")
    ->ArgNames({"ahead", "mask"})
    ->ArgsProduct({{0, 1, 3}, {1, 2, 3}})
    ->Iterations(3)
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
