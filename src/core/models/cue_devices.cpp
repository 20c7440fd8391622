#include "core/models/cue_devices.h"

namespace tvx {

// ---- PJLinkCue

PJLinkCue::PJLinkCue() : Cue(CueType::PJLINK) {}

Json PJLinkCue::to_dict() const {
  Json record = Cue::to_dict();
  put(record, "pjlink_target_id", pjlink_target_id);
  put(record, "pjlink_command", pjlink_command);
  return record;
}

void PJLinkCue::_load_extra(const RecordReader& data) {
  pjlink_target_id = data.text("pjlink_target_id", "");
  pjlink_command = data.text("pjlink_command", "power_on");
}

// ---- ViscaCue

ViscaCue::ViscaCue() : Cue(CueType::VISCA) {}

Json ViscaCue::to_dict() const {
  Json record = Cue::to_dict();
  put(record, "visca_target_id", visca_target_id);
  put(record, "visca_command", visca_command);
  put(record, "pan_speed", pan_speed);
  put(record, "tilt_speed", tilt_speed);
  put(record, "zoom_speed", zoom_speed);
  put(record, "preset_number", preset_number);
  return record;
}

void ViscaCue::_load_extra(const RecordReader& data) {
  visca_target_id = data.text("visca_target_id", "");
  visca_command = data.text("visca_command", "pan_left");
  pan_speed = data.integer("pan_speed", 12);
  tilt_speed = data.integer("tilt_speed", 12);
  zoom_speed = data.integer("zoom_speed", 2);
  preset_number = data.integer("preset_number", 0);
}

// ---- OnvifCue

OnvifCue::OnvifCue() : Cue(CueType::ONVIF) {}

Json OnvifCue::to_dict() const {
  Json record = Cue::to_dict();
  put(record, "onvif_target_id", onvif_target_id);
  put(record, "onvif_command", onvif_command);
  put(record, "pan_velocity", pan_velocity);
  put(record, "tilt_velocity", tilt_velocity);
  put(record, "zoom_velocity", zoom_velocity);
  put(record, "preset_token", preset_token);
  return record;
}

void OnvifCue::_load_extra(const RecordReader& data) {
  onvif_target_id = data.text("onvif_target_id", "");
  onvif_command = data.text("onvif_command", "continuous_move");
  pan_velocity = data.decimal("pan_velocity", 0.5);
  tilt_velocity = data.decimal("tilt_velocity", 0.0);
  zoom_velocity = data.decimal("zoom_velocity", 0.0);
  preset_token = data.text("preset_token", "1");
}

// ---- HttpCue

HttpCue::HttpCue() : Cue(CueType::HTTP) {}

Json HttpCue::to_dict() const {
  Json record = Cue::to_dict();
  put(record, "method", method);
  put(record, "url", url);
  Json list = Json::array();
  for (const auto& [header, value] : headers) list.push_back(Json::array({header, value}));
  put(record, "headers", std::move(list));
  put(record, "body", body);
  put(record, "timeout", timeout);
  put(record, "retry_enabled", retry_enabled);
  put(record, "retry_delay", retry_delay);
  return record;
}

void HttpCue::_load_extra(const RecordReader& data) {
  method = data.text("method", "GET");
  url = data.text("url", "");
  headers.clear();
  if (const Json* list = data.find("headers")) {
    if (!list->is_array()) data.fail("headers", describe(*list) + " n'est pas une liste");
    for (const Json& entry : *list) {
      // The engine sends a name and a value: any other shape is refused here, not at GO.
      if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string() || !entry[1].is_string()) {
        data.fail("headers", describe(entry) + " n'est pas une paire nom, valeur");
      }
      headers.emplace_back(entry[0].get<std::string>(), entry[1].get<std::string>());
    }
  }
  body = data.text("body", "");
  timeout = data.decimal("timeout", 5.0);
  retry_enabled = data.boolean("retry_enabled", false);
  retry_delay = data.decimal("retry_delay", 5.0);
  clear_report();
}

// ---- TcpUdpCue

TcpUdpCue::TcpUdpCue() : Cue(CueType::TCP_UDP) {}

Json TcpUdpCue::to_dict() const {
  Json record = Cue::to_dict();
  put(record, "protocol", protocol);
  put(record, "host", host);
  put(record, "port", port);
  put(record, "message", message);
  put(record, "message_format", message_format);
  put(record, "line_ending", line_ending);
  put(record, "timeout", timeout);
  return record;
}

void TcpUdpCue::_load_extra(const RecordReader& data) {
  protocol = data.text("protocol", "tcp");
  host = data.text("host", "");
  port = data.integer("port", 9000);
  message = data.text("message", "");
  message_format = data.text("message_format", "text");
  line_ending = data.text("line_ending", "none");
  timeout = data.decimal("timeout", 3.0);
  clear_report();
}

// ---- MqttCue

MqttCue::MqttCue() : Cue(CueType::MQTT) {}

Json MqttCue::to_dict() const {
  Json record = Cue::to_dict();
  put(record, "mqtt_broker_id", mqtt_broker_id);
  put(record, "topic", topic);
  put(record, "message", message);
  put(record, "qos", qos);
  put(record, "retain", retain);
  return record;
}

void MqttCue::_load_extra(const RecordReader& data) {
  mqtt_broker_id = data.text("mqtt_broker_id", "");
  topic = data.text("topic", "");
  message = data.text("message", "");
  qos = data.integer("qos", 0);
  retain = data.boolean("retain", false);
  clear_report();
}

CuePtr PJLinkCue::clone() const { return CuePtr(new PJLinkCue(*this)); }
CuePtr ViscaCue::clone() const { return CuePtr(new ViscaCue(*this)); }
CuePtr OnvifCue::clone() const { return CuePtr(new OnvifCue(*this)); }
CuePtr HttpCue::clone() const { return CuePtr(new HttpCue(*this)); }
CuePtr TcpUdpCue::clone() const { return CuePtr(new TcpUdpCue(*this)); }
CuePtr MqttCue::clone() const { return CuePtr(new MqttCue(*this)); }

}  // namespace tvx
