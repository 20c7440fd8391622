// The control cues' pages in an inspector over a show of nested groups (a group of
// ten every eleven cues, each with a nested group of three, so two levels deep):
// - BM_FadePageBuild/<cues>: showing a fade cue, its page built over the whole list
//   (the old page deleted as the event loop would); target at most 20 ms at 2,000;
// - BM_TargetListRefill/<cues>: a stop cue's cue-list choice changed between two lists
//   of that size, the target list refilled and the choice written; target at most
//   20 ms at 2,000.
#include <memory>
#include <string>

#include <QApplication>
#include <QComboBox>
#include <benchmark/benchmark.h>

#include "bench_app.h"

#include "core/models/cue_control.h"
#include "core/models/cue_media.h"
#include "core/settings.h"
#include "session/show_session.h"
#include "support/scripted_prompts.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector_control/control_pages.h"
#include "ui/inspector_control/target_page.h"
#include "ui/shell/window_prompts.h"
#include "ui/toolkit/palette.h"

namespace tvx::ui {
namespace {

// About `count` cues, a third of them inside groups.
void fill_nested(CueList& list, int count) {
  int made = 0;
  while (made < count) {
    if (made % 11 == 0) {
      auto group = std::make_shared<GroupCue>();
      group->name = "Acte " + std::to_string(made);
      auto inner = std::make_shared<GroupCue>();
      for (int k = 0; k < 3; ++k) inner->children.push_back(create_cue(k % 2 ? CueType::VIDEO : CueType::AUDIO));
      group->children.push_back(inner);
      for (int k = 0; k < 5; ++k) group->children.push_back(create_cue(CueType::AUDIO));
      made += 10;
      list.cues.push_back(group);
      continue;
    }
    CuePtr cue = create_cue(made % 3 ? CueType::AUDIO : CueType::VIDEO);
    cue->name = "Cue " + std::to_string(made);
    list.cues.push_back(cue);
    ++made;
  }
  list._renumber();
}

struct ControlShow {
  explicit ControlShow(int cues) {
    set_theme("dark");
    Settings::get().autosave_enabled = false;
    Settings::get().osc_server_enabled = false;
    session = std::make_unique<ShowSession>(SessionServices(show_prompts, Settings::get()));
    panel = std::make_unique<InspectorPanel>(*session, prompts);
    register_control_pages();
    fill_nested(*session->cuelist(), cues);
    auto other = std::make_shared<CueList>();
    other->name = "Balcon";
    fill_nested(*other, cues);
    session->project().cuelists.set("b", other);
  }
  ~ControlShow() {
    panel.reset();
    session.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  template <class C>
  std::shared_ptr<C> add() {
    auto cue = std::make_shared<C>();
    session->cuelist()->add_cue(cue);
    return cue;
  }

  test::ScriptedPrompts prompts;
  WindowPrompts show_prompts{prompts, nullptr};
  std::unique_ptr<ShowSession> session;
  std::unique_ptr<InspectorPanel> panel;
};

void BM_FadePageBuild(benchmark::State& state) {
  ensure_app();
  ControlShow show(static_cast<int>(state.range(0)));
  auto fade = show.add<FadeCue>();
  fade->target_cue_id = show.session->cuelist()->cues[1]->id;
  for (auto _ : state) {
    show.panel->load_cue(fade->id);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}
BENCHMARK(BM_FadePageBuild)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TargetListRefill(benchmark::State& state) {
  ensure_app();
  ControlShow show(static_cast<int>(state.range(0)));
  auto stop = show.add<StopCue>();
  show.panel->load_cue(stop->id);
  auto* lists = qobject_cast<QComboBox*>(show.panel->page_widget(target_field::CUELIST));
  if (!lists || lists->count() < 2) {
    state.SkipWithError("no cue-list choice");
    return;
  }
  int next = 1;
  for (auto _ : state) {
    lists->setCurrentIndex(next);
    next = 1 - next;
  }
}
BENCHMARK(BM_TargetListRefill)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tvx::ui
