// The real sound-device layer, over PortAudio. On Debian, PortAudio reaches the
// machine's outputs through ALSA or a JACK server (its JACK host API).
//
// Threads: every method may be called from any non-real-time thread; PortAudio calls
// are serialised by one process-wide lock that the device callbacks never take, and
// available() takes none.
//
// A JACK server that goes away: PortAudio's JACK client dies with it, and an opening
// through it would crash. Its streams are closed without the stop PortAudio would
// wait ten minutes for, and PortAudio is started again, once no stream is left,
// before anything opens.
#pragma once

#include <memory>
#include <string>

#include "audio/backend.h"

namespace tvx {

class PortAudioBackend final : public AudioBackend {
 public:
  struct Options {
    // The client name under which PortAudio appears to a JACK server. Only the first
    // back-end of the process sets it (PortAudio reads it once).
    std::string jack_client_name = "Torvaline";
    // Leaves the start of PortAudio (which joins the sound servers and may take long)
    // to the first call that needs it, made on the engine's device thread.
    bool defer_start = false;
  };

  // Starts PortAudio (shared by every back-end object of the process), unless told to
  // defer it. Never throws: when PortAudio cannot start, available() is false.
  PortAudioBackend();
  explicit PortAudioBackend(Options options);
  ~PortAudioBackend() override;
  PortAudioBackend(const PortAudioBackend&) = delete;
  PortAudioBackend& operator=(const PortAudioBackend&) = delete;

  bool available() const override;
  std::vector<AudioDeviceInfo> output_devices() override;
  std::optional<int> default_output_device() override;
  // When opening fails while no stream of the process is open, PortAudio is started
  // again once (so that a sound server that started or came back is found) and the
  // opening is tried a second time.
  std::unique_ptr<OutputStream> open_output_stream(const OutputStreamConfig& config,
                                                   std::shared_ptr<StreamCallback> callback) override;
  double now() const noexcept override;
  // Starts PortAudio again when no stream is open (a JACK server that went away and
  // came back is joined again; its devices may get other indices).
  void rescan() override;

  struct Session;

 private:
  std::shared_ptr<Session> session_;
};

}  // namespace tvx
