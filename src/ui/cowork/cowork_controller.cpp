/*
 * Runs a coworking session in which this machine either hosts the show over the network or joins
 * another machine's. A start call ends an active session, builds the link with its host or client
 * side, connects the signals under link_context_, then starts the link. On the host, incoming
 * operations go to host_side_ and access requests to authorisation_. On the client, the host's
 * snapshots and operations go to client_side_, while local records are forwarded to the host.
 * stop_cowork takes either role down in an order that keeps late signals away from destroyed
 * objects, and changes_ tells listeners to read the state again.
 */
#include "ui/cowork/cowork_controller.h"

#include <QAbstractButton>
#include <QHostInfo>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <exception>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include <spdlog/spdlog.h>

#include "audio/players/audio_engine.h"
#include "core/models/cue.h"
#include "core/secret_store.h"
#include "core/settings.h"
#include "core/version.h"
#include "cowork/discovery.h"
#include "cowork/host_identity.h"
#include "cowork/inventory.h"
#include "cowork/known_hosts.h"
#include "cowork/levels.h"
#include "cowork/pairing.h"
#include "cowork/pairing_gate.h"
#include "cowork/peer_json.h"
#include "cowork/routing_ops.h"
#include "cowork/usage.h"
#include "cowork/vocabulary.h"
#include "i18n/i18n.h"
#include "session/show_prompts.h"
#include "session/show_records.h"
#include "session/show_session.h"
#include "ui/cowork/cowork_client_side.h"
#include "ui/cowork/cowork_host_side.h"
#include "ui/cowork/cowork_peers_dialog.h"
#include "ui/cowork/cowork_session_dialog.h"
#include "ui/cowork/message_box_prompt.h"

namespace tvx::ui {

namespace {

// The size is passed along because a string_view need not end in a null character.
QString q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

// Seconds on a clock that never goes back, handed to the pairing gate as its time source. The
// value has no calendar meaning: only the difference between two readings does.
double monotonic_s() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The code shown to the operator: "ABCD-EFGH-JKMN".
std::string shown_code(const std::string& normalised) {
  // A code of another length, the empty one included, comes back as it is. The slices below start
  // at 4 and 8, and substr throws when its start lies past the end.
  if (normalised.size() != SESSION_CODE_LENGTH) return normalised;
  return normalised.substr(0, 4) + "-" + normalised.substr(4, 4) + "-" + normalised.substr(8, 4);
}

// A text member of a record of ours; empty when absent.
std::string text_or_empty(const Json& record, std::string_view key) {
  return peer::text(record, key).value_or(std::string());
}

}  // namespace

// Puts an operation into a short phrase for the status line and the log. A name may have been
// typed on another machine, so it goes through plain_peer_text before it is inserted. A type
// without a phrase of its own falls through to the last line.
QString CoworkController::edit_label(const Json& op) const {
  const std::string type = text_or_empty(op, "type");
  // The cue's name as the operator knows it: in the record, else in the shown list.
  const auto cue_name = [this](const Json* record, const std::string& id) {
    // The record comes first because it holds the name the edit itself gives. An update that
    // leaves the name alone has none there, so the cue list is asked next, and the bare id is the
    // last resort.
    if (record && record->is_object()) {
      if (const std::string name = text_or_empty(*record, "name"); !name.empty()) return q(name);
    }
    // There may be no cue list, and the cue may be gone from it: both cases end at the id.
    if (const CueListPtr& list = session_.cuelist()) {
      if (const CuePtr cue = list->get_by_id(id); cue && !cue->name.empty()) return q(cue->name);
    }
    return q(id);
  };
  // Gives a pointer into op, null when the member is absent, so it must not be kept longer than
  // op.
  const auto member = [&op](const char* key) -> const Json* {
    const auto it = op.find(key);
    return it == op.end() ? nullptr : &*it;
  };
  if (type == "update_cue") {
    return i18n::tr("modification de « {nom} »")
        .replace(QStringLiteral("{nom}"), plain_peer_text(cue_name(member("data"), text_or_empty(op, "cue_id"))));
  }
  if (type == "add_cue") {
    const Json* cue = member("cue");
    return i18n::tr("ajout de « {nom} »")
        .replace(QStringLiteral("{nom}"), plain_peer_text(cue_name(cue, cue ? text_or_empty(*cue, "id") : "")));
  }
  if (type == "remove_cues") {
    // Ids that are not strings are skipped. The names are joined first and cleaned once as a
    // whole: two cues named Intro and Rain give "Intro, Rain" between the quotes.
    QStringList names;
    if (const Json* ids = member("cue_ids"); ids && ids->is_array()) {
      for (const Json& id : *ids) {
        if (id.is_string()) names << cue_name(nullptr, id.get<std::string>());
      }
    }
    return i18n::tr("suppression de « {nom} »")
        .replace(QStringLiteral("{nom}"), plain_peer_text(names.join(QStringLiteral(", "))));
  }
  // An operation of type "go", for example, is shown as "opération go".
  return i18n::tr("opération {type}").replace(QStringLiteral("{type}"), plain_peer_text(q(type)));
}

// Builds the parts that live as long as the controller: grants, authorisation and known hosts. The
// link objects come and go with a session, so the hooks below look at server_ when they are called
// instead of capturing it.
CoworkController::CoworkController(ShowSession& session, CoworkWindowInterface& window,
                                   CoworkControllerServices services)
    : session_(session), window_(window), services_(std::move(services)), grants_(session.settings()) {
  // Has to be filled in before the prompt is dereferenced for CoworkAuthorisation at the end of
  // this constructor.
  if (!services_.authorisation) services_.authorisation = std::make_shared<MessageBoxAuthorisationPrompt>();
  CoworkAuthorisation::Hooks hooks;
  hooks.parent = [this] { return window_.widget(); };
  hooks.status = [this](const QString& text) { status(text); };
  hooks.peers_changed = [this] { refresh_peers_dialog(); };
  // Without a running server there is no connection whose level could change, so the call does
  // nothing.
  hooks.set_level = [this](const QString& key, const QString& level) {
    if (server_) server_->set_client_level(key, level);
  };
  hooks.revoke_pairing = [this](const QString& key) {
    // A running server closes the pairing's connections too.
    if (server_) {
      server_->revoke_pairing(key);
    } else if (HostTokens* tokens = host_tokens()) {
      // With no session open the stored pairing can still be revoked, straight in the token store.
      // If the store cannot be read, nothing happens.
      tokens->revoke(key.toStdString());
    }
  };
  // Finds the name by walking the stored pairings. An unknown key and an unreadable store both
  // give a null string.
  hooks.paired_name = [this](const QString& key) {
    if (HostTokens* tokens = host_tokens()) {
      for (const PairedMachine& pairing : tokens->list()) {
        if (q(pairing.key) == key) return q(pairing.name);
      }
    }
    return QString();
  };
  hooks.sweep_ms = services_.question_sweep_ms;
  authorisation_ = std::make_unique<CoworkAuthorisation>(grants_, *services_.authorisation, std::move(hooks));
  known_hosts_ = std::make_unique<KnownHosts>(session.settings());
}

CoworkController::~CoworkController() {
  // The session dialog follows this object's changes: it goes first.
  if (session_dialog_) delete session_dialog_.data();
  // Questions first: an answer must never reach a server that is gone.
  authorisation_->reset();
  // Must be set before the call below: it makes stop_cowork return once the links are down, before
  // it reaches for the window, its panels or the listeners.
  stop_threads_quietly_ = true;
  stop_cowork();
  if (peers_dialog_) delete peers_dialog_.data();
  if (routing_dialog_) delete routing_dialog_.data();
}

QString CoworkController::env(const char* name) const {
  // A supplied lookup replaces the process environment entirely. Qt returns a null string for a
  // variable that is not set, and start_from_environment relies on that to tell unset from empty.
  if (services_.environment) return services_.environment(name);
  return qEnvironmentVariable(name);
}

void CoworkController::status(const QString& text) { session_.status(text, 0); }

// ---- host ---------------------------------------------------------------------------

const HostIdentity* CoworkController::identity() {
  // Loaded on first use and kept across sessions. A failed load leaves identity_ null, so the next
  // attempt to host tries again.
  if (identity_) return identity_.get();
  try {
    std::shared_ptr<SecretStore> secrets =
        services_.secrets ? services_.secrets() : make_user_secret_store(session_.settings().paths().app_data);
    // Turned into an exception so that a missing store and a failed load share one path: log,
    // status line, null result.
    if (!secrets) throw std::runtime_error("aucun coffre de secrets");
    identity_ = std::make_unique<HostIdentity>(HostIdentity::load_or_create(session_.settings().paths().app_data, *secrets));
  } catch (const std::exception& e) {
    spdlog::error("[cowork] identité de l'hôte indisponible : {}", e.what());
    status(i18n::tr("Coworking : identité de l'hôte indisponible (%1)").arg(QString::fromUtf8(e.what())));
    return nullptr;
  }
  return identity_.get();
}

// Returns true once the server has been told to start, not once it listens: the port in use or a
// failure comes later through the started and error signals. False means that the identity, the
// pairing store, the code or the gate could not be prepared. An earlier session has already been
// stopped by then.
bool CoworkController::start_cowork_host(std::optional<int> port, const QString& session_name,
                                         const QString& listen_address) {
  if (cowork_active()) stop_cowork();
  // An absent port and port 0 both mean the default: nullopt gives COWORK_PORT, 0 gives
  // COWORK_PORT, 5000 gives 5000.
  const int chosen_port = port && *port != 0 ? *port : COWORK_PORT;
  const HostIdentity* id = identity();
  if (!id) return false;
  try {
    // A code given by the environment is used again at each start of hosting. Otherwise a new one
    // is made here and put in normalised form, the form the gate is built with.
    code_ = code_from_environment_.empty() ? normalise_session_code(make_session_code()) : code_from_environment_;
    // This call is also what loads host_tokens_, so it has to come before the gate, which is given
    // that same shared store.
    if (!host_tokens()) throw std::runtime_error("machines appairées illisibles");
    gate_ = std::make_shared<PairingHandshakeGate>(code_, id->fingerprint(), host_tokens_, &monotonic_s);
  } catch (const std::exception& e) {
    spdlog::error("[cowork] session impossible à préparer : {}", e.what());
    status(i18n::tr("Coworking : %1").arg(QString::fromUtf8(e.what())));
    return false;
  }
  CoworkServerConfig config;
  config.address = listen_address;
  config.port = static_cast<quint16>(chosen_port);
  config.certificate_pem = id->certificate_pem();
  config.private_key_pem = id->private_key_pem();
  config.host_version = std::string(VERSION);
  config.gate = gate_;
  config.timings = services_.server_timings;
  // Receiver of the connections made in wire_host. Destroying this one object cuts them together,
  // so it must exist before the wiring and be new for each session.
  link_context_ = std::make_unique<QObject>();
  listening_ = HostListening{chosen_port, 0, {}, session_name, listen_address};
  // A copy of what was asked for. The started and error handlers change listening_ alone, and
  // stop_cowork leaves this copy in place.
  last_host_ = listening_;
  // Created before the host side, which is built on a reference to it and must therefore be
  // destroyed first.
  server_ = std::make_unique<CoworkServer>(std::move(config));
  CoworkHostHooks host_hooks;
  // Routing operations that the host side has applied are passed on to the window.
  host_hooks.routing_applied = [this](const Json& op) { window_.cowork_routing_applied(op); };
  host_hooks.patterns = services_.test_patterns;
  host_side_ = std::make_unique<CoworkHostSide>(session_, *server_, std::move(host_hooks));
  // Comes before the wiring, so that a question left from earlier cannot be mixed with those of
  // the new server.
  authorisation_->reset();
  // Wired before start, so that no signal of the server is emitted without a handler.
  wire_host(*server_);
  server_->start();
  host_side_->start_publishing();

  // The announcement is optional. If it fails, the session goes on without it and the failure is
  // only logged.
  if (services_.announce) {
    try {
      // Announced on the card the server listens on.
      const QString card = listen_address.isEmpty() ? q(lan_ip().value_or("127.0.0.1")) : listen_address;
      advertiser_ = std::make_unique<CoworkAdvertiser>(session_name, chosen_port, card);
      advertiser_->start();
    } catch (const std::exception& e) {
      spdlog::warn("[cowork] annonce de la session impossible : {}", e.what());
      advertiser_.reset();
    }
  }
  _noter_coworking();
  // Hosting: the show stays this window's, and every change of it is published.
  role_hook_ = session_.role().set({[] { return false; }, [] { return true; }, {}, {}});
  // A button still there is kept. stop_cowork removes it and clears the pointer, which lets the
  // next session add it again.
  if (!peers_btn_) {
    peers_btn_ = window_.add_transport_button(i18n::tr("👥 Collaborateurs"), i18n::tr("Clients connectés et niveaux d'accès"),
                                              [this] { _show_cowork_peers(); });
  }
  // Listeners hear of the session here although the server may not listen yet. The started or
  // error handler notifies them again with the outcome.
  changes_.notify();
  return true;
}

// Connects the server to the host side and to the authorisation. The lambdas hold a plain pointer
// to the host side, which works because stop_cowork destroys the context, and the connections with
// it, before host_side_. start_cowork_host must have created both before this call.
void CoworkController::wire_host(CoworkServer& server) {
  QObject* context = link_context_.get();
  CoworkHostSide* host = host_side_.get();
  connect(&server, &CoworkServer::snapshot_requested, context,
          [host](const CoworkResultSlotPtr& slot) { host->_on_cowork_snapshot_requested(slot); });
  connect(&server, &CoworkServer::routing_requested, context,
          [host](const CoworkResultSlotPtr& slot) { host->on_routing_requested(slot); });
  connect(&server, &CoworkServer::remote_op, context,
          [host](const Json& op, const QString& name, quint64 connection, const Json& edit) {
            host->_on_cowork_remote_op(op, name, connection, edit);
          });
  // The handler takes the connection before the name, the reverse of the signal's order.
  connect(&server, &CoworkServer::routing_op_received, context,
          [host](const Json& op, const QString& name, quint64 connection) {
            host->_on_cowork_routing_op(op, connection, name);
          });
  connect(&server, &CoworkServer::surface_cmd_received, context,
          [host](const Json& cmd, const QString& name) { host->_on_cowork_surface_cmd(cmd, name); });
  connect(&server, &CoworkServer::console_cmd_received, context,
          [host](const Json& cmd) { host->_on_cowork_console_cmd(cmd); });
  connect(&server, &CoworkServer::seek_cmd_received, context,
          [host](const Json& cmd, const QString& name) { host->_on_cowork_seek_cmd(cmd, name); });
  connect(&server, &CoworkServer::asset_requested, context,
          [host](const Json& request) { host->_on_cowork_asset_request(request); });
  // The slot carries the answer back to the server, so the decision may come after this handler
  // has returned. That is why open questions are reset before the server goes.
  connect(&server, &CoworkServer::authorize_requested, context,
          [this](const QString& name, const QString& machine, const CoworkResultSlotPtr& slot, const QString& key,
                 const QString& address, const QString& installation) {
            authorisation_->on_authorize(name, machine, slot, key, address, installation);
          });
  connect(&server, &CoworkServer::op_denied, context, [this](const QString& name, const QString& op_type) {
    // Both values go into one arg call, which fills the two places in a single pass. With chained
    // calls, a "%2" inside the first value would be taken for a place to fill.
    status(i18n::tr("Coworking : action '%1' refusée pour %2 (permission)").arg(op_type, plain_peer_text(name)));
  });
  // The port reported by the server replaces the one asked for. Clearing the failure makes
  // session_code show the code again.
  connect(&server, &CoworkServer::started, context, [this](const QString& address, int port) {
    listening_.port = port;
    listening_.failure.clear();
    status(i18n::tr("Coworking HÔTE : en écoute sur {adresse}:{port}")
               .replace(QStringLiteral("{adresse}"), address)
               .replace(QStringLiteral("{port}"), QString::number(port)));
    changes_.notify();
  });
  connect(&server, &CoworkServer::error, context, [this](const QString& reason) { on_host_failed(reason); });
  connect(&server, &CoworkServer::client_connected, context,
          [this](const QString& name, const QString& machine, const QString& level, quint64 connection,
                 const QString& key, bool paired_now) {
            authorisation_->on_connected(name, machine, level, connection, key, paired_now);
          });
  connect(&server, &CoworkServer::client_disconnected, context,
          [this](const QString& name, const QString& machine, quint64 connection) {
            authorisation_->on_disconnected(name, machine, connection);
          });
  connect(&server, &CoworkServer::client_level_changed, context,
          [this](const QString& key, const QString& level) { authorisation_->on_level(key, level); });
}

// The server object, the host side and the role hook stay until stop_cowork. What changes here is
// what others see: the announcement is withdrawn so that nobody is led to a port without a
// listener, and the stored reason makes session_code return nothing.
void CoworkController::on_host_failed(const QString& reason) {
  listening_.port = 0;
  listening_.failure = reason;
  if (advertiser_) {
    advertiser_->stop();
    advertiser_.reset();
  }
  status(i18n::tr("Serveur coworking arrêté : {raison}").replace(QStringLiteral("{raison}"), reason));
  changes_.notify();
}

// No code while nothing listens: a collaborator could not use it.
QString CoworkController::session_code() const {
  // The test covers both parts, server and no failure. The code can therefore be shown before the
  // started signal arrives.
  return server_ && listening_.failure.isEmpty() ? q(shown_code(code_)) : QString();
}

QString CoworkController::host_fingerprint() const {
  // identity_ outlives a session, so server_ is tested too: without it the fingerprint would still
  // be shown after hosting has ended.
  return server_ && identity_ ? q(fingerprint_short(identity_->fingerprint())) : QString();
}

// Replaces the code of the running server. If making one fails, code_ and the server both keep the
// old code. A code from the environment is left alone and serves again at the next start of
// hosting.
void CoworkController::renew_session_code() {
  if (!server_) return;
  try {
    code_ = normalise_session_code(make_session_code());
  } catch (const std::exception& e) {
    status(i18n::tr("Coworking : %1").arg(QString::fromUtf8(e.what())));
    return;
  }
  server_->set_session_code(code_);
  changes_.notify();
}

// Lists the LAN address first, the other local addresses without repeats, then loopback if it is
// not there yet. With LAN address A and local addresses A and B, the result is A, B, loopback.
// Without any network, loopback is still offered.
QStringList CoworkController::listen_addresses() const {
  QStringList out;
  const std::optional<std::string> lan = lan_ip();
  if (lan) out << q(*lan);
  for (const std::string& address : enumerate_local_ips()) {
    if (!out.contains(q(address))) out << q(address);
  }
  if (!out.contains(QStringLiteral("127.0.0.1"))) out << QStringLiteral("127.0.0.1");
  return out;
}

// The dialog is created on first use and then reused. Its requests go to authorisation_, not
// straight to the server, so a pairing without a connection can be handled as well.
void CoworkController::_show_cowork_peers() {
  if (!peers_dialog_) {
    peers_dialog_ = new CoworkPeersDialog(session_.prompts(), window_.widget());
    connect(peers_dialog_, &CoworkPeersDialog::level_changed, this,
            [this](const QString& key, const QString& level) { authorisation_->change_level(key, level); });
    connect(peers_dialog_, &CoworkPeersDialog::revoke_requested, this,
            [this](const QString& key) { authorisation_->revoke(key); });
  }
  // Shown before it is filled: refresh_peers_dialog skips a dialog that is not visible, so the
  // other order would leave old rows on screen.
  peers_dialog_->show();
  refresh_peers_dialog();
  peers_dialog_->raise();
  peers_dialog_->activateWindow();
}

// The dialog can outlive a session. Its handlers therefore read client_ and client_side_ when an
// edit comes in, and a later session is served by the same connections.
void CoworkController::_show_cowork_routing() {
  if (!routing_dialog_) {
    routing_dialog_ = new CoworkRoutingDialog(window_.widget(), services_.routing_dialog);
    // Without a client (the session ended) an edit goes nowhere.
    connect(routing_dialog_, &CoworkRoutingDialog::op_submitted, this, [this](const Json& op) {
      // Only what this edit changed: a field the host changed meanwhile stays the host's.
      if (client_) client_->send_routing_op(client_side_ ? routing_op_changes(op, client_side_->host_routing()) : op);
    });
    connect(routing_dialog_, &CoworkRoutingDialog::mire_cmd_submitted, this, [this](const Json& cmd) {
      if (client_) client_->send_surface_cmd(cmd);
    });
  }
  // Level and routing are both set again before showing, since routing that arrives while the
  // dialog is hidden is not passed to it. Without a client side it is given an empty object.
  routing_dialog_->set_access_level(client_level_);
  routing_dialog_->refresh(client_side_ ? client_side_->host_routing() : Json::object());
  routing_dialog_->show();
  routing_dialog_->raise();
  routing_dialog_->activateWindow();
}

// Builds the rows of the peers dialog: the live connections first, then the pairings that are not
// connected. With A and B paired and A connected, the result is A's live row, then B's stored one.
// Two connections under the same key give two rows.
std::vector<CoworkPeerRow> CoworkController::peer_rows() {
  std::vector<CoworkPeerRow> rows;
  std::set<QString> connected;
  std::map<QString, QString> addresses;
  // An unreadable store gives an empty list, so the connected peers are still shown. The list is
  // read once and serves both loops.
  const std::vector<PairedMachine> paired = host_tokens() ? host_tokens()->list() : std::vector<PairedMachine>{};
  for (const PairedMachine& pairing : paired) addresses[q(pairing.key)] = q(pairing.address);
  for (const auto& [connection, peer] : authorisation_->peers()) {
    // Indexing the map with an unknown key yields an empty string, so a peer without a stored
    // pairing simply shows no address. The last contact stays unset because the peer is connected
    // now.
    rows.push_back(CoworkPeerRow{connection, peer.name, peer.machine, peer.level, peer.grant_key,
                                 addresses[peer.grant_key], std::nullopt});
    connected.insert(peer.grant_key);
  }
  // Every other pairing too, so that a machine not seen for long can be revoked.
  for (const PairedMachine& pairing : paired) {
    const QString key = q(pairing.key);
    if (connected.count(key) != 0) continue;
    // Connection 0 stands for no live connection. The level comes from what is remembered for the
    // key, as there is no peer to ask.
    rows.push_back(CoworkPeerRow{0, q(pairing.name), q(pairing.machine), authorisation_->remembered_level(key), key,
                                 q(pairing.address), pairing.last_contact});
  }
  return rows;
}

void CoworkController::refresh_peers_dialog() {
  // A hidden dialog is not kept up to date: _show_cowork_peers fills it when it opens.
  if (!peers_dialog_ || !peers_dialog_->isVisible()) return;
  peers_dialog_->refresh(peer_rows());
}

// Loads the store of paired machines on first use and shares it with the gate. Returns null when
// it cannot be read, and a later call tries again, so callers must test the result.
HostTokens* CoworkController::host_tokens() {
  if (!host_tokens_) {
    try {
      host_tokens_ = std::make_shared<HostTokens>(session_.settings().paths().app_data);
    } catch (const std::exception& e) {
      spdlog::error("[cowork] machines appairées illisibles : {}", e.what());
      return nullptr;
    }
  }
  return host_tokens_.get();
}

// ---- client -------------------------------------------------------------------------

void CoworkController::start_cowork_client(const QString& host, std::optional<int> port,
                                           const QString& session_code) {
  // Host and client never run together: an active session of either kind is ended first.
  if (cowork_active()) stop_cowork();
  const int chosen_port = port && *port != 0 ? *port : COWORK_PORT;
  // A host that is empty or made of blanks means this same machine.
  const QString chosen_host = host.trimmed().isEmpty() ? QStringLiteral("127.0.0.1") : host.trimmed();
  CoworkClientConfig config;
  config.host = chosen_host;
  config.port = static_cast<quint16>(chosen_port);
  config.app_version = std::string(VERSION);
  config.session_code = session_code.toStdString();
  config.timings = services_.client_timings;
  link_context_ = std::make_unique<QObject>();
  // The client borrows known_hosts_, which the controller creates once and keeps for its whole
  // life.
  client_ = std::make_unique<CoworkClient>(std::move(config), known_hosts_.get());
  joined_host_ = QStringLiteral("%1:%2").arg(chosen_host).arg(chosen_port);
  // Nothing of an earlier session may show through: the fingerprint comes back with
  // host_identified, and the reason for the last end is forgotten.
  joined_fingerprint_.clear();
  session_end_.clear();
  // PERM_VIEW is assumed until the host reports the level it granted, so an edit above it is
  // refused in the meantime.
  client_level_ = QString::fromLatin1(PERM_VIEW.data(), static_cast<qsizetype>(PERM_VIEW.size()));
  if (routing_dialog_) routing_dialog_->set_access_level(client_level_);
  CoworkClient* link = client_.get();
  // Before the console's forwarder: a console already open is in remote mode by then.
  client_side_ = std::make_unique<CoworkClientSide>(session_, window_, *link);
  // Needs the client side created just above, and must come before start so that the first
  // snapshot finds its handlers.
  wire_client(*client_, chosen_host, chosen_port);

  AudioEngine::set_console_forward([link](const Json& command) { link->send_console_cmd(command); });
  if (InspectorPanelInterface* inspector = window_.inspector()) {
    // While joined, a seek in the inspector becomes a message to the host that carries the kind,
    // the cue and the time.
    inspector->set_seek_forward([link](const std::string& kind, const std::string& cue_id, double t) {
      link->send_seek_cmd(Json{{"kind", kind}, {"cue_id", cue_id}, {"t", t}});
    });
  }
  // Every local record goes to the host, which applies it and sends it back to all. One
  // the host would not take at the level it granted is not sent, and the bus answers
  // false: an edit made in place (the assistant's) is then put back, never left apart.
  // What the host would not take is refused here, before anything changes, and said.
  client_link_up_ = false;
  role_hook_ = session_.role().set({[] { return true; }, [] { return true; },
                                    [this](std::string_view op_type) { return client_refusal(op_type); },
                                    [this](std::string_view op_type) { return client_unavailable(op_type); }});
  forward_hook_ = session_.records().forward_to([link](const Json& op) {
    const auto type = op.find("type");
    // Read again for each record, so a level changed during the session counts from the next edit
    // on.
    const std::string level = link->level().toStdString();
    // A record without a text type is refused as well, since its permission could not be checked.
    if (type == op.end() || !type->is_string() || !op_allowed(type->get_ref<const std::string&>(), level)) {
      throw std::runtime_error("operation not allowed at level " + level);
    }
    // Full of edits the host has not answered: this one is put back and said.
    if (!link->send_op(op)) throw std::runtime_error("too many edits waiting for the host");
  });
  // Started after the role and forward hooks are in place: an edit made while the link is coming
  // up already meets the refusal rules.
  client_->start();
  _noter_coworking();
  window_.set_session_title(QStringLiteral("Torvaline  [client de %1]").arg(chosen_host));
  if (!routing_btn_) {
    routing_btn_ = window_.add_transport_button(i18n::tr("🖥 Routing distant"),
                                                i18n::tr("Configurer les surfaces vidéo de l'hôte"),
                                                [this] { _show_cowork_routing(); });
  }
  window_.set_client_restrictions(true);
  changes_.notify();
}

// Connects the client link to the replica, the status line and the session's end. The context must
// be destroyed before the replica and the client, whose plain pointer and reference the lambdas
// hold. stop_cowork does this.
void CoworkController::wire_client(CoworkClient& client, const QString& host, int port) {
  QObject* context = link_context_.get();
  CoworkClientSide* replica = client_side_.get();
  // Qt runs handlers in the order they were connected. This one precedes the handler that sets
  // client_link_up_, so edits are accepted only after the replica has handled the snapshot.
  connect(&client, &CoworkClient::snapshot_received, context,
          [replica](const CoworkSnapshotPtr& snapshot) { replica->_on_cowork_snapshot(snapshot); });
  connect(&client, &CoworkClient::op_received, context,
          [replica](const Json& op, qint64 revision) { replica->_on_cowork_op(op, revision); });
  connect(&client, &CoworkClient::runtime_received, context,
          [replica](const Json& state) { replica->_on_cowork_runtime(state); });
  connect(&client, &CoworkClient::routing_received, context, [this, replica](const Json& state) {
    replica->_on_cowork_routing(state);
    // A hidden editor is given the host's last routing when it opens.
    if (routing_dialog_ && routing_dialog_->isVisible()) routing_dialog_->refresh(replica->host_routing());
  });
  // A refusal matters to the routing editor alone. If it was never opened, there is nothing to
  // correct.
  connect(&client, &CoworkClient::routing_refused, context, [this](const QString& op_type, const QString& reason) {
    if (routing_dialog_) routing_dialog_->host_refused(op_type, plain_peer_text(reason));
  });
  connect(&client, &CoworkClient::console_received, context,
          [replica](const Json& state) { replica->_on_cowork_console(state); });
  connect(&client, &CoworkClient::asset_received, context,
          [replica](const Json& asset) { replica->_on_cowork_asset(asset); });
  // Host and port are captured by value, because this handler runs long after the references
  // passed to wire_client may have ended.
  connect(&client, &CoworkClient::connected, context,
          [this, host, port] { status(i18n::tr("Coworking CLIENT : connecté à %1:%2").arg(host).arg(port)); });
  // The replica is the host's show once its snapshot is in; until the next one after a
  // cut, a change made here would be lost.
  connect(&client, &CoworkClient::snapshot_received, context, [this] { client_link_up_ = true; });
  connect(&client, &CoworkClient::disconnected, context, [this, &client](const QString& reason) {
    client_link_up_ = false;
    // An empty reason marks a deliberate stop: no cut is reported and no waiting edits are
    // counted.
    if (reason.isEmpty()) {
      status(i18n::tr("Coworking : arrêté"));
      return;
    }
    QString text = i18n::tr("Coworking : déconnecté (%1)").arg(reason);
    // Shown here already, not yet on the host: the operator knows they are coming.
    if (const std::size_t waiting = client.pending_edits().size(); waiting > 0) {
      text += QStringLiteral(" — ") +
              i18n::tr("{n} modification(s) en attente de l'hôte, renvoyée(s) à la reconnexion")
                  .replace(QStringLiteral("{n}"), QString::number(waiting));
    }
    status(text);
  });
  connect(&client, &CoworkClient::edit_refused, context, [this](const Json& op, const QString& reason) {
    const QString text = i18n::tr("Modification refusée par l'hôte ({raison}) : {modification}")
                             .replace(QStringLiteral("{raison}"), plain_peer_text(reason))
                             .replace(QStringLiteral("{modification}"), edit_label(op));
    spdlog::info("[cowork] {}", text.toStdString());
    status(text);
  });
  connect(&client, &CoworkClient::edit_not_sent, context, [this](const Json& op) {
    const QString text =
        i18n::tr("Non transmis à l'hôte, à refaire si besoin : {modification}").replace(QStringLiteral("{modification}"), edit_label(op));
    spdlog::info("[cowork] {}", text.toStdString());
    status(text);
  });
  // Only a warning to the operator: the command is neither sent again nor undone here.
  connect(&client, &CoworkClient::command_unconfirmed, context, [this](const Json& op) {
    status(i18n::tr("Coworking : {commande} pas encore confirmée par l'hôte, liaison peut-être bloquée")
               .replace(QStringLiteral("{commande}"), edit_label(op)));
  });
  // The host says whether it still carried out the late command, and that picks the wording. The
  // delay is shown with one decimal: 2.34 appears as 2.3.
  connect(&client, &CoworkClient::command_late, context, [this](const Json& op, double late_s, bool played) {
    const QString text =
        (played ? i18n::tr("Exécuté avec retard : {commande} reçue par l'hôte avec {n} s de retard")
                : i18n::tr("Non joué : {commande} reçue par l'hôte avec {n} s de retard"))
            .replace(QStringLiteral("{commande}"), edit_label(op))
            .replace(QStringLiteral("{n}"), QString::number(late_s, 'f', 1));
    status(text);
  });
  connect(&client, &CoworkClient::error, context,
          [this](const QString& message) { status(i18n::tr("Client coworking arrêté : %1").arg(message)); });
  connect(&client, &CoworkClient::level_changed, context, [this](const QString& level) { on_cowork_level_changed(level); });
  connect(&client, &CoworkClient::denied, context,
          [this](const QString& reason, const QString& version) { on_cowork_denied(reason, version); });
  connect(&client, &CoworkClient::session_ended, context,
          [this] { end_client_session(i18n::tr("L'hôte a fermé la session.")); });
  // The second argument of the signal is not used. Listeners are notified so that they can show
  // which host was reached.
  connect(&client, &CoworkClient::host_identified, context, [this](const QString& fingerprint, bool) {
    joined_fingerprint_ = fingerprint;
    changes_.notify();
  });
  connect(&client, &CoworkClient::paired, context, [this](const QString& fingerprint) {
    status(i18n::tr("Coworking : hôte vérifié, empreinte %1").arg(fingerprint));
  });
  // The reason "proof" means that the host did not prove the session code, and the text says so.
  // Any other reason is presented as an unknown host for which the code must be entered.
  connect(&client, &CoworkClient::host_untrusted, context, [this](const QString& fingerprint, const QString& reason) {
    status(reason == QLatin1String("proof")
               ? i18n::tr("Coworking : l'hôte %1 n'a pas prouvé le code de session, connexion abandonnée").arg(fingerprint)
               : i18n::tr("Coworking : hôte inconnu (%1), saisissez le code de session").arg(fingerprint));
  });
}

// Sorts the host's refusals by reason. A version mismatch, an unanswered request and any other
// refusal end the session, each with its own explanation. Throttling alone leaves the client
// running.
void CoworkController::on_cowork_denied(const QString& reason, const QString& host_version) {
  if (reason == QLatin1String("version_mismatch")) {
    status(i18n::tr("Coworking : versions différentes, connexion refusée"));
    QString text = i18n::tr(
        "Connexion refusée : l'hôte utilise la version {host} de Torvaline, cette machine la version {client}. "
        "Les deux machines doivent utiliser exactement la même version pour rejoindre une session.");
    // The version comes from the other machine, so it is cleaned before display, and a missing one
    // is shown as a question mark.
    text.replace(QStringLiteral("{host}"), host_version.isEmpty() ? QStringLiteral("?") : plain_peer_text(host_version));
    text.replace(QStringLiteral("{client}"), q(VERSION));
    session_.prompts().message(ShowQuestion::Icon::Warning, i18n::tr("Coworking"), text);
    end_client_session(i18n::tr("L'hôte a refusé cette machine. Rouvrez la session pour demander de nouveau l'accès."));
    return;
  }
  if (reason == QLatin1String(THROTTLED_DENIED_REASON.data())) {
    // Said once for a run of such refusals; the link keeps trying, and keeps its token.
    status(i18n::tr("Coworking : l'hôte refuse pour l'instant les appairages depuis cette adresse (trop de codes "
                    "faux) ; nouvel essai automatique"));
    return;
  }
  if (reason == QLatin1String(UNANSWERED_DENIED_REASON.data())) {
    // Kept apart from a real refusal, so the operator learns that nobody answered rather than that
    // access was denied.
    end_client_session(
        i18n::tr("L'hôte n'a pas répondu à temps. Rouvrez la session pour demander de nouveau l'accès."));
    return;
  }
  status(i18n::tr("Coworking : connexion refusée par l'hôte"));
  end_client_session(i18n::tr("L'hôte a refusé cette machine. Rouvrez la session pour demander de nouveau l'accès."));
}

// Ends the session from the event loop instead of at once. The callers run inside a signal of the
// client, and stop_cowork destroys that client, which must not happen while its own signal is
// still being delivered. The timer is tied to this object and lapses if the controller goes first.
void CoworkController::end_client_session(const QString& why) {
  QTimer::singleShot(0, this, [this, link = client_.get(), why] {
    if (!link || client_.get() != link) return;  // stopped, or another session since
    stop_cowork();
    // Set after the stop, which clears it. The status line also follows, so the reason replaces
    // the general closing message.
    session_end_ = why;
    status(why);
    changes_.notify();
  });
}

// Tells why an operation may not be made now, or nothing if it may. The link is tested first:
// while it is down the level does not matter, and the text speaks of the cut. Transport operations
// are worded as commands, the others as edits.
std::optional<QString> CoworkController::client_refusal(std::string_view op_type) const {
  const bool transport = op_in(TRANSPORT_OPS, op_type);
  QString text;
  if (!client_link_up_) {
    text = transport ? i18n::tr("Commande refusée : liaison avec l'hôte coupée")
                     : i18n::tr("Modification refusée : liaison avec l'hôte coupée");
  } else if (!op_allowed(op_type, client_level_.toStdString())) {
    text = (transport ? i18n::tr("Commande refusée : accès {niveau}") : i18n::tr("Modification refusée : accès {niveau}"))
               .replace(QStringLiteral("{niveau}"), level_label(client_level_));
  } else {
    return std::nullopt;
  }
  return text;
}

// Looks at the level alone, unlike client_refusal. A cut of the link therefore does not make an
// operation unavailable here, though trying it is still refused.
std::optional<QString> CoworkController::client_unavailable(std::string_view op_type) const {
  if (op_allowed(op_type, client_level_.toStdString())) return std::nullopt;
  return i18n::tr("Indisponible avec l'accès {niveau}").replace(QStringLiteral("{niveau}"), level_label(client_level_));
}

void CoworkController::on_cowork_level_changed(const QString& level) {
  // Stored before the role is told of the change, because the role's callbacks read client_level_
  // to decide what is allowed.
  client_level_ = level;
  if (routing_dialog_) routing_dialog_->set_access_level(level);
  // The window's controls follow the role: what the level refuses goes off, with why.
  session_.role().changed();
  status(i18n::tr("Coworking : accès %1").arg(level_label(level)));
}

// ---- both -----------------------------------------------------------------------------

void CoworkController::stop_cowork() {
  // Serves both roles and the destructor: members the session did not use are null and are passed
  // over. end_client_session writes its reason after this call, so clearing it here does not lose
  // it.
  session_end_.clear();
  // No answer of an open question may reach the server about to go, and nothing the
  // link still had queued for this thread is heard after the stop.
  authorisation_->reset();
  // Cuts the connections of wire_host or wire_client. Their lambdas hold pointers to the objects
  // destroyed further down, so this has to come first.
  link_context_.reset();
  // The announcement is withdrawn before the server ends, so that the session is not offered while
  // it closes.
  if (advertiser_) {
    advertiser_->stop();
    advertiser_.reset();
  }
  if (server_) {
    try {
      // The collaborators stop trying to come back: the operator ended the session.
      server_->end_session();
    } catch (const std::exception& e) {
      spdlog::warn("[cowork] arrêt du serveur : {}", e.what());
    }
  }
  // Its timers stop, its asset workers are joined before the server they publish to
  // goes, and routing changes not yet written are written now.
  host_side_.reset();
  server_.reset();
  // Released after the server, which was given the same gate in its configuration.
  gate_.reset();
  code_.clear();
  // Built on a reference to the client, so it goes before it.
  client_side_.reset();
  QStringList unanswered;
  if (client_) {
    try {
      client_->stop();
    } catch (const std::exception& e) {
      spdlog::warn("[cowork] arrêt du client : {}", e.what());
    }
    // The last chance to read them, since the client is destroyed next. They are turned into
    // labels now and reported at the end of the stop.
    for (const Json& op : client_->pending_edits()) unanswered << edit_label(op);
    client_.reset();
  }
  // From here on local records are no longer forwarded, and the show leaves the host or client
  // role.
  forward_hook_.reset();
  role_hook_.reset();
  client_link_up_ = false;
  joined_host_.clear();
  joined_fingerprint_.clear();
  if (stop_threads_quietly_) return;  // the window is going: nothing of it is touched

  // Undoes what start_cowork_client set on the audio engine and the inspector. After a host
  // session these calls find nothing of that kind to undo.
  AudioEngine::set_console_forward(nullptr);
  if (InspectorPanelInterface* inspector = window_.inspector()) {
    inspector->set_cowork_routing(nullptr);
    inspector->set_seek_forward(nullptr);
  }
  if (SideWindowInterface* console = window_.mixer_console()) console->set_remote_mode(false);
  refresh_peers_dialog();
  // The first button belongs to a host session, the second to a client session. A guarded pointer
  // is also null when the window has already deleted its button.
  for (QPointer<QAbstractButton>* button : {&peers_btn_, &routing_btn_}) {
    if (*button) window_.remove_transport_button(button->data());
    *button = nullptr;
  }
  window_.set_client_restrictions(false);
  window_.set_session_title(QString());
  QString closed = i18n::tr("Session coworking fermée");
  // Joined to the closing text because a second status message would take the place of the first.
  if (!unanswered.isEmpty()) {
    const QString text = i18n::tr("Sans réponse de l'hôte à la fermeture de la session : {modification}")
                             .replace(QStringLiteral("{modification}"), unanswered.join(QStringLiteral(", ")));
    spdlog::info("[cowork] {}", text.toStdString());
    closed += QStringLiteral(" — ") + text;
  }
  status(closed);
  // Last, so that listeners read the state after everything has been cleared.
  changes_.notify();
}

void CoworkController::console_window_changed(bool open) {
  // Matters to a client alone: a host, or a window without a session, has no client side and
  // ignores it.
  if (client_side_) client_side_->console_window_changed(open);
}

void CoworkController::cue_selected(const std::string& cue_id) {
  // A client asks the host for the assets of the selected cue. Without a client side there is
  // nobody to ask.
  if (client_side_) client_side_->_cowork_request_assets(cue_id);
}

CoworkSessionDialog* CoworkController::session_dialog() const { return session_dialog_.data(); }

// Opens the session dialog without blocking the show. A supplied function replaces it completely,
// and in that case session_dialog_ stays as it was.
void CoworkController::show_session_dialog() {
  if (services_.run_session_dialog) {
    services_.run_session_dialog(*this, window_.widget());
    return;
  }
  // One dialog at a time: a second request brings the open one forward.
  if (session_dialog_) {
    session_dialog_->raise();
    session_dialog_->activateWindow();
    return;
  }
  auto* dialog = new CoworkSessionDialog(*this, window_.widget());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(Qt::NonModal);
  // Hidden by an accept or a reject as by its close box: gone either way.
  connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
  // The dialog deletes itself when finished, which empties this guarded pointer, so the next
  // request builds a new dialog.
  session_dialog_ = dialog;
  dialog->show();
}

// Returns a usable port whatever the variable holds. Unset gives the default in silence. A bad
// value gives it with a warning: " 5000 " is taken as 5000, while "70000", "abc" and a variable
// set to nothing fall back to COWORK_PORT.
int CoworkController::port_from_environment(const QString& value, bool set) {
  if (!set) return COWORK_PORT;
  bool ok = false;
  const int port = value.trimmed().toInt(&ok);
  if (ok && port >= 1 && port <= 65535) return port;
  spdlog::warn("[cowork] TVX_COWORK_PORT « {} » n'est pas un port de 1 à 65535 : port {} utilisé",
               plain_peer_text(value).toStdString(), COWORK_PORT);
  return COWORK_PORT;
}

void CoworkController::start_from_environment() {
  const QString mode = env("TVX_COWORK").trimmed().toLower();
  // Anything but these two words, an unset variable included, starts no session. Case and
  // surrounding blanks do not matter.
  if (mode != QLatin1String("host") && mode != QLatin1String("client")) return;
  const QString port_text = env("TVX_COWORK_PORT");
  // Null means not set, whereas a variable set to nothing is empty but not null and gets the
  // warning.
  const bool port_set = !port_text.isNull();
  const int port = port_from_environment(port_text, port_set);
  const QString code_text = env("TVX_COWORK_CODE");
  const std::string code = normalise_session_code(code_text.toStdString());
  // Warns only if something was given. A host then makes its own code, and a client starts without
  // one.
  if (!code_text.isEmpty() && code.empty()) spdlog::warn("[cowork] TVX_COWORK_CODE ignoré : ce n'est pas un code de session");
  if (mode == QLatin1String("host")) {
    // Stored before the start, which reads it, and kept for later starts of hosting in this run.
    code_from_environment_ = code;
    start_cowork_host(port, QString(), env("TVX_COWORK_LISTEN").trimmed());
  } else {
    start_cowork_client(env("TVX_COWORK_HOST").trimmed(), port, q(code));
  }
}

// Passes default services: where one is empty, the controller falls back to the message box
// prompt, the process environment or the user's secret store.
std::unique_ptr<CoworkInterface> make_cowork_controller(ShowSession& session, CoworkWindowInterface& window) {
  return std::make_unique<CoworkController>(session, window, CoworkControllerServices{});
}

}  // namespace tvx::ui
