// OSC packets from arbitrary bytes through the control server's dispatcher: the
// addresses the server announces, each handler reading its cue number as the server
// does, the rest to the default handler. A packet is dispatched or refused with
// OscError, in time linear enough for libFuzzer's -timeout; every decoded message
// reaches at least one handler.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "osc/osc_codec.h"
#include "osc/osc_query.h"

namespace {

std::size_t calls = 0;

const tvx::OscDispatcher& dispatcher() {
  static const tvx::OscDispatcher built = [] {
    tvx::OscDispatcher d;
    for (const tvx::OscCommandEntry& entry : tvx::commandes_osc()) {
      d.map(entry.address, [](const std::string&, const std::vector<tvx::OscValue>& args) {
        ++calls;
        if (!args.empty()) (void)tvx::numero_osc(args.front());
      });
    }
    d.set_default_handler([](const std::string&, const std::vector<tvx::OscValue>& args) {
      ++calls;
      (void)tvx::osc_tuple_text(args);
    });
    return d;
  }();
  return built;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> packet(data, size);
  std::size_t messages = 0;
  try {
    messages = tvx::decode_osc_packet(packet).size();
  } catch (const tvx::OscError&) {
  }
  calls = 0;
  try {
    dispatcher().call_handlers_for_packet(packet);
  } catch (const tvx::OscError&) {
    return 0;
  }
  if (calls < messages) __builtin_trap();
  return 0;
}
