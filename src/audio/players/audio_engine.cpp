/*
 * Runs one player per playing cue on top of a shared cache, thread pool and output layer, which
 * the constructor builds once and hands to each player in a single services_ bundle. A start stops
 * the cue's former player, stores the new one in players_ and only then starts it. A stopped
 * player moves to retired_ until its run reports its end: reap() drops the finished ones at the
 * next start, and shutdown() waits for the rest. mutex_ guards these two lists, so methods copy or
 * move pointers out under it and start, stop or steer the players after releasing it.
 */
#include "audio/players/audio_engine.h"

#include <algorithm>
#include <chrono>

#include "audio/players/audio_player.h"
#include "audio/players/routing.h"
#include "core/models/cue_fields.h"
#include "core/settings.h"

namespace tvx {
namespace {

// Reads the cache size from the given provider, or from the published settings when the provider
// is empty. A throw or a null result falls back to the default of SettingsValues, so a settings
// failure does not stop the engine from being built. The size is at least 1 MB: a setting of 0
// gives 1 << 20 = 1048576 bytes.
std::size_t machine_cache_bytes(const OutputDevices::SettingsProvider& provider) {
  std::shared_ptr<const SettingsValues> values;
  try {
    values = provider ? provider() : Settings::get().published();
  } catch (...) {
  }
  const int mb = values ? values->audio_cache_mb : SettingsValues{}.audio_cache_mb;
  return static_cast<std::size_t>(std::max(mb, 1)) << 20;
}

}  // namespace

AudioEngine::AudioEngine(std::shared_ptr<AudioBackend> backend, Options options)
    : backend_(std::move(backend)), options_(std::move(options)) {
  DecodedAudioCache::Options cache_options;
  cache_options.audio_available = options_.audio_available;
  cache_options.max_bytes = options_.cache_max_bytes > 0 ? options_.cache_max_bytes : machine_cache_bytes(options_.settings);
  cache_options.head_seconds = options_.head_seconds;
  cache_options.reader = options_.reader;
  cache_ = std::make_shared<DecodedAudioCache>(cache_options);
  // Set-ups that must decode or wait for an output run here: a GO finds a thread waiting.
  pool_ = std::make_shared<ThreadGroup>(std::string(AUDIO_LOG_PREFIX), POOL_WARM_THREADS, "tvx-audio-job");
  OutputDevices::Options device_options;
  device_options.audio_available = options_.audio_available;
  device_options.settings = options_.settings;
  device_options.silence_max = options_.silence_max;
  device_options.reopen_every = options_.reopen_every;
  devices_ = std::make_shared<OutputDevices>(backend_, device_options);
  auto services = std::make_shared<AudioServices>();
  services->backend = backend_;
  services->devices = devices_;
  services->pool = pool_;
  services->cache = cache_;
  services->settings = options_.settings;
  services->reader = options_.reader;
  services->audio_available = options_.audio_available;
  services_ = std::move(services);
}

AudioEngine::AudioEngine(std::shared_ptr<AudioBackend> backend) : AudioEngine(std::move(backend), Options{}) {}

AudioEngine::~AudioEngine() { shutdown(); }

std::shared_ptr<AudioPlayer> AudioEngine::player(const std::string& cue_id) const {
  std::lock_guard lock(mutex_);
  // The pointer is returned by value, so the player lives on for the caller even if a stop removes
  // it from the list right after the unlock.
  for (const auto& [id, player] : players_) {
    if (id == cue_id) return player;
  }
  return nullptr;
}

std::uint64_t AudioEngine::underruns() const { return services_->counters->underruns.load(); }

void AudioEngine::play(const CuePtr& cue, const CueSnapshot& saved, FinishCallback on_finish, DurationCallback) {
  start_player(cue, saved, std::move(on_finish), DeviceMixer::Start::NEXT_BLOCK);
}

void AudioEngine::play_following(const CuePtr& cue, const CueSnapshot& saved, FinishCallback on_finish,
                                 DurationCallback) {
  start_player(cue, saved, std::move(on_finish), DeviceMixer::Start::CHAINED);
}

void AudioEngine::start_player(const CuePtr& cue, const CueSnapshot& saved, FinishCallback on_finish,
                               DeviceMixer::Start start) {
  if (!cue || !saved) return;
  const std::string& id = saved->id;
  stop(id, 0.0);
  AudioPlayer::Options player_options;
  player_options.on_finish = std::move(on_finish);
  player_options.start = start;
  auto player = std::make_shared<AudioPlayer>(cue, saved, services_, std::move(player_options));
  std::shared_ptr<AudioPlayer> replaced;
  {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(players_.begin(), players_.end(), [&](const auto& entry) { return entry.first == id; });
    if (it != players_.end()) {
      // A concurrent play of the same cue stored one meantime: it is stopped too.
      replaced = std::move(it->second);
      it->second = player;
    } else {
      players_.emplace_back(id, player);
    }
  }
  if (replaced) {
    replaced->stop(0.0);
    retire({replaced});
  }
  reap();
  // Started once it is in players_, so a command for this id can already find it, and without the
  // lock, as start() calls into the cache, the pool and the devices.
  player->start();
}

void AudioEngine::stop(const std::string& cue_id, double fade) {
  std::shared_ptr<AudioPlayer> player;
  {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(players_.begin(), players_.end(), [&](const auto& entry) { return entry.first == cue_id; });
    if (it == players_.end()) return;
    player = std::move(it->second);
    // The entry goes before any fade has run, so player_ids() and later commands for this id no
    // longer see the fading player.
    players_.erase(it);
  }
  player->stop(fade);
  retire({player});
}

void AudioEngine::stop_all(double fade) {
  std::vector<std::shared_ptr<AudioPlayer>> players;
  {
    std::lock_guard lock(mutex_);
    for (auto& [id, player] : players_) players.push_back(std::move(player));
    players_.clear();
  }
  for (auto& player : players) player->stop(fade);
  retire(std::move(players));
}

std::vector<std::string> AudioEngine::player_ids() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> ids;
  for (const auto& [id, player] : players_) ids.push_back(id);
  return ids;
}

void AudioEngine::shutdown() {
  stop_all(0.0);
  // Every voice still in a mix ends (STOPPED) and its run reports its end here.
  devices_->shutdown();
  // The deadline is set before the two waits below, so the players get what these leave of
  // join_bound: with 2.0 s and 0.5 s spent, 1.5 s remain. With nothing left, join_for(0.0) just
  // checks whether the run has finished.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(options_.join_bound);
  // A decoder stuck in a slow read is left to end on its own: it holds what it uses.
  cache_->close_decoders(std::min(0.5, options_.join_bound));
  pool_->stop_and_join(options_.join_bound);
  std::vector<std::shared_ptr<AudioPlayer>> players;
  {
    std::lock_guard lock(mutex_);
    // Swapped out under the lock, since the waits below must not hold mutex_; a second shutdown()
    // finds the list empty.
    players.swap(retired_);
  }
  for (auto& player : players) {
    const double left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
    player->join_for(std::max(0.0, left));
  }
}

void AudioEngine::retire(std::vector<std::shared_ptr<AudioPlayer>> players) {
  std::lock_guard lock(mutex_);
  for (auto& player : players) retired_.push_back(std::move(player));
}

void AudioEngine::reap() {
  std::vector<std::shared_ptr<AudioPlayer>> ended;
  {
    std::lock_guard lock(mutex_);
    // Unfinished players go to the front and finished ones behind them; their order does not
    // matter. The finished ones move to ended, declared outside the locked block, so a player
    // whose last reference it holds is destroyed after mutex_ is released.
    auto it = std::partition(retired_.begin(), retired_.end(), [](const auto& p) { return !p->finished(); });
    ended.assign(std::make_move_iterator(it), std::make_move_iterator(retired_.end()));
    retired_.erase(it, retired_.end());
  }
}

void AudioEngine::pause(const std::string& cue_id) {
  if (auto p = player(cue_id)) p->pause();
}

void AudioEngine::resume(const std::string& cue_id) {
  if (auto p = player(cue_id)) p->resume();
}

void AudioEngine::seek(const std::string& cue_id, double t_seconds) {
  if (auto p = player(cue_id)) p->seek(t_seconds);
}

void AudioEngine::update_faders(const std::string& cue_id, double master_db, const OrderedMap<double>& faders) {
  // update_mix() without a rate would return to the cue's saved rate, so the live rate is read and
  // passed back; nullopt keeps the current effect.
  if (auto p = player(cue_id)) p->update_mix(master_db, faders, std::nullopt, p->levels().rate);
}

void AudioEngine::update_rate(const std::string& cue_id, double rate) {
  if (auto p = player(cue_id)) p->update_rate(rate);
}

void AudioEngine::update_effect(const std::string& cue_id, const EffectChoice& effect) {
  if (auto p = player(cue_id)) p->update_effect(effect);
}

std::optional<MixLevels> AudioEngine::levels(const std::string& cue_id) const {
  if (auto p = player(cue_id)) return p->levels();
  return std::nullopt;
}

bool AudioEngine::player_ready(const std::string& cue_id) const {
  auto p = player(cue_id);
  return p && p->streams_ready();
}

void AudioEngine::preload(const std::string& file_path) {
  // Never asks the device layer: the rate is the one the outputs run at (or will).
  cache_->preload(file_path, devices_->preferred_rate());
}

void AudioEngine::warm_up_for_cue(const CueSnapshot& cue) {
  if (!cue) return;
  std::vector<RoutingConfig> configs;
  try {
    configs = services_->resolve(routing_input(*cue));
  } catch (...) {
    return;  // the cue's GO reports it
  }
  for (const RoutingConfig& config : configs) {
    // The key is built as AudioPlayer::begin() builds it, with at least one channel, so the GO
    // asks for the same output. Nothing waits for the opening, hence the empty callback.
    devices_->when_open(OutputKey{config.device, std::max(1, config.total_ch)}, [](int) {});
  }
}

}  // namespace tvx
