/*
 * Turns MIDI and OSC cues, with their messages and arguments, into JSON records and back. For
 * MidiMessage and both cues, one field list ties stored keys to members and drives writing as well
 * as reading, so a key added there works in both directions. RecordsOf handles nested lists by
 * calling the element's own to_dict and from_dict, while MidiParams and TextMap read the parameter
 * maps entry by entry. OscArg is converted by hand, since the JSON type of its value decides what
 * it holds. Errors gain their key, entry name or position on the way up.
 */
#include "core/models/cue_messages.h"

#include "core/models/text_caps.h"

namespace tvx {
namespace {

// A field holding a list of nested records, `when_absent` default ones for a missing
// key. A failure names the element and its position.
template <class T>
struct RecordsOf {
  std::string_view noun;
  std::size_t when_absent = 0;
  std::size_t most = MAX_OSC_ARGS;  // more items than this fail the record

  void write(Json& record, std::string_view key, const std::vector<T>& items) const {
    Json list = Json::array();
    for (const T& item : items) list.push_back(item.to_dict());
    put(record, key, std::move(list));
  }

  void read(const RecordReader& data, std::string_view key, std::vector<T>& member) const {
    const Json* list = data.find(key);
    if (!list) {
      // Only a missing key gives default items: with when_absent = 1, a record without the key
      // gets one default message, while a stored `[]` goes on to the loop below.
      member = std::vector<T>(when_absent);
      return;
    }
    if (!list->is_array()) data.fail(key, ValueError(*list, " n'est pas une liste"));
    const std::size_t count = data.items_within(key, *list, most);
    // Elements gather in a local vector and reach `member` only once all have been read, so a
    // failing one leaves `member` as it was.
    std::vector<T> items;
    items.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      auto where = [&] {
        // Positions in messages count from 1: index 2 reads as "en position 3".
        return "clé \"" + std::string(key) + "\", " + std::string(noun) + " en position " + std::to_string(i + 1);
      };
      // A ReadError from the element already says where it failed inside, so this level is wrapped
      // around it; a bare ValueError has no place yet and gets this one.
      try {
        items.push_back(T::from_dict((*list)[i]));
      } catch (const ReadError& e) {
        throw e.within(where());
      } catch (const ValueError& e) {
        throw ReadError(where(), e.what());
      }
    }
    member = std::move(items);
  }
};

// Bank parameters: integers and texts; a missing key or a value that is no map gives none.
struct MidiParams {
  void write(Json& record, std::string_view key, const OrderedMap<MidiParamValue>& params) const {
    Json object = new_record(params.size());
    for (const auto& [name, value] : params) {
      // The visit writes whichever alternative is held, so an integer stays a JSON number and a
      // text a JSON string, which is how read tells them apart.
      put(object, name, std::visit([](const auto& v) { return Json(v); }, value));
    }
    put(record, key, std::move(object));
  }
  void read(const RecordReader& data, std::string_view key, OrderedMap<MidiParamValue>& params) const {
    // Cleared before any return, so that parameters held earlier never survive a missing key or a
    // value that is no map.
    params = {};
    const Json* stored = data.find(key);
    if (!stored || !stored->is_object()) return;
    std::size_t left = data.items_within(key, *stored, MAX_OSC_ARGS);
    for (const auto& item : stored->items()) {
      // Tested before the decrement: with `left` at 2, two entries are read and the third ends the
      // loop.
      if (left-- == 0) break;
      const Json& value = item.value();
      if (value.is_string()) {
        std::string text = value.get<std::string>();
        SHORT_TEXT.hold(data, key, text);
        params.set(item.key(), std::move(text));
      } else if (value.is_number()) {
        try {
          params.set(item.key(), to_integer(value));
        } catch (const ValueError& e) {
          // at_key adds the entry's name, so the message points to the parameter and not just to
          // the map.
          data.fail(key, e.at_key(item.key()));
        }
      } else {
        // Booleans, null, lists and nested objects end here.
        data.fail(key, ValueError(value, " n'est ni un nombre entier ni un texte").at_key(item.key()));
      }
    }
  }
};

// A map of texts; anything else fails.
struct TextMap : ByType {
  void read(const RecordReader& data, std::string_view key, OrderedMap<std::string>& map) const {
    map = {};
    const Json* stored = data.find(key);
    if (!stored) return;
    if (!stored->is_object()) data.fail(key, ValueError(*stored, " n'est pas un objet"));
    std::size_t left = data.items_within(key, *stored, MAX_OSC_ARGS);
    for (const auto& item : stored->items()) {
      if (left-- == 0) break;
      try {
        // Texts are held to OSC_TEXT, where bank parameters of a MIDI cue are held to SHORT_TEXT.
        std::string text = text_value(item.value());
        OSC_TEXT.hold(data, key, text);
        map.set(item.key(), std::move(text));
      } catch (const ValueError& e) {
        data.fail(key, e.at_key(item.key()));
      }
    }
  }
};

// Each call gives the stored key, the member, its default and, where needed, a handler for the
// value. The defaults repeat the initialisers in the header, so a change to one must be made in
// both.
constexpr auto MIDI_MESSAGE_FIELDS = [](auto& field) {
  field("msg_type", &MidiMessage::msg_type, MidiMessageType::NOTE_ON, ENUM_VALUE);
  field("channel", &MidiMessage::channel, 1);
  field("byte1", &MidiMessage::byte1, 60);
  field("byte2", &MidiMessage::byte2, 100);
  field("sysex_data", &MidiMessage::sysex_data, "", MESSAGE_TEXT);
  field("nrpn_msb", &MidiMessage::nrpn_msb, 0);
  field("nrpn_lsb", &MidiMessage::nrpn_lsb, 0);
  field("data_msb", &MidiMessage::data_msb, 0);
  field("data_lsb", &MidiMessage::data_lsb, 0);
};

// Older records have no transport. A new cue, and a record without messages, hold one
// default message.
constexpr auto MIDI_FIELDS = [](auto& field) {
  field("port_name", &MidiCue::port_name, "", SHORT_TEXT);
  field("transport", &MidiCue::transport, MidiCue::TRANSPORT_LOCAL, SHORT_TEXT);
  field("tcp_patch_id", &MidiCue::tcp_patch_id, "", SHORT_TEXT);
  field("tcp_host", &MidiCue::tcp_host, "", HOST_TEXT);
  field("tcp_port", &MidiCue::tcp_port, MidiCue::DEFAULT_TCP_PORT);
  field("midi_bank", &MidiCue::midi_bank, "", SHORT_TEXT);
  field("midi_action", &MidiCue::midi_action, "", SHORT_TEXT);
  field("midi_params", &MidiCue::midi_params, {}, MidiParams{});
  // The `{}` is not what a missing key gives: RecordsOf::read sets the member itself, here to one
  // default message.
  field("messages", &MidiCue::messages, {}, RecordsOf<MidiMessage>{"message", 1, MAX_MIDI_MESSAGES});
};

constexpr auto OSC_FIELDS = [](auto& field) {
  field("patch_id", &OscCue::patch_id, "", SHORT_TEXT);
  field("bank_action", &OscCue::bank_action, "", SHORT_TEXT);
  field("bank_params", &OscCue::bank_params, {}, TextMap{});
  field("host", &OscCue::host, "127.0.0.1", HOST_TEXT);
  field("port", &OscCue::port, 53025);
  field("address", &OscCue::address, "/cue/1/start", OSC_ADDRESS_TEXT);
  // With when_absent left at 0, a missing key gives no arguments.
  field("args", &OscCue::args, {}, RecordsOf<OscArg>{"argument"});
};

}  // namespace

// ---- MidiMessage

Json MidiMessage::to_dict() const { return fields_record(*this, MIDI_MESSAGE_FIELDS); }

MidiMessage MidiMessage::from_dict(const Json& data) {
  RecordReader reader(data);
  MidiMessage message;
  read_fields(reader, message, MIDI_MESSAGE_FIELDS);
  return message;
}

// ---- MidiCue

MidiCue::MidiCue() : Cue(CueType::MIDI), messages(1) {}

Json MidiCue::to_dict() const { return with_fields(Cue::to_dict(), *this, MIDI_FIELDS); }

// Reads this class's own keys only; the fields common to all cues are not touched here.
void MidiCue::_load_extra(const RecordReader& data) { read_fields(data, *this, MIDI_FIELDS); }

// ---- OscArg

Json OscArg::to_dict() const {
  Json record = new_record(2);
  put(record, "arg_type", to_value(arg_type));
  put(record, "value", std::visit([](const auto& v) { return Json(v); }, value));
  return record;
}

// Both keys are required, unlike those of the field lists: an argument without a type or a value
// fails. The pointers are dereferenced after these checks, which relies on fail not returning.
OscArg OscArg::from_dict(const Json& data) {
  RecordReader reader(data);
  const Json* type = reader.find("arg_type");
  if (!type) reader.fail("arg_type", "clé absente");
  const Json* raw = reader.find("value");
  if (!raw) reader.fail("value", "clé absente");

  OscArg arg;
  try {
    arg.arg_type = from_json_value<OscArgType>(*type);
  } catch (const ValueError& e) {
    reader.fail("arg_type", e);
  }
  // The stored JSON type picks the alternative, whatever arg_type says: "int" with 1.5 gives an
  // INT argument holding the double 1.5.
  switch (raw->type()) {
    case Json::value_t::boolean: arg.value = raw->get<bool>(); break;
    case Json::value_t::number_integer: arg.value = raw->get<std::int64_t>(); break;
    // An unsigned JSON number can exceed the int64 range, so it goes through to_integer; a
    // ValueError thrown there gets its position in RecordsOf::read.
    case Json::value_t::number_unsigned: arg.value = to_integer(*raw); break;
    case Json::value_t::number_float: arg.value = raw->get<double>(); break;
    case Json::value_t::string: {
      std::string text = raw->get<std::string>();
      OSC_TEXT.hold(reader, "value", text);
      arg.value = std::move(text);
      break;
    }
    // Null, lists and objects have no alternative in OscArg::Value.
    default: reader.fail("value", ValueError(*raw, " n'est pas une valeur simple"));
  }
  return arg;
}

// ---- OscCue

OscCue::OscCue() : Cue(CueType::OSC) {}

Json OscCue::to_dict() const { return with_fields(Cue::to_dict(), *this, OSC_FIELDS); }

void OscCue::_load_extra(const RecordReader& data) { read_fields(data, *this, OSC_FIELDS); }

// Copying through the concrete type keeps the MIDI fields when the caller holds only a Cue.
CuePtr MidiCue::clone() const { return CuePtr(new MidiCue(*this)); }
CuePtr OscCue::clone() const { return CuePtr(new OscCue(*this)); }

}  // namespace tvx
