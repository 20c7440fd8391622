// Audio outputs on a JACK server, through the process's one JACK client (jack/
// jack_link.h). The server is one device, its physical playback ports; a stream is a
// set of ports on the client, connected to them in order, whose callback the client's
// process thread runs in every cycle.
//
// A server that goes away ends every stream at once (is_active() turns false) and
// nothing ever waits on it; the link joins the server again when it is back. A stream
// closed while its server runs leaves its ports, still connected, for the next stream
// of the same width: reopening an output after a stall calls nothing of the server.
//
// Threads: every method may be called from any non-real-time thread. Opening a new
// stream waits (at most a second) for its first cycle on a running server; nothing
// waits on a server that is stalled or gone.
#pragma once

#include <memory>

#include "audio/backends/backend.h"

namespace tvx {

namespace jack {
class Link;
}

class JackAudioBackend final : public AudioBackend {
 public:
  // The server's one device.
  static constexpr int DEVICE = 0;
  static constexpr const char* HOST_API = "JACK";

  // Starts the link (its thread joins the server) and waits at most `first_join_s`
  // for its first attempt, so that the first listing of devices sees a server that is
  // running.
  explicit JackAudioBackend(jack::Link& link, double first_join_s = 3.0);
  ~JackAudioBackend() override;
  JackAudioBackend(const JackAudioBackend&) = delete;
  JackAudioBackend& operator=(const JackAudioBackend&) = delete;

  bool available() const override { return true; }
  // The server's device while a server answers; else none.
  std::vector<AudioDeviceInfo> output_devices() override;
  std::optional<int> default_output_device() override;
  // Refused at once while no server answers, for a rate other than the server's, or
  // for another device.
  std::unique_ptr<OutputStream> open_output_stream(const OutputStreamConfig& config,
                                                   std::shared_ptr<StreamCallback> callback) override;
  double now() const noexcept override;

  struct Shared;

 private:
  void first_join();

  std::shared_ptr<Shared> shared_;
  const double first_join_s_;
};

}  // namespace tvx
