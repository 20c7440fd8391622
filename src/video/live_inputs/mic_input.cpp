/*
 * Opens a sound-card input as a PortAudio stream and forwards its buffers to the caller's block
 * callback. Constructing a stream initialises PortAudio and opens the device; start and stop then
 * control the capture, and close releases both. PortAudio's error codes leave as exceptions,
 * except in the destructor.
 */
#include "video/live_inputs/mic_input.h"

#include <portaudio.h>

#include <stdexcept>
#include <string>

#include "jack/jack_link.h"

namespace tvx {

MicStream::~MicStream() = default;
MicInputs::~MicInputs() = default;

namespace {

// Joins the failed step and PortAudio's own text, as in "Pa_OpenStream: Invalid sample rate".
std::runtime_error pa_error(const char* what, PaError err) {
  return std::runtime_error(std::string(what) + ": " + Pa_GetErrorText(err));
}

class PortAudioMicStream final : public MicStream {
 public:
  PortAudioMicStream(const MicStreamParams& params, MicBlockCallback on_block) : on_block_(std::move(on_block)) {
    jack::ClientsRefused refused;
    // PortAudio counts its starts: each stream holds one until it closes.
    if (const PaError err = Pa_Initialize(); err != paNoError) throw pa_error("PortAudio", err);
    PaStreamParameters in{};
    in.device = params.device;
    in.channelCount = params.channels;
    in.sampleFormat = paFloat32;
    in.suggestedLatency = params.suggested_latency;
    // The null parameter makes the stream input only. PortAudio keeps `this` for the callback, so
    // the object must stay at its address until the stream is closed.
    const PaError err = Pa_OpenStream(&stream_, &in, nullptr, params.samplerate, params.frames_per_buffer, paNoFlag,
                                      &PortAudioMicStream::callback, this);
    if (err != paNoError) {
      // A constructor that throws gets no destructor call, so the start taken above is given back
      // here.
      Pa_Terminate();
      throw pa_error("Pa_OpenStream", err);
    }
  }

  ~PortAudioMicStream() override {
    // An exception leaving a destructor would end the program, so a failed close is dropped here.
    try {
      close();
    } catch (...) {
    }
  }

  void start() override {
    jack::ClientsRefused refused;
    if (const PaError err = Pa_StartStream(stream_); err != paNoError) throw pa_error("Pa_StartStream", err);
  }

  void stop() override {
    jack::ClientsRefused refused;
    if (const PaError err = Pa_StopStream(stream_); err != paNoError) throw pa_error("Pa_StopStream", err);
  }

  void close() override {
    // Makes a second close harmless: the destructor after an explicit close must not call
    // Pa_Terminate again.
    if (stream_ == nullptr) return;
    jack::ClientsRefused refused;
    // Closing aborts a stream that still runs: no callback follows.
    const PaError err = Pa_CloseStream(stream_);
    // Cleared, and the PortAudio start returned, before the error is thrown, so a failed close is
    // not tried twice.
    stream_ = nullptr;
    Pa_Terminate();
    if (err != paNoError) throw pa_error("Pa_CloseStream", err);
  }

 private:
  static int callback(const void* input, void*, unsigned long frames, const PaStreamCallbackTimeInfo*,
                      PaStreamCallbackFlags, void* user) {
    auto* self = static_cast<PortAudioMicStream*>(user);
    // A buffer without input data is skipped and the stream goes on. `frames` counts per channel:
    // 512 frames in stereo are 1024 floats.
    if (input != nullptr) self->on_block_(static_cast<const float*>(input), frames);
    return paContinue;
  }

  MicBlockCallback on_block_;
  PaStream* stream_ = nullptr;
};

class PortAudioMicInputs final : public MicInputs {
 public:
  std::unique_ptr<MicStream> open(const MicStreamParams& params, MicBlockCallback on_block) override {
    return std::make_unique<PortAudioMicStream>(params, std::move(on_block));
  }
};

}  // namespace

std::shared_ptr<MicInputs> portaudio_mic_inputs() { return std::make_shared<PortAudioMicInputs>(); }

}  // namespace tvx
