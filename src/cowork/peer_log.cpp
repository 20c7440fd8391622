/*
 * Makes a peer's text fit for one log line and keeps repeated lines from flooding the log.
 * log_text decodes the text one character at a time, copying visible ones and escaping the rest.
 * LogTally passes the first event of a kind and peer, counts the repeats, and reports those counts
 * at flush, after which it starts afresh.
 */
#include "cowork/peer_log.h"

namespace tvx {

namespace {

constexpr char HEX[] = "0123456789abcdef";

void escape_byte(std::string& out, unsigned char byte) {
  out += "\\x";
  out += HEX[byte >> 4];
  out += HEX[byte & 0xf];
}

// Characters that break or turn a line around, or hide what follows.
bool hidden(char32_t code) {
  return code < 0x20 || (code >= 0x7f && code <= 0x9f) || (code >= 0x200b && code <= 0x200f) ||
         (code >= 0x2028 && code <= 0x202e) || (code >= 0x2060 && code <= 0x206f) || code == 0xfeff ||
         (code >= 0xfff9 && code <= 0xfffb);
}

// The length of the valid UTF-8 sequence at `at` and its code point; 0 when invalid.
std::size_t decode(std::string_view text, std::size_t at, char32_t& code) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  if ((lead & 0xe0) == 0xc0) {
    length = 2, code = lead & 0x1f, minimum = 0x80;
  } else if ((lead & 0xf0) == 0xe0) {
    length = 3, code = lead & 0x0f, minimum = 0x800;
  } else if ((lead & 0xf8) == 0xf0) {
    length = 4, code = lead & 0x07, minimum = 0x10000;
  } else {
    return 0;
  }
  // Checked before the loop reads on: a sequence cut off by the end of the text is invalid.
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xc0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3f);
  }
  // `minimum` refuses overlong forms: the bytes c0 af decode to 0x2f, below 0x80, so they do not
  // pass as "/".
  if (code < minimum || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
  return length;
}

}  // namespace

std::string log_text(std::string_view text, std::size_t max_chars) {
  std::string out;
  std::size_t chars = 0;
  for (std::size_t at = 0; at < text.size();) {
    // Tested only when another character follows: with a limit of 3, "abc" stays whole and "abcd"
    // becomes "abc...". The limit counts characters read; escapes make the output longer.
    if (chars++ == max_chars) {
      out += "...";
      break;
    }
    char32_t code = 0;
    const std::size_t length = decode(text, at, code);
    if (length == 0) {
      escape_byte(out, static_cast<unsigned char>(text[at]));
      // Skipping just one byte lets decoding pick up again at the next valid character.
      ++at;
      continue;
    }
    // The backslash is escaped as well, as \x5c, so a peer that types "\x0a" cannot imitate an
    // escape written here.
    if (code == '\\' || (length == 1 && hidden(code))) {
      escape_byte(out, static_cast<unsigned char>(code));
    } else if (hidden(code)) {
      out += "\\u{";
      // Four digits are enough, since no code that hidden() accepts exceeds 0xffff.
      for (int shift = 12; shift >= 0; shift -= 4) out += HEX[(code >> shift) & 0xf];
      out += '}';
    } else {
      out.append(text.substr(at, length));
    }
    at += length;
  }
  return out;
}

bool LogTally::note(std::string_view kind, const std::string& peer) {
  auto key = std::make_pair(std::string(kind), peer);
  if (auto it = left_out_.find(key); it != left_out_.end()) {
    ++it->second;
    return false;
  }
  // Bounds the map however many peers turn up; new pairs are then counted by kind alone, and their
  // first event is not logged either.
  if (left_out_.size() >= KEYS_MAX) {
    ++overflow_[key.first];
    return false;
  }
  // Starts at 0 because the caller logs this first event itself.
  left_out_.emplace(std::move(key), 0);
  return true;
}

void LogTally::flush(
    const std::function<void(std::string_view kind, const std::string& peer, std::uint64_t count)>& write) {
  for (const auto& [key, count] : left_out_) {
    if (count > 0) write(key.first, key.second, count);
  }
  // The empty peer marks a total over events whose peers were not kept. `write` must not call back
  // into this tally, as its maps are being walked.
  for (const auto& [kind, count] : overflow_) write(kind, std::string(), count);
  left_out_.clear();
  overflow_.clear();
}

}  // namespace tvx
