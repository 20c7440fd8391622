// Raw TCP/UDP message cues: the exact bytes a cue sends, the bounds of its port and
// delay, one send with its report, and the engine the playback engine fires.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

#include "contract/engine_contract.h"
#include "core/models/json_values.h"
#include "devices/device_common.h"

namespace tvx {

inline constexpr std::size_t TAILLE_MAX = 65507;  // one UDP datagram over IPv4
inline constexpr int PORT_MIN = 1;
inline constexpr int PORT_MAX = 65535;
inline constexpr double DELAI_MIN = 0.5;
inline constexpr double DELAI_MAX = 10.0;
inline constexpr double DELAI_DEFAUT = 3.0;

// A message that cannot be sent; `code` picks the interface's own text.
class MessageRefuse : public std::invalid_argument {
 public:
  MessageRefuse(std::string code, const std::string& text) : std::invalid_argument(text), code(std::move(code)) {}
  std::string code;
};

// Bytes from hexadecimal digits; white space (Unicode's too) is ignored.
std::string hex_vers_octets(const std::string& texte);
// Exactly the bytes a cue sends, line ending included. Throws MessageRefuse.
std::string construire_octets(const std::string& message, const std::string& format_message = "text",
                              const std::string& fin_de_ligne = "none");
// An integer port within bounds; throws std::invalid_argument with the reason.
int valider_port(const Json& port);
// A delay within [DELAI_MIN, DELAI_MAX]; DELAI_DEFAUT when it holds no number.
double borner_delai(const Json& delai);
// One blocking send and its report; never throws.
std::string envoyer(const std::string& protocole, const std::string& hote, const Json& port,
                    const std::string& octets, const Json& delai = DELAI_DEFAUT);

class TcpUdpCue;
// The report of one send of the cue's saved fields; never throws.
std::string executer(const TcpUdpCue& cue);

class TcpUdpEngine : public devices::ThreadedEngine {
 public:
  TcpUdpEngine() : ThreadedEngine("TCP/UDP", "tvx-tcp-udp") {}
  // Any thread: starts the send on a "tvx-tcp-udp" thread and returns.
  void send(const CuePtr& cue, const CueSnapshot& saved, DoneCallback on_done) override;
};

}  // namespace tvx
