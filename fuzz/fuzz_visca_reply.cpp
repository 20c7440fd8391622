// A hostile network around a VISCA camera: datagrams from the camera and from a
// stranger, in the order and sizes the input picks, answer the real client over
// loopback. The acknowledgement reported is the camera's first datagram (cut to the
// client's limit), never the stranger's.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <fuzzer/FuzzedDataProvider.h>

#include "devices/visca_engine.h"
#include "loopback_peer.h"

namespace {

struct Datagram {
  bool from_camera;
  std::string bytes;
};

std::string hex(const std::string& data) {
  std::string out;
  for (const char c : data) out += fmt::format("{:02x}", static_cast<unsigned char>(c));
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static int camera_port = 0, stranger_port = 0;
  static const int camera = fuzz::bound_socket(SOCK_DGRAM, camera_port);
  static const int stranger = fuzz::bound_socket(SOCK_DGRAM, stranger_port);
  FuzzedDataProvider input(data, size);
  std::vector<Datagram> datagrams;
  for (int i = input.ConsumeIntegralInRange(0, 4); i > 0; --i) {
    const bool from_camera = input.ConsumeBool();
    datagrams.push_back({from_camera, input.ConsumeRandomLengthString(600)});
  }
  // The camera always answers last, so no exchange waits for its time-out.
  datagrams.push_back({true, input.ConsumeRemainingBytesAsString()});
  std::string expected;
  for (const Datagram& d : datagrams) {
    if (d.from_camera) {
      expected = d.bytes.substr(0, 256);
      break;
    }
  }

  std::thread peer([&] {
    sockaddr_storage client{};
    socklen_t length = sizeof client;
    char buf[512];
    pollfd p{camera, POLLIN, 0};
    if (::poll(&p, 1, 2000) <= 0) return;
    if (::recvfrom(camera, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&client), &length) < 0) return;
    for (const Datagram& d : datagrams) {
      ::sendto(d.from_camera ? camera : stranger, d.bytes.data(), d.bytes.size(), 0,
               reinterpret_cast<sockaddr*>(&client), length);
    }
  });
  const std::string report = tvx::_send_raw("127.0.0.1", camera_port, tvx::_build_packet(0x0100, "\x81\x01\x04\x07\x00\xFF"),
                                            "", 2.0);
  peer.join();
  if (report != "OK (" + hex(expected) + ")") __builtin_trap();
  return 0;
}
