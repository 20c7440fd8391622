/*
 * Converts between OscMessage and OSC bytes, cuts TCP streams into packets, and calls handlers by
 * address pattern. Outgoing messages are built by encode_osc_message and can be framed by
 * slip_encode or size_prefix. On the way in, a deframer keeps an unfinished packet between calls,
 * and call_handlers_for_packet decodes a whole packet before it calls a handler. Reader makes the
 * bounds checks for the decoder, and malformed input ends in OscError or FramingError. Padding is
 * counted from the start of the buffer, so both directions rely on items starting at multiples of
 * four.
 */
#include "osc/osc_codec.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include <fmt/format.h>

#include "core/models/json_values.h"

namespace tvx {
namespace {

// Most significant byte first, whatever the machine's order: 0x01020304 gives 1, 2, 3, 4.
void put_u32(OscBytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}
void put_u64(OscBytes& out, std::uint64_t v) {
  for (int shift = 56; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}
// A text and its terminating zero, padded to a multiple of four bytes.
void put_padded(OscBytes& out, std::string_view text) {
  // "/go" takes 4 bytes with its zero, "/ping" takes 8. The loop below tests the size of the whole
  // buffer, so out must hold a multiple of four bytes on entry.
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0);
  while (out.size() % 4 != 0) out.push_back(0);
}

// A cursor over bytes it does not own; they must outlive it. pos_ stays within the size between
// successful reads, so the subtractions in remaining and need cannot wrap.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool done() const { return pos_ >= bytes_.size(); }
  std::size_t remaining() const { return bytes_.size() - pos_; }
  std::uint32_t u32() {
    need(4);
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | bytes_[pos_++];
    return v;
  }
  std::uint64_t u64() {
    // Read in its own statement: the operands of | have no fixed order, and the halves could be
    // swapped.
    const std::uint64_t hi = u32();
    return (hi << 32) | u32();
  }
  std::string text() {
    const std::size_t start = pos_;
    while (pos_ < bytes_.size() && bytes_[pos_] != 0) ++pos_;
    if (pos_ >= bytes_.size()) throw OscError("texte OSC sans zéro final");
    std::string s(reinterpret_cast<const char*>(bytes_.data() + start), pos_ - start);
    // A zero at 3 moves to 4, a zero at 4 moves to 8: at least one byte is always passed.
    pos_ = (pos_ + 4) & ~std::size_t{3};  // past the zero and the padding
    if (pos_ > bytes_.size()) throw OscError("texte OSC tronqué");
    return s;
  }
  std::span<const std::uint8_t> take(std::size_t n) {
    need(n);
    auto s = bytes_.subspan(pos_, n);
    pos_ += n;
    return s;
  }
  // Clamped to the end, so a last blob without its padding is accepted.
  void skip_padding() { pos_ = std::min(bytes_.size(), (pos_ + 3) & ~std::size_t{3}); }

 private:
  void need(std::size_t n) const {
    if (bytes_.size() - pos_ < n) throw OscError("paquet OSC tronqué");
  }
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

OscMessage decode_message(std::span<const std::uint8_t> packet) {
  Reader r(packet);
  OscMessage msg;
  msg.address = r.text();
  if (msg.address.empty() || msg.address[0] != '/') throw OscError("adresse OSC invalide");
  if (r.done()) return msg;  // very old senders omit the type tags
  const std::string tags = r.text();
  if (tags.empty() || tags[0] != ',') throw OscError("étiquettes de type OSC absentes");
  // Starts after the comma. An unknown tag has to throw: its length is not known, so the arguments
  // after it could not be found.
  for (std::size_t i = 1; i < tags.size(); ++i) {
    switch (tags[i]) {
      // Through int32_t first, so that 0xFFFFFFFF reads as -1 and not 4294967295.
      case 'i': msg.args.emplace_back(static_cast<std::int64_t>(static_cast<std::int32_t>(r.u32()))); break;
      case 'h':
      case 't': msg.args.emplace_back(static_cast<std::int64_t>(r.u64())); break;
      case 'f': msg.args.emplace_back(static_cast<double>(std::bit_cast<float>(r.u32()))); break;
      case 'd': msg.args.emplace_back(std::bit_cast<double>(r.u64())); break;
      case 's':
      case 'S': msg.args.emplace_back(r.text()); break;
      case 'c': msg.args.emplace_back(std::string(1, static_cast<char>(r.u32() & 0xFF))); break;
      case 'r':
      case 'm': {
        auto b = r.take(4);
        msg.args.emplace_back(OscBlob{OscBytes(b.begin(), b.end())});
        break;
      }
      case 'b': {
        const std::uint32_t n = r.u32();
        // take checks n against the bytes left before anything is copied, so a false count
        // allocates nothing.
        auto b = r.take(n);
        msg.args.emplace_back(OscBlob{OscBytes(b.begin(), b.end())});
        r.skip_padding();
        break;
      }
      case 'T': msg.args.emplace_back(true); break;
      case 'F': msg.args.emplace_back(false); break;
      case 'N':
      case 'I': msg.args.emplace_back(OscNil{}); break;
      case '[':
      case ']': break;  // arrays are read flat
      default: throw OscError(fmt::format("type OSC inconnu '{}'", tags[i]));
    }
  }
  return msg;
}

void decode_into(std::span<const std::uint8_t> packet, std::vector<OscMessage>& out, int depth) {
  if (packet.empty()) throw OscError("paquet OSC vide");
  if (packet[0] == '/') {
    out.push_back(decode_message(packet));
    return;
  }
  // The outer packet is depth 0, so bundles nest 17 deep at most; this bounds the recursion on a
  // peer's input.
  if (packet[0] != '#' || depth > 16) throw OscError("paquet OSC invalide");
  Reader r(packet);
  if (r.text() != "#bundle") throw OscError("paquet OSC invalide");
  r.u64();  // time tag: everything is dispatched at once
  while (!r.done()) {
    const std::uint32_t n = r.u32();
    // A length of zero passes here and is refused as an empty packet by the nested call.
    if (n % 4 != 0 || n > r.remaining()) throw OscError("élément de bundle OSC invalide");
    decode_into(r.take(n), out, depth + 1);
  }
}

std::string item_text(const OscValue& v) {
  return std::visit(
      [](const auto& x) -> std::string {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::int64_t>) {
          return std::to_string(x);
        } else if constexpr (std::is_same_v<T, double>) {
          return shortest_text(x);
        } else if constexpr (std::is_same_v<T, std::string>) {
          return "'" + x + "'";
        } else if constexpr (std::is_same_v<T, bool>) {
          return x ? "True" : "False";
        } else if constexpr (std::is_same_v<T, OscNil>) {
          return "None";
        } else {
          return fmt::format("<blob {} octets>", x.data.size());
        }
      },
      v);
}

std::string kind_text(const OscValue& v) {
  return std::visit(
      [](const auto& x) -> std::string {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::int64_t>) {
          return "<entier>";
        } else if constexpr (std::is_same_v<T, double>) {
          return "<décimal>";
        } else if constexpr (std::is_same_v<T, std::string>) {
          return "<texte>";
        } else if constexpr (std::is_same_v<T, bool>) {
          return "<booléen>";
        } else if constexpr (std::is_same_v<T, OscNil>) {
          return "None";
        } else {
          return "<blob>";
        }
      },
      v);
}

bool in_set(std::string_view set, char c) {
  // A '!' counts as negation in first place only. For "!0-3" and '5', the range gives false and
  // the negation turns it into true.
  const bool negate = !set.empty() && set.front() == '!';
  if (negate) set.remove_prefix(1);
  bool in = false;
  for (std::size_t i = 0; i < set.size(); ++i) {
    // A dash needs a character on both sides to make a range; in "a-" it stands for itself.
    if (i + 2 < set.size() && set[i + 1] == '-') {
      if (c >= set[i] && c <= set[i + 2]) in = true;
      i += 2;
    } else if (set[i] == c) {
      in = true;
    }
  }
  return in != negate;
}

// Matches one address level against one pattern level. The pattern is read once,
// keeping the set of address positions reachable so far: a peer's wildcards ("*",
// "{,}" groups) cost |pattern| x |address| steps at most, never a search that
// doubles with each of them.
bool match_level(std::string_view p, std::string_view a) {
  const std::size_t n = a.size();
  // at[j] is 1 when the pattern read so far can match exactly the first j characters. For "/c*"
  // and "/ch": position 0, then 1, then 2, then 2 and 3 after the star; 3 is the length, so they
  // match.
  std::string at(n + 1, '\0');
  std::string next(n + 1, '\0');
  at[0] = 1;
  std::size_t i = 0;
  while (i < p.size()) {
    std::fill(next.begin(), next.end(), '\0');
    const char c = p[i];
    if (c == '*') {
      // find cannot fail here: the loop returns as soon as no position is left.
      const std::size_t first = at.find('\1');
      std::fill(next.begin() + static_cast<std::ptrdiff_t>(first), next.end(), '\1');
      ++i;
    } else if (c == '{') {
      const std::size_t close = p.find('}', i);
      if (close == std::string_view::npos) return false;
      std::string_view choices = p.substr(i + 1, close - i - 1);
      while (true) {
        const std::size_t comma = choices.find(',');
        const std::string_view choice = choices.substr(0, comma);
        // The bound keeps next[j + choice.size()] inside the n + 1 entries. An empty choice, as in
        // "{,x}", keeps the position where it is.
        for (std::size_t j = 0; j + choice.size() <= n; ++j) {
          if (at[j] && a.substr(j, choice.size()) == choice) next[j + choice.size()] = 1;
        }
        if (comma == std::string_view::npos) break;
        choices.remove_prefix(comma + 1);
      }
      i = close + 1;
    } else if (c == '[') {
      const std::size_t close = p.find(']', i);
      if (close == std::string_view::npos) return false;
      const std::string_view set = p.substr(i + 1, close - i - 1);
      for (std::size_t j = 0; j < n; ++j) {
        if (at[j] && in_set(set, a[j])) next[j + 1] = 1;
      }
      i = close + 1;
    } else {
      for (std::size_t j = 0; j < n; ++j) {
        if (at[j] && (c == '?' || c == a[j])) next[j + 1] = 1;
      }
      ++i;
    }
    at.swap(next);
    if (at.find('\1') == std::string::npos) return false;
  }
  return at[n] != 0;
}

}  // namespace

OscBytes encode_osc_message(const OscMessage& message) {
  if (message.address.empty()) throw OscError("adresse OSC vide");
  OscBytes out;
  out.reserve(message.address.size() + 8 + message.args.size() * 8);
  put_padded(out, message.address);
  std::string tags = ",";
  for (const OscValue& v : message.args) {
    std::visit(
        [&tags](const auto& x) {
          using T = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<T, std::int64_t>) {
            // The tag chosen here decides in the second pass how many bytes are written.
            // -2147483648 lies outside the test, so it goes out as 'h', as 3000000000 does.
            tags += (x >= -2147483647 && x <= 2147483647) ? 'i' : 'h';
          } else if constexpr (std::is_same_v<T, double>) {
            // Sent in single precision: 0.1 comes back from the decoder as about 0.10000000149.
            tags += 'f';
          } else if constexpr (std::is_same_v<T, std::string>) {
            tags += 's';
          } else if constexpr (std::is_same_v<T, bool>) {
            tags += x ? 'T' : 'F';
          } else if constexpr (std::is_same_v<T, OscNil>) {
            tags += 'N';
          } else {
            tags += 'b';
          }
        },
        v);
  }
  put_padded(out, tags);
  for (std::size_t i = 0; i < message.args.size(); ++i) {
    const OscValue& v = message.args[i];
    switch (tags[i + 1]) {
      case 'i': put_u32(out, static_cast<std::uint32_t>(static_cast<std::int32_t>(std::get<std::int64_t>(v)))); break;
      case 'h': put_u64(out, static_cast<std::uint64_t>(std::get<std::int64_t>(v))); break;
      case 'f': put_u32(out, std::bit_cast<std::uint32_t>(static_cast<float>(std::get<double>(v)))); break;
      case 's': put_padded(out, std::get<std::string>(v)); break;
      case 'b': {
        const OscBytes& data = std::get<OscBlob>(v).data;
        put_u32(out, static_cast<std::uint32_t>(data.size()));
        out.insert(out.end(), data.begin(), data.end());
        while (out.size() % 4 != 0) out.push_back(0);
        break;
      }
      default: break;  // T, F, N carry no bytes
    }
  }
  return out;
}

std::vector<OscMessage> decode_osc_packet(std::span<const std::uint8_t> packet) {
  if (packet.size() % 4 != 0) throw OscError("taille de paquet OSC non multiple de 4");
  std::vector<OscMessage> out;
  // A bad element at any depth throws and discards the local list, so the caller gets the whole
  // packet or nothing.
  decode_into(packet, out, 0);
  return out;
}

OscBytes slip_encode(std::span<const std::uint8_t> packet) {
  OscBytes out;
  out.reserve(packet.size() + 8);
  // The END in front closes whatever line noise came before it; SlipDeframer drops the empty frame
  // it makes between two packets.
  out.push_back(SlipDeframer::END);
  for (std::uint8_t b : packet) {
    if (b == SlipDeframer::END) {
      out.push_back(SlipDeframer::ESC);
      out.push_back(SlipDeframer::ESC_END);
    } else if (b == SlipDeframer::ESC) {
      out.push_back(SlipDeframer::ESC);
      out.push_back(SlipDeframer::ESC_ESC);
    } else {
      out.push_back(b);
    }
  }
  out.push_back(SlipDeframer::END);
  return out;
}

OscBytes size_prefix(std::span<const std::uint8_t> packet) {
  OscBytes out;
  out.reserve(packet.size() + 4);
  put_u32(out, static_cast<std::uint32_t>(packet.size()));
  out.insert(out.end(), packet.begin(), packet.end());
  return out;
}

std::string osc_list_text(const std::vector<OscValue>& values, bool by_kind) {
  std::string s = "[";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) s += ", ";
    s += by_kind ? kind_text(values[i]) : item_text(values[i]);
  }
  return s + "]";
}

std::string osc_tuple_text(const std::vector<OscValue>& values, bool by_kind) {
  std::string s = "(";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) s += ", ";
    s += by_kind ? kind_text(values[i]) : item_text(values[i]);
  }
  if (values.size() == 1) s += ",";
  return s + ")";
}

bool osc_pattern_matches(std::string_view pattern, std::string_view address) {
  while (true) {
    // Searching from 1 steps over the slash that opens the level; remove_prefix below leaves the
    // next slash in front for the same reason.
    const std::size_t ps = pattern.find('/', 1);
    const std::size_t as = address.find('/', 1);
    if (!match_level(pattern.substr(0, ps), address.substr(0, as))) return false;
    if (ps == std::string_view::npos || as == std::string_view::npos) {
      return ps == std::string_view::npos && as == std::string_view::npos;
    }
    pattern.remove_prefix(ps);
    address.remove_prefix(as);
  }
}

std::vector<OscBytes> SizeDeframer::alimenter(std::span<const std::uint8_t> donnees) {
  _tampon.insert(_tampon.end(), donnees.begin(), donnees.end());
  std::vector<OscBytes> out;
  while (_tampon.size() - start_ >= 4) {
    const std::uint8_t* p = _tampon.data() + start_;
    const std::uint32_t n = (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
                            (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
    // Tested before the body has arrived, so an oversized announcement fails at its fourth byte
    // instead of filling the buffer.
    if (n > max_) throw FramingError(fmt::format("paquet annoncé de {} octets (maximum {})", n, max_));
    // Waits for the next call: with 10 bytes held and n = 4, one packet takes 8 and the other 2
    // stay.
    if (_tampon.size() - start_ < 4 + std::size_t{n}) break;
    if (n > 0) out.emplace_back(p + 4, p + 4 + n);
    start_ += 4 + n;
  }
  // Consumed bytes leave the buffer once per receive, not once per packet.
  _tampon.erase(_tampon.begin(), _tampon.begin() + static_cast<std::ptrdiff_t>(start_));
  start_ = 0;
  return out;
}

std::vector<OscBytes> SlipDeframer::alimenter(std::span<const std::uint8_t> donnees) {
  std::vector<OscBytes> out;
  for (std::uint8_t b : donnees) {
    // _echappe and _courant outlive the call, so a frame, or an escape pair, may be split between
    // two receives.
    if (_echappe) {
      if (b == ESC_END) {
        _courant.push_back(END);
      } else if (b == ESC_ESC) {
        _courant.push_back(ESC);
      } else {
        throw FramingError("séquence d'échappement SLIP invalide");
      }
      _echappe = false;
    } else if (b == END) {
      if (!_courant.empty()) {
        out.push_back(std::move(_courant));
        // A moved-from vector has no specified content, so it is cleared before the next frame.
        _courant.clear();
      }
    } else if (b == ESC) {
      _echappe = true;
    } else {
      _courant.push_back(b);
    }
    // Checked at each byte, so an endless frame is stopped at max_ + 1 bytes.
    if (_courant.size() > max_) throw FramingError(fmt::format("paquet de plus de {} octets", max_));
  }
  return out;
}

void OscDispatcher::map(std::string address, Handler handler) {
  handlers_.emplace_back(std::move(address), std::move(handler));
}

void OscDispatcher::set_default_handler(Handler handler) { default_ = std::move(handler); }

void OscDispatcher::call_handlers_for_packet(std::span<const std::uint8_t> packet) const {
  // The incoming address is the pattern and the registered ones are plain, so one message may call
  // several handlers, in the order they were mapped.
  for (const OscMessage& msg : decode_osc_packet(packet)) {
    bool handled = false;
    for (const auto& [address, handler] : handlers_) {
      if (address == msg.address || osc_pattern_matches(msg.address, address)) {
        handled = true;
        // An empty handler still counts as handled, which keeps the default from being called.
        if (handler) handler(msg.address, msg.args);
      }
    }
    if (!handled && default_) default_(msg.address, msg.args);
  }
}

}  // namespace tvx
