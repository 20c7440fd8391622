// MQTT 3.1.1 publish: the packets this client needs (CONNECT, PUBLISH, DISCONNECT,
// and reading CONNACK and PUBACK), one publication per connection, optionally under
// TLS, and the engine of MQTT cues.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <tuple>

#include "contract/engine_contract.h"
#include "core/models/json_values.h"
#include "core/settings.h"
#include "devices/device_common.h"

namespace tvx {

namespace net {
class Connection;
}

inline constexpr std::size_t TAILLE_MAX_SUJET = 65535;
inline constexpr std::size_t TAILLE_MAX_MESSAGE = 65535;
inline constexpr int GARDE_EN_VIE = 30;
inline constexpr int PORT_DEFAUT = 1883;
inline constexpr double DELAI = 5.0;
inline const std::string PAQUET_DISCONNECT{"\xE0\x00", 2};
// The longest reply body read: a CONNACK or a PUBACK holds 2 bytes; a broker that
// announces more is refused before a byte of it is read.
inline constexpr std::size_t MAX_REPLY_LENGTH = 256;

// The failure of a publication, its text meant for the report.
class MqttErreur : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "tvx-" and 16 lowercase hexadecimal digits from the secure random source.
std::string nouvel_identifiant_client();
// The topic unchanged, or MqttErreur.
std::string valider_sujet(const std::string& sujet);
std::string _longueur_restante(std::size_t n);
// Two-byte count and UTF-8 bytes; std::length_error past 65,535 bytes.
std::string _chaine(const std::string& texte);
std::string _paquet(std::uint8_t entete, const std::string& corps);
std::string paquet_connect(const std::string& identifiant, const std::string& utilisateur = {},
                           const std::string& mot_de_passe = {}, int garde_en_vie = GARDE_EN_VIE);
std::string paquet_publish(const std::string& sujet, const std::string& message, int qos = 0, bool retain = false,
                           int id_paquet = 1);
// (type, flags, body) of one packet, read whole within `timeout` (net::NetError
// TIMEOUT); MqttErreur on a close, a bad length or a body longer than `max_length`.
std::tuple<int, int, std::string> lire_paquet(net::Connection& connection, double timeout,
                                              std::size_t max_length = MAX_REPLY_LENGTH);

// One publication; its report. Never throws. Blocks: `delai` bounds the connection to
// each address, then the whole exchange with the broker (TLS, packets) once.
std::string publier(const std::string& hote, const Json& port, const std::string& sujet, const std::string& message,
                    const Json& qos = 0, bool retain = false, bool tls = false, const std::string& utilisateur = {},
                    const std::string& mot_de_passe = {}, double delai = DELAI);

// The first broker whose id is `broker_id`; null for an empty id or none.
std::shared_ptr<const MqttBroker> trouver_broker(const std::string& broker_id, const RecordList<MqttBroker>& brokers);

class MqttEngine : public devices::ThreadedEngine {
 public:
  explicit MqttEngine(SettingsProvider settings = devices::published_settings())
      : ThreadedEngine("MQTT", "tvx-mqtt", std::move(settings)) {}
  // Any thread: starts the publication on a "tvx-mqtt" thread and returns.
  void send(const CuePtr& cue, const CueSnapshot& saved, DoneCallback on_done) override;
};

}  // namespace tvx
