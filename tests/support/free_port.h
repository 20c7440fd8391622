// A loopback port for a server that a test, or the program it drives, binds itself,
// and may bind again after a stop. It lies outside the kernel's range of ephemeral
// ports: one of those, once given back, may go to any outgoing connection of a test
// running beside before the server binds it (or while the server is away). Nothing is
// bound to it, for TCP or UDP, on any address; and no other test program of this user
// is handed it while this one runs.
#pragma once

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <random>
#include <set>
#include <stdexcept>
#include <string>

namespace tvx::test {

struct PortRange {
  int first = 32768;
  int last = 60999;
};

// The kernel's range of ephemeral ports (its default when it cannot be read).
inline PortRange ephemeral_ports() {
  PortRange range;
  std::ifstream in("/proc/sys/net/ipv4/ip_local_port_range");
  int first = 0, last = 0;
  if (in >> first >> last && 0 < first && first <= last && last <= 65535) range = {first, last};
  return range;
}

// Whether nothing is bound to `port` on any IPv4 address, for TCP and for UDP: the
// program's OSC server takes both on one port. Without SO_REUSEADDR, a connection
// that holds the port as its own, or lingers there, fails the bind too.
inline bool port_is_free(int port) {
  for (const int type : {SOCK_STREAM, SOCK_DGRAM}) {
    const int fd = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_ANY);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    if (!bound) return false;
  }
  return true;
}

// Claims `port` for this process's whole life, against every other caller of
// free_port() of this user: a byte of a shared lock file, locked through a description
// that is never closed (the lock goes with the process).
inline bool claim_port(int port) {
  static const int fd = [] {
    const std::string path = "/tmp/tvx-test-ports-" + std::to_string(::getuid()) + ".lock";
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  }();
  if (fd < 0) return true;  // no lock file: the bind check alone
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = port;
  lock.l_len = 1;
  return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// A port for a server to bind, checked free and claimed: below the ephemeral range,
// or above it when nothing below is left to unprivileged programs. Throws when none is.
inline int free_port() {
  static std::mutex mutex;
  const std::lock_guard hold(mutex);
  const PortRange ephemeral = ephemeral_ports();
  PortRange outside{std::max(1024, ephemeral.first - 16384), ephemeral.first - 1};
  if (outside.last - outside.first < 1000) outside = {ephemeral.last + 1, 65535};
  if (outside.last - outside.first < 1000) {
    throw std::runtime_error("no room for a test's port outside the ephemeral range " +
                             std::to_string(ephemeral.first) + "-" + std::to_string(ephemeral.last));
  }
  static std::mt19937 pick(std::random_device{}() ^ static_cast<unsigned>(::getpid()));
  static std::set<int> handed;  // the lock is this process's own: it never refuses it twice
  std::uniform_int_distribution<int> among(outside.first, outside.last);
  for (int i = 0; i < 1000; ++i) {
    const int port = among(pick);
    if (!handed.count(port) && port_is_free(port) && claim_port(port)) {
      handed.insert(port);
      return port;
    }
  }
  throw std::runtime_error("no free port in " + std::to_string(outside.first) + "-" + std::to_string(outside.last));
}

// The same, for callers that name the transport they bind: both are checked.
inline int free_port(int /*transport*/) { return free_port(); }

}  // namespace tvx::test
