// A pixel effect on a 1920 x 1080 frame, as the software window runs it on every new
// frame while a cue's effect is on. The headline is sepia, the costliest effect; each
// effect has its own line, and a premultiplied source shows the price of reading a
// format other than RGB32.
#include <benchmark/benchmark.h>

#include <string>

#include <QImage>

#include "video/render/video_effects.h"

namespace {

QImage frame_1080p(QImage::Format format) {
  QImage img(1920, 1080, QImage::Format_ARGB32);
  for (int y = 0; y < img.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) row[x] = qRgba(x & 255, y & 255, (x + y) & 255, 255 - (x & 127));
  }
  return img.convertToFormat(format);
}

void effect(benchmark::State& state, std::string type, QImage::Format format) {
  const QImage frame = frame_1080p(format);
  tvx::OrderedMap<double> params;
  params.set("amount", 60.0);
  for (auto _ : state) {
    const QImage out = tvx::video_effects::apply_effect(frame, type, params);
    benchmark::DoNotOptimize(out.constBits());
  }
  state.SetItemsProcessed(state.iterations() * frame.width() * frame.height());
}

const bool registered = [] {
  using tvx::video_effects::EFFECT_ORDER;
  benchmark::RegisterBenchmark("BM_SoftwareEffect/1080p", effect, std::string(tvx::video_effects::SEPIA),
                               QImage::Format_RGB32)
      ->Unit(benchmark::kMillisecond);
  for (const std::string_view type : EFFECT_ORDER) {
    benchmark::RegisterBenchmark(("BM_SoftwareEffect/1080p_" + std::string(type)).c_str(), effect,
                                 std::string(type), QImage::Format_RGB32)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("BM_SoftwareEffect/1080p_sepia_premultiplied", effect,
                               std::string(tvx::video_effects::SEPIA), QImage::Format_ARGB32_Premultiplied)
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
