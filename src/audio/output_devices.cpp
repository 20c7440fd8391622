/*
 * Keeps the output devices open from one dedicated thread, which alone opens, watches, reopens and
 * closes their streams. Other threads hand it work through a queue and wake it with a semaphore;
 * they read an output's mixer under mutex_ and add voices to it directly. Each round runs the
 * queued work, delivers the endings the mixers report, closes outputs that have gone silent and
 * retries those due. User callbacks run without mutex_ held, so they may call back into this
 * object.
 */
#include "audio/output_devices.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <utility>

#include "audio/setup.h"
#include "core/logging.h"
#include "core/settings.h"

namespace tvx {

// One configured or requested output. `mixer` and `rate` are read by any thread
// (mixer under the devices' mutex); the rest is the device thread's.
struct OutputDevices::Output {
  explicit Output(OutputKey k) : key(std::move(k)) {}

  const OutputKey key;
  std::shared_ptr<DeviceMixer> mixer;  // while open; under the devices' mutex
  // Atomic because when_open reads it on the device thread without the mutex.
  std::atomic<int> rate{0};            // while open, else 0
  std::uint64_t xruns_before = 0;      // of the streams closed so far; under the devices' mutex

  // Device thread.
  std::unique_ptr<OutputStream> stream;
  std::string device_name;  // as first opened: found again by name when the indices move
  std::string host_api;
  // Backend clock; stands for the last block's time until the mixer has run once, so that a stream
  // that never calls is also found lost.
  double opened_at = 0.0;
  // Backend time before which service() leaves a closed output alone.
  double next_attempt = 0.0;
  bool wanted = false;       // kept open, and reopened when lost
  // Limits the log to one warning per outage, however many retries fail; cleared by a successful
  // opening.
  bool failure_logged = false;
  bool lost = false;         // lost, not yet open again

  std::string label() const {
    return device_text(key.device) + " (" + std::to_string(key.channels) + " canaux)";
  }
};

namespace {

// The device thread looks at every output at least this often.
constexpr double CHECK_PERIOD_MAX = 0.1;

int rate_of(double device_rate, int fallback) {
  // Written as a negation so that NaN takes the fallback too. A rate of 44099.6 is accepted and
  // rounds to 44100.
  if (!(device_rate > 0.0) || device_rate > 1e6) return fallback;
  return static_cast<int>(std::lround(device_rate));
}

}  // namespace

OutputDevices::OutputDevices(std::shared_ptr<AudioBackend> backend, Options options)
    : backend_(std::move(backend)), options_(std::move(options)) {
  // Started in the body, once backend_ and options_ are set, because run() reads both at once.
  thread_ = OwnedThread([this](std::stop_token stop) { run(std::move(stop)); });
}

OutputDevices::~OutputDevices() { shutdown(); }

std::shared_ptr<const SettingsValues> OutputDevices::settings() const {
  if (options_.settings) return options_.settings();
  return Settings::get().published();
}

void OutputDevices::post(std::function<void()> work) {
  if (!work) return;
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(work));
  }
  // Released after the work is queued, so the wake-up can't come before there is something to
  // find.
  wake_.release();
}

void OutputDevices::open_configured() {
  post([this] {
    if (!options_.audio_available) return;
    std::shared_ptr<const SettingsValues> values;
    try {
      values = settings();
    } catch (const std::exception& e) {
      spdlog::warn("{}Sorties : réglages illisibles : {}", AUDIO_LOG_PREFIX, e.what());
      return;
    }
    if (!values) return;
    for (const auto& configured : values->audio_outputs) {
      if (!configured) continue;
      OutputKey key;
      // A negative index leaves the device empty, which stands for the default output.
      if (configured->device_index >= 0) key.device = configured->device_index;
      key.channels = std::max(1, configured->num_channels);
      auto out = find_or_add(key);
      // Set before the attempt, so that service() keeps retrying an output that fails to open now.
      out->wanted = true;
      // Two settings with the same device and width share one Output, and the second finds its
      // stream already open.
      if (!out->stream) try_open(*out);
    }
  });
}

// The answer comes on the caller's own thread when the output is already open or after shutdown,
// otherwise on the device thread; 0 means not open.
void OutputDevices::when_open(const OutputKey& key, std::function<void(int samplerate)> then) {
  if (!then) return;
  if (const int rate = samplerate(key); rate > 0) {
    then(rate);
    return;
  }
  if (shut_.load()) {
    then(0);
    return;
  }
  post([this, key, then = std::move(then)] {
    auto out = find_or_add(key);
    // Unlike open_configured, this doesn't mark the output as wanted beforehand: a first failure
    // is reported as 0 and not retried, while a success makes try_open set the mark.
    if (!out->stream && options_.audio_available && !shut_.load()) try_open(*out);
    then(out->rate.load());
  });
}

int OutputDevices::samplerate(const OutputKey& key) const {
  std::lock_guard lock(mutex_);
  for (const auto& out : outputs_) {
    if (out->key == key) return out->rate.load();
  }
  return 0;
}

// Falls back in order: the rate of an open output, which is remembered even after all have closed,
// then the default device's rate, then the option.
int OutputDevices::preferred_rate() const {
  if (const int rate = preferred_rate_.load(); rate > 0) return rate;
  if (const int rate = default_rate_.load(); rate > 0) return rate;
  return options_.fallback_rate;
}

void OutputDevices::add_voice(const OutputKey& key, std::shared_ptr<Voice> voice,
                              std::function<void(VoiceEnd)> on_end, DeviceMixer::Start start) {
  std::shared_ptr<DeviceMixer> mixer;
  {
    std::lock_guard lock(mutex_);
    for (const auto& out : outputs_) {
      if (out->key == key) {
        // The copied pointer keeps the mixer alive after the lock is released, even if the device
        // thread closes this output meanwhile.
        mixer = out->mixer;
        break;
      }
    }
  }
  // Passed without moving, since the failure path below still needs on_end and voice.
  if (mixer && mixer->try_add(voice, on_end, start)) return;
  if (!on_end) return;
  // After shutdown the queue may no longer be served, so the failure is reported here on the
  // caller's thread.
  if (shut_.load()) {
    on_end(VoiceEnd::FAILED);
    return;
  }
  // Otherwise the failure is reported from the device thread, not from within this call, and the
  // queued work carries its voice reference there.
  post([on_end = std::move(on_end), voice = std::move(voice)] { on_end(VoiceEnd::FAILED); });
}

bool OutputDevices::is_open(const OutputKey& key) const { return samplerate(key) > 0; }

std::vector<OutputKey> OutputDevices::open_outputs() const {
  std::vector<OutputKey> keys;
  std::lock_guard lock(mutex_);
  for (const auto& out : outputs_) {
    if (out->mixer) keys.push_back(out->key);
  }
  return keys;
}

// close_output moves a mixer's count into xruns_before under this same mutex, so a closing stream
// is counted neither twice nor not at all.
std::uint64_t OutputDevices::xruns() const {
  std::uint64_t total = 0;
  std::lock_guard lock(mutex_);
  for (const auto& out : outputs_) {
    total += out->xruns_before;
    if (out->mixer) total += out->mixer->xruns();
  }
  return total;
}

std::size_t OutputDevices::voice_count() const {
  std::size_t total = 0;
  std::lock_guard lock(mutex_);
  for (const auto& out : outputs_) {
    if (out->mixer) total += out->mixer->voice_count();
  }
  return total;
}

void OutputDevices::shutdown() {
  // Serialises callers: a second one waits for the first, then finds the thread finished and
  // returns.
  std::lock_guard guard(shutdown_mutex_);
  if (thread_.finished() && shut_.load()) return;
  // Set before the stop request, so that new when_open and add_voice calls answer directly while
  // the thread winds down.
  shut_.store(true);
  thread_.request_stop();
  // Ends the thread's current wait at once instead of after its period.
  wake_.release();
  // The device thread uses this object: it is joined however long its device call
  // takes (closing never waits on a device that stopped calling).
  while (!thread_.join_for(1.0)) {
    spdlog::warn("{}Sorties : le fil des périphériques tarde à s'arrêter", AUDIO_LOG_PREFIX);
  }
}

// ---- device thread ----

void OutputDevices::run(std::stop_token stop) {
  // Five looks per silence limit, within bounds: 0.3 s gives 0.06 s, while 1 s would give 0.2 s
  // and is held to 0.1 s.
  const double period = std::clamp(options_.silence_max / 5.0, 0.005, CHECK_PERIOD_MAX);
  if (options_.audio_available) {
    try {
      if (backend_->available()) {
        if (const auto device = backend_->default_output_device()) {
          for (const auto& info : backend_->output_devices()) {
            // An unusable rate is stored as 0, which preferred_rate() takes as unknown.
            if (info.index == *device) default_rate_.store(rate_of(info.default_sample_rate, 0));
          }
        }
      }
    } catch (const std::exception& e) {
      spdlog::info("{}Sorties : périphérique par défaut inconnu : {}", AUDIO_LOG_PREFIX, e.what());
    }
  }
  while (!stop.stop_requested()) {
    (void)wake_.try_acquire_for(std::chrono::duration<double>(period));
    // Takes the remaining permits, so that many wake-ups cost a single round.
    while (wake_.try_acquire()) {
    }
    if (stop.stop_requested()) break;
    run_requests();
    service();
  }
  // Every voice ends STOPPED, every stream closes; work posted meanwhile still runs
  // (it ends the voices it carries).
  std::vector<std::shared_ptr<Output>> outputs;
  {
    std::lock_guard lock(mutex_);
    outputs = outputs_;
  }
  for (auto& out : outputs) {
    out->wanted = false;
    close_output(*out, VoiceEnd::STOPPED);
  }
  run_requests();
}

void OutputDevices::run_requests() {
  std::deque<std::function<void()>> work;
  {
    std::lock_guard lock(mutex_);
    // The queue is emptied by a swap and run unlocked, as the work itself takes mutex_ and may
    // post more; what it posts waits for the next run. Each item has its own try, so one that
    // throws doesn't stop the others.
    work.swap(requests_);
  }
  for (auto& item : work) {
    try {
      item();
    } catch (const std::exception& e) {
      spdlog::error("{}Sorties : tâche en échec : {}", AUDIO_LOG_PREFIX, e.what());
    } catch (...) {
      spdlog::error("{}Sorties : tâche en échec", AUDIO_LOG_PREFIX);
    }
  }
}

// Returns a shared entry that stays in the list after its stream closes, which is how its recorded
// name, retry time and xrun count survive to the next opening.
std::shared_ptr<OutputDevices::Output> OutputDevices::find_or_add(const OutputKey& key) {
  std::lock_guard lock(mutex_);
  for (const auto& out : outputs_) {
    if (out->key == key) return out;
  }
  outputs_.push_back(std::make_shared<Output>(key));
  return outputs_.back();
}

void OutputDevices::dispatch(std::vector<DeviceMixer::Event>& events) {
  for (auto& event : events) {
    // Other kinds of event need no call; clearing the list below is enough for them.
    if (event.kind != DeviceMixer::Event::Kind::ENDING || !event.on_end || !*event.on_end) continue;
    try {
      (*event.on_end)(event.end);
    } catch (const std::exception& e) {
      spdlog::error("{}Sorties : fin de son en échec : {}", AUDIO_LOG_PREFIX, e.what());
    } catch (...) {
      spdlog::error("{}Sorties : fin de son en échec", AUDIO_LOG_PREFIX);
    }
  }
  events.clear();  // drops the released voices, here on the device thread
}

void OutputDevices::service() {
  std::vector<std::shared_ptr<Output>> outputs;
  {
    std::lock_guard lock(mutex_);
    // Works on a copy, because the endings delivered below may call functions that lock mutex_.
    outputs = outputs_;
  }
  for (auto& out : outputs) {
    if (out->stream) {
      std::shared_ptr<DeviceMixer> mixer;
      {
        std::lock_guard lock(mutex_);
        mixer = out->mixer;
      }
      // The mixer is there whenever the stream is: both are set in try_open and cleared in
      // close_output, on this thread. Draining first lets sounds that already ended report their
      // own ending before a loss fails the rest.
      mixer->drain(events_);
      dispatch(events_);
      const double now = backend_->now();
      const double last = mixer->has_run() ? mixer->last_call() : out->opened_at;
      // With a limit of 0.5 s, a last block at 10.0 means the output is lost at the first look
      // after 10.5.
      if (now - last > options_.silence_max) {
        spdlog::warn("{}Sortie {} perdue : aucun bloc depuis {:.2f} s ; ses sons s'arrêtent en erreur", AUDIO_LOG_PREFIX,
                     out->label(), now - last);
        close_output(*out, VoiceEnd::FAILED);
        out->lost = true;
        out->next_attempt = now;  // at once: a device that only stalled comes back now
      }
    }
  }
  // Once every lost output is closed: the sound library looks for its devices again
  // before the first new attempt of this round (a server that went away may be back).
  bool rescanned = false;
  for (auto& out : outputs) {
    if (out->stream || !out->wanted || !options_.audio_available || backend_->now() < out->next_attempt) continue;
    // At most one rescan per round, and none for an output on its first attempt, which has neither
    // been lost nor failed.
    if (!rescanned && (out->lost || out->failure_logged)) {
      rescanned = true;
      try {
        backend_->rescan();
      } catch (const std::exception& e) {
        spdlog::info("{}Sorties : nouvelle recherche des périphériques impossible : {}", AUDIO_LOG_PREFIX, e.what());
      }
    }
    try_open(*out);
  }
}

bool OutputDevices::try_open(Output& out) {
  const double now = backend_->now();
  // Set before anything can throw, so that a failed attempt also waits reopen_every.
  out.next_attempt = now + options_.reopen_every;
  try {
    if (!backend_->available()) throw AudioBackendError("son indisponible");
    const std::vector<AudioDeviceInfo> devices = backend_->output_devices();
    std::optional<int> index = out.key.device;
    if (!index) index = backend_->default_output_device();
    const AudioDeviceInfo* info = nullptr;
    for (const auto& device : devices) {
      if (index && device.index == *index) info = &device;
    }
    // Device indices follow the sound library's list, which moves when a sound server
    // goes away or comes back: the device first opened is found again by its name.
    if (out.key.device && !out.device_name.empty() &&
        (!info || info->name != out.device_name || info->host_api != out.host_api)) {
      // If the device was first opened as index 3 and that index now names another, the match is
      // dropped and the list searched by name; found at 5, it is opened there.
      info = nullptr;
      for (const auto& device : devices) {
        if (device.name == out.device_name && device.host_api == out.host_api) info = &device;
      }
      // Failing here leaves the output for a later retry instead of playing on whichever device
      // took its index.
      if (!info) throw AudioBackendError("périphérique « " + out.device_name + " » absent");
      index = info->index;
    }
    if (out.key.device && !info) throw AudioBackendError("périphérique " + device_text(out.key.device) + " absent");
    const int rate = rate_of(info ? info->default_sample_rate : 0.0, options_.fallback_rate);
    auto mixer = std::make_shared<DeviceMixer>(out.key.channels, rate, backend_.get(), &wake_);
    OutputStreamConfig config;
    // For the default output, the index found above serves only to learn the rate; the backend is
    // left to choose the device.
    config.device = out.key.device ? index : std::nullopt;
    config.channels = out.key.channels;
    config.sample_rate = rate;
    // This may throw, and the output's stream, mixer and rate are still untouched at this point,
    // so it simply stays closed.
    auto stream = backend_->open_output_stream(config, mixer);
    out.stream = std::move(stream);
    // Recorded at the first opening only, and never for the default output, which may be another
    // device each time.
    if (info && out.key.device && out.device_name.empty()) {
      out.device_name = info->name;
      out.host_api = info->host_api;
    }
    out.opened_at = backend_->now();
    out.wanted = true;
    {
      std::lock_guard lock(mutex_);
      // Published last, once the stream is open, so other threads never find a mixer without a
      // device behind it.
      out.mixer = std::move(mixer);
      out.rate.store(rate);
    }
    if (out.lost || out.failure_logged) {
      spdlog::info("{}Sortie {} rouverte à {} Hz", AUDIO_LOG_PREFIX, out.label(), rate);
    }
    out.lost = false;
    out.failure_logged = false;
    update_preferred_rate();
    return true;
  } catch (const std::exception& e) {
    if (!out.failure_logged) {
      spdlog::warn("{}Sortie {} : ouverture impossible : {}", AUDIO_LOG_PREFIX, out.label(), e.what());
      out.failure_logged = true;
    }
    return false;
  }
}

void OutputDevices::close_output(Output& out, VoiceEnd why) {
  std::shared_ptr<DeviceMixer> mixer;
  {
    std::lock_guard lock(mutex_);
    // Taken away first, so that add_voice no longer finds it while the stream closes. It is null
    // for an output that never opened.
    mixer = std::move(out.mixer);
    out.rate.store(0);
    if (mixer) out.xruns_before += mixer->xruns();
  }
  if (out.stream) {
    out.stream->close();  // no block runs once it returns
    out.stream.reset();
  }
  if (mixer) {
    // Comes after the stream's close, so no device block is running while the remaining voices are
    // ended with the given reason.
    mixer->close(why, events_);
    dispatch(events_);
  }
  update_preferred_rate();
}

// The first open output, in the order they were added, sets the rate: with 44100 then 48000 open,
// closing the first gives 48000. With none open the last rate stays.
void OutputDevices::update_preferred_rate() {
  int rate = 0;
  std::lock_guard lock(mutex_);
  for (const auto& out : outputs_) {
    if (const int r = out->rate.load(); r > 0) {
      rate = r;
      break;
    }
  }
  if (rate > 0) preferred_rate_.store(rate);
}

}  // namespace tvx
