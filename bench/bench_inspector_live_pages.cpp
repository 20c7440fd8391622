// The text page and a collaborator's edits:
// - BM_TextPageKeystroke: one character typed into the text page of a playing surtitle,
//   from the keystroke to the redrawn text image (drawn at 1920 x 1080) on its window,
//   the cue written and announced on the way; target at most 10 ms;
// - BM_ApplyRemoteValues/video: a collaborator's edit of the shown video cue written
//   into the inspector's fields in place (no page rebuilt); target at most 1 ms.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QTextCursor>
#include <QTextEdit>
#include <benchmark/benchmark.h>

#include "bench_app.h"

#include "core/models/cue_media.h"
#include "core/settings.h"
#include "playback/dispatcher.h"
#include "session/show_session.h"
#include "support/scripted_prompts.h"
// GCC 12 sees an optional's payload as unset once the script's copy is inlined here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include "support/scripted_show_prompts.h"
#pragma GCC diagnostic pop
#include "support/test_files.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector_media/audio_page.h"
#include "ui/inspector_media/media_thumbnail.h"
#include "video/image_text/text_engine.h"
#include "video/image_text/text_image.h"
#include "video/player/cue_player.h"
#include "video/player/video_thumb.h"
#include "video/player/window_factory.h"
#include "video/render/software_output_window.h"
#include "video/render/video_effects.h"

namespace tvx::ui {
namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// A show session and the inspector panel bound to it, without a main window. The caller chooses
// the engines, and autosave and the OSC server are switched off before the session is built.
struct PanelBench {
  explicit PanelBench(std::function<EngineSet()> engines) {
    Settings::get().autosave_enabled = false;
    Settings::get().osc_server_enabled = false;
    SessionServices services(show_prompts, Settings::get());
    services.make_engines = std::move(engines);
    services.assets = assets.path();
    session = std::make_unique<ShowSession>(std::move(services));
    panel = std::make_unique<InspectorPanel>(*session, prompts);
    register_media_pages();
    set_thumbnail_factory(thumbnail_of<VideoThumb>());
  }
  // The panel was built on a reference to the session, so it goes first. No event loop runs here,
  // so deletions Qt has deferred are delivered by hand while the prompts and the asset folder
  // still exist.
  ~PanelBench() {
    panel.reset();
    session.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  test::ScriptedShowPrompts show_prompts;
  test::ScriptedPrompts prompts;
  tvx::testing::TempFolder assets{"tvx-bench-live-pages"};
  std::unique_ptr<ShowSession> session;
  std::unique_ptr<InspectorPanel> panel;
};

void BM_TextPageKeystroke(benchmark::State& state) {
  ensure_app();
  Dispatcher& dispatcher = Dispatcher::instance();
  CallInMain call_in_main = [&dispatcher](std::function<void()> fn) { dispatcher.call_in_main(std::move(fn)); };
  WindowMakers makers;
  OutputWindowServices window_services;
  window_services.apply_effect = video_effects::apply_effect;
  makers.software = [window_services](const OutputWindowArgs& args) { return make_software_window(args, window_services); };
  auto windows = std::make_shared<const WindowFactory>(std::move(makers));
  int drawn = 0;
  // The surface's full size, whatever the offscreen screen measures.
  auto text = std::make_shared<TextEngine>(TextEngine::Services{
      call_in_main, factory_cue_windows(windows), [](const Cue&) { return 0; },
      [&drawn](const TextCue& cue, int, int) {
        ++drawn;
        return render_text_image(cue, 1920, 1080);
      }});
  {
    // The inner block ends the panel and the session before the text engine and the draw counter
    // they work with.
    PanelBench bench([text] {
      EngineSet set;
      set.text = text;
      return set;
    });
    auto cue = std::make_shared<TextCue>();
    cue->text = "Acte un, scène deux : ";
    cue->font_size = 64;
    bench.session->cuelist()->add_cue(cue);
    bench.panel->load_cue(cue->id);
    text->play(cue, cue->snapshot(), [](const CuePtr&) {}, {});
    // Gives the first drawing at most 200 rounds of events, so a text that never appears ends in
    // the check below.
    for (int i = 0; i < 200 && drawn == 0; ++i) QApplication::processEvents();
    auto* edit = dynamic_cast<QTextEdit*>(bench.panel->page_widget("_txt_edit"));
    // The keystroke loop waits for a redraw without a limit, so it may start only once the text is
    // known to be drawn and playing.
    if (!edit || drawn == 0 || cue->status.load() != CueStatus::PLAYING) {
      state.SkipWithError("the surtitle does not play");
      text->stop_all();
      return;
    }
    std::vector<double> times;
    for (auto _ : state) {
      // Keeps the text short, so that late keystrokes cost about as much as early ones. It starts
      // at 22 characters and goes back to them after roughly a hundred insertions.
      if (cue->text.size() > 120) {
        state.PauseTiming();
        edit->setPlainText(QStringLiteral("Acte un, scène deux : "));
        // Runs the reset's events before the draw count is read, so a redraw among them is not
        // taken for the next keystroke's.
        QApplication::processEvents();
        state.ResumeTiming();
      }
      const int before = drawn;
      const auto t0 = Clock::now();
      // The cursor is a copy, but it edits the field's own document, so the change is signalled as
      // for typing.
      edit->textCursor().insertText(QStringLiteral("a"));
      while (drawn == before) QApplication::processEvents();
      QApplication::processEvents();  // the window's repaint
      times.push_back(ms(Clock::now() - t0));
    }
    state.counters["p50_ms"] = percentile(times, 0.50);
    state.counters["p99_ms"] = percentile(times, 0.99);
    text->stop_all();
    // Lets the players finish while the panel and session are still there, again for at most 200
    // rounds.
    for (int i = 0; i < 200 && text->player_count() != 0; ++i) QApplication::processEvents();
  }
}
// With 300 samples p99 reads index 297, the third slowest keystroke.
BENCHMARK(BM_TextPageKeystroke)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_ApplyRemoteValues(benchmark::State& state) {
  ensure_app();
  PanelBench bench([] { return EngineSet{}; });
  auto cue = std::make_shared<VideoCue>();
  cue->file_path = "/bench/clip.mp4";
  bench.session->cuelist()->add_cue(cue);
  bench.panel->load_cue(cue->id);
  QWidget* page_field = bench.panel->page_widget("_vid_pos_x");
  std::vector<double> times;
  int step = 0;
  for (auto _ : state) {
    // A remote fader drag and a move of the picture, one step per operation.
    ++step;
    // Each step changes all four values, so no field is handed the number it already shows: step 1
    // gives -1, -1, 1 and 0.505. The writes stay outside the timed span.
    cue->volume = -static_cast<double>(step % 40);
    cue->faders.set("1", -static_cast<double>(step % 30));
    cue->pos_x = step % 200;
    cue->opacity = 0.5 + 0.005 * static_cast<double>(step % 100);
    const auto t0 = Clock::now();
    bench.panel->apply_remote_values(*cue);
    times.push_back(ms(Clock::now() - t0));
  }
  // A page built anew would answer with another widget for the same name, and the times would not
  // be those of an update in place.
  if (bench.panel->page_widget("_vid_pos_x") != page_field) state.SkipWithError("the page was rebuilt");
  state.counters["p50_ms"] = percentile(times, 0.50);
  state.counters["p99_ms"] = percentile(times, 0.99);
}
// The counters stay in milliseconds although the benchmark reports microseconds.
BENCHMARK(BM_ApplyRemoteValues)->Name("BM_ApplyRemoteValues/video")->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace
}  // namespace tvx::ui
