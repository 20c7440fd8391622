// The sound devices that PortAudio reaches (ALSA and OSS on Debian). A JACK server is
// not among them: its outputs go through the process's own JACK client
// (audio/backends/backend_jack.h), and PortAudio is kept from joining any server, so
// that a server that goes away can never leave PortAudio with a dead client of its own.
//
// Threads: every method may be called from any non-real-time thread; PortAudio calls
// are serialised by one process-wide lock that the device callbacks never take, and
// available() takes none.
//
// A stream whose device stopped calling it (a device unplugged or stalled) would make
// PortAudio's stop wait for a callback that may never come: closing such a stream
// parks it instead, and the back-end's reaper closes it as soon as its device has let
// it go. PortAudio starts again (to list devices afresh) only once no stream is left.
#pragma once

#include <memory>

#include "audio/backends/backend.h"
#include "audio/backends/sound_inputs.h"

namespace tvx {

class PortAudioBackend final : public AudioBackend {
 public:
  struct Options {
    // Leaves the start of PortAudio (which probes every device and may take long) to
    // the first call that needs it, made on the engine's device thread.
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
  // again once (so that a device plugged since is found) and the opening is tried a
  // second time.
  std::unique_ptr<OutputStream> open_output_stream(const OutputStreamConfig& config,
                                                   std::shared_ptr<StreamCallback> callback) override;
  double now() const noexcept override;
  // Starts PortAudio again when no stream is open: devices plugged or unplugged since
  // are listed afresh (their indices may move).
  void rescan() override;

  // Capture: every device of PortAudio's list, by index (output-only ones with no
  // input channel). Throws SoundInputError when PortAudio does not start.
  std::vector<SoundInputInfo> input_devices();
  // An input stream of 32-bit floats on a device index, not started yet; it counts as
  // an open stream (no rescan under it). Throws SoundInputError with PortAudio's text.
  std::unique_ptr<InputStream> open_input_stream(const InputStreamConfig& config,
                                                 std::shared_ptr<CaptureCallback> callback);

  struct Session;

 private:
  std::shared_ptr<Session> session_;
};

}  // namespace tvx
