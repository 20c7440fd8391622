// OSC packets from arbitrary bytes, as any sender on the network could send them: a
// packet decodes or is refused with OscError, never anything else, and what decodes
// encodes again into a packet that decodes to the same messages (decimals as the
// 32-bit floats the encoder writes).
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "osc/osc_codec.h"

namespace {

bool same_after_round_trip(const tvx::OscValue& before, const tvx::OscValue& after) {
  if (const double* d = std::get_if<double>(&before)) {
    const double* back = std::get_if<double>(&after);
    if (!back) return false;
    const double expected = static_cast<double>(static_cast<float>(*d));
    return std::isnan(expected) ? std::isnan(*back) : *back == expected;
  }
  // A character argument may be a NUL, which a text cannot carry.
  if (const std::string* s = std::get_if<std::string>(&before); s && s->find('\0') != std::string::npos) {
    return std::holds_alternative<std::string>(after);
  }
  return before == after;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<tvx::OscMessage> messages;
  try {
    messages = tvx::decode_osc_packet(std::span<const std::uint8_t>(data, size));
  } catch (const tvx::OscError&) {
    return 0;
  }
  for (const tvx::OscMessage& message : messages) {
    (void)tvx::osc_tuple_text(message.args);
    (void)tvx::osc_list_text(message.args);
    tvx::OscBytes bytes;
    try {
      bytes = tvx::encode_osc_message(message);
    } catch (const tvx::OscError&) {
      continue;  // an empty address is never sent
    }
    const std::vector<tvx::OscMessage> back = tvx::decode_osc_packet(bytes);
    if (back.size() != 1 || back[0].address != message.address || back[0].args.size() != message.args.size()) {
      __builtin_trap();
    }
    for (std::size_t i = 0; i < message.args.size(); ++i) {
      if (!same_after_round_trip(message.args[i], back[0].args[i])) __builtin_trap();
    }
  }
  return 0;
}
