/*
 * Runs the GUI-side end of the link: it starts and joins the network thread, and turns outgoing
 * requests into JSON text for that thread. Senders and worker meet in the shared handle, whose
 * mutex guards the outbox, the pending edits, the last number and the worker pointer. A send
 * queues text there and wakes the worker, which drains the outbox on its own thread. Token changes
 * come back as queued calls, so the known hosts are touched from this object's thread.
 */
#include "cowork/client_link.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSysInfo>
#include <QThread>

#include <spdlog/spdlog.h>

#include <utility>

#include "core/version.h"
#include "cowork/client_worker.h"
#include "cowork/command_age.h"
#include "cowork/pairing.h"
#include "cowork/peer_json.h"
#include "cowork/usage.h"

namespace tvx {

CoworkClient::CoworkClient(CoworkClientConfig config, KnownHosts* known_hosts, QObject* parent)
    : QObject(parent),
      config_(std::move(config)),
      known_hosts_(known_hosts),
      handle_(std::make_shared<CoworkClientHandle>()) {
  qRegisterMetaType<tvx::Json>();
  qRegisterMetaType<tvx::CoworkSnapshotPtr>();
  if (config_.name.isEmpty()) config_.name = QSysInfo::machineHostName();
  if (config_.machine.isEmpty()) config_.machine = QSysInfo::machineHostName();
  if (config_.app_version.empty()) config_.app_version = std::string(VERSION);
  try {
    // If this throws, the link name stays empty and send_op() falls back to plain messages.
    edit_link_ = make_nonce();
  } catch (const std::exception& e) {
    spdlog::warn("[cowork] modifications envoyées sans numéro : {}", e.what());
  }
  // The receivers of level_changed may ask level() at once.
  connect(this, &CoworkClient::level_changed, this, [this](const QString& level) { level_ = level; });
}

CoworkClient::~CoworkClient() { stop(); }

void CoworkClient::start() {
  if (thread_recorded_) return;
  {
    std::lock_guard lock(handle_->mutex);
    // Allows a start after a stop. Pending edits and the last number outlive stop(), so edits left
    // unanswered go out again after the new connection's first snapshot.
    handle_->stopping = false;
  }
  CoworkTokens tokens = known_hosts_ ? known_hosts_->tokens() : CoworkTokens{};
  if (config_.installation.empty()) {
    try {
      config_.installation = known_hosts_ ? known_hosts_->installation() : make_installation_id();
    } catch (const std::exception& e) {
      // The hello goes without it: the host then asks about each attempt on its own.
      spdlog::warn("[cowork] identifiant de cette installation impossible à créer : {}", e.what());
    }
  }
  // An owned thread that Qt adopts, rather than a QThread: joining it orders everything
  // the thread wrote before stop() returns, which the thread checker can follow. The
  // system keeps 15 characters of its name; Qt, the whole.
  thread_ = OwnedThread("tvx-cowork-cli", [facade = this, config = config_, tokens = std::move(tokens),
                                           handle = handle_]() mutable {
    QThread::currentThread()->setObjectName(QStringLiteral("tvx-cowork-client"));
    QEventLoop loop;
    auto* worker = new CoworkClientWorker(facade, std::move(config), std::move(tokens), handle);
    bool stopping = false;
    {
      std::lock_guard lock(handle->mutex);
      stopping = handle->stopping;
      // Published only if stop() has not come first. A stop arriving later still gets through,
      // since its wake stays readable until the worker's notifier reads it.
      if (!stopping) handle->worker = worker;
    }
    if (!stopping) {
      worker->run();
      loop.exec();
    }
    delete worker;
    // Sockets released with deleteLater() during shutdown need this, as the loop that would have
    // deleted them has ended.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  });
  thread_recorded_ = true;
  _noter_coworking();
}

void CoworkClient::stop() {
  if (!thread_recorded_) return;
  {
    std::lock_guard lock(handle_->mutex);
    handle_->stopping = true;
    // Only unsent texts are dropped; the pending edits stay.
    handle_->outbox.clear();
  }
  // Called with the mutex released, because wake() may lock it itself.
  handle_->wake();
  // The thread uses this object: joined however long its shutdown takes.
  while (!thread_.join_for(1.0)) {
  }
  thread_recorded_ = false;
}

void CoworkClient::keep_token(const std::string& fingerprint_hex, const std::string& token,
                              const QString& short_fingerprint) {
  if (known_hosts_) {
    if (auto failed = known_hosts_->remember(fingerprint_hex, token)) {
      spdlog::warn("[cowork] jeton de l'hôte {} non enregistré : {}", short_fingerprint.toStdString(), *failed);
    }
  }
  // Emitted even when saving failed: the worker's own copy of the token still serves its
  // reconnections.
  Q_EMIT paired(short_fingerprint);
}

void CoworkClient::forget_token(const std::string& fingerprint_hex) {
  if (!known_hosts_) return;
  if (auto failed = known_hosts_->forget(fingerprint_hex)) {
    spdlog::warn("[cowork] jeton refusé par l'hôte non effacé : {}", *failed);
  }
}

// True means queued, not delivered: the worker drops text while the link is not joined, and only a
// numbered edit is then kept for another try.
bool CoworkClient::post_send(tvx::Json message, const tvx::Json* edit) {
  std::unique_lock lock(handle_->mutex, std::defer_lock);
  std::int64_t seq = 0;
  std::int64_t made_ms = -1;
  if (edit) {
    // Numbered under the lock, so that the numbers follow the order of the outbox.
    lock.lock();
    if (!handle_->worker || handle_->stopping || handle_->pending.size() >= PENDING_EDITS_MAX) return false;
    seq = handle_->last_seq + 1;
    message["edit"] = Json{{"link", edit_link_}, {"seq", seq}};
    // When it was made, on our clock: the host judges whether it is still on time.
    if (op_in(TRANSPORT_OPS, peer::text(*edit, "type").value_or(""))) {
      made_ms = collaborator_clock_ms();
      message["sent_ms"] = made_ms;
    }
  }
  const std::string text = message.dump(-1, ' ', true);
  // The dump is pure ASCII, so its size is the byte count sent: "é" counts six. With the default
  // limit, 1048576 bytes pass and 1048577 do not.
  if (static_cast<qint64>(text.size()) > config_.timings.send_max_bytes) {
    // The host would close the link on it: dropped, and said once here.
    spdlog::warn("[cowork] message « {} » de {} octets non envoyé : au plus {}", message.value("type", ""), text.size(),
                 config_.timings.send_max_bytes);
    return false;
  }
  // An edit has held the lock since its numbering; a plain message is serialised without it, so
  // its first look at the worker comes here.
  if (!lock.owns_lock()) lock.lock();
  if (!handle_->worker || handle_->stopping) return false;
  QString shown = QString::fromStdString(text);
  if (edit) {
    // Committed only once nothing can refuse the edit: if the last number is 7 and an edit
    // numbered 8 is too large, the next one is 8 again, with no gap.
    handle_->last_seq = seq;
    handle_->pending.push_back(CoworkClientHandle::PendingEdit{seq, *edit, shown, made_ms});
    // Makes the next drain ping the host and arm the confirmation timer.
    handle_->edit_posted = true;
  }
  handle_->outbox.push_back(std::move(shown));
  lock.unlock();
  handle_->wake();
  return true;
}

std::vector<tvx::Json> CoworkClient::pending_edits() const {
  std::vector<Json> out;
  std::lock_guard lock(handle_->mutex);
  for (const CoworkClientHandle::PendingEdit& edit : handle_->pending) out.push_back(edit.op);
  return out;
}

bool CoworkClient::send_op(const tvx::Json& op) {
  Json message{{"type", "op"}, {"op", op}};
  // Without a link name the operation is never pending, so it is neither resent nor matched to a
  // refusal.
  return edit_link_.empty() ? post_send(std::move(message)) : post_send(std::move(message), &op);
}
void CoworkClient::send_routing_op(const tvx::Json& op) { post_send(Json{{"type", "routing_op"}, {"op", op}}); }
void CoworkClient::send_surface_cmd(const tvx::Json& cmd) { post_send(Json{{"type", "surface_cmd"}, {"cmd", cmd}}); }
void CoworkClient::send_console_cmd(const tvx::Json& cmd) { post_send(Json{{"type", "console_cmd"}, {"cmd", cmd}}); }
void CoworkClient::send_seek_cmd(const tvx::Json& cmd) { post_send(Json{{"type", "seek_cmd"}, {"cmd", cmd}}); }
void CoworkClient::send_console_window_state(bool open_) {
  post_send(Json{{"type", "console_state"}, {"open", open_}});
}
void CoworkClient::send_asset_request(const std::string& kind, const std::string& path) {
  post_send(Json{{"type", "asset_request"}, {"kind", kind}, {"path", path}});
}

}  // namespace tvx
