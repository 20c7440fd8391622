// The translation service: a hit and a miss of i18n::tr, and loading the catalogue
// (every language's compiled file read into its table), as the program does at start.
#include <benchmark/benchmark.h>

#include "i18n/catalogue.h"
#include "i18n/i18n.h"

namespace tvx::i18n {
namespace {

void BM_TrHitCurrentLanguage(benchmark::State& state) {
  set_language("de");
  for (auto _ : state) benchmark::DoNotOptimize(tr("Supprimer définitivement « {name} » ?"));
  set_language("fr");
}
BENCHMARK(BM_TrHitCurrentLanguage);

void BM_TrHitGivenLanguage(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(tr("Annuler", "zh"));
}
BENCHMARK(BM_TrHitGivenLanguage);

void BM_TrFrench(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(tr("Annuler", "fr"));
}
BENCHMARK(BM_TrFrench);

// A text already reported: the look-up, the warned set, and the French back.
void BM_TrMiss(benchmark::State& state) {
  tr("Pas une clé du catalogue", "en");
  for (auto _ : state) benchmark::DoNotOptimize(tr("Pas une clé du catalogue", "en"));
}
BENCHMARK(BM_TrMiss);

void BM_LoadCatalogue(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(load_catalogue());
}
BENCHMARK(BM_LoadCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx::i18n
