/*
 * Publishes one message to an MQTT broker over a fresh connection and turns the outcome into a
 * one-line report. MqttEngine::send runs the work through start_report: it finds the broker in the
 * current settings and hands its fields to publier. publier checks its input, connects, starts TLS
 * if asked, then exchanges CONNECT, CONNACK, PUBLISH, PUBACK at QoS 1, and DISCONNECT, in that
 * order. The packet builders return plain byte strings and keep no state; lire_paquet reads
 * replies from the connection. Failures inside travel as exceptions, which publier turns into
 * texts starting with "ERREUR: ".
 */
#include "devices/mqtt_engine.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <cmath>

#include "core/models/cue_devices.h"
#include "core/models/json_values.h"
#include "devices/net.h"

namespace tvx {
namespace {

// Texts for the CONNACK return codes of MQTT 3.1.1. Code 0 means accepted, and publier handles it
// before calling this; a code outside 1 to 5 is shown as its number, so 6 gives "code 6".
std::string refusal_text(int code) {
  switch (code) {
    case 1: return "version de protocole refusée";
    case 2: return "identifiant client refusé";
    case 3: return "serveur indisponible";
    case 4: return "identifiant ou mot de passe incorrect";
    case 5: return "non autorisé";
    default: return "code " + std::to_string(code);
  }
}

// The broker's port as an integer within 1 to 65535, or MqttErreur.
int mqtt_port(const Json& value) {
  // The three branches only convert; the range check at the end serves all of them.
  long long p = 0;
  if (value.is_number_integer()) {
    p = value.get<long long>();
  } else if (value.is_number_float() && std::isfinite(value.get<double>()) && std::fabs(value.get<double>()) < 1e15) {
    // The fraction is dropped, so 1883.9 gives 1883 and 0.5 gives 0, which the range check
    // refuses. The finite and 1e15 tests come first because casting a double that does not fit a
    // long long is undefined.
    p = static_cast<long long>(value.get<double>());
  } else if (value.is_string()) {
    const std::string t = devices::trim(value.get<std::string>());
    // A leading sign is let through here, so "-5" is reported as out of range rather than as
    // malformed. A sign alone, an empty text or any other character is refused.
    const std::size_t sign = !t.empty() && (t[0] == '+' || t[0] == '-') ? 1 : 0;
    if (t.size() <= sign || t.size() > 15 || t.find_first_not_of("0123456789", sign) != std::string::npos) {
      throw MqttErreur("port invalide : " + devices::literal(value));
    }
    // At most 15 characters, all digits after the sign, reach this line, so the value fits a long
    // long.
    p = *parse_integer(t);
  } else {
    throw MqttErreur("port invalide : " + devices::literal(value));
  }
  if (p < 1 || p > 65535) throw MqttErreur("port hors bornes : " + std::to_string(p));
  return static_cast<int>(p);
}

// High byte first, as MQTT wants its two-byte integers: 300 (0x012C) gives 0x01 0x2C. Bits above
// the low 16 are dropped, so callers must bound the value.
std::string u16(unsigned v) { return {static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)}; }

}  // namespace

std::string nouvel_identifiant_client() {
  const std::string bytes = net::secure_random(8);
  std::string out = "tvx-";
  // The cast keeps bytes from 0x80 up positive where char is signed, so each one gives exactly two
  // digits: 0x0A gives "0a".
  for (const char c : bytes) out += fmt::format("{:02x}", static_cast<unsigned char>(c));
  return out;
}

std::string valider_sujet(const std::string& sujet) {
  if (sujet.empty()) throw MqttErreur("sujet vide");
  // + and # are wildcards, valid in subscriptions only.
  if (sujet.find_first_of("+#") != std::string::npos) {
    throw MqttErreur("un sujet de publication ne peut pas contenir + ou #");
  }
  if (sujet.find('\0') != std::string::npos) throw MqttErreur("caractère nul dans le sujet");
  // Counted in bytes, not characters; a topic that passes also fits the two-byte count written by
  // _chaine.
  if (sujet.size() > TAILLE_MAX_SUJET) throw MqttErreur("sujet trop long");
  return sujet;
}

// MQTT's variable-length size: seven bits a byte, lowest first, the top bit saying that another
// byte follows. 200 gives 72 with the top bit set, 0xC8, then 0x01. The do-while makes 0 produce
// one zero byte, as an empty body needs.
std::string _longueur_restante(std::size_t n) {
  std::string out;
  do {
    auto digit = static_cast<std::uint8_t>(n % 128);
    n /= 128;
    if (n > 0) digit |= 0x80;
    out += static_cast<char>(digit);
  } while (n > 0);
  return out;
}

std::string _chaine(const std::string& texte) {
  if (texte.size() > 65535) {
    throw std::length_error("texte trop long pour MQTT : " + std::to_string(texte.size()) + " octets (maximum 65535)");
  }
  return u16(static_cast<unsigned>(texte.size())) + texte;
}

// The size counts the body alone, not the header byte or the size bytes, so the body must be
// complete before this call.
std::string _paquet(std::uint8_t entete, const std::string& corps) {
  return std::string(1, static_cast<char>(entete)) + _longueur_restante(corps.size()) + corps;
}

std::string paquet_connect(const std::string& identifiant, const std::string& utilisateur,
                           const std::string& mot_de_passe, int garde_en_vie) {
  // 0x02 asks for a clean session, 0x80 announces a user name and 0x40 a password. With both
  // present the flags are 0xC2.
  std::uint8_t flags = 0x02;
  // MQTT 3.1.1 forbids a password without a user name, so a password alone still sends a user name
  // field, empty.
  const bool with_user = !utilisateur.empty() || !mot_de_passe.empty();
  if (with_user) flags |= 0x80;
  if (!mot_de_passe.empty()) flags |= 0x40;
  std::string body = _chaine("MQTT") + '\x04' + static_cast<char>(flags) + u16(static_cast<unsigned>(garde_en_vie));
  // The broker tells the fields apart by order alone: client identifier, user name, password. Each
  // flag set above must have its field here.
  body += _chaine(identifiant);
  if (with_user) body += _chaine(utilisateur);
  if (!mot_de_passe.empty()) body += _chaine(mot_de_passe);
  return _paquet(0x10, body);
}

std::string paquet_publish(const std::string& sujet, const std::string& message, int qos, bool retain,
                           int id_paquet) {
  // Type 3 in the high half, QoS in bits 1 and 2, retain in bit 0: QoS 1 with retain gives 0x33.
  const auto header = static_cast<std::uint8_t>(0x30 | ((qos & 0x03) << 1) | (retain ? 1 : 0));
  std::string body = _chaine(sujet);
  // A packet identifier exists only above QoS 0; written at QoS 0, its two bytes would be taken as
  // the start of the message.
  if (qos != 0) body += u16(static_cast<unsigned>(id_paquet));
  // The message has no count of its own: it runs to the end of the packet.
  body += message;
  return _paquet(header, body);
}

std::tuple<int, int, std::string> lire_paquet(net::Connection& connection, double timeout, std::size_t max_length) {
  const double deadline = net::monotonic_now() + timeout;
  // Each read gets only the time left until the shared deadline. A close becomes an MqttErreur,
  // while other network errors keep their kind for publier.
  auto read = [&](std::size_t n) {
    try {
      return connection.read_exact(n, deadline - net::monotonic_now());
    } catch (const net::NetError& e) {
      if (e.kind == net::ErrorKind::CLOSED) throw MqttErreur("connexion fermée par le serveur");
      throw;
    }
  };
  const auto first = static_cast<std::uint8_t>(read(1)[0]);
  std::size_t length = 0;
  std::size_t multiplier = 1;
  for (int i = 0;; ++i) {
    // The size takes at most four bytes; a fourth that still announces another is refused before a
    // fifth is read.
    if (i == 4) throw MqttErreur("longueur de paquet invalide");
    const auto b = static_cast<std::uint8_t>(read(1)[0]);
    // Reverse of _longueur_restante: 0xC8 0x01 gives 72 + 1 * 128 = 200.
    length += (b & 0x7F) * multiplier;
    if ((b & 0x80) == 0) break;
    multiplier *= 128;
  }
  if (length > max_length) {
    throw MqttErreur("paquet trop long : " + std::to_string(length) + " octets annoncés (maximum " +
                     std::to_string(max_length) + ")");
  }
  std::string body = length ? read(length) : std::string();
  return {first >> 4, first & 0x0F, std::move(body)};
}

std::string publier(const std::string& hote, const Json& port_in, const std::string& sujet, const std::string& message,
                    const Json& qos_in, bool retain, bool tls, const std::string& utilisateur,
                    const std::string& mot_de_passe, double delai) {
  const std::string host = devices::trim(hote);
  // Declared outside the try so that the handlers can name it; it stays 0 until the port has been
  // converted.
  int port = 0;
  try {
    if (host.empty()) throw MqttErreur("serveur MQTT sans hôte");
    port = mqtt_port(port_in);
    // QoS 2 needs a longer handshake than the single PUBACK read below, so it is refused, as are
    // 1.0 and "1", which are not JSON integers.
    if (!(qos_in.is_number_integer() && (qos_in.get<int>() == 0 || qos_in.get<int>() == 1))) {
      throw MqttErreur("QoS non pris en charge : " + devices::literal(qos_in) + " (0 ou 1)");
    }
    const int qos = qos_in.get<int>();
    const std::string topic = valider_sujet(sujet);
    if (message.size() > TAILLE_MAX_MESSAGE) {
      throw MqttErreur("message trop long : " + std::to_string(message.size()) + " octets (maximum " +
                       std::to_string(TAILLE_MAX_MESSAGE) + ")");
    }
    net::Connection connection = net::Connection::connect_tcp(host, port, delai);
    // One deadline for the whole exchange: a broker that answers a byte at a time
    // cannot stretch it read by read.
    const double deadline = net::monotonic_now() + delai;
    // Throws once the time is used up, so no step starts with a zero or negative time-out.
    auto left = [deadline] {
      const double seconds = deadline - net::monotonic_now();
      if (seconds <= 0) throw net::NetError(net::ErrorKind::TIMEOUT, "timed out");
      return seconds;
    };
    // Must come before CONNECT, which carries the user name and password.
    if (tls) connection.start_tls(host, left());
    connection.send_all(paquet_connect(nouvel_identifiant_client(), utilisateur, mot_de_passe), left());
    const auto [type, flags, body] = lire_paquet(connection, left());
    // The size test also makes reading body[1], the return code, valid below.
    if (type != 2 || body.size() != 2) {
      throw MqttErreur("réponse inattendue au CONNECT (paquet de type " + std::to_string(type) + ")");
    }
    if (body[1] != 0) throw MqttErreur("connexion refusée : " + refusal_text(static_cast<std::uint8_t>(body[1])));
    const std::string r = net::secure_random(2);
    // Brings two random bytes into 1 to 65535, since MQTT forbids identifier 0: 0x0000 and 0xFFFF
    // both give 1, 0xFFFE gives 65535.
    int packet_id = (static_cast<std::uint8_t>(r[0]) << 8 | static_cast<std::uint8_t>(r[1])) % 65535 + 1;
    connection.send_all(paquet_publish(topic, message, qos, retain, packet_id), left());
    if (qos == 1) {
      const auto [ack_type, ack_flags, ack_body] = lire_paquet(connection, left());
      // The PUBACK must repeat the identifier just sent. At QoS 0 the broker answers nothing, so
      // success there means only that the bytes were sent.
      if (ack_type != 4 || ack_body != u16(static_cast<unsigned>(packet_id))) {
        throw MqttErreur("accusé de réception PUBACK attendu, reçu un paquet de type " + std::to_string(ack_type));
      }
    }
    connection.send_all(PAQUET_DISCONNECT, left());
    connection.close();
    return "publié sur " + topic + " (QoS " + std::to_string(qos) + (retain ? ", retain" : "") + ", " + host + ":" +
           std::to_string(port) + ")";
  } catch (const net::NetError& e) {
    // NetError is itself a std::exception, so this handler must stay first or the time-out and
    // unknown-host texts would be lost.
    if (e.kind == net::ErrorKind::TIMEOUT) return "ERREUR: délai dépassé (" + host + ":" + std::to_string(port) + ")";
    if (e.kind == net::ErrorKind::RESOLVE) return "ERREUR: hôte introuvable (" + host + ") : " + e.what();
    return std::string("ERREUR: ") + e.what();
  } catch (const std::exception& e) {
    // Also takes the std::length_error of _chaine, for instance for a user name over 65535 bytes.
    return std::string("ERREUR: ") + e.what();
  }
}

std::shared_ptr<const MqttBroker> trouver_broker(const std::string& broker_id, const RecordList<MqttBroker>& brokers) {
  if (broker_id.empty()) return nullptr;
  return find_by_id(brokers, broker_id);
}

void MqttEngine::send(const CuePtr& cue, const CueSnapshot& saved, DoneCallback on_done) {
  start_report<MqttCue>(
      cue, saved, std::move(on_done), "rappel de fin de publication en échec",
      [settings = settings_](const MqttCue& fields) {
        const std::shared_ptr<const SettingsValues> values = settings();
        const auto broker = trouver_broker(fields.mqtt_broker_id, values->mqtt_brokers);
        if (!broker) return std::string("ERREUR: aucun serveur MQTT choisi, ou serveur supprimé des Préférences");
        return publier(broker->host, broker->port, fields.topic, fields.message, fields.qos, fields.retain, broker->tls,
                       broker->username, broker->password);
      },
      [](const MqttCue* fields, const std::string& report) {
        // The cue's fields can be null here; the topic is then logged as empty.
        const std::string topic = fields ? fields->topic : std::string();
        if (devices::is_failure(report)) spdlog::warn("[MQTT] sujet {} -> {}", devices::quoted(topic), report);
        else spdlog::info("[MQTT] {}", report);
      });
}

}  // namespace tvx
