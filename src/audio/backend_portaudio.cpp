#include "audio/backend_portaudio.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <dlfcn.h>
#include <jack/jack.h>
#include <pa_jack.h>
#include <portaudio.h>

#include "core/logging.h"

// ---- JACK clients whose server has gone ----
//
// PortAudio's JACK host API checks, with assertions that Debian's build keeps, that
// unregistering a port, deactivating and closing its client succeed. Once the server
// has gone they cannot, and the process would abort when PortAudio closes a stream or
// stops. These definitions stand in front of libjack's own for the whole process
// (PortAudio reaches libjack through the dynamic linker): each forwards to libjack,
// and reports success for a client whose server has shut down, whose resources are
// released all the same.
namespace {

std::mutex dead_clients_mutex;
std::vector<jack_client_t*> dead_clients;  // under dead_clients_mutex
std::atomic<int> dead_client_count{0};

struct ShutdownHook {
  jack_client_t* client;
  JackShutdownCallback callback;
  void* arg;
};
std::vector<ShutdownHook*> shutdown_hooks;  // under dead_clients_mutex; freed with their client

template <class F>
F real_jack(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

bool is_dead(jack_client_t* client) {
  if (dead_client_count.load() == 0) return false;
  std::lock_guard lock(dead_clients_mutex);
  return std::find(dead_clients.begin(), dead_clients.end(), client) != dead_clients.end();
}

void on_server_shutdown(void* arg) {
  auto* hook = static_cast<ShutdownHook*>(arg);
  {
    std::lock_guard lock(dead_clients_mutex);
    dead_clients.push_back(hook->client);
    dead_client_count.fetch_add(1);
  }
  if (hook->callback) hook->callback(hook->arg);
}

}  // namespace

extern "C" {

void jack_on_shutdown(jack_client_t* client, JackShutdownCallback callback, void* arg) {
  static const auto real = real_jack<void (*)(jack_client_t*, JackShutdownCallback, void*)>("jack_on_shutdown");
  if (!real) return;
  auto* hook = new ShutdownHook{client, callback, arg};
  {
    std::lock_guard lock(dead_clients_mutex);
    shutdown_hooks.push_back(hook);
  }
  real(client, on_server_shutdown, hook);
}

int jack_port_unregister(jack_client_t* client, jack_port_t* port) {
  static const auto real = real_jack<int (*)(jack_client_t*, jack_port_t*)>("jack_port_unregister");
  const int result = real ? real(client, port) : -1;
  return is_dead(client) ? 0 : result;
}

int jack_deactivate(jack_client_t* client) {
  static const auto real = real_jack<int (*)(jack_client_t*)>("jack_deactivate");
  const int result = real ? real(client) : -1;
  return is_dead(client) ? 0 : result;
}

int jack_client_close(jack_client_t* client) {
  static const auto real = real_jack<int (*)(jack_client_t*)>("jack_client_close");
  const int result = real ? real(client) : -1;
  bool dead = false;
  {
    std::lock_guard lock(dead_clients_mutex);
    auto it = std::find(dead_clients.begin(), dead_clients.end(), client);
    if (it != dead_clients.end()) {
      dead = true;
      dead_clients.erase(it);
      dead_client_count.fetch_sub(1);
    }
    for (auto hook = shutdown_hooks.begin(); hook != shutdown_hooks.end();) {
      if ((*hook)->client == client) {
        delete *hook;
        hook = shutdown_hooks.erase(hook);
      } else {
        ++hook;
      }
    }
  }
  return dead ? 0 : result;
}

}  // extern "C"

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

// PortAudio's own head of every stream (its v19 layout: a magic number, the link among
// open streams, then the host API's table of stream functions). Used for one thing:
// closing a JACK stream whose server has gone, which PortAudio would otherwise stop
// first, waiting ten minutes for a process callback that never comes.
struct PaHostStreamFunctions {
  PaError (*close)(PaStream*);
  PaError (*start)(PaStream*);
  PaError (*stop)(PaStream*);
  PaError (*abort)(PaStream*);
  PaError (*is_stopped)(PaStream*);
  PaError (*is_active)(PaStream*);
  PaTime (*time)(PaStream*);
  double (*cpu_load)(PaStream*);
  PaError (*read)(PaStream*, void*, unsigned long);
  PaError (*write)(PaStream*, const void*, unsigned long);
  signed long (*read_available)(PaStream*);
  signed long (*write_available)(PaStream*);
};
struct PaStreamHead {
  unsigned long magic;
  PaStreamHead* next_open;
  PaHostStreamFunctions* functions;
};
constexpr unsigned long PA_STREAM_HEAD_MAGIC = 0x18273645;

PaError reports_stopped(PaStream*) { return 1; }

// What the device thread sees of one stream. `calls` is odd while a callback runs,
// so that closing can wait for the one in flight.
struct PaContext {
  PaContext(std::shared_ptr<StreamCallback> cb, int ch) : callback(std::move(cb)), channels(ch) {}
  std::shared_ptr<StreamCallback> callback;
  const int channels;
  std::atomic<bool> detached{false};
  std::atomic<std::uint64_t> calls{0};
  std::atomic<double> last_call{-1.0};
  std::atomic<bool> finished{false};
  std::atomic<std::uint64_t> underruns{0};
  bool jack = false;                    // its device is a JACK server's
  PaHostStreamFunctions close_table{};  // see close_without_stopping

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
}

// Closes a JACK stream whose server has shut down (PortAudio's JACK host API marked it
// inactive and no longer waits on the server to drop it) without stopping it first:
// PortAudio is told that the stream is stopped, then closes it as usual, taking it off
// its list of open streams. False when the stream is not laid out as expected.
bool close_without_stopping(PaStream* stream, PaContext& ctx) {
  auto* head = static_cast<PaStreamHead*>(stream);
  if (!head || head->magic != PA_STREAM_HEAD_MAGIC || !head->functions || !head->functions->close) return false;
  ctx.close_table = *head->functions;
  ctx.close_table.is_stopped = reports_stopped;
  head->functions = &ctx.close_table;
  Pa_CloseStream(stream);
  return true;
}

}  // namespace

// PortAudio is one library state per process: every back-end object shares this.
struct PortAudioBackend::Session {
  struct Parked {
    PaStream* stream;
    std::shared_ptr<PaContext> ctx;
  };

  std::mutex mutex;
  std::atomic<bool> initialized{false};  // written under the lock, read by available() without it
  std::atomic<bool> start_failed{false};  // the last start failed
  std::size_t open_count = 0;  // streams open and not yet closed by their owner
  std::vector<Parked> parked;  // closed by their owner, waiting for the device to let go
  // A stream lost its JACK server: PortAudio's JACK client is dead, and using it to
  // open anything crashes. PortAudio must start again (once no stream is left) first.
  bool stale = false;

  bool start_locked() {
    if (!initialized.load()) {
      initialized.store(Pa_Initialize() == paNoError);
      start_failed.store(!initialized.load());
    }
    return initialized.load();
  }

  void stop_locked() {
    if (initialized.load()) Pa_Terminate();
    initialized.store(false);
  }

  bool can_restart_locked() const { return open_count == 0 && parked.empty(); }

  // Starts PortAudio again: it joins the sound servers that answer now and lists
  // their devices afresh.
  void restart_locked() {
    stop_locked();
    stale = false;
    start_locked();
  }

  // Before any use of the library's device list: a stale state is renewed, if it can be.
  void refresh_locked() {
    reap_locked();
    if (stale && can_restart_locked()) restart_locked();
  }

  // A parked stream is closed once its device has run its last callback (it ends
  // at its next call); one whose device never calls again stays parked.
  void reap_locked() {
    for (auto it = parked.begin(); it != parked.end();) {
      if (it->ctx->finished.load()) {
        Pa_CloseStream(it->stream);
        it = parked.erase(it);
      } else {
        ++it;
      }
    }
  }

  ~Session() {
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
std::string jack_client_name;  // PortAudio keeps the pointer

class PaOutputStream final : public OutputStream {
 public:
  PaOutputStream(std::shared_ptr<PortAudioBackend::Session> session, PaStream* stream, std::shared_ptr<PaContext> ctx)
      : session_(std::move(session)), stream_(stream), ctx_(std::move(ctx)) {}
  ~PaOutputStream() override { close(); }

  bool is_active() const override {
    std::lock_guard lock(session_->mutex);
    session_->reap_locked();
    if (closed_) return false;
    const PaError active = Pa_IsStreamActive(stream_);
    if (active < 0) throw AudioBackendError(pa_error_text(active));
    return active == 1;
  }

  double time() const override {
    std::lock_guard lock(session_->mutex);
    return closed_ ? 0.0 : Pa_GetStreamTime(stream_);
  }

  std::uint64_t underruns() const override { return ctx_->underruns.load(); }

  // A stream that the device still calls is stopped and closed at once. One that it
  // has stopped calling (sound server gone or frozen, device unplugged) would make
  // PortAudio wait for a callback that may never come: it is parked instead, and
  // closed by the back-end once its device runs it again (it then ends at once).
  void close() noexcept override {
    std::lock_guard lock(session_->mutex);
    if (closed_) return;
    closed_ = true;
    ctx_->detach();
    --session_->open_count;
    // Ended by itself, or still run by its device and called lately. A stream that its
    // device no longer runs although nobody stopped it lost its device (a JACK server
    // that went away): stopping it would wait for minutes.
    const double last = ctx_->last_call.load();
    const PaError active = Pa_IsStreamActive(stream_);
    const bool responsive =
        ctx_->finished.load() || (active == 1 && last >= 0.0 && steady_seconds() - last < STALLED_AFTER);
    if (responsive) {
      Pa_AbortStream(stream_);
      Pa_CloseStream(stream_);
    } else if (ctx_->jack && active == 0 && dead_client_count.load() > 0 && close_without_stopping(stream_, *ctx_)) {
      // Its JACK server shut down (PortAudio marked the stream inactive): closed at
      // once, and PortAudio starts again before the next opening.
      session_->stale = true;
    } else {
      session_->parked.push_back({stream_, ctx_});
    }
    session_->reap_locked();
  }

 private:
  std::shared_ptr<PortAudioBackend::Session> session_;
  PaStream* stream_;
  std::shared_ptr<PaContext> ctx_;
  bool closed_ = false;  // under the session's lock
};

std::unique_ptr<OutputStream> open_locked(const std::shared_ptr<PortAudioBackend::Session>& session,
                                          const OutputStreamConfig& config,
                                          const std::shared_ptr<StreamCallback>& callback) {
  if (!session->start_locked()) throw AudioBackendError("PortAudio ne démarre pas");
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
  auto ctx = std::make_shared<PaContext>(callback, config.channels);
  const PaHostApiInfo* api = Pa_GetHostApiInfo(info->hostApi);
  ctx->jack = api && api->type == paJACK;
  PaStream* stream = nullptr;
  PaError error = Pa_OpenStream(&stream, nullptr, &params, config.sample_rate,
                                static_cast<unsigned long>(config.block_frames), paNoFlag, output_trampoline, ctx.get());
  if (error != paNoError) throw AudioBackendError(pa_error_text(error));
  Pa_SetStreamFinishedCallback(stream, finished_trampoline);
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
  if (!session_->initialized && jack_client_name.empty()) {
    jack_client_name = options.jack_client_name.empty() ? "Torvaline" : options.jack_client_name;
    PaJack_SetClientName(jack_client_name.c_str());
  }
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
  session_->reap_locked();
  if (session_->can_restart_locked()) session_->restart_locked();
}

std::vector<AudioDeviceInfo> PortAudioBackend::output_devices() {
  std::lock_guard lock(session_->mutex);
  session_->refresh_locked();
  std::vector<AudioDeviceInfo> devices;
  if (!session_->start_locked()) return devices;
  const PaDeviceIndex count = Pa_GetDeviceCount();
  for (PaDeviceIndex i = 0; i < count; ++i) {
    const PaDeviceInfo* info = Pa_GetDeviceInfo(i);
    if (!info || info->maxOutputChannels <= 0) continue;
    const PaHostApiInfo* api = Pa_GetHostApiInfo(info->hostApi);
    devices.push_back({i, info->name ? info->name : "", api && api->name ? api->name : "", info->maxOutputChannels,
                       info->defaultSampleRate});
  }
  return devices;
}

std::optional<int> PortAudioBackend::default_output_device() {
  std::lock_guard lock(session_->mutex);
  session_->refresh_locked();
  if (!session_->start_locked()) return std::nullopt;
  const PaDeviceIndex device = Pa_GetDefaultOutputDevice();
  if (device == paNoDevice) return std::nullopt;
  return device;
}

std::unique_ptr<OutputStream> PortAudioBackend::open_output_stream(const OutputStreamConfig& config,
                                                                   std::shared_ptr<StreamCallback> callback) {
  if (!callback) throw AudioBackendError("flux sans rappel");
  if (config.channels < 1) throw AudioBackendError("nombre de canaux invalide");
  std::lock_guard lock(session_->mutex);
  session_->refresh_locked();
  if (session_->stale) {
    throw AudioBackendError("le serveur JACK est parti : PortAudio redémarre une fois toutes les sorties fermées");
  }
  try {
    return open_locked(session_, config, callback);
  } catch (const AudioBackendError& e) {
    // PortAudio waits for minutes on a stream whose device stopped calling it, so it
    // cannot be started again while one is parked.
    if (!session_->parked.empty()) {
      throw AudioBackendError(std::string(e.what()) + " (une sortie ne répond plus)");
    }
    // PortAudio lists devices and joins a sound server only when it starts: with no
    // stream left to lose, start it again and try once more.
    if (session_->open_count > 0) throw;
  }
  session_->stop_locked();
  return open_locked(session_, config, callback);
}

double PortAudioBackend::now() const noexcept { return steady_seconds(); }

}  // namespace tvx
