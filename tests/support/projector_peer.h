// A loopback PJLink projector: greets ("PJLINK 0", or "PJLINK 1 <random>" with a
// password), checks the digest, records each command line, and answers through the
// test's function; a reply may come in two segments, or not at all.
#pragma once

#include <fmt/format.h>
#include <openssl/evp.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/net_peers.h"

namespace tvx::test {

inline std::string md5_hex(const std::string& data) {
  unsigned char d[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(data.data(), data.size(), d, &n, EVP_md5(), nullptr);
  std::string out;
  for (unsigned int i = 0; i < n; ++i) out += fmt::format("{:02x}", d[i]);
  return out;
}

class ProjectorPeer {
 public:
  // `reply(command)` gives the answer line without its CR; "CLOSE" closes unanswered.
  struct Options {
    std::string password{};            // empty: "PJLINK 0"
    std::string greeting{};            // overrides the greeting (CR added)
    bool split_reply = false;          // the reply in two segments, 100 ms apart
    bool silent = false;               // never greets
    bool no_terminator = false;        // the reply without its CR, then silence
    std::function<std::string(const std::string&)> reply = [](const std::string& c) {
      return c.substr(0, 6) + "=OK";
    };
  };
  explicit ProjectorPeer(Options options) : options_(std::move(options)), tcp_([this](int fd) { serve(fd); }) {}
  int port() const { return tcp_.port(); }
  int connections() const { return tcp_.connections(); }
  // Every command line received (the digest removed once checked), in order.
  std::vector<std::string> commands() const {
    std::lock_guard lock(mutex_);
    return commands_;
  }
  // Raw lines as written by the client, digest included.
  std::vector<std::string> raw_lines() const {
    std::lock_guard lock(mutex_);
    return raw_;
  }

 private:
  void serve(int fd) {
    if (options_.silent) {
      read_all(fd, 6.0);
      return;
    }
    const std::string random = "498e4a67";
    std::string greeting = options_.greeting;
    if (greeting.empty()) greeting = options_.password.empty() ? "PJLINK 0" : "PJLINK 1 " + random;
    write_all(fd, greeting + "\r");
    std::string line = read_until(fd, "\r");
    if (line.empty()) return;
    line.pop_back();
    std::string command = line;
    bool auth_ok = true;
    if (!options_.password.empty() && options_.greeting.empty()) {
      auth_ok = line.size() >= 32 && line.substr(0, 32) == md5_hex(random + options_.password);
      command = line.size() >= 32 ? line.substr(32) : line;
    }
    {
      std::lock_guard lock(mutex_);
      raw_.push_back(line);
      commands_.push_back(command);
    }
    const std::string answer = auth_ok ? options_.reply(command) : "PJLINK ERRA";
    if (answer == "CLOSE") return;
    if (options_.no_terminator) {
      write_all(fd, answer);
      read_all(fd, 3.0);
      return;
    }
    if (options_.split_reply) {
      write_all(fd, answer.substr(0, 4));
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      write_all(fd, answer.substr(4) + "\r");
    } else {
      write_all(fd, answer + "\r");
    }
    read_all(fd, 0.5);
  }

  Options options_;
  mutable std::mutex mutex_;
  std::vector<std::string> commands_;
  std::vector<std::string> raw_;
  TcpPeer tcp_;
};

}  // namespace tvx::test
