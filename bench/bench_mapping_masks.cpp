// Image masks on the paint path: a surface with a 4,096 x 4,096 mask, repainted with
// its layer already made. The hit must cost no image work and no hash of the text.
#include <benchmark/benchmark.h>

#include <string>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>

#include "bench_app.h"
#include "video/mapping/image_mask.h"

namespace tvx {
namespace {

// A feathered disc: white inside, black outside, a soft edge between.
std::string feathered_mask_text() {
  QImage img(COTE_MAX, COTE_MAX, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::black);
  {
    QPainter painter(&img);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient feather(QPointF(COTE_MAX / 2.0, COTE_MAX / 2.0), COTE_MAX / 2.0);
    feather.setColorAt(0.8, Qt::white);
    feather.setColorAt(1.0, Qt::black);
    painter.setBrush(feather);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(img.rect());
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  img.convertToFormat(QImage::Format_Grayscale8).save(&buffer, "PNG");
  return png.toBase64().toStdString();
}

void BM_MaskCacheHit(benchmark::State& state) {
  ensure_app();
  VideoSurface surface;
  surface.masque_source = "image";
  surface.masque_image = feathered_mask_text();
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
