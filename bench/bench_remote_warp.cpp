// A collaborator dragging a warp point of the host's surface while the host shows its
// test pattern: a real host and a real client in one process on the loopback, each its
// own open show and window controller, the client's remote routing window shown
// offscreen with its real editor and throttle. Measured: a move in the client's editor
// to the host's pattern window painting that move, over 200 moves of a drag; and the
// host's GUI-thread time per applied warp update (the operation applied, published and
// the pattern rebuilt and painted), with its coalesced settings save amortised.
//
// Host and client share the process's GUI thread here; on two machines each has its
// own, so the latency measured includes the client's work as the host's.
#include <QCoreApplication>
#include <QEvent>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_app.h"
#include "core/settings.h"
#include "cowork_bench.h"
#include "platform/secret_store_linux.h"
#include "session/show_session.h"
#include "support/bare_cowork_window.h"
#include "support/cowork_services.h"
#include "support/net_peers.h"
#include "support/scripted_prompts.h"
#include "ui/cowork/cowork_client_side.h"
#include "ui/cowork/cowork_controller.h"
#include "ui/cowork/cowork_host_side.h"
#include "ui/remote_routing/routing_dialog.h"
#include "ui/remote_routing/routing_video_tab.h"
#include "ui/surfaces/surface_test_pattern.h"
#include "ui/surfaces/test_pattern_registry.h"
#include "ui/surfaces/warp_editor_widget.h"
#include "video/player/screens.h"
#include "video/render/software_output_window.h"

namespace tvx {
namespace {

using bench::Clock;
using bench::ms_between;
using bench::percentile;
using bench::QuietLog;
using bench::run_until;
using bench::stamp;

constexpr int MOVES = 200;
constexpr int MOVE_INTERVAL_MS = 10;  // a pointer reporting at 100 Hz

// The host's output on its second screen with one surface of a 2 x 2 grid, a host and
// a client at "edit" with the routing window open on that surface, and the host's
// light pattern running on it.
struct WarpSession {
  WarpSession() {
    Settings& s = Settings::get();
    s.autosave_enabled = false;
    s.osc_server_enabled = false;
    saved_outputs = s.video_outputs;
    saved_surfaces = s.video_surfaces;
    auto output = std::make_shared<VideoOutput>();
    output->name = "Lointain";
    output->screen_index = 1;
    surface = std::make_shared<VideoSurface>();
    surface->name = "Cyclo";
    surface->output_id = output->id;
    surface->surf_w = 1280;
    surface->surf_h = 720;
    surface->warp_enabled = true;
    surface->warp_cols = 2;
    surface->warp_rows = 2;
    surface->reset_warp();
    s.video_outputs = {output};
    s.video_surfaces = {surface};

    host_session = std::make_unique<ShowSession>(SessionServices(prompts, s));
    ui::CoworkControllerServices host_services = services(authorisation);
    host_services.test_patterns.screens = screens;
    host = std::make_unique<ui::CoworkController>(*host_session, host_window, std::move(host_services));
    const int port = test::free_port();
    if (!host->start_cowork_host(port, QStringLiteral("Salle"), QStringLiteral("127.0.0.1")) ||
        !run_until([&] { return host->server()->running(); })) {
      error = "the host did not start";
      return;
    }
    client_session = std::make_unique<ShowSession>(SessionServices(prompts, s));
    client = std::make_unique<ui::CoworkController>(*client_session, client_window, services(nullptr));
    authorisation->immediate.push_back(QStringLiteral("edit"));
    client->start_cowork_client(QStringLiteral("127.0.0.1"), port, host->session_code());
    if (!run_until([&] {
          return client->client_side() && client->client_side()->host_routing().contains("video_surfaces");
        })) {
      error = "the host's routing never reached the client";
      return;
    }
    client->_show_cowork_routing();
    video = client->routing_dialog()->video_tab();
    if (!run_until([&] { return video->_surf_list->count() == 1; })) {
      error = "no surface listed";
      return;
    }
    video->_surf_list->setCurrentRow(0);
    video->_mire_combo->setCurrentIndex(video->_mire_combo->findData(QStringLiteral("light")));
    video->_test_pattern_start->click();
    if (!run_until([&] { return ui::_active_surface_mires().get(surface->id) != nullptr; })) {
      error = "the host's pattern did not open";
      return;
    }
    window = ui::_active_surface_mires().get(surface->id);
    // The editor has the keyboard, as a click gives it: the window reloads nothing
    // under the drag (these presses go past the toolkit's record of held buttons).
    ui::CoworkRoutingDialog* dialog = client->routing_dialog();
    dialog->activateWindow();
    video->_warp_editor->setFocus(Qt::MouseFocusReason);
    if (!run_until([&] { return video->_warp_editor->hasFocus(); })) {
      error = "the warp editor never had the focus";
      return;
    }
  }
  ~WarpSession() {
    ui::stop_all_mires();
    client.reset();
    client_session.reset();
    host.reset();
    host_session.reset();
    Settings::get().video_outputs = saved_outputs;
    Settings::get().video_surfaces = saved_surfaces;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  ui::CoworkControllerServices services(std::shared_ptr<test::ScriptedAuthorisationPrompt> question) {
    return testing::quiet_cowork_services(std::move(question));
  }
  WarpPoint host_point() const { return Settings::get().video_surfaces.at(0)->warp_points.at(0); }

  QuietLog quiet;
  bench::SilentShowPrompts prompts;
  std::shared_ptr<test::ScriptedAuthorisationPrompt> authorisation =
      std::make_shared<test::ScriptedAuthorisationPrompt>();
  std::shared_ptr<FixedScreens> screens = std::make_shared<FixedScreens>(
      std::vector<QRect>{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 720)});
  std::shared_ptr<VideoSurface> surface;
  std::unique_ptr<ShowSession> host_session;
  testing::BareCoworkWindow host_window;
  std::unique_ptr<ui::CoworkController> host;
  std::unique_ptr<ShowSession> client_session;
  testing::BareCoworkWindow client_window;
  std::unique_ptr<ui::CoworkController> client;
  ui::RoutingVideoTab* video = nullptr;
  QPointer<QWidget> window;
  std::string error;
  RecordList<VideoOutput> saved_outputs;
  RecordList<VideoSurface> saved_surfaces;
};

// Each paint of the host's pattern window, timed: the paint is delivered from inside
// the filter, so the stamp falls once the window has drawn. `painted` receives the
// end stamp and what the paint drew of the surface's first point.
class PaintWatch : public QObject {
 public:
  PaintWatch(QWidget* window, std::function<void(Clock::rep)> painted)
      : window_(window), painted_(std::move(painted)) {
    window_->installEventFilter(this);
  }
  ~PaintWatch() override {
    if (window_) window_->removeEventFilter(this);
  }
  std::vector<double> paint_ms;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || inside_ || watched != window_) return false;
    inside_ = true;
    const auto t0 = Clock::now();
    QCoreApplication::sendEvent(watched, event);
    inside_ = false;
    paint_ms.push_back(bench::ms_since(t0));
    painted_(stamp());
    return true;
  }

 private:
  QPointer<QWidget> window_;
  std::function<void(Clock::rep)> painted_;
  bool inside_ = false;
};

// One drag of the top-left point, a move every 10 ms; each move's latency is the time
// to the end of the first paint of the host's window that draws that move or a later
// one (the point the host's record holds as the paint runs, which the window draws).
void BM_RemoteWarpDragToPattern(benchmark::State& state) {
  ensure_app();
  WarpSession session;
  if (!session.error.empty()) return state.SkipWithError(session.error.c_str());
  ui::WarpEditorWidget* editor = session.video->_warp_editor;
  std::vector<Clock::rep> moved_at(MOVES, 0);
  std::vector<double> latency_ms(MOVES, -1.0);
  std::map<WarpPoint, int> move_of;  // the editor's point after each move
  int answered = 0;  // moves before this one have their latency
  PaintWatch watch(session.window, [&](Clock::rep at) {
    const auto found = move_of.find(session.host_point());
    if (found == move_of.end()) return;
    for (; answered <= found->second; ++answered) latency_ms[answered] = ms_between(moved_at[answered], at);
  });
  int updates_sent = 0;
  QObject::connect(session.client->routing_dialog(), &ui::CoworkRoutingDialog::op_submitted, editor,
                   [&](const Json&) { ++updates_sent; });
  for (auto _ : state) {
    const QPointF from = editor->mapping()._point_display(0);
    send_mouse(*editor, QEvent::MouseButtonPress, from, Qt::LeftButton);
    int move = 0;
    QTimer pace;
    pace.setTimerType(Qt::PreciseTimer);
    QObject::connect(&pace, &QTimer::timeout, [&] {
      if (move == MOVES) return pace.stop();
      // Right and down by fractions of a pixel: every move lands on a point of its own.
      const QPointF at = from + QPointF(0.35 * (move + 1), 0.2 * (move + 1));
      moved_at[move] = stamp();
      send_mouse(*editor, QEvent::MouseMove, at, Qt::LeftButton);
      move_of[session.video->warp_proxy()->warp_points.at(0)] = move;
      ++move;
    });
    pace.start(MOVE_INTERVAL_MS);
    if (!run_until([&] { return answered == MOVES; }, 30.0)) {
      return state.SkipWithError("the host's window never drew the last move");
    }
    send_mouse(*editor, QEvent::MouseButtonRelease, from + QPointF(0.35 * MOVES, 0.2 * MOVES), Qt::NoButton);
  }
  state.counters["moves"] = MOVES;
  state.counters["updates_sent"] = updates_sent;
  state.counters["drag_to_paint_p50_ms"] = percentile(latency_ms, 0.50);
  state.counters["drag_to_paint_p99_ms"] = percentile(latency_ms, 0.99);
  state.counters["drag_to_paint_max_ms"] = percentile(latency_ms, 1.0);
  state.counters["paint_p50_ms"] = percentile(watch.paint_ms, 0.50);
  state.counters["paint_max_ms"] = percentile(watch.paint_ms, 1.0);
  if (session.window) {
    state.counters["window_w"] = session.window->width();
    state.counters["window_h"] = session.window->height();
  }
}
BENCHMARK(BM_RemoteWarpDragToPattern)->Iterations(1)->Unit(benchmark::kMillisecond);

// The host's side of the same drag on its GUI thread: the records the client's window
// sent during a drag, handed to CoworkHostSide::_on_cowork_routing_op as the server's
// signal does (checked, applied in place, the save scheduled, the routing published,
// the pattern rebuilt), then the window's paint; and the coalesced save, which its
// 500 ms timer makes at most once per three or four updates of a 150 ms throttle,
// counted here once per three.
void BM_RemoteWarpHostUpdate(benchmark::State& state) {
  ensure_app();
  WarpSession session;
  if (!session.error.empty()) return state.SkipWithError(session.error.c_str());
  ui::WarpEditorWidget* editor = session.video->_warp_editor;
  std::vector<Json> sent;
  QObject::connect(session.client->routing_dialog(), &ui::CoworkRoutingDialog::op_submitted, editor,
                   [&](const Json& op) { sent.push_back(op); });
  const QPointF from = editor->mapping()._point_display(0);
  send_mouse(*editor, QEvent::MouseButtonPress, from, Qt::LeftButton);
  for (int i = 1; i <= 12; ++i) {
    send_mouse(*editor, QEvent::MouseMove, from + QPointF(3.0 * i, 2.0 * i), Qt::LeftButton);
    run_until([&] { return static_cast<int>(sent.size()) >= i; }, 5.0);
  }
  send_mouse(*editor, QEvent::MouseButtonRelease, from + QPointF(36.0, 24.0), Qt::NoButton);
  if (sent.size() < 12) return state.SkipWithError("the client's window sent too few updates");
  // Whatever the client's own updates left pending on the host is done before timing.
  run_until([&] { return session.host_point() == session.video->warp_proxy()->warp_points.at(0); }, 5.0);
  ui::CoworkHostSide& host = *session.host->host_side();
  host.flush_settings();

  std::vector<double> update_ms;
  std::vector<double> apply_ms;
  std::vector<double> save_ms;
  QWidget* window = session.window;
  std::size_t n = 0;
  for (auto _ : state) {
    const Json& op = sent[n++ % sent.size()];
    auto t0 = Clock::now();
    host._on_cowork_routing_op(op);
    apply_ms.push_back(bench::ms_since(t0));
    if (window) window->repaint();
    update_ms.push_back(bench::ms_since(t0));
    if (n % 3 == 0) {
      t0 = Clock::now();
      host.flush_settings();
      save_ms.push_back(bench::ms_since(t0));
    }
    // What the server was handed goes out between updates, as the event loop would.
    state.PauseTiming();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  double total = 0.0;
  double unpainted = 0.0;
  for (double v : update_ms) total += v;
  for (double v : apply_ms) unpainted += v;
  for (double v : save_ms) {
    total += v;
    unpainted += v;
  }
  // Of the apply: the pattern picture built again, which depends on the surface's size
  // alone, not on its warp.
  std::vector<double> rebuild_ms;
  if (auto* software = qobject_cast<VideoOutputWindow*>(window)) {
    for (int i = 0; i < 50; ++i) {
      const auto t0 = Clock::now();
      software->_build_test_pattern_image();
      rebuild_ms.push_back(bench::ms_since(t0));
    }
  }
  state.counters["pattern_rebuild_p50_ms"] = percentile(rebuild_ms, 0.50);
  state.counters["update_p50_ms"] = percentile(update_ms, 0.50);
  state.counters["update_p99_ms"] = percentile(update_ms, 0.99);
  state.counters["update_max_ms"] = percentile(update_ms, 1.0);
  state.counters["apply_p50_ms"] = percentile(apply_ms, 0.50);
  state.counters["apply_p99_ms"] = percentile(apply_ms, 0.99);
  state.counters["save_p50_ms"] = percentile(save_ms, 0.50);
  state.counters["save_max_ms"] = percentile(save_ms, 1.0);
  const auto per_update = [&](double sum) {
    return update_ms.empty() ? 0.0 : sum / static_cast<double>(update_ms.size());
  };
  state.counters["amortised_ms"] = per_update(total);
  state.counters["amortised_unpainted_ms"] = per_update(unpainted);
  state.counters["settings_file_bytes"] =
      static_cast<double>(std::filesystem::file_size(Settings::get().paths().settings_path));
}
BENCHMARK(BM_RemoteWarpHostUpdate)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx
