/*
 * Sends a cue's message as raw bytes over TCP or UDP and describes the result in one line of text.
 * construire_octets turns the message into bytes, envoyer checks the destination and sends them,
 * and executer chains the two so that a rejected message ends as an "ERREUR" report just like a
 * network failure. The engine runs executer through start_report and logs what comes back. No
 * reply is read from the peer, so a successful report says that the bytes were sent, not that they
 * were understood.
 */
#include "devices/tcp_udp_engine.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include "core/models/cue_devices.h"
#include "core/models/json_values.h"
#include "devices/net.h"

namespace tvx {
namespace {

// Decodes one UTF-8 character at `i` (advancing it); an invalid byte stands alone.
char32_t next_code_point(const std::string& s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  // The lead byte gives the number of bytes that follow. "é" is C3 A9: one extra byte, (3 << 6) |
  // 0x29 = 0xE9.
  int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : 0;
  // A sequence cut off by the end of the string is taken as a single byte, which keeps the loop
  // below from reading past the end.
  if (i + extra >= s.size()) extra = 0;
  char32_t cp = extra == 0 ? b0 : extra == 1 ? (b0 & 0x1F) : extra == 2 ? (b0 & 0x0F) : (b0 & 0x07);
  for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += 1 + extra;
  return cp;
}

// Goes beyond ASCII so that hex pasted from a document, with no-break or typographic spaces
// between the bytes, still decodes.
bool is_unicode_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x20) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

int hex_value(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return -1;
}

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// Digits are collected first and paired afterwards, so spacing carries no meaning: "4 14 2" yields
// 41 42, the text "AB". An empty input gives no bytes.
std::string hex_vers_octets(const std::string& texte) {
  std::vector<int> digits;
  std::size_t i = 0;
  while (i < texte.size()) {
    const std::size_t start = i;
    const char32_t c = next_code_point(texte, i);
    if (is_unicode_space(c)) continue;
    const int v = hex_value(c);
    if (v < 0) {
      // Quotes the whole character from `start` to `i`, not its first byte, so the message shows
      // an accented letter intact.
      throw MessageRefuse("hex_caractere",
                          "caractère non hexadécimal : " + devices::quoted(texte.substr(start, i - start)));
    }
    digits.push_back(v);
  }
  // Has to come before the pairing loop, which reads digits[k + 1].
  if (digits.size() % 2 != 0) throw MessageRefuse("hex_impair", "nombre impair de chiffres hexadécimaux");
  std::string out;
  for (std::size_t k = 0; k < digits.size(); k += 2) out += static_cast<char>(digits[k] * 16 + digits[k + 1]);
  return out;
}

std::string construire_octets(const std::string& message, const std::string& format_message,
                              const std::string& fin_de_ligne) {
  if (format_message != "text" && format_message != "hex") {
    throw MessageRefuse("format", "format de message inconnu : " + devices::quoted(format_message));
  }
  std::string ending;
  if (fin_de_ligne == "none") ending = "";
  else if (fin_de_ligne == "cr") ending = "\r";
  else if (fin_de_ligne == "lf") ending = "\n";
  else if (fin_de_ligne == "crlf") ending = "\r\n";
  else throw MessageRefuse("fin", "fin de ligne inconnue : " + devices::quoted(fin_de_ligne));
  // Text is sent as stored, without interpreting backslash sequences; control bytes need the hex
  // format.
  std::string out = format_message == "hex" ? hex_vers_octets(message) : message;
  out += ending;
  // The limit counts bytes with the line ending included, so a message of exactly TAILLE_MAX bytes
  // passes with "none" and is refused with "crlf".
  if (out.size() > TAILLE_MAX) {
    throw MessageRefuse("trop_long", "message trop long : " + std::to_string(out.size()) + " octets (maximum " +
                                         std::to_string(TAILLE_MAX) + ")");
  }
  return out;
}

// Accepts an integer, a float or a numeric string, and throws std::invalid_argument for the rest,
// which envoyer turns into a report.
int valider_port(const Json& port) {
  long long value = 0;
  bool ok = false;
  if (port.is_number_integer()) {
    value = port.get<long long>();
    ok = true;
  } else if (port.is_number_float()) {
    const double d = port.get<double>();
    // The bound comes before the cast because converting a float that doesn't fit in a long long
    // is undefined. The fraction is then dropped: 80.9 becomes 80.
    if (std::isfinite(d) && std::fabs(d) < 1e18) {
      value = static_cast<long long>(std::trunc(d));
      ok = true;
    }
  } else if (port.is_string()) {
    const std::string t = devices::trim(port.get<std::string>());
    std::size_t k = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
    // An optional sign and 1 to 18 digits, a length that fits in a long long. The dereference of
    // parse_integer's result below relies on this check.
    ok = k < t.size() && t.size() - k <= 18 &&
         std::all_of(t.begin() + static_cast<long>(k), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (ok) value = *parse_integer(t);
  }
  if (!ok) throw std::invalid_argument("port invalide : " + devices::literal(port));
  if (value < PORT_MIN || value > PORT_MAX) {
    throw std::invalid_argument("port hors bornes : " + std::to_string(value) + " (" + std::to_string(PORT_MIN) +
                                " à " + std::to_string(PORT_MAX) + ")");
  }
  return static_cast<int>(value);
}

// Unlike the port, a bad delay is not an error: unusable input falls back to DELAI_DEFAUT and a
// number out of range is pulled to the nearest bound.
double borner_delai(const Json& delai) {
  double d = 0.0;
  if (delai.is_number() && !delai.is_boolean()) {
    d = delai.get<double>();
  } else if (delai.is_string()) {
    // A decimal point whatever the locale; "1,5" holds no number.
    const std::optional<double> parsed = parse_decimal(devices::trim(delai.get<std::string>()));
    if (!parsed) return DELAI_DEFAUT;
    d = *parsed;
  } else {
    return DELAI_DEFAUT;
  }
  // NaN must be caught before the clamp, whose comparisons would all be false and let it through.
  // Infinity needs no such test, as it ends at a bound.
  if (std::isnan(d)) return DELAI_DEFAUT;
  return std::clamp(d, DELAI_MIN, DELAI_MAX);
}

std::string envoyer(const std::string& protocole, const std::string& hote, const Json& port,
                    const std::string& octets, const Json& delai) {
  // Declared outside the try block so that the handlers can still name the destination.
  std::string host;
  int p = 0;
  try {
    if (protocole != "tcp" && protocole != "udp") {
      throw std::invalid_argument("protocole inconnu : " + devices::quoted(protocole));
    }
    host = devices::trim(hote);
    if (host.empty()) throw std::invalid_argument("aucun hôte");
    p = valider_port(port);
    const double timeout = borner_delai(delai);
    const std::string target = " (" + upper(protocole) + " " + host + ":" + std::to_string(p) + ")";
    if (protocole == "udp") {
      // UDP uses the first resolved address and tries no other. The socket takes its family from
      // that address, so IPv4 and IPv6 both work.
      const std::vector<net::Address> addresses = net::resolve(host, p, SOCK_DGRAM);
      net::Datagram socket(addresses.front().family);
      const std::size_t n = socket.send_to(octets, addresses.front(), timeout);
      return std::to_string(n) + " octets envoyés" + target;
    }
    net::Connection connection = net::Connection::connect_tcp(host, p, timeout);
    connection.send_all(octets, timeout);
    // Closes the sending side first, which tells the peer that the data is complete.
    connection.shutdown_write();
    connection.close();
    return std::to_string(octets.size()) + " octets envoyés" + target;
  } catch (const net::NetError& e) {
    if (e.kind == net::ErrorKind::TIMEOUT) {
      return "ERREUR: délai de connexion dépassé (" + upper(protocole) + " " + host + ":" + std::to_string(p) + ")";
    }
    if (e.kind == net::ErrorKind::RESOLVE) return "ERREUR: hôte introuvable (" + host + ") : " + e.what();
    return std::string("ERREUR: ") + e.what();
  } catch (const std::exception& e) {
    return std::string("ERREUR: ") + e.what();
  }
}

// Building errors are caught here and sending errors inside envoyer, so both reach the engine in
// the same form.
std::string executer(const TcpUdpCue& cue) {
  std::string bytes;
  try {
    bytes = construire_octets(cue.message, cue.message_format, cue.line_ending);
  } catch (const MessageRefuse& e) {
    return std::string("ERREUR: ") + e.what();
  }
  return envoyer(cue.protocol, cue.host, Json(cue.port), bytes, Json(cue.timeout));
}

void TcpUdpEngine::send(const CuePtr& cue, const CueSnapshot& saved, DoneCallback on_done) {
  start_report<TcpUdpCue>(
      cue, saved, std::move(on_done), "rappel de fin d'envoi en échec",
      [](const TcpUdpCue& fields) { return executer(fields); },
      [](const TcpUdpCue* fields, const std::string& report) {
        // `fields` may be null, in which case the destination is left empty and the report is
        // still logged.
        const std::string target =
            fields ? upper(fields->protocol) + " " + fields->host + ":" + std::to_string(fields->port) : std::string();
        if (devices::is_failure(report)) spdlog::warn("[TCP/UDP] {} -> {}", target, report);
        else spdlog::info("[TCP/UDP] {} -> {}", target, report);
      });
}

}  // namespace tvx
