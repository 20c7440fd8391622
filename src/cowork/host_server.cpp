#include "cowork/host_server.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSslSocket>
#include <QThread>

#include <chrono>
#include <mutex>
#include <utility>
#include <vector>

#include "core/credential_mask.h"
#include "cowork/host_worker.h"
#include "cowork/routing_ops.h"
#include "cowork/usage.h"

namespace tvx {

namespace {

// The threads of runs stopped while busy. Never waited for by a stop, but joined once
// they have ended, and at the latest as the application object goes: a run's shutdown
// is an event its thread only gets while that object lives, and Qt's TLS back-end goes
// with it. Made on the first start, after the TLS library is set up; a process without
// an application object joins them at its exit.
class EndingRuns {
 public:
  // Bounds the exit: a thread still held by a flood then is left to the process's end.
  static constexpr double EXIT_WAIT_S = 2.0;

  EndingRuns() {
    if (QCoreApplication::instance()) {
      qAddPostRoutine([] {
        ending_runs().join_all();
        ending_runs().app_gone_ = true;
      });
    }
  }
  void keep(OwnedThread&& thread) {
    std::lock_guard lock(mutex_);
    std::erase_if(threads_, [](const OwnedThread& t) { return t.finished(); });  // joins them
    if (!thread.finished()) threads_.push_back(std::move(thread));
  }
  void join_all() {
    std::lock_guard lock(mutex_);
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(EXIT_WAIT_S);
    for (OwnedThread& thread : threads_) {
      thread.join_for(std::chrono::duration<double>(until - std::chrono::steady_clock::now()).count());
    }
    std::erase_if(threads_, [](const OwnedThread& t) { return t.finished(); });
  }
  // Once the application object is gone a thread still running gets no more events:
  // waiting for it again would only delay the exit.
  ~EndingRuns() {
    if (!app_gone_) join_all();
  }

  static EndingRuns& ending_runs() {
    static EndingRuns runs;
    return runs;
  }

 private:
  std::mutex mutex_;
  std::vector<OwnedThread> threads_;
  bool app_gone_ = false;  // main thread only
};

EndingRuns& ending_runs() { return EndingRuns::ending_runs(); }

}  // namespace

CoworkServer::CoworkServer(CoworkServerConfig config, QObject* parent)
    : QObject(parent), config_(std::move(config)), counters_(std::make_shared<CoworkHostCounters>()) {
  qRegisterMetaType<tvx::Json>();
  qRegisterMetaType<tvx::CoworkResultSlotPtr>();
}

CoworkServer::~CoworkServer() {
  if (link_) {
    std::lock_guard lock(link_->mutex);
    link_->facade = nullptr;  // a thread still ending reports to no one
  }
  stop();
}

bool CoworkServer::running() const {
  if (!link_) return false;
  std::lock_guard lock(link_->mutex);
  return link_->worker != nullptr && !link_->stopping;
}

void CoworkServer::start() {
  if (thread_recorded_) return;
  if (link_) {
    // A run still ending since its stop() reports no more: this run's reports are the only ones.
    std::lock_guard lock(link_->mutex);
    link_->facade = nullptr;
  }
  // The TLS library set up first, then the keeper of ending runs: see EndingRuns.
  QSslSocket::supportsSsl();
  ending_runs();
  counters_ = std::make_shared<CoworkHostCounters>();
  link_ = std::make_shared<CoworkWorkerLink>();
  link_->facade = this;
  // An owned thread that Qt adopts, rather than a QThread. It holds everything it uses
  // (the configuration, the counters, the link), so it may end on its own after stop().
  thread_ = OwnedThread("tvx-cowork-host", [config = config_, counters = counters_, link = link_] {
    QThread::currentThread()->setObjectName(QStringLiteral("tvx-cowork-host"));
    QEventLoop loop;
    auto* worker = new CoworkHostWorker(config, counters, link);
    bool stopping = false;
    {
      std::lock_guard lock(link->mutex);
      stopping = link->stopping;
      if (!stopping) link->worker = worker;
    }
    if (!stopping) {
      worker->run();  // a failure to listen ends the loop before it starts
      loop.exec();
    }
    delete worker;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  });
  thread_recorded_ = true;
  _noter_coworking();
}

bool CoworkServer::thread_running() const { return thread_recorded_; }

void CoworkServer::stop() {
  if (!thread_recorded_) return;
  {
    std::lock_guard lock(link_->mutex);
    link_->stopping = true;  // a thread not yet serving ends without listening
    if (CoworkHostWorker* worker = link_->worker) {
      QMetaObject::invokeMethod(worker, [worker] { worker->shutdown(); }, Qt::QueuedConnection);
    }
  }
  // Never waited for: however busy the network thread is, the window goes on. The
  // thread ends on its own once its shutdown has run (its `stopped` comes then).
  ending_runs().keep(std::move(thread_));
  thread_ = OwnedThread();
  thread_recorded_ = false;
  counters_ = std::make_shared<CoworkHostCounters>();  // the ending run keeps its own
}

void CoworkServer::end_session() {
  if (link_) link_->session_ending = true;
  stop();
}

void CoworkServer::post(std::function<void(CoworkHostWorker&)> task) {
  if (!link_) return;
  std::lock_guard lock(link_->mutex);
  CoworkHostWorker* worker = link_->worker;
  if (!worker || link_->stopping) return;
  // Posted under the lock: the worker's destructor takes it before it is gone, and
  // Qt drops what is still queued for a deleted object. Once stop() was called, what
  // is still queued would only delay the shutdown queued behind it.
  QMetaObject::invokeMethod(
      worker,
      [worker, link = link_, task = std::move(task)] {
        if (!link->stopping.load(std::memory_order_relaxed)) task(*worker);
      },
      Qt::QueuedConnection);
}

void CoworkServer::broadcast(std::string text, bool consoles_only) {
  auto shared = std::make_shared<const QString>(QString::fromStdString(text));
  post([shared, consoles_only](CoworkHostWorker& worker) { worker.broadcast(shared, consoles_only); });
}

void CoworkServer::publish_op(const tvx::Json& op, qint64 revision) {
  if (!running()) return;
  const auto text = [revision](const Json& record) {
    return std::make_shared<const QString>(
        QString::fromStdString(Json{{"type", "op"}, {"revision", revision}, {"op", record}}.dump(-1, ' ', true)));
  };
  // Credentials go to "edit" connections only; the others get the masked form.
  std::shared_ptr<const QString> masked;
  if (holds_credentials(op)) masked = text(masked_credentials(op));
  post([revision, full = text(op), masked](CoworkHostWorker& worker) {
    worker.broadcast_op(revision, full, masked);
  });
}

void CoworkServer::publish_runtime(const tvx::Json& state) {
  if (!running() || counters_->admitted.load(std::memory_order_relaxed) == 0) return;
  broadcast(Json{{"type", "runtime"}, {"state", state}}.dump(-1, ' ', true), false);
}

void CoworkServer::publish_routing(const tvx::Json& state) {
  if (!running() || counters_->admitted.load(std::memory_order_relaxed) == 0) return;
  broadcast(Json{{"type", "routing"}, {"state", state}}.dump(-1, ' ', true), false);
}

void CoworkServer::publish_asset(const tvx::Json& asset) {
  if (!running() || counters_->admitted.load(std::memory_order_relaxed) == 0 || !asset.is_object()) return;
  Json message{{"type", "asset"}};
  for (const auto& [key, value] : asset.items()) {
    if (key != "type") message[key] = value;
  }
  broadcast(message.dump(-1, ' ', true), false);
}

void CoworkServer::publish_console(const tvx::Json& state) {
  if (!running() || counters_->consoles_open.load(std::memory_order_relaxed) == 0) return;
  broadcast(Json{{"type", "console"}, {"state", state}}.dump(-1, ' ', true), true);
}

void CoworkServer::refuse_routing_op(quint64 connection, const tvx::Json& op, const std::string& reason) {
  if (!running()) return;
  auto text = std::make_shared<const QString>(QString::fromStdString(routing_refusal(op, reason).dump(-1, ' ', true)));
  post([connection, text](CoworkHostWorker& worker) { worker.send_to(connection, text); });
}

void CoworkServer::answer_edit(quint64 connection, const tvx::Json& answer) {
  if (!running()) return;
  auto text = std::make_shared<const QString>(QString::fromStdString(answer.dump(-1, ' ', true)));
  post([connection, text](CoworkHostWorker& worker) { worker.send_to(connection, text); });
}

void CoworkServer::set_client_level(const QString& pairing_key, const QString& level) {
  post([key = pairing_key.toStdString(), level = level.toStdString()](CoworkHostWorker& worker) {
    worker.change_level(key, level);
  });
}

void CoworkServer::revoke_pairing(const QString& pairing_key) {
  const std::string key = pairing_key.toStdString();
  // Revoked before the closing is posted: a hello judged from now on is refused, and
  // one judged before is already among the pairing's connections when the task runs.
  if (config_.gate) config_.gate->revoke_token(key);
  post([key](CoworkHostWorker& worker) { worker.close_pairing(key); });
}

void CoworkServer::set_session_code(std::string code) {
  if (config_.gate) config_.gate->set_code(std::move(code));
}

}  // namespace tvx
