// A hostile MQTT broker: whatever it answers to CONNECT and to PUBLISH (QoS 0 or 1)
// reaches the real client over loopback. A publication ends with a report, success or
// "ERREUR", never a crash; it never succeeds when the broker's first packet is no CONNACK.
#include <cstddef>
#include <cstdint>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "devices/mqtt_engine.h"
#include "loopback_peer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::TcpPeer broker;
  FuzzedDataProvider input(data, size);
  const int qos = input.ConsumeBool() ? 1 : 0;
  const std::string replies = input.ConsumeRemainingBytesAsString();
  // CONNACK is packet type 2; its flags are not read.
  const bool connack_first = !replies.empty() && (static_cast<std::uint8_t>(replies[0]) >> 4) == 2;
  broker.serve(replies);
  const std::string report =
      tvx::publier("127.0.0.1", broker.port(), "scene/1", "go", qos, false, false, "user", "password", 2.0);
  broker.finish();
  if (!report.starts_with("ERREUR") && !connack_first) __builtin_trap();
  return 0;
}
