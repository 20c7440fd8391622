#include "video/live_inputs/audio_input_engine.h"

#include <semaphore.h>

#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cmath>
#include <exception>
#include <stdexcept>

#include <spdlog/spdlog.h>

#include "audio/audio_player.h"
#include "audio/live_audio_player.h"
#include "audio/ring.h"
#include "audio/sound_inputs.h"
#include "core/models/cue_media.h"
#include "core/owned_thread.h"

namespace tvx {

namespace {

constexpr const char* LOG_PREFIX = "[InAudioEngine] ";
// Frames the ring between the capture thread and the feeder holds: eight buffers.
constexpr std::size_t RING_FRAMES = 8 * CAPTURE_BLOCK_FRAMES;
constexpr double FEEDER_JOIN_S = 2.0;

class SetupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::shared_ptr<const SettingsValues> read_settings(const SettingsProvider& settings) {
  return settings ? settings() : Settings::get().published();
}

}  // namespace

NdiSoundSource::~NdiSoundSource() = default;

std::optional<AudioInputDef> _resolve_audio_input_def(const std::string& input_id, const SettingsProvider& settings) {
  try {
    const auto values = read_settings(settings);
    if (!values) return std::nullopt;
    for (const auto& def : values->audio_inputs) {
      if (def.id == input_id) return def;
    }
  } catch (...) {
  }
  return std::nullopt;
}

std::optional<std::pair<int, int>> resolve_input_device(const std::string& device_name, SoundInputs& inputs) {
  try {
    const auto devices = inputs.devices();
    for (std::size_t i = 0; i < devices.size(); ++i) {
      if (devices[i].max_input_channels > 0 && devices[i].name == device_name) {
        return std::pair{static_cast<int>(i), devices[i].max_input_channels};
      }
    }
  } catch (...) {
  }
  return std::nullopt;
}

std::optional<int> hold_interval_ms(double hold_time, bool* clamped) {
  if (clamped) *clamped = false;
  if (!(hold_time > 0.0)) return std::nullopt;
  const double ms = std::trunc(hold_time * 1000.0);
  if (ms > static_cast<double>(INT_MAX)) {
    if (clamped) *clamped = true;
    return INT_MAX;
  }
  return static_cast<int>(ms);
}

// ---- The capture feed ----

// Shared by the capture stream (its callback), the feeder thread and the player.
struct InAudioPlayer::Feed final : CaptureCallback {
  Feed(int channels, int samplerate, std::shared_ptr<LiveAudioPlayer> out, std::shared_ptr<std::atomic<bool>> closing)
      : channels(channels),
        samplerate(samplerate),
        ring(RING_FRAMES, channels),
        out(std::move(out)),
        closing(std::move(closing)),
        scratch(CAPTURE_BLOCK_FRAMES * static_cast<std::size_t>(channels), 0.0f) {
    sem_init(&wake, 0, 0);
  }
  ~Feed() override { sem_destroy(&wake); }

  // Capture thread: a copy into the ring (a full ring drops the newest frames) and a
  // wake-up; nothing else.
  void captured(const float* block, std::size_t frames) noexcept override {
    if (closing->load(std::memory_order_acquire)) return;
    ring.write(block, frames);
    sem_post(&wake);
  }

  // Feeder thread, until asked to stop.
  void run(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      while (sem_wait(&wake) != 0 && errno == EINTR) {
      }
      std::size_t n = 0;
      while (!stop.stop_requested() && !closing->load() &&
             (n = ring.read_into(scratch.data(), CAPTURE_BLOCK_FRAMES)) > 0) {
        out->push(scratch.data(), n, channels, samplerate);
      }
    }
  }

  const int channels;
  const int samplerate;
  RingBuffer ring;
  const std::shared_ptr<LiveAudioPlayer> out;
  const std::shared_ptr<std::atomic<bool>> closing;
  std::vector<float> scratch;  // feeder thread
  sem_t wake;
};

// What the player opens, written on the GUI thread.
struct InAudioPlayer::State {
  std::atomic<std::shared_ptr<LiveAudioPlayer>> live_audio;
  std::unique_ptr<InputStream> in_stream;
  std::shared_ptr<NdiSoundSource> ndi;
  std::shared_ptr<Feed> feed;
  OwnedThread feeder;
  QTimer* timer = nullptr;  // the hold timer, deleted later on the GUI thread
  // Set once the finish has begun; the capture feed reads it.
  const std::shared_ptr<std::atomic<bool>> closing = std::make_shared<std::atomic<bool>>(false);
};

// ---- The player ----

InAudioPlayer::InAudioPlayer(CuePtr cue, CueSnapshot saved, std::shared_ptr<const AudioInputServices> services,
                             FinishCallback on_finish)
    : cue_(std::move(cue)),
      saved_(std::move(saved)),
      services_(std::move(services)),
      on_finish_(std::move(on_finish)),
      state_(std::make_unique<State>()) {}

InAudioPlayer::~InAudioPlayer() {
  // Only a player whose finish never ran gets here with something open.
  if (state_->timer) state_->timer->deleteLater();
  if (state_->in_stream) state_->in_stream->close();
  if (state_->feed) {
    state_->feeder.request_stop();
    sem_post(&state_->feed->wake);
  }
}

void InAudioPlayer::start() {
  services_->call_in_main([self = shared_from_this()] { self->_setup(); });
}

void InAudioPlayer::stop() {
  services_->call_in_main([self = shared_from_this()] { self->_finish(CueStatus::DONE); });
}

std::shared_ptr<LiveAudioPlayer> InAudioPlayer::live_audio() const { return state_->live_audio.load(); }

bool InAudioPlayer::closing() const { return state_->closing->load(); }

void InAudioPlayer::_setup() {
  // A finish that ran first (a stop on the GUI thread overtaking a worker's play)
  // leaves nothing to open.
  if (state_->closing->load()) return;
  try {
    const auto* saved = dynamic_cast<const InAudioCue*>(saved_.get());
    const std::string input_id = saved ? saved->input_id : std::string();
    const auto def = _resolve_audio_input_def(input_id, services_->settings);
    if (!def) throw SetupError("Aucune entrée audio configurée pour cette cue (Préférences > Audio > Entrées)");
    state_->live_audio.store(std::make_shared<LiveAudioPlayer>(saved_, services_->audio));
    if (def->source_type == "device") {
      _open_device(*def);
    } else if (def->source_type == "ndi") {
      _open_ndi(*def);
    } else {
      throw SetupError("Type de source non pris en charge : " + def->source_type);
    }
    cue_->status.store(CueStatus::PLAYING);
    bool clamped = false;
    if (const auto interval = hold_interval_ms(saved ? saved->hold_time : 0.0, &clamped)) {
      if (clamped) {
        spdlog::info("{}durée de maintien de {} s ramenée à {} ms (limite du minuteur)", LOG_PREFIX, saved->hold_time,
                     *interval);
      }
      state_->timer = new QTimer();
      state_->timer->setSingleShot(true);
      QObject::connect(state_->timer, &QTimer::timeout, [weak = weak_from_this()] {
        if (auto self = weak.lock()) self->_finish(CueStatus::DONE);
      });
      state_->timer->start(*interval);
    }
  } catch (const std::exception& e) {
    spdlog::info("{}_setup erreur: {}", LOG_PREFIX, e.what());
    // The same finish as every other end: once, with everything opened released.
    _finish(CueStatus::ERROR);
  }
}

void InAudioPlayer::_open_device(const AudioInputDef& def) {
  if (!services_->inputs) throw SetupError("Périphérique d'entrée introuvable : " + def.name);
  SoundInputs& inputs = *services_->inputs;
  const auto device = resolve_input_device(def.device_name, inputs);
  if (!device) throw SetupError("Périphérique d'entrée introuvable : " + def.name);
  const int wanted = def.channels == 0 ? 2 : def.channels;
  const int channels = std::max(1, std::min(wanted, device->second));
  SoundInputInfo info;
  try {
    const auto devices = inputs.devices();
    if (device->first >= static_cast<int>(devices.size())) throw SoundInputError("Périphérique introuvable");
    info = devices[static_cast<std::size_t>(device->first)];
  } catch (const SoundInputError& e) {
    throw SetupError(e.what());
  }
  const double rate = info.default_sample_rate;
  const int samplerate = rate >= 1.0 && rate < 1e7 ? static_cast<int>(rate) : CAPTURE_DEFAULT_RATE;
  // The ring and the feeder exist before the stream can call back.
  state_->feed = std::make_shared<Feed>(channels, samplerate, state_->live_audio.load(), state_->closing);
  state_->feeder = OwnedThread("tvx-in-audio", [feed = state_->feed](std::stop_token stop) { feed->run(stop); });
  InputStreamConfig config;
  config.device = device->first;
  config.channels = channels;
  config.sample_rate = samplerate;
  config.block_frames = CAPTURE_BLOCK_FRAMES;
  config.suggested_latency = info.default_low_input_latency;
  try {
    state_->in_stream = inputs.open(config, state_->feed);
    state_->in_stream->start();
  } catch (const SoundInputError& e) {
    throw SetupError(e.what());
  }
}

void InAudioPlayer::_open_ndi(const AudioInputDef& def) {
  if (!services_->ndi_available || !services_->make_ndi_source || !services_->ndi_available()) {
    throw SetupError("Réception NDI indisponible sur cette machine (bibliothèque NDI absente)");
  }
  if (def.ndi_source.empty()) throw SetupError("Aucune source NDI choisie pour l'entrée : " + def.name);
  state_->ndi = services_->make_ndi_source(def.ndi_source);
  if (!state_->ndi) throw SetupError("Réception NDI indisponible sur cette machine (bibliothèque NDI absente)");
  const auto weak = weak_from_this();
  state_->ndi->start(
      [weak](const std::string& message) {
        if (auto self = weak.lock()) self->_on_source_error(message);
      },
      [weak](const float* block, std::size_t frames, int channels, int samplerate) {
        if (auto self = weak.lock()) self->_on_audio(block, frames, channels, samplerate);
      });
}

void InAudioPlayer::_on_audio(const float* block, std::size_t frames, int channels, int samplerate) {
  if (state_->closing->load()) return;
  if (auto live = state_->live_audio.load()) live->push(block, frames, channels, samplerate);
}

void InAudioPlayer::_on_source_error(const std::string& message) {
  spdlog::info("{}erreur source : {}", LOG_PREFIX, message);
  _finish(CueStatus::ERROR);
}

void InAudioPlayer::_teardown() {
  // Sources before the output they feed: a stopped stream calls back no more.
  if (auto stream = std::exchange(state_->in_stream, nullptr)) {
    try {
      stream->stop();
    } catch (...) {
    }
    stream->close();  // also when the stop failed: the device is released
  }
  if (auto feed = std::exchange(state_->feed, nullptr)) {
    state_->feeder.request_stop();
    sem_post(&feed->wake);
    state_->feeder.join_for(FEEDER_JOIN_S);
    state_->feeder = OwnedThread();
  }
  if (auto ndi = std::exchange(state_->ndi, nullptr)) {
    try {
      ndi->stop();
    } catch (...) {
    }
  }
  if (auto live = state_->live_audio.exchange(nullptr)) {
    try {
      live->stop();
    } catch (...) {
    }
  }
}

void InAudioPlayer::_finish(CueStatus status) {
  if (state_->closing->exchange(true)) return;
  if (QTimer* timer = std::exchange(state_->timer, nullptr)) {
    timer->stop();
    timer->deleteLater();
  }
  _teardown();
  cue_->status.store(status);
  if (auto callback = std::exchange(on_finish_, nullptr)) callback(cue_);
}

// ---- The engine ----

struct InAudioEngine::Registry {
  mutable std::mutex mutex;  // players; never held across a player's operation
  std::vector<std::pair<std::string, std::shared_ptr<InAudioPlayer>>> players;

  std::shared_ptr<InAudioPlayer> take(const std::string& cue_id) {
    std::lock_guard lock(mutex);
    auto it = std::find_if(players.begin(), players.end(), [&](const auto& e) { return e.first == cue_id; });
    if (it == players.end()) return nullptr;
    auto player = std::move(it->second);
    players.erase(it);
    return player;
  }
};

InAudioEngine::InAudioEngine(AudioInputServices services)
    : services_(std::make_shared<const AudioInputServices>(std::move(services))),
      registry_(std::make_shared<Registry>()) {}

InAudioEngine::~InAudioEngine() { stop_all(); }

void InAudioEngine::play(const CuePtr& cue, const CueSnapshot& saved, FinishCallback on_finish, DurationCallback) {
  stop(cue->id);
  // The wrapper knows its own player by address, only to compare it.
  auto own = std::make_shared<std::atomic<const InAudioPlayer*>>(nullptr);
  FinishCallback wrapped = [registry = std::weak_ptr<Registry>(registry_), own,
                            on_finish = std::move(on_finish)](const CuePtr& c) {
    if (auto r = registry.lock()) {
      std::lock_guard lock(r->mutex);
      auto it = std::find_if(r->players.begin(), r->players.end(), [&](const auto& e) {
        return e.first == c->id && e.second.get() == own->load();
      });
      if (it != r->players.end()) r->players.erase(it);
    }
    if (on_finish) on_finish(c);
  };
  auto player = std::make_shared<InAudioPlayer>(cue, saved, services_, std::move(wrapped));
  own->store(player.get());
  {
    std::lock_guard lock(registry_->mutex);
    registry_->players.emplace_back(cue->id, player);
  }
  player->start();
}

void InAudioEngine::stop(const std::string& cue_id, double) {
  if (auto player = registry_->take(cue_id)) player->stop();
}

void InAudioEngine::stop_all(double) {
  for (const auto& id : player_ids()) stop(id);
}

std::vector<std::string> InAudioEngine::player_ids() const {
  std::lock_guard lock(registry_->mutex);
  std::vector<std::string> ids;
  for (const auto& entry : registry_->players) ids.push_back(entry.first);
  return ids;
}

std::shared_ptr<InAudioPlayer> InAudioEngine::player(const std::string& cue_id) const {
  std::lock_guard lock(registry_->mutex);
  for (const auto& entry : registry_->players) {
    if (entry.first == cue_id) return entry.second;
  }
  return nullptr;
}

void InAudioEngine::update_audio_mix(const std::string& cue_id, double volume_db, const OrderedMap<double>& faders) {
  if (auto p = player(cue_id)) {
    if (auto live = p->live_audio()) live->update_mix(volume_db, faders);
  }
}

}  // namespace tvx
