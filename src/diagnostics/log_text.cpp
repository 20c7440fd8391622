/*
 * Turns log bytes that arrive in blocks of any size into valid UTF-8 with line feeds only. Two
 * pieces of state cross from block to block, a cut sequence and the mark of a final CR, so blocks
 * must come in order and finish must follow the last one.
 */
#include "diagnostics/log_text.h"

namespace tvx::diagnostics {
namespace {

constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";

struct Lead {
  int continuation = 0;      // bytes after the lead; 0: no lead byte at all
  unsigned char low = 0x80;  // bounds of the first continuation byte
  unsigned char high = 0xBF;
};

// The narrower bounds shut out overlong forms (E0, F0), surrogates (ED) and values above U+10FFFF
// (F4): after ED, A0 fails because it exceeds 9F.
Lead lead_of(unsigned char c) {
  if (c >= 0xC2 && c <= 0xDF) return {1};
  if (c == 0xE0) return {2, 0xA0, 0xBF};
  if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return {2};
  if (c == 0xED) return {2, 0x80, 0x9F};
  if (c == 0xF0) return {3, 0x90, 0xBF};
  if (c >= 0xF1 && c <= 0xF3) return {3};
  if (c == 0xF4) return {3, 0x80, 0x8F};
  return {};
}

}  // namespace

void LogTextDecoder::feed(std::string_view bytes, std::string& out) {
  if (pending_.empty()) {
    decode(bytes, false, out);
    return;
  }
  // Joined in a second buffer because decode may assign to pending_ while it still reads its
  // input.
  joined_.assign(pending_);
  joined_.append(bytes);
  pending_.clear();
  decode(joined_, false, out);
}

void LogTextDecoder::finish(std::string& out) {
  if (pending_.empty()) return;
  joined_.swap(pending_);
  pending_.clear();
  decode(joined_, true, out);
}

void LogTextDecoder::decode(std::string_view data, bool last, std::string& out) {
  const std::size_t n = data.size();
  const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
  std::size_t i = 0;
  // That CR was already written as a line feed, so "a\r" followed by "\nb" gives "a\nb", with one
  // line end.
  if (after_cr_ && n > 0) {
    after_cr_ = false;
    if (bytes[0] == '\n') i = 1;
  }
  while (i < n) {
    // Plain ASCII runs go over whole.
    std::size_t run = i;
    while (run < n && bytes[run] < 0x80 && bytes[run] != '\r') ++run;
    if (run > i) {
      out.append(data.substr(i, run - i));
      i = run;
      if (i >= n) break;
    }
    const unsigned char c = bytes[i];
    if (c == '\r') {
      out += '\n';
      if (i + 1 < n) {
        i += bytes[i + 1] == '\n' ? 2 : 1;
      } else {
        after_cr_ = true;
        i += 1;
      }
      continue;
    }
    const Lead lead = lead_of(c);
    if (lead.continuation == 0) {
      out.append(REPLACEMENT);
      i += 1;
      continue;
    }
    int k = 1;
    bool broken = false;
    for (; k <= lead.continuation; ++k) {
      if (i + k >= n) break;
      const unsigned char b = bytes[i + k];
      const unsigned char low = k == 1 ? lead.low : 0x80;
      const unsigned char high = k == 1 ? lead.high : 0xBF;
      if (b < low || b > high) {
        broken = true;
        break;
      }
    }
    if (broken) {
      out.append(REPLACEMENT);
      // Skips only the k bytes that fitted, and the offending byte is read afresh: E2 82 41 gives
      // one U+FFFD, then "A".
      i += static_cast<std::size_t>(k);
      continue;
    }
    if (k <= lead.continuation) {  // cut by the end of the bytes
      if (!last) {
        pending_.assign(data.substr(i));
        return;
      }
      out.append(REPLACEMENT);
      return;
    }
    out.append(data.substr(i, static_cast<std::size_t>(lead.continuation) + 1));
    i += static_cast<std::size_t>(lead.continuation) + 1;
  }
}

std::string decode_log_text(std::string_view bytes) {
  LogTextDecoder decoder;
  std::string out;
  // Only a first guess: a single bad byte grows to the three bytes of U+FFFD.
  out.reserve(bytes.size());
  decoder.feed(bytes, out);
  decoder.finish(out);
  return out;
}

}  // namespace tvx::diagnostics
