#include "core/models/cue_messages.h"

namespace tvx {
namespace {

// Reads a list of nested records; a failure names the element and its position.
template <class T>
std::vector<T> read_record_list(const RecordReader& data, std::string_view key, const Json& list,
                                std::string_view noun) {
  if (!list.is_array()) data.fail(key, describe(list) + " n'est pas une liste");
  std::vector<T> items;
  items.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    try {
      items.push_back(T::from_dict(list[i]));
    } catch (const ReadError& e) {
      throw e.within("clé \"" + std::string(key) + "\", " + std::string(noun) + " en position " +
                     std::to_string(i + 1));
    } catch (const ValueError& e) {
      throw ReadError("clé \"" + std::string(key) + "\", " + std::string(noun) + " en position " +
                          std::to_string(i + 1),
                      e.what());
    }
  }
  return items;
}

template <class T>
Json record_list_to_json(const std::vector<T>& items) {
  Json list = Json::array();
  for (const T& item : items) list.push_back(item.to_dict());
  return list;
}

}  // namespace

// ---- MidiMessage

Json MidiMessage::to_dict() const {
  Json record = new_record(9);
  put(record, "msg_type", to_value(msg_type));
  put(record, "channel", channel);
  put(record, "byte1", byte1);
  put(record, "byte2", byte2);
  put(record, "sysex_data", sysex_data);
  put(record, "nrpn_msb", nrpn_msb);
  put(record, "nrpn_lsb", nrpn_lsb);
  put(record, "data_msb", data_msb);
  put(record, "data_lsb", data_lsb);
  return record;
}

MidiMessage MidiMessage::from_dict(const Json& data) {
  RecordReader reader(data);
  MidiMessage message;
  if (const Json* type = reader.find("msg_type")) {
    try {
      message.msg_type = from_json_value<MidiMessageType>(*type);
    } catch (const ValueError& e) {
      reader.fail("msg_type", e.what());
    }
  }
  message.channel = reader.integer("channel", 1);
  message.byte1 = reader.integer("byte1", 60);
  message.byte2 = reader.integer("byte2", 100);
  message.sysex_data = reader.text("sysex_data", "");
  message.nrpn_msb = reader.integer("nrpn_msb", 0);
  message.nrpn_lsb = reader.integer("nrpn_lsb", 0);
  message.data_msb = reader.integer("data_msb", 0);
  message.data_lsb = reader.integer("data_lsb", 0);
  return message;
}

// ---- MidiCue

MidiCue::MidiCue() : Cue(CueType::MIDI), messages(1) {}

Json MidiCue::to_dict() const {
  Json record = Cue::to_dict();
  put(record, "port_name", port_name);
  put(record, "transport", transport);
  put(record, "tcp_patch_id", tcp_patch_id);
  put(record, "tcp_host", tcp_host);
  put(record, "tcp_port", tcp_port);
  put(record, "midi_bank", midi_bank);
  put(record, "midi_action", midi_action);
  Json params = new_record(midi_params.size());
  for (const auto& [name, value] : midi_params) {
    put(params, name, std::visit([](const auto& v) { return Json(v); }, value));
  }
  put(record, "midi_params", std::move(params));
  put(record, "messages", record_list_to_json(messages));
  return record;
}

void MidiCue::_load_extra(const RecordReader& data) {
  port_name = data.text("port_name", "");
  transport = data.text("transport", TRANSPORT_LOCAL);  // older records have no transport
  tcp_patch_id = data.text("tcp_patch_id", "");
  tcp_host = data.text("tcp_host", "");
  tcp_port = data.integer("tcp_port", DEFAULT_TCP_PORT);
  midi_bank = data.text("midi_bank", "");
  midi_action = data.text("midi_action", "");

  midi_params = {};
  if (const Json* params = data.find("midi_params"); params && params->is_object()) {
    for (const auto& item : params->items()) {
      const Json& value = item.value();
      if (value.is_string()) {
        midi_params.set(item.key(), value.get<std::string>());
      } else if (value.is_number()) {
        try {
          midi_params.set(item.key(), to_integer(value));
        } catch (const ValueError& e) {
          data.fail("midi_params", "\"" + item.key() + "\" : " + e.what());
        }
      } else {
        data.fail("midi_params", "\"" + item.key() + "\" : " + describe(value) +
                                     " n'est ni un nombre entier ni un texte");
      }
    }
  }

  if (const Json* list = data.find("messages")) {
    messages = read_record_list<MidiMessage>(data, "messages", *list, "message");
  } else {
    messages = {MidiMessage{}};
  }
}

// ---- OscArg

Json OscArg::to_dict() const {
  Json record = new_record(2);
  put(record, "arg_type", to_value(arg_type));
  put(record, "value", std::visit([](const auto& v) { return Json(v); }, value));
  return record;
}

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
    reader.fail("arg_type", e.what());
  }
  switch (raw->type()) {
    case Json::value_t::boolean: arg.value = raw->get<bool>(); break;
    case Json::value_t::number_integer: arg.value = raw->get<std::int64_t>(); break;
    case Json::value_t::number_unsigned: arg.value = to_integer(*raw); break;
    case Json::value_t::number_float: arg.value = raw->get<double>(); break;
    case Json::value_t::string: arg.value = raw->get<std::string>(); break;
    default: reader.fail("value", describe(*raw) + " n'est pas une valeur simple");
  }
  return arg;
}

// ---- OscCue

OscCue::OscCue() : Cue(CueType::OSC) {}

Json OscCue::to_dict() const {
  Json record = Cue::to_dict();
  put(record, "patch_id", patch_id);
  put(record, "bank_action", bank_action);
  put(record, "bank_params", map_to_json(bank_params));
  put(record, "host", host);
  put(record, "port", port);
  put(record, "address", address);
  put(record, "args", record_list_to_json(args));
  return record;
}

void OscCue::_load_extra(const RecordReader& data) {
  patch_id = data.text("patch_id", "");
  bank_action = data.text("bank_action", "");
  bank_params = {};
  if (const Json* params = data.find("bank_params")) {
    if (!params->is_object()) data.fail("bank_params", describe(*params) + " n'est pas un objet");
    for (const auto& item : params->items()) {
      try {
        bank_params.set(item.key(), text_value(item.value()));
      } catch (const ValueError& e) {
        data.fail("bank_params", "\"" + item.key() + "\" : " + e.what());
      }
    }
  }
  host = data.text("host", "127.0.0.1");
  port = data.integer("port", 53025);
  address = data.text("address", "/cue/1/start");
  args.clear();
  if (const Json* list = data.find("args")) args = read_record_list<OscArg>(data, "args", *list, "argument");
}

CuePtr MidiCue::clone() const { return CuePtr(new MidiCue(*this)); }
CuePtr OscCue::clone() const { return CuePtr(new OscCue(*this)); }

}  // namespace tvx
