// A big show in the main window (offscreen, 1280 x 800): mixed cues of every kind in
// the shown list, opened from a file, then
//   BM_BigShowKey/N         the Down key (the next cue: playhead and selection) to the
//                           table, until the window is repainted, per key;
//   BM_BigShowEdit/N        a cue renamed through the show's door, until every view is
//                           repainted, per edit;
//   BM_BigShowAssistant/N/T the assistant's update_cue (T = 0: a cue renamed) or
//                           list_cues (T = 1) run as its server runs them on the GUI
//                           thread, views repainted, per call; beside it, the undo
//                           history's snapshot of the whole list, timed alone;
//   BM_BigShowUndoCommit/N/G  the undo history's commit after a cue renamed through the
//                           show's door (the rest state taken again), GUI thread, timed
//                           alone, per edit; beside it the heap the 50 steps hold; with
//                           G = 1 a GO and a stop before each edit, as a show runs;
//   BM_BigShowFirstSelection/N/R  the first cue the operator selects once the show is
//                           open: a click on row R (0: an audio cue, 7: a fade, 8: a
//                           stop), then the Down key after it, then a click on a later
//                           cue of the same kind, each until the window is repainted;
//                           the program's panels and pages; one show opened per iteration;
//   BM_BigShowSameKindClicks/N/R  200 clicks in one settled show, each on a cue of
//                           the kind of row R (0: audio, 7: fade), until the window is
//                           repainted: the later selections' p50 and their maximum, which
//                           shows what the periodic passes over every cue add to a click;
//   BM_BigShowMemory/N      where the bytes of an open show go, per cue: the cue objects
//                           of the show read from its file, one whole-list record (the
//                           undo history's rest state and each of its steps), the
//                           cue table alone over it, and the main window with the show
//                           open (table, views, history);
//   BM_BigShowSave/N/G      Ctrl+S (the window's save action) after a cue renamed, and with
//                           G = 1 a GO sent from another thread 5 ms later as the assistant's
//                           server sends one (queued to the GUI thread): how long the action
//                           holds the GUI thread, the GUI thread's longest stall until the
//                           file is written (with G = 0: the save's alone; with G = 1 the
//                           GO's own refresh of the views counts too), the GO's delay (sent
//                           to run) and the time until written;
//   BM_BigShowAutosave/N/G  the same save as the autosave makes it: a cue renamed, the
//                           countdown (100 ms) running out, with G = 1 a GO sent from
//                           another thread at that moment; the GUI thread's longest stall
//                           from the renamed cue settled until the file is written, the
//                           GO's delay and the time until written;
// each timed one with its p50 and p99, and the heap the opened show holds per cue.
// Run with 100 cues beside the big ones: the ratio shows the growth.
// Targets: a key at most 16 ms p99 and 1.5 times the 100-cue figure; an edit 10 ms p99.
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <QApplication>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <benchmark/benchmark.h>

#include "assistant/tool_registry.h"
#include "assistant/tools/show_tools.h"
#include "bench_app.h"
#include "bench_show.h"
#include "core/settings.h"
#include "cowork_bench.h"
#include "gui_ticks.h"
#include "session/autosave.h"
#include "session/show_commands.h"
#include "session/show_edits.h"
#include "session/show_file.h"
#include "session/show_session.h"
#include "session/undo_history.h"
#include "support/scripted_prompts.h"
#include "ui/cue_table/cue_list_widget.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector_control/control_pages.h"
#include "ui/inspector_media/audio_page.h"
#include "ui/inspector_media/media_thumbnail.h"
#include "ui/library/library_panels.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_title_bar.h"
#include "ui/shell/main_window_layout.h"
#include "ui/shell/open_show.h"
#include "ui/timeline/timeline_panel.h"
#include "ui/toolkit/palette.h"
#include "ui/toolkit/prompts.h"
#include "ui/toolkit/stylesheet.h"
#include "ui/waveform/waveform_widget.h"
#include "video/player/video_thumb.h"

namespace tvx::ui {
namespace {

// The heap's bytes in use, in MB: unlike the resident size, it does not count what
// the allocator keeps of memory freed earlier.
double heap_mb() {
  const struct mallinfo2 info = ::mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// The show of `count` cues saved in a folder of its own, every cue in the shown list.
std::filesystem::path saved_show(int count) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("tvx-bench-big-show-" + std::to_string(::getpid()) + "-" +
                                                std::to_string(count));
  std::filesystem::create_directories(folder);
  const auto file = folder / "show.tvx";
  Project show = bench::make_show(count);
  for (const auto& [id, list] : show.cuelists) {
    if (id != show.main_cuelist_id) {
      show.cuelist().cues.insert(show.cuelist().cues.end(), list->cues.begin(), list->cues.end());
      list->cues.clear();
    }
  }
  show.save(file);
  return file;
}

// Which of the program's panels the window has: the table alone (the keys and edits
// below), or the panels and pages the program gives it (inspector, timeline, library,
// active media) in its dark theme's style sheet.
enum class Panels { TableOnly, AsTheProgram };

// The inspector's pages and media views as the program registers them, once.
void register_program_pages(test::ScriptedPrompts& prompts) {
  static bool done = false;
  if (done) return;
  done = true;
  set_theme("dark");
  register_control_pages();
  register_media_pages();
  set_waveform_factory([&prompts](QWidget* parent) { return new WaveformWidget(prompts, parent); });
  set_thumbnail_factory(thumbnail_of<VideoThumb>());
}

void add_program_panels(PanelFactories& panels, test::ScriptedPrompts& prompts) {
  panels.inspector = [&prompts](ShowSession& session) { return make_inspector_panel(session, prompts); };
  panels.timeline = [](ShowSession& session) { return make_timeline_panel(session); };
  panels.cuelist_library = [&prompts](ShowSession& session) { return make_cuelist_library_panel(session, prompts); };
  panels.active_media = [](ShowSession& session) { return make_active_media_panel(session); };
}

struct OpenedShow {
  explicit OpenedShow(int count, bool select_first = true, Panels panels = Panels::TableOnly)
      : file(saved_show(count)) {
    ensure_app();
    open_show = std::make_unique<OpenShow>(prompts, Settings::get());
    MainWindowServices services{open_show->prompts(), Settings::get()};
    services.close_midi_inputs = [] {};
    if (panels == Panels::AsTheProgram) {
      // A prompts object of the process: the pages registered once keep it.
      static test::ScriptedPrompts page_prompts;
      register_program_pages(page_prompts);
      add_program_panels(services.panels, prompts);
      qApp->setStyleSheet(get_stylesheet("dark"));
      styled = true;
    }
    window = open_show->open(std::move(services));
    window->resize(1280, 800);
    window->show();
    QApplication::processEvents();
    const double before = heap_mb();
    window->_load_project(QString::fromStdString(file.string()));
    QApplication::processEvents();
    mb_held = heap_mb() - before;
    table = window->layout()._cuelist_widget;
    QApplication::setActiveWindow(window);
    table->setFocus();
    if (select_first) table->selectRow(0);
    QApplication::processEvents();
  }
  ~OpenedShow() {
    window->_shutdown_cleanup();
    delete window;
    QApplication::processEvents();
    std::error_code ignored;
    std::filesystem::remove_all(file.parent_path(), ignored);
    if (styled) qApp->setStyleSheet(QString());
  }
  void report(benchmark::State& state, std::vector<double>& ms, int count) const {
    state.counters["p50_ms"] = bench::percentile(ms, 0.50);
    state.counters["p99_ms"] = bench::percentile(ms, 0.99);
    state.counters["max_ms"] = bench::percentile(ms, 1.0);
    state.counters["held_kb_per_cue"] = mb_held * 1024.0 / count;
  }
  test::ScriptedPrompts prompts;
  std::filesystem::path file;
  std::unique_ptr<OpenShow> open_show;
  MainWindow* window = nullptr;
  CueListWidget* table = nullptr;
  double mb_held = 0.0;
  bool styled = false;
};

void BM_BigShowKey(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  OpenedShow shown(count);
  std::vector<double> ms;
  int row = 0;
  for (auto _ : state) {
    const auto from = bench::Clock::now();
    const Qt::Key key = ++row % 200 < 100 ? Qt::Key_Down : Qt::Key_Up;
    QTest::keyClick(shown.table, key);  // through the window's shortcuts, as typed
    QApplication::processEvents();      // the repaint the key asks for
    ms.push_back(bench::ms_since(from));
  }
  shown.report(state, ms, count);
  state.counters["playhead"] = shown.window->session().cuelist()->playhead_index();
}
BENCHMARK(BM_BigShowKey)->Arg(100)->Arg(1000)->Arg(10000)->Arg(50000)->Iterations(100)->Unit(benchmark::kMillisecond);

void BM_BigShowEdit(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  OpenedShow shown(count);
  ShowSession& session = shown.window->session();
  const CueVector cues = session.cuelist()->cues;
  std::vector<double> ms;
  int n = 0;
  for (auto _ : state) {
    const CuePtr& cue = cues[static_cast<std::size_t>(n * 7919) % cues.size()];
    const std::string name = "Renommée " + std::to_string(++n);
    const auto from = bench::Clock::now();
    session.edits().change_cue(cue->id, [&](Cue& c) { c.name = name; });
    QApplication::processEvents();
    ms.push_back(bench::ms_since(from));
  }
  shown.report(state, ms, count);
}
BENCHMARK(BM_BigShowEdit)->Arg(100)->Arg(1000)->Arg(10000)->Arg(50000)->Iterations(100)->Unit(benchmark::kMillisecond);

void BM_BigShowAssistant(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool listing = state.range(1) != 0;
  OpenedShow shown(count);
  ShowSession& session = shown.window->session();
  assistant::ToolRegistry tools;
  assistant::register_show_tools(tools, session);
  const assistant::Tool* tool = tools.find(listing ? "list_cues" : "update_cue");
  const CueVector cues = session.cuelist()->cues;
  std::vector<double> ms, snapshot_ms;
  int n = 0;
  for (auto _ : state) {
    const CuePtr& cue = cues[static_cast<std::size_t>(n * 7919) % cues.size()];
    const Json args = listing ? Json::object()
                              : Json{{"cue_id", cue->id}, {"fields", {{"name", "Assistant " + std::to_string(++n)}}}};
    const auto from = bench::Clock::now();
    benchmark::DoNotOptimize(tool->run(args).value.size());
    QApplication::processEvents();
    ms.push_back(bench::ms_since(from));
    const auto taken = bench::Clock::now();
    benchmark::DoNotOptimize(session.cuelist()->to_dict().size());
    snapshot_ms.push_back(bench::ms_since(taken));
  }
  shown.report(state, ms, count);
  state.counters["snapshot_p50_ms"] = bench::percentile(snapshot_ms, 0.50);
  // The first call also takes the history's starting point, left for later by the open.
  state.counters["first_ms"] = ms.front();
  std::vector<double> later(ms.begin() + 1, ms.end());
  state.counters["later_p99_ms"] = bench::percentile(later, 0.99);
}
BENCHMARK(BM_BigShowAssistant)
    ->ArgsProduct({{100, 1000, 5000, 10000, 50000}, {0, 1}})
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);

void BM_BigShowUndoCommit(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool go = state.range(1) != 0;
  OpenedShow shown(count);
  ShowSession& session = shown.window->session();
  UndoHistory& undo = session.undo();
  undo.commit();
  const CueVector cues = session.cuelist()->cues;
  std::vector<double> ms;
  const double before = heap_mb();
  int n = 0;
  for (auto _ : state) {
    const CuePtr& cue = cues[static_cast<std::size_t>(n * 7919) % cues.size()];
    const std::string name = "Annulable " + std::to_string(++n);
    if (go) {
      session.commands().go();
      QApplication::processEvents();
      session.commands().stop_all();
      QApplication::processEvents();
    }
    session.edits().change_cue(cue->id, [&](Cue& c) { c.name = name; });
    const auto from = bench::Clock::now();
    undo.commit_timer().stop();
    undo.commit();
    ms.push_back(bench::ms_since(from));
    QApplication::processEvents();
  }
  state.counters["p50_ms"] = bench::percentile(ms, 0.50);
  state.counters["p99_ms"] = bench::percentile(ms, 0.99);
  state.counters["max_ms"] = bench::percentile(ms, 1.0);
  state.counters["steps"] = static_cast<double>(undo.undo_stack().size());
  state.counters["steps_kb_per_cue"] = (heap_mb() - before) * 1024.0 / count;
}
BENCHMARK(BM_BigShowUndoCommit)
    ->ArgsProduct({{1000, 10000, 50000}, {0, 1}})
    ->Iterations(50)
    ->Unit(benchmark::kMillisecond);

void BM_BigShowFirstSelection(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const int row = static_cast<int>(state.range(1));
  std::vector<double> click_ms, handler_ms, key_ms, next_ms;
  for (auto _ : state) {
    state.PauseTiming();
    {
      OpenedShow shown(count, false, Panels::AsTheProgram);
      // Settled, as the operator finds it: the open's tail, the files' probes and their
      // refreshes done.
      for (const auto until = bench::Clock::now() + std::chrono::seconds(3); bench::Clock::now() < until;) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
      }
      QWidget* rows = shown.table->viewport();
      const QPoint at = shown.table->visualRect(shown.table->model()->index(row, 2)).center();
      state.ResumeTiming();
      auto from = bench::Clock::now();
      QTest::mouseClick(rows, Qt::LeftButton, Qt::NoModifier, at);
      handler_ms.push_back(bench::ms_since(from));  // the selection and the page, before the repaint
      QApplication::processEvents();
      click_ms.push_back(bench::ms_since(from));
      from = bench::Clock::now();
      QTest::keyClick(shown.table, Qt::Key_Down);
      QApplication::processEvents();
      key_ms.push_back(bench::ms_since(from));
      // A later selection of the same kind (the show's kinds come round every 22 rows), for comparison.
      QApplication::processEvents();
      const QPoint next = shown.table->visualRect(shown.table->model()->index(row + 22, 2)).center();
      from = bench::Clock::now();
      QTest::mouseClick(rows, Qt::LeftButton, Qt::NoModifier, next);
      QApplication::processEvents();
      next_ms.push_back(bench::ms_since(from));
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["click_p50_ms"] = bench::percentile(click_ms, 0.50);
  state.counters["click_max_ms"] = bench::percentile(click_ms, 1.0);
  state.counters["click_handler_p50_ms"] = bench::percentile(handler_ms, 0.50);
  state.counters["key_p50_ms"] = bench::percentile(key_ms, 0.50);
  state.counters["key_max_ms"] = bench::percentile(key_ms, 1.0);
  state.counters["next_click_p50_ms"] = bench::percentile(next_ms, 0.50);
}
BENCHMARK(BM_BigShowFirstSelection)
    ->ArgsProduct({{100, 10000, 50000}, {0, 7, 8}})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void BM_BigShowSameKindClicks(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const int row = static_cast<int>(state.range(1));
  OpenedShow shown(count, false, Panels::AsTheProgram);
  // Settled, as BM_BigShowFirstSelection leaves it.
  for (const auto until = bench::Clock::now() + std::chrono::seconds(3); bench::Clock::now() < until;) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  QWidget* rows = shown.table->viewport();
  std::vector<double> ms, handler;
  int n = 0;
  for (auto _ : state) {
    // Five cues of the kind in turn (the show's kinds come round every 22 rows).
    const QPoint at = shown.table->visualRect(shown.table->model()->index(row + 22 * (n++ % 5), 2)).center();
    auto from = bench::Clock::now();
    QTest::mouseClick(rows, Qt::LeftButton, Qt::NoModifier, at);
    handler.push_back(bench::ms_since(from));
    QApplication::processEvents();
    ms.push_back(bench::ms_since(from));
  }
  state.counters["p50_ms"] = bench::percentile(ms, 0.50);
  state.counters["p99_ms"] = bench::percentile(ms, 0.99);
  state.counters["max_ms"] = bench::percentile(ms, 1.0);
  state.counters["handler_p50_ms"] = bench::percentile(handler, 0.50);
}
BENCHMARK(BM_BigShowSameKindClicks)->ArgsProduct({{10000, 50000}, {0, 7}})->Iterations(200)->Unit(benchmark::kMillisecond);

// A GO from another thread at `when`, queued to the GUI thread as the assistant's
// server sends one (none when `go` is false): sent and run stamped, `ran_flag` set.
struct QueuedGo {
  bench::Clock::time_point sent, ran;
  bool ran_flag = false;
  std::thread sender;
  QueuedGo(MainWindow& window, bool go, bench::Clock::time_point when) : ran_flag(!go) {
    if (!go) return;
    sender = std::thread([this, &window, when] {
      std::this_thread::sleep_until(when);
      sent = bench::Clock::now();
      QMetaObject::invokeMethod(
          &window,
          [this, &window] {
            window.session().commands().go();
            ran = bench::Clock::now();
            ran_flag = true;
          },
          Qt::QueuedConnection);
    });
  }
  ~QueuedGo() { join(); }
  void join() {
    if (sender.joinable()) sender.join();
  }
  double delay_ms() const { return std::chrono::duration<double, std::milli>(ran - sent).count(); }
};

void BM_BigShowSave(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool go = state.range(1) != 0;
  OpenedShow shown(count);
  MainWindow& window = *shown.window;
  ShowSession& session = window.session();
  QAction* save = window.title_bar().menu_action("save_project");
  const CueVector cues = session.cuelist()->cues;
  bench::GuiTicks ticks;
  std::vector<double> action_ms, stall_ms, go_ms, written_ms;
  int n = 0;
  // The opening's own tail (about 120 ms of the GUI thread within 2 s of opening 50,000
  // cues) ends first: it is not the save's.
  for (const auto settle = bench::Clock::now(); bench::ms_since(settle) < 2500;) {
    QApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (auto _ : state) {
    const CuePtr& cue = cues[static_cast<std::size_t>(n * 7919) % cues.size()];
    const std::string name = "Enregistrée " + std::to_string(++n);
    session.edits().change_cue(cue->id, [&](Cue& c) { c.name = name; });
    QApplication::processEvents();
    const auto from = bench::Clock::now();
    QueuedGo sender(window, go, from + std::chrono::milliseconds(5));
    ticks.from_now();
    save->trigger();
    action_ms.push_back(bench::ms_since(from));
    const auto cap = from + std::chrono::seconds(120);
    while ((!sender.ran_flag || session.file().has_unsaved_changes()) && bench::Clock::now() < cap) {
      QApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    written_ms.push_back(bench::ms_since(from));
    stall_ms.push_back(ticks.stop());
    sender.join();
    if (go) go_ms.push_back(sender.delay_ms());
    session.commands().stop_all();
    QApplication::processEvents();
  }
  const auto put = [&](const char* name, std::vector<double>& ms) {
    state.counters[std::string(name) + "_p50_ms"] = bench::percentile(ms, 0.50);
    state.counters[std::string(name) + "_max_ms"] = bench::percentile(ms, 1.0);
  };
  put("action", action_ms);
  put("stall", stall_ms);
  if (go) put("go", go_ms);
  state.counters["written_p50_ms"] = bench::percentile(written_ms, 0.50);
}
BENCHMARK(BM_BigShowSave)->ArgsProduct({{10000, 50000}, {0, 1}})->Iterations(8)->Unit(benchmark::kMillisecond);

void BM_BigShowAutosave(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool go = state.range(1) != 0;
  Settings& settings = Settings::get();
  const bool was_enabled = settings.autosave_enabled;
  const double was_delay = settings.autosave_delay_s;
  OpenedShow shown(count);
  MainWindow& window = *shown.window;
  ShowSession& session = window.session();
  QTimer& countdown = session.file().autosave().timer();
  const CueVector cues = session.cuelist()->cues;
  bench::GuiTicks ticks;
  std::vector<double> stall_ms, go_ms, written_ms;
  int n = 0, held_back = 0;
  for (const auto settle = bench::Clock::now(); bench::ms_since(settle) < 2500;) {
    QApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  settings.autosave_enabled = true;
  settings.autosave_delay_s = 0.1;
  for (auto _ : state) {
    const CuePtr& cue = cues[static_cast<std::size_t>(n * 7919) % cues.size()];
    const std::string name = "Sauvée " + std::to_string(++n);
    session.edits().change_cue(cue->id, [&](Cue& c) { c.name = name; });  // the countdown starts
    QApplication::processEvents();  // the edit settles, as Ctrl+S's does
    const auto fires = bench::Clock::now() + std::chrono::milliseconds(countdown.remainingTime());
    QueuedGo sender(window, go, fires);
    ticks.from_now();
    const auto from = bench::Clock::now();
    const auto cap = from + std::chrono::seconds(120);
    // A GO taken before the countdown's end holds the write back while its cue plays:
    // counted, not waited for.
    const auto held = [&] { return countdown.isActive() && countdown.interval() == Autosave::REPORT_MS; };
    while ((!sender.ran_flag || (session.file().has_unsaved_changes() && !held())) && bench::Clock::now() < cap) {
      QApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (session.file().has_unsaved_changes()) {
      ++held_back;
    } else {
      written_ms.push_back(bench::ms_since(from));
    }
    stall_ms.push_back(ticks.stop());
    sender.join();
    if (go) go_ms.push_back(sender.delay_ms());
    session.commands().stop_all();
    countdown.stop();
    session.file().finish_writes();
    QApplication::processEvents();
  }
  settings.autosave_enabled = was_enabled;
  settings.autosave_delay_s = was_delay;
  const auto put = [&](const char* name, std::vector<double>& ms) {
    state.counters[std::string(name) + "_p50_ms"] = bench::percentile(ms, 0.50);
    state.counters[std::string(name) + "_max_ms"] = bench::percentile(ms, 1.0);
  };
  put("stall", stall_ms);
  if (go) put("go", go_ms);
  if (!written_ms.empty()) state.counters["written_p50_ms"] = bench::percentile(written_ms, 0.50);
  state.counters["held_back"] = held_back;
}
BENCHMARK(BM_BigShowAutosave)->ArgsProduct({{10000, 50000}, {0, 1}})->Iterations(8)->Unit(benchmark::kMillisecond);

void BM_BigShowMemory(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::filesystem::path file = saved_show(count);
  double cues_kb = 0.0, record_kb = 0.0, table_kb = 0.0;
  for (auto _ : state) {
    const double before = heap_mb();
    auto project = std::make_unique<Project>(Project::load(file));
    const double loaded = heap_mb();
    auto record = std::make_unique<Json>(project->cuelist().to_dict());
    const double recorded = heap_mb();
    record.reset();
    const double unrecorded = heap_mb();
    {
      // The table alone over that list: its rows, items and their texts.
      ensure_app();
      CueListWidget table(*project->cuelists.find(project->main_cuelist_id));
      table.resize(1280, 800);
      table.show();
      table.refresh();
      QApplication::processEvents();
      table_kb = (heap_mb() - unrecorded) * 1024.0 / count;
    }
    cues_kb = (loaded - before) * 1024.0 / count;
    record_kb = (recorded - loaded) * 1024.0 / count;
  }
  std::error_code ignored;
  std::filesystem::remove_all(file.parent_path(), ignored);
  double window_kb = 0.0;
  {
    OpenedShow shown(count);
    window_kb = shown.mb_held * 1024.0 / count;
  }
  state.counters["cue_objects_kb_per_cue"] = cues_kb;
  state.counters["list_record_kb_per_cue"] = record_kb;
  state.counters["table_kb_per_cue"] = table_kb;
  state.counters["open_window_kb_per_cue"] = window_kb;
}
BENCHMARK(BM_BigShowMemory)->Arg(10000)->Arg(50000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx::ui
