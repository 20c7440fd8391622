// OSC streams from arbitrary bytes, as a TCP client could send them, through both
// deframers (size prefix and SLIP). The bytes arrive in pieces of the sizes the input
// picks. Whatever arrives, a deframer gives packets no larger than its maximum or
// refuses with FramingError; and a stream that is itself well framed (each packet
// framed by the encoder) gives back exactly its packets, however it is cut.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "osc/osc_codec.h"

namespace {

constexpr std::size_t MAXIMUM = 4096;

template <typename Deframer>
std::vector<tvx::OscBytes> feed(const std::vector<std::uint8_t>& stream, const std::vector<std::size_t>& cuts,
                                bool& refused) {
  Deframer deframer(MAXIMUM);
  std::vector<tvx::OscBytes> packets;
  refused = false;
  std::size_t pos = 0;
  for (std::size_t i = 0; pos < stream.size(); ++i) {
    const std::size_t n = std::min(stream.size() - pos, cuts.empty() ? stream.size() : cuts[i % cuts.size()]);
    try {
      for (tvx::OscBytes& packet : deframer.alimenter(std::span(stream).subspan(pos, n))) {
        if (packet.size() > MAXIMUM) __builtin_trap();
        packets.push_back(std::move(packet));
      }
    } catch (const tvx::FramingError&) {
      refused = true;  // the connection is cut here
      break;
    }
    pos += n;
  }
  return packets;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  std::vector<std::size_t> cuts;
  for (int i = input.ConsumeIntegralInRange(0, 8); i > 0; --i) cuts.push_back(input.ConsumeIntegralInRange<std::size_t>(1, 64));
  const bool framed = input.ConsumeBool();
  const std::vector<std::uint8_t> rest = input.ConsumeRemainingBytes<std::uint8_t>();
  bool refused = false;
  if (!framed) {
    (void)feed<tvx::SizeDeframer>(rest, cuts, refused);
    (void)feed<tvx::SlipDeframer>(rest, cuts, refused);
    return 0;
  }
  // The rest, read as packets of up to 255 bytes each after a one-byte length.
  std::vector<tvx::OscBytes> sent;
  for (std::size_t pos = 0; pos < rest.size();) {
    const std::size_t n = std::min<std::size_t>(rest[pos], rest.size() - pos - 1);
    sent.emplace_back(rest.begin() + static_cast<std::ptrdiff_t>(pos + 1),
                      rest.begin() + static_cast<std::ptrdiff_t>(pos + 1 + n));
    pos += 1 + n;
  }
  std::vector<std::uint8_t> sized, slipped;
  for (const tvx::OscBytes& packet : sent) {
    const tvx::OscBytes a = tvx::size_prefix(packet);
    sized.insert(sized.end(), a.begin(), a.end());
    const tvx::OscBytes b = tvx::slip_encode(packet);
    slipped.insert(slipped.end(), b.begin(), b.end());
  }
  // An empty packet is no OSC packet: both framings skip it.
  std::vector<tvx::OscBytes> nonempty;
  for (const tvx::OscBytes& packet : sent) {
    if (!packet.empty()) nonempty.push_back(packet);
  }
  if (feed<tvx::SizeDeframer>(sized, cuts, refused) != nonempty || refused) __builtin_trap();
  if (feed<tvx::SlipDeframer>(slipped, cuts, refused) != nonempty || refused) __builtin_trap();
  return 0;
}
