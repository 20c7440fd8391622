// Device-patch records of the machine settings: numbered device slots (OSC, MIDI over
// TCP, PJLink, VISCA, ONVIF, MQTT) and named outputs and inputs. Cues and the audio
// patch refer to a record by its stable id, so an address changes in one place and
// device credentials never enter a show file.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "core/models/json_values.h"

namespace tvx {

// Whole-number conversion of these records: integers stay, decimals are cut toward
// zero, true and false count as 1 and 0, a text must hold a whole number.
int record_whole_number(const Json& value);

struct OscPatch {
  static constexpr std::array<std::string_view, 2> PROTOCOLS{"UDP", "TCP"};
  static constexpr std::array<std::string_view, 3> BANKS{"", "eos", "qlab"};
  static constexpr std::string_view SECRET_FIELD = "passcode";

  explicit OscPatch(int number = 1);

  std::string id;
  std::string name;
  std::string protocol = "UDP";
  std::string bank;                     // command bank of the device; "" for none
  std::string interface = "127.0.0.1";  // "none" marks a slot not in use
  std::string destination = "127.0.0.1";
  int port = 53025;
  std::string passcode;  // secret

  Json to_dict() const;
  static OscPatch from_dict(const Json& d, int number = 1);
};

struct MidiTcpPatch {
  explicit MidiTcpPatch(int number = 1);

  std::string id;
  std::string name;
  std::string destination;
  int port = 51325;

  Json to_dict() const;
  static MidiTcpPatch from_dict(const Json& d, int number = 1);
};

struct PJLinkTarget {
  static constexpr std::string_view SECRET_FIELD = "password";

  explicit PJLinkTarget(int number = 1);

  std::string id;
  std::string name;
  std::string interface;  // local source address; "" for none
  std::string destination;
  int port = 4352;
  std::string password;  // secret

  Json to_dict() const;
  static PJLinkTarget from_dict(const Json& d, int number = 1);
};

struct ViscaTarget {
  explicit ViscaTarget(int number = 1);

  std::string id;
  std::string name;
  std::string interface;
  std::string destination;
  int port = 52381;
  int camera_address = 1;  // 1 to 7 on the VISCA bus

  Json to_dict() const;
  static ViscaTarget from_dict(const Json& d, int number = 1);
};

struct OnvifTarget {
  static constexpr std::string_view SECRET_FIELD = "password";

  explicit OnvifTarget(int number = 1);

  std::string id;
  std::string name;
  std::string destination;
  int port = 80;
  std::string username;
  std::string password;  // secret
  std::string service_path = "/onvif/device_service";
  std::string profile_token = "Profile_1";

  Json to_dict() const;
  static OnvifTarget from_dict(const Json& d, int number = 1);
};

struct MqttBroker {
  static constexpr std::string_view SECRET_FIELD = "password";

  explicit MqttBroker(int number = 1);

  std::string id;
  std::string name;
  std::string host;
  int port = 1883;
  bool tls = false;
  std::string username;
  std::string password;  // secret

  Json to_dict() const;
  static MqttBroker from_dict(const Json& d, int number = 1);
};

struct AudioOutput {
  AudioOutput();

  std::string id;
  std::string name = "Sortie Audio";
  int device_index = -1;  // negative: the system's default output device
  int num_channels = 2;
  std::map<int, std::string> channel_names;  // channel (from 1) to its label

  std::string get_channel_label(int ch) const;

  Json to_dict() const;
  static AudioOutput from_dict(const Json& d);
};

struct VideoOutput {
  VideoOutput();

  std::string id;
  std::string name = "Sortie";
  int screen_index = 0;

  Json to_dict() const;
  static VideoOutput from_dict(const Json& d);
};

struct VideoInputDef {
  VideoInputDef();

  std::string id;
  std::string name = "Entrée";
  std::string source_type = "device";  // "device" or "ndi"
  std::string device_id;               // persistent id of the capture device
  std::string ndi_source;
  std::string audio_device = "auto";  // "auto", "" for none, or an input device name
  int av_offset_ms = 0;

  Json to_dict() const;
  static VideoInputDef from_dict(const Json& d);
};

struct AudioInputDef {
  AudioInputDef();

  std::string id;
  std::string name = "Entrée";
  std::string source_type = "device";  // "device" or "ndi"
  std::string device_name;
  int channels = 2;  // 1 to 32
  std::string ndi_source;

  Json to_dict() const;
  static AudioInputDef from_dict(const Json& d);
};

}  // namespace tvx
