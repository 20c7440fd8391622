#include "core/settings_records.h"

#include <algorithm>

#include "core/models/record.h"

namespace tvx {
namespace {

// Fields the records take "as stored" are typed here: a value of another kind
// falls back to the field's default instead of stopping the settings reading.
std::string text_or(const RecordReader& d, std::string_view key, std::string_view fallback) {
  const Json* value = d.find(key);
  return value && value->is_string() ? value->get<std::string>() : std::string(fallback);
}

int int_or(const RecordReader& d, std::string_view key, int fallback) {
  const Json* value = d.find(key);
  if (!value || !value->is_number()) return fallback;
  try {
    return int_value(*value);
  } catch (const ValueError&) {
    return fallback;
  }
}

// Converted fields: a value that cannot be converted fails the record.
int whole(const RecordReader& d, std::string_view key, int fallback) {
  return d.converted(key, fallback, record_whole_number);
}

// The id as stored (even empty), else the new record's own.
void read_id(const RecordReader& d, std::string& id) {
  if (const Json* value = d.find("id"); value && value->is_string()) id = value->get<std::string>();
}

std::string slot_name(std::string_view prefix, int number) { return std::string(prefix) + std::to_string(number); }

}  // namespace

int record_whole_number(const Json& value) {
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  return int_value(value);
}

// ---- OscPatch

OscPatch::OscPatch(int number) : id(new_uuid4()), name(slot_name("Patch OSC ", number)) {}

Json OscPatch::to_dict() const {
  Json d = new_record(8);
  put(d, "id", id);
  put(d, "name", name);
  put(d, "protocol", protocol);
  put(d, "bank", bank);
  put(d, "interface", interface);
  put(d, "destination", destination);
  put(d, "port", port);
  put(d, "passcode", passcode);
  return d;
}

OscPatch OscPatch::from_dict(const Json& data, int number) {
  RecordReader d(data);
  OscPatch p(number);
  read_id(d, p.id);
  p.name = text_or(d, "name", p.name);
  p.protocol = text_or(d, "protocol", "UDP");
  p.bank = text_or(d, "bank", "");
  p.interface = text_or(d, "interface", "127.0.0.1");
  p.destination = text_or(d, "destination", "127.0.0.1");
  p.port = whole(d, "port", 53025);
  p.passcode = text_or(d, "passcode", "");
  return p;
}

// ---- MidiTcpPatch

MidiTcpPatch::MidiTcpPatch(int number) : id(new_uuid4()), name(slot_name("Console MIDI ", number)) {}

Json MidiTcpPatch::to_dict() const {
  Json d = new_record(4);
  put(d, "id", id);
  put(d, "name", name);
  put(d, "destination", destination);
  put(d, "port", port);
  return d;
}

MidiTcpPatch MidiTcpPatch::from_dict(const Json& data, int number) {
  RecordReader d(data);
  MidiTcpPatch p(number);
  read_id(d, p.id);
  p.name = text_or(d, "name", p.name);
  p.destination = text_or(d, "destination", "");
  p.port = whole(d, "port", 51325);
  return p;
}

// ---- PJLinkTarget

PJLinkTarget::PJLinkTarget(int number) : id(new_uuid4()), name(slot_name("VP", number)) {}

Json PJLinkTarget::to_dict() const {
  Json d = new_record(6);
  put(d, "id", id);
  put(d, "name", name);
  put(d, "interface", interface);
  put(d, "destination", destination);
  put(d, "port", port);
  put(d, "password", password);
  return d;
}

PJLinkTarget PJLinkTarget::from_dict(const Json& data, int number) {
  RecordReader d(data);
  PJLinkTarget t(number);
  read_id(d, t.id);
  t.name = text_or(d, "name", t.name);
  t.interface = text_or(d, "interface", "");
  t.destination = text_or(d, "destination", "");
  t.port = whole(d, "port", 4352);
  t.password = text_or(d, "password", "");
  return t;
}

// ---- ViscaTarget

ViscaTarget::ViscaTarget(int number) : id(new_uuid4()), name(slot_name("Caméra ", number)) {}

Json ViscaTarget::to_dict() const {
  Json d = new_record(6);
  put(d, "id", id);
  put(d, "name", name);
  put(d, "interface", interface);
  put(d, "destination", destination);
  put(d, "port", port);
  put(d, "camera_address", camera_address);
  return d;
}

ViscaTarget ViscaTarget::from_dict(const Json& data, int number) {
  RecordReader d(data);
  ViscaTarget t(number);
  read_id(d, t.id);
  t.name = text_or(d, "name", t.name);
  t.interface = text_or(d, "interface", "");
  t.destination = text_or(d, "destination", "");
  t.port = whole(d, "port", 52381);
  t.camera_address = whole(d, "camera_address", 1);
  return t;
}

// ---- OnvifTarget

OnvifTarget::OnvifTarget(int number) : id(new_uuid4()), name(slot_name("Caméra ONVIF ", number)) {}

Json OnvifTarget::to_dict() const {
  Json d = new_record(8);
  put(d, "id", id);
  put(d, "name", name);
  put(d, "destination", destination);
  put(d, "port", port);
  put(d, "username", username);
  put(d, "password", password);
  put(d, "service_path", service_path);
  put(d, "profile_token", profile_token);
  return d;
}

OnvifTarget OnvifTarget::from_dict(const Json& data, int number) {
  RecordReader d(data);
  OnvifTarget t(number);
  read_id(d, t.id);
  t.name = text_or(d, "name", t.name);
  t.destination = text_or(d, "destination", "");
  t.port = whole(d, "port", 80);
  t.username = text_or(d, "username", "");
  t.password = text_or(d, "password", "");
  t.service_path = text_or(d, "service_path", "/onvif/device_service");
  t.profile_token = text_or(d, "profile_token", "Profile_1");
  return t;
}

// ---- MqttBroker

MqttBroker::MqttBroker(int number) : id(new_uuid4()), name(slot_name("Serveur MQTT ", number)) {}

Json MqttBroker::to_dict() const {
  Json d = new_record(7);
  put(d, "id", id);
  put(d, "name", name);
  put(d, "host", host);
  put(d, "port", port);
  put(d, "tls", tls);
  put(d, "username", username);
  put(d, "password", password);
  return d;
}

MqttBroker MqttBroker::from_dict(const Json& data, int number) {
  RecordReader d(data);
  MqttBroker b(number);
  read_id(d, b.id);
  b.name = text_or(d, "name", b.name);
  b.host = text_or(d, "host", "");
  if (const Json* port = d.find("port")) {
    try {
      b.port = record_whole_number(*port);
    } catch (const ValueError&) {
      b.port = 1883;  // a broker port that cannot be read keeps the standard one
    }
  }
  b.tls = d.boolean("tls", false);
  b.username = text_or(d, "username", "");
  b.password = text_or(d, "password", "");
  return b;
}

// ---- AudioOutput

AudioOutput::AudioOutput() : id(new_uuid4()) {}

std::string AudioOutput::get_channel_label(int ch) const {
  if (auto it = channel_names.find(ch); it != channel_names.end() && !it->second.empty()) return it->second;
  return "Ch " + std::to_string(ch);
}

Json AudioOutput::to_dict() const {
  Json d = new_record(5);
  put(d, "id", id);
  put(d, "name", name);
  put(d, "device_index", device_index);
  put(d, "num_channels", num_channels);
  Json names = new_record(channel_names.size());
  for (const auto& [channel, label] : channel_names) put(names, std::to_string(channel), label);
  put(d, "channel_names", std::move(names));
  return d;
}

AudioOutput AudioOutput::from_dict(const Json& data) {
  RecordReader d(data);
  AudioOutput o;
  read_id(d, o.id);
  o.name = text_or(d, "name", "Sortie Audio");
  o.device_index = int_or(d, "device_index", -1);
  o.num_channels = int_or(d, "num_channels", 2);
  if (const Json* names = d.find("channel_names")) {
    // Read leniently (see LenientReading), a bad map or key costs its labels only.
    if (!names->is_object()) {
      d.recover("channel_names", describe(*names) + " n'est pas un objet");
    } else {
      for (const auto& item : names->items()) {
        const auto channel = parse_integer(item.key());
        if (!channel || *channel < 1 || *channel > 1024) {
          d.recover("channel_names", "\"" + item.key() + "\" n'est pas un numéro de canal");
          continue;
        }
        if (item.value().is_string()) o.channel_names[static_cast<int>(*channel)] = item.value().get<std::string>();
      }
    }
  }
  return o;
}

// ---- VideoOutput

VideoOutput::VideoOutput() : id(new_uuid4()) {}

Json VideoOutput::to_dict() const {
  Json d = new_record(3);
  put(d, "id", id);
  put(d, "name", name);
  put(d, "screen_index", screen_index);
  return d;
}

VideoOutput VideoOutput::from_dict(const Json& data) {
  RecordReader d(data);
  VideoOutput o;
  read_id(d, o.id);
  o.name = text_or(d, "name", "Sortie");
  o.screen_index = int_or(d, "screen_index", 0);
  return o;
}

// ---- VideoInputDef

VideoInputDef::VideoInputDef() : id(new_uuid4()) {}

Json VideoInputDef::to_dict() const {
  Json d = new_record(7);
  put(d, "id", id);
  put(d, "name", name);
  put(d, "source_type", source_type);
  put(d, "device_id", device_id);
  put(d, "ndi_source", ndi_source);
  put(d, "audio_device", audio_device);
  put(d, "av_offset_ms", av_offset_ms);
  return d;
}

VideoInputDef VideoInputDef::from_dict(const Json& data) {
  RecordReader d(data);
  VideoInputDef v;
  read_id(d, v.id);
  v.name = text_or(d, "name", "Entrée");
  v.source_type = text_or(d, "source_type", "device");
  v.device_id = text_or(d, "device_id", "");
  v.ndi_source = text_or(d, "ndi_source", "");
  v.audio_device = text_or(d, "audio_device", "auto");
  v.av_offset_ms = whole(d, "av_offset_ms", 0);
  return v;
}

// ---- AudioInputDef

AudioInputDef::AudioInputDef() : id(new_uuid4()) {}

Json AudioInputDef::to_dict() const {
  Json d = new_record(6);
  put(d, "id", id);
  put(d, "name", name);
  put(d, "source_type", source_type);
  put(d, "device_name", device_name);
  put(d, "channels", channels);
  put(d, "ndi_source", ndi_source);
  return d;
}

AudioInputDef AudioInputDef::from_dict(const Json& data) {
  RecordReader d(data);
  AudioInputDef a;
  read_id(d, a.id);
  a.name = text_or(d, "name", "Entrée");
  a.source_type = text_or(d, "source_type", "device");
  a.device_name = text_or(d, "device_name", "");
  a.channels = std::clamp(whole(d, "channels", 2), 1, 32);
  a.ndi_source = text_or(d, "ndi_source", "");
  return a;
}

}  // namespace tvx
