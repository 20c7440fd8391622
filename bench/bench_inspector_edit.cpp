// An inspector edit on a show of 10,000 cues of every kind, in the main window, from the
// field's change to the table row of that cue repainted; target at most 16 ms.
// The inspector shows the audio cue nearest the middle of the list, chosen by a click
// on its row. Each edit is timed from the change on the inspector's own widget to the
// end of the event-loop pass in which the table's viewport painted that row with the
// new text:
// - BM_InspectorEditToRowPainted/name: the name field committed with Return, each
//   edit its own undo step (the history's commit is let run between edits);
// - BM_InspectorEditToRowPainted/pre_wait: the pre-wait spin box set to a new value,
//   each its own undo step;
// - BM_InspectorEditToRowPainted/pre_wait_drag: the pre-wait changed at 60 steps a
//   second without a pause, as a drag or a held arrow key does (one gesture).
// Counters: p50, p99 and max of that time, and p50 and max of the time until the row's
// text read the new value (before its paint). Offscreen unless QT_QPA_PLATFORM says
// otherwise; scripts/bench.sh --inspector-edit runs it under an Xvfb.
// The window and the show are reached as an operator does (the widgets) and through
// the window's session (the document), never through the window's own forwarders.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QTimer>
#include <QWindow>
#include <benchmark/benchmark.h>

#include "bench_app.h"
#include "bench_show.h"

#include "core/models/cue_media.h"
#include "session/show_session.h"
#include "session/undo_history.h"
#include "support/quiet_settings.h"
#include "support/scripted_prompts.h"
#include "ui/cue_table/cue_list_widget.h"
#include "ui/inspector/identity_tab.h"
#include "ui/inspector/inspector_panel.h"
#include "ui/inspector_media/audio_page.h"
#include "ui/shell/main_window.h"
#include "ui/toolkit/fmt_time.h"
#include "ui/toolkit/palette.h"

namespace tvx::ui {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int SHOW_CUES = 10000;
constexpr int NAME_COLUMN = 3;
constexpr int PRE_WAIT_COLUMN = 4;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// Runs the event loop for `wait` (timers and deferred deletes included), asleep when
// idle as the program's loop is: a spinning wait would take a core from the edits.
void run_events_for(std::chrono::milliseconds wait) {
  QEventLoop loop;
  QTimer::singleShot(wait, &loop, &QEventLoop::quit);
  loop.exec();
}

// Watches the table's viewport: whether a paint covering `row_rect` found the row's
// cell reading `expected`.
class RowPaintWatch final : public QObject {
 public:
  RowPaintWatch(CueListWidget& table, std::string cue_id) : table_(table), cue_id_(std::move(cue_id)) {
    table_.viewport()->installEventFilter(this);
  }
  ~RowPaintWatch() override { table_.viewport()->removeEventFilter(this); }
  RowPaintWatch(const RowPaintWatch&) = delete;
  RowPaintWatch& operator=(const RowPaintWatch&) = delete;

  void expect(int column, QString text) {
    column_ = column;
    expected_ = std::move(text);
    painted_ = false;
  }
  bool reads_new() const {
    const int row = table_.row_of_cue(cue_id_);
    const QTableWidgetItem* cell = row < 0 ? nullptr : table_.item(row, column_);
    // A media cue whose file is missing shows a mark before its name.
    return cell && (column_ == NAME_COLUMN ? cell->text().endsWith(expected_) : cell->text() == expected_);
  }
  bool painted() const { return painted_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == table_.viewport() && event->type() == QEvent::Paint && !painted_ && reads_new()) {
      const int row = table_.row_of_cue(cue_id_);
      const QRect cell = table_.visualItemRect(table_.item(row, column_));
      painted_ = static_cast<QPaintEvent*>(event)->region().intersects(cell);
    }
    return false;
  }

 private:
  CueListWidget& table_;
  std::string cue_id_;
  int column_ = NAME_COLUMN;
  QString expected_;
  bool painted_ = false;
};

// The main window, shown, with the real inspector, over a saved show of 10,000 cues of
// every kind in turn, all in the shown list, opened as the operator opens a file.
struct EditedShow {
  EditedShow() {
    set_theme("dark");
    register_media_pages();
    std::filesystem::create_directories(folder);
    const auto file = folder / "show.tvx";
    {
      Project show = bench::make_show(SHOW_CUES);
      for (const auto& [id, list] : show.cuelists) {
        if (id != show.main_cuelist_id) {
          show.cuelist().cues.insert(show.cuelist().cues.end(), list->cues.begin(), list->cues.end());
          list->cues.clear();
        }
      }
      show.save(file);
    }
    open_window();
    window->resize(1600, 900);
    window->show();
    window->_load_project(QString::fromStdString(file.string()));
    // Exposed, laid out and painted, and whatever the opening started in the background
    // (file checks, durations) come back before the first edit.
    const auto exposed_by = Clock::now() + std::chrono::seconds(5);
    while (!(window->windowHandle() && window->windowHandle()->isExposed()) && Clock::now() < exposed_by)
      QApplication::processEvents(QEventLoop::AllEvents, 5);
    run_events_for(std::chrono::seconds(2));
    table = window->findChild<CueListWidget*>();
    panel = window->findChild<InspectorPanel*>();
  }
  ~EditedShow() {
    window->_shutdown_cleanup();
    delete window;
    QApplication::processEvents();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  EditedShow(const EditedShow&) = delete;
  EditedShow& operator=(const EditedShow&) = delete;

  // The window as the program makes it, with the real inspector.
  void open_window() {
    MainWindowServices services{prompts, quiet_window_settings()};
    services.close_midi_inputs = [] {};
    services.panels.inspector = [this](ShowSession& session) { return make_inspector_panel(session, prompts); };
    window = new MainWindow(std::move(services));
  }

  // The audio cue nearest the middle of the shown list.
  CuePtr middle_cue() const {
    const CueVector& cues = window->session().cuelist()->cues;
    for (std::size_t i = cues.size() / 2; i < cues.size(); ++i)
      if (cues[i]->cue_type == CueType::AUDIO) return cues[i];
    return nullptr;
  }

  // A click on the cue's number cell, as the operator picks the cue to inspect.
  void click_row(const CuePtr& cue) {
    const int row = table->row_of_cue(cue->id);
    if (row < 0) return;
    QTableWidgetItem* number = table->item(row, 1);
    table->scrollToItem(number, QAbstractItemView::PositionAtCenter);
    QApplication::processEvents();
    const QPoint at = table->visualItemRect(number).center();
    QWidget* viewport = table->viewport();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(viewport, &event);
    }
    run_events_for(std::chrono::milliseconds(300));
  }

  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tvx-bench-inspector-edit-" + std::to_string(::getpid()));
  test::ScriptedPrompts prompts;
  MainWindow* window = nullptr;
  CueListWidget* table = nullptr;
  InspectorPanel* panel = nullptr;
};

enum class Edit { NAME, PRE_WAIT, PRE_WAIT_DRAG };

void BM_InspectorEditToRowPainted(benchmark::State& state, Edit edit) {
  ensure_app();
  EditedShow show;
  const CuePtr cue = show.middle_cue();
  if (!show.table || !show.panel || !cue) {
    state.SkipWithError("no table, inspector or audio cue in the window");
    return;
  }
  show.click_row(cue);
  IdentityTab& identity = show.panel->identity();
  if (!identity.cue() || identity.cue()->id != cue->id) {
    state.SkipWithError("the click did not show the cue in the inspector");
    return;
  }
  QLineEdit* name = identity.name_edit();
  DragDoubleSpinBox* pre_wait = identity.pre_wait_spin();
  RowPaintWatch watch(*show.table, cue->id);
  // Separate edits leave the history's commit (a snapshot of the show) to the pause
  // between them, as an operator's edits seconds apart do; a drag steps at 60 Hz.
  const auto pause = edit == Edit::PRE_WAIT_DRAG ? std::chrono::milliseconds(1000 / 60)
                                                 : std::chrono::milliseconds(UndoHistory::COMMIT_MS + 100);
  std::vector<double> painted;
  std::vector<double> text;
  int n = 0;
  bool late = false;
  for (auto _ : state) {
    ++n;
    QString expected;
    Clock::time_point t0;
    if (edit == Edit::NAME) {
      expected = QStringLiteral("Middle cue, take %1").arg(n);
      // The operator's typing, untimed: only the commit is.
      name->setFocus();
      name->selectAll();
      name->insert(expected);
      watch.expect(NAME_COLUMN, expected);
      t0 = Clock::now();
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(name, &press);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(name, &release);
    } else {
      // Tenths apart, as the table shows them.
      const double seconds = 1.0 + 0.1 * static_cast<double>(n % 50);
      expected = fmt_time(std::round(seconds * 100.0) / 100.0);
      watch.expect(PRE_WAIT_COLUMN, expected);
      t0 = Clock::now();
      pre_wait->setValue(seconds);
    }
    std::optional<double> read_at;
    if (watch.reads_new()) read_at = ms(Clock::now() - t0);
    const auto deadline = t0 + std::chrono::seconds(2);
    while (!watch.painted() && Clock::now() < deadline) {
      QApplication::processEvents();
      if (!read_at && watch.reads_new()) read_at = ms(Clock::now() - t0);
    }
    const double elapsed = ms(Clock::now() - t0);
    if (!watch.painted()) late = true;
    painted.push_back(elapsed);
    text.push_back(read_at.value_or(elapsed));
    state.SetIterationTime(elapsed / 1000.0);
    run_events_for(pause);
  }
  if (late) state.SkipWithError("a row was not repainted with its new value within 2 s");
  const CuePtr stored = show.window->session().cuelist()->get_by_id(cue->id);
  if (!stored || (edit == Edit::NAME ? stored->name.empty() : stored->pre_wait < 1.0)) {
    state.SkipWithError("the document does not hold the edits");
  }
  state.counters["p50_ms"] = percentile(painted, 0.50);
  state.counters["p99_ms"] = percentile(painted, 0.99);
  state.counters["max_ms"] = percentile(painted, 1.0);
  state.counters["text_p50_ms"] = percentile(text, 0.50);
  state.counters["text_max_ms"] = percentile(text, 1.0);
}

BENCHMARK_CAPTURE(BM_InspectorEditToRowPainted, name, Edit::NAME)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);
BENCHMARK_CAPTURE(BM_InspectorEditToRowPainted, pre_wait, Edit::PRE_WAIT)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);
BENCHMARK_CAPTURE(BM_InspectorEditToRowPainted, pre_wait_drag, Edit::PRE_WAIT_DRAG)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

}  // namespace
}  // namespace tvx::ui
