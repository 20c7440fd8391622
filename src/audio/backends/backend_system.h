// The machine's sound devices as the program opens them: a JACK server's through the
// process's own JACK client (audio/backends/backend_jack.h), every other one through
// PortAudio (audio/backends/backend_portaudio.h). The JACK server's devices come first
// and keep their indices from JACK_DEVICES on, whatever PortAudio lists; the default
// output is the JACK server's while one answers, else PortAudio's.
//
// Threads: as its two back-ends, any non-real-time thread; the first listing may wait
// (a few seconds at most) for the first attempt to join a JACK server.
#pragma once

#include <memory>
#include <string>

#include "audio/backends/backend.h"

namespace tvx {

class JackAudioBackend;
class PortAudioBackend;

class SystemAudioBackend final : public AudioBackend {
 public:
  static constexpr int JACK_DEVICES = 1000;

  struct Options {
    // The name asked of the JACK server for the process's client (only the first use
    // in the process sets it).
    std::string jack_client_name = "Torvaline";
    // Leaves the start of PortAudio (which probes every device) to the first call that
    // needs it, made on the engine's device thread.
    bool defer_start = false;
  };

  SystemAudioBackend();
  explicit SystemAudioBackend(Options options);
  ~SystemAudioBackend() override;

  bool available() const override;
  std::vector<AudioDeviceInfo> output_devices() override;
  std::optional<int> default_output_device() override;
  std::unique_ptr<OutputStream> open_output_stream(const OutputStreamConfig& config,
                                                   std::shared_ptr<StreamCallback> callback) override;
  double now() const noexcept override;
  // PortAudio lists its devices afresh; the JACK server's follow the server on their own.
  void rescan() override;

 private:
  std::unique_ptr<JackAudioBackend> jack_;
  std::unique_ptr<PortAudioBackend> portaudio_;
};

}  // namespace tvx
