// The independent OSC peers of the tests: liblo's oscdump (a receiver whose lines
// are read back) and oscsend, started as child processes on free loopback ports.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/free_port.h"

namespace tvx::test {

// 127.0.0.1:port as the socket calls take it.
inline sockaddr_in loopback_address(int port) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return addr;
}

// A TCP connection to 127.0.0.1:port; -1 when nothing accepts it.
inline int connect_loopback(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  const sockaddr_in addr = loopback_address(port);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// One datagram from `fd` to 127.0.0.1:port.
inline void send_datagram(int fd, int port, const void* data, std::size_t size) {
  const sockaddr_in addr = loopback_address(port);
  ::sendto(fd, data, size, 0, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
}

// One datagram to 127.0.0.1:port from a socket of its own.
inline void send_datagram(int port, const void* data, std::size_t size) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  send_datagram(fd, port, data, size);
  ::close(fd);
}

// A port free for both UDP and TCP, and for TCP on port + 1 (the OSC Query endpoint).
inline int free_server_port() {
  for (int i = 0; i < 50; ++i) {
    const int port = free_port(SOCK_DGRAM);
    bool ok = true;
    for (auto [type, p] : {std::pair{SOCK_STREAM, port}, std::pair{SOCK_STREAM, port + 1}}) {
      const int fd = ::socket(AF_INET, type, 0);
      const sockaddr_in addr = loopback_address(p);
      ok = ok && ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
      ::close(fd);
    }
    if (ok) return port;
  }
  return 0;
}

// Runs a program to its end; its exit status.
inline int run_program(const std::vector<std::string>& argv) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const int devnull = ::open("/dev/null", O_WRONLY);
    ::dup2(devnull, 1);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// oscdump on a liblo URL ("osc.udp://:PORT", "osc.tcp://:PORT"); each received
// message is one line: time tag, address, type tags, values.
class OscDump {
 public:
  explicit OscDump(const std::string& url) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(fds[1], 1);
      ::close(fds[0]);
      ::close(fds[1]);
      ::execlp("oscdump", "oscdump", "-L", url.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    fd_ = fds[0];
    ::fcntl(fd_, F_SETFL, O_NONBLOCK);
    // Nothing is sent before oscdump has bound its port: on a loaded machine the child
    // may take longer than a moment to start. The socket must be the child's own: the
    // kernel's tables also list other sockets on that number (a TCP connection of
    // another test lingering in TIME_WAIT), and a ping sent before the bind is lost.
    const std::string port = url.substr(url.rfind(':') + 1);
    const bool tcp = url.rfind("osc.tcp", 0) == 0;
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         !binds(pid_, port, tcp) && std::chrono::steady_clock::now() < until;) {
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
        std::fprintf(stderr, "oscdump %s ended before it listened\n", url.c_str());
        pid_ = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  // Whether process `pid` holds a socket bound to `port` (decimal), as the kernel lists
  // them: the tables' inode of that local port among the process's descriptors.
  static bool binds(pid_t pid, const std::string& port, bool tcp) {
    char hex[8];
    std::snprintf(hex, sizeof hex, ":%04X", static_cast<unsigned>(std::atoi(port.c_str())));
    std::vector<std::string> inodes;
    const auto tables = tcp ? std::vector<std::string>{"/proc/net/tcp", "/proc/net/tcp6"}
                            : std::vector<std::string>{"/proc/net/udp", "/proc/net/udp6"};
    for (const std::string& table : tables) {
      std::ifstream in(table);
      std::string line;
      std::getline(in, line);  // the header
      while (std::getline(in, line)) {
        // "sl local rem st tx:rx tr:when retrnsmt uid timeout inode ...".
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
        fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode;
        if (local.size() > 5 && local.compare(local.size() - 5, 5, hex) == 0) inodes.push_back("socket:[" + inode + "]");
      }
    }
    if (inodes.empty()) return false;
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd/";
    for (int fd = 0; fd < 64; ++fd) {
      char target[64];
      const ssize_t n = ::readlink((fds + std::to_string(fd)).c_str(), target, sizeof target - 1);
      if (n <= 0) continue;
      target[n] = '\0';
      for (const std::string& inode : inodes) {
        if (inode == target) return true;
      }
    }
    return false;
  }
  ~OscDump() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) ::close(fd_);
  }
  OscDump(const OscDump&) = delete;
  OscDump& operator=(const OscDump&) = delete;

  // Waits (up to 10 s) until n lines came; every line so far, without the time tag.
  std::vector<std::string> lines(std::size_t n) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (lines_.size() < n && std::chrono::steady_clock::now() < until) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      char buf[4096];
      const ssize_t got = ::read(fd_, buf, sizeof buf);
      if (got <= 0) break;
      pending_.append(buf, static_cast<std::size_t>(got));
      std::size_t nl;
      while ((nl = pending_.find('\n')) != std::string::npos) {
        std::string line = pending_.substr(0, nl);
        pending_.erase(0, nl + 1);
        const std::size_t sp = line.find(' ');
        lines_.push_back(sp == std::string::npos ? line : line.substr(sp + 1));
      }
    }
    return lines_;
  }

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
  std::string pending_;
  std::vector<std::string> lines_;
};

}  // namespace tvx::test
