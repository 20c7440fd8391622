// The "Mixer / Routing" section as every selection of a media cue builds it:
// - BM_MixerSectionBuild: eleven faders with their entries, five links and the paste
//   button made from a cue's levels under the application's style sheet, added to a
//   shown page, polished and laid out, then deleted with it; target at most 3 ms.
//   /1: made inside the page, as the pages do; /0: made alone and then added, which
//   restyles the whole section a second time under the application's sheet.
#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>
#include <benchmark/benchmark.h>

#include "bench_app.h"

#include "ui/inspector/mixer_section.h"
#include "ui/toolkit/stylesheet.h"

namespace tvx::ui {
namespace {

void BM_MixerSectionBuild(benchmark::State& state) {
  ensure_app();
  apply_theme("dark");
  {
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    page.resize(480, 400);
    page.show();
    const OrderedMap<double> faders{{"1", -6.7}, {"2", -6.7}, {"3", 0.0},   {"4", -12.0}, {"5", -90.0},
                                    {"6", 3.0},  {"7", -20.0}, {"8", -20.0}, {"9", 0.0},   {"10", -3.5}};
    const std::array<bool, MIXER_LINKS> links{true, false, false, true, false};
    int changes = 0;
    for (auto _ : state) {
      auto* mixer = new MixerSection(-3.0, faders, [&changes] { ++changes; }, false, links, [](int, bool) {},
                                     state.range(0) ? &page : nullptr);
      layout->addWidget(mixer);
      mixer->show();
      layout->activate();
      delete mixer;
    }
    benchmark::DoNotOptimize(changes);
  }
  qApp->setStyleSheet(QString());
}
BENCHMARK(BM_MixerSectionBuild)->ArgName("in_page")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx::ui
