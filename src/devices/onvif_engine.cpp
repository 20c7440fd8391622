/*
 * Turns a stored camera cue into one SOAP request and a text report of how it went. A send looks
 * up the cue's target in the settings, has build_onvif_body write the command's XML, and passes it
 * to send_onvif, which wraps it in the envelope and posts it. The outcome travels as a string:
 * failures begin with "ERREUR", and the engine derives both the log level and the cue's final
 * status from that text. Apart from the constant command table, the helpers keep no state between
 * calls.
 */
#include "devices/onvif_engine.h"

#include <openssl/evp.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <charconv>
#include <ctime>

#include "core/models/cue_devices.h"
#include "devices/http_engine.h"
#include "devices/net.h"

namespace tvx {
namespace {

constexpr std::string_view SOAP_NS = "http://www.w3.org/2003/05/soap-envelope";
constexpr std::string_view WSSE_NS = "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-secext-1.0.xsd";
constexpr std::string_view WSU_NS = "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-utility-1.0.xsd";
constexpr std::string_view DIGEST_TYPE =
    "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-username-token-profile-1.0#PasswordDigest";
constexpr std::string_view BASE64_TYPE =
    "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-soap-message-security-1.0#Base64Binary";
// Bytes of the camera's answer that may enter a report. It is passed to http_exchange and applied
// again when the report is built.
constexpr std::size_t BODY_LIMIT = 300;

// Returns the 20 raw bytes of the hash, not hex text, because the password digest is the base64 of
// the raw hash.
std::string sha1(const std::string& data) {
  unsigned char d[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(data.data(), data.size(), d, &n, EVP_sha1(), nullptr);
  return std::string(reinterpret_cast<char*>(d), n);
}

// Whole seconds in UTC, for example "2024-05-01T12:00:00Z". gmtime_r fills a local struct, so
// calls from several send threads don't share a buffer as they would with gmtime.
std::string utc_now() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

}  // namespace

// Built on the first call and alive until the program ends, so references to it stay valid. The
// keys are the strings build_onvif_body compares against: a row added here also needs a branch
// there, or its cue is refused as unknown.
const std::vector<OnvifCommand>& ONVIF_COMMANDS() {
  static const std::vector<OnvifCommand> table{
      {"continuous_move", "Déplacement continu (pan/tilt/zoom)"},
      {"stop", "Arrêter le mouvement"},
      {"goto_home", "Position home"},
      {"goto_preset", "Rappeler un preset"},
      {"set_preset", "Enregistrer un preset"},
  };
  return table;
}
bool onvif_uses_velocity(std::string_view k) { return k == "continuous_move"; }
bool onvif_uses_preset(std::string_view k) { return k == "goto_preset" || k == "set_preset"; }

// Works in one pass over the input, so the "&" of an entity just written is not escaped again:
// "a&<" becomes "a&amp;&lt;". Running it twice on the same text would double the escapes.
std::string xml_escape(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

// std::to_chars ignores the locale, so the separator stays a point even where the system writes a
// comma.
std::string onvif_decimal(double value) {
  char buf[64];
  const auto result = std::to_chars(buf, buf + sizeof buf, value);
  std::string out(buf, result.ptr);
  // 1.0 is first written as "1" and becomes "1.0", while "0.5" and "1e-05" stay as they are. The
  // "n" in the set keeps "nan" and "inf" from gaining a suffix.
  if (out.find_first_of(".eEn") == std::string::npos) out += ".0";
  return out;
}

std::string base64(const std::string& raw) {
  // EVP_EncodeBlock writes a closing NUL after the text, hence the extra byte. For a 20-byte hash
  // the buffer holds 4 * (22 / 3) + 1 = 29 bytes, and the resize below keeps the 28 that count.
  std::string out(4 * ((raw.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(raw.data()), static_cast<int>(raw.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::string _ws_security_header(const std::string& username, const std::string& password,
                                const std::optional<std::string>& nonce_in, const std::optional<std::string>& created_in) {
  // The nonce is raw bytes here. The digest takes it raw and the header carries it in base64, so
  // the camera has to decode it before repeating the computation.
  const std::string nonce = nonce_in ? *nonce_in : net::secure_random(16);
  const std::string created = created_in ? *created_in : utc_now();
  // The order nonce, created, password is set by the UsernameToken profile. Both `nonce` and
  // `created` must be the very values written into the header below, otherwise the camera computes
  // another digest and rejects the request.
  const std::string digest = base64(sha1(nonce + created + password));
  std::string h;
  h += "<soap:Header>\n";
  h += "<wsse:Security soap:mustUnderstand=\"1\" xmlns:wsse=\"" + std::string(WSSE_NS) + "\" xmlns:wsu=\"" +
       std::string(WSU_NS) + "\">\n";
  h += "<wsse:UsernameToken>\n";
  h += "<wsse:Username>" + xml_escape(username) + "</wsse:Username>\n";
  h += "<wsse:Password Type=\"" + std::string(DIGEST_TYPE) + "\">" + digest + "</wsse:Password>\n";
  h += "<wsse:Nonce EncodingType=\"" + std::string(BASE64_TYPE) + "\">" + base64(nonce) + "</wsse:Nonce>\n";
  h += "<wsu:Created>" + created + "</wsu:Created>\n";
  h += "</wsse:UsernameToken>\n";
  h += "</wsse:Security>\n";
  h += "</soap:Header>";
  return h;
}

// `body` is inserted as it is, so it must already be well-formed XML with its own tptz and tt
// namespaces, as build_onvif_body writes it.
std::string _soap_envelope(const std::string& body, const std::string& username, const std::string& password) {
  std::string e = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  e += "<soap:Envelope xmlns:soap=\"" + std::string(SOAP_NS) + "\">\n";
  // An empty user name means no authentication: the header is left empty and the password is
  // ignored.
  e += username.empty() ? std::string("<soap:Header/>") : _ws_security_header(username, password);
  e += "\n<soap:Body>\n" + body + "\n</soap:Body>\n</soap:Envelope>";
  return e;
}

std::optional<std::string> build_onvif_body(std::string_view command, const std::string& profile_token,
                                            double pan_velocity, double tilt_velocity, double zoom_velocity,
                                            const std::string& preset_token) {
  // Speeds are held to -1..1 before formatting, so 1.7 is sent as "1.0" and -3 as "-1.0".
  const std::string pan = onvif_decimal(std::clamp(pan_velocity, -1.0, 1.0));
  const std::string tilt = onvif_decimal(std::clamp(tilt_velocity, -1.0, 1.0));
  const std::string zoom = onvif_decimal(std::clamp(zoom_velocity, -1.0, 1.0));
  const std::string tptz = " xmlns:tptz=\"" + std::string(_TPTZ_NS) + "\"";
  const std::string tt = " xmlns:tt=\"" + std::string(_TT_NS) + "\"";
  const std::string profile = "<tptz:ProfileToken>" + xml_escape(profile_token) + "</tptz:ProfileToken>";
  const std::string preset = "<tptz:PresetToken>" + xml_escape(preset_token) + "</tptz:PresetToken>";
  if (command == "continuous_move") {
    // The tt prefix is declared on the PanTilt and Zoom elements that use it, since neither the
    // envelope nor the outer element declares it.
    return "<tptz:ContinuousMove" + tptz + ">" + profile + "<tptz:Velocity><tt:PanTilt x=\"" + pan + "\" y=\"" + tilt +
           "\"" + tt + "/><tt:Zoom x=\"" + zoom + "\"" + tt + "/></tptz:Velocity></tptz:ContinuousMove>";
  }
  if (command == "stop") {
    // Both flags are sent as true, so one stop ends pan, tilt and zoom together.
    return "<tptz:Stop" + tptz + ">" + profile + "<tptz:PanTilt>true</tptz:PanTilt><tptz:Zoom>true</tptz:Zoom></tptz:Stop>";
  }
  if (command == "goto_home") return "<tptz:GotoHomePosition" + tptz + ">" + profile + "</tptz:GotoHomePosition>";
  if (command == "goto_preset") return "<tptz:GotoPreset" + tptz + ">" + profile + preset + "</tptz:GotoPreset>";
  if (command == "set_preset") return "<tptz:SetPreset" + tptz + ">" + profile + preset + "</tptz:SetPreset>";
  // An unknown command yields nothing rather than an empty body, which lets the engine refuse the
  // cue before any request goes out.
  return std::nullopt;
}

std::string send_onvif(const std::string& host, int port, const std::string& service_path, const std::string& body,
                       const std::string& username, const std::string& password, double timeout) {
  if (host.empty()) return "ERREUR: Aucune destination configurée";
  try {
    // The path follows the port directly, so it has to begin with a slash.
    const std::string url = "http://" + host + ":" + std::to_string(port) + service_path;
    const HttpOutcome outcome =
        http_exchange("POST", url, {{"Content-Type", "application/soap+xml; charset=utf-8"}},
                      _soap_envelope(body, username, password), timeout, BODY_LIMIT, true);
    if (outcome.failure) return "ERREUR: " + *outcome.failure;
    // The cut counts bytes and may split a multi-byte character, so valid_utf8 runs after it, not
    // before.
    const std::string text = valid_utf8(outcome.body.substr(0, BODY_LIMIT));
    // A 2xx code alone counts as success; a redirect or a 401 is reported as an error with the
    // server's reason and the start of its body. Trimming removes the space left over when the
    // body is empty.
    if (outcome.code < 200 || outcome.code > 299) {
      return devices::trim("ERREUR HTTP " + std::to_string(outcome.code) + ": " + outcome.reason + " " + text);
    }
    return devices::trim(std::to_string(outcome.code) + " " + text);
  } catch (const std::exception& e) {
    return std::string("ERREUR: ") + e.what();
  }
}

void OnvifEngine::send(const CuePtr& cue, const CueSnapshot& saved, DoneCallback) {
  // The work captures a copy of the settings provider instead of the engine, and calls it when the
  // exchange runs, so the target is read from the settings of that moment. Both refusals below
  // return before any network access.
  start_exchange<OnvifCue>(cue, saved, [settings = settings_](const OnvifCue& fields) {
    const auto target = find_by_id(settings()->onvif_targets, fields.onvif_target_id);
    if (!target || target->destination.empty()) {
      return devices::refused("[ONVIF] aucune caméra choisie, ou caméra sans adresse");
    }
    const auto body = build_onvif_body(fields.onvif_command, target->profile_token, fields.pan_velocity,
                                       fields.tilt_velocity, fields.zoom_velocity, fields.preset_token);
    if (!body) return devices::refused("[ONVIF] commande inconnue : {}", devices::quoted(fields.onvif_command));
    const std::string report = send_onvif(target->destination, target->port, target->service_path, *body,
                                          target->username, target->password, 5.0);
    // The camera's bytes are escaped; a destination never shows a user's password.
    spdlog::log(devices::is_failure(report) ? spdlog::level::warn : spdlog::level::info, "[ONVIF] {} ({}:{}) {} → {}",
                devices::printable(target->name), devices::host_for_log(target->destination), target->port,
                devices::printable(fields.onvif_command), devices::printable(report));
    // A failed exchange ends in error; the camera's answer otherwise.
    return devices::is_failure(report) ? CueStatus::ERROR : CueStatus::IDLE;
  });
}

}  // namespace tvx
