// Shared sessions as the host's operator starts, admits and stops them, through the
// window's real collaboration controller: its real session server (the host identity
// kept in the data folder, the real pairing gate, the real announcement attempt), real
// clients of our own over wss on this machine, the open show's real bus, and the real
// non-modal question box (offscreen).
#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_app.h"
#include "audio/console/console.h"
#include "core/models/cue_media.h"
#include "core/models/cuelist.h"
#include "core/secret_store.h"
#include "core/settings.h"
#include "cowork/client_link.h"
#include "cowork/discovery.h"
#include "cowork_bench.h"
#include "platform/secret_store_linux.h"
#include "session/show_session.h"
#include "support/bare_cowork_window.h"
#include "support/mdns_world.h"
#include "support/net_peers.h"
#include "support/scripted_prompts.h"
#include "session/show_prompts.h"
#include "ui/cowork/cowork_controller.h"
#include "ui/cowork/cowork_host_side.h"
#include "ui/cowork/message_box_prompt.h"

namespace tvx {
namespace {

using bench::Clock;
using bench::ms_between;
using bench::ms_since;
using bench::percentile;
using bench::QuietLog;
using bench::run_until;
using bench::stamp;



// The open show and its controller, as the window holds them.
struct HostWindow {
  explicit HostWindow(std::shared_ptr<ui::AuthorisationPrompt> prompt) {
    Settings& s = Settings::get();
    s.autosave_enabled = false;
    s.osc_server_enabled = false;
    session = std::make_unique<ShowSession>(SessionServices(prompts, s));
    ui::CoworkControllerServices services;
    services.authorisation = std::move(prompt);
    const std::filesystem::path data = s.paths().app_data;
    services.secrets = [data] {
      return std::shared_ptr<SecretStore>(platform::make_secret_store(data, {.use_keyring = false}));
    };
    controller = std::make_unique<ui::CoworkController>(*session, window, std::move(services));
  }
  ~HostWindow() {
    controller.reset();
    session.reset();
  }
  bench::SilentShowPrompts prompts;
  std::unique_ptr<ShowSession> session;
  testing::BareCoworkWindow window;
  std::unique_ptr<ui::CoworkController> controller;
};

CoworkClientConfig joining(int port, const QString& code, int i) {
  CoworkClientConfig config;
  config.host = QStringLiteral("127.0.0.1");
  config.port = static_cast<quint16>(port);
  config.name = QStringLiteral("bench %1").arg(i);
  config.machine = QStringLiteral("bench-machine-%1").arg(i);
  config.session_code = code.toStdString();
  return config;
}

// Start to listening (the server's status line) and announced (the daemon holds the
// record): in the tests' mDNS world (a private network namespace with its own Avahi
// daemon; needs root), the host listening on that namespace's LAN card.
void BM_CoworkSessionHostStart(benchmark::State& state) {
  ensure_app();
  QuietLog quiet;
  testing::MdnsWorld world;
  if (const std::string why = world.open(); !why.empty()) return state.SkipWithError(why.c_str());
  HostWindow host(std::make_shared<test::ScriptedAuthorisationPrompt>());
  Clock::rep listening_at = 0;
  Subscription listening = host.session->on_status([&](const QString& text, int) {
    if (text.startsWith(QStringLiteral("Coworking HOTE : en écoute"))) listening_at = stamp();
  });
  std::vector<double> listening_ms, announced_ms;
  int announced = 0;
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) {
      listening_at = 0;
      const Clock::rep t0 = stamp();
      // Returns once the advertiser's record is held by the daemon (or failed).
      host.controller->start_cowork_host(test::free_port(), QStringLiteral("Salle bench %1").arg(i),
                                         QString::fromLatin1(testing::kOurAddress));
      announced_ms.push_back(ms_between(t0, stamp()));
      if (host.controller->advertiser() && host.controller->advertiser()->announced()) ++announced;
      if (!run_until([&] { return listening_at != 0; }, 10.0)) return state.SkipWithError("never listened");
      listening_ms.push_back(ms_between(t0, listening_at));
      host.controller->stop_cowork();
    }
  }
  state.counters["listening_p50_ms"] = percentile(listening_ms, 0.50);
  state.counters["listening_max_ms"] = percentile(listening_ms, 1.0);
  state.counters["announced_p50_ms"] = percentile(announced_ms, 0.50);
  state.counters["announced_max_ms"] = percentile(announced_ms, 1.0);
  state.counters["announced"] = announced;
}
BENCHMARK(BM_CoworkSessionHostStart)->Iterations(1)->Unit(benchmark::kMillisecond);

// stop_cowork with 10 admitted clients: the GUI thread's share.
void BM_CoworkSessionStop10Clients(benchmark::State& state) {
  ensure_app();
  QuietLog quiet;
  auto prompt = std::make_shared<test::ScriptedAuthorisationPrompt>();
  HostWindow host(prompt);
  std::vector<double> stop_ms;
  for (auto _ : state) {
    for (int run = 0; run < 10; ++run) {
      const int port = test::free_port();
      host.controller->start_cowork_host(port, QStringLiteral("Salle bench"), QStringLiteral("127.0.0.1"));
      if (!run_until([&] { return host.controller->server()->running(); })) return state.SkipWithError("no server");
      std::vector<std::unique_ptr<CoworkClient>> clients;
      for (int i = 0; i < 10; ++i) {
        prompt->immediate.push_back(QStringLiteral("edit"));
        clients.push_back(std::make_unique<CoworkClient>(joining(port, host.controller->session_code(), i)));
        clients.back()->start();
      }
      if (!run_until([&] { return host.controller->authorisation().peers().size() == 10; }, 30.0)) {
        return state.SkipWithError("not all admitted");
      }
      const Clock::time_point t0 = Clock::now();
      host.controller->stop_cowork();
      stop_ms.push_back(ms_since(t0));
      for (auto& c : clients) c->stop();
    }
  }
  state.counters["stop_p50_ms"] = percentile(stop_ms, 0.50);
  state.counters["stop_max_ms"] = percentile(stop_ms, 1.0);
}
BENCHMARK(BM_CoworkSessionStop10Clients)->Iterations(1)->Unit(benchmark::kMillisecond);

// A new machine's hello (stamped on the client's network thread as it goes out) to the
// question box shown on the host's screen (its Show event on the GUI thread).
class ShownBoxes : public QObject {
 public:
  ShownBoxes() { qApp->installEventFilter(this); }
  ~ShownBoxes() override { qApp->removeEventFilter(this); }
  Clock::rep shown_at = 0;
  int shown = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      if (auto* box = qobject_cast<QMessageBox*>(watched)) {
        shown_at = stamp();
        ++shown;
        // The operator refuses: the next machine is asked afresh.
        QMetaObject::invokeMethod(box, [box] { box->reject(); }, Qt::QueuedConnection);
      }
    }
    return false;
  }
};

void BM_CoworkSessionHelloToQuestion(benchmark::State& state) {
  ensure_app();
  QuietLog quiet;
  HostWindow host(std::make_shared<ui::MessageBoxAuthorisationPrompt>());
  ShownBoxes boxes;
  std::vector<double> to_question_ms;
  const int port = test::free_port();
  host.controller->start_cowork_host(port, QStringLiteral("Salle bench"), QStringLiteral("127.0.0.1"));
  if (!run_until([&] { return host.controller->server()->running(); })) return state.SkipWithError("no server");
  for (auto _ : state) {
    for (int i = 0; i < 30; ++i) {
      std::atomic<Clock::rep> hello_at{0};
      CoworkClient client(joining(port, host.controller->session_code(), 100 + i));
      // Emitted on the client's network thread right after its hello went out.
      QObject::connect(&client, &CoworkClient::connected, &client, [&hello_at] { hello_at = stamp(); },
                       Qt::DirectConnection);
      const int before = boxes.shown;
      client.start();
      if (!run_until([&] { return boxes.shown > before; }, 10.0)) return state.SkipWithError("no question");
      to_question_ms.push_back(ms_between(hello_at.load(), boxes.shown_at));
      client.stop();
    }
  }
  host.controller->stop_cowork();
  state.counters["to_question_p50_ms"] = percentile(to_question_ms, 0.50);
  state.counters["to_question_p99_ms"] = percentile(to_question_ms, 0.99);
  state.counters["to_question_max_ms"] = percentile(to_question_ms, 1.0);
}
BENCHMARK(BM_CoworkSessionHelloToQuestion)->Iterations(1)->Unit(benchmark::kMillisecond);

// The host's publishing tick (the 200 ms timer's work on the GUI thread) with a show of
// 5,000 cues, 20 of them playing, and 10 admitted clients with their console window
// open: "changed" moves the playing cues and the meters before each tick, so both
// records are built, compared and handed over; "idle" changes nothing, so both are
// built and compared only.
void BM_CoworkSessionPublisherTick(benchmark::State& state) {
  ensure_app();
  QuietLog quiet;
  const bool changed = state.range(0) != 0;
  auto prompt = std::make_shared<test::ScriptedAuthorisationPrompt>();
  HostWindow host(prompt);
  CueList& list = *host.session->cuelist();
  constexpr int CUES = 5000;
  constexpr int PLAYING = 20;
  std::vector<CuePtr> playing;
  for (int made = 0; made < CUES; ++made) {
    const CueType kind = CUE_TYPE_MAP[static_cast<std::size_t>(made) % CUE_TYPE_MAP.size()].first;
    CuePtr cue = create_cue(kind == CueType::GROUP ? CueType::WAIT : kind);
    cue->name = "Cue " + std::to_string(made);
    if (made % (CUES / PLAYING) == 3) {
      cue->status = CueStatus::PLAYING;
      cue->_play_progress = 0.01 * static_cast<double>(playing.size());
      if (auto* media = dynamic_cast<MediaFileFields*>(cue.get())) media->_file_duration = 61.234;
      playing.push_back(cue);
    }
    list.cues.push_back(cue);
  }
  list._renumber();

  const int port = test::free_port();
  host.controller->start_cowork_host(port, QStringLiteral("Salle bench"), QStringLiteral("127.0.0.1"));
  if (!run_until([&] { return host.controller->server()->running(); })) return state.SkipWithError("no server");
  std::vector<std::unique_ptr<CoworkClient>> clients;
  for (int i = 0; i < 10; ++i) {
    prompt->immediate.push_back(QStringLiteral("edit"));
    clients.push_back(std::make_unique<CoworkClient>(joining(port, host.controller->session_code(), 200 + i)));
    clients.back()->start();
  }
  if (!run_until([&] { return host.controller->server()->counters().admitted.load() == 10; }, 30.0)) {
    return state.SkipWithError("not all admitted");
  }
  // A client that is admitted but not yet told so drops its window state: told again.
  Clock::time_point told{};
  if (!run_until([&] {
        if (Clock::now() - told > std::chrono::milliseconds(500)) {
          for (auto& c : clients) c->send_console_window_state(true);
          told = Clock::now();
        }
        return host.controller->server()->counters().consoles_open.load() == 10;
      }, 30.0)) {
    return state.SkipWithError("consoles not open");
  }
  ui::CoworkHostSide* side = host.controller->host_side();
  side->publish_tick();  // the first records
  std::vector<double> tick_ms;
  double elapsed = 0.0;
  for (auto _ : state) {
    if (changed) {
      elapsed += 0.2;
      for (const CuePtr& cue : playing) cue->_elapsed = elapsed;
      console_state().raise_peak(1, static_cast<float>(0.1 + std::fmod(elapsed, 0.8)));
    }
    const Clock::time_point t0 = Clock::now();
    side->publish_tick();
    tick_ms.push_back(ms_since(t0));
    // The network thread sends meanwhile, as between two ticks.
    state.PauseTiming();
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["tick_p50_ms"] = percentile(tick_ms, 0.50);
  state.counters["tick_p99_ms"] = percentile(tick_ms, 0.99);
  state.counters["tick_max_ms"] = percentile(tick_ms, 1.0);
  host.controller->stop_cowork();
  for (auto& c : clients) c->stop();
  console_state().reset_for_tests();
}
BENCHMARK(BM_CoworkSessionPublisherTick)->Arg(1)->Arg(0)->Iterations(500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tvx
