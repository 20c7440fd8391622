#include "cowork/client_worker.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QSocketNotifier>
#include <QSslSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

#include <spdlog/spdlog.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <utility>
#include <vector>

#include "core/models/json_reader.h"
#include "core/settings.h"
#include "cowork/command_age.h"
#include "cowork/edit_ledger.h"
#include "cowork/pairing.h"
#include "cowork/peer_json.h"
#include "cowork/peer_log.h"
#include "cowork/routing_ops.h"
#include "cowork/socket_close_guard.h"
#include "cowork/unread_bytes.h"
#include "cowork/wire_hex.h"

namespace tvx {

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

// Non-ASCII escaped, as every message of the link.
QString serialise(const Json& message) { return QString::fromStdString(message.dump(-1, ' ', true)); }

// What a host's self-made certificate raises, and nothing else: its own signature, and
// a name that cannot match an address. Expiry, revocation or a broken chain are
// never let through.
bool self_signed_only(const QList<QSslError>& errors) {
  return std::all_of(errors.begin(), errors.end(), [](const QSslError& e) {
    switch (e.error()) {
      case QSslError::SelfSignedCertificate:
      case QSslError::SelfSignedCertificateInChain:
      case QSslError::UnableToGetLocalIssuerCertificate:
      case QSslError::UnableToGetIssuerCertificate:
      case QSslError::UnableToVerifyFirstCertificate:
      case QSslError::CertificateUntrusted:
      case QSslError::HostNameMismatch:
        return true;
      default:
        return false;
    }
  });
}

std::optional<Fingerprint> fingerprint_of(const QSslCertificate& certificate) {
  if (certificate.isNull()) return std::nullopt;
  const QByteArray digest = QCryptographicHash::hash(certificate.toDer(), QCryptographicHash::Sha256);
  if (digest.size() != static_cast<qsizetype>(FINGERPRINT_BYTES)) return std::nullopt;
  Fingerprint fingerprint{};
  std::memcpy(fingerprint.data(), digest.constData(), FINGERPRINT_BYTES);
  return fingerprint;
}

// A member that must be an object when present: an empty one when absent or null.
std::optional<Json> state_of(const Json& message) {
  const Json* state = peer::member(message, "state");
  if (!state || state->is_null()) return Json::object();
  if (!state->is_object()) return std::nullopt;
  return *state;
}

}  // namespace

CoworkClientHandle::CoworkClientHandle() : wake_fd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

CoworkClientHandle::~CoworkClientHandle() {
  if (wake_fd >= 0) ::close(wake_fd);
}

void CoworkClientHandle::wake() {
  if (wake_fd < 0) {
    // No eventfd to be had: Qt's own posting serves instead.
    std::lock_guard lock(mutex);
    if (CoworkClientWorker* w = worker) QMetaObject::invokeMethod(w, [w] { w->drain(); }, Qt::QueuedConnection);
    return;
  }
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto written = ::write(wake_fd, &one, sizeof one);
}

CoworkClientWorker::CoworkClientWorker(CoworkClient* facade, CoworkClientConfig config, CoworkTokens tokens,
                                       std::shared_ptr<CoworkClientHandle> handle)
    : facade_(facade),
      config_(std::move(config)),
      tokens_(std::move(tokens)),
      handle_(std::move(handle)),
      elapsed_(std::make_unique<QElapsedTimer>()) {
  elapsed_->start();
}

CoworkClientWorker::~CoworkClientWorker() {
  std::lock_guard lock(handle_->mutex);
  if (handle_->worker == this) handle_->worker = nullptr;
}

double CoworkClientWorker::now_s() const { return static_cast<double>(elapsed_->nsecsElapsed()) * 1e-9; }

std::string CoworkClientWorker::where() const {
  return config_.host.toStdString() + ":" + std::to_string(config_.port);
}

void CoworkClientWorker::run() {
  const CoworkClientTimings& t = config_.timings;
  const auto timer = [this](int interval_ms, bool single) {
    auto* made = new QTimer(this);
    made->setSingleShot(single);
    made->setInterval(std::max(1, interval_ms));
    return made;
  };
  open_timer_ = timer(t.open_timeout_ms, true);
  QObject::connect(open_timer_, &QTimer::timeout, this, [this] { fail(QStringLiteral("délai d'ouverture dépassé")); });
  ping_timer_ = timer(t.ping_interval_ms, false);
  QObject::connect(ping_timer_, &QTimer::timeout, this, [this] { tick_ping(); });
  pong_timer_ = timer(t.pong_timeout_ms, true);
  QObject::connect(pong_timer_, &QTimer::timeout, this, [this] { on_pong_timeout(); });
  retry_timer_ = timer(t.retry_step_ms, false);
  QObject::connect(retry_timer_, &QTimer::timeout, this, [this] {
    if (--retry_steps_left_ > 0) return;
    retry_timer_->stop();
    open();
  });
  if (handle_->wake_fd >= 0) {
    auto* wake = new QSocketNotifier(static_cast<qintptr>(handle_->wake_fd), QSocketNotifier::Read, this);
    QObject::connect(wake, &QSocketNotifier::activated, this, [this] { drain(); });
  }
  confirm_timer_ = new QTimer(this);
  confirm_timer_->setSingleShot(true);
  QObject::connect(confirm_timer_, &QTimer::timeout, this, [this] { check_confirmations(); });
  resync_timer_ = new QTimer(this);
  resync_timer_->setSingleShot(true);
  QObject::connect(resync_timer_, &QTimer::timeout, this, [this] {
    if (revisions_.waiting_for_snapshot()) request_resync();
  });
  open();
}

void CoworkClientWorker::shutdown() {
  if (shut_) return;
  shut_ = true;
  for (QTimer* t : {open_timer_, ping_timer_, pong_timer_, retry_timer_, resync_timer_, confirm_timer_}) {
    if (t) t->stop();
  }
  if (ws_) {
    QObject::disconnect(ws_, nullptr, this, nullptr);
    ws_->close(QWebSocketProtocol::CloseCodeNormal);
    ws_->flush();
    ws_->abort();
    ws_->deleteLater();
    ws_ = nullptr;
  }
  Q_EMIT facade_->disconnected(QString());
  QThread::currentThread()->quit();
}

void CoworkClientWorker::open() {
  if (shut_ || phase_ == Phase::Halted) return;
  phase_ = Phase::Opening;
  failure_.clear();
  unknown_host_ = false;
  fingerprint_.reset();
  nonce_.clear();
  revisions_.reset();
  resync_timer_->stop();
  resent_ = false;

  QUrl url;
  url.setScheme(QStringLiteral("wss"));
  url.setHost(config_.host, QUrl::StrictMode);
  url.setPort(config_.port);
  const std::uint64_t attempt = ++attempt_;
  ws_ = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setProtocol(QSsl::TlsV1_2OrLater);
  tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
  ws_->setSslConfiguration(tls);
  // A host not proven yet is read within the limit it applies to us.
  const qint64 unproven = std::min(config_.timings.unproven_message_max_bytes, config_.timings.message_max_bytes);
  ws_->setMaxAllowedIncomingMessageSize(static_cast<quint64>(unproven));
  ws_->setMaxAllowedIncomingFrameSize(static_cast<quint64>(unproven));

  QObject::connect(ws_, &QWebSocket::sslErrors, this, [this](const QList<QSslError>& errors) { on_ssl_errors(errors); });
  QObject::connect(ws_, &QWebSocket::connected, this, [this] { on_connected(); });
  QObject::connect(ws_, &QWebSocket::textMessageReceived, this, [this](const QString& text) { on_text(text); });
  QObject::connect(ws_, &QWebSocket::pong, this, [this](quint64, const QByteArray&) { pong_timer_->stop(); });
  QObject::connect(ws_, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [this](QAbstractSocket::SocketError) {
    if (failure_.isEmpty() && ws_) failure_ = ws_->errorString();
  });
  // Never at once: the end may be reported from inside a handler that still uses the socket.
  const auto ended = [this, attempt] {
    QMetaObject::invokeMethod(this, [this, attempt] { on_ended(attempt); }, Qt::QueuedConnection);
  };
  QObject::connect(ws_, &QWebSocket::disconnected, this, ended);
  QObject::connect(ws_, &QWebSocket::stateChanged, this, [ended](QAbstractSocket::SocketState state) {
    if (state == QAbstractSocket::UnconnectedState) ended();
  });

  if (!url.isValid() || config_.host.isEmpty()) {
    failure_ = QStringLiteral("adresse de l'hôte invalide : ") + config_.host;
    ended();
    return;
  }
  open_timer_->start();
  ws_->open(url);
  // Bytes coming in are the host alive, however long the message they belong to: a large
  // snapshot on a slow network holds the pong behind it for longer than a stall takes to
  // be seen. The socket is the web socket's own child; without it only pongs count.
  socket_ = ws_->findChild<QAbstractSocket*>();
  if (socket_) QObject::connect(socket_, &QIODevice::readyRead, this, [this] { heard(); });
  SocketCloseGuard::install(*ws_);
}

std::optional<Fingerprint> CoworkClientWorker::peer_fingerprint() const {
  if (!ws_) return std::nullopt;
  // The TLS socket under the WebSocket holds what the host showed.
  if (const auto* tls = ws_->findChild<QSslSocket*>()) {
    if (auto fingerprint = fingerprint_of(tls->peerCertificate())) return fingerprint;
  }
  return fingerprint_of(ws_->sslConfiguration().peerCertificate());
}

void CoworkClientWorker::learn_fingerprint(const Fingerprint& fingerprint) {
  if (fingerprint_ == fingerprint) return;
  fingerprint_ = fingerprint;
  fingerprint_hex_ = fingerprint_hex(fingerprint);
  fingerprint_short_ = q(fingerprint_short(fingerprint));
}

void CoworkClientWorker::on_ssl_errors(const QList<QSslError>& errors) {
  std::optional<Fingerprint> fingerprint = peer_fingerprint();
  if (!fingerprint && !errors.isEmpty()) fingerprint = fingerprint_of(errors.first().certificate());
  if (!fingerprint) {
    failure_ = QStringLiteral("certificat de l'hôte absent");
    return;
  }
  learn_fingerprint(*fingerprint);
  if (!self_signed_only(errors)) {
    QStringList texts;
    for (const QSslError& e : errors) texts << e.errorString();
    failure_ = QStringLiteral("certificat de l'hôte refusé : ") + texts.join(QStringLiteral(", "));
    return;
  }
  // A certificate met before is trusted; an unknown one only for a pairing hello, whose
  // proof is bound to this very fingerprint.
  if (tokens_.count(fingerprint_hex_) == 0 && config_.session_code.empty()) {
    unknown_host_ = true;
    failure_ = QStringLiteral("hôte inconnu");
    return;
  }
  ws_->ignoreSslErrors(errors);
}

void CoworkClientWorker::on_connected() {
  if (shut_ || !ws_) return;
  open_timer_->stop();
  const std::optional<Fingerprint> fingerprint = peer_fingerprint();
  if (!fingerprint) {
    fail(QStringLiteral("certificat de l'hôte absent"));
    return;
  }
  learn_fingerprint(*fingerprint);
  const auto token = tokens_.find(fingerprint_hex_);
  const bool known = token != tokens_.end();
  Q_EMIT facade_->host_identified(fingerprint_short_, known);

  Json hello{{"type", "hello"},
             {"v", PROTO_VERSION},
             {"app_version", config_.app_version},
             {"name", config_.name.toStdString()},
             {"machine", config_.machine.toStdString()}};
  if (!config_.installation.empty()) hello["installation"] = config_.installation;
  // Our transport commands carry our clock: the host may probe it.
  hello[std::string(CLOCK_MESSAGE)] = true;
  if (known) {
    hello["token"] = token->second;
    phase_ = Phase::Joined;
    // The certificate is the one pinned for that token: the host is proven.
    host_proven();
  } else if (!config_.session_code.empty()) {
    try {
      nonce_ = make_nonce();
    } catch (const std::exception& e) {
      // No randomness to prove the code with: the link cannot work at all.
      spdlog::error("[cowork] appairage impossible : {}", e.what());
      phase_ = Phase::Halted;
      Q_EMIT facade_->error(QString::fromUtf8(e.what()));  // the window says the client stopped
      fail(QString::fromUtf8(e.what()));
      return;
    }
    // A code that is no code proves nothing: the host then refuses the hello.
    hello["pair"] = Json{{"nonce", nonce_},
                         {"proof", pairing_proof(config_.session_code, *fingerprint, nonce_).value_or("")}};
    phase_ = Phase::Pairing;
  } else {
    // Verified by a trusted authority, yet never met: still no token and no hello.
    halt_untrusted("unknown");
    return;
  }
  spdlog::info("[cowork] connecté à l'hôte {} ({}), {}", where(), fingerprint_short_.toStdString(),
               known ? "jeton présenté" : "appairage par le code");
  ws_->sendTextMessage(serialise(hello));
  Q_EMIT facade_->connected();
  ping_timer_->start();
}

void CoworkClientWorker::host_proven() {
  throttled_ = false;
  if (!ws_) return;
  ws_->setMaxAllowedIncomingMessageSize(static_cast<quint64>(config_.timings.message_max_bytes));
  ws_->setMaxAllowedIncomingFrameSize(static_cast<quint64>(config_.timings.message_max_bytes));
}

void CoworkClientWorker::fail(const QString& why) {
  if (!ws_) return;
  if (failure_.isEmpty()) failure_ = why;
  ws_->abort();
}

void CoworkClientWorker::halt_untrusted(const char* reason) {
  spdlog::warn("[cowork] hôte {} ({}) non fiable ({}) : liaison abandonnée", where(), fingerprint_short_.toStdString(),
               reason);
  phase_ = Phase::Halted;
  ping_timer_->stop();
  pong_timer_->stop();
  Q_EMIT facade_->host_untrusted(fingerprint_short_, QString::fromLatin1(reason));
  drop_pending();
  if (ws_) {
    // Nothing more reaches it, not even a close frame.
    QObject::disconnect(ws_, nullptr, this, nullptr);
    ws_->abort();
    ws_->deleteLater();
    ws_ = nullptr;
  }
}

void CoworkClientWorker::on_ended(std::uint64_t attempt) {
  if (shut_ || attempt != attempt_ || !ws_) return;
  open_timer_->stop();
  ping_timer_->stop();
  pong_timer_->stop();
  QString failure = failure_;
  const int code = ws_->closeCode();
  if (failure.isEmpty() && code != QWebSocketProtocol::CloseCodeNormal && code != QWebSocketProtocol::CloseCodeGoingAway) {
    failure = QStringLiteral("connexion fermée (%1)").arg(code);
    if (!ws_->closeReason().isEmpty()) failure += QStringLiteral(" : ") + ws_->closeReason();
  }
  QObject::disconnect(ws_, nullptr, this, nullptr);
  if (ws_->state() != QAbstractSocket::UnconnectedState) ws_->abort();
  ws_->deleteLater();
  ws_ = nullptr;

  if (unknown_host_ && phase_ == Phase::Opening) {
    Q_EMIT facade_->host_identified(fingerprint_short_, false);
    halt_untrusted("unknown");
    return;
  }
  if (phase_ == Phase::Halted) return;
  if (!failure.isEmpty()) {
    spdlog::info("[cowork] liaison avec l'hôte {} interrompue : {}", where(), failure.toStdString());
    Q_EMIT facade_->disconnected(failure);
  }
  schedule_retry();
}

void CoworkClientWorker::schedule_retry() {
  phase_ = Phase::Waiting;
  const CoworkClientTimings& t = config_.timings;
  const double wait_s = retry_after_throttle_ ? std::max(t.retry_s, t.throttled_retry_s) : t.retry_s;
  retry_after_throttle_ = false;
  retry_steps_left_ = static_cast<int>(std::floor(wait_s * 1000.0 / std::max(1, t.retry_step_ms)));
  if (retry_steps_left_ <= 0) {
    QMetaObject::invokeMethod(this, [this] { open(); }, Qt::QueuedConnection);
    return;
  }
  retry_timer_->start();
}

void CoworkClientWorker::tick_ping() {
  if (!ws_ || phase_ == Phase::Opening || pong_timer_->isActive()) return;
  // Aborted, its end not heard yet: nothing more goes out on it.
  if (ws_->state() != QAbstractSocket::ConnectedState) return;
  ws_->ping();
  ping_sent_s_ = now_s();
  busy_s_ = 0.0;
  const int wait_ms = std::max(1, config_.timings.pong_timeout_ms);
  pong_due_s_ = ping_sent_s_ + wait_ms / 1000.0;
  pong_timer_->start(wait_ms);
}

void CoworkClientWorker::heard() {
  heard_s_ = now_s();
  busy_s_ = 0.0;
}

void CoworkClientWorker::on_pong_timeout() {
  // A timer that fires late, and a long message read here meanwhile (a large snapshot),
  // are this thread held elsewhere, not the host silent: only the time this thread was
  // free counts, from the ping or the last bytes heard. Bytes that wait unread are the
  // host answering.
  const double now = now_s();
  busy_s_ += std::max(0.0, now - pong_due_s_);
  if (peer_bytes_unread(socket_.data())) heard();
  const double since_s = std::max(ping_sent_s_, heard_s_);
  const double waited_ms = (now - since_s - busy_s_) * 1000.0;
  const double left_ms = std::min<double>(config_.timings.pong_timeout_ms - waited_ms, config_.timings.pong_timeout_ms);
  if (left_ms >= 1.0) {
    const int wait_ms = static_cast<int>(std::ceil(left_ms));
    pong_due_s_ = now + wait_ms / 1000.0;
    pong_timer_->start(wait_ms);
    return;
  }
  fail(QStringLiteral("l'hôte ne répond plus au ping"));
}

void CoworkClientWorker::drain() {
  std::uint64_t count = 0;
  if (handle_->wake_fd >= 0) {
    [[maybe_unused]] const auto got = ::read(handle_->wake_fd, &count, sizeof count);  // resets the count
  }
  std::deque<QString> texts;
  bool stopping = false;
  bool edits = false;
  {
    std::lock_guard lock(handle_->mutex);
    texts.swap(handle_->outbox);
    stopping = handle_->stopping;
    edits = std::exchange(handle_->edit_posted, false);
  }
  if (stopping) {
    shutdown();
    return;
  }
  for (const QString& text : texts) send(text);
  // An edit is answered at once by a host that hears us: a ping with it tells within
  // the pong's wait, not the next interval's, that the link stalled.
  if (edits && phase_ == Phase::Joined) tick_ping();
  if (edits) check_confirmations();
}

void CoworkClientWorker::check_confirmations() {
  if (shut_) return;
  const std::int64_t now = collaborator_clock_ms();
  std::vector<Json> waiting;
  std::optional<std::int64_t> next_due;
  {
    std::lock_guard lock(handle_->mutex);
    for (CoworkClientHandle::PendingEdit& edit : handle_->pending) {
      if (edit.made_ms < 0 || edit.unconfirmed_told) continue;
      const std::int64_t due = edit.made_ms + COMMAND_CONFIRM_MS;
      if (due <= now) {
        edit.unconfirmed_told = true;
        waiting.push_back(edit.op);
      } else {
        next_due = std::min(next_due.value_or(due), due);
      }
    }
  }
  if (next_due) {
    confirm_timer_->start(static_cast<int>(std::max<std::int64_t>(1, *next_due - now)));
  } else {
    confirm_timer_->stop();
  }
  for (const Json& op : waiting) {
    spdlog::warn("[cowork] {} sans confirmation de l'hôte {} après {} ms : la liaison est peut-être bloquée",
                 log_text(peer::text(op, "type").value_or("?")), where(), COMMAND_CONFIRM_MS);
    Q_EMIT facade_->command_unconfirmed(op);
  }
}

void CoworkClientWorker::on_clock_probe(const Json& message) {
  const std::optional<std::int64_t> host_ms = peer::integer(message, "host_ms");
  if (!host_ms || !ws_ || phase_ != Phase::Joined) return;
  // Answered at once: the host takes our clock to be read halfway through its round trip.
  ws_->sendTextMessage(
      serialise(Json{{"type", CLOCK_MESSAGE}, {"host_ms", *host_ms}, {"client_ms", collaborator_clock_ms()}}));
}

void CoworkClientWorker::send(const QString& text) {
  if (shut_ || !ws_ || phase_ != Phase::Joined) return;
  ws_->sendTextMessage(text);
}

void CoworkClientWorker::on_text(const QString& text) {
  if (shut_ || !ws_ || phase_ == Phase::Halted) return;
  const double started_s = now_s();
  struct Busy {
    CoworkClientWorker& worker;
    double started_s;
    ~Busy() { worker.busy_s_ += worker.now_s() - started_s; }
  } busy{*this, started_s};
  Json message;
  try {
    message = parse_json(text.toStdString(), MAX_SHOW_JSON_VALUES);
  } catch (const JsonTooLargeError& e) {
    spdlog::warn("[cowork] message de l'hôte {} ignoré : {}", where(), log_text(e.what(), 160));
    return;
  } catch (const JsonSyntaxError&) {
    debug_log("message coworking reçu non-JSON (client), ignoré");
    return;
  } catch (const std::exception& e) {
    spdlog::warn("[cowork] message de l'hôte {} ignoré : {}", where(), log_text(e.what(), 160));
    return;
  }
  if (!message.is_object()) {
    spdlog::warn("[cowork] message de l'hôte {} ignoré : {} n'est pas un objet", where(), describe(message));
    return;
  }
  const std::optional<std::string> type = peer::text(message, "type");
  if (!type) return;
  try {
    on_message(message, *type);
  } catch (const std::exception& e) {
    spdlog::warn("[cowork] message « {} » de l'hôte {} ignoré : {}", log_text(*type), where(), log_text(e.what(), 160));
  }
}

void CoworkClientWorker::on_message(const Json& message, const std::string& type) {
  if (phase_ == Phase::Pairing) {
    // Until the host proves the code, it is heard only on the pairing itself.
    if (type == "paired") {
      on_paired(message);
    } else if (type == "denied") {
      on_denied(message);
    } else {
      halt_untrusted("proof");
    }
    return;
  }
  if (type == "snapshot") {
    on_snapshot(message);
  } else if (type == "op") {
    on_op(message);
  } else if (type == "level") {
    const Json* given = peer::member(message, "level");
    const std::string level = given ? peer::text(message, "level").value_or("") : std::string(PERM_VIEW);
    if (!is_level(level)) return;
    level_ = level;
    Q_EMIT facade_->level_changed(q(level));
  } else if (type == "denied") {
    on_denied(message);
  } else if (type == SESSION_ENDED_MESSAGE) {
    // The host's operator closed the session: nothing to come back to.
    spdlog::info("[cowork] l'hôte {} a fermé la session", where());
    phase_ = Phase::Halted;
    ping_timer_->stop();
    pong_timer_->stop();
    Q_EMIT facade_->session_ended();
    if (ws_) ws_->close(QWebSocketProtocol::CloseCodeNormal);
  } else if (type == "runtime" || type == "routing" || type == "console") {
    const std::optional<Json> state = state_of(message);
    if (!state) {
      spdlog::warn("[cowork] message « {} » de l'hôte {} ignoré : état illisible", log_text(type), where());
      return;
    }
    if (type == "runtime") {
      Q_EMIT facade_->runtime_received(*state);
    } else if (type == "routing") {
      Q_EMIT facade_->routing_received(*state);
    } else {
      Q_EMIT facade_->console_received(*state);
    }
  } else if (type == "asset") {
    Q_EMIT facade_->asset_received(message);
  } else if (type == CLOCK_MESSAGE) {
    on_clock_probe(message);
  } else if (type == EDIT_DONE || type == EDIT_REFUSED) {
    on_edit_answer(message, type == EDIT_DONE);
  } else if (type == ROUTING_REFUSED) {
    const std::optional<RoutingRefusal> refusal = read_routing_refusal(message);
    if (!refusal) {
      spdlog::warn("[cowork] refus de routing de l'hôte {} ignoré : sans raison lisible", where());
      return;
    }
    Q_EMIT facade_->routing_refused(q(refusal->op_type), q(refusal->reason));
  }
  // "paired" on a token's connection, and kinds not known: ignored.
}

void CoworkClientWorker::on_paired(const Json& message) {
  const std::optional<std::string> token = peer::text(message, "token");
  const std::optional<std::string> proof = peer::text(message, "host_proof");
  const bool proven = token && wire::from_hex<TOKEN_BYTES>(*token) && proof && fingerprint_ &&
                      host_proof_matches(config_.session_code, *fingerprint_, nonce_, *proof);
  nonce_.clear();
  if (!proven) {
    halt_untrusted("proof");
    return;
  }
  tokens_[fingerprint_hex_] = *token;
  phase_ = Phase::Joined;
  host_proven();
  spdlog::info("[cowork] appairé avec l'hôte {} ({})", where(), fingerprint_short_.toStdString());
  QMetaObject::invokeMethod(
      facade_,
      [facade = facade_, hex = fingerprint_hex_, token = *token, shown = fingerprint_short_] {
        facade->keep_token(hex, token, shown);
      },
      Qt::QueuedConnection);
}

void CoworkClientWorker::on_snapshot(const Json& message) {
  std::shared_ptr<CoworkSnapshot> snapshot;
  try {
    snapshot = std::make_shared<CoworkSnapshot>(read_snapshot(message));
  } catch (const std::exception& e) {
    // The replica keeps what it holds; a fresh copy is asked for.
    spdlog::warn("[cowork] instantané de l'hôte {} illisible, ignoré : {}", where(), e.what());
    revisions_.on_unreadable_snapshot();
    request_resync();
    return;
  }
  revisions_.on_snapshot(snapshot->revision);
  resync_timer_->stop();
  const std::string level = snapshot->level.value_or(std::string(PERM_VIEW));
  if (is_level(level) && level != level_) {
    level_ = level;
    Q_EMIT facade_->level_changed(q(level));
  }
  Json routing = snapshot->routing;
  Q_EMIT facade_->snapshot_received(std::move(snapshot));
  if (routing.is_object() && !routing.empty()) Q_EMIT facade_->routing_received(routing);
  if (!resent_) {
    resent_ = true;
    resend_pending();
  }
}

void CoworkClientWorker::resend_pending() {
  std::vector<QString> again;
  std::vector<Json> late;
  {
    std::lock_guard lock(handle_->mutex);
    for (auto it = handle_->pending.begin(); it != handle_->pending.end();) {
      const std::string type = it->op.is_object() ? it->op.value("type", std::string()) : std::string();
      // A GO or a playhead move made before the cut would act now, at the wrong time.
      // The operator is told of the commands; the playhead shows where the host's is.
      if (op_in(TRANSPORT_OPS, type) || type == "set_playhead") {
        if (type != "set_playhead") late.push_back(std::move(it->op));
        it = handle_->pending.erase(it);
      } else {
        again.push_back(it->text);
        ++it;
      }
    }
  }
  if (!again.empty()) {
    spdlog::info("[cowork] {} modification(s) sans réponse de l'hôte {} envoyée(s) à nouveau", again.size(), where());
  }
  for (const QString& text : again) send(text);
  if (!again.empty()) tick_ping();
  for (const Json& op : late) Q_EMIT facade_->edit_not_sent(op);
}

void CoworkClientWorker::drop_pending() {
  std::deque<CoworkClientHandle::PendingEdit> dropped;
  {
    std::lock_guard lock(handle_->mutex);
    dropped.swap(handle_->pending);
  }
  for (const CoworkClientHandle::PendingEdit& edit : dropped) Q_EMIT facade_->edit_not_sent(edit.op);
}

void CoworkClientWorker::on_edit_answer(const Json& message, bool done) {
  const std::optional<std::int64_t> seq = peer::integer(message, "seq");
  if (!seq) return;
  std::optional<Json> op;
  std::int64_t made_ms = -1;
  bool told = false;
  {
    std::lock_guard lock(handle_->mutex);
    auto& pending = handle_->pending;
    const auto it = std::find_if(pending.begin(), pending.end(),
                                 [&](const CoworkClientHandle::PendingEdit& e) { return e.seq == *seq; });
    // A second answer (the record was sent twice): already forgotten.
    if (it == pending.end()) return;
    op = std::move(it->op);
    made_ms = it->made_ms;
    told = it->unconfirmed_told;
    pending.erase(it);
  }
  const std::string type = log_text(peer::text(*op, "type").value_or("?"));
  if (const std::optional<std::int64_t> late = peer::integer(message, LATE_MEMBER); late && *late >= 0) {
    const double late_s = static_cast<double>(*late) / 1000.0;
    spdlog::warn("[cowork] {} {} par l'hôte {} : reçu avec {:.1f} s de retard", type, done ? "exécuté" : "non joué",
                 where(), late_s);
    // Refused for its lateness alone: the replica shows nothing it did not do.
    Q_EMIT facade_->command_late(*op, late_s, done);
    return;
  }
  if (done) {
    if (told) {
      spdlog::info("[cowork] {} confirmé par l'hôte {} après {} ms", type, where(), collaborator_clock_ms() - made_ms);
    }
    return;
  }
  const std::string reason = peer::text(message, "reason").value_or("");
  // Logged by the window with the status line that names it to the operator.
  Q_EMIT facade_->edit_refused(*op, q(reason));
  // The replica may show the refused change, made in place: the host's show again.
  request_resync();
}

void CoworkClientWorker::on_op(const Json& message) {
  const std::optional<std::int64_t> revision = peer::integer(message, "revision");
  const Json* op = peer::object(message, "op");
  if (!revision || !op) {
    spdlog::warn("[cowork] opération de l'hôte {} ignorée : {}", where(),
                 revision ? "enregistrement illisible" : "révision illisible");
    return;
  }
  switch (revisions_.on_op(*revision)) {
    case RevisionTracker::Verdict::Replay:
      Q_EMIT facade_->op_received(*op, *revision);
      break;
    case RevisionTracker::Verdict::Resync:
      spdlog::info("[cowork] révision {} inattendue de l'hôte {} : nouvel instantané demandé", *revision, where());
      request_resync();
      break;
    case RevisionTracker::Verdict::Ignore:
      break;
  }
}

void CoworkClientWorker::on_denied(const Json& message) {
  std::string reason = peer::text(message, "reason").value_or("");
  if (reason.empty()) reason = "auth";
  const std::string host_version = peer::text(message, "host_version").value_or("");
  if (reason == THROTTLED_DENIED_REASON) {
    // Others behind our address guessed the code: nothing is said of our code or our
    // token, and the host takes code proofs from here again later. Told once for a run
    // of such refusals.
    spdlog::info("[cowork] l'hôte {} refuse pour l'instant les appairages depuis cette adresse (codes faux) : "
                 "nouvel essai dans {} s",
                 where(), std::max(config_.timings.retry_s, config_.timings.throttled_retry_s));
    if (!throttled_) Q_EMIT facade_->denied(q(reason), q(host_version));
    throttled_ = true;
    retry_after_throttle_ = true;
    ping_timer_->stop();
    pong_timer_->stop();
    // The host closes too; the end of the connection then waits and tries again.
    if (ws_) ws_->close(QWebSocketProtocol::CloseCodeNormal);
    return;
  }
  if (reason == PAIRING_DENIED_REASON && tokens_.count(fingerprint_hex_) != 0) {
    // The host no longer knows our token (its operator revoked this pairing): it is
    // forgotten, so that the next join pairs again with the code. Only this refusal
    // erases a token.
    tokens_.erase(fingerprint_hex_);
    QMetaObject::invokeMethod(
        facade_, [facade = facade_, hex = fingerprint_hex_] { facade->forget_token(hex); }, Qt::QueuedConnection);
  }
  spdlog::info("[cowork] l'hôte {} refuse ce client ({}) : plus de nouvelle tentative", where(), log_text(reason));
  // Reported once: trying again would only ask the host's operator again.
  phase_ = Phase::Halted;
  ping_timer_->stop();
  pong_timer_->stop();
  Q_EMIT facade_->denied(q(reason), q(host_version));
  drop_pending();
  // The host closes too; the end of the connection then starts no new attempt.
  if (ws_) ws_->close(QWebSocketProtocol::CloseCodeNormal);
}

void CoworkClientWorker::request_resync() {
  const double wait_s = config_.timings.resync_interval_s - (now_s() - last_resync_s_);
  if (wait_s <= 0) {
    resync_timer_->stop();
    send_resync();
  } else if (!resync_timer_->isActive()) {
    resync_timer_->start(std::max(1, static_cast<int>(std::ceil(wait_s * 1000))));
  }
}

void CoworkClientWorker::send_resync() {
  if (!ws_ || phase_ != Phase::Joined) return;
  last_resync_s_ = now_s();
  ws_->sendTextMessage(QStringLiteral("{\"type\":\"resync\"}"));
  // Out now: a long snapshot read next must not hold it back and bunch it with the next.
  ws_->flush();
}

}  // namespace tvx
