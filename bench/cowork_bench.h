// What the collaboration benchmarks share: the clock and percentiles, a GUI event loop
// run until something holds, the host's identity, a show on a real bus, and the host
// as its operator runs it (the real session server with the real pairing gate, the
// operator granting "edit" at once, snapshots from the bus, the bus's operations
// published).
#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <spdlog/spdlog.h>

#include "bench_show.h"
#include "bus/ops.h"
#include "core/project.h"
#include "core/settings.h"
#include "cowork/host_identity.h"
#include "cowork/host_server.h"
#include "cowork/pairing.h"
#include "cowork/pairing_gate.h"
#include "cowork/vocabulary.h"
#include "session/show_prompts.h"

namespace tvx::bench {

// The show's questions: none is asked in these runs.
class SilentShowPrompts final : public ShowPrompts {
 public:
  int ask(const ShowQuestion&) override { return -1; }
  void message(ShowQuestion::Icon, const QString&, const QString&) override {}
  QString open_file(const QString&, const QString&, const QString&) override { return {}; }
  QString save_file_with_suffix(const QString&, const QString&, const QString&, const QString&) override { return {}; }
  QString existing_folder(const QString&, const QString&) override { return {}; }
  std::optional<BundleNames> bundle_names(const BundleNames&) override { return std::nullopt; }
};

using Clock = std::chrono::steady_clock;
inline constexpr const char* COWORK_VERSION = "bench-1";

inline double ms_between(Clock::rep from, Clock::rep to) {
  return std::chrono::duration<double, std::milli>(Clock::duration(to - from)).count();
}
inline double ms_since(Clock::time_point from) {
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}
inline Clock::rep stamp() { return Clock::now().time_since_epoch().count(); }

inline double percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

// Runs the calling thread's event loop (a real one, as the program's) until `pred` holds.
inline bool run_until(const std::function<bool()>& pred, double timeout_s = 10.0) {
  if (pred()) return true;
  QEventLoop loop;
  QTimer poll;
  poll.setTimerType(Qt::PreciseTimer);
  const auto deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeout_s));
  bool held = false;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    held = pred();
    if (held || Clock::now() > deadline) loop.quit();
  });
  poll.start(1);
  loop.exec();
  return held;
}

inline const HostIdentity& host_identity() {
  static const HostIdentity made = HostIdentity::generate();
  return made;
}

// The server's and the client's own lines (admissions, closes) would drown the figures.
struct QuietLog {
  QuietLog() : level(spdlog::get_level()) { spdlog::set_level(spdlog::level::warn); }
  ~QuietLog() { spdlog::set_level(level); }
  spdlog::level::level_enum level;
};

// A show on the bus: `cues` cues over two lists, the first shown.
struct Show {
  explicit Show(int cues) : project(make_show(cues)) {
    bus.set_context(*project.cuelists.find("main"), nullptr, &project.cuelists, "main");
  }
  explicit Show(Project made) : project(std::move(made)) {
    bus.set_context(*project.cuelists.find("main"), nullptr, &project.cuelists, "main");
  }
  Project project;
  OpBus bus;
};

// The host and its operator: grants "edit" at once (or keeps the question pending),
// and answers each snapshot request from the bus's shared snapshot, timing what that
// costs its thread.
// Lives on the thread that made it (the GUI thread, or the host machine's own thread).
class Host : public QObject {
 public:
  explicit Host(OpBus& bus) : bus_(bus) {
    Settings::get();  // loaded before any host, as the program does
    code = make_session_code();
    gate = std::make_shared<PairingHandshakeGate>(
        code, host_identity().fingerprint(), std::make_shared<HostTokens>(folder_.path().toStdString()),
        [] { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); });
    make_server(0);
  }
  ~Host() override { server->stop(); }

  bool start() {
    port = 0;
    server->start();
    return run_until([this] { return port != 0; });
  }
  // The host's program started again on the port it had, with the same identity and
  // the tokens it issued. `started_at` is stamped as the new server says it listens.
  bool restart_on_same_port() {
    const int was = port;
    server->stop();
    make_server(static_cast<quint16>(was));
    return start() && port == was;
  }

  std::unique_ptr<CoworkServer> server;
  std::shared_ptr<PairingHandshakeGate> gate;
  std::string code;
  std::atomic<int> port{0};
  std::atomic<Clock::rep> started_at{0};
  bool answer = true;
  int asked = 0;
  std::vector<CoworkResultSlotPtr> pending;
  std::vector<double> snapshot_gui_ms;
  // Called on this object's thread once a snapshot request was answered.
  std::function<void()> on_snapshot_answered;

 private:
  void make_server(quint16 listen_port) {
    CoworkServerConfig config;
    config.address = QStringLiteral("127.0.0.1");
    config.port = listen_port;
    config.certificate_pem = host_identity().certificate_pem();
    config.private_key_pem = host_identity().private_key_pem();
    config.host_version = COWORK_VERSION;
    config.gate = gate;
    server = std::make_unique<CoworkServer>(std::move(config));
    // Every signal below is queued from the network thread and handled on this object's thread.
    connect(server.get(), &CoworkServer::started, this, [this](const QString&, int p) {
      started_at = stamp();
      port = p;
    });
    connect(server.get(), &CoworkServer::authorize_requested, this,
            [this](const QString&, const QString&, CoworkResultSlotPtr slot) {
              ++asked;
              if (answer) {
                slot->complete(Json("edit"));
              } else {
                pending.push_back(std::move(slot));
              }
            });
    connect(server.get(), &CoworkServer::snapshot_requested, this, [this](CoworkResultSlotPtr slot) {
      const auto t0 = Clock::now();
      // As the host's window answers: one shared document per state of the show, put
      // together on a thread of the bus's from the records the bus keeps per cue.
      bus_.shared_snapshot_then({}, Json::object(), [slot](std::shared_ptr<const Json> document) {
        if (document) slot->complete_snapshot(std::move(document), Json());
      });
      snapshot_gui_ms.push_back(ms_since(t0));
      if (on_snapshot_answered) on_snapshot_answered();
    });
    // As the main window will: every operation the bus applies goes to the collaborators.
    connect(&bus_, &OpBus::op_applied, server.get(), &CoworkServer::publish_op);
  }

  OpBus& bus_;
  QTemporaryDir folder_;
};

// A thread of its own (a collaborator's, or the host machine's), with an object living
// on it to run calls.
class WorkThread {
 public:
  explicit WorkThread(const char* name = "bench-peer") {
    thread_.setObjectName(QString::fromLatin1(name));
    context_ = new QObject;
    context_->moveToThread(&thread_);
    thread_.start();
  }
  ~WorkThread() {
    thread_.quit();
    thread_.wait();
    delete context_;
  }
  QObject* context() const { return context_; }
  // Any thread: `task` runs on this thread, later (post) or before the return (call).
  void post(std::function<void()> task) { QMetaObject::invokeMethod(context_, std::move(task), Qt::QueuedConnection); }
  void call(std::function<void()> task) {
    QMetaObject::invokeMethod(context_, std::move(task), Qt::BlockingQueuedConnection);
  }

 private:
  QThread thread_;
  QObject* context_ = nullptr;
};

// The GUI thread's pulse: the longest gap between two ticks of a 1 ms timer, and how
// many pieces of work (counted by the caller in `work`) ran within it.
class Pulse {
 public:
  Pulse() {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
      const auto now = Clock::now();
      const double gap = std::chrono::duration<double, std::milli>(now - last_).count();
      if (gap > longest_ms) {
        longest_ms = gap;
        work_in_longest = work;
      }
      work = 0;
      last_ = now;
    });
  }
  void start() {
    longest_ms = 0.0;
    work = work_in_longest = 0;
    last_ = Clock::now();
    timer_.start(1);
  }
  void stop() { timer_.stop(); }
  double longest_ms = 0.0;
  int work = 0;  // GUI thread, as every field
  int work_in_longest = 0;

 private:
  QTimer timer_;
  Clock::time_point last_;
};

}  // namespace tvx::bench
