// A collaborator's edit while its link to the host stalls (a failing Wi-Fi: nothing
// passes, nothing is closed), through the window's real collaboration controllers on
// both sides, with the program's own timings (the client's ping every 1 s answered
// within 3 s, its 3 s retry; the host's 5 s and 10 s), a relay of the tests' between
// them on the loopback.
// - BM_CoworkClientStall/stall_ms: a rename 1 s into the stall; detect_ms: the stall's
//   start to the client's "déconnecté" line (none when the stall ends first);
//   resend_ms: the stall's end to the rename applied on the host, and
//   after_snapshot_ms: the reconnection's snapshot shown to the rename applied.
#include <QTest>

#include <memory>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>

#include "bench_app.h"
#include "core/models/cue.h"
#include "core/models/cuelist.h"
#include "core/settings.h"
#include "cowork/client_link.h"
#include "cowork_bench.h"
#include "platform/secret_store_linux.h"
#include "session/show_edits.h"
#include "session/show_session.h"
#include "support/bare_cowork_window.h"
#include "support/net_peers.h"
#include "support/scripted_prompts.h"
#include "support/stalling_relay.h"
#include "ui/cowork/cowork_controller.h"

namespace tvx {
namespace {

using bench::Clock;
using bench::ms_since;
using bench::QuietLog;
using bench::run_until;

// One side's open show and its controller, as the window holds them.
struct Side {
  explicit Side(std::shared_ptr<ui::AuthorisationPrompt> prompt) {
    Settings& s = Settings::get();
    s.autosave_enabled = false;
    s.osc_server_enabled = false;
    session = std::make_unique<ShowSession>(SessionServices(prompts, s));
    ui::CoworkControllerServices services;
    services.authorisation = std::move(prompt);
    services.announce = false;
    const std::filesystem::path data = s.paths().app_data;
    services.secrets = [data] {
      return std::shared_ptr<SecretStore>(platform::make_secret_store(data, {.use_keyring = false}));
    };
    controller = std::make_unique<ui::CoworkController>(*session, window, std::move(services));
  }
  ~Side() {
    controller.reset();
    session.reset();
  }
  std::optional<std::string> name_of(const std::string& id) const {
    const CuePtr cue = session->cuelist() ? session->cuelist()->get_by_id(id) : nullptr;
    return cue ? std::optional<std::string>(cue->name) : std::nullopt;
  }
  bench::SilentShowPrompts prompts;
  std::unique_ptr<ShowSession> session;
  testing::BareCoworkWindow window;
  std::unique_ptr<ui::CoworkController> controller;
};

void BM_CoworkClientStall(benchmark::State& state) {
  ensure_app();
  QuietLog quiet;
  const double stall_ms = static_cast<double>(state.range(0));
  auto prompt = std::make_shared<test::ScriptedAuthorisationPrompt>();
  for (int i = 0; i < 10; ++i) prompt->immediate.push_back(QStringLiteral("edit"));
  for (auto _ : state) {
    Side host(prompt);
    CuePtr cue = create_cue(CueType::WAIT);
    cue->id = "intro";
    cue->name = "Intro";
    host.session->cuelist()->add_cue(cue);
    const int port = test::free_port();
    if (!host.controller->start_cowork_host(port, QStringLiteral("Salle"), QStringLiteral("127.0.0.1"))) {
      return state.SkipWithError("the host never started");
    }
    if (!run_until([&] { return host.controller->server()->running(); })) return state.SkipWithError("no host");
    test::StallingRelay relay(static_cast<quint16>(port));
    Side client(nullptr);
    std::optional<Clock::time_point> disconnected_at;
    std::optional<Clock::time_point> snapshot_at;
    const Subscription status = client.session->on_status([&](const QString& text, int) {
      if (!disconnected_at && text.startsWith(QStringLiteral("Coworking : déconnecté"))) disconnected_at = Clock::now();
    });
    client.controller->start_cowork_client(QStringLiteral("127.0.0.1"), relay.port(),
                                           host.controller->session_code());
    if (!run_until([&] { return client.name_of("intro").has_value(); }, 20)) return state.SkipWithError("no join");
    QObject context;
    QObject::connect(client.controller->client(), &CoworkClient::snapshot_received, &context,
                     [&] { snapshot_at = Clock::now(); });

    const auto stalled = Clock::now();
    relay.stall();
    run_until([] { return false; }, 1.0);
    if (!client.session->edits().change_cue("intro", [](Cue& c) { c.name = "Intro bis"; })) {
      return state.SkipWithError("the edit did not go out");
    }
    run_until([&] { return ms_since(stalled) >= stall_ms; }, stall_ms / 1000.0 + 5);
    const auto resumed = Clock::now();
    relay.resume();
    if (!run_until([&] { return host.name_of("intro") == "Intro bis"; }, 30)) {
      return state.SkipWithError("the host never had the edit");
    }
    const auto applied = Clock::now();
    run_until([&] { return client.name_of("intro") == "Intro bis"; }, 10);
    state.counters["detect_ms"] =
        disconnected_at && *disconnected_at < resumed
            ? std::chrono::duration<double, std::milli>(*disconnected_at - stalled).count()
            : -1.0;
    state.counters["resend_ms"] = std::chrono::duration<double, std::milli>(applied - resumed).count();
    state.counters["after_snapshot_ms"] =
        snapshot_at ? std::chrono::duration<double, std::milli>(applied - *snapshot_at).count() : -1.0;
    state.counters["client_shows_it"] = client.name_of("intro") == "Intro bis" ? 1 : 0;
    client.controller->stop_cowork();
    host.controller->stop_cowork();
  }
}
BENCHMARK(BM_CoworkClientStall)->Arg(4'000)->Arg(20'000)->Arg(30'000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx
