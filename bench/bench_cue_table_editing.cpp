// The cue table's editing gestures at show size, in a shown table:
// - a rubber band stretched across 2,000 rows, one mouse move per iteration (the
//   selection of every touched row and the repaint); target at most 2 ms per move;
// - a drag of 100 selected cues (every twentieth) in a 2,000-cue list, dropped at the
//   top or the end by turns, through the show's door (its undo step and its record)
//   with the table's rebuild and repaint; target at most 20 ms.
#include <memory>

#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

#include "bench_app.h"

#include "core/models/cue_media.h"
#include "core/models/cuelist.h"
#include "support/session_show.h"
#include "ui/cue_table/cue_list_widget.h"
#include "ui/cue_table/cue_table_gestures.h"
#include "ui/toolkit/palette.h"

namespace tvx::ui {
namespace {

// A table attached to a show whose shown list holds `cues` audio cues.
struct FlatTable {
  explicit FlatTable(int cues) : list(show->cuelist()) {
    set_theme("dark");
    for (int i = 0; i < cues; ++i) {
      auto audio = std::dynamic_pointer_cast<AudioCue>(create_cue(CueType::AUDIO));
      audio->name = "Cue " + std::to_string(i);
      audio->file_path = "/show/audio/take" + std::to_string(i) + ".wav";
      list->cues.push_back(audio);
    }
    list->_renumber();
    show->undo().reset();
    table = std::make_unique<CueListWidget>(list);
    table->attach(*show);
    table->resize(1200, 800);
    table->show();
    table->refresh();
    QApplication::processEvents();
  }
  void mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QWidget* viewport = table->viewport();
    QMouseEvent event(type, QPointF(pos), QPointF(viewport->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
  }
  tvx::testing::SessionShow show;
  std::shared_ptr<CueList> list;
  std::unique_ptr<CueListWidget> table;
};

void BM_RubberBandAcrossRows(benchmark::State& state) {
  ensure_app();
  FlatTable shown(static_cast<int>(state.range(0)));
  CueListWidget& table = *shown.table;
  const int last = table.rowCount() - 1;
  const int bottom = table.rowViewportPosition(last) + table.rowHeight(last) - 1;
  const QPoint origin(5, 2);  // the playhead column: a band, never a cue drag
  shown.mouse(QEvent::MouseButtonPress, origin, Qt::LeftButton, Qt::LeftButton);
  bool down = true;
  for (auto _ : state) {
    shown.mouse(QEvent::MouseMove, QPoint(600, down ? bottom : bottom - 40), Qt::NoButton, Qt::LeftButton);
    down = !down;
    QApplication::processEvents();
  }
  state.counters["selected_rows"] = static_cast<double>(table.selectionModel()->selectedRows().size());
  shown.mouse(QEvent::MouseButtonRelease, origin, Qt::LeftButton, Qt::NoButton);
}
BENCHMARK(BM_RubberBandAcrossRows)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_ReorderSelectedCues(benchmark::State& state) {
  ensure_app();
  FlatTable shown(static_cast<int>(state.range(0)));
  CueListWidget& table = *shown.table;
  bool to_top = true;
  for (auto _ : state) {
    state.PauseTiming();
    CueVector moving;
    for (std::size_t i = 7; i < shown.list->cues.size() && moving.size() < 100; i += 20)
      moving.push_back(shown.list->cues[i]);
    table.gesture_state()._drag_selected_cues = moving;
    state.ResumeTiming();
    table._perform_reorder(to_top ? 0 : static_cast<int>(shown.list->cues.size()), nullptr);
    QApplication::processEvents();
    to_top = !to_top;
  }
}
BENCHMARK(BM_ReorderSelectedCues)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx::ui
