// A text cue's picture at 4K: two surtitle lines in 96-pixel Liberation Sans with a
// highlight, laid out and painted onto a new 3840 x 2160 image, as the text player does
// at each set-up and each edit while the text is shown (target: at most 15 ms).
#include <benchmark/benchmark.h>

#include <QImage>
#include <memory>
#include <string>

#include "bench_app.h"
#include "core/models/cue_media.h"
#include "video/image_text/text_image.h"

namespace tvx {
namespace {

void BM_RenderTextImage(benchmark::State& state, int w, int h) {
  ensure_app();
  auto cue = std::make_shared<TextCue>();
  cue->text = "Je suis le roi, et nul ne passe ici\nsans avoir répondu à mes trois questions.";
  cue->font_family = "Liberation Sans";
  cue->font_size = 96;
  cue->highlight_color = "#202020";
  for (auto _ : state) {
    QImage img = render_text_image(*cue, w, h);
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK_CAPTURE(BM_RenderTextImage, 4k, 3840, 2160)->Unit(benchmark::kMillisecond);

// The longest text a cue holds (64 KiB), at 1080p in 48-pixel type: one paragraph of
// markup-looking characters, or surtitle lines up to the line bound (target: at most
// 20 ms each).
void BM_RenderLongestText(benchmark::State& state, bool lines) {
  ensure_app();
  auto cue = std::make_shared<TextCue>();
  const std::string piece =
      lines ? "Je suis le roi <et> nul & ne passe ici sans répondre à mes trois questions.\n" : "<b>&amp;<i>\"'</i></b> ";
  while (cue->text.size() + piece.size() <= TEXT_MAX_BYTES) cue->text += piece;
  cue->font_family = "Liberation Sans";
  cue->highlight_color = "#202020";
  for (auto _ : state) {
    QImage img = render_text_image(*cue, 1920, 1080);
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK_CAPTURE(BM_RenderLongestText, markup_64k, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderLongestText, lines_64k, true)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx
