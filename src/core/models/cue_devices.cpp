/*
 * Turns the cues that address devices and network services into records and back; the sending is
 * not done here. As with the control cues, one field table per class drives both to_dict and
 * _load_extra, the common keys coming from Cue::to_dict. HTTP headers need a converter of their
 * own, and the HTTP, TCP/UDP and MQTT cues also drop their report once their fields are read.
 */
#include "core/models/cue_devices.h"

#include "core/models/text_caps.h"

namespace tvx {
namespace {

// Name and value pairs, in order. The engine sends a name and a value: any other
// shape is refused here, not at GO.
struct Headers {
  // Pairs are written as arrays of two rather than as one object, so their order and repeated
  // names survive: two "Accept" headers stay two entries.
  void write(Json& record, std::string_view key, const std::vector<HttpHeader>& headers) const {
    Json list = Json::array();
    for (const auto& [header, value] : headers) list.push_back(Json::array({header, value}));
    put(record, key, std::move(list));
  }
  // Clearing first means a record without the key leaves no headers from an earlier reading. The
  // code after each check relies on fail() not returning.
  void read(const RecordReader& data, std::string_view key, std::vector<HttpHeader>& headers) const {
    headers.clear();
    const Json* list = data.find(key);
    if (!list) return;
    if (!list->is_array()) data.fail(key, ValueError(*list, " n'est pas une liste"));
    // The loop ends at this count, not at the list's size, so entries past it are not looked at.
    const std::size_t count = data.items_within(key, *list, MAX_HEADERS);
    for (std::size_t i = 0; i < count; ++i) {
      const Json& entry = (*list)[i];
      // The size is tested before the indexing. ["Accept"], {"Accept": "x"} and ["X-Id", 5] are
      // all refused: a number is not converted to text.
      if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string() || !entry[1].is_string()) {
        data.fail(key, describe_kind(entry) + " n'est pas une paire nom, valeur");
      }
      std::string name = entry[0].get<std::string>();
      std::string value = entry[1].get<std::string>();
      // The bounds are applied to the local copies, name and value separately, before they are
      // moved into the cue.
      HEADER_TEXT.hold(data, key, name);
      HEADER_TEXT.hold(data, key, value);
      headers.emplace_back(std::move(name), std::move(value));
    }
  }
};

constexpr auto PJLINK_FIELDS = [](auto& field) {
  field("pjlink_target_id", &PJLinkCue::pjlink_target_id, "", SHORT_TEXT);
  field("pjlink_command", &PJLinkCue::pjlink_command, "power_on", SHORT_TEXT);
};

// Speeds and the preset are whole numbers here, whereas the ONVIF table takes decimal velocities
// and a text token, so values cannot be carried from one to the other unchanged.
constexpr auto VISCA_FIELDS = [](auto& field) {
  field("visca_target_id", &ViscaCue::visca_target_id, "", SHORT_TEXT);
  field("visca_command", &ViscaCue::visca_command, "pan_left", SHORT_TEXT);
  field("pan_speed", &ViscaCue::pan_speed, 12);
  field("tilt_speed", &ViscaCue::tilt_speed, 12);
  field("zoom_speed", &ViscaCue::zoom_speed, 2);
  field("preset_number", &ViscaCue::preset_number, 0);
};

// A record with none of these keys reads as a continuous_move with pan 0.5 and no tilt or zoom.
constexpr auto ONVIF_FIELDS = [](auto& field) {
  field("onvif_target_id", &OnvifCue::onvif_target_id, "", SHORT_TEXT);
  field("onvif_command", &OnvifCue::onvif_command, "continuous_move", SHORT_TEXT);
  field("pan_velocity", &OnvifCue::pan_velocity, 0.5);
  field("tilt_velocity", &OnvifCue::tilt_velocity, 0.0);
  field("zoom_velocity", &OnvifCue::zoom_velocity, 0.0);
  field("preset_token", &OnvifCue::preset_token, "1", SHORT_TEXT);
};

constexpr auto HTTP_FIELDS = [](auto& field) {
  field("method", &HttpCue::method, "GET", SHORT_TEXT);
  field("url", &HttpCue::url, "", URL_TEXT);
  // Headers::read empties the list itself, which agrees with the {} default.
  field("headers", &HttpCue::headers, {}, Headers{});
  field("body", &HttpCue::body, "", MESSAGE_TEXT);
  field("timeout", &HttpCue::timeout, 5.0);
  field("retry_enabled", &HttpCue::retry_enabled, false);
  field("retry_delay", &HttpCue::retry_delay, 5.0);
};

// The message is kept apart from its format and line ending, which are plain values in the record;
// this code does not apply them to the text.
constexpr auto TCP_UDP_FIELDS = [](auto& field) {
  field("protocol", &TcpUdpCue::protocol, "tcp", SHORT_TEXT);
  field("host", &TcpUdpCue::host, "", HOST_TEXT);
  field("port", &TcpUdpCue::port, 9000);
  field("message", &TcpUdpCue::message, "", MESSAGE_TEXT);
  field("message_format", &TcpUdpCue::message_format, "text", SHORT_TEXT);
  field("line_ending", &TcpUdpCue::line_ending, "none", SHORT_TEXT);
  field("timeout", &TcpUdpCue::timeout, 3.0);
};

// The broker is referred to by id, unlike the TCP/UDP cue, which carries its own host and port.
constexpr auto MQTT_FIELDS = [](auto& field) {
  field("mqtt_broker_id", &MqttCue::mqtt_broker_id, "", SHORT_TEXT);
  field("topic", &MqttCue::topic, "", TOPIC_TEXT);
  field("message", &MqttCue::message, "", MESSAGE_TEXT);
  field("qos", &MqttCue::qos, 0);
  field("retain", &MqttCue::retain, false);
};

}  // namespace

// ---- PJLinkCue

PJLinkCue::PJLinkCue() : Cue(CueType::PJLINK) {}

Json PJLinkCue::to_dict() const { return with_fields(Cue::to_dict(), *this, PJLINK_FIELDS); }

void PJLinkCue::_load_extra(const RecordReader& data) { read_fields(data, *this, PJLINK_FIELDS); }

// ---- ViscaCue

ViscaCue::ViscaCue() : Cue(CueType::VISCA) {}

Json ViscaCue::to_dict() const { return with_fields(Cue::to_dict(), *this, VISCA_FIELDS); }

void ViscaCue::_load_extra(const RecordReader& data) { read_fields(data, *this, VISCA_FIELDS); }

// ---- OnvifCue

OnvifCue::OnvifCue() : Cue(CueType::ONVIF) {}

Json OnvifCue::to_dict() const { return with_fields(Cue::to_dict(), *this, ONVIF_FIELDS); }

void OnvifCue::_load_extra(const RecordReader& data) { read_fields(data, *this, ONVIF_FIELDS); }

// ---- HttpCue, TcpUdpCue and MqttCue: a reading starts without a report.

HttpCue::HttpCue() : Cue(CueType::HTTP) {}

Json HttpCue::to_dict() const { return with_fields(Cue::to_dict(), *this, HTTP_FIELDS); }

// The report is cleared last, so a reading that throws leaves it as it was. It has no entry in
// HTTP_FIELDS and so is not among the keys this class saves.
void HttpCue::_load_extra(const RecordReader& data) {
  read_fields(data, *this, HTTP_FIELDS);
  clear_report();
}

TcpUdpCue::TcpUdpCue() : Cue(CueType::TCP_UDP) {}

Json TcpUdpCue::to_dict() const { return with_fields(Cue::to_dict(), *this, TCP_UDP_FIELDS); }

// Same order as HttpCue: fields first, then the report.
void TcpUdpCue::_load_extra(const RecordReader& data) {
  read_fields(data, *this, TCP_UDP_FIELDS);
  clear_report();
}

MqttCue::MqttCue() : Cue(CueType::MQTT) {}

Json MqttCue::to_dict() const { return with_fields(Cue::to_dict(), *this, MQTT_FIELDS); }

// A class that gains a report needs this same override body, since read_fields touches only what
// the table lists.
void MqttCue::_load_extra(const RecordReader& data) {
  read_fields(data, *this, MQTT_FIELDS);
  clear_report();
}

// A new device cue needs its own line here; with an inherited clone() its snapshot would not be of
// its class and would lose the device keys.
CuePtr PJLinkCue::clone() const { return CuePtr(new PJLinkCue(*this)); }
CuePtr ViscaCue::clone() const { return CuePtr(new ViscaCue(*this)); }
CuePtr OnvifCue::clone() const { return CuePtr(new OnvifCue(*this)); }
CuePtr HttpCue::clone() const { return CuePtr(new HttpCue(*this)); }
CuePtr TcpUdpCue::clone() const { return CuePtr(new TcpUdpCue(*this)); }
CuePtr MqttCue::clone() const { return CuePtr(new MqttCue(*this)); }

}  // namespace tvx
