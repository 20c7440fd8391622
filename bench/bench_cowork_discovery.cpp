// Session discovery as a joining machine meets it:
// - BM_CoworkDiscoveryAnnouncementToFound: a peer's announcement sent on the wire until
//   service_found reaches the GUI thread, through the real Avahi daemon in a private
//   network namespace (tests/support/mdns_world.h; needs root) (target: <= 2.5 s);
// - BM_CoworkDiscoveryGuiTimePerFound: the GUI thread's time for one resolved session
//   posted to it, a session dialog's receiver connected (target: <= 0.1 ms).
#include <QObject>
#include <QString>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_app.h"
#include "cowork/discovery.h"
#include "support/mdns_world.h"

namespace tvx {
namespace {

using Clock = std::chrono::steady_clock;

double now_s() { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); }

void BM_CoworkDiscoveryAnnouncementToFound(benchmark::State& state) {
  ensure_app();
  testing::MdnsWorld world;
  if (const std::string why = world.open(); !why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  CoworkBrowser browser;
  std::map<QString, double> found_at;
  QObject receiver;
  QObject::connect(&browser, &CoworkBrowser::service_found, &receiver,
                   [&](const QString& name, const QString&, int) { found_at.emplace(name, now_s()); });
  browser.start();
  std::vector<double> ms;
  int round = 0;
  for (auto _ : state) {
    const QString name = QStringLiteral("Banc %1").arg(++round);
    auto peer = testing::Peer::announcing(world, Json::array({testing::announcement(name.toStdString(), 7000 + round)}));
    const auto announced = peer->wait_event([](const Json& e) { return e.value("event", "") == "announced"; });
    if (!announced || !testing::pump_until([&] { return found_at.count(name) > 0; }, 10)) {
      state.SkipWithError("annonce non trouvée en 10 s");
      break;
    }
    const double took = (found_at[name] - (*announced)["t"].get<double>()) * 1000.0;
    state.SetIterationTime(took / 1000.0);
    ms.push_back(took);
  }
  browser.stop();
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  state.counters["p50_ms"] = ms[ms.size() / 2];
  state.counters["max_ms"] = ms.back();
}
BENCHMARK(BM_CoworkDiscoveryAnnouncementToFound)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);

void BM_CoworkDiscoveryGuiTimePerFound(benchmark::State& state) {
  ensure_app();
  CoworkBrowser browser;
  std::map<QString, std::pair<QString, int>> dialog;  // what a session dialog keeps
  QObject receiver;
  QObject::connect(&browser, &CoworkBrowser::service_found, &receiver,
                   [&](const QString& name, const QString& address, int port) { dialog[name] = {address, port}; });
  std::vector<MdnsFound> posted;
  for (int i = 0; i < 256; ++i) {
    posted.push_back({"Salle de répétition " + std::to_string(i), "192.168.1." + std::to_string(i % 250 + 2), 53015,
                      {{"v", "1"}}});
  }
  std::size_t next = 0;
  for (auto _ : state) {
    browser.take_found(posted[next]);  // new sessions, then updates of the same
    next = (next + 1) % posted.size();
  }
  benchmark::DoNotOptimize(dialog.size());
  state.counters["sessions"] = static_cast<double>(browser.session_count());
}
BENCHMARK(BM_CoworkDiscoveryGuiTimePerFound)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tvx
