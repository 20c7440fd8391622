// The side panels of the cue table on a show of 5,000 cues in 10 lists (one cue in
// ten a group of four members):
// - BM_ActiveMediaTick/<cues>: one tick of the active-media panel with 20 cues
//   playing, their rows in place; target at most 1 ms;
// - BM_LibraryRefresh/<cues>: one rebuild of the library tree, every list open;
//   target at most 50 ms.
#include <memory>
#include <string>

#include <QTimer>
#include <benchmark/benchmark.h>

#include "bench_app.h"

#include "core/models/cue_control.h"
#include "support/scripted_prompts.h"
#include "ui/library/active_media.h"
#include "ui/library/cuelist_library.h"

namespace tvx::ui {
namespace {

// `cues` cues in 10 lists, groups counted with their members; the first 20 media
// cues met play.
CueListMap make_show(int cues) {
  CueListMap show;
  int made = 0, playing = 0;
  const auto media = [&](int n) {
    CuePtr cue = create_cue(n % 2 ? CueType::AUDIO : CueType::VIDEO);
    cue->id = "c" + std::to_string(n);
    cue->name = "Cue " + std::to_string(n);
    if (playing < 20 && n % 37 == 0) {
      cue->status = CueStatus::PLAYING;
      cue->_play_progress = 0.3;
      ++playing;
    }
    return cue;
  };
  for (int l = 0; l < 10; ++l) {
    auto list = std::make_shared<CueList>();
    list->name = "Liste " + std::to_string(l);
    while (made < cues * (l + 1) / 10) {
      if (made % 10 == 0) {
        auto group = std::static_pointer_cast<GroupCue>(create_cue(CueType::GROUP));
        group->id = "g" + std::to_string(made++);
        for (int m = 0; m < 4; ++m) group->children.push_back(media(made++));
        list->cues.push_back(group);
      } else {
        list->cues.push_back(media(made++));
      }
    }
    list->_renumber();
    show.set("l" + std::to_string(l), list);
  }
  return show;
}

void BM_ActiveMediaTick(benchmark::State& state) {
  ensure_app();
  CueListMap show = make_show(static_cast<int>(state.range(0)));
  ActiveMediaWidget panel([&show]() -> const CueListMap* { return &show; });
  panel.timer()->stop();
  panel._refresh();
  for (auto _ : state) panel._refresh();
  state.counters["rows"] = static_cast<double>(panel.rows().size());
}
BENCHMARK(BM_ActiveMediaTick)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_LibraryRefresh(benchmark::State& state) {
  ensure_app();
  CueListMap show = make_show(static_cast<int>(state.range(0)));
  test::ScriptedPrompts prompts;
  CueListLibraryWidget panel(&show, "l0", prompts);
  for (const auto& [id, list] : show) panel._header_item(id)->setExpanded(true);
  for (auto _ : state) panel.refresh();
}
BENCHMARK(BM_LibraryRefresh)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx::ui
