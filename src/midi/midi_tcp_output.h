// One persistent TCP connection to a mixing console that takes raw MIDI bytes: no
// framing, nothing read back. A break is mended by one silent reconnection per
// message; a message still not written is reported to the caller (the cue fails)
// and the outage is logged once, until a message goes through again.
#pragma once

#include <mutex>
#include <string>

#include "midi/midi_output.h"

namespace tvx {

// The first connection failed (refused, timed out, unresolved).
class MidiConnectError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class MidiTcpOutput : public MidiOutput {
 public:
  static constexpr double CONNECT_TIMEOUT_S = 3.0;
  static constexpr double SEND_TIMEOUT_S = 1.0;

  // Connects at once; throws MidiConnectError with the socket's reason.
  MidiTcpOutput(std::string host, int port, double connect_timeout_s = CONNECT_TIMEOUT_S,
                double send_timeout_s = SEND_TIMEOUT_S);
  ~MidiTcpOutput() override;

  // Any worker thread; a whole message (reconnection and retry included) holds _lock.
  void send_message(std::span<const std::uint8_t> payload) override;
  // Any thread: the next message reconnects.
  void close_port() override;

  const std::string& host() const { return _host; }
  int port() const { return _port; }

 private:
  int _connect();  // a connected socket, or throws MidiConnectError
  void _close_sock();
  bool _reconnect_silent();
  bool write_all(std::span<const std::uint8_t> payload);
  bool peer_gone();
  [[noreturn]] void drop();

  const std::string _host;
  const int _port;
  const double connect_timeout_s_;
  const double send_timeout_s_;
  std::mutex _lock;
  int _sock = -1;
  bool outage_ = false;  // a message was dropped and none has gone through since
};

}  // namespace tvx
