// A collaboration client's 100 ms tick on a 5,000-cue replica: the real client side
// of the window's controller walks the shown list of the open show (a real
// ShowSession, the list taken as a host's snapshot) depth first, advances the playing
// cues' counters, and has the real cue table, shown offscreen, redraw its status
// cells. Cases: a number of playing cues (a fifth as many paused besides), and none.
// Target: at most 1 ms a tick.
#include <QApplication>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>

#include "bench_app.h"
#include "cowork_bench.h"
#include "core/models/cue_control.h"
#include "core/models/cue_media.h"
#include "core/models/cuelist.h"
#include "core/settings.h"
#include "cowork/client_link.h"
#include "session/show_prompts.h"
#include "session/show_session.h"
#include "session/show_file.h"
#include "support/bare_cowork_window.h"
#include "ui/cowork/cowork_client_side.h"
#include "ui/cue_table/cue_list_widget.h"
#include "ui/toolkit/palette.h"

namespace tvx {
namespace {


// The window as the client side reaches it: the cue table's status pass only.
class TableWindow final : public testing::BareCoworkWindow {
 public:
  void refresh_status_cells() override {
    if (table) table->_refresh_status();
  }
  ui::CueListWidget* table = nullptr;
};

// Groups of ten (audio, video, waits), every group open in the table.
std::shared_ptr<CueList> replica_list(int cues, int playing) {
  auto list = std::make_shared<CueList>();
  int made = 0;
  int started = 0;
  int paused = 0;
  while (made < cues) {
    auto group = std::dynamic_pointer_cast<GroupCue>(create_cue(CueType::GROUP));
    group->name = "Scène " + std::to_string(made);
    ++made;
    for (int i = 0; i < 9 && made < cues; ++i, ++made) {
      CuePtr cue = create_cue(i % 3 == 0 ? CueType::AUDIO : i % 3 == 1 ? CueType::VIDEO : CueType::WAIT);
      cue->name = "Cue " + std::to_string(made);
      if (auto* media = dynamic_cast<MediaFileFields*>(cue.get())) {
        media->file_path = "/show/media/" + std::to_string(made);
        media->_file_duration.store(180.0);
      }
      // Spread over the show, as the cues of several scenes play at once.
      if (i % 3 != 2 && started < playing && made % 7 == 0) {
        cue->status.store(CueStatus::PLAYING);
        ++started;
      } else if (i % 3 != 2 && paused < playing / 5 && made % 11 == 0) {
        cue->status.store(CueStatus::PAUSED);
        ++paused;
      }
      group->children.push_back(cue);
    }
    list->add_cue(group);
  }
  return list;
}

void BM_CoworkClientInterpolationTick(benchmark::State& state) {
  ensure_app();
  ui::set_theme("dark");
  Settings& settings = Settings::get();
  settings.autosave_enabled = false;
  settings.osc_server_enabled = false;
  bench::SilentShowPrompts prompts;
  ShowSession session(SessionServices(prompts, settings));
  session.file().adopt_host_show(replica_list(5000, static_cast<int>(state.range(0))), nullptr, std::nullopt, {});
  TableWindow window;
  auto table = std::make_unique<ui::CueListWidget>(session.cuelist());
  for (const CuePtr& cue : session.cuelist()->cues) table->_expanded_groups.insert(cue->id);
  table->resize(1200, 800);
  table->show();
  table->refresh();
  QApplication::processEvents();
  window.table = table.get();
  CoworkClient link(CoworkClientConfig{});  // never started: a tick sends nothing
  ui::CoworkClientSide replica(session, window, link);
  for (auto _ : state) {
    replica._cowork_interp_tick();
  }
  state.counters["cues"] = static_cast<double>(cue_tree_size(session.cuelist()->cues));
  window.table = nullptr;
}
BENCHMARK(BM_CoworkClientInterpolationTick)->Arg(0)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx
