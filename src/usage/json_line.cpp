/*
 * Walks a JSON value recursively and appends its one-line ASCII text to a single string. Strings
 * and member names are decoded from UTF-8 one code point at a time, so malformed text is refused
 * before it is escaped; the other scalars go through the library's own dump. A bad text anywhere
 * throws through the whole recursion, so the caller gets a full line or none.
 */
#include "usage/json_line.h"

#include <stdexcept>

#include <fmt/format.h>

namespace tvx::usage {
namespace {

// The next code point of UTF-8 text at `at`, which moves past it.
char32_t next_code_point(const std::string& text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  // The lead byte's high bits give the length: 0xc3 >> 5 is 6, hence two bytes. A continuation
  // byte in lead position, such as 0x80, matches no case and gives 0.
  const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
  // Tested before the following bytes are read, so a sequence cut off by the end of the text is
  // refused, not read past its end.
  if (length == 0 || at + length > text.size()) throw std::invalid_argument("texte qui n'est pas de l'UTF-8");
  // The mask keeps the lead's payload bits: 0x1f for two bytes, 0x0f for three, 0x07 for four. For
  // 0xc3 0xa9: 0xc3 & 0x1f is 3, then (3 << 6) | 0x29 is 0xe9.
  char32_t point = length == 1 ? lead : lead & (0x7f >> length);
  for (int i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xc0) != 0x80) throw std::invalid_argument("texte qui n'est pas de l'UTF-8");
    point = (point << 6) | (byte(at + i) & 0x3f);
  }
  // Smallest point that needs each length, indexed by length. It refuses overlong forms: 0xc0 0x80
  // decodes to 0, below 0x80.
  static constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
  if (point < SMALLEST[length] || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff)) {
    throw std::invalid_argument("texte qui n'est pas de l'UTF-8");
  }
  at += length;
  return point;
}

void write_text(const std::string& text, std::string& out) {
  out += '"';
  // No step here: next_code_point moves `at`, or throws.
  for (std::size_t at = 0; at < text.size();) {
    const char32_t point = next_code_point(text, at);
    switch (point) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (point >= 0x20 && point < 0x7f) {
          out += static_cast<char>(point);
        } else if (point < 0x10000) {
          out += fmt::format("\\u{:04x}", static_cast<unsigned>(point));
        } else {
          // Surrogate pair: U+1F600 leaves 0xf600, whose top ten bits 0x3d give d83d and low ten
          // bits 0x200 give de00.
          const char32_t rest = point - 0x10000;
          out += fmt::format("\\u{:04x}\\u{:04x}", static_cast<unsigned>(0xd800 + (rest >> 10)),
                             static_cast<unsigned>(0xdc00 + (rest & 0x3ff)));
        }
    }
  }
  out += '"';
}

void write_value(const Json& value, std::string& out) {
  if (value.is_object()) {
    out += '{';
    for (auto member = value.begin(); member != value.end(); ++member) {
      if (member != value.begin()) out += ", ";
      write_text(member.key(), out);
      out += ": ";
      write_value(member.value(), out);
    }
    out += '}';
  } else if (value.is_array()) {
    out += '[';
    for (auto item = value.begin(); item != value.end(); ++item) {
      if (item != value.begin()) out += ", ";
      write_value(*item, out);
    }
    out += ']';
  } else if (value.is_string()) {
    write_text(value.get_ref<const std::string&>(), out);
  } else {
    out += value.dump();  // null, true, false and numbers: the same text as Python's
  }
}

}  // namespace

std::string json_line(const Json& value) {
  std::string out;
  write_value(value, out);
  return out;
}

}  // namespace tvx::usage
