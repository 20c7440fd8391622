// The HTTP cue's headers and a hostile server's reply: header names and values as an
// operator or an imported show could give them are checked before anything is sent,
// and whatever the server answers (status lines, headers, body) reaches the real
// client over loopback. No header with a line break or a NUL ever goes out (the peer
// would see a header line the cue did not hold), and every exchange ends in a report.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include <fuzzer/FuzzedDataProvider.h>

#include "devices/http_engine.h"
#include "loopback_peer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::TcpPeer server;
  FuzzedDataProvider input(data, size);
  // Methods that follow no redirection: a reply never sends the client off loopback.
  static const char* const methods[] = {"POST", "PUT", "PATCH", "DELETE", "OPTIONS"};
  const std::string method = methods[input.ConsumeIntegralInRange<std::size_t>(0, 4)];
  tvx::HttpHeaderList headers;
  bool unsafe = false;
  for (int i = input.ConsumeIntegralInRange(0, 4); i > 0; --i) {
    std::string name = input.ConsumeRandomLengthString(40);
    std::string value = input.ConsumeRandomLengthString(80);
    if ((name + value).find_first_of(std::string("\r\n\0", 3)) != std::string::npos && !name.empty()) unsafe = true;
    headers.emplace_back(std::move(name), std::move(value));
  }
  const std::string body = input.ConsumeRandomLengthString(64);
  server.serve(input.ConsumeRemainingBytesAsString());
  const std::string report =
      tvx::send_http(method, "http://127.0.0.1:" + std::to_string(server.port()) + "/cue", headers, body, 2.0);
  server.finish();
  // Refused as such, or for an earlier header's name.
  if (unsafe && !report.starts_with("ERREUR: en-tête refusé") && !report.starts_with("ERREUR: nom d'en-tête invalide")) {
    __builtin_trap();
  }
  return 0;
}
