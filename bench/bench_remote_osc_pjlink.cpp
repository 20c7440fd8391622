// The OSC and PJLink tabs of the collaborator's routing window:
// - on the real dialog shown offscreen on each tab in turn, a host state that changes
//   every one of the six OSC patches and ten PJLink slots reloads both tables whole
//   (every cell of every row); a change of the host's address list also refills every
//   interface choice;
// - a real host and client in one process on the loopback: a new port typed into the
//   client's server field and committed, to the host's OSC server answering on it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QTabWidget>

#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_app.h"
#include "bench_routing_machine.h"
#include "core/settings.h"
#include "cowork/routing_state.h"
#include "osc/osc_server.h"
#include "routing_bench_pair.h"
#include "support/osc_peer.h"
#include "ui/remote_routing/routing_dialog.h"
#include "ui/remote_routing/routing_osc_tab.h"
#include "ui/toolkit/stylesheet.h"

namespace tvx {
namespace {

using ui::CoworkRoutingDialog;

// Every OSC patch and PJLink slot renamed, moved to another destination and port, a
// bank and a passcode flag changed; with `interfaces`, the address list too.
Json every_row_changed(const Json& state, bool interfaces) {
  Json next = state;
  int n = 0;
  for (Json& patch : next["osc_patches"]) {
    patch["name"] = "Console " + std::to_string(++n);
    patch["destination"] = "10.0.0." + std::to_string(20 + n);
    patch["port"] = 9000 + n;
    patch["passcode_set"] = n % 2 == 0;
  }
  for (Json& target : next["pjlink_targets"]) {
    target["name"] = "VP salle " + std::to_string(++n);
    target["destination"] = "10.0.1." + std::to_string(n);
    target["port"] = 4352 + n;
    target["password_set"] = n % 2 == 1;
  }
  if (interfaces) next["osc_interfaces"] = Json::array({"10.0.0.2", "192.168.1.10", "172.16.0.4"});
  return next;
}

// The program's own style sheet while a benchmark lives: every widget made is polished
// with it, as in the program.
struct ProgramStyle {
  ProgramStyle() { qApp->setStyleSheet(ui::get_stylesheet("dark")); }
  ~ProgramStyle() { qApp->setStyleSheet(QString()); }
};

// arg 0: rows only; 1: the host's addresses changed too.
void BM_RemoteOscPjlinkLoad(benchmark::State& state) {
  ensure_app();
  const ProgramStyle style;
  LargeMachine machine;
  const Json first = collect_routing_state(machine.settings);
  const Json second = every_row_changed(first, state.range(0) == 1);
  CoworkRoutingDialog dialog;
  dialog.show();
  QCoreApplication::processEvents();
  dialog.refresh(first);
  QCoreApplication::processEvents();
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    dialog.refresh(flip ? second : first);
    state.PauseTiming();
    // The tab shown alternates, so each table is loaded while shown and while hidden.
    dialog.tabs()->setCurrentIndex(flip ? 2 : 3);
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  if (dialog.reload_pending()) state.SkipWithError("a reload was deferred");
}
BENCHMARK(BM_RemoteOscPjlinkLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The first state a window receives, on a new window shown on the OSC tab: both tables'
// bare rows, made with the window, filled (the window's making is measured apart, as
// "making_ms"). The state holds the OSC and PJLink parts alone, so the other tabs load
// nothing.
void BM_RemoteOscPjlinkFirstLoad(benchmark::State& state) {
  ensure_app();
  const ProgramStyle style;
  LargeMachine machine;
  const Json whole = every_row_changed(collect_routing_state(machine.settings), true);
  Json routing = Json::object();
  for (const char* key : {"osc_interfaces", "osc_patches", "osc_server_enabled", "osc_server_port",
                          "osc_server_interface", "pjlink_targets"}) {
    if (whole.contains(key)) routing[key] = whole[key];
  }
  std::vector<double> making_ms;
  for (auto _ : state) {
    state.PauseTiming();
    const auto t0 = bench::Clock::now();
    auto dialog = std::make_unique<CoworkRoutingDialog>();
    dialog->tabs()->setCurrentIndex(2);
    dialog->show();
    QCoreApplication::processEvents();
    making_ms.push_back(bench::ms_since(t0));
    state.ResumeTiming();
    dialog->refresh(routing);
    state.PauseTiming();
    if (dialog->reload_pending()) state.SkipWithError("a reload was deferred");
    dialog.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  state.counters["making_p50_ms"] = bench::percentile(making_ms, 0.50);
  state.counters["making_max_ms"] = bench::percentile(making_ms, 1.0);
}
BENCHMARK(BM_RemoteOscPjlinkFirstLoad)->Unit(benchmark::kMillisecond);

// A real host whose OSC server listens on the loopback, and a real client at "edit",
// its routing window shown on the OSC tab.
struct ServerSession {
  ServerSession() {
    Settings& s = Settings::get();
    saved_enabled = s.osc_server_enabled;
    saved_port = s.osc_server_port;
    saved_interface = s.osc_server_interface;
    s.autosave_enabled = false;
    s.osc_server_enabled = true;
    s.osc_server_port = test::free_port(SOCK_DGRAM);
    s.osc_server_interface = "127.0.0.1";
    const bool started = pair->start(s, "osc_server_port", [this](ShowSession& host) {
      host.start_osc_server_if_needed();
      QObject::connect(&host.osc_server(), &OscServer::sig_next, &host.osc_server(),
                       [this] { answered = bench::stamp(); });
    });
    if (!started) {
      error = pair->error;
      return;
    }
    pair->dialog->tabs()->setCurrentWidget(pair->dialog->osc_tab());
    tab = pair->dialog->osc_tab();
    udp = ::socket(AF_INET, SOCK_DGRAM, 0);
  }
  ~ServerSession() {
    if (udp >= 0) ::close(udp);
    pair.reset();
    Settings& s = Settings::get();
    s.osc_server_enabled = saved_enabled;
    s.osc_server_port = saved_port;
    s.osc_server_interface = saved_interface;
    s.publish();
  }
  // "/tvx/next", no arguments, to the loopback `port`.
  void knock(int port) const {
    static const char message[] = "/tvx/next\0\0\0,\0\0\0";
    const sockaddr_in to = test::loopback_address(port);
    ::sendto(udp, message, sizeof message - 1, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  }

  std::unique_ptr<bench::RoutingBenchPair> pair = std::make_unique<bench::RoutingBenchPair>();
  ui::RoutingOscTab* tab = nullptr;
  int udp = -1;
  bench::Clock::rep answered = 0;
  std::string error;
  bool saved_enabled = false;
  int saved_port = 0;
  std::string saved_interface;
};

// A key pressed and released on `field`, as a keyboard gives it.
void press(QWidget* field, int key, const QString& text = {}) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(field, &down);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(field, &up);
}

// The digits of `text` typed into `field`.
void type_into(QWidget* field, const QString& text) {
  for (const QChar c : text) press(field, Qt::Key_0 + c.digitValue(), QString(c));
}

// 20 ports typed one after the other into the client's server port field and committed
// with Enter, each once the last has settled (past both sides' half-second intervals).
// A port's time runs from the Enter to the host's server taking a "/tvx/next" sent to
// that port every millisecond (polled on the GUI thread's event loop, so up to 1 ms
// late); whoever restarts the server in between, it is the answer the operator waits for.
void BM_RemoteOscServerRestart(benchmark::State& state) {
  ensure_app();
  ServerSession session;
  if (!session.error.empty()) return state.SkipWithError(session.error.c_str());
  ui::PortSpinBox& field = *session.tab->_osc_srv_port;
  std::vector<double> answer_ms;
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) {
      const int port = test::free_port(SOCK_DGRAM);
      field.setFocus();
      field.selectAll();
      session.answered = 0;
      type_into(&field, QString::number(port));
      const bench::Clock::rep t0 = bench::stamp();
      press(&field, Qt::Key_Return);
      const bool answered = bench::run_until(
          [&] {
            if (session.answered > t0) return true;
            session.knock(port);
            return false;
          },
          5.0);
      if (!answered) return state.SkipWithError("the host's server never answered on the new port");
      answer_ms.push_back(bench::ms_between(t0, session.answered));
      bench::run_until([] { return false; }, 1.2);  // both intervals over
    }
  }
  state.counters["answer_p50_ms"] = bench::percentile(answer_ms, 0.50);
  state.counters["answer_p99_ms"] = bench::percentile(answer_ms, 0.99);
  state.counters["answer_max_ms"] = bench::percentile(answer_ms, 1.0);
}
BENCHMARK(BM_RemoteOscServerRestart)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx
