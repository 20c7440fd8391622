// The sound-device layer: output devices and output streams behind one interface,
// with PortAudio as the real implementation (audio_backend_portaudio.h) and an
// offline one whose callbacks tests pump by hand (audio_backend_offline.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/backends/setup.h"

namespace tvx {

// A device, a stream or the back-end itself failed; the text says why.
class AudioBackendError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct AudioDeviceInfo {
  int index = -1;
  std::string name;
  std::string host_api;
  int max_output_channels = 0;
  double default_sample_rate = 0.0;
  // Its back-end keeps the list current on its own: rescan() finds nothing new of it.
  bool listed_live = false;
  // Channels it can capture from (the diagnostic archive lists them); 0 when none.
  int max_input_channels = 0;
};

struct OutputStreamConfig {
  std::optional<int> device;  // none: the system's default output device
  int channels = 2;
  int sample_rate = 48000;
  int block_frames = OUT_BLOCKSIZE;
  StreamLatency latency = OUT_LATENCY;
};

// One block to fill: frames × channels 32-bit floats, interleaved.
struct AudioBlock {
  float* data = nullptr;
  std::size_t frames = 0;
  int channels = 0;
  double output_time = 0.0;   // stream time at which the first frame sounds
  double current_time = 0.0;  // stream time of the call
  unsigned long status = 0;   // device status flags of this block (underflow, ...)
  bool silent = false;        // set by the callback when it left every sample at 0.0

  void fill_silence() noexcept;
};

// The status flag of a block the device had to play before it was ready (PortAudio's value).
inline constexpr unsigned long BLOCK_OUTPUT_UNDERFLOW = 0x4;

enum class CallbackResult { Continue, Complete, Abort };

// What a stream calls. process() runs on the device's thread for every block and
// must not allocate, lock, log or throw; Complete or Abort ends the stream after the
// block. finished() runs once when the stream has ended on its own (after Complete
// or Abort, or when its device stopped it), on the device's thread or the back-end's.
class StreamCallback {
 public:
  virtual ~StreamCallback() = default;
  virtual CallbackResult process(AudioBlock& block) noexcept = 0;
  virtual void finished() noexcept {}
};

// An open, started output stream. Non-real-time threads only.
class OutputStream {
 public:
  virtual ~OutputStream() = default;  // closes

  // Whether the device still runs the stream. Throws AudioBackendError when the
  // device cannot say.
  virtual bool is_active() const = 0;
  // The stream's clock, in seconds.
  virtual double time() const = 0;
  // Blocks the device reported as underflowed so far.
  virtual std::uint64_t underruns() const = 0;
  // Stops and closes the stream; never fails and never waits on a device that has
  // stopped calling. After it returns the callback is no longer called.
  virtual void close() noexcept = 0;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // False when the sound library could not start: nothing can be opened.
  virtual bool available() const = 0;
  virtual std::vector<AudioDeviceInfo> output_devices() = 0;
  virtual std::optional<int> default_output_device() = 0;
  // Opens and starts an output stream of 32-bit floats that calls `callback`. Throws
  // AudioBackendError when the device cannot be opened or started.
  virtual std::unique_ptr<OutputStream> open_output_stream(const OutputStreamConfig& config,
                                                           std::shared_ptr<StreamCallback> callback) = 0;
  // A monotonic clock in seconds. Any thread, device callbacks included.
  virtual double now() const noexcept = 0;
  // Looks for devices again (a sound server that went away may be back), where the
  // sound library allows it now; the device indices may move. Device thread only.
  virtual void rescan() {}
};

}  // namespace tvx
