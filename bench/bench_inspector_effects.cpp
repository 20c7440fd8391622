// The effects section of the inspector, built at every selection of a media cue:
// - BM_Eq16FormBuild: the sound effects section of a cue holding the sixteen-band
//   equaliser (sixteen band faders), shown and laid out in a page, then deleted;
//   target at most 3 ms.
#include <QVBoxLayout>
#include <QWidget>
#include <benchmark/benchmark.h>

#include "bench_app.h"

#include "ui/inspector/effects_section.h"
#include "ui/toolkit/palette.h"

namespace tvx::ui {
namespace {

void BM_Eq16FormBuild(benchmark::State& state) {
  ensure_app();
  set_theme("dark");
  QWidget page;
  auto* layout = new QVBoxLayout(&page);
  page.resize(420, 800);
  page.show();
  OrderedMap<double> params;
  for (int band = 0; band < 16; ++band) params.set("band" + std::to_string(band), band % 5 - 2.0);
  const EffectValues cue{"eq16", true, params};
  for (auto _ : state) {
    auto* section = new EffectsSection(audio_effect_catalogue(), cue, QStringLiteral("Effets audio"));
    layout->addWidget(section);
    section->show();  // polished and laid out as on screen
    layout->activate();
    benchmark::DoNotOptimize(section->param_widgets().size());
    delete section;
  }
}
BENCHMARK(BM_Eq16FormBuild)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx::ui
