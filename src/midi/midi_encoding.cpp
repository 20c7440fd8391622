#include "midi/midi_encoding.h"

#include <cctype>
#include <optional>
#include <string>

#include "core/models/json_values.h"

namespace tvx {
namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Past 0xFFFFFFFF a value is no byte whatever its digits: it stops growing there.
std::optional<std::int64_t> hex_value(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : digits) {
    const int d = hex_digit(c);
    if (d < 0) return std::nullopt;
    if (value <= 0xFFFFFFFFLL) value = value * 16 + d;
  }
  return value;
}

// The value of one token, with or without its 0x prefix.
std::optional<std::int64_t> token_value(std::string_view token) {
  if (token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) return hex_value(token.substr(2));
  return hex_value(token);
}

// A whole message typed without blanks ("F07E7F0601F7"), read two digits a byte. Only
// a text of one token is read so: among blanks, "1FFF" is one value, never the two
// bytes 1F FF (a System Reset slipped into the message).
bool read_contiguous(std::string_view token, std::vector<std::int64_t>& out) {
  if (token.size() <= 2 || token.size() % 2 != 0) return false;
  if (token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) return false;
  if (!hex_value(token)) return false;
  for (std::size_t i = 0; i < token.size(); i += 2) out.push_back(*hex_value(token.substr(i, 2)));
  return true;
}

std::string hex_text(std::int64_t v) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  do {
    s.insert(s.begin(), digits[v % 16]);
    v /= 16;
  } while (v > 0);
  return s;
}

std::uint8_t d7(std::int64_t x) { return static_cast<std::uint8_t>(x & 0x7F); }

}  // namespace

std::vector<std::int64_t> parse_sysex(std::string_view hex_str) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < hex_str.size()) {
    while (i < hex_str.size() && std::isspace(static_cast<unsigned char>(hex_str[i]))) ++i;
    std::size_t j = i;
    while (j < hex_str.size() && !std::isspace(static_cast<unsigned char>(hex_str[j]))) ++j;
    if (j > i) tokens.push_back(hex_str.substr(i, j - i));
    i = j;
  }
  std::vector<std::int64_t> values;
  if (tokens.size() == 1 && read_contiguous(tokens.front(), values)) return values;
  for (std::string_view token : tokens) {
    const std::optional<std::int64_t> v = token_value(token);
    if (!v) return {};
    values.push_back(*v);
  }
  return values;
}

std::vector<MidiBytes> encode_midi_message(const MidiMessage& msg) {
  // Two's-complement low bits: channel 0 wraps to 16, 17 to 1.
  const std::uint8_t ch = static_cast<std::uint8_t>((static_cast<std::int64_t>(msg.channel) - 1) & 0x0F);
  switch (msg.msg_type) {
    case MidiMessageType::NOTE_ON: return {{std::uint8_t(0x90 | ch), d7(msg.byte1), d7(msg.byte2)}};
    case MidiMessageType::NOTE_OFF: return {{std::uint8_t(0x80 | ch), d7(msg.byte1), d7(msg.byte2)}};
    case MidiMessageType::PROGRAM_CHANGE: return {{std::uint8_t(0xC0 | ch), d7(msg.byte1)}};
    case MidiMessageType::CONTROL_CHANGE: return {{std::uint8_t(0xB0 | ch), d7(msg.byte1), d7(msg.byte2)}};
    case MidiMessageType::PITCHBEND: return {{std::uint8_t(0xE0 | ch), d7(msg.byte1), d7(msg.byte2)}};
    case MidiMessageType::NRPN: {
      const std::uint8_t cc = 0xB0 | ch;
      return {{cc, 99, d7(msg.nrpn_msb)}, {cc, 98, d7(msg.nrpn_lsb)}, {cc, 6, d7(msg.data_msb)}, {cc, 38, d7(msg.data_lsb)}};
    }
    case MidiMessageType::SYSEX: {
      const std::string_view text = msg.sysex_data;
      if (text.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos) throw ValueError("SysEx vide");
      const std::vector<std::int64_t> values = parse_sysex(text);
      if (values.empty()) throw ValueError("SysEx illisible : \"" + msg.sysex_data + "\"");
      if (values.front() != 0xF0 || values.back() != 0xF7) {
        throw ValueError("SysEx sans F0 au début et F7 à la fin : \"" + msg.sysex_data + "\"");
      }
      MidiBytes bytes;
      bytes.reserve(values.size());
      for (std::size_t k = 0; k < values.size(); ++k) {
        const std::int64_t v = values[k];
        if (v > 0xFF) throw ValueError("SysEx : la valeur " + hex_text(v) + " ne tient pas dans un octet");
        // A status byte inside would end the message early or, as FF, reset the device.
        if (v > 0x7F && k != 0 && k + 1 != values.size()) {
          throw ValueError("SysEx : l'octet " + hex_text(v) + " entre F0 et F7 n'est pas une donnée (00 à 7F)");
        }
        bytes.push_back(static_cast<std::uint8_t>(v));
      }
      return {std::move(bytes)};
    }
  }
  return {};
}

}  // namespace tvx
