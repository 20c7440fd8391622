// Sound inputs: the machine's capture devices in one list, and input streams opened on
// one of them by its position in that list. The list holds PortAudio's devices in
// PortAudio's order (output-only ones included, with no input channel, so that a
// position is PortAudio's index), then, while a JACK server answers, each client of
// that server that sends sound (its physical capture ports as "system" included), in
// the server's order, reached through the process's own JACK client: PortAudio never
// opens a JACK client of its own (audio/backends/backend_portaudio.h). A device that is
// plugged in or out between two listings moves the positions of the devices after it.
//
// Threads: devices() and open() on any non-real-time thread (the GUI thread); a
// stream's callback runs on its device's capture thread.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tvx {

class SoundInputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SoundInputInfo {
  std::string name;
  int max_input_channels = 0;
  double default_sample_rate = 0.0;  // 0: the device gives none
  double default_low_input_latency = 0.0;  // seconds
};

// Capture thread, once per block: `frames` × the stream's channels interleaved 32-bit
// floats, valid during the call only. Never allocates, locks, logs or waits.
class CaptureCallback {
 public:
  virtual ~CaptureCallback() = default;
  virtual void captured(const float* block, std::size_t frames) noexcept = 0;
  // The device layer's thread (the JACK link's), at most once: the stream's server went
  // away and no block will come any more. Must not wait on the stream.
  virtual void lost(const std::string& why) noexcept { (void)why; }
};

struct InputStreamConfig {
  int device = 0;    // position in the list
  int channels = 1;  // the device's first channels
  int sample_rate = 48000;
  std::size_t block_frames = 512;
  double suggested_latency = 0.0;  // seconds
};

class InputStream {
 public:
  virtual ~InputStream();
  // Throws SoundInputError with the device layer's text.
  virtual void start() = 0;
  // Once it returns no callback runs and none will. Throws SoundInputError.
  virtual void stop() = 0;
  // Releases the stream (stopping it first when it still runs); never throws.
  virtual void close() noexcept = 0;
};

class SoundInputs {
 public:
  virtual ~SoundInputs();
  // Every device, by position. Throws SoundInputError when the list cannot be read.
  virtual std::vector<SoundInputInfo> devices() = 0;
  // An input stream, opened and not started; the callback is held until close.
  // Throws SoundInputError with the device layer's text.
  virtual std::unique_ptr<InputStream> open(const InputStreamConfig& config,
                                            std::shared_ptr<CaptureCallback> callback) = 0;
};

// The machine's inputs: PortAudio's devices, then the JACK server's sending clients.
std::shared_ptr<SoundInputs> system_sound_inputs();

}  // namespace tvx
