/*
 * Turns the device records of the settings into JSON and back. Each record type has one field
 * table that lists key, member, default and reading rule; to_dict walks it to write and from_dict
 * walks the same table to read, so the two directions cannot drift apart. Reading starts from a
 * newly constructed record, whose id stays when the file has none. The tables differ mostly in how
 * they treat a bad value: fall back, clamp, report it, or let the error end the record.
 */
#include "core/settings_records.h"

#include <algorithm>

#include "core/models/record.h"

namespace tvx {
namespace {

// Fields the records take "as stored" (AS_STORED) fall back to their default for a
// value of another kind instead of stopping the settings reading; whole numbers
// (WHOLE) fail the record for a value that cannot be converted. A record keeps its
// id as stored (even empty), else the new record's own, and likewise a slot's name.
constexpr auto WHOLE = converted_by(record_whole_number);

// A whole number that cannot be read gives the default, silently.
struct WholeOrDefault : ByType {
  // Only ValueError is caught. A missing key and an unreadable text such as "abc" both leave the
  // fallback, while true still converts and gives 1.
  void read(const RecordReader& data, std::string_view key, int& member, int fallback) const {
    member = fallback;
    if (const Json* value = data.find(key)) {
      try {
        member = record_whole_number(*value);
      } catch (const ValueError&) {
        member = fallback;
      }
    }
  }
};

// A whole number brought into [low, high].
struct WholeWithin : ByType {
  // low must not exceed high: std::clamp has no defined result otherwise.
  constexpr WholeWithin(int low, int high) : low(low), high(high) {}

  int low;
  int high;

  void read(const RecordReader& data, std::string_view key, int& member, int fallback) const {
    // Conversion comes first, then the clamp, which reports nothing: with [1, 32], a stored 40
    // becomes 32 and 0 becomes 1. A missing key yields the fallback, which is clamped too.
    member = std::clamp(data.converted(key, fallback, record_whole_number), low, high);
  }
};

// Channel labels by channel number from 1. Read leniently (see LenientReading), a bad
// map or key costs its labels only; a label that is no text is left out.
struct ChannelNames {
  // JSON keys are text, so channel 2 is written as "2"; read turns it back into a number.
  void write(Json& record, std::string_view key, const std::map<int, std::string>& names) const {
    Json object = new_record(names.size());
    for (const auto& [channel, label] : names) put(object, std::to_string(channel), label);
    put(record, key, std::move(object));
  }
  // Replaces whatever labels the map held, so a missing key means no labels. For example {"1":
  // "L", "0": "x", "3": 5} leaves only channel 1: "0" is reported as a bad key, and the number
  // under "3" is skipped without a report.
  void read(const RecordReader& data, std::string_view key, std::map<int, std::string>& names) const {
    names.clear();
    const Json* stored = data.find(key);
    if (!stored) return;
    if (!stored->is_object()) {
      // recover may come back instead of throwing, hence the return: the loop below needs an
      // object.
      data.recover(key, ValueError(*stored, " n'est pas un objet"));
      return;
    }
    for (const auto& item : stored->items()) {
      const auto channel = parse_integer(item.key());
      // The range is tested on the parsed number before the cast to int further down, so a huge
      // key is refused and never cut to a wrong channel.
      if (!channel || *channel < 1 || *channel > 1024) {
        data.recover(key, ValueError(describe_text(item.key()) + " n'est pas un numéro de canal"));
        continue;
      }
      if (item.value().is_string()) names[static_cast<int>(*channel)] = item.value().get<std::string>();
    }
  }
};

// The key texts are the stored format: renaming one makes existing files lose that value. The
// defaults repeat the member initializers of the header, and both must change together, or a new
// patch and one read without the key would differ. The passcode is a field like the others here,
// so the result of to_dict contains it.
constexpr auto OSC_PATCH_FIELDS = [](auto& field) {
  field("id", &OscPatch::id, KEEP_CURRENT, AS_STORED);
  field("name", &OscPatch::name, KEEP_CURRENT, AS_STORED);
  field("protocol", &OscPatch::protocol, "UDP", AS_STORED);
  field("bank", &OscPatch::bank, "", AS_STORED);
  field("interface", &OscPatch::interface, "127.0.0.1", AS_STORED);
  field("destination", &OscPatch::destination, "127.0.0.1", AS_STORED);
  // WHOLE converts where AS_STORED would fall back: the text "8000" is read as 8000, but "abc"
  // fails the whole patch.
  field("port", &OscPatch::port, 53025, WHOLE);
  field("passcode", &OscPatch::passcode, "", AS_STORED);
};

constexpr auto MIDI_TCP_PATCH_FIELDS = [](auto& field) {
  field("id", &MidiTcpPatch::id, KEEP_CURRENT, AS_STORED);
  field("name", &MidiTcpPatch::name, KEEP_CURRENT, AS_STORED);
  field("destination", &MidiTcpPatch::destination, "", AS_STORED);
  field("port", &MidiTcpPatch::port, 51325, WHOLE);
};

constexpr auto PJLINK_TARGET_FIELDS = [](auto& field) {
  field("id", &PJLinkTarget::id, KEEP_CURRENT, AS_STORED);
  field("name", &PJLinkTarget::name, KEEP_CURRENT, AS_STORED);
  field("interface", &PJLinkTarget::interface, "", AS_STORED);
  field("destination", &PJLinkTarget::destination, "", AS_STORED);
  field("port", &PJLinkTarget::port, 4352, WHOLE);
  field("password", &PJLinkTarget::password, "", AS_STORED);
};

constexpr auto VISCA_TARGET_FIELDS = [](auto& field) {
  field("id", &ViscaTarget::id, KEEP_CURRENT, AS_STORED);
  field("name", &ViscaTarget::name, KEEP_CURRENT, AS_STORED);
  field("interface", &ViscaTarget::interface, "", AS_STORED);
  field("destination", &ViscaTarget::destination, "", AS_STORED);
  field("port", &ViscaTarget::port, 52381, WHOLE);
  field("camera_address", &ViscaTarget::camera_address, 1, WHOLE);
};

constexpr auto ONVIF_TARGET_FIELDS = [](auto& field) {
  field("id", &OnvifTarget::id, KEEP_CURRENT, AS_STORED);
  field("name", &OnvifTarget::name, KEEP_CURRENT, AS_STORED);
  field("destination", &OnvifTarget::destination, "", AS_STORED);
  field("port", &OnvifTarget::port, 80, WHOLE);
  field("username", &OnvifTarget::username, "", AS_STORED);
  field("password", &OnvifTarget::password, "", AS_STORED);
  field("service_path", &OnvifTarget::service_path, "/onvif/device_service", AS_STORED);
  field("profile_token", &OnvifTarget::profile_token, "Profile_1", AS_STORED);
};

// An unreadable port does not cost the broker its other fields, unlike the ports of the other slot
// tables, which use WHOLE.
constexpr auto MQTT_BROKER_FIELDS = [](auto& field) {
  field("id", &MqttBroker::id, KEEP_CURRENT, AS_STORED);
  field("name", &MqttBroker::name, KEEP_CURRENT, AS_STORED);
  field("host", &MqttBroker::host, "", AS_STORED);
  field("port", &MqttBroker::port, 1883, WholeOrDefault{});  // keeps the standard port
  field("tls", &MqttBroker::tls, false);
  field("username", &MqttBroker::username, "", AS_STORED);
  field("password", &MqttBroker::password, "", AS_STORED);
};

// Outputs and inputs have no slot number to build a name from, so a missing name gets a fixed text
// instead of KEEP_CURRENT.
constexpr auto AUDIO_OUTPUT_FIELDS = [](auto& field) {
  field("id", &AudioOutput::id, KEEP_CURRENT, AS_STORED);
  field("name", &AudioOutput::name, "Sortie Audio", AS_STORED);
  field("device_index", &AudioOutput::device_index, -1, AS_STORED);
  field("num_channels", &AudioOutput::num_channels, 2, AS_STORED);
  field("channel_names", &AudioOutput::channel_names, {}, ChannelNames{});
};

constexpr auto VIDEO_OUTPUT_FIELDS = [](auto& field) {
  field("id", &VideoOutput::id, KEEP_CURRENT, AS_STORED);
  field("name", &VideoOutput::name, "Sortie", AS_STORED);
  field("screen_index", &VideoOutput::screen_index, 0, AS_STORED);
};

constexpr auto VIDEO_INPUT_FIELDS = [](auto& field) {
  field("id", &VideoInputDef::id, KEEP_CURRENT, AS_STORED);
  field("name", &VideoInputDef::name, "Entrée", AS_STORED);
  field("source_type", &VideoInputDef::source_type, "device", AS_STORED);
  field("device_id", &VideoInputDef::device_id, "", AS_STORED);
  field("ndi_source", &VideoInputDef::ndi_source, "", AS_STORED);
  field("audio_device", &VideoInputDef::audio_device, "auto", AS_STORED);
  // Decimals are cut toward zero, so -12.9 gives -12, and the sign is kept.
  field("av_offset_ms", &VideoInputDef::av_offset_ms, 0, WHOLE);
};

constexpr auto AUDIO_INPUT_FIELDS = [](auto& field) {
  field("id", &AudioInputDef::id, KEEP_CURRENT, AS_STORED);
  field("name", &AudioInputDef::name, "Entrée", AS_STORED);
  field("source_type", &AudioInputDef::source_type, "device", AS_STORED);
  field("device_name", &AudioInputDef::device_name, "", AS_STORED);
  field("channels", &AudioInputDef::channels, 2, WholeWithin{1, 32});
  field("ndi_source", &AudioInputDef::ndi_source, "", AS_STORED);
};

// A record read over a new one (`blank`), which gives the defaults the list keeps.
template <class R, class Fields>
R read_record(const Json& data, R blank, const Fields& fields) {
  read_fields(RecordReader(data), blank, fields);
  return blank;
}

// The prefix brings its own space where one is wanted: "Patch OSC " and 3 give "Patch OSC 3", "VP"
// and 2 give "VP2".
std::string slot_name(std::string_view prefix, int number) { return std::string(prefix) + std::to_string(number); }

}  // namespace

// Booleans are handled before int_value, so true gives 1 and false 0. Errors from int_value are
// passed on; WholeOrDefault depends on that to fall back.
int record_whole_number(const Json& value) {
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  return int_value(value);
}

// Sets only the id and name; the other members take their initializers from the header. The number
// is not a field of its own and survives only inside the name.
OscPatch::OscPatch(int number) : id(new_uuid4()), name(slot_name("Patch OSC ", number)) {}
Json OscPatch::to_dict() const { return fields_record(*this, OSC_PATCH_FIELDS); }
// The number matters only when the stored record has no name. A record without an id gets a fresh
// one at each reading, so references to it hold only once that id has been written back.
OscPatch OscPatch::from_dict(const Json& d, int number) { return read_record(d, OscPatch(number), OSC_PATCH_FIELDS); }

MidiTcpPatch::MidiTcpPatch(int number) : id(new_uuid4()), name(slot_name("Console MIDI ", number)) {}
Json MidiTcpPatch::to_dict() const { return fields_record(*this, MIDI_TCP_PATCH_FIELDS); }
MidiTcpPatch MidiTcpPatch::from_dict(const Json& d, int number) {
  return read_record(d, MidiTcpPatch(number), MIDI_TCP_PATCH_FIELDS);
}

PJLinkTarget::PJLinkTarget(int number) : id(new_uuid4()), name(slot_name("VP", number)) {}
Json PJLinkTarget::to_dict() const { return fields_record(*this, PJLINK_TARGET_FIELDS); }
PJLinkTarget PJLinkTarget::from_dict(const Json& d, int number) {
  return read_record(d, PJLinkTarget(number), PJLINK_TARGET_FIELDS);
}

ViscaTarget::ViscaTarget(int number) : id(new_uuid4()), name(slot_name("Caméra ", number)) {}
Json ViscaTarget::to_dict() const { return fields_record(*this, VISCA_TARGET_FIELDS); }
ViscaTarget ViscaTarget::from_dict(const Json& d, int number) {
  return read_record(d, ViscaTarget(number), VISCA_TARGET_FIELDS);
}

OnvifTarget::OnvifTarget(int number) : id(new_uuid4()), name(slot_name("Caméra ONVIF ", number)) {}
Json OnvifTarget::to_dict() const { return fields_record(*this, ONVIF_TARGET_FIELDS); }
OnvifTarget OnvifTarget::from_dict(const Json& d, int number) {
  return read_record(d, OnvifTarget(number), ONVIF_TARGET_FIELDS);
}

MqttBroker::MqttBroker(int number) : id(new_uuid4()), name(slot_name("Serveur MQTT ", number)) {}
Json MqttBroker::to_dict() const { return fields_record(*this, MQTT_BROKER_FIELDS); }
MqttBroker MqttBroker::from_dict(const Json& d, int number) {
  return read_record(d, MqttBroker(number), MQTT_BROKER_FIELDS);
}

// New outputs all start with the same name; the id is what tells them apart.
AudioOutput::AudioOutput() : id(new_uuid4()) {}
Json AudioOutput::to_dict() const { return fields_record(*this, AUDIO_OUTPUT_FIELDS); }
AudioOutput AudioOutput::from_dict(const Json& d) { return read_record(d, AudioOutput(), AUDIO_OUTPUT_FIELDS); }

// Uses find, so asking for a label never adds an entry to the map. An empty label counts as none:
// {2: ""} gives "Ch 2". The channel is not compared with num_channels, so 9 on a two-channel
// output gives "Ch 9".
std::string AudioOutput::get_channel_label(int ch) const {
  if (auto it = channel_names.find(ch); it != channel_names.end() && !it->second.empty()) return it->second;
  return "Ch " + std::to_string(ch);
}

VideoOutput::VideoOutput() : id(new_uuid4()) {}
Json VideoOutput::to_dict() const { return fields_record(*this, VIDEO_OUTPUT_FIELDS); }
VideoOutput VideoOutput::from_dict(const Json& d) { return read_record(d, VideoOutput(), VIDEO_OUTPUT_FIELDS); }

VideoInputDef::VideoInputDef() : id(new_uuid4()) {}
Json VideoInputDef::to_dict() const { return fields_record(*this, VIDEO_INPUT_FIELDS); }
VideoInputDef VideoInputDef::from_dict(const Json& d) { return read_record(d, VideoInputDef(), VIDEO_INPUT_FIELDS); }

AudioInputDef::AudioInputDef() : id(new_uuid4()) {}
Json AudioInputDef::to_dict() const { return fields_record(*this, AUDIO_INPUT_FIELDS); }
AudioInputDef AudioInputDef::from_dict(const Json& d) { return read_record(d, AudioInputDef(), AUDIO_INPUT_FIELDS); }

}  // namespace tvx
