// Network device cues. PJLink, VISCA, ONVIF and MQTT cues name a device slot of
// the settings (addresses and credentials never enter the show file); HTTP and
// TCP/UDP cues hold their own address. Values are stored as given: the engines
// bound or refuse them when they send.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/models/cue.h"
#include "core/models/cue_fields.h"

namespace tvx {

class PJLinkCue : public Cue {
 public:
  PJLinkCue();

  std::string pjlink_target_id;
  std::string pjlink_command = "power_on";

  Json to_dict() const override;
  void _load_extra(const RecordReader& data) override;

 protected:
  CuePtr clone() const override;
};

class ViscaCue : public Cue {
 public:
  ViscaCue();

  std::string visca_target_id;
  std::string visca_command = "pan_left";
  int pan_speed = 12;   // 1 to 24
  int tilt_speed = 12;  // 1 to 20
  int zoom_speed = 2;   // 0 to 7
  int preset_number = 0;  // 0 to 127

  Json to_dict() const override;
  void _load_extra(const RecordReader& data) override;

 protected:
  CuePtr clone() const override;
};

class OnvifCue : public Cue {
 public:
  OnvifCue();

  std::string onvif_target_id;
  std::string onvif_command = "continuous_move";
  double pan_velocity = 0.5;  // -1 to 1
  double tilt_velocity = 0.0;
  double zoom_velocity = 0.0;
  std::string preset_token = "1";

  Json to_dict() const override;
  void _load_extra(const RecordReader& data) override;

 protected:
  CuePtr clone() const override;
};

using HttpHeader = std::pair<std::string, std::string>;

class HttpCue : public Cue, public DeviceReportFields {
 public:
  HttpCue();

  std::string method = "GET";
  std::string url;
  std::vector<HttpHeader> headers;  // name then value, in order
  std::string body;
  double timeout = 5.0;  // seconds
  bool retry_enabled = false;
  double retry_delay = 5.0;  // seconds

  Json to_dict() const override;
  void _load_extra(const RecordReader& data) override;

 protected:
  CuePtr clone() const override;
};

class TcpUdpCue : public Cue, public DeviceReportFields {
 public:
  TcpUdpCue();

  std::string protocol = "tcp";  // "tcp" or "udp"
  std::string host;
  int port = 9000;
  std::string message;
  std::string message_format = "text";  // "text" or "hex"
  std::string line_ending = "none";     // "none", "cr", "lf" or "crlf"
  double timeout = 3.0;

  Json to_dict() const override;
  void _load_extra(const RecordReader& data) override;

 protected:
  CuePtr clone() const override;
};

class MqttCue : public Cue, public DeviceReportFields {
 public:
  MqttCue();

  std::string mqtt_broker_id;
  std::string topic;
  std::string message;
  int qos = 0;  // 0 or 1
  bool retain = false;

  Json to_dict() const override;
  void _load_extra(const RecordReader& data) override;

 protected:
  CuePtr clone() const override;
};

}  // namespace tvx
