/*
 * Lists the machine's IPv4 addresses and picks the one that outside traffic leaves from. lan_ip()
 * has the kernel choose a route on an unsent datagram socket, then keeps that source address only
 * if local_ipv4_addresses() lists it too. Nothing is cached, so each call reflects the network at
 * that moment.
 */
#include "platform/network_interfaces.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QNetworkInterface>

#include <algorithm>

namespace tvx::platform {

std::vector<std::string> local_ipv4_addresses() {
  std::vector<std::string> out;
  for (const QNetworkInterface& card : QNetworkInterface::allInterfaces()) {
    const auto flags = card.flags();
    if (!flags.testFlag(QNetworkInterface::IsUp) || flags.testFlag(QNetworkInterface::IsLoopBack)) continue;
    for (const QNetworkAddressEntry& entry : card.addressEntries()) {
      const QHostAddress& address = entry.ip();
      // Checked per address as well, since a 127.x.x.x address can sit on an interface not flagged
      // as loopback.
      if (address.protocol() != QAbstractSocket::IPv4Protocol || address.isLoopback()) continue;
      std::string text = address.toString().toStdString();
      if (std::find(out.begin(), out.end(), text) == out.end()) out.push_back(std::move(text));
    }
  }
  return out;
}

namespace {

// The local address of the route towards a documentation address (never answered):
// connecting a datagram socket only makes the system choose the route.
std::optional<std::string> routed_source_address() {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return std::nullopt;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(80);
  ::inet_pton(AF_INET, "192.0.2.1", &addr.sin_addr);
  std::optional<std::string> result;
  // Fails when no route exists, leaving result empty; the socket is still closed below.
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
    sockaddr_in local{};
    socklen_t len = sizeof local;
    char text[INET_ADDRSTRLEN] = {};
    // Connecting bound the socket to the route's source address, which is read back here.
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &len) == 0 &&
        ::inet_ntop(AF_INET, &local.sin_addr, text, sizeof text)) {
      result = text;
    }
  }
  ::close(fd);
  return result;
}

}  // namespace

std::optional<std::string> lan_ip() {
  const std::optional<std::string> routed = routed_source_address();
  if (!routed) return std::nullopt;
  const std::vector<std::string> local = local_ipv4_addresses();
  if (std::find(local.begin(), local.end(), *routed) == local.end()) return std::nullopt;
  return routed;
}

}  // namespace tvx::platform
