// The inspector in the main window over a show of 1,000 cues of every kind:
// - BM_InspectorLoadCue/<kind>: one selection of a cue of that kind (its page rebuilt,
//   the old one deleted as the event loop runs); p99 over 1,000 selections, target at
//   most 15 ms for the largest page; the widget count after them must stay flat;
// - BM_InspectorNotesKeystroke: a keystroke in a cue's notes until the window has sent
//   the edit and the table has repainted; target at most 16 ms.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <benchmark/benchmark.h>

#include "bench_app.h"
#include "inspector_window.h"

#include "core/models/cue_media.h"
#include "core/models/enum_values.h"
#include "core/settings.h"
#include "session/show_session.h"
#include "support/scripted_prompts.h"
#include "support/test_files.h"
#include "ui/cue_table/cue_list_widget.h"
#include "ui/inspector/identity_tab.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector_media/audio_page.h"
#include "ui/inspector_media/media_thumbnail.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_layout.h"
#include "ui/toolkit/palette.h"
#include "video/player/video_thumb.h"

namespace tvx::ui {
namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// The window with its inspector, shown, over `cues` cues cycling through every kind.
struct InspectedShow : InspectorWindow {
  explicit InspectedShow(int cues) {
    const auto& kinds = EnumValues<CueType>::values;
    for (int i = 0; i < cues; ++i) {
      CuePtr cue = create_cue(from_value<CueType>(kinds[static_cast<std::size_t>(i) % kinds.size()]));
      cue->name = "Cue " + std::to_string(i);
      // Video and stream pages with something to show: thumbnails load in the background.
      if (cue->cue_type == CueType::VIDEO) std::static_pointer_cast<VideoCue>(cue)->file_path = clip.string();
      if (cue->cue_type == CueType::STREAM) {
        std::static_pointer_cast<VideoCue>(cue)->file_path = "rtsp://127.0.0.1:8554/stream1";
      }
      window->session().cuelist()->cues.push_back(cue);
    }
    window->session().cuelist()->_renumber();
    table().refresh();
    QApplication::processEvents();
  }
  CueListWidget& table() const { return *window->layout()._cuelist_widget; }
  std::vector<std::string> ids_of(CueType kind) const {
    std::vector<std::string> ids;
    for (const CuePtr& cue : window->session().cuelist()->cues)
      if (cue->cue_type == kind) ids.push_back(cue->id);
    return ids;
  }

  tvx::testing::TempFolder dir{"tvx-bench-inspector"};
  const std::filesystem::path clip = [this] {
    const auto path = dir.path() / "clip.mp4";
    const std::string command = "ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size=640x360:rate=25:duration=5 "
                                "-c:v mpeg4 \"" + path.string() + "\"";
    if (std::system(command.c_str()) != 0) return std::filesystem::path("/bench/missing.mp4");
    return path;
  }();
};

void BM_InspectorLoadCue(benchmark::State& state, CueType kind) {
  ensure_app();
  InspectedShow show(1000);
  const std::vector<std::string> ids = show.ids_of(kind);
  show.panel->load_cue(ids.front());
  QApplication::processEvents();
  const auto widgets_before = QApplication::allWidgets().size();
  std::vector<double> times;
  for (auto _ : state) {
    times.clear();
    for (int i = 0; i < 1000; ++i) {
      const auto t0 = Clock::now();
      show.panel->load_cue(ids[static_cast<std::size_t>(i) % ids.size()]);
      // The old page goes as the program's event loop would delete it, then the new
      // page is laid out. Outside exec(), processEvents alone leaves deferred deletes.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QApplication::processEvents();
      times.push_back(ms_since(t0));
    }
  }
  state.counters["p50_ms"] = percentile(times, 0.50);
  state.counters["p99_ms"] = percentile(times, 0.99);
  state.counters["widget_growth"] = static_cast<double>(QApplication::allWidgets().size() - widgets_before);
}

void BM_InspectorNotesKeystroke(benchmark::State& state) {
  ensure_app();
  InspectedShow show(static_cast<int>(state.range(0)));
  const CuePtr cue = show.window->session().cuelist()->cues[500];
  show.table().select_cue_by_id(QString::fromStdString(cue->id));
  show.panel->load_cue(cue->id);
  QPlainTextEdit* notes = show.panel->identity().notes_edit();
  notes->setFocus();
  QApplication::processEvents();
  std::vector<double> times;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(notes, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(notes, &release);
    QApplication::processEvents();  // the bus's listeners and the table's repaint
    times.push_back(ms_since(t0));
  }
  state.counters["p99_ms"] = percentile(times, 0.99);
  state.counters["notes_chars"] = static_cast<double>(cue->notes.size());
}
BENCHMARK(BM_InspectorNotesKeystroke)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(500);

// One benchmark per kind, named by its stored value.
const bool registered = [] {
  for (const std::string_view value : EnumValues<CueType>::values) {
    const CueType kind = from_value<CueType>(value);
    benchmark::RegisterBenchmark(("BM_InspectorLoadCue/" + std::string(value)).c_str(),
                                 [kind](benchmark::State& state) { BM_InspectorLoadCue(state, kind); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
  return true;
}();

}  // namespace
}  // namespace tvx::ui
