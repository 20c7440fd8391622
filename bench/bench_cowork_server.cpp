// The collaboration host's session server as its operator meets it: the real server
// on its network thread, the real operation bus on the GUI thread, real TLS on
// loopback (port 0), and collaborators that are WebSocket clients over TLS, each on a
// thread of its own, proving the session code with the program's pairing rules on the
// certificate they saw.
// - BM_CoworkServerOpLatency/peers: an "update_cue" applied on the host's bus until
//   the last peer holds its "op" message, 1,000 operations (target: p99 <= 10 ms);
// - BM_CoworkServerAdmission10kCues: hello to snapshot fully received for a
//   10,000-cue show (target: <= 1 s), and the GUI thread's time to build and
//   serialise that snapshot (target: <= 150 ms);
// - BM_CoworkServerHandshake: connect, TLS, hello with the code proof, until "paired"
//   (target: <= 100 ms);
// - BM_CoworkServerStopPending: stop() with an authorisation pending and a peer
//   mid-handshake (target: <= 100 ms);
// - BM_CoworkServerFloodGuiStall/cues: the GUI thread's longest gap on a 1 ms timer
//   while 200 handshakes a second come from one address and an admitted peer sends
//   1,000 "resync" (target: <= 16 ms);
// - BM_CoworkServerJoinAmidSilentSockets: a collaborator's join (link opened to
//   snapshot received) while 500 TCP sockets that never speak are opened and closed
//   in a loop (target: <= 2 s).
// - BM_CoworkServerManyAddressFlood/kind: a collaborator's join and an admitted peer's
//   edit echoed while 40 addresses keep 18 connections each that prove nothing, each
//   opened again as soon as it is dropped (silent, slow upgrades, replayed TLS
//   ClientHellos), with the flood's rate and the network thread's CPU per connection
//   (targets: join p99 < 2 s, echo p99 < 100 ms, < 0.5 ms per replayed ClientHello).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QEventLoop>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <signal.h>
#include <unistd.h>

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

#include "bench_app.h"
#include "cowork_bench.h"
#include "core/project.h"
#include "core/settings.h"
#include "cowork/host_identity.h"
#include "cowork/host_server.h"
#include "cowork/pairing.h"
#include "cowork/pairing_gate.h"
#include "cowork/vocabulary.h"

namespace tvx {
namespace {

using bench::Clock;
using bench::Host;
using bench::ms_between;
using bench::percentile;
using bench::QuietLog;
using bench::run_until;
using bench::Show;
using ClientThread = bench::WorkThread;
constexpr const char* VERSION = bench::COWORK_VERSION;

// The certificate a collaborator was shown, from the TLS errors its pinning-free
// first contact raises (self-signed, another name): the proof binds exactly it.
std::optional<Fingerprint> seen_fingerprint(const QList<QSslError>& errors) {
  for (const QSslError& e : errors) {
    if (!e.certificate().isNull()) return certificate_fingerprint(e.certificate().toPem().toStdString());
  }
  return std::nullopt;
}

QWebSocket* new_socket(QObject* parent, std::shared_ptr<std::optional<Fingerprint>> seen) {
  auto* ws = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, parent);
  ws->setMaxAllowedIncomingMessageSize(quint64{256} << 20);
  ws->setMaxAllowedIncomingFrameSize(quint64{256} << 20);
  QObject::connect(ws, &QWebSocket::sslErrors, parent, [ws, seen](const QList<QSslError>& errors) {
    *seen = seen_fingerprint(errors);
    ws->ignoreSslErrors();
  });
  return ws;
}

Json hello_with_code(const std::string& name, const std::string& machine, const std::string& code,
                     const Fingerprint& seen, const std::string& nonce) {
  return Json{{"type", "hello"},
              {"v", PROTO_VERSION},
              {"app_version", VERSION},
              {"name", name},
              {"machine", machine},
              {"pair", {{"nonce", nonce}, {"proof", *pairing_proof(code, seen, nonce)}}}};
}

// What one collaborator saw, stamped as each message arrived on its thread; the GUI
// thread reads it. A stamp is written before the flag or revision that announces it.
struct PeerLog {
  std::atomic<Clock::rep> opened{0}, hello_sent{0}, paired_at{0}, snapshot_at{0}, op_at{0};
  std::atomic<qint64> op_revision{-1};
  std::atomic<int> snapshots{0};
  std::atomic<bool> host_proven{false}, closed{false};
  std::atomic<qint64> snapshot_bytes{0};
};

// One collaborator on its own thread: opens the link, proves the code (or, `silent`,
// says nothing after the opening handshake), and logs what the host sends.
class Peer {
 public:
  Peer(int port, std::string code, std::string name, bool silent = false)
      : code_(std::move(code)), name_(std::move(name)), silent_(silent) {
    thread_.post([this, port] { open(port); });
  }
  ~Peer() {
    thread_.call([this] {
      delete ws_;
      ws_ = nullptr;
    });
  }
  // Any thread: `count` copies of a message, sent in one burst.
  void send(const Json& message, int count = 1) {
    thread_.post([this, text = QString::fromStdString(message.dump()), count] {
      for (int i = 0; i < count && ws_; ++i) ws_->sendTextMessage(text);
    });
  }

  PeerLog log;

 private:
  // Client thread, as every method below.
  void open(int port) {
    log.opened = Clock::now().time_since_epoch().count();
    ws_ = new_socket(thread_.context(), seen_);
    QObject::connect(ws_, &QWebSocket::connected, thread_.context(), [this] { on_open(); });
    QObject::connect(ws_, &QWebSocket::textMessageReceived, thread_.context(),
                     [this](const QString& text) { on_text(text); });
    QObject::connect(ws_, &QWebSocket::disconnected, thread_.context(), [this] { log.closed = true; });
    ws_->open(QUrl(QStringLiteral("wss://127.0.0.1:%1").arg(port)));
  }
  void on_open() {
    if (!*seen_) *seen_ = certificate_fingerprint(ws_->sslConfiguration().peerCertificate().toPem().toStdString());
    if (silent_ || !*seen_) return;
    nonce_ = make_nonce();
    const QString hello = QString::fromStdString(hello_with_code(name_, "m-" + name_, code_, **seen_, nonce_).dump());
    log.hello_sent = Clock::now().time_since_epoch().count();
    ws_->sendTextMessage(hello);
  }
  void on_text(const QString& text) {
    const Clock::rep at = Clock::now().time_since_epoch().count();
    const Json message = Json::parse(text.toStdString(), nullptr, false);
    if (!message.is_object()) return;
    const std::string type = message.value("type", "");
    if (type == "op") {
      log.op_at = at;
      log.op_revision.store(message.value("revision", qint64{-1}), std::memory_order_release);
    } else if (type == "paired") {
      log.host_proven = host_proof_matches(code_, **seen_, nonce_, message.value("host_proof", ""));
      log.paired_at = at;
    } else if (type == "snapshot") {
      log.snapshot_bytes = text.size();
      log.snapshot_at = at;
      ++log.snapshots;
    }
  }

  ClientThread thread_;
  std::string code_, name_;
  bool silent_;
  QWebSocket* ws_ = nullptr;
  std::shared_ptr<std::optional<Fingerprint>> seen_ = std::make_shared<std::optional<Fingerprint>>();
  std::string nonce_;
};

// Handshakes from one address at `rate` a second, each proving the code for the same
// machine and holding its link `hold_s` before it leaves.
class Flood {
 public:
  Flood(int port, std::string code, int count, int rate, double hold_s) {
    thread_.post([this, port, code = std::move(code), count, rate, hold_s] {
      auto* timer = new QTimer(thread_.context());
      timer->setTimerType(Qt::PreciseTimer);
      QObject::connect(timer, &QTimer::timeout, thread_.context(), [this, timer, port, code, count, hold_s] {
        if (++started_ >= count) timer->stop();
        one(port, code, hold_s);
      });
      timer->start(1000 / rate);
    });
  }
  // GUI thread: the sockets (children of the context) go on the client thread.
  ~Flood() {
    thread_.call([this] {
      for (QObject* child : thread_.context()->children()) delete child;
    });
  }
  // Any thread: the outcomes, counted on the client thread.
  int finished() const { return finished_; }
  std::atomic<int> answered{0}, cut{0}, held{0};

 private:
  // Client thread, as the timer that calls it and every socket callback below.
  void one(int port, const std::string& code, double hold_s) {
    auto seen = std::make_shared<std::optional<Fingerprint>>();
    QWebSocket* ws = new_socket(thread_.context(), seen);
    auto over = std::make_shared<bool>(false);
    const auto finish = [this, ws, over](std::atomic<int>& outcome) {
      if (*over) return;
      *over = true;
      ++outcome;
      ++finished_;
      ws->abort();
      ws->deleteLater();
    };
    QObject::connect(ws, &QWebSocket::connected, thread_.context(), [ws, seen, code] {
      if (!*seen) return;
      const Json hello = hello_with_code("flood", "m-flood", code, **seen, make_nonce());
      ws->sendTextMessage(QString::fromStdString(hello.dump()));
    });
    QObject::connect(ws, &QWebSocket::textMessageReceived, thread_.context(),
                     [this, finish](const QString&) { finish(answered); });
    QObject::connect(ws, &QWebSocket::disconnected, thread_.context(), [this, finish] { finish(cut); });
    QTimer::singleShot(static_cast<int>(hold_s * 1000), ws, [this, finish] { finish(held); });
    ws->open(QUrl(QStringLiteral("wss://127.0.0.1:%1").arg(port)));
  }

  ClientThread thread_;
  int started_ = 0;  // client thread
  std::atomic<int> finished_{0};
};

// A collaborator admitted at "edit", its first snapshot in.
std::unique_ptr<Peer> admitted(Host& host, const std::string& name) {
  auto peer = std::make_unique<Peer>(host.port, host.code, name);
  if (!run_until([&] { return peer->log.snapshots.load() > 0; })) return nullptr;
  return peer;
}

void BM_CoworkServerOpLatency(benchmark::State& state) {
  ensure_app();
  QuietLog quiet;
  constexpr int OPS = 1000;
  Show show(1000);
  Host host(show.bus);
  if (!host.start()) return state.SkipWithError("the host never listened");
  std::vector<std::unique_ptr<Peer>> peers;
  for (int i = 0; i < state.range(0); ++i) {
    peers.push_back(admitted(host, "peer" + std::to_string(i)));
    if (!peers.back()) return state.SkipWithError("a peer was not admitted");
  }
  // Records made beforehand: the measure starts as the bus is handed one.
  const CueList& list = *show.bus.cuelist();
  std::vector<Json> records;
  for (int i = 0; i < OPS; ++i) {
    const CuePtr& cue = list.cues[static_cast<std::size_t>((i * 7919) % static_cast<int>(list.cues.size()))];
    Json data = cue->to_dict();
    data["name"] = "Update " + std::to_string(i);
    records.push_back({{"type", "update_cue"}, {"cue_id", cue->id}, {"data", std::move(data)}});
  }
  std::vector<double> ms;
  for (auto _ : state) {
    for (const Json& record : records) {
      const Clock::rep t0 = Clock::now().time_since_epoch().count();
      if (!show.bus.apply_op(record)) return state.SkipWithError("update_cue refused");
      const qint64 revision = show.bus.revision();
      const auto all_hold = [&] {
        return std::all_of(peers.begin(), peers.end(), [&](const auto& p) {
          return p->log.op_revision.load(std::memory_order_acquire) >= revision;
        });
      };
      if (!run_until(all_hold, 5.0)) return state.SkipWithError("an op never arrived");
      Clock::rep last = 0;
      for (const auto& p : peers) last = std::max(last, p->log.op_at.load());
      ms.push_back(ms_between(t0, last));
    }
  }
  state.counters["p50_ms"] = percentile(ms, 0.50);
  state.counters["p99_ms"] = percentile(ms, 0.99);
  state.counters["max_ms"] = percentile(ms, 1.0);
  state.counters["ops"] = static_cast<double>(ms.size());
}
BENCHMARK(BM_CoworkServerOpLatency)->Arg(1)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CoworkServerAdmission10kCues(benchmark::State& state) {
  ensure_app();
  QuietLog quiet;
  constexpr int ADMISSIONS = 10;
  Show show(10'000);
  // The GUI thread's share as the brief counts it: the bus's snapshot and its text.
  std::vector<double> build_ms, dump_ms;
  std::size_t text_bytes = 0;
  for (int i = 0; i < 5; ++i) {
    const auto t0 = Clock::now();
    const Json snapshot = show.bus.snapshot();
    const auto t1 = Clock::now();
    text_bytes = snapshot.dump(-1, ' ', true).size();
    const auto t2 = Clock::now();
    build_ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    dump_ms.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
  }
  Host host(show.bus);
  if (!host.start()) return state.SkipWithError("the host never listened");
  std::vector<double> ms, paired_ms;
  for (auto _ : state) {
    for (int i = 0; i < ADMISSIONS; ++i) {
      Peer peer(host.port, host.code, "admitted" + std::to_string(i));
      if (!run_until([&] { return peer.log.snapshots.load() > 0; }, 20.0)) return state.SkipWithError("no snapshot");
      ms.push_back(ms_between(peer.log.hello_sent, peer.log.snapshot_at));
      paired_ms.push_back(ms_between(peer.log.hello_sent, peer.log.paired_at));
      if (i == 0) state.counters["snapshot_bytes"] = static_cast<double>(peer.log.snapshot_bytes.load());
    }
  }
  const std::vector unchanged_gui_ms = host.snapshot_gui_ms;  // the ten admissions above
  // The first snapshot after a change is built again: an edit, then the shared snapshot.
  std::vector<double> rebuild_ms;
  const CuePtr edited = show.bus.cuelist()->cues.front();
  for (int i = 0; i < 5; ++i) {
    // The previous document is freed on a pool thread; edits come far apart from that.
    QThreadPool::globalInstance()->waitForDone();
    edited->name = "edited " + std::to_string(i);
    show.bus.update_cue(*edited);
    const auto t0 = Clock::now();
    (void)show.bus.shared_snapshot();
    rebuild_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  state.counters["rebuild_after_edit_p50_ms"] = percentile(rebuild_ms, 0.50);
  // What the GUI thread spends answering right after an edit, as a collaborator meets
  // it: a resync of an admitted peer, and an admission, each following an update_cue.
  std::vector<double> resync_gui_ms, admit_gui_ms;
  {
    Peer resyncing(host.port, host.code, "resyncing");
    if (!run_until([&] { return resyncing.log.snapshots.load() > 0; }, 20.0)) return state.SkipWithError("no snapshot");
    for (int i = 0; i < 5; ++i) {
      // Past the host's one resync a second, so that it asks the window at once.
      run_until([] { return false; }, 1.05);
      QThreadPool::globalInstance()->waitForDone();
      edited->name = "resync " + std::to_string(i);
      show.bus.update_cue(*edited);
      const int before = resyncing.log.snapshots.load();
      const std::size_t asked = host.snapshot_gui_ms.size();
      resyncing.send(Json{{"type", "resync"}});
      if (!run_until([&] { return resyncing.log.snapshots.load() > before; }, 20.0)) {
        return state.SkipWithError("no resync");
      }
      if (host.snapshot_gui_ms.size() == asked) return state.SkipWithError("resync not asked of the window");
      resync_gui_ms.push_back(host.snapshot_gui_ms.back());
    }
  }
  for (int i = 0; i < 5; ++i) {
    QThreadPool::globalInstance()->waitForDone();
    edited->name = "admission " + std::to_string(i);
    show.bus.update_cue(*edited);
    const std::size_t asked = host.snapshot_gui_ms.size();
    Peer peer(host.port, host.code, "after_edit" + std::to_string(i));
    if (!run_until([&] { return peer.log.snapshots.load() > 0; }, 20.0)) return state.SkipWithError("no snapshot");
    if (host.snapshot_gui_ms.size() == asked) return state.SkipWithError("admission not asked of the window");
    admit_gui_ms.push_back(host.snapshot_gui_ms.back());
  }
  state.counters["resync_after_edit_gui_p50_ms"] = percentile(resync_gui_ms, 0.50);
  state.counters["resync_after_edit_gui_max_ms"] = percentile(resync_gui_ms, 1.0);
  state.counters["admit_after_edit_gui_p50_ms"] = percentile(admit_gui_ms, 0.50);
  state.counters["admit_after_edit_gui_max_ms"] = percentile(admit_gui_ms, 1.0);
  state.counters["admit_p50_ms"] = percentile(ms, 0.50);
  state.counters["admit_max_ms"] = percentile(ms, 1.0);
  state.counters["to_paired_p50_ms"] = percentile(paired_ms, 0.50);
  state.counters["gui_snapshot_p50_ms"] = percentile(unchanged_gui_ms, 0.50);
  state.counters["gui_snapshot_max_ms"] = percentile(unchanged_gui_ms, 1.0);
  state.counters["build_p50_ms"] = percentile(build_ms, 0.50);
  state.counters["build_dump_p50_ms"] = percentile(dump_ms, 0.50);
  state.counters["text_bytes"] = static_cast<double>(text_bytes);
}
BENCHMARK(BM_CoworkServerAdmission10kCues)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CoworkServerHandshake(benchmark::State& state) {
  ensure_app();
  QuietLog quiet;
  constexpr int HANDSHAKES = 50;
  Show show(100);
  Host host(show.bus);
  if (!host.start()) return state.SkipWithError("the host never listened");
  std::vector<double> paired_ms, open_to_hello_ms;
  int proven = 0;
  for (auto _ : state) {
    for (int i = 0; i < HANDSHAKES; ++i) {
      Peer peer(host.port, host.code, "shake" + std::to_string(i));
      if (!run_until([&] { return peer.log.paired_at.load() != 0; })) return state.SkipWithError("never paired");
      paired_ms.push_back(ms_between(peer.log.opened, peer.log.paired_at));
      open_to_hello_ms.push_back(ms_between(peer.log.opened, peer.log.hello_sent));
      proven += peer.log.host_proven ? 1 : 0;
    }
  }
  state.counters["paired_p50_ms"] = percentile(paired_ms, 0.50);
  state.counters["paired_p99_ms"] = percentile(paired_ms, 0.99);
  state.counters["tls_ws_p50_ms"] = percentile(open_to_hello_ms, 0.50);
  state.counters["host_proven"] = proven;
}
BENCHMARK(BM_CoworkServerHandshake)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CoworkServerStopPending(benchmark::State& state) {
  ensure_app();
  QuietLog quiet;
  constexpr int RUNS = 10;
  Show show(100);
  Host host(show.bus);
  host.answer = false;
  std::vector<double> ms;
  for (auto _ : state) {
    for (int i = 0; i < RUNS; ++i) {
      if (!host.start()) return state.SkipWithError("the host never listened");
      Peer deciding(host.port, host.code, "deciding");
      Peer silent(host.port, host.code, "silent", true);
      if (!run_until([&] { return host.pending.size() == 1 && host.gate->waiting() == 2; })) {
        return state.SkipWithError("the host never held both");
      }
      const auto t0 = Clock::now();
      host.server->stop();
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      if (host.pending[0]->state() != CoworkResultSlot::State::Cancelled) return state.SkipWithError("slot left");
      host.pending.clear();
    }
  }
  state.counters["stop_p50_ms"] = percentile(ms, 0.50);
  state.counters["stop_max_ms"] = percentile(ms, 1.0);
}
BENCHMARK(BM_CoworkServerStopPending)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CoworkServerFloodGuiStall(benchmark::State& state) {
  ensure_app();
  QuietLog quiet;
  Show show(static_cast<int>(state.range(0)));
  Host host(show.bus);
  if (!host.start()) return state.SkipWithError("the host never listened");
  auto resyncing = admitted(host, "resync");
  if (!resyncing) return state.SkipWithError("the resync peer was not admitted");
  host.answer = false;  // the operator thinks about the flooder
  const std::size_t snapshots_before = host.snapshot_gui_ms.size();

  // The GUI thread's pulse: the longest gap between two ticks of a 1 ms timer.
  QTimer pulse;
  pulse.setTimerType(Qt::PreciseTimer);
  Clock::time_point last = Clock::now();
  double longest_ms = 0.0;
  QObject::connect(&pulse, &QTimer::timeout, &pulse, [&] {
    const auto now = Clock::now();
    longest_ms = std::max(longest_ms, std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
  });
  double idle_ms = 0.0;
  for (auto _ : state) {
    // The same pulse with nothing to do, for the machine's own share.
    last = Clock::now();
    pulse.start(1);
    run_until([] { return false; }, 0.5);
    idle_ms = longest_ms;
    longest_ms = 0.0;
    last = Clock::now();
    Flood flood(host.port, host.code, 200, 200, 1.5);
    resyncing->send(Json{{"type", "resync"}}, 1000);
    run_until([&] { return flood.finished() == 200; }, 15.0);
    run_until([] { return false; }, 0.3);
    pulse.stop();
    state.counters["flood_answered"] = flood.answered.load();
    state.counters["flood_cut"] = flood.cut.load();
    state.counters["flood_held"] = flood.held.load();
  }
  state.counters["longest_gap_ms"] = longest_ms;
  state.counters["idle_gap_ms"] = idle_ms;
  state.counters["prompts"] = host.asked - 1;
  state.counters["snapshots"] = static_cast<double>(host.snapshot_gui_ms.size() - snapshots_before);
  const std::vector flood_snapshots(host.snapshot_gui_ms.begin() + static_cast<std::ptrdiff_t>(snapshots_before),
                                    host.snapshot_gui_ms.end());
  state.counters["gui_snapshot_max_ms"] = percentile(flood_snapshots, 1.0);
}
BENCHMARK(BM_CoworkServerFloodGuiStall)->Arg(1000)->Arg(10'000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Sockets that connect and never say anything, `count` at a time, held `hold_ms`,
// closed, again until stopped.
class SilentSockets {
 public:
  SilentSockets(int port, int count, int hold_ms) {
    thread_ = std::thread([this, port, count, hold_ms] {
      sockaddr_in to{};
      to.sin_family = AF_INET;
      to.sin_port = htons(static_cast<std::uint16_t>(port));
      to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      while (!stop_) {
        std::vector<int> held;
        for (int i = 0; i < count && !stop_; ++i) {
          const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
          if (fd < 0) break;
          if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0) {
            held.push_back(fd);
            ++opened;
          } else {
            ::close(fd);
          }
        }
        for (int waited = 0; waited < hold_ms && !stop_; waited += 10) {
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        for (int fd : held) ::close(fd);
        ++rounds;
      }
    });
  }
  ~SilentSockets() {
    stop_ = true;
    thread_.join();
  }
  std::atomic<int> opened{0}, rounds{0};

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

void BM_CoworkServerJoinAmidSilentSockets(benchmark::State& state) {
  ensure_app();
  QuietLog quiet;
  constexpr int JOINS = 25;
  Show show(100);
  Host host(show.bus);
  if (!host.start()) return state.SkipWithError("the host never listened");
  std::vector<double> join_ms;
  int missed = 0;
  SilentSockets silent(host.port, 500, 300);
  for (auto _ : state) {
    run_until([&] { return silent.rounds.load() >= 1; }, 10.0);
    for (int i = 0; i < JOINS; ++i) {
      Peer peer(host.port, host.code, "joining" + std::to_string(i));
      if (!run_until([&] { return peer.log.snapshots.load() > 0; }, 10.0)) {
        ++missed;
        continue;
      }
      join_ms.push_back(ms_between(peer.log.opened, peer.log.snapshot_at));
      // Spread over many rounds of the silent sockets, their closing included.
      run_until([] { return false; }, 0.2);
    }
  }
  state.counters["join_p50_ms"] = percentile(join_ms, 0.50);
  state.counters["join_max_ms"] = percentile(join_ms, 1.0);
  state.counters["missed"] = missed;
  state.counters["silent_opened"] = silent.opened.load();
  state.counters["silent_rounds"] = silent.rounds.load();
}
BENCHMARK(BM_CoworkServerJoinAmidSilentSockets)->Iterations(1)->Unit(benchmark::kMillisecond);

#ifdef TVX_BENCH_ADDRESS_FLOOD
// CPU time the host's network thread has used, in ms (0 when it is not found).
double network_thread_cpu_ms() {
  const QDir tasks(QStringLiteral("/proc/self/task"));
  for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
    if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "tvx-cowork-host") continue;
    QFile stat(tasks.filePath(tid + QStringLiteral("/schedstat")));
    if (!stat.open(QIODevice::ReadOnly)) return 0.0;
    return stat.readAll().split(' ').value(0).toDouble() / 1e6;
  }
  return 0.0;
}

// The many-address flood: 40 addresses (127.0.0.2 to .41), 18 sockets each, every one
// opened again as soon as the host drops it.
void BM_CoworkServerManyAddressFlood(benchmark::State& state) {
  ensure_app();
  QuietLog quiet;
  static const char* const KINDS[] = {"silent", "slow_upgrade", "hello_replay"};
  const char* kind = KINDS[state.range(0)];
  constexpr int JOINS = 20;
  constexpr int EDITS = 200;
  Show show(100);
  Host host(show.bus);
  // As the main window does: a collaborator's accepted edit is applied on the bus,
  // which publishes it to every collaborator, its sender included.
  QObject::connect(host.server.get(), &CoworkServer::remote_op, &host,
                   [&show](const Json& op) { show.bus.apply_op(op, true); });
  if (!host.start()) return state.SkipWithError("the host never listened");
  auto editor = admitted(host, "editor");
  if (!editor) return state.SkipWithError("the editor was not admitted");

  Json sources = Json::array();
  for (int i = 2; i < 42; ++i) sources.push_back("127.0.0." + std::to_string(i));
  const Json script{{"host", "127.0.0.1"},
                    {"port", static_cast<int>(host.port)},
                    {"mode", kind},
                    {"sources", sources},
                    {"per_source", 18}};
  QProcess flood;
  flood.start(QStringLiteral("/usr/bin/python3"),
              QStringList{QStringLiteral(TVX_BENCH_ADDRESS_FLOOD), QString::fromStdString(script.dump())});
  QByteArray out;
  QObject::connect(&flood, &QProcess::readyReadStandardOutput, &flood, [&] { out += flood.readAllStandardOutput(); });
  const auto last = [&out](const char* key) {
    const QByteArray wanted = QByteArray("\"") + key + "\": ";
    const qsizetype at = out.lastIndexOf(wanted);
    return at < 0 ? -1.0 : out.mid(at + wanted.size(), 20).split(',').value(0).split('}').value(0).toDouble();
  };
  if (!run_until([&] { return out.contains("\"ready\""); }, 60.0)) {
    flood.kill();
    flood.waitForFinished();
    return state.SkipWithError("the flood never started");
  }
  run_until([&] { return last("opened") >= 0; }, 5.0);

  std::vector<double> join_ms, echo_ms;
  int missed = 0, lost = 0;
  const double opened_before = last("opened");
  const double cpu_before = network_thread_cpu_ms();
  const auto began = Clock::now();
  const CueList& list = *show.bus.cuelist();
  // Bounded, for a host that stops answering altogether.
  const auto within = [&began] { return std::chrono::duration<double>(Clock::now() - began).count() < 40.0; };
  for (auto _ : state) {
    for (int i = 0; i < EDITS && within(); ++i) {
      if (i % (EDITS / JOINS) == 0) {
        Peer peer(host.port, host.code, "joining" + std::to_string(i));
        if (run_until([&] { return peer.log.snapshots.load() > 0; }, 5.0)) {
          join_ms.push_back(ms_between(peer.log.opened, peer.log.snapshot_at));
        } else {
          ++missed;
        }
      }
      const CuePtr& cue = list.cues[static_cast<std::size_t>(i) % list.cues.size()];
      Json data = cue->to_dict();
      data["name"] = "Echo " + std::to_string(i);
      const qint64 revision = show.bus.revision() + 1;
      const Clock::rep t0 = Clock::now().time_since_epoch().count();
      editor->send(Json{{"type", "op"}, {"op", {{"type", "update_cue"}, {"cue_id", cue->id}, {"data", data}}}});
      if (run_until([&] { return editor->log.op_revision.load(std::memory_order_acquire) >= revision; }, 5.0)) {
        echo_ms.push_back(ms_between(t0, editor->log.op_at.load()));
      } else {
        ++lost;
      }
      run_until([] { return false; }, 0.02);
    }
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
  const double cpu_ms = network_thread_cpu_ms() - cpu_before;
  const double opened = last("opened") - opened_before;
  // A stop() that waits for the network thread would wait for the flood's end: the
  // flood is ended 10 s on, whatever the GUI thread is doing.
  const qint64 flood_pid = flood.processId();
  std::atomic<bool> stopped{false};
  std::thread ender([&stopped, flood_pid] {
    for (int waited = 0; waited < 10'000 && !stopped; waited += 10) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!stopped && flood_pid > 0) ::kill(static_cast<pid_t>(flood_pid), SIGKILL);
  });
  const auto stopping = Clock::now();
  host.server->stop();
  state.counters["stop_ms"] = std::chrono::duration<double, std::milli>(Clock::now() - stopping).count();
  stopped = true;
  ender.join();
  flood.kill();
  flood.waitForFinished();
  state.counters["join_p50_ms"] = percentile(join_ms, 0.50);
  state.counters["join_p99_ms"] = percentile(join_ms, 0.99);
  state.counters["join_missed"] = missed;
  state.counters["joins"] = static_cast<double>(join_ms.size()) + missed;
  state.counters["echo_p50_ms"] = percentile(echo_ms, 0.50);
  state.counters["echo_p99_ms"] = percentile(echo_ms, 0.99);
  state.counters["echo_lost"] = lost;
  state.counters["flood_per_s"] = opened / seconds;
  state.counters["net_cpu_ms_per_conn"] = opened > 0 ? cpu_ms / opened : 0.0;
  state.counters["net_cpu_share"] = cpu_ms / (seconds * 1000.0);
}
BENCHMARK(BM_CoworkServerManyAddressFlood)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
}  // namespace tvx
