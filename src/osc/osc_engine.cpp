/*
 * Turns an OSC cue into an outgoing message and hands it to a cached client. Inside guarded_send,
 * send takes one of two paths: the bank path finds the patch in the settings and has its device
 * bank build the message, while the manual path converts the cue's own arguments. Both ask
 * _get_client for a client, shared through _clients under clients_lock_ by host, port and
 * protocol. The bank path catches its own send errors and evicts the client; the manual path lets
 * exceptions reach the guard.
 */
#include "osc/osc_engine.h"

#include <cmath>

#include "contract/engine_send.h"
#include "core/logging.h"
#include "core/models/json_values.h"
#include "osc/osc_banks.h"

namespace tvx {
namespace {

// Drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2. The bounds are -2^63, itself a
// valid result and so tested with <, and 2^63, one past the largest result and so tested with >=.
// The test must come before the cast, because casting a double that does not fit is undefined
// behaviour.
std::int64_t to_whole(double v) {
  // NaN, the infinities and values beyond 64 bits have no integer to send.
  if (!std::isfinite(v) || std::trunc(v) < -9.2233720368547758e18 || std::trunc(v) >= 9.2233720368547758e18) {
    throw ValueError("valeur entière invalide : " + shortest_text(v));
  }
  return static_cast<std::int64_t>(std::trunc(v));
}

// The declared type decides the kind of the result, and so the tag the codec writes; the kind of
// the stored value only decides how it gets there. The text "12" declared INT goes out as the
// whole number 12, and the number 12 declared STRING as the text "12".
OscValue convert_one(const OscArg& arg) {
  const OscArg::Value& v = arg.value;
  switch (arg.arg_type) {
    case OscArgType::INT:
      if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
      if (const auto* d = std::get_if<double>(&v)) return to_whole(*d);
      // A boolean declared INT travels as the number 1 or 0, not as the T or F tag.
      if (const auto* b = std::get_if<bool>(&v)) return std::int64_t{*b ? 1 : 0};
      if (auto parsed = parse_integer(std::get<std::string>(v))) return *parsed;
      throw ValueError("entier invalide : '" + std::get<std::string>(v) + "'");
    case OscArgType::FLOAT:
      if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
      if (const auto* d = std::get_if<double>(&v)) return *d;
      if (const auto* b = std::get_if<bool>(&v)) return *b ? 1.0 : 0.0;
      if (auto parsed = parse_decimal(std::get<std::string>(v))) return *parsed;
      throw ValueError("nombre décimal invalide : '" + std::get<std::string>(v) + "'");
    case OscArgType::BOOL:
      if (const auto* i = std::get_if<std::int64_t>(&v)) return *i != 0;
      if (const auto* d = std::get_if<double>(&v)) return *d != 0.0;
      if (const auto* b = std::get_if<bool>(&v)) return *b;
      // The text is not parsed: whatever is not empty counts as true, even "0" or "False".
      return !std::get<std::string>(v).empty();
    case OscArgType::STRING:
    // A type outside the enumerators above is sent as text instead of being refused.
    default:
      if (const auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
      if (const auto* d = std::get_if<double>(&v)) return shortest_text(*d);
      if (const auto* b = std::get_if<bool>(&v)) return std::string(*b ? "True" : "False");
      return std::get<std::string>(v);
  }
}

}  // namespace

OscEngine::OscEngine() : OscEngine(Options{}) {}

OscEngine::OscEngine(Options options) : options_(std::move(options)) {
  // Called again at each patch lookup, so a cue sees the settings published at that moment, not
  // those of the engine's construction.
  if (!options_.settings) options_.settings = [] { return Settings::get().published(); };
  if (!options_.make_client) {
    // The time-out is copied into the closure, which therefore needs nothing from options_ later.
    // A protocol other than exactly "TCP" gives a UDP client.
    options_.make_client = [timeout = options_.tcp_timeout](const std::string& host, int port,
                                                            const std::string& protocol) -> std::shared_ptr<OscClient> {
      if (protocol == "TCP") return std::make_shared<OscTcpClient>(host, port, timeout);
      return std::make_shared<OscUdpClient>(host, port);
    };
  }
}

OscEngine::~OscEngine() { close_all(); }

void OscEngine::send(const CuePtr& cue, const CueSnapshot& saved) {
  guarded_send(cue, "[OscEngine]", [&]() -> std::optional<CueStatus> {
    const OscCue& osc = saved_fields<OscCue>(saved, "OSC");
    // Bank mode needs both a patch and an action; with just one of them the cue is sent from its
    // own address and arguments.
    return !osc.patch_id.empty() && !osc.bank_action.empty() ? send_bank(osc) : send_manual(osc);
  });
}

std::shared_ptr<const OscPatch> OscEngine::_get_patch(const std::string& patch_id) const {
  try {
    if (const std::shared_ptr<const SettingsValues> settings = options_.settings()) {
      return find_by_id(settings->osc_patches, patch_id);
    }
  } catch (...) {
    // Settings that cannot be read hold no patch.
  }
  return nullptr;
}

// The checks run from cheapest to costliest: no client is made, and no TCP connection waited for,
// until the patch, the message and the destination are known to be usable.
CueStatus OscEngine::send_bank(const OscCue& cue) {
  spdlog::info("[OscEngine] Mode banque - patch_id={} action={}", cue.patch_id, cue.bank_action);
  const std::shared_ptr<const OscPatch> patch = _get_patch(cue.patch_id);
  if (!patch) {
    spdlog::info("[OscEngine] ERREUR Patch introuvable : {}", cue.patch_id);
    return CueStatus::ERROR;
  }
  osc::BuiltMessage built;
  try {
    built = osc::build_osc_message(patch->bank, cue.bank_action, cue.bank_params);
  } catch (const osc::BankValueError& e) {
    spdlog::info("[OscEngine] ERREUR Paramètre refusé : {}", e.what());
    return CueStatus::ERROR;
  }
  // Decided before the arguments are first logged, because both log lines that show them depend on
  // it.
  const bool secret = may_hold_secret(built.address);
  spdlog::info("[OscEngine] Message construit : {}  args={}", built.address, osc_list_text(built.args, secret));
  if (built.address.empty()) {
    spdlog::info("[OscEngine] ERREUR Action invalide : {}/{}", patch->bank, cue.bank_action);
    return CueStatus::ERROR;
  }
  if (patch->interface == "none" || patch->destination.empty()) {
    spdlog::info("[OscEngine] ERREUR Patch '{}' non assigné", patch->name);
    return CueStatus::ERROR;
  }
  // These references point into the patch, which the local shared_ptr keeps alive until the
  // function returns.
  const std::string& host = patch->destination;
  const int port = patch->port;
  const std::string& protocol = patch->protocol;
  spdlog::info("[OscEngine] Envoi → {} {}:{}", protocol, host, port);
  const std::shared_ptr<OscClient> client = _get_client(host, port, protocol);
  if (!client) {
    spdlog::info("[OscEngine] ERREUR impossible de créer le client {}:{}", host, port);
    return CueStatus::ERROR;
  }
  const Key key{host, port, protocol};
  try {
    // Repeated before each bank message, not once per connection, and on the same client so that
    // it precedes the command. Banks other than these two get no passcode message.
    if (!patch->passcode.empty()) {
      // The passcode itself never enters a log line.
      if (patch->bank == "qlab") {
        client->send({"/connect", {patch->passcode}});
        spdlog::info("[OscEngine] Passcode QLab envoyé");
      } else if (patch->bank == "eos") {
        client->send({"/eos/user", {patch->passcode}});
      }
    }
    client->send({built.address, built.args});
    spdlog::info("[OscEngine] OK [{}] {} {} → {}:{}", patch->name, built.address, osc_list_text(built.args, secret),
                 host, port);
    return CueStatus::DONE;
  } catch (const std::exception& e) {
    spdlog::info("[OscEngine] Erreur envoi: {}", e.what());
    // The client must leave the cache here, or later cues to this destination would be handed the
    // same failed one.
    evict(key, client);
    return CueStatus::ERROR;
  }
}

// One argument that cannot be converted throws out of the whole call, so a message never leaves
// with some of its arguments missing.
std::vector<OscValue> OscEngine::convert_args(const std::vector<OscArg>& args) {
  std::vector<OscValue> values;
  values.reserve(args.size());
  for (const OscArg& arg : args) values.push_back(convert_one(arg));
  return values;
}

CueStatus OscEngine::send_manual(const OscCue& cue) {
  const std::shared_ptr<OscClient> client = _get_client(cue.host, cue.port, "UDP");
  if (!client) return CueStatus::ERROR;
  OscMessage message{cue.address, convert_args(cue.args)};
  client->send(message);
  spdlog::info("[OscEngine] {} {} → {}:{}", cue.address, osc_list_text(message.args, may_hold_secret(cue.address)),
               cue.host, cue.port);
  return CueStatus::DONE;
}

// A failure is not remembered: the next cue for the same destination tries again. The price of
// creating outside the lock is that two threads may both miss and both make a client.
std::shared_ptr<OscClient> OscEngine::_get_client(const std::string& host, int port, const std::string& protocol) {
  const Key key{host, port, protocol};
  {
    std::lock_guard lock(clients_lock_);
    if (auto it = _clients.find(key); it != _clients.end()) return it->second;
  }
  // Made outside the lock: a TCP connection may take its whole time-out.
  std::shared_ptr<OscClient> made;
  try {
    made = options_.make_client(host, port, protocol);
    // Thrown inside the try so that a factory returning null is logged and handled like one that
    // throws.
    if (!made) throw OscError("aucun client");
  } catch (const std::exception& e) {
    spdlog::info("[OscEngine] Cannot create client {}:{} ({}): {}", host, port, protocol, e.what());
    return nullptr;
  }
  std::lock_guard lock(clients_lock_);
  auto [it, inserted] = _clients.emplace(key, made);
  return it->second;  // another thread's client wins; ours is released
}

// The pointer comparison protects a replacement. If two cues share client X and both fail, the
// first evicts X and a third cue may cache Y; the second then finds Y under the key and leaves it
// there.
void OscEngine::evict(const Key& key, const std::shared_ptr<OscClient>& client) {
  std::lock_guard lock(clients_lock_);
  if (auto it = _clients.find(key); it != _clients.end() && it->second == client) _clients.erase(it);
}

void OscEngine::close_all() {
  // Declared outside the locked block, so the clients are released after the mutex and a slow
  // destructor cannot hold up other threads.
  std::map<Key, std::shared_ptr<OscClient>> dropped;
  {
    std::lock_guard lock(clients_lock_);
    dropped.swap(_clients);
  }
}

}  // namespace tvx
