// The transport clients of OSC cue output: one UDP socket or one TCP connection per
// destination, made when the first cue needs it.
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <span>
#include <string>

#include "osc/osc_codec.h"

namespace tvx {

class OscClient {
 public:
  virtual ~OscClient() = default;
  // Any GO worker thread: sends one message; throws OscError when it cannot leave.
  virtual void send(const OscMessage& message) = 0;
};

// One datagram per message, not bound, no broadcast. Resolves the host when made
// (throws OscError when it does not resolve).
class OscUdpClient : public OscClient {
 public:
  OscUdpClient(const std::string& host, int port);
  ~OscUdpClient() override;
  void send(const OscMessage& message) override;

 private:
  int fd_ = -1;
};

// IPv4, connected when made; each message one SLIP frame; never reads. Sends through
// one client are serialised so that frames never interleave.
class OscTcpClient : public OscClient {
 public:
  OscTcpClient(const std::string& host, int port, std::chrono::milliseconds timeout);
  ~OscTcpClient() override;
  void send(const OscMessage& message) override;

 private:
  std::mutex mutex_;
  int fd_ = -1;
};

}  // namespace tvx
