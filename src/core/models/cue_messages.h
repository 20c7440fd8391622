// MIDI and OSC cues, with their message and argument records. Each cue holds a
// bank form (a device command with parameters) and a raw form side by side.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/models/cue.h"
#include "core/models/record.h"

namespace tvx {

enum class MidiMessageType { NOTE_ON, NOTE_OFF, PROGRAM_CHANGE, CONTROL_CHANGE, PITCHBEND, SYSEX, NRPN };

template <>
struct EnumValues<MidiMessageType> {
  static constexpr std::array<std::string_view, 7> values{
      "Note On", "Note Off", "Program Change", "Control Change", "Pitch Bend", "SysEx", "NRPN"};
  static constexpr std::string_view noun = "un type de message MIDI";
};

enum class OscArgType { INT, FLOAT, STRING, BOOL };

template <>
struct EnumValues<OscArgType> {
  static constexpr std::array<std::string_view, 4> values{"int", "float", "string", "bool"};
  static constexpr std::string_view noun = "un type d'argument OSC";
};

// One MIDI message. Numbers are kept as given; the output keeps their low bits.
struct MidiMessage {
  MidiMessageType msg_type = MidiMessageType::NOTE_ON;
  int channel = 1;  // 1 to 16
  int byte1 = 60;
  int byte2 = 100;
  std::string sysex_data;  // hexadecimal bytes from F0 to F7, blank-separated
  int nrpn_msb = 0;
  int nrpn_lsb = 0;
  int data_msb = 0;
  int data_lsb = 0;

  Json to_dict() const;
  static MidiMessage from_dict(const Json& data);
  friend bool operator==(const MidiMessage&, const MidiMessage&) = default;
};

// A parameter of a bank command: an integer or a text.
using MidiParamValue = std::variant<std::int64_t, std::string>;

class MidiCue : public Cue {
 public:
  static constexpr std::string_view TRANSPORT_LOCAL = "local";
  static constexpr std::string_view TRANSPORT_TCP = "tcp";
  static constexpr int DEFAULT_TCP_PORT = 51325;

  MidiCue();

  std::string port_name;
  std::string transport{TRANSPORT_LOCAL};
  std::string tcp_patch_id;  // a MIDI-over-TCP console slot
  std::string tcp_host;
  int tcp_port = DEFAULT_TCP_PORT;
  std::string midi_bank;
  std::string midi_action;
  OrderedMap<MidiParamValue> midi_params;
  std::vector<MidiMessage> messages;  // one default message in a new cue

  Json to_dict() const override;
  void _load_extra(const RecordReader& data) override;

 protected:
  CuePtr clone() const override;
};

// One OSC argument; its value is not checked against its type.
struct OscArg {
  using Value = std::variant<std::int64_t, double, std::string, bool>;

  OscArgType arg_type = OscArgType::FLOAT;
  Value value = 0.0;

  OscArg() = default;
  OscArg(OscArgType type, Value v) : arg_type(type), value(std::move(v)) {}

  Json to_dict() const;
  static OscArg from_dict(const Json& data);
  friend bool operator==(const OscArg&, const OscArg&) = default;
};

class OscCue : public Cue {
 public:
  OscCue();

  std::string patch_id;  // an outgoing OSC patch slot
  std::string bank_action;
  OrderedMap<std::string> bank_params;
  std::string host = "127.0.0.1";
  int port = 53025;
  std::string address = "/cue/1/start";
  std::vector<OscArg> args;

  Json to_dict() const override;
  void _load_extra(const RecordReader& data) override;

 protected:
  CuePtr clone() const override;
};

}  // namespace tvx
