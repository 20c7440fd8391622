// The shared pieces of a workspace import on a 5,000-cue workspace made by
// tests/import/make_import_cases.py and read by the reader (read once, outside the
// timing): the name pass, common and playback fields and report line of every cue, then
// the numbering of the list (target: at most 100 ms); and the media lookup of every
// cue with two operator folders on the local disk, each file found only in the second
// folder, or one in four found nowhere so that the search by letter case runs too
// (target: at most 1 s).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "core/models/cue.h"
#include "import/converter_common.h"
#include "import/numbering.h"
#include "import/values.h"
#include "import/workspace.h"
#include "platform/secret_store_linux.h"

namespace tvx {
namespace {

namespace fs = std::filesystem;

constexpr int CUES = 5000;

const fs::path& folder() {
  static const fs::path dir = [] {
    const fs::path made = fs::temp_directory_path() / "tvx-bench-import-conversion";
    fs::remove_all(made);
    fs::create_directories(made / "Show");
    const std::string command = "python3 '" + std::string(TVX_IMPORT_CASES_SCRIPT) + "' --cues " +
                                std::to_string(CUES) + " '" + (made / "Show" / "show.qlab5").string() + "'";
    if (std::system(command.c_str()) != 0) std::abort();
    return made;
  }();
  return dir;
}

const Classeur& workspace() {
  static const Classeur read = lire_fichier(folder() / "Show" / "show.qlab5");
  return read;
}

const DecodedList& cues_of(const Classeur& classeur) { return *classeur.listes.at(0)->record()->find("cues")->list(); }

void BM_CommonFieldsAndNumbering(benchmark::State& state) {
  const Classeur& classeur = workspace();
  const DecodedList& records = cues_of(classeur);
  for (auto _ : state) {
    Convertisseur conv(classeur, (folder() / "Show").string(), "", [](const std::string&) { return true; }, {}, {});
    conv.noter_noms(classeur.listes[0]->record()->find("cues"));
    CueVector cues;
    cues.reserve(records.size());
    for (const auto& record : records) {
      const DecodedRecord& q = *record->record();
      CuePtr cue = create_cue(CueType::AUDIO);
      const std::string nom = conv.nom_affiche(q);
      conv.commun(*cue, q, nom);
      std::vector<Message> messages;
      conv.lecture(*cue, q, messages);
      conv.ligne(q, nom, messages);
      cues.push_back(std::move(cue));
    }
    numeroter(cues);
    benchmark::DoNotOptimize(cues.back()->number);
    if (conv.res.rapport.size() != static_cast<std::size_t>(CUES) || cues[0]->number != "0.1")
      state.SkipWithError("the conversion lost cues or numbers");
  }
  state.counters["cues"] = CUES;
}
BENCHMARK(BM_CommonFieldsAndNumbering)->Unit(benchmark::kMillisecond);

// Arg 0: every file in the second operator folder; arg 1: one cue in four found nowhere.
void BM_MediaLookup(benchmark::State& state) {
  const bool some_missing = state.range(0) == 1;
  const fs::path media = folder() / (some_missing ? "media-some-missing" : "media-all-found");
  fs::remove_all(media);
  fs::create_directories(media / "first");
  fs::create_directories(media / "second");
  for (int i = 0; i < CUES; ++i) {
    if (some_missing && i % 4 == 3) continue;
    std::ofstream(media / "second" / ("track-" + std::to_string(i) + ".wav")) << "RIFF";
  }
  const DecodedList& records = cues_of(workspace());
  int found = 0;
  for (auto _ : state) {
    MediaLookup lookup((folder() / "Show").string(), {(media / "first").string(), (media / "second").string()}, {});
    found = 0;
    for (const auto& record : records) found += lookup.find(record->record()->find("fileTarget")).found ? 1 : 0;
  }
  if (found != (some_missing ? CUES - CUES / 4 : CUES)) state.SkipWithError("the lookup missed files that exist");
  state.counters["cues"] = CUES;
  state.counters["found"] = found;
  fs::remove_all(media);
}
BENCHMARK(BM_MediaLookup)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx

// The settings of the process live in a fresh temporary folder: a run never touches
// the user's own.
int main(int argc, char** argv) {
  std::string settings = (std::filesystem::temp_directory_path() / "tvx-bench-XXXXXX").string();
  if (!mkdtemp(settings.data())) return 2;
  setenv("TVX_DATA_DIR", settings.c_str(), 1);
  tvx::platform::install_secret_store();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(settings, ignored);
  std::filesystem::remove_all(tvx::folder(), ignored);
  return 0;
}
