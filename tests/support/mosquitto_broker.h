// A mosquitto broker for the tests, started by the fixture on free loopback ports: a
// plain listener and a TLS one (certificate of the test CA), both requiring the user
// and password of a password file made at test time. Stopped by its process id.
// mosquitto_sub reads what arrives.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "support/net_peers.h"
#include "support/tls_peer.h"

extern char** environ;

namespace tvx::test {

class MosquittoBroker {
 public:
  static constexpr const char* USER = "regie";
  static constexpr const char* PASSWORD = "p4ss-w0rd";

  // Parallel tests each start their own broker: its ports and password file are its
  // own, and a start that loses a port to another process meanwhile is tried again.
  MosquittoBroker() {
    for (int attempt = 0; attempt < 3 && !ok_; ++attempt) start();
  }
  ~MosquittoBroker() { stop(); }
  bool ok() const { return ok_; }
  int port() const { return port_; }
  int tls_port() const { return tls_port_; }

  // A subscriber that prints "topic retain qos payload" for each message.
  class Subscriber {
   public:
    Subscriber(int port, const std::string& topic) {
      const std::string cmd = "exec timeout 10 stdbuf -oL mosquitto_sub -h 127.0.0.1 -p " + std::to_string(port) + " -u " +
                              USER + " -P " + PASSWORD + " -q 1 -C 1 -d -t '" + topic +
                              "' -F 'MSG %t %r %q %p' 2>&1";
      pipe_ = ::popen(cmd.c_str(), "r");
    }
    ~Subscriber() {
      if (pipe_) ::pclose(pipe_);
    }
    // Waits until the subscription is acknowledged.
    bool subscribed() { return !line_starting("Client", "SUBACK").empty(); }
    // The next message line ("MSG topic retain qos payload"), empty after the time-out.
    std::string message() { return line_starting("MSG ", ""); }

   private:
    std::string line_starting(const std::string& prefix, const std::string& contains) {
      char buf[70000];
      while (pipe_ && std::fgets(buf, sizeof buf, pipe_)) {
        std::string line(buf);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        if (line.starts_with(prefix) && line.find(contains) != std::string::npos) return line;
      }
      return {};
    }
    FILE* pipe_ = nullptr;
  };

 private:
  void start() {
    const TestCerts& certs = test_certs();
    dir_ = certs.dir.string();
    port_ = free_port();
    do {
      tls_port_ = free_port();
    } while (tls_port_ == port_);
    const std::string passwd = dir_ + "/mqtt-" + std::to_string(port_) + ".passwd";
    std::remove(passwd.c_str());
    const std::string make = "mosquitto_passwd -b -c '" + passwd + "' " + USER + " " + PASSWORD +
                             " >/dev/null 2>&1 && chmod 644 '" + passwd + "'";
    ok_ = std::system(make.c_str()) == 0;
    const std::string conf = dir_ + "/mosquitto-" + std::to_string(port_) + ".conf";
    std::ofstream(conf) << "per_listener_settings false\nallow_anonymous false\npassword_file " << passwd
                        << "\nuser " << (::getuid() == 0 ? "root" : "") << "\npersistence false\n"
                        << "listener " << port_ << " 127.0.0.1\n"
                        << "listener " << tls_port_ << " 127.0.0.1\ncafile " << certs.ca << "\ncertfile "
                        << certs.server_cert << "\nkeyfile " << certs.server_key << "\n";
    const std::string log = dir_ + "/mosquitto-" + std::to_string(port_) + ".log";
    std::array<std::string, 4> args{"/usr/sbin/mosquitto", "-c", conf, "-v"};
    char* argv[] = {args[0].data(), args[1].data(), args[2].data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    ok_ = ok_ && posix_spawn(&pid_, argv[0], &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // Ready when both listeners accept.
    for (int i = 0; ok_ && i < 200; ++i) {
      if (accepts(port_) && accepts(tls_port_)) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ok_ = false;
    stop();
  }
  void stop() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    pid_ = 0;
  }

  static bool accepts(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return ok;
  }

  std::string dir_;
  int port_ = 0;
  int tls_port_ = 0;
  pid_t pid_ = -1;
  bool ok_ = false;
};

}  // namespace tvx::test
