/*
 * Keeps one player per cue id and turns calls made by id into calls on that player. play() stops
 * the id's previous run, builds a player from the cue and its saved snapshot, stores it, then
 * starts it. stop() and stop_all() move players from players_ to retired_, where a fade can finish
 * until reap() or shutdown() waits for its threads. mutex_ guards both lists and is released
 * before a player is started, stopped or joined, so a slow one does not block calls for other
 * cues.
 */
#include "audio/audio_engine.h"

#include <algorithm>
#include <chrono>

#include "audio/audio_player.h"
#include "core/models/cue_fields.h"

namespace tvx {

AudioEngine::AudioEngine(std::shared_ptr<AudioBackend> backend, Options options)
    : backend_(std::move(backend)), options_(std::move(options)) {
  // The cache comes first because the warm streams are handed a plain pointer to it.
  DecodedAudioCache::Options cache_options;
  cache_options.audio_available = options_.audio_available;
  cache_options.max_bytes = options_.cache_max_bytes;
  cache_options.reader = options_.reader;
  cache_ = std::make_shared<DecodedAudioCache>(cache_options);
  WarmStreams::Options warm_options;
  warm_options.audio_available = options_.audio_available;
  warm_options.settings = options_.settings;
  warm_options.cache = cache_.get();
  warm_ = std::make_shared<WarmStreams>(backend_, warm_options);
  auto services = std::make_shared<AudioServices>();
  services->backend = backend_;
  services->warm = warm_;
  services->settings = options_.settings;
  services->reader = options_.reader;
  services->video_samplerate = options_.video_samplerate;
  services->audio_available = options_.audio_available;
  services_ = std::move(services);
}

AudioEngine::AudioEngine(std::shared_ptr<AudioBackend> backend) : AudioEngine(std::move(backend), Options{}) {}

AudioEngine::~AudioEngine() { shutdown(); }

// Returns a shared owner, so the caller can go on using the player after the lock is released,
// even if another thread removes it from the list meanwhile. Null when the id has no entry.
std::shared_ptr<AudioPlayer> AudioEngine::player(const std::string& cue_id) const {
  std::lock_guard lock(mutex_);
  for (const auto& [id, player] : players_) {
    if (id == cue_id) return player;
  }
  return nullptr;
}

// The counters belong to the services that all players share, so this is a total over the engine's
// runs, not one cue's figure.
std::uint64_t AudioEngine::underruns() const { return services_->counters->underruns.load(); }

void AudioEngine::play(const CuePtr& cue, const CueSnapshot& saved, FinishCallback on_finish, DurationCallback) {
  if (!cue || !saved) return;
  const std::string& id = saved->id;
  stop(id, 0.0);
  DecodedAudioPtr cached;
  // A null result here, for an empty path or a file not in the cache, leaves the decoding to the
  // player's set-up thread.
  if (const auto* media = dynamic_cast<const MediaFileFields*>(saved.get()); media && !media->file_path.empty()) {
    cached = cache_->_get_cached(media->file_path);
  }
  AudioPlayer::Options player_options;
  player_options.on_finish = std::move(on_finish);
  player_options.preloaded = std::move(cached);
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
  player->start();
}

// The entry leaves players_ before the fade starts, so pause, seek and levels no longer reach a
// fading run, and a new play of the same id starts beside it instead of cutting it. An unknown id
// does nothing.
void AudioEngine::stop(const std::string& cue_id, double fade) {
  std::shared_ptr<AudioPlayer> player;
  {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(players_.begin(), players_.end(), [&](const auto& entry) { return entry.first == cue_id; });
    if (it == players_.end()) return;
    player = std::move(it->second);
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

// Ids come in the order of their last play: with A and B playing, playing A again gives B, A. A
// run that ended by itself stays listed until it is stopped or replayed.
std::vector<std::string> AudioEngine::player_ids() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> ids;
  for (const auto& [id, player] : players_) ids.push_back(id);
  return ids;
}

void AudioEngine::shutdown() {
  stop_all(0.0);
  warm_->close_all();
  std::vector<std::shared_ptr<AudioPlayer>> players;
  {
    std::lock_guard lock(mutex_);
    players.swap(retired_);
  }
  // One deadline serves the whole list: with a bound of 2 s, if the first player takes 1.5 s the
  // others share 0.5 s. Past it, each is still asked once with a zero wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(options_.join_bound);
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
    // Running players are moved to the front and ended ones to the back, which is then cut off.
    // The joins happen after the lock is released, as each may take up to 0.5 s.
    auto it = std::partition(retired_.begin(), retired_.end(), [](const auto& p) { return !p->finished(); });
    ended.assign(std::make_move_iterator(it), std::make_move_iterator(retired_.end()));
    retired_.erase(it, retired_.end());
  }
  for (auto& player : ended) player->join_for(0.5);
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
  // The live rate is passed explicitly because update_mix without one returns to the saved rate: a
  // cue saved at 1.0 and now running at 1.5 would drop back at the first fader move.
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
  if (!backend_ || !backend_->available()) return;
  cache_->preload(file_path);
}

}  // namespace tvx
