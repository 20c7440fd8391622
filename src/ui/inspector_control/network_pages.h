// The pages of the cues that carry their own address or broker and keep the report of
// their last send: raw TCP/UDP messages, MQTT publications and HTTP requests. Each
// save writes only the fields the operator changed; a message or topic the engine
// would refuse is not kept and the page says why.
//
// GUI thread only.
#pragma once

#include <QString>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/models/cue.h"

namespace tvx::ui {

class InspectorPanel;

void _build_tcp_udp_ui(InspectorPanel& panel, const CuePtr& cue);
void _build_mqtt_ui(InspectorPanel& panel, const CuePtr& cue);
void _build_http_ui(InspectorPanel& panel, const CuePtr& cue);

// Header lines "Name: value" to pairs: blank lines and lines without a colon are
// dropped, name and value trimmed, the value keeping any further colon.
std::vector<std::pair<std::string, std::string>> _parse_headers(const QString& text);

// Whether a header's value is a credential the screen must not show: the judgement of
// is_sensitive_header, the one every masking place makes.
bool is_credential_header(std::string_view name);

// What the header and URL fields show while their secrets are masked.
inline constexpr std::string_view SECRET_MASK = "••••••";

// The URL with the password of its user information ("user:password@host") masked.
QString url_with_masked_password(const QString& url);

// Registers the device pages (PJLink, VISCA, ONVIF, TCP/UDP, MQTT, HTTP).
void register_device_pages();

}  // namespace tvx::ui
