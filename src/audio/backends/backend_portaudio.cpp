#include "audio/backends/backend_portaudio.h"

#include <pa_linux_alsa.h>
#include <portaudio.h>
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <semaphore>
#include <thread>
#include <utility>
#include <vector>

#include "audio/backends/alsa_messages.h"
#include "core/logging.h"
#include "core/owned_thread.h"
#include "core/thread_name.h"
#include "jack/jack_link.h"

// PortAudio's JACK host API (and ALSA's "jack" plug-in, which PortAudio's ALSA probing
// may open) would make JACK clients of their own: once their server goes away, using
// or closing them crashes or blocks. JACK outputs go through the process's own client
// instead, and every call into PortAudio is made with JACK clients refused.
namespace {
using PortAudioCall = tvx::jack::ClientsRefused;
}  // namespace

namespace tvx {
namespace {

double steady_seconds() noexcept {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A stream whose device has not called it for this long may never call again: its
// closing is left to the device (see PaOutputStream::close).
constexpr double STALLED_AFTER = 0.25;

std::string pa_error_text(PaError error) {
  std::string text = Pa_GetErrorText(error);
  if (error == paUnanticipatedHostError) {
    if (const PaHostErrorInfo* host = Pa_GetLastHostErrorInfo(); host && host->errorText && *host->errorText) {
      text += " : ";
      text += host->errorText;
    }
  }
  return text;
}

// What the device thread sees of one stream. `calls` is odd while a callback runs,
// so that closing can wait for the one in flight.
struct PaContext {
  PaContext(std::shared_ptr<StreamCallback> cb, int ch, std::counting_semaphore<>* ended)
      : callback(std::move(cb)), channels(ch), on_end(ended) {}
  std::shared_ptr<StreamCallback> callback;
  const int channels;
  std::counting_semaphore<>* on_end;  // the session's reaper, woken when the stream ends
  std::atomic<bool> detached{false};
  std::atomic<std::uint64_t> calls{0};
  std::atomic<double> last_call{-1.0};
  std::atomic<bool> finished{false};
  std::atomic<std::uint64_t> underruns{0};
  // The audio thread's scheduling, as its first call found it: -1 not yet known, 0
  // time-shared, 1 real-time.
  std::atomic<int> realtime{-1};
  bool named = false;  // audio thread only

  // Waits until no callback of this stream runs and none will reach the user's code.
  void detach() noexcept {
    detached.store(true);
    const std::uint64_t seen = calls.load();
    if (seen & 1) {
      while (calls.load() == seen) std::this_thread::yield();
    }
  }
};

int output_trampoline(const void*, void* output, unsigned long frames, const PaStreamCallbackTimeInfo* time,
                      PaStreamCallbackFlags flags, void* user) {
  auto* ctx = static_cast<PaContext*>(user);
  ctx->calls.fetch_add(1);
  if (!ctx->named) {
    // PortAudio's thread: named (with its signal stack), and its scheduling read, at
    // its first call only.
    ctx->named = true;
    name_this_thread("tvx-audio-rt");
    int policy = SCHED_OTHER;
    sched_param param{};
    const bool known = pthread_getschedparam(pthread_self(), &policy, &param) == 0;
    ctx->realtime.store(known && (policy == SCHED_FIFO || policy == SCHED_RR) ? 1 : 0);
  }
  ctx->last_call.store(steady_seconds(), std::memory_order_relaxed);
  if (flags & paOutputUnderflow) ctx->underruns.fetch_add(1, std::memory_order_relaxed);
  AudioBlock block;
  block.data = static_cast<float*>(output);
  block.frames = frames;
  block.channels = ctx->channels;
  block.output_time = time ? time->outputBufferDacTime : 0.0;
  block.current_time = time ? time->currentTime : 0.0;
  block.status = flags;
  int result = paAbort;  // a detached stream ends at once
  if (ctx->detached.load()) {
    block.fill_silence();
  } else {
    switch (ctx->callback->process(block)) {
      case CallbackResult::Continue: result = paContinue; break;
      case CallbackResult::Complete: result = paComplete; break;
      case CallbackResult::Abort: result = paAbort; break;
    }
  }
  ctx->calls.fetch_add(1);
  return result;
}

void finished_trampoline(void* user) {
  auto* ctx = static_cast<PaContext*>(user);
  ctx->calls.fetch_add(1);
  ctx->finished.store(true);
  if (!ctx->detached.load()) ctx->callback->finished();
  ctx->calls.fetch_add(1);
  ctx->on_end->release();
}

}  // namespace

// PortAudio is one library state per process: every back-end object shares this.
struct PortAudioBackend::Session {
  struct Parked {
    PaStream* stream;
    std::shared_ptr<PaContext> ctx;
  };

  std::mutex mutex;
  std::atomic<bool> realtime_told{false};  // whether the audio thread got real-time scheduling, logged once
  std::atomic<bool> initialized{false};   // written under the lock, read by available() without it
  std::atomic<bool> start_failed{false};  // the last start failed
  std::size_t open_count = 0;             // streams open and not yet closed by their owner
  std::vector<Parked> parked;             // closed by their owner, waiting for the device to let go
  std::counting_semaphore<> stream_ended{0};
  OwnedThread reaper;  // started with the first parked stream

  bool start_locked() {
    if (!initialized.load()) {
      route_alsa_messages();
      PortAudioCall call;
      initialized.store(Pa_Initialize() == paNoError);
      start_failed.store(!initialized.load());
    }
    return initialized.load();
  }

  void stop_locked() {
    PortAudioCall call;
    if (initialized.load()) Pa_Terminate();
    initialized.store(false);
  }

  bool can_restart_locked() const { return open_count == 0 && parked.empty(); }

  // Closes the parked streams that their device has let go (each ends at its device's
  // next call); one whose device never calls again stays parked.
  void reap_locked() {
    PortAudioCall call;
    for (auto it = parked.begin(); it != parked.end();) {
      if (it->ctx->finished.load()) {
        Pa_CloseStream(it->stream);
        it = parked.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Under the lock: a stream goes to the reaper, which closes it as soon as it ends.
  void park_locked(PaStream* stream, std::shared_ptr<PaContext> ctx) {
    parked.push_back({stream, std::move(ctx)});
    if (reaper.running()) return;
    reaper = OwnedThread("tvx-pa-reaper", [this](std::stop_token stop) {
      while (!stop.stop_requested()) {
        (void)stream_ended.try_acquire_for(std::chrono::milliseconds(500));
        if (stop.stop_requested()) break;
        std::lock_guard lock(mutex);
        reap_locked();
      }
    });
  }

  ~Session() {
    reaper.request_stop();
    stream_ended.release();
    // The reaper uses this session: joined however long a close takes.
    while (!reaper.join_for(1.0)) {
    }
    std::unique_lock lock(mutex);
    for (int i = 0; i < 50 && !parked.empty(); ++i) {
      reap_locked();
      if (parked.empty()) break;
      lock.unlock();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      lock.lock();
    }
    // PortAudio would wait on a stalled stream for minutes before terminating;
    // the process's end releases what it holds instead.
    if (parked.empty()) stop_locked();
  }
};

namespace {

std::mutex session_mutex;
std::weak_ptr<PortAudioBackend::Session> current_session;

class PaOutputStream final : public OutputStream {
 public:
  PaOutputStream(std::shared_ptr<PortAudioBackend::Session> session, PaStream* stream, std::shared_ptr<PaContext> ctx)
      : session_(std::move(session)), stream_(stream), ctx_(std::move(ctx)) {}
  ~PaOutputStream() override { close(); }

  bool is_active() const override {
    std::lock_guard lock(session_->mutex);
    PortAudioCall call;
    if (closed_) return false;
    tell_realtime();
    const PaError active = Pa_IsStreamActive(stream_);
    if (active < 0) throw AudioBackendError(pa_error_text(active));
    return active == 1;
  }

  double time() const override {
    std::lock_guard lock(session_->mutex);
    PortAudioCall call;
    return closed_ ? 0.0 : Pa_GetStreamTime(stream_);
  }

  std::uint64_t underruns() const override { return ctx_->underruns.load(); }

  // A stream that the device still calls is stopped and closed at once. One that it
  // has stopped calling would make PortAudio wait for a callback that may never come:
  // it is parked instead, and the reaper closes it once its device lets it go. No
  // other stream is touched here.
  void close() noexcept override {
    std::lock_guard lock(session_->mutex);
    PortAudioCall call;
    if (closed_) return;
    closed_ = true;
    ctx_->detach();
    --session_->open_count;
    const double last = ctx_->last_call.load();
    const PaError active = Pa_IsStreamActive(stream_);
    const bool responsive =
        ctx_->finished.load() || (active == 1 && last >= 0.0 && steady_seconds() - last < STALLED_AFTER);
    if (responsive) {
      Pa_AbortStream(stream_);
      Pa_CloseStream(stream_);
    } else {
      session_->park_locked(stream_, ctx_);
    }
  }

 private:
  // Once per process, as soon as a stream's first call has run.
  void tell_realtime() const {
    const int realtime = ctx_->realtime.load();
    if (realtime < 0 || session_->realtime_told.exchange(true)) return;
    if (realtime == 1) {
      spdlog::info("{}Fil audio des sorties (PortAudio) : ordonnancement temps réel obtenu", AUDIO_LOG_PREFIX);
    } else {
      spdlog::info("{}Fil audio des sorties (PortAudio) : pas d'ordonnancement temps réel (refusé par le système)",
                   AUDIO_LOG_PREFIX);
    }
  }

  std::shared_ptr<PortAudioBackend::Session> session_;
  PaStream* stream_;
  std::shared_ptr<PaContext> ctx_;
  bool closed_ = false;  // under the session's lock
};

std::unique_ptr<OutputStream> open_locked(const std::shared_ptr<PortAudioBackend::Session>& session,
                                          const OutputStreamConfig& config,
                                          const std::shared_ptr<StreamCallback>& callback) {
  if (!session->start_locked()) throw AudioBackendError("PortAudio ne démarre pas");
  PortAudioCall call;
  const PaDeviceIndex device = config.device ? *config.device : Pa_GetDefaultOutputDevice();
  if (device == paNoDevice) throw AudioBackendError("Aucune sortie audio par défaut");
  if (device < 0 || device >= Pa_GetDeviceCount()) {
    throw AudioBackendError("Périphérique audio " + std::to_string(device) + " introuvable");
  }
  const PaDeviceInfo* info = Pa_GetDeviceInfo(device);
  PaStreamParameters params{};
  params.device = device;
  params.channelCount = config.channels;
  params.sampleFormat = paFloat32;
  params.suggestedLatency =
      config.latency == StreamLatency::Low ? info->defaultLowOutputLatency : info->defaultHighOutputLatency;
  auto ctx = std::make_shared<PaContext>(callback, config.channels, &session->stream_ended);
  PaStream* stream = nullptr;
  PaError error = Pa_OpenStream(&stream, nullptr, &params, config.sample_rate,
                                static_cast<unsigned long>(config.block_frames), paNoFlag, output_trampoline, ctx.get());
  if (error != paNoError) throw AudioBackendError(pa_error_text(error));
  Pa_SetStreamFinishedCallback(stream, finished_trampoline);
  // Asked where the host allows it; a refusal leaves the stream on a time-shared thread.
  if (const PaHostApiInfo* api = Pa_GetHostApiInfo(info->hostApi); api && api->type == paALSA) {
    PaAlsa_EnableRealtimeScheduling(stream, 1);
  }
  error = Pa_StartStream(stream);
  if (error != paNoError) {
    ctx->detached.store(true);
    Pa_CloseStream(stream);
    throw AudioBackendError(pa_error_text(error));
  }
  ++session->open_count;
  return std::make_unique<PaOutputStream>(session, stream, std::move(ctx));
}

}  // namespace

PortAudioBackend::PortAudioBackend(Options options) {
  std::lock_guard guard(session_mutex);
  session_ = current_session.lock();
  if (!session_) {
    session_ = std::make_shared<Session>();
    current_session = session_;
  }
  std::lock_guard lock(session_->mutex);
  if (!options.defer_start) session_->start_locked();
}

PortAudioBackend::PortAudioBackend() : PortAudioBackend(Options{}) {}

PortAudioBackend::~PortAudioBackend() = default;

bool PortAudioBackend::available() const {
  // Not started yet (deferred, or between a stop and a start): it is up to the start.
  return session_->initialized.load() || !session_->start_failed.load();
}

void PortAudioBackend::rescan() {
  std::lock_guard lock(session_->mutex);
  if (!session_->can_restart_locked()) return;
  session_->stop_locked();
  session_->start_locked();
}

std::vector<AudioDeviceInfo> PortAudioBackend::output_devices() {
  std::lock_guard lock(session_->mutex);
  std::vector<AudioDeviceInfo> devices;
  if (!session_->start_locked()) return devices;
  PortAudioCall call;
  const PaDeviceIndex count = Pa_GetDeviceCount();
  for (PaDeviceIndex i = 0; i < count; ++i) {
    const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
    if (!info || info->maxOutputChannels <= 0) continue;
    const PaHostApiInfo* api = Pa_GetHostApiInfo(info->hostApi);
    devices.push_back({i, info->name ? info->name : "", api && api->name ? api->name : "", info->maxOutputChannels,
                       info->defaultSampleRate, /*listed_live=*/false, std::max(0, info->maxInputChannels)});
  }
  return devices;
}

std::optional<int> PortAudioBackend::default_output_device() {
  std::lock_guard lock(session_->mutex);
  if (!session_->start_locked()) return std::nullopt;
  PortAudioCall call;
  const PaDeviceIndex device = Pa_GetDefaultOutputDevice();
  if (device == paNoDevice) return std::nullopt;
  return device;
}

std::unique_ptr<OutputStream> PortAudioBackend::open_output_stream(const OutputStreamConfig& config,
                                                                   std::shared_ptr<StreamCallback> callback) {
  if (!callback) throw AudioBackendError("flux sans rappel");
  if (config.channels < 1) throw AudioBackendError("nombre de canaux invalide");
  std::lock_guard lock(session_->mutex);
  try {
    return open_locked(session_, config, callback);
  } catch (const AudioBackendError& e) {
    // PortAudio waits for minutes on a stream whose device stopped calling it, so it
    // cannot be started again while one is parked.
    if (!session_->parked.empty()) {
      throw AudioBackendError(std::string(e.what()) + " (une sortie ne répond plus)");
    }
    // PortAudio lists devices only when it starts: with no stream left to lose, start
    // it again and try once more.
    if (session_->open_count > 0) throw;
  }
  session_->stop_locked();
  return open_locked(session_, config, callback);
}

double PortAudioBackend::now() const noexcept { return steady_seconds(); }

namespace {

int input_trampoline(const void* input, void*, unsigned long frames, const PaStreamCallbackTimeInfo*,
                     PaStreamCallbackFlags, void* user) {
  if (input) static_cast<CaptureCallback*>(user)->captured(static_cast<const float*>(input), frames);
  return paContinue;
}

class PaInputStream final : public InputStream {
 public:
  PaInputStream(std::shared_ptr<PortAudioBackend::Session> session, PaStream* stream,
                std::shared_ptr<CaptureCallback> callback)
      : session_(std::move(session)), stream_(stream), callback_(std::move(callback)) {}
  ~PaInputStream() override { close(); }

  void start() override {
    std::lock_guard lock(session_->mutex);
    PortAudioCall call;
    if (closed_) throw SoundInputError("flux d'entrée fermé");
    const PaError error = Pa_StartStream(stream_);
    if (error != paNoError) throw SoundInputError(pa_error_text(error));
  }

  // PortAudio's stop waits for a callback in flight to return.
  void stop() override {
    std::lock_guard lock(session_->mutex);
    PortAudioCall call;
    if (closed_) return;
    if (Pa_IsStreamStopped(stream_) == 1) return;
    const PaError error = Pa_StopStream(stream_);
    if (error != paNoError) throw SoundInputError(pa_error_text(error));
  }

  void close() noexcept override {
    std::lock_guard lock(session_->mutex);
    PortAudioCall call;
    if (closed_) return;
    closed_ = true;
    Pa_CloseStream(stream_);  // aborts a stream still running
    --session_->open_count;
  }

 private:
  std::shared_ptr<PortAudioBackend::Session> session_;
  PaStream* stream_;
  std::shared_ptr<CaptureCallback> callback_;
  bool closed_ = false;  // under the session's lock
};

}  // namespace

std::vector<SoundInputInfo> PortAudioBackend::input_devices() {
  std::lock_guard lock(session_->mutex);
  if (!session_->start_locked()) throw SoundInputError("PortAudio ne démarre pas");
  PortAudioCall call;
  const PaDeviceIndex count = Pa_GetDeviceCount();
  if (count < 0) throw SoundInputError(pa_error_text(count));
  std::vector<SoundInputInfo> devices;
  for (PaDeviceIndex i = 0; i < count; ++i) {
    SoundInputInfo entry;
    if (const PaDeviceInfo* info = Pa_GetDeviceInfo(i)) {
      entry.name = info->name ? info->name : "";
      entry.max_input_channels = std::max(0, info->maxInputChannels);
      entry.default_sample_rate = info->defaultSampleRate;
      entry.default_low_input_latency = info->defaultLowInputLatency;
    }
    devices.push_back(std::move(entry));
  }
  return devices;
}

std::unique_ptr<InputStream> PortAudioBackend::open_input_stream(const InputStreamConfig& config,
                                                                 std::shared_ptr<CaptureCallback> callback) {
  if (!callback) throw SoundInputError("flux sans rappel");
  std::lock_guard lock(session_->mutex);
  if (!session_->start_locked()) throw SoundInputError("PortAudio ne démarre pas");
  PortAudioCall call;
  if (config.device < 0 || config.device >= Pa_GetDeviceCount()) {
    throw SoundInputError(pa_error_text(paInvalidDevice));
  }
  PaStreamParameters params{};
  params.device = config.device;
  params.channelCount = config.channels;
  params.sampleFormat = paFloat32;
  params.suggestedLatency = config.suggested_latency;
  PaStream* stream = nullptr;
  const PaError error = Pa_OpenStream(&stream, &params, nullptr, config.sample_rate,
                                      static_cast<unsigned long>(config.block_frames), paNoFlag, input_trampoline,
                                      callback.get());
  if (error != paNoError) throw SoundInputError(pa_error_text(error));
  ++session_->open_count;
  return std::make_unique<PaInputStream>(session_, stream, std::move(callback));
}


}  // namespace tvx
