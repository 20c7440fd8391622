#include "cowork/host_worker.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslDiffieHellmanParameters>
#include <QSslEllipticCurve>
#include <QSslKey>
#include <QSslSocket>
#include <QThread>
#include <QTimer>
#include <QWebSocket>

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "core/credential_mask.h"
#include "core/models/json_reader.h"
#include "core/settings.h"
#include "cowork/edit_ledger.h"
#include "cowork/inventory.h"
#include "cowork/levels.h"
#include "cowork/pairing.h"
#include "cowork/peer_json.h"
#include "cowork/peer_log.h"
#include "cowork/routing_ops.h"
#include "cowork/socket_close_guard.h"
#include "cowork/unread_bytes.h"

namespace tvx {

namespace {

constexpr std::size_t NAME_MAX_CHARS = 64;
constexpr std::size_t MACHINE_MAX_CHARS = 128;
constexpr std::size_t INSTALLATION_MAX_CHARS = 64;
constexpr std::size_t ASSET_KIND_MAX_CHARS = 32;
constexpr std::size_t ASSET_PATH_MAX_CHARS = 4096;
constexpr int WATCH_INTERVAL_MS = 250;
// A fixed port still held by the run before is asked again this often, this many times.
constexpr int LISTEN_RETRY_MS = 50;
constexpr int LISTEN_TRIES = 40;
// Beyond this much still to send, a stop cuts the connection rather than closing it.
constexpr qint64 SHUTDOWN_BACKLOG_MAX_BYTES = 256 * 1024;
// Refusals of one connection the operator is shown, one per distinct detail; the
// others are counted in the log.
constexpr std::size_t REFUSAL_LINES_MAX = 16;
constexpr std::size_t REFUSAL_EXCERPT_CHARS = 40;

// The first `count` characters (code points) of a UTF-8 text.
std::string first_chars(std::string text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && seen++ == count) {
      text.resize(i);
      break;
    }
  }
  return text;
}

std::string text_or(const Json& record, std::string_view key, std::string fallback) {
  auto value = peer::text(record, key);
  return value && !value->empty() ? std::move(*value) : std::move(fallback);
}

QString q(const std::string& text) { return QString::fromStdString(text); }

// The kinds of lines a flood repeats: the first of each period is written whole, the
// others are counted in one line with these words.
constexpr std::string_view TALLY_DEEP = "message(s) imbriqué(s) trop profond ignoré(s)";
constexpr std::string_view TALLY_MALFORMED = "message(s) de forme inattendue ignoré(s)";
constexpr std::string_view TALLY_UNPROVEN = "connexion(s) sans code ni jeton valable refusée(s)";
constexpr std::string_view TALLY_THROTTLED = "appairage(s) refusé(s) pour l'instant (adresse bloquée)";
constexpr std::string_view TALLY_CROWDED = "connexion(s) fermée(s) : trop attendent l'opérateur";
constexpr std::string_view TALLY_LATE = "commande(s) reçue(s) en retard";
// Each late command of a connection is named, up to this many per keep-alive period.
constexpr int LATE_LINES_PER_PERIOD = 32;

// A peer's text as one short line of printable ASCII: every other byte escaped.
std::string excerpt(std::string_view text) {
  static constexpr char HEX[] = "0123456789abcdef";
  std::string out;
  for (const char ch : text) {
    if (out.size() >= REFUSAL_EXCERPT_CHARS) {
      out += "...";
      break;
    }
    const auto byte = static_cast<unsigned char>(ch);
    if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
      out += ch;
    } else {
      out += "\\x";
      out += HEX[byte >> 4];
      out += HEX[byte & 0xf];
    }
  }
  return out;
}

// The connections that share one question to the operator: those of one token, or the
// code proofs of one installation from one address (what a hello declares proves
// nothing, so a claimed name shares nothing); any other asks on its own.
std::string authorisation_key(const std::string& grant_key, const std::string& installation,
                              const std::string& address, std::uint64_t id) {
  if (!grant_key.empty()) return grant_key;
  if (!installation.empty()) return "code:" + installation + "@" + address;
  return "#" + std::to_string(id);
}

// Non-ASCII escaped, as every message of the link.
QString serialise(const Json& message) { return QString::fromStdString(message.dump(-1, ' ', true)); }

}  // namespace

CoworkHostWorker::CoworkHostWorker(CoworkServerConfig config, std::shared_ptr<CoworkHostCounters> counters,
                                   std::shared_ptr<CoworkWorkerLink> link)
    : config_(std::move(config)),
      counters_(std::move(counters)),
      link_(std::move(link)),
      elapsed_(std::make_unique<QElapsedTimer>()) {
  elapsed_->start();
}

CoworkHostWorker::~CoworkHostWorker() {
  std::lock_guard lock(link_->mutex);
  if (link_->worker == this) link_->worker = nullptr;
}

double CoworkHostWorker::now_s() const {
  return config_.timings.clock ? config_.timings.clock() : static_cast<double>(elapsed_->nsecsElapsed()) * 1e-9;
}

std::int64_t CoworkHostWorker::now_ms() const { return elapsed_->elapsed(); }

PairingClaim CoworkHostWorker::claim_of(const Connection& c) {
  return PairingClaim{c.record.machine, c.name, c.installation, c.address};
}

CoworkHostWorker::Connection* CoworkHostWorker::find(std::uint64_t id) {
  auto it = connections_.find(id);
  return it == connections_.end() ? nullptr : &it->second;
}

void CoworkHostWorker::run() {
  const auto fail = [this](const QString& why) {
    spdlog::error("[cowork] serveur arrêté : {}", why.toStdString());
    tell(&CoworkServer::error, why);  // the window says it in the interface's language
    shutdown();
  };
  if (!config_.gate) return fail(QStringLiteral("aucun contrôle d'appairage"));
  const QSslCertificate certificate(QByteArray::fromStdString(config_.certificate_pem), QSsl::Pem);
  const QSslKey key(QByteArray::fromStdString(config_.private_key_pem), QSsl::Ec, QSsl::Pem);
  if (certificate.isNull() || key.isNull()) return fail(QStringLiteral("identité de l'hôte illisible"));

  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setLocalCertificate(certificate);
  tls.setPrivateKey(key);
  tls.setProtocol(QSsl::TlsV1_2OrLater);
  tls.setPeerVerifyMode(QSslSocket::VerifyNone);  // collaborators prove themselves in their hello
  // Key exchanges on curves with fast, constant-time code only: left to the library's
  // list, a stranger's hello could pick one computed with generic big-number code,
  // several milliseconds of this thread each. Collaborators offer both.
  QList<QSslEllipticCurve> curves;
  for (const char* name : {"X25519", "prime256v1"}) {
    const QSslEllipticCurve curve = QSslEllipticCurve::fromShortName(QString::fromLatin1(name));
    if (curve.isValid()) curves.push_back(curve);
  }
  if (!curves.isEmpty()) tls.setEllipticCurves(curves);
  // No finite-field Diffie-Hellman: costly, and every peer offers the curves above.
  tls.setDiffieHellmanParameters(QSslDiffieHellmanParameters());
  // No certificate authorities in the context each handshake is given: none is checked.
  tls.setCaCertificates({});

  door_ = new CoworkHostDoor(
      tls, config_.timings.door, [this](CoworkHostDoor::Arrival arrival) { on_arrival(std::move(arrival)); },
      [this](std::uint64_t ticket) { on_evicted(ticket); }, &counters_->unproven, this);

  QString address = config_.address;
  if (address.isEmpty()) address = q(lan_ip().value_or("127.0.0.1"));
  const QHostAddress host(address);
  bool listening = !host.isNull() && door_->listen(host, config_.port);
  // The run before, stopped without waiting, may hold the port a moment longer.
  for (int tries = 0; !listening && !host.isNull() && config_.port != 0 && tries < LISTEN_TRIES; ++tries) {
    QThread::msleep(LISTEN_RETRY_MS);
    listening = door_->listen(host, config_.port);
  }
  if (!listening) {
    return fail(host.isNull() ? QStringLiteral("adresse invalide : ") + address : door_->error_string());
  }

  ping_timer_ = new QTimer(this);
  QObject::connect(ping_timer_, &QTimer::timeout, this, [this] { tick_ping(); });
  ping_timer_->start(config_.timings.ping_interval_ms);
  watch_timer_ = new QTimer(this);
  QObject::connect(watch_timer_, &QTimer::timeout, this, [this] { tick_watch(); });
  watch_timer_->start(WATCH_INTERVAL_MS);

  const QString shown = host == QHostAddress::AnyIPv4 || host == QHostAddress::Any
                            ? q(lan_ip().value_or("127.0.0.1"))
                            : address;
  spdlog::info("[cowork] serveur à l'écoute sur {}:{}", address.toStdString(), door_->port());
  tell(&CoworkServer::started, shown, door_->port());
}

void CoworkHostWorker::shutdown() {
  if (shut_) return;
  shut_ = true;
  if (door_) door_->close();
  if (ping_timer_) ping_timer_->stop();
  if (watch_timer_) watch_timer_->stop();
  for (auto& [key, pending] : authorising_) pending.slot->cancel();
  authorising_.clear();
  if (snapshot_request_) snapshot_request_->slot->cancel();
  std::vector<std::uint64_t> ids;
  for (auto& [id, c] : connections_) ids.push_back(id);
  for (std::uint64_t id : ids) {
    Connection* c = find(id);
    if (!c) continue;
    QObject::disconnect(c->ws, nullptr, this, nullptr);
    if (queued_bytes(*c) > SHUTDOWN_BACKLOG_MAX_BYTES) {
      // Its close frame would wait behind the backlog, and stop() behind both.
      c->ws->abort();
    } else {
      if (c->phase == Phase::Admitted && link_->session_ending.load()) {
        c->ws->sendTextMessage(serialise(Json{{"type", SESSION_ENDED_MESSAGE}}));
      }
      c->ws->close(QWebSocketProtocol::CloseCodeGoingAway);
      c->ws->flush();
    }
    cleanup(id);
  }
  flush_tally();
  tell(&CoworkServer::stopped);
  QThread::currentThread()->quit();
}

void CoworkHostWorker::on_arrival(CoworkHostDoor::Arrival arrival) {
  QWebSocket* ws = arrival.ws;
  ws->setParent(this);
  SocketCloseGuard::install(*ws);
  const std::uint64_t id = next_id_++;
  Connection& c = connections_[id];
  c.id = id;
  c.ticket = arrival.ticket;
  c.ws = ws;
  c.tls = arrival.tls;
  c.address = std::move(arrival.address);
  c.last_drain_ms = now_ms();
  ws->setMaxAllowedIncomingMessageSize(static_cast<quint64>(config_.timings.message_max_bytes));
  ws->setMaxAllowedIncomingFrameSize(static_cast<quint64>(config_.timings.message_max_bytes));

  c.hello_timer = new QTimer(ws);
  c.hello_timer->setSingleShot(true);
  QObject::connect(c.hello_timer, &QTimer::timeout, this, [this, id] {
    if (Connection* late = find(id); late && late->phase == Phase::Hello) close(*late, 0, true);
  });
  c.hello_timer->start(config_.timings.hello_timeout_ms);

  QObject::connect(ws, &QWebSocket::textMessageReceived, this, [this, id](const QString& text) { on_text(id, text); });
  QObject::connect(ws, &QWebSocket::binaryMessageReceived, this, [this, id](const QByteArray&) {
    // No binary frame in the protocol: before the hello it ends the connection.
    if (Connection* c = find(id); c && c->phase == Phase::Hello) close(*c, 0, true);
  });
  QObject::connect(ws, &QWebSocket::pong, this, [this, id](quint64, const QByteArray&) {
    if (Connection* c = find(id)) c->awaiting_pong = false;
  });
  // Bytes coming in are the peer alive: its answer to a ping may wait behind a long run
  // of its records, sent faster than this thread reads them.
  if (c.tls) {
    QObject::connect(c.tls, &QIODevice::readyRead, this, [this, id] {
      if (Connection* c = find(id)) c->heard_ms = now_ms();
    });
  }
  // The TLS socket under the WebSocket tells how much waits encrypted.
  const auto drained = [this, id](qint64) {
    if (Connection* c = find(id)) c->last_drain_ms = now_ms();
  };
  QObject::connect(ws, &QWebSocket::bytesWritten, this, drained);
  if (c.tls) QObject::connect(c.tls, &QSslSocket::encryptedBytesWritten, this, drained);
  // Never at once: a close or abort may report the end from inside a handler that
  // still holds the connection.
  QObject::connect(ws, &QWebSocket::disconnected, this,
                   [this, id] { QMetaObject::invokeMethod(this, [this, id] { cleanup(id); }, Qt::QueuedConnection); });
}

void CoworkHostWorker::on_evicted(std::uint64_t ticket) {
  for (auto& [id, c] : connections_) {
    if (c.ticket != ticket) continue;
    c.ticket = 0;  // the door counts it no more
    if (c.phase == Phase::Hello) close(c, 0, true);
    return;
  }
}

void CoworkHostWorker::on_text(std::uint64_t id, const QString& text) {
  Connection* c = find(id);
  if (!c || c->closing) return;
  // While its authorisation is asked, a connection's messages are not read.
  if (c->phase == Phase::Authorising) return;
  try {
    std::optional<Json> message = read_message(*c, text);
    if (c->phase == Phase::Hello) {
      on_hello(*c, message);
    } else if (message) {
      on_admitted_message(*c, *message);
    }
  } catch (const std::exception& e) {
    // A peer's record of an unexpected shape: dropped, the connection goes on.
    if (Connection* still = find(id); still && tally_.note(TALLY_MALFORMED, tally_peer(*still))) {
      spdlog::warn("[cowork] message de {} ignoré : {}", tally_peer(*still), log_text(e.what(), 160));
    }
  }
}

std::optional<Json> CoworkHostWorker::read_message(const Connection& c, const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  try {
    // Bounded before anything is built: a message nested deeper than any record is
    // refused as the reader meets its depth, never walked or copied.
    return parse_json(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), MAX_JSON_VALUES,
                      peer::RECORD_DEPTH_MAX);
  } catch (const JsonTooDeepError&) {
    if (tally_.note(TALLY_DEEP, tally_peer(c))) {
      spdlog::warn("[cowork] message de {} ignoré : imbriqué trop profond (plus de {} niveaux)", tally_peer(c),
                   peer::RECORD_DEPTH_MAX);
    }
  } catch (const JsonSyntaxError&) {
    if (c.phase == Phase::Admitted) debug_log("message coworking reçu non-JSON, ignoré");
  }
  return std::nullopt;
}

void CoworkHostWorker::on_hello(Connection& c, const std::optional<Json>& message) {
  c.hello_timer->stop();
  if (c.ticket != 0) door_->spoke(std::exchange(c.ticket, 0));
  if (!message || !message->is_object() || peer::text(*message, "type") != "hello") {
    close(c, QWebSocketProtocol::CloseCodeNormal, false);
    return;
  }
  const Json& hello = *message;
  c.name = first_chars(text_or(hello, "name", "client"), NAME_MAX_CHARS);
  c.record.name = c.name;
  c.record.machine = first_chars(text_or(hello, "machine", ""), MACHINE_MAX_CHARS);
  c.installation = first_chars(text_or(hello, "installation", ""), INSTALLATION_MAX_CHARS);
  c.kind = text_or(hello, "client_kind", "desktop");
  c.version = text_or(hello, "app_version", "?");
  // A collaborator that stamps its commands answers our clock probes; others never see one.
  c.clock_probes = peer::boolean(hello, CLOCK_MESSAGE).value_or(false);

  HelloProof proof = config_.gate->judge(hello, c.address, claim_of(c));
  if (proof.kind == HelloProof::Kind::Throttled) {
    // Someone behind that address guessed the code: this says nothing of the peer.
    if (tally_.note(TALLY_THROTTLED, tally_peer(c))) {
      spdlog::info("[cowork] appairage de « {} » refusé pour l'instant : adresse {} bloquée après des codes faux",
                   log_text(c.name), c.address);
    }
    refuse(c, Json{{"type", "denied"}, {"reason", THROTTLED_DENIED_REASON}});
    return;
  }
  if (proof.kind == HelloProof::Kind::Refused) {
    if (tally_.note(TALLY_UNPROVEN, tally_peer(c))) {
      spdlog::info("[cowork] connexion de « {} » ({}) refusée : ni code de session ni jeton valable", log_text(c.name),
                   c.address);
    }
    refuse(c, Json{{"type", "denied"}, {"reason", PAIRING_DENIED_REASON}});
    return;
  }
  // A token names the machine it was given to: a hello cannot borrow another's level.
  if (proof.kind == HelloProof::Kind::Token) c.record.machine = first_chars(proof.machine, MACHINE_MAX_CHARS);
  c.code_proof = proof.kind == HelloProof::Kind::Code;
  c.host_proof = std::move(proof.host_proof);
  c.grant_key = std::move(proof.grant_key);

  if (c.kind == "desktop" && c.version != config_.host_version) {
    refuse(c, Json{{"type", "denied"},
                   {"reason", "version_mismatch"},
                   {"host_version", config_.host_version},
                   {"client_version", c.version}});
    refused(c, "version:" + excerpt(c.version));
    return;
  }
  // Only a proven hello waits for the operator, and is counted while it does: what
  // has proven nothing cannot take the places a collaborator needs.
  if (!config_.gate->enter(c.address)) {
    if (tally_.note(TALLY_CROWDED, tally_peer(c))) {
      spdlog::warn("[cowork] « {} » ({}) : trop de connexions attendent l'opérateur, connexion fermée",
                   log_text(c.name), c.address);
    }
    close(c, QWebSocketProtocol::CloseCodePolicyViolated, false);
    return;
  }
  c.counted = true;
  begin_authorisation(c);
}

void CoworkHostWorker::begin_authorisation(Connection& c) {
  c.phase = Phase::Authorising;
  c.auth_key = authorisation_key(c.grant_key, c.installation, c.address, c.id);
  if (auto it = authorising_.find(c.auth_key); it != authorising_.end()) {
    // The same token or installation is being asked about already: this connection takes
    // that answer.
    it->second.waiting.push_back(c.id);
    return;
  }
  Authorisation& pending = authorising_[c.auth_key];
  pending.waiting.push_back(c.id);
  pending.slot = std::make_shared<CoworkResultSlot>();
  const std::string key = c.auth_key;
  CoworkResultSlotPtr slot = pending.slot;
  slot->arm(this, [this, key, weak = std::weak_ptr(slot)](Json value) {
    if (auto held = weak.lock()) finish_authorisation(key, held, std::move(value));
  });
  pending.timer = new QTimer(this);
  pending.timer->setSingleShot(true);
  QObject::connect(pending.timer, &QTimer::timeout, this,
                   [this, key, weak = std::weak_ptr(slot)] {
                     if (auto held = weak.lock()) finish_authorisation(key, held, std::nullopt);
                   });
  pending.timer->start(config_.timings.authorisation_timeout_ms);
  tell(&CoworkServer::authorize_requested, q(c.name), q(c.record.machine), slot, c.code_proof ? QString() : q(c.grant_key),
                                      q(c.address), q(c.installation));
}

void CoworkHostWorker::finish_authorisation(const std::string& key, const CoworkResultSlotPtr& slot,
                                            std::optional<Json> value) {
  auto it = authorising_.find(key);
  if (it == authorising_.end() || it->second.slot != slot) return;
  if (value && slot->was_cancelled()) return;
  slot->cancel();
  Authorisation pending = std::move(it->second);
  authorising_.erase(it);
  pending.timer->deleteLater();

  std::string level;
  if (value && value->is_string() && is_level(value->get<std::string>())) level = value->get<std::string>();
  for (std::uint64_t id : pending.waiting) {
    Connection* c = find(id);
    if (!c || c->closing || c->phase != Phase::Authorising) continue;
    if (level.empty()) {
      // No answer at all is no refusal: the machine is told it may ask again.
      refuse(*c, value ? Json{{"type", "denied"}} : Json{{"type", "denied"}, {"reason", UNANSWERED_DENIED_REASON}});
    } else {
      admit(*c, level);
    }
  }
}

void CoworkHostWorker::admit(Connection& c, const std::string& level) {
  if (c.code_proof) {
    // The first grant after a code proof: the token the machine shows from now on,
    // and the host's own proof, sent once over the encrypted link.
    std::string token;
    try {
      token = config_.gate->issue_token(claim_of(c));
    } catch (const std::exception& e) {
      spdlog::error("[cowork] jeton impossible à créer : {}", e.what());
      refuse(c, Json{{"type", "denied"}});
      return;
    }
    c.grant_key = cowork_grant_key(token);
    c.paired_now = true;
    send_json(c, Json{{"type", "paired"}, {"token", std::move(token)}, {"host_proof", c.host_proof}});
    c.host_proof.clear();
  }
  if (c.counted) {
    config_.gate->leave(c.address);
    c.counted = false;
  }
  c.phase = Phase::Admitted;
  c.record.level = level;
  counters_->admitted.fetch_add(1, std::memory_order_relaxed);
  pairings_[c.grant_key].insert(c.id);
  invalidate_audio_devices_cache();
  spdlog::info("[cowork] {} admis au niveau {}", peer_label(c), level);
  replace_older(c);
  tell(&CoworkServer::client_connected, q(c.name), q(c.record.machine), q(level), c.id, q(c.grant_key), c.paired_now);
  request_snapshot(c);
  // Its first command is judged by a clock learned now, not one ping later.
  send_probe(c);
}

void CoworkHostWorker::send_probe(Connection& c) {
  if (c.phase != Phase::Admitted || c.closing || !c.clock_probes) return;
  // Only the newest probe's answer is taken: an older one's came back late anyway.
  c.probe_ms = now_ms();
  send_json(c, Json{{"type", CLOCK_MESSAGE}, {"host_ms", c.probe_ms}});
}

bool CoworkHostWorker::judge_age(Connection& c, const Json& message, const Json& op, Json& edit) {
  const std::string type = peer::text(op, "type").value_or("");
  const std::optional<std::int64_t> sent = peer::integer(message, "sent_ms");
  if (!sent || !op_in(TRANSPORT_OPS, type)) return true;
  // Before the first probe came back (one round trip after admission) the age is not
  // known: the command runs, as from a peer that sends no stamp.
  const std::optional<std::int64_t> age = c.clock.age_ms(*sent, now_ms());
  if (!age || *age <= COMMAND_LATE_MS) return true;
  // A clock that stood still shows here first: its next command is judged afresh.
  if (c.probe_ms < 0) send_probe(c);
  // Whether the pause toggle pauses or resumes, only the window knows: it judges it,
  // and names it.
  if (type == "toggle_pause_all") {
    if (!edit.is_object()) edit = Json::object();
    edit[LATE_MEMBER] = *age;
    return true;
  }
  const std::optional<EditNumber> number = edit.is_object() ? read_edit_number(edit) : std::nullopt;
  const bool starts = starts_something(type);
  if (c.late_lines++ < LATE_LINES_PER_PERIOD || tally_.note(TALLY_LATE, tally_peer(c))) {
    spdlog::warn("[cowork] {}", late_line(peer_label(c), type, *age, starts ? "non joué" : "exécuté (il arrête)"));
  }
  if (starts) {
    if (number) {
      Json answer = edit_answer(number->seq, false, late_reason(*age));
      answer[LATE_MEMBER] = *age;
      send_json(c, answer);
    }
    return false;
  }
  if (edit.is_object()) edit[LATE_MEMBER] = *age;
  return true;
}

void CoworkHostWorker::replace_older(const Connection& newest) {
  if (newest.grant_key.empty()) return;
  std::vector<std::uint64_t> older;
  for (const auto& [id, c] : connections_) {
    if (id != newest.id && !c.closing && c.phase == Phase::Admitted && c.grant_key == newest.grant_key) {
      older.push_back(id);
    }
  }
  for (std::uint64_t id : older) {
    Connection* c = find(id);
    if (!c) continue;
    // One connection per token: a machine back after a blip replaces the one the
    // host has not yet seen die, and no token holds more than one.
    spdlog::info("[cowork] {} : connexion remplacée par une plus récente du même appairage", peer_label(*c));
    QObject::disconnect(c->ws, nullptr, this, nullptr);
    close(*c, QWebSocketProtocol::CloseCodePolicyViolated, false);
    c->ws->flush();
    cleanup(id);
  }
}

void CoworkHostWorker::request_snapshot(Connection& c) {
  if (c.snapshot_pending) {
    c.resync_wanted = true;
    return;
  }
  c.snapshot_pending = true;
  c.last_snapshot_s = now_s();
  // One question to the window serves every connection that needs the show meanwhile.
  if (snapshot_request_) {
    snapshot_request_->waiting.push_back(c.id);
    return;
  }
  auto slot = std::make_shared<CoworkResultSlot>();
  slot->arm_snapshot(this, [this, weak = std::weak_ptr(slot)](std::shared_ptr<const Json> document, Json routing) {
    if (auto held = weak.lock()) finish_snapshot(held, std::move(document), std::move(routing));
  });
  auto* timer = new QTimer(this);
  timer->setSingleShot(true);
  QObject::connect(timer, &QTimer::timeout, this, [this, weak = std::weak_ptr(slot)] {
    if (auto held = weak.lock()) finish_snapshot(held, nullptr, Json());
  });
  timer->start(config_.timings.snapshot_timeout_ms);
  snapshot_request_ = SnapshotRequest{slot, timer, {c.id}};
  tell(&CoworkServer::snapshot_requested, slot);
}

namespace {

// The members of a "snapshot" message from "revision" to "media_lengths", as the
// whole message's dump writes them; nothing when `document` lacks what it needs.
std::optional<std::string> snapshot_members(const Json& document, bool masked) {
  if (!document.is_object() || !document.contains("revision") || !document.contains("cuelist")) return std::nullopt;
  std::string out;
  const auto add = [&](std::string_view key, const Json& fallback) {
    const auto it = document.find(key);
    const Json& value = it == document.end() ? fallback : *it;
    if (!out.empty()) out += ',';
    out += '"';
    out += key;
    out += "\":";
    out += (masked && holds_credentials(value) ? masked_credentials(value) : value).dump(-1, ' ', true);
  };
  add("revision", nullptr);
  add("cuelist", nullptr);
  add("cuelists", Json::object());
  add("main_cuelist_id", "");
  add("active_cuelist_id", nullptr);
  // The lengths no cue record carries, when the window gave them; a reader that knows
  // nothing of them passes over them.
  if (const auto lengths = document.find("media_lengths"); lengths != document.end() && lengths->is_object()) {
    add("media_lengths", Json::object());
  }
  return out;
}

// The revision a snapshot document holds; -1 when it names none.
qint64 snapshot_revision(const Json& document) {
  const auto it = document.find("revision");
  return it != document.end() && it->is_number_integer() ? it->get<qint64>() : -1;
}

}  // namespace

const std::string* CoworkHostWorker::served_members(const std::shared_ptr<const Json>& document, bool masked) {
  if (!document) return nullptr;
  if (document != served_.document) {
    // Texts of one document at a time: the window hands the same one until the show changes.
    served_ = ServedSnapshot{};
    served_.document = document;
    served_.plain = snapshot_members(*document, false);
    served_.credentials = served_.plain && holds_credentials(*document);
  }
  if (!masked || !served_.credentials) return served_.plain ? &*served_.plain : nullptr;
  if (!served_.masked) served_.masked = snapshot_members(*document, true);
  return served_.masked ? &*served_.masked : nullptr;
}

void CoworkHostWorker::finish_snapshot(const CoworkResultSlotPtr& slot, std::shared_ptr<const Json> document,
                                       Json routing) {
  if (!snapshot_request_ || snapshot_request_->slot != slot) return;
  if (document && slot->was_cancelled()) return;
  slot->cancel();
  SnapshotRequest request = std::move(*snapshot_request_);
  snapshot_request_.reset();
  request.timer->deleteLater();
  const std::string plain_routing = routing.dump(-1, ' ', true);
  std::optional<std::string> masked_routing;
  for (std::uint64_t id : request.waiting) {
    Connection* c = find(id);
    if (!c || c->closing || !c->snapshot_pending) continue;
    c->snapshot_pending = false;
    const auto held = std::exchange(c->held_ops, {});
    // The level at sending time: one changed while the snapshot was gathered counts.
    const bool masked = c->record.level != PERM_EDIT;
    const std::string* members = served_members(document, masked);
    if (!members) {
      // No snapshot in time: the collaborator cannot follow, so it goes.
      spdlog::warn("[cowork] instantané non obtenu pour {}, connexion fermée", peer_label(*c));
      close(*c, QWebSocketProtocol::CloseCodeBadOperation, false);
      continue;
    }
    if (masked && !masked_routing) {
      masked_routing = holds_credentials(routing) ? masked_credentials(routing).dump(-1, ' ', true) : plain_routing;
    }
    std::string text = "{\"type\":\"snapshot\",\"v\":" + std::to_string(PROTO_VERSION) + ",";
    text.reserve(text.size() + members->size() + plain_routing.size() + 64);
    text += *members;
    text += ",\"routing\":";
    text += masked ? *masked_routing : plain_routing;
    text += ",\"level\":";
    text += Json(c->record.level).dump(-1, ' ', true);
    text += '}';
    // What a reading collaborator takes in at once: the send queue's bound leaves room for it.
    c->snapshot_bytes = static_cast<qint64>(text.size());
    send(*c, QString::fromStdString(text));
    // What was published meanwhile and is newer than the document, in order.
    const qint64 holds = snapshot_revision(*document);
    for (const auto& [revision, op, masked_op] : held) {
      if (revision > holds) send(*c, masked_op && masked ? *masked_op : *op);
    }
    c->last_snapshot_s = now_s();
    pump_resync(*c);
  }
}

void CoworkHostWorker::pump_resync(Connection& c) {
  if (!c.resync_wanted || c.snapshot_pending || c.closing) return;
  const double wait_s = config_.timings.resync_interval_s - (now_s() - c.last_snapshot_s);
  if (wait_s <= 0) {
    c.resync_wanted = false;
    request_snapshot(c);
    return;
  }
  if (!c.resync_timer) {
    c.resync_timer = new QTimer(c.ws);
    c.resync_timer->setSingleShot(true);
    const std::uint64_t id = c.id;
    QObject::connect(c.resync_timer, &QTimer::timeout, this, [this, id] {
      if (Connection* late = find(id)) pump_resync(*late);
    });
  }
  if (!c.resync_timer->isActive()) c.resync_timer->start(std::max(10, static_cast<int>(std::ceil(wait_s * 1000))));
}

void CoworkHostWorker::on_admitted_message(Connection& c, const Json& message) {
  if (!message.is_object()) return;
  const std::string kind = peer::text(message, "type").value_or("");
  const std::string& level = c.record.level;
  const QString name = q(c.name);
  const auto carried = [](const Json* record, std::string_view key) {
    return record ? peer::text(*record, key).value_or("") : std::string{};
  };

  if (kind == "op" || kind == "routing_op") {
    const Json* op = peer::object(message, "op");
    if (!op) return;
    const Json* edit = kind == "op" ? peer::object(message, "edit") : nullptr;
    if (peer_message_allowed(message, level)) {
      if (kind == "op") {
        Json numbered = edit ? *edit : Json();
        if (!judge_age(c, message, *op, numbered)) return;
        tell(&CoworkServer::remote_op, *op, name, c.id, std::move(numbered));
      } else {
        tell(&CoworkServer::routing_op_received, *op, name, c.id);
      }
    } else {
      refused(c, (kind == "op" ? "" : "routing:") + excerpt(carried(op, "type")));
      // A numbered edit waits for its answer on the client: it gets one.
      if (const std::optional<EditNumber> number = edit ? read_edit_number(*edit) : std::nullopt) {
        send_json(c, edit_answer(number->seq, false, "niveau d'accès insuffisant"));
      }
      // Its window shows the edit as made: told, it shows the host's values again.
      if (kind == "routing_op") {
        send_json(c, routing_refusal(*op, level == PERM_EDIT ? "type d'opération inconnu" : ROUTING_LEVEL_REFUSAL));
      }
    }
  } else if (kind == "surface_cmd" || kind == "console_cmd" || kind == "seek_cmd") {
    const Json* cmd = peer::object(message, "cmd");
    if (!cmd) return;
    if (peer_message_allowed(message, level)) {
      if (kind == "surface_cmd") {
        tell(&CoworkServer::surface_cmd_received, *cmd, name);
      } else if (kind == "console_cmd") {
        tell(&CoworkServer::console_cmd_received, *cmd, name);
      } else {
        tell(&CoworkServer::seek_cmd_received, *cmd, name);
      }
    } else if (kind == "surface_cmd") {
      refused(c, "mire:" + excerpt(carried(cmd, "type")));
    } else {
      refused(c, (kind == "console_cmd" ? "console:" : "seek:") + excerpt(carried(cmd, "kind")));
    }
  } else if (kind == "console_state") {
    const Json* open_value = peer::member(message, "open");
    const bool open = open_value && truth(*open_value);
    if (open != c.record.console_open) {
      counters_->consoles_open.fetch_add(open ? 1 : -1, std::memory_order_relaxed);
      c.record.console_open = open;
    }
  } else if (kind == CLOCK_MESSAGE) {
    const std::optional<std::int64_t> probe = peer::integer(message, "host_ms");
    const std::optional<std::int64_t> peer_ms = peer::integer(message, "client_ms");
    if (probe && peer_ms && c.probe_ms >= 0 && *probe == c.probe_ms) {
      c.clock.add(c.probe_ms, *peer_ms, now_ms());
      c.probe_ms = -1;
    }
  } else if (kind == "resync") {
    c.resync_wanted = true;
    pump_resync(c);
  } else if (kind == "asset_request") {
    const std::string asset_kind = first_chars(peer::text(message, "kind").value_or(""), ASSET_KIND_MAX_CHARS);
    const std::string path = first_chars(peer::text(message, "path").value_or(""), ASSET_PATH_MAX_CHARS);
    // Refused silently: a repetition is no rights problem to show the operator.
    if (!asset_autorise(c.record, asset_kind, path, now_s())) return;
    tell(&CoworkServer::asset_requested, Json{{"kind", asset_kind}, {"path", path}});
  }
}

void CoworkHostWorker::broadcast(const std::shared_ptr<const QString>& text, bool consoles_only,
                                 const std::shared_ptr<const QString>& masked) {
  for (auto& [id, c] : connections_) {
    if (link_->stopping.load(std::memory_order_relaxed)) return;  // the shutdown waits behind
    if (c.phase != Phase::Admitted || c.closing || (consoles_only && !c.record.console_open)) continue;
    send(c, masked && c.record.level != PERM_EDIT ? *masked : *text);
  }
}

void CoworkHostWorker::broadcast_op(qint64 revision, const std::shared_ptr<const QString>& text,
                                    const std::shared_ptr<const QString>& masked) {
  for (auto& [id, c] : connections_) {
    if (link_->stopping.load(std::memory_order_relaxed)) return;  // the shutdown waits behind
    if (c.phase != Phase::Admitted || c.closing) continue;
    if (c.snapshot_pending) {
      c.held_ops.emplace_back(revision, text, masked);
      continue;
    }
    send(c, masked && c.record.level != PERM_EDIT ? *masked : *text);
  }
}

void CoworkHostWorker::send_to(std::uint64_t id, const std::shared_ptr<const QString>& text) {
  Connection* c = find(id);
  if (c && c->phase == Phase::Admitted) send(*c, *text);
}

void CoworkHostWorker::change_level(const std::string& key, const std::string& level) {
  auto it = pairings_.find(key);
  if (it == pairings_.end()) return;
  bool changed = false;
  const QString message = serialise(Json{{"type", "level"}, {"level", level}});
  for (std::uint64_t id : it->second) {
    Connection* c = find(id);
    if (!c || c->phase != Phase::Admitted) continue;
    const bool raised_to_edit = level == PERM_EDIT && c->record.level != PERM_EDIT;
    c->record.level = level;
    changed = true;
    send(*c, message);
    // Its replica holds only the masked credentials: the whole show, as an edit
    // collaborator sees it.
    if (raised_to_edit) {
      c->resync_wanted = true;
      pump_resync(*c);
    }
  }
  if (changed) tell(&CoworkServer::client_level_changed, q(key), q(level));
}

void CoworkHostWorker::close_pairing(const std::string& key) {
  std::vector<std::uint64_t> ids;
  for (const auto& [id, c] : connections_) {
    if (c.phase != Phase::Hello && !key.empty() && c.grant_key == key) ids.push_back(id);
  }
  for (std::uint64_t id : ids) {
    Connection* c = find(id);
    if (!c) continue;
    // Ended here rather than on the peer's answer: the operator sees it gone at once.
    QObject::disconnect(c->ws, nullptr, this, nullptr);
    close(*c, QWebSocketProtocol::CloseCodePolicyViolated, false);
    c->ws->flush();
    cleanup(id);
  }
  // A question left with no one waiting for its answer is withdrawn.
  for (auto it = authorising_.begin(); it != authorising_.end();) {
    const auto& waiting = it->second.waiting;
    const bool awaited = std::any_of(waiting.begin(), waiting.end(), [this](std::uint64_t id) {
      const Connection* c = find(id);
      return c && !c->closing && c->phase == Phase::Authorising;
    });
    if (awaited) {
      ++it;
      continue;
    }
    it->second.slot->cancel();
    it->second.timer->deleteLater();
    it = authorising_.erase(it);
  }
  if (!ids.empty()) spdlog::info("[cowork] appairage révoqué : {} connexion(s) fermée(s)", ids.size());
}

void CoworkHostWorker::send(Connection& c, const QString& text) {
  if (c.closing) return;
  if (queued_bytes(c) == 0) c.last_drain_ms = now_ms();
  c.ws->sendTextMessage(text);
  if (queued_bytes(c) > config_.timings.send_queue_max_bytes + c.snapshot_bytes) {
    spdlog::warn("[cowork] {} ne lit plus : file d'envoi pleine, connexion fermée", peer_label(c));
    close(c, QWebSocketProtocol::CloseCodePolicyViolated, true);
  }
}

qint64 CoworkHostWorker::queued_bytes(const Connection& c) const {
  // TLS encrypts at once: what waits is mostly in the socket's encrypted buffer.
  return c.ws->bytesToWrite() + (c.tls ? c.tls->encryptedBytesToWrite() : 0);
}

void CoworkHostWorker::send_json(Connection& c, const Json& message) { send(c, serialise(message)); }

void CoworkHostWorker::refuse(Connection& c, const Json& denied) {
  send_json(c, denied);
  close(c, QWebSocketProtocol::CloseCodeNormal, false);
}

void CoworkHostWorker::close(Connection& c, int code, bool abort) {
  if (c.closing) return;
  c.closing = true;
  if (abort) {
    // A close frame would queue behind what the peer does not read.
    if (code != 0) c.ws->close(static_cast<QWebSocketProtocol::CloseCode>(code));
    c.ws->abort();
  } else {
    c.ws->close(static_cast<QWebSocketProtocol::CloseCode>(code));
  }
}

void CoworkHostWorker::cleanup(std::uint64_t id) {
  auto it = connections_.find(id);
  if (it == connections_.end()) return;
  Connection& c = it->second;
  log_refusals(c);
  if (c.counted) config_.gate->leave(c.address);
  if (c.ticket != 0) door_->forget(c.ticket);
  const bool admitted = c.phase == Phase::Admitted;
  if (admitted) {
    counters_->admitted.fetch_sub(1, std::memory_order_relaxed);
    if (c.record.console_open) counters_->consoles_open.fetch_sub(1, std::memory_order_relaxed);
    if (auto m = pairings_.find(c.grant_key); m != pairings_.end()) m->second.erase(id);
  }
  const QString name = q(c.name);
  const QString machine = q(c.record.machine);
  QObject::disconnect(c.ws, nullptr, this, nullptr);
  c.ws->deleteLater();
  connections_.erase(it);
  if (admitted) tell(&CoworkServer::client_disconnected, name, machine, id);
}

void CoworkHostWorker::refused(Connection& c, const std::string& detail) {
  auto it = c.refusals.find(detail);
  if (it == c.refusals.end() && c.refusals.size() < REFUSAL_LINES_MAX) {
    c.refusals.emplace(detail, 1);
    spdlog::info("[cowork] {} : {} refusé (permission)", peer_label(c), detail);
    tell(&CoworkServer::op_denied, q(c.name), q(detail));
    return;
  }
  if (it != c.refusals.end()) ++it->second;
  ++c.refusals_unshown;
}

void CoworkHostWorker::log_refusals(Connection& c) {
  if (c.refusals_unshown == 0) return;
  spdlog::info("[cowork] {} : {} autre(s) refus", peer_label(c), c.refusals_unshown);
  c.refusals_unshown = 0;
}

std::string CoworkHostWorker::peer_label(const Connection& c) { return "« " + log_text(c.name) + " »"; }

std::string CoworkHostWorker::tally_peer(const Connection& c) {
  // Before its hello is judged, a connection is only its address: the name it claims
  // proves nothing, and would let each hello count apart.
  if (c.phase == Phase::Hello) return c.address;
  return peer_label(c) + " (" + c.address + ")";
}

void CoworkHostWorker::flush_tally() {
  tally_.flush([](std::string_view kind, const std::string& peer, std::uint64_t count) {
    spdlog::info("[cowork] {} : {} autre(s) {}", peer.empty() ? std::string("autres machines") : peer, count, kind);
  });
}

void CoworkHostWorker::tick_ping() {
  flush_tally();
  for (auto& [id, c] : connections_) {
    log_refusals(c);
    c.late_lines = 0;
    send_probe(c);
    if (c.closing || c.awaiting_pong) continue;
    c.awaiting_pong = true;
    c.ping_sent_ms = now_ms();
    c.ws->ping();
  }
}

void CoworkHostWorker::tick_watch() {
  const std::int64_t now = now_ms();
  std::vector<std::pair<std::uint64_t, int>> ended;
  for (auto& [id, c] : connections_) {
    if (c.closing) continue;
    if (c.awaiting_pong && now - std::max(c.ping_sent_ms, c.heard_ms) > config_.timings.pong_timeout_ms) {
      // What the client sent and this thread, held elsewhere, has not read yet: it speaks.
      if (peer_bytes_unread(c.tls)) {
        c.awaiting_pong = false;
        continue;
      }
      ended.emplace_back(id, QWebSocketProtocol::CloseCodeBadOperation);
    } else if (queued_bytes(c) > 0 && now - c.last_drain_ms > config_.timings.send_drain_timeout_ms) {
      ended.emplace_back(id, QWebSocketProtocol::CloseCodePolicyViolated);
    }
  }
  for (auto [id, code] : ended) {
    if (Connection* c = find(id)) {
      spdlog::warn("[cowork] {} ne répond plus, connexion fermée ({})", peer_label(*c), code);
      close(*c, code, true);
    }
  }
}

}  // namespace tvx
