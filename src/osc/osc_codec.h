// The OSC 1.0 codec: messages and bundles to and from bytes, the two stream framings
// (size prefix and SLIP), and the dispatcher that calls a handler per address.
//
// Threads: everything here is plain data and pure functions, except the dispatcher,
// which is filled on one thread before use and then only read (any thread, several
// at once).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tvx {

using OscBytes = std::vector<std::uint8_t>;

struct OscNil {
  friend bool operator==(const OscNil&, const OscNil&) = default;
};
struct OscBlob {
  OscBytes data;
  friend bool operator==(const OscBlob&, const OscBlob&) = default;
};

// One argument. Encoding picks the type tag from the kind: a whole number is "i"
// (when it fits 32 bits) or "h"; a decimal is "f" (32 bits); a text "s"; true "T",
// false "F"; nil "N"; a blob "b". Decoding maps every tag read back to these kinds.
using OscValue = std::variant<std::int64_t, double, std::string, bool, OscNil, OscBlob>;

struct OscMessage {
  std::string address;
  std::vector<OscValue> args;
};

// A malformed packet, a bad address or a framing fault.
class OscError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The bytes of one message. Throws OscError for an empty address.
OscBytes encode_osc_message(const OscMessage& message);
// Every message of a packet (a message, or a bundle with nested bundles), in order.
// Throws OscError when the bytes are not a well-formed packet.
std::vector<OscMessage> decode_osc_packet(std::span<const std::uint8_t> packet);

// One SLIP frame: END, the packet with END and ESC escaped, END.
OscBytes slip_encode(std::span<const std::uint8_t> packet);
// The packet behind a big-endian 32-bit size.
OscBytes size_prefix(std::span<const std::uint8_t> packet);

// "[1, 0.5, 'abc', True]": the list text of the log lines. By kind, each value is told by
// its kind alone ("[<entier>, <décimal>, <texte>, <booléen>]"): the arguments of a message
// whose address names a secret (may_hold_secret).
std::string osc_list_text(const std::vector<OscValue>& values, bool by_kind = false);
// "(1, 0.5, 'abc')", "(1,)", "()": the argument text of the received-message log.
std::string osc_tuple_text(const std::vector<OscValue>& values, bool by_kind = false);

// Whether an OSC address pattern ("?", "*", "[a-z]", "[!a]", "{a,b}") matches an address.
bool osc_pattern_matches(std::string_view pattern, std::string_view address);

// A stream framing fault; the connection that carries the stream is cut.
class FramingError : public OscError {
 public:
  using OscError::OscError;
};

// OSC 1.0 over a stream: each packet after its size (big-endian, 32 bits).
class SizeDeframer {
 public:
  static constexpr std::string_view nom = "OSC 1.0 (taille + paquet)";
  explicit SizeDeframer(std::size_t maximum) : max_(maximum) {}
  // The packets these bytes complete, in order; the rest waits for the next call.
  std::vector<OscBytes> alimenter(std::span<const std::uint8_t> donnees);
  // Bytes of a packet not yet complete are waiting.
  bool holds_partial() const { return _tampon.size() > start_; }

 private:
  OscBytes _tampon;
  std::size_t start_ = 0;  // bytes of _tampon already consumed
  std::size_t max_;
};

// OSC 1.1 over a stream: SLIP frames.
class SlipDeframer {
 public:
  static constexpr std::string_view nom = "OSC 1.1 (SLIP)";
  static constexpr std::uint8_t END = 0xC0, ESC = 0xDB, ESC_END = 0xDC, ESC_ESC = 0xDD;
  explicit SlipDeframer(std::size_t maximum) : max_(maximum) {}
  std::vector<OscBytes> alimenter(std::span<const std::uint8_t> donnees);
  bool holds_partial() const { return !_courant.empty() || _echappe; }

 private:
  OscBytes _courant;
  bool _echappe = false;
  std::size_t max_;
};

// Calls, for each message of a packet, the handler mapped to its address (every
// mapped address its pattern matches), else the default handler.
class OscDispatcher {
 public:
  using Handler = std::function<void(const std::string& address, const std::vector<OscValue>& args)>;

  void map(std::string address, Handler handler);
  void set_default_handler(Handler handler);
  // Any thread: decodes and dispatches one packet. Throws OscError when it cannot be decoded.
  void call_handlers_for_packet(std::span<const std::uint8_t> packet) const;

 private:
  std::vector<std::pair<std::string, Handler>> handlers_;
  Handler default_;
};

}  // namespace tvx
