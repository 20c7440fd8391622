#include "audio/backends/output_devices.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <utility>

#include "audio/backends/setup.h"
#include "core/logging.h"
#include "core/settings.h"

namespace tvx {

// One configured or requested output. `mixer`, `rate`, `lost` and what names it are
// read by any thread (mixer and names under the devices' mutex); the rest is the
// device thread's.
struct OutputDevices::Output {
  explicit Output(OutputKey k) : key(std::move(k)) {}

  const OutputKey key;
  std::shared_ptr<DeviceMixer> mixer;  // while open; under the devices' mutex
  std::atomic<int> rate{0};            // while open, else 0
  // Lost, or wanted and not open: voices fail at once. Cleared by an opening, or, for the
  // stream opened again at the moment of a loss (its device may still be stalled), once
  // its device has run it.
  std::atomic<bool> lost{false};
  std::uint64_t xruns_before = 0;      // of the streams closed so far; under the devices' mutex
  std::vector<std::string> names;      // of the configured outputs it serves; under the devices' mutex
  std::string device_label;            // its device, once opened; under the devices' mutex
  std::string problem;                 // why it was lost or does not open; under the devices' mutex
  std::atomic<bool> played{false};     // its device has run one of its streams

  // Device thread.
  std::unique_ptr<OutputStream> stream;
  std::string device_name;  // as last opened: a lost output comes back on this device only
  std::string host_api;
  bool listed_live = false;  // its device's back-end lists it on its own (no rescan)
  double opened_at = 0.0;
  double next_attempt = 0.0;
  bool wanted = false;       // kept open, and reopened when lost
  bool failure_logged = false;
  bool awaiting_run = false;  // opened again at a loss: back once its device runs it
};

namespace {

// The device thread looks at every output at least this often.
constexpr double CHECK_PERIOD_MAX = 0.1;

OutputKey key_of(const AudioOutput& output) {
  return {output.device_index >= 0 ? std::optional<int>(output.device_index) : std::nullopt,
          std::max(1, output.num_channels)};
}

// The names the settings give the outputs opened as `key`.
std::vector<std::string> names_of(const OutputKey& key, const SettingsValues& values) {
  std::vector<std::string> names;
  for (const auto& output : values.audio_outputs) {
    if (output && !output->name.empty() && key_of(*output) == key) names.push_back(output->name);
  }
  return names;
}

std::string quoted_names(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& name : names) {
    if (!text.empty()) text += ", ";
    text += "« " + name + " »";
  }
  return text;
}

int rate_of(double device_rate, int fallback) {
  if (!(device_rate > 0.0) || device_rate > 1e6) return fallback;
  return static_cast<int>(std::lround(device_rate));
}

}  // namespace

OutputDevices::OutputDevices(std::shared_ptr<AudioBackend> backend, Options options)
    : backend_(std::move(backend)), options_(std::move(options)) {
  thread_ = OwnedThread("tvx-audio-dev", [this](std::stop_token stop) { run(std::move(stop)); });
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
    std::vector<std::shared_ptr<Output>> configured;
    for (const auto& output : values->audio_outputs) {
      if (!output) continue;
      auto out = find_or_add(key_of(*output));
      if (std::find(configured.begin(), configured.end(), out) != configured.end()) continue;
      {
        std::lock_guard lock(mutex_);
        out->names = names_of(out->key, *values);  // renamed since, maybe
      }
      out->wanted = true;
      configured.push_back(out);
    }
    for (auto& out : configured) {
      if (!out->stream) try_open(*out);
    }
  });
}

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
        // A lost output's new stream may wait long for its device: its voices fail now.
        if (!out->lost.load()) mixer = out->mixer;
        break;
      }
    }
  }
  if (mixer && mixer->try_add(voice, on_end, start)) return;
  if (!on_end) return;
  if (shut_.load()) {
    on_end(VoiceEnd::FAILED);
    return;
  }
  post([on_end = std::move(on_end), voice = std::move(voice)] { on_end(VoiceEnd::FAILED); });
}

bool OutputDevices::is_open(const OutputKey& key) const {
  std::lock_guard lock(mutex_);
  for (const auto& out : outputs_) {
    if (out->key == key) return out->rate.load() > 0 && !out->lost.load();
  }
  return false;
}

std::vector<OutputAlert> OutputDevices::alerts() const {
  std::vector<OutputAlert> alerts;
  std::lock_guard lock(mutex_);
  for (const auto& out : outputs_) {
    if (!out->lost.load()) continue;
    OutputAlert alert;
    for (const auto& name : out->names) alert.output += (alert.output.empty() ? "" : ", ") + name;
    alert.device = out->device_label.empty() ? device_text(out->key.device) : out->device_label;
    alert.channels = out->key.channels;
    alert.lost = out->played.load();
    alert.reason = out->problem;
    alerts.push_back(std::move(alert));
  }
  return alerts;
}

std::string OutputDevices::describe(const OutputKey& key) const {
  std::string names;
  std::string device = "périphérique " + device_text(key.device);
  {
    std::lock_guard lock(mutex_);
    for (const auto& out : outputs_) {
      if (out->key != key) continue;
      names = quoted_names(out->names);
      if (!out->device_label.empty()) device = out->device_label;
      break;
    }
  }
  return (names.empty() ? "" : names + " ") + "[" + device + ", " + std::to_string(key.channels) + " canaux]";
}

std::vector<OutputKey> OutputDevices::open_outputs() const {
  std::vector<OutputKey> keys;
  std::lock_guard lock(mutex_);
  for (const auto& out : outputs_) {
    if (out->mixer) keys.push_back(out->key);
  }
  return keys;
}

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
  shut_.store(true);
  thread_.request_stop();
  wake_.release();
  // From the device thread itself (an on_end that shuts the engine down): it ends
  // after the work in hand, closing everything; nobody waits for it here.
  if (thread_.is_current()) return;
  std::lock_guard guard(shutdown_mutex_);
  if (thread_.finished()) {
    thread_.join_for(0.0);
    return;
  }
  // The device thread uses this object: it is joined however long its device call
  // takes (closing never waits on a device that stopped calling).
  while (!thread_.join_for(1.0)) {
    spdlog::warn("{}Sorties : le fil des périphériques tarde à s'arrêter", AUDIO_LOG_PREFIX);
  }
}

// ---- device thread ----

void OutputDevices::run(std::stop_token stop) {
  const double period = std::clamp(options_.silence_max / 5.0, 0.005, CHECK_PERIOD_MAX);
  if (options_.audio_available) {
    try {
      if (backend_->available()) {
        if (const auto device = backend_->default_output_device()) {
          for (const auto& info : backend_->output_devices()) {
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

std::shared_ptr<OutputDevices::Output> OutputDevices::find_or_add(const OutputKey& key) {
  {
    std::lock_guard lock(mutex_);
    for (const auto& out : outputs_) {
      if (out->key == key) return out;
    }
  }
  // Asked for by a cue: the settings may name it all the same.
  auto out = std::make_shared<Output>(key);
  try {
    if (const auto values = settings()) out->names = names_of(key, *values);
  } catch (const std::exception&) {
    // Unnamed, then.
  }
  std::lock_guard lock(mutex_);
  outputs_.push_back(out);
  return out;
}

void OutputDevices::dispatch(std::vector<DeviceMixer::Event>& events) {
  for (auto& event : events) {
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
    outputs = outputs_;
  }
  for (auto& out : outputs) {
    if (!out->stream) continue;
    std::shared_ptr<DeviceMixer> mixer;
    {
      std::lock_guard lock(mutex_);
      mixer = out->mixer;
    }
    mixer->drain(events_);
    dispatch(events_);
    bool stopped = false;
    std::string why;
    try {
      stopped = !out->stream->is_active();
      if (stopped) why = "son périphérique l'a arrêtée";
    } catch (const std::exception& e) {
      stopped = true;
      why = e.what();
    }
    if (stopped) {
      lose(*out, why);
      continue;
    }
    const double now = backend_->now();
    if (out->awaiting_run) {
      // Opened again at the moment of its loss: back once its device runs it.
      if (mixer->has_run()) {
        out->awaiting_run = false;
        spdlog::info("{}Sortie {} {} à {} Hz", AUDIO_LOG_PREFIX, describe(out->key),
                     out->played.load() ? "de retour" : "ouverte", out->rate.load());
        {
          std::lock_guard lock(mutex_);
          out->problem.clear();
        }
        out->played.store(true);
        out->lost.store(false);
      }
      continue;
    }
    const bool ran = mixer->has_run();
    if (ran) out->played.store(true);
    const double last = ran ? mixer->last_call() : out->opened_at;
    if (now - last > options_.silence_max) lose(*out, fmt::format("aucun bloc depuis {:.2f} s", now - last));
  }
  // A lost output is opened again at once, then every reopen_every; the sound library
  // looks for its devices again first (a device may be back), unless the lost output's
  // devices follow their server on their own.
  bool rescanned = false;
  for (auto& out : outputs) {
    if (out->stream || !out->wanted || !options_.audio_available || backend_->now() < out->next_attempt) continue;
    if (!rescanned && (out->lost.load() || out->failure_logged) && !out->listed_live) {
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

void OutputDevices::lose(Output& out, const std::string& why) {
  // One warning per outage: a stream reopened at the loss that stops in turn is the same one.
  if (!out.lost.load()) {
    spdlog::warn("{}Sortie {} perdue : {} ; ses sons s'arrêtent en erreur", AUDIO_LOG_PREFIX, describe(out.key), why);
  }
  {
    std::lock_guard lock(mutex_);
    out.problem = why;
  }
  out.lost.store(true);  // before its voices end: a cue started meanwhile fails too
  close_output(out, VoiceEnd::FAILED);
  if (!out.wanted || !options_.audio_available) return;
  // At once: a device that only stalled plays the new stream as soon as it runs again.
  // Until it does, the output stays lost.
  const bool reopened = try_open(out, /*after_loss=*/true);
  out.awaiting_run = reopened;
}

bool OutputDevices::try_open(Output& out, bool after_loss) {
  const double now = backend_->now();
  out.next_attempt = now + options_.reopen_every;
  try {
    if (!backend_->available()) throw AudioBackendError("son indisponible");
    const std::vector<AudioDeviceInfo> devices = backend_->output_devices();
    const AudioDeviceInfo* info = nullptr;
    if (!out.device_name.empty()) {
      // Opened before: it comes back on the same device, found by its name (the sound
      // library's indices move when a server or a device comes and goes), and never on
      // another device that happens to be the default meanwhile.
      for (const auto& device : devices) {
        if (device.name == out.device_name && device.host_api == out.host_api) info = &device;
      }
      if (!info) throw AudioBackendError("périphérique « " + out.device_name + " » (" + out.host_api + ") absent");
    } else {
      std::optional<int> index = out.key.device;
      if (!index) index = backend_->default_output_device();
      for (const auto& device : devices) {
        if (index && device.index == *index) info = &device;
      }
      if (out.key.device && !info) throw AudioBackendError("périphérique " + device_text(out.key.device) + " absent");
    }
    const int rate = rate_of(info ? info->default_sample_rate : 0.0, options_.fallback_rate);
    auto mixer = std::make_shared<DeviceMixer>(out.key.channels, rate, backend_.get(), &wake_);
    OutputStreamConfig config;
    // The default output opens as such the first time; found again by name, it opens on that device.
    config.device = info && (out.key.device || !out.device_name.empty()) ? std::optional<int>(info->index) : std::nullopt;
    config.channels = out.key.channels;
    config.sample_rate = rate;
    out.stream = backend_->open_output_stream(config, mixer);
    if (info) {
      out.device_name = info->name;
      out.host_api = info->host_api;
      out.listed_live = info->listed_live;
    }
    out.opened_at = backend_->now();
    out.wanted = true;
    {
      std::lock_guard lock(mutex_);
      out.mixer = std::move(mixer);
      out.rate.store(rate);
      if (info) out.device_label = info->name + ", " + info->host_api;
    }
    if (!after_loss && out.lost.load()) {
      spdlog::info("{}Sortie {} {} à {} Hz", AUDIO_LOG_PREFIX, describe(out.key),
                   out.played.load() ? "de retour" : "ouverte", rate);
      {
        std::lock_guard lock(mutex_);
        out.problem.clear();
      }
      out.lost.store(false);
    }
    out.failure_logged = false;
    update_preferred_rate();
    return true;
  } catch (const std::exception& e) {
    {
      std::lock_guard lock(mutex_);
      out.problem = e.what();
    }
    out.lost.store(true);
    if (!out.failure_logged && !after_loss) {
      spdlog::warn("{}Sortie {} : ouverture impossible : {}", AUDIO_LOG_PREFIX, describe(out.key), e.what());
      out.failure_logged = true;
    }
    return false;
  }
}

void OutputDevices::close_output(Output& out, VoiceEnd why) {
  std::shared_ptr<DeviceMixer> mixer;
  {
    std::lock_guard lock(mutex_);
    mixer = std::move(out.mixer);
    out.rate.store(0);
    if (mixer) out.xruns_before += mixer->xruns();
  }
  if (out.stream) {
    out.stream->close();  // no block runs once it returns
    out.stream.reset();
  }
  if (mixer) {
    mixer->close(why, events_);
    dispatch(events_);
  }
  update_preferred_rate();
}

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
