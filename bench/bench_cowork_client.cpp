// The collaboration client's link as a collaborator meets it: the real CoworkClient on
// its network thread joining the real host server (its own network thread, the real
// pairing gate, the operator granting "edit" at once) over wss on 127.0.0.1 port 0,
// the replica kept on the GUI thread as the main window will keep it (the snapshot's
// document swapped in whole, the host's operations replayed on a real bus).
// - BM_CoworkClientJoin10kCues: start() to the replica shown for a 10,000-cue show
//   (target: <= 1 s), and the GUI thread's time in the snapshot receiver (<= 200 ms);
// - BM_CoworkClientReplay/cues/rate: "update_cue" applied on the host's bus (on a
//   thread of its own, the host machine's) as fast as it takes them (rate 0) or paced
//   at `rate` a second, replayed on the client's bus; operations a second (>= 2,000)
//   and the GUI thread's longest gap on a 1 ms timer meanwhile (<= 16 ms);
// - BM_CoworkClientReconnect/down_ms: the host stopped, back on the same port after
//   `down_ms`; its port listening again to "connected" and to the fresh snapshot shown,
//   with the default 3 s retry (<= 3.2 s);
// - BM_CoworkClientStop: stop() during the TLS handshake, during the retry wait and
//   while a 20 MB snapshot arrives (<= 100 ms each).
#include <QTcpServer>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_app.h"
#include "cowork/client_link.h"
#include "core/models/json_reader.h"
#include "cowork/client_snapshot.h"
#include "cowork_bench.h"

namespace tvx {
namespace {

using bench::Clock;
using bench::Host;
using bench::ms_between;
using bench::ms_since;
using bench::percentile;
using bench::QuietLog;
using bench::run_until;
using bench::Show;
using bench::stamp;

// The collaborator's machine on the GUI thread: what its link told it, stamped as each
// signal was handled, and the replica it keeps.
class Replica : public QObject {
 public:
  Replica() { bus.set_context(*document.cuelists.find("main"), nullptr, &document.cuelists, "main"); }

  // Every receiver below runs on the GUI thread, queued from the client's network thread.
  void follow(CoworkClient& client) {
    connect(&client, &CoworkClient::connected, this, [this] {
      connected_at = stamp();
      ++connections;
    });
    connect(&client, &CoworkClient::disconnected, this, [this](const QString& reason) {
      if (!reason.isEmpty()) ++failures;
    });
    connect(&client, &CoworkClient::snapshot_received, this, [this](CoworkSnapshotPtr snapshot) {
      const auto t0 = Clock::now();
      adopt(*snapshot);
      swap_ms.push_back(ms_since(t0));
      shown_at = stamp();
      ++snapshots;
    });
    connect(&client, &CoworkClient::op_received, this, [this](const Json& op, qint64) {
      const auto t0 = Clock::now();
      if (!bus.apply_op(op, true)) ++refused;
      op_ms.push_back(ms_since(t0));
      last_op_at = stamp();
      ++ops;
      if (pulse) ++pulse->work;
    });
  }

  // As the main window will: the received show replaces the replica whole (the
  // previous one is freed here, on the GUI thread).
  void adopt(CoworkSnapshot& snapshot) {
    document.cuelists = std::move(snapshot.document.cuelists);
    document.main_cuelist_id = snapshot.document.main_cuelist_id;
    bus.set_context(snapshot.cuelist, nullptr, &document.cuelists, document.main_cuelist_id);
  }

  Project document;
  OpBus bus;
  int connections = 0, failures = 0, snapshots = 0, ops = 0, refused = 0;
  Clock::rep connected_at = 0, shown_at = 0, last_op_at = 0;
  std::vector<double> swap_ms, op_ms;
  bench::Pulse* pulse = nullptr;  // counts the operations replayed between its ticks
};

CoworkClientConfig joining(int port, const std::string& code) {
  Settings::get();  // loaded on the GUI thread before any session, as the program does
  CoworkClientConfig config;
  config.host = QStringLiteral("127.0.0.1");
  config.port = static_cast<quint16>(port);
  config.name = QStringLiteral("Régie son");
  config.machine = QStringLiteral("m-bench-client");
  config.app_version = bench::COWORK_VERSION;
  config.session_code = code;
  return config;  // the default timings: the 3 s retry as shipped
}

void BM_CoworkClientJoin10kCues(benchmark::State& state) {
  ensure_app();
  QuietLog quiet;
  constexpr int JOINS = 5;
  Show show(10'000);
  Host host(show.bus);
  if (!host.start()) return state.SkipWithError("the host never listened");
  Replica replica;
  std::vector<double> join_ms, connected_ms;
  for (auto _ : state) {
    for (int i = 0; i < JOINS; ++i) {
      // A new collaborator each time: it types the code and pairs.
      CoworkClient client(joining(host.port, host.code));
      replica.follow(client);
      const int before = replica.snapshots;
      const Clock::rep t0 = stamp();
      client.start();
      if (!run_until([&] { return replica.snapshots > before; }, 20.0)) return state.SkipWithError("never shown");
      join_ms.push_back(ms_between(t0, replica.shown_at));
      connected_ms.push_back(ms_between(t0, replica.connected_at));
      client.stop();
    }
  }
  if (!replica.bus.cuelist() || replica.bus.cuelist()->cues.size() != 5'000) {
    return state.SkipWithError("the replica is not the host's show");
  }
  state.counters["join_p50_ms"] = percentile(join_ms, 0.50);
  state.counters["join_max_ms"] = percentile(join_ms, 1.0);
  state.counters["to_connected_p50_ms"] = percentile(connected_ms, 0.50);
  state.counters["gui_swap_p50_ms"] = percentile(replica.swap_ms, 0.50);
  state.counters["gui_swap_max_ms"] = percentile(replica.swap_ms, 1.0);
  // The host's own share, on this same GUI thread in this one process.
  state.counters["host_snapshot_p50_ms"] = percentile(host.snapshot_gui_ms, 0.50);
}
BENCHMARK(BM_CoworkClientJoin10kCues)->Iterations(1)->Unit(benchmark::kMillisecond);

// The host machine: its show, bus and server made, used and freed on a thread of their
// own, so that the GUI thread carries only the collaborator's work.
struct HostMachine {
  ~HostMachine() {
    thread.call([this] {
      host.reset();
      show.reset();
    });
  }
  bench::WorkThread thread{"bench-host"};
  std::unique_ptr<Show> show;
  std::unique_ptr<Host> host;  // its thread's, as everything above
};

void BM_CoworkClientReplay(benchmark::State& state) {
  ensure_app();
  QuietLog quiet;
  Settings::get();
  constexpr int OPS = 5'000;
  const int rate = static_cast<int>(state.range(1));  // 0: as fast as the host's bus takes them
  HostMachine machine;
  std::unique_ptr<Show>& show = machine.show;
  std::unique_ptr<Host>& host = machine.host;
  std::vector<Json> records;
  bool listening = false;
  machine.thread.call([&] {
    show = std::make_unique<Show>(static_cast<int>(state.range(0)));
    host = std::make_unique<Host>(show->bus);
    listening = host->start();
    const CueList& list = *show->bus.cuelist();
    for (int i = 0; i < OPS; ++i) {
      const CuePtr& cue = list.cues[static_cast<std::size_t>((i * 7919) % static_cast<int>(list.cues.size()))];
      Json data = cue->to_dict();
      data["name"] = "Update " + std::to_string(i);
      records.push_back({{"type", "update_cue"}, {"cue_id", cue->id}, {"data", std::move(data)}});
    }
  });
  if (!listening) return state.SkipWithError("the host never listened");
  Replica replica;
  std::atomic<Clock::rep> feed_start{0}, feed_end{0};
  {
    CoworkClient client(joining(host->port, host->code));
    replica.follow(client);
    client.start();
    if (!run_until([&] { return replica.snapshots > 0; }, 20.0)) return state.SkipWithError("never shown");
    bench::Pulse pulse;
    replica.pulse = &pulse;
    double idle_ms = 0.0;
    for (auto _ : state) {
      // The same pulse with nothing to do, for the machine's own share.
      pulse.start();
      run_until([] { return false; }, 0.3);
      idle_ms = pulse.longest_ms;
      pulse.start();
      if (rate == 0) {
        machine.thread.post([&] {
          feed_start = stamp();
          for (const Json& record : records) show->bus.apply_op(record);
          feed_end = stamp();
        });
      } else {
        // Paced on the host's own 1 ms timer: as many as `rate` a second allows so far.
        machine.thread.post([&] {
          auto* timer = new QTimer(machine.thread.context());
          timer->setTimerType(Qt::PreciseTimer);
          const auto t0 = Clock::now();
          feed_start = stamp();
          QObject::connect(timer, &QTimer::timeout, timer, [&, timer, t0, next = std::size_t{0}]() mutable {
            const double due = static_cast<double>(rate) * std::chrono::duration<double>(Clock::now() - t0).count();
            while (next < records.size() && static_cast<double>(next) < due) show->bus.apply_op(records[next++]);
            if (next == records.size()) {
              feed_end = stamp();
              timer->stop();
              timer->deleteLater();
            }
          });
          timer->start(1);
        });
      }
      if (!run_until([&] { return replica.ops >= OPS; }, 30.0)) return state.SkipWithError("ops lost");
      pulse.stop();
    }
    const double elapsed_ms = ms_between(feed_start, replica.last_op_at);
    state.counters["ops_per_s"] = OPS * 1000.0 / elapsed_ms;
    state.counters["host_feed_ops_per_s"] = OPS * 1000.0 / ms_between(feed_start, feed_end);
    state.counters["longest_gap_ms"] = pulse.longest_ms;
    state.counters["idle_gap_ms"] = idle_ms;
    state.counters["ops_in_longest_gap"] = pulse.work_in_longest;
    state.counters["gui_op_p50_ms"] = percentile(replica.op_ms, 0.50);
    state.counters["gui_op_max_ms"] = percentile(replica.op_ms, 1.0);
    double gui_total = 0.0;
    for (double ms : replica.op_ms) gui_total += ms;
    state.counters["gui_ops_total_ms"] = gui_total;
    state.counters["refused"] = replica.refused;
    state.counters["resnapshots"] = replica.snapshots - 1;
    state.counters["replica_revision"] = static_cast<double>(replica.bus.revision());
    replica.pulse = nullptr;
  }
}
// cues, operations a second (0: as fast as the host's bus takes them).
BENCHMARK(BM_CoworkClientReplay)
    ->Args({1000, 0})
    ->Args({10'000, 0})
    ->Args({10'000, 2000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_CoworkClientReconnect(benchmark::State& state) {
  ensure_app();
  QuietLog quiet;
  constexpr int RUNS = 2;
  Show show(100);
  Host host(show.bus);
  if (!host.start()) return state.SkipWithError("the host never listened");
  Replica replica;
  CoworkClient client(joining(host.port, host.code));
  replica.follow(client);
  client.start();
  if (!run_until([&] { return replica.snapshots > 0; }, 20.0)) return state.SkipWithError("never shown");
  std::vector<double> connected_ms, shown_ms, from_start_ms;
  for (auto _ : state) {
    for (int i = 0; i < RUNS; ++i) {
      const int connections = replica.connections, snapshots = replica.snapshots;
      host.server->stop();  // closes every link (1001) and the port
      // The client sees its link end at once on loopback; the host stays away meanwhile.
      run_until([] { return false; }, std::max(0.05, static_cast<double>(state.range(0)) / 1000.0));
      const Clock::rep t_start = stamp();
      if (!host.restart_on_same_port()) return state.SkipWithError("the port did not come back");
      if (!run_until([&] { return replica.connections > connections && replica.snapshots > snapshots; }, 10.0)) {
        return state.SkipWithError("the client never came back");
      }
      connected_ms.push_back(ms_between(host.started_at, replica.connected_at));
      shown_ms.push_back(ms_between(host.started_at, replica.shown_at));
      from_start_ms.push_back(ms_between(t_start, replica.shown_at));
    }
  }
  client.stop();
  state.counters["to_connected_max_ms"] = percentile(connected_ms, 1.0);
  state.counters["to_connected_min_ms"] = percentile(connected_ms, 0.0);
  state.counters["to_snapshot_max_ms"] = percentile(shown_ms, 1.0);
  state.counters["restart_call_to_snapshot_max_ms"] = percentile(from_start_ms, 1.0);
  state.counters["failed_attempts"] = replica.failures;
}
// Down 50 ms: the host is back as the client's 3 s wait begins (the longest case);
// down 1.5 s: back in the middle of the wait.
BENCHMARK(BM_CoworkClientReconnect)->Arg(0)->Arg(1500)->Iterations(1)->Unit(benchmark::kMillisecond);

// The scheduler's state of this process's thread named `name` ('R' running, 'S'
// sleeping...), '?' when there is none.
char thread_state(const std::string& name) {
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string seen;
    if (!std::getline(comm, seen) || seen != name) continue;
    std::ifstream stat(task.path() / "stat");
    const std::string line((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : '?';
  }
  return '?';
}

struct StopPoint {
  double after_answer_ms = 0.0;
  char state = '?';
  double stop_ms = 0.0;
  bool shown = false;
};

// A show whose snapshot is about 20 MB: 10,000 cues with long notes, the shown list
// sent twice.
Project twenty_megabyte_show() {
  Project project = bench::make_show(10'000);
  for (const auto& [id, list] : project.cuelists) {
    for (const CuePtr& cue : list->cues) cue->notes = std::string(1'000, 'n');
  }
  return project;
}

void BM_CoworkClientStop(benchmark::State& state) {
  ensure_app();
  QuietLog quiet;
  constexpr int RUNS = 10;
  std::vector<double> handshake_ms, retry_ms;
  std::vector<StopPoint> points;
  int left_running = 0;
  double arrival_ms = 0.0, snapshot_bytes = 0.0, json_ms = 0.0, read_ms = 0.0;
  for (auto _ : state) {
    for (int i = 0; i < RUNS; ++i) {
      // A host that accepts TCP and never answers TLS.
      QTcpServer silent;
      if (!silent.listen(QHostAddress::LocalHost, 0)) return state.SkipWithError("no port");
      CoworkClient client(joining(silent.serverPort(), "000000"));
      client.start();
      if (!run_until([&] { return silent.hasPendingConnections(); })) return state.SkipWithError("never connected");
      run_until([] { return false; }, 0.005);  // its TLS hello sent, waiting for the answer
      const auto t0 = Clock::now();
      client.stop();
      handshake_ms.push_back(ms_since(t0));
      left_running += client.thread_running();
    }
    for (int i = 0; i < RUNS; ++i) {
      quint16 closed_port = 0;
      {
        QTcpServer gone;
        if (!gone.listen(QHostAddress::LocalHost, 0)) return state.SkipWithError("no port");
        closed_port = gone.serverPort();
      }
      Replica seen;
      CoworkClient client(joining(closed_port, "000000"));
      seen.follow(client);
      client.start();
      if (!run_until([&] { return seen.failures > 0; })) return state.SkipWithError("the attempt never failed");
      const auto t0 = Clock::now();
      client.stop();
      retry_ms.push_back(ms_since(t0));
      left_running += client.thread_running();
    }
    Show show(twenty_megabyte_show());
    // What the client's network thread does with it once it is in, timed here aside:
    // the text read as JSON, then as a show.
    {
      const std::string text = show.bus.snapshot().dump();
      snapshot_bytes = static_cast<double>(text.size());
      const auto t0 = Clock::now();
      const Json message = parse_json(text, MAX_SHOW_JSON_VALUES);
      json_ms = ms_since(t0);
      const CoworkSnapshot read = read_snapshot(message);
      read_ms = ms_since(t0) - json_ms;
    }
    Host host(show.bus);
    if (!host.start()) return state.SkipWithError("the host never listened");
    Replica replica;
    // First a whole arrival: from the host's answer on its thread to the replica shown.
    {
      Clock::rep answered = 0;
      host.on_snapshot_answered = [&] { answered = stamp(); };
      CoworkClient client(joining(host.port, host.code));
      replica.follow(client);
      client.start();
      if (!run_until([&] { return replica.snapshots > 0; }, 30.0)) return state.SkipWithError("never shown");
      arrival_ms = ms_between(answered, replica.shown_at);
      client.stop();
    }
    // Then stop() at points along that arrival, noting whether the network thread was
    // running (receiving, decrypting, reading) or waiting for bytes as it was asked.
    for (int step = 0; step < 10; ++step) {
      const double fraction = 0.05 + 0.1 * step;
      const int before = replica.snapshots;
      auto client = std::make_unique<CoworkClient>(joining(host.port, host.code));
      replica.follow(*client);
      bool stopped = false;
      Clock::rep answered = 0;
      StopPoint point;
      host.on_snapshot_answered = [&] {
        answered = stamp();
        QTimer::singleShot(static_cast<int>(fraction * arrival_ms), &replica, [&] {
          point.after_answer_ms = ms_between(answered, stamp());
          point.state = thread_state("tvx-cowork-cli");
          const auto t0 = Clock::now();
          client->stop();
          point.stop_ms = ms_since(t0);
          left_running += client->thread_running();
          stopped = true;
        });
      };
      client->start();
      if (!run_until([&] { return stopped; }, 30.0)) return state.SkipWithError("never stopped");
      run_until([] { return false; }, 0.1);  // anything the thread had queued is handled
      point.shown = replica.snapshots > before;
      points.push_back(point);
      client.reset();
    }
    host.on_snapshot_answered = nullptr;
  }
  state.counters["handshake_p50_ms"] = percentile(handshake_ms, 0.50);
  state.counters["handshake_max_ms"] = percentile(handshake_ms, 1.0);
  state.counters["retry_wait_p50_ms"] = percentile(retry_ms, 0.50);
  state.counters["retry_wait_max_ms"] = percentile(retry_ms, 1.0);
  // Only the stops made before the snapshot was shown met it arriving.
  std::vector<double> arriving_ms, running_ms;
  for (const StopPoint& p : points) {
    if (p.shown) continue;
    arriving_ms.push_back(p.stop_ms);
    if (p.state == 'R') running_ms.push_back(p.stop_ms);
    std::fprintf(stderr, "stop %.0f ms after the host's answer, network thread '%c': %.2f ms\n", p.after_answer_ms,
                 p.state, p.stop_ms);
  }
  state.counters["snapshot_stops"] = static_cast<double>(arriving_ms.size());
  state.counters["snapshot_stop_p50_ms"] = percentile(arriving_ms, 0.50);
  state.counters["snapshot_stop_max_ms"] = percentile(arriving_ms, 1.0);
  state.counters["snapshot_stops_running"] = static_cast<double>(running_ms.size());
  state.counters["snapshot_stop_running_max_ms"] = percentile(running_ms, 1.0);
  state.counters["snapshot_arrival_ms"] = arrival_ms;
  state.counters["snapshot_bytes"] = snapshot_bytes;
  state.counters["client_parse_json_ms"] = json_ms;
  state.counters["client_read_show_ms"] = read_ms;
  state.counters["threads_left"] = left_running;
}
BENCHMARK(BM_CoworkClientStop)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx
