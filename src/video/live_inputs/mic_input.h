// The seam between the live video player and a sound-card input: an input stream
// opened on a PortAudio device index. The program's is PortAudio's; the tests give
// one that they feed by hand.
//
// Threads: open, start, stop and close on the GUI thread; the block callback on the
// stream's own thread.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace tvx {

struct MicStreamParams {
  int device = -1;  // position in PortAudio's global device list
  int channels = 2;
  int samplerate = 48000;
  unsigned long frames_per_buffer = 512;
  double suggested_latency = 0.0;  // the device's default low input latency
};

// Capture thread: one buffer of frames × channels interleaved floats, valid only during
// the call (the stream reuses it). Must not allocate, lock or wait.
using MicBlockCallback = std::function<void(const float* data, std::size_t frames)>;

class MicStream {
 public:
  virtual ~MicStream();  // closes when still open
  virtual void start() = 0;
  // Returns once no callback runs any more; throws on failure.
  virtual void stop() = 0;
  virtual void close() = 0;
};

class MicInputs {
 public:
  virtual ~MicInputs();
  // Throws when the stream cannot be opened.
  virtual std::unique_ptr<MicStream> open(const MicStreamParams& params, MicBlockCallback on_block) = 0;
};

// PortAudio's input streams, 32-bit float samples.
std::shared_ptr<MicInputs> portaudio_mic_inputs();

}  // namespace tvx
