// The cue table's rebuild (rows, marker, one status pass and the repaint) with 1,000
// and 10,000 cues, every group expanded, in a shown table: as the window asks for it
// (rows mostly unchanged), and with every row changed; and the 200 ms live status
// pass alone with a tenth of the cues playing.
// Targets: a rebuild within 10 ms for 1,000 cues and 100 ms for 10,000.
#include <cstdlib>
#include <memory>

#include <QApplication>
#include <benchmark/benchmark.h>

#include "bench_app.h"

#include "core/models/cue_control.h"
#include "core/models/cue_media.h"
#include "core/models/cuelist.h"
#include "ui/cue_table/cue_list_widget.h"
#include "ui/toolkit/palette.h"

namespace tvx::ui {
namespace {

// Groups of nine cues (audio with files, waits, fades on the audio), ten rows each.
std::shared_ptr<CueList> make_show(int cues) {
  auto list = std::make_shared<CueList>();
  int made = 0;
  while (made < cues) {
    auto group = std::dynamic_pointer_cast<GroupCue>(create_cue(CueType::GROUP));
    group->name = "Scene " + std::to_string(made);
    ++made;
    std::string last_audio;
    for (int i = 0; i < 9 && made < cues; ++i, ++made) {
      CuePtr cue;
      if (i % 3 == 0) {
        auto audio = std::dynamic_pointer_cast<AudioCue>(create_cue(CueType::AUDIO));
        audio->file_path = "/show/audio/take" + std::to_string(made) + ".wav";
        last_audio = audio->id;
        cue = audio;
      } else if (i % 3 == 1) {
        auto fade = std::dynamic_pointer_cast<FadeCue>(create_cue(CueType::FADE));
        fade->target_cue_id = last_audio;
        cue = fade;
      } else {
        cue = create_cue(CueType::WAIT);
        cue->pre_wait = 1.5;
      }
      cue->name = "Cue " + std::to_string(made);
      cue->notes = "note";
      group->children.push_back(cue);
    }
    list->add_cue(group);
  }
  return list;
}

struct ShownTable {
  explicit ShownTable(int cues) : list(make_show(cues)), table(std::make_unique<CueListWidget>(list)) {
    set_theme("dark");
    for (const CuePtr& cue : list->cues) table->_expanded_groups.insert(cue->id);
    table->resize(1200, 800);
    table->show();
    table->refresh();
    QApplication::processEvents();
  }
  ~ShownTable() { table.reset(); }
  std::shared_ptr<CueList> list;
  std::unique_ptr<CueListWidget> table;
};

void BM_CueTableRefresh(benchmark::State& state) {
  ensure_app();
  ShownTable shown(static_cast<int>(state.range(0)));
  shown.table->selectRow(3);
  for (auto _ : state) {
    shown.table->refresh();
    QApplication::processEvents();  // the repaint the rebuild asks for
  }
  state.counters["rows"] = shown.table->rowCount();
}
BENCHMARK(BM_CueTableRefresh)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_CueTableRefreshAllChanged(benchmark::State& state) {
  ensure_app();
  ShownTable shown(static_cast<int>(state.range(0)));
  int pass = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string notes = "note " + std::to_string(++pass);
    for (const VirtualRow& row : shown.table->virtual_rows()) row.cue->notes = notes;
    state.ResumeTiming();
    shown.table->refresh();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_CueTableRefreshAllChanged)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_CueTableStatusPass(benchmark::State& state) {
  ensure_app();
  ShownTable shown(static_cast<int>(state.range(0)));
  int i = 0;
  for (const VirtualRow& row : shown.table->virtual_rows()) {
    if (i++ % 10 != 1) continue;
    row.cue->status = CueStatus::PLAYING;
    row.cue->_play_progress = 0.5;
  }
  double progress = 0.5;
  for (auto _ : state) {
    progress = progress >= 0.99 ? 0.01 : progress + 0.01;
    for (const VirtualRow& row : shown.table->virtual_rows())
      if (row.cue->status.load() == CueStatus::PLAYING) row.cue->_play_progress = progress;
    shown.table->_refresh_status();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_CueTableStatusPass)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx::ui
