// ONVIF PTZ over SOAP 1.2: the command tables, the body of each command, the
// envelope with its WS-Security UsernameToken digest, one POST over plain HTTP, and
// the engine of ONVIF cues. Every text put into the XML is escaped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "contract/engine_contract.h"
#include "devices/device_common.h"

namespace tvx {

struct OnvifCommand {
  std::string_view key;
  std::string_view label;
};
const std::vector<OnvifCommand>& ONVIF_COMMANDS();
bool onvif_uses_velocity(std::string_view key);
bool onvif_uses_preset(std::string_view key);

inline constexpr std::string_view _TPTZ_NS = "http://www.onvif.org/ver20/ptz/wsdl";
inline constexpr std::string_view _TT_NS = "http://www.onvif.org/ver10/schema";

// Text with &, <, >, " and ' escaped for XML.
std::string xml_escape(std::string_view text);
// The shortest form that reads back as the same value, a whole value keeping ".0".
std::string onvif_decimal(double value);
// The security header; `nonce` and `created` are drawn afresh when not given.
std::string _ws_security_header(const std::string& username, const std::string& password,
                                const std::optional<std::string>& nonce = std::nullopt,
                                const std::optional<std::string>& created = std::nullopt);
std::string _soap_envelope(const std::string& body, const std::string& username = {},
                           const std::string& password = {});
std::optional<std::string> build_onvif_body(std::string_view command, const std::string& profile_token = "Profile_1",
                                            double pan_velocity = 0.5, double tilt_velocity = 0.0,
                                            double zoom_velocity = 0.0, const std::string& preset_token = "1");
// One request; its report. Never throws. Blocks.
std::string send_onvif(const std::string& host, int port, const std::string& service_path, const std::string& body,
                       const std::string& username = {}, const std::string& password = {}, double timeout = 5.0);

// Base64 of raw bytes (standard alphabet, padded).
std::string base64(const std::string& raw);

class OnvifEngine : public devices::ThreadedEngine {
 public:
  explicit OnvifEngine(SettingsProvider settings = devices::published_settings())
      : ThreadedEngine("ONVIF", "tvx-onvif", std::move(settings)) {}
  // Any thread: starts the request on a send thread and returns; `on_done` is not used.
  void send(const CuePtr& cue, const CueSnapshot& saved, DoneCallback on_done) override;
};

}  // namespace tvx
