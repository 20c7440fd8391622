/*
 * Drives projectors over TCP with a new connection for every command: read the greeting, answer
 * its authentication demand if there is one, send one line, read one reply. send_pjlink does this
 * and reports failures as text beginning with "ERREUR", so its callers work on a single string.
 * The cue engine hands that string to interpreter_reponse to learn whether the projector accepted,
 * while the status query extracts values from it with _parse_value and repeats the exchange for
 * each item it shows. The tables are constant, so nothing is remembered between exchanges.
 */
#include "devices/pjlink_engine.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <spdlog/spdlog.h>

#include <cctype>
#include <sstream>

#include "core/models/cue_devices.h"
#include "devices/net.h"

namespace tvx {
namespace {

// The cast to unsigned char matters: std::toupper is undefined for the negative values a plain
// char may hold.
std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// ASCII with every other byte dropped, trimmed, its control characters escaped: the
// reply is shown in the cue's report and the interface as well as in the log.
std::string ascii_line(const std::string& raw) {
  std::string out;
  for (const char c : raw) {
    if (static_cast<unsigned char>(c) < 0x80) out += c;
  }
  return devices::printable(devices::trim(out));
}

// The reply as the report holds it: escaping may make a line of the limit's length
// four times longer, so it is cut again to the limit, never inside an escape.
std::string reply_line(const std::string& raw) {
  const std::string line = ascii_line(raw);
  if (line.size() <= PJLINK_LINE_MAX) return line;
  std::size_t end = 0;
  while (end < line.size()) {
    // Steps over one unit at a time: a plain character is 1 long, an escaped backslash 2, and
    // another escape 4, such as \x1b. With 254 characters kept, a four-character escape would
    // reach 258, so the cut falls at 254. These lengths must match what devices::printable writes.
    const std::size_t next = line[end] != '\\' ? end + 1 : line.compare(end, 2, "\\\\") == 0 ? end + 2 : end + 4;
    if (next > PJLINK_LINE_MAX) break;
    end = next;
  }
  return line.substr(0, end);
}

std::string md5_hex(const std::string& data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(data.data(), data.size(), digest, &length, EVP_md5(), nullptr);
  std::string out;
  // Two digits per byte with a leading zero, so 0x0a gives "0a" and the digest is 32 lower-case
  // characters long.
  for (unsigned int i = 0; i < length; ++i) out += fmt::format("{:02x}", digest[i]);
  return out;
}

std::vector<std::string> split_blanks(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  // Extraction skips runs of blanks, so no piece is empty and double spaces don't shift the
  // positions callers index.
  for (std::string piece; in >> piece;) out.push_back(piece);
  return out;
}

// Codes are stored in capitals and compared exactly, so a code taken from a reply has to go
// through upper() first.
const std::vector<std::pair<std::string_view, std::string_view>>& pjlink_errors() {
  static const std::vector<std::pair<std::string_view, std::string_view>> table{
      {"ERR1", "commande inconnue du projecteur"},
      {"ERR2", "valeur refusée : ce projecteur ne prend pas en charge ce paramètre"},
      {"ERR3", "projecteur indisponible à cet instant (veille, chauffe ou refroidissement)"},
      {"ERR4", "défaut du projecteur"},
      {"ERRA", "mot de passe PJLink refusé"},
  };
  return table;
}

// An empty result means the code is not in the table; no row has an empty message, so the two
// can't be confused. The view points at a literal and outlives the call.
std::string_view error_message(std::string_view code) {
  for (const auto& [k, v] : pjlink_errors()) {
    if (k == code) return v;
  }
  return {};
}

}  // namespace

// The commands have no line ending because send_pjlink adds the CR. The two shutter rows send the
// same bytes as the video mute rows, but keep their own keys, which are what cues refer to.
const std::vector<PJLinkCommand>& PJLINK_COMMANDS() {
  static const std::vector<PJLinkCommand> table{
      {"power_on", "%1POWR 1", "Allumer"},
      {"power_off", "%1POWR 0", "Éteindre"},
      {"power_status", "%1POWR ?", "État alimentation"},
      {"input_rgb1", "%1INPT 11", "Entrée RGB 1"},
      {"input_rgb2", "%1INPT 12", "Entrée RGB 2"},
      {"input_video1", "%1INPT 21", "Entrée Vidéo 1"},
      {"input_digital1", "%1INPT 31", "Entrée Numérique 1"},
      {"input_digital2", "%1INPT 32", "Entrée Numérique 2"},
      {"input_network", "%1INPT 51", "Entrée Réseau"},
      {"avmt_video_on", "%1AVMT 11", "Masque vidéo ON"},
      {"avmt_video_off", "%1AVMT 10", "Masque vidéo OFF"},
      {"avmt_audio_on", "%1AVMT 21", "Masque audio ON"},
      {"avmt_audio_off", "%1AVMT 20", "Masque audio OFF"},
      {"avmt_all_on", "%1AVMT 31", "Masque A/V ON"},
      {"avmt_all_off", "%1AVMT 30", "Masque A/V OFF"},
      {"freeze_on", "%1FREZ 1", "Image figée ON"},
      {"freeze_off", "%1FREZ 0", "Image figée OFF"},
      {"shutter_close", "%1AVMT 11", "Shutter fermé (image coupée)"},
      {"shutter_open", "%1AVMT 10", "Shutter ouvert (image rétablie)"},
  };
  return table;
}

// The pointer leads into the static table, so it stays valid on any thread and must not be freed.
const PJLinkCommand* find_pjlink_command(std::string_view key) {
  for (const auto& row : PJLINK_COMMANDS()) {
    if (row.key == key) return &row;
  }
  return nullptr;
}

std::string send_pjlink(const std::string& host, int port, const std::string& command, const std::string& password,
                        const std::string& source_ip, double timeout) {
  try {
    // Checked before connecting, so a command with a byte of 0x80 or more costs no network access.
    for (const char c : command) {
      if (static_cast<unsigned char>(c) >= 0x80) return "ERREUR: commande non ASCII : " + devices::quoted(command);
    }
    // Restricted to IPv4 by AF_INET. `source_ip` selects the local address the connection leaves
    // from.
    net::Connection connection =
        net::Connection::connect_tcp(host, port, timeout, {.family = AF_INET, .source_ip = source_ip});
    // Greeting and reply are each read up to their CR, so a line in two packets is whole.
    const std::string greeting = ascii_line(connection.read_until('\r', PJLINK_LINE_MAX, timeout));
    std::string line;
    // The greeting decides the form of the line to send: "PJLINK 1" is followed by a random number
    // and demands a digest, "PJLINK 0" takes the bare command. That is why a missing password is
    // noticed after connecting, and why a password set for an open projector is ignored.
    if (greeting.starts_with("PJLINK 1")) {
      const std::vector<std::string> pieces = split_blanks(greeting);
      const std::string random = pieces.size() >= 3 ? pieces[2] : std::string();
      if (password.empty()) return "ERREUR: Mot de passe requis";
      // The digest goes directly in front of the command with no separator. For "%1POWR 1" the
      // line is 32 + 8 + 1 = 41 bytes, CR included.
      line = md5_hex(random + password) + command + "\r";
    } else if (greeting.starts_with("PJLINK 0")) {
      line = command + "\r";
    } else {
      return "ERREUR: Greeting inattendu: " + greeting;
    }
    connection.send_all(line, timeout);
    return reply_line(connection.read_until('\r', PJLINK_LINE_MAX, timeout));
  } catch (const net::NetError& e) {
    // Covers a time-out at any step: connecting, waiting for the greeting, sending, or waiting for
    // the reply.
    if (e.kind == net::ErrorKind::TIMEOUT) return "ERREUR: Timeout (projecteur injoignable)";
    if (e.kind == net::ErrorKind::REFUSED) return "ERREUR: Connexion refusée";
    return "ERREUR: " + devices::printable(e.what());
  } catch (const std::exception& e) {
    return "ERREUR: " + devices::printable(e.what());
  }
}

std::pair<bool, std::string> interpreter_reponse(const std::string& raw) {
  if (raw.empty()) return {false, "aucune réponse du projecteur"};
  if (raw.starts_with("ERREUR")) return {false, raw};
  // A refused password is answered without an "=", so the code search below would not find it and
  // this form is tested on its own.
  if (upper(devices::trim(raw)) == "PJLINK ERRA") return {false, std::string(error_message("ERRA")) + " (" + raw + ")"};
  const auto eq = raw.find('=');
  if (eq != std::string::npos) {
    // "%1POWR=ERR3" gives the code "ERR3" and the message for an unavailable projector, with the
    // raw reply in parentheses. "%1POWR=OK" matches no error and is accepted.
    const std::string code = upper(devices::trim(raw.substr(eq + 1)));
    const std::string_view message = error_message(code);
    if (!message.empty()) return {false, std::string(message) + " (" + raw + ")"};
    // Catches codes that look like errors but have no row, such as "ERR9", so they don't pass as
    // accepted.
    if (code.starts_with("ERR")) return {false, "erreur PJLink inconnue (" + raw + ")"};
  }
  return {true, raw};
}

std::optional<std::string> _parse_value(const std::string& raw) {
  if (raw.empty() || raw.starts_with("ERREUR")) return std::nullopt;
  // Splits at the first "=", so a projector name may itself contain one. An empty value comes back
  // as an empty string, distinct from no value.
  const auto eq = raw.find('=');
  if (eq == std::string::npos) return std::nullopt;
  return devices::trim(raw.substr(eq + 1));
}

Json query_pjlink_status(const std::string& host, int port, const std::string& password,
                         const std::string& source_ip, double timeout) {
  static const std::vector<std::pair<std::string_view, std::string_view>> power_labels{
      {"0", "Veille"}, {"1", "Allumé"}, {"2", "En refroidissement"}, {"3", "En préchauffage"}};
  static const std::vector<std::pair<std::string_view, std::string_view>> avmt_labels{
      {"11", "Vidéo coupée"}, {"21", "Audio coupé"}, {"31", "Vidéo + audio coupés"}, {"30", "Rien coupé"}};
  static const std::vector<std::pair<std::string_view, std::string_view>> erst_levels{
      {"0", "OK"}, {"1", "Avertissement"}, {"2", "Erreur"}};
  static const std::vector<std::string_view> erst_parts{"Ventilateur", "Lampe", "Température",
                                                        "Capot", "Filtre", "Autre"};
  // A value without a row is returned unchanged, so an unexpected code still shows up in the
  // record.
  auto label = [](const auto& table, const std::string& value) {
    for (const auto& [k, v] : table) {
      if (k == value) return std::string(v);
    }
    return value;
  };
  // Drops the reason for a failure: after the power query has succeeded, an item that can't be
  // read becomes a placeholder or an empty list, not an error.
  auto ask = [&](const char* query) { return _parse_value(send_pjlink(host, port, query, password, source_ip, timeout)); };
  auto or_dash = [](const std::optional<std::string>& v, const char* none = "-") {
    return v && !v->empty() ? *v : std::string(none);
  };

  Json record = Json::object();
  record["ok"] = false;
  record["error"] = nullptr;
  // Asked first and with its full report kept, because that text becomes "error". Stopping here
  // spares an unreachable projector eight more exchanges, each with its own time-outs.
  const std::string power_report = send_pjlink(host, port, "%1POWR ?", password, source_ip, timeout);
  const std::optional<std::string> power = _parse_value(power_report);
  if (!power) {
    record["error"] = power_report;
    return record;
  }
  record["ok"] = true;
  record["power"] = label(power_labels, *power);
  record["name"] = or_dash(ask("%1NAME ?"));
  record["manufacturer"] = or_dash(ask("%1INF1 ?"));
  record["model"] = or_dash(ask("%1INF2 ?"));
  const std::optional<std::string> avmt = ask("%1AVMT ?");
  record["avmt"] = avmt && !avmt->empty() ? label(avmt_labels, *avmt) : std::string("-");
  record["input"] = or_dash(ask("%1INPT ?"));
  Json lamps = Json::array();
  if (const auto value = ask("%1LAMP ?"); value && !value->empty()) {
    const std::vector<std::string> pieces = split_blanks(*value);
    // The answer is pairs of hours and state: "1200 1 300 0" gives two lamps, the first lit and
    // the second off. The i + 1 bound drops a trailing value without a partner. Hours stay text.
    for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) {
      lamps.push_back(Json::array({pieces[i], pieces[i + 1] == "1" ? "allumée" : "éteinte"}));
    }
  }
  record["lamps"] = lamps;
  Json errors = Json::object();
  // One digit per part, in the order of erst_parts: "010000" puts a warning on "Lampe" and "OK" on
  // the rest. A shorter answer, such as an error code, leaves the object empty.
  if (const auto value = ask("%1ERST ?"); value && value->size() >= 6) {
    for (std::size_t i = 0; i < 6; ++i) errors[std::string(erst_parts[i])] = label(erst_levels, value->substr(i, 1));
  }
  record["errors"] = errors;
  record["pjlink_class"] = or_dash(ask("%1CLSS ?"), "?");
  return record;
}

void PJLinkEngine::send(const CuePtr& cue, const CueSnapshot& saved, DoneCallback) {
  start_exchange<PJLinkCue>(cue, saved, [settings = settings_](const PJLinkCue& fields) {
    const PJLinkCommand* row = find_pjlink_command(fields.pjlink_command);
    if (!row) return devices::refused("[PJLink] commande inconnue : {}", devices::quoted(fields.pjlink_command));
    const auto target = find_by_id(settings()->pjlink_targets, fields.pjlink_target_id);
    if (!target || target->destination.empty()) {
      return devices::refused("[PJLink] aucun projecteur choisi, ou projecteur sans adresse");
    }
    const std::string command(row->command);
    // The report is logged before it is interpreted, so a refused command leaves the projector's
    // own reply in the log as well.
    const std::string report =
        send_pjlink(target->destination, target->port, command, target->password, target->interface, 5.0);
    // The report holds the projector's bytes already escaped (send_pjlink).
    spdlog::info("[PJLink] {} ({}:{}) {} → {}", target->name, target->destination, target->port, command,
                 report);
    const auto [accepted, message] = interpreter_reponse(report);
    if (!accepted) {
      return devices::refused("[PJLink] {} : commande {} refusée, {}", target->name, command, message);
    }
    return CueStatus::IDLE;
  });
}

}  // namespace tvx
