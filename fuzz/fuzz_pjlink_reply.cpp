// A hostile projector: whatever greeting and reply it sends reach the real PJLink
// client over loopback, with and without a password, and the report is read as the
// cue and the status query read it. A line is never longer than the client's limit
// and the exchange never crashes.
#include <cstddef>
#include <cstdint>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "devices/pjlink_engine.h"
#include "loopback_peer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::TcpPeer projector;
  FuzzedDataProvider input(data, size);
  const std::string password = input.ConsumeBool() ? "secret" : "";
  projector.serve(input.ConsumeRemainingBytesAsString());  // greeting, then reply
  const std::string report = tvx::send_pjlink("127.0.0.1", projector.port(), "%1POWR ?", password, "", 2.0);
  projector.finish();
  if (!report.starts_with("ERREUR") && report.size() > tvx::PJLINK_LINE_MAX) __builtin_trap();
  (void)tvx::interpreter_reponse(report);
  (void)tvx::_parse_value(report);
  return 0;
}
