#include "video/player/video_soundtrack.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include <spdlog/spdlog.h>

#include "audio/players/mix.h"
#include "core/models/cue_media.h"

namespace tvx {

CueSnapshot video_audio_cue(const CueSnapshot& saved, double from_seconds) {
  if (!dynamic_cast<const VideoCue*>(saved.get())) return nullptr;
  // A fresh copy that nothing else holds: changing it is changing our own object.
  CueSnapshot copy = saved->snapshot();
  auto& video = const_cast<VideoCue&>(dynamic_cast<const VideoCue&>(*copy));
  video.start_time = std::max(0.0, from_seconds);
  if (!(video.playback_rate > 0.0)) video.playback_rate = 1.0;
  return copy;
}

VideoSoundtrackHook::VideoSoundtrackHook(std::shared_ptr<const AudioServices> services) : services_(std::move(services)) {}

VideoSoundtrackHook::~VideoSoundtrackHook() = default;

void VideoSoundtrackHook::start(const CuePtr& cue, const CueSnapshot& saved, std::shared_ptr<PlayerFlags> flags,
                            double from_seconds) {
  if (started_.exchange(true)) return;
  const std::shared_ptr<SoundtrackPosition> position = position_;
  try {
    if (!services_) throw std::runtime_error("pas de moteur audio");
    if (!flags) throw std::invalid_argument("pas de drapeaux de lecteur");
    CueSnapshot sound = video_audio_cue(saved, from_seconds);
    if (!sound) throw std::invalid_argument("la cue n'est pas une vidéo");
    AudioPlayer::Options options;
    options.soundtrack = true;  // the cue's status and progress belong to the picture
    options.position = position;
    options.on_output_lost = on_lost_;
    auto player = std::make_shared<AudioPlayer>(cue, std::move(sound), services_, std::move(options));
    {
      std::lock_guard lock(mutex_);
      player_ = player;
    }
    // The audio player clears its flags as it starts: the picture's are handed over
    // after, so that a pause or a stop given before the set-up holds for the sound.
    // Each later change is one store into the sound's flags, on the changing thread.
    player->start();
    flags->follow([weak = std::weak_ptr<AudioPlayer>(player)](bool pause, bool stop) {
      auto sound = weak.lock();
      if (!sound) return;
      if (stop) {
        sound->stop(0.0);
      } else if (pause) {
        sound->pause();
      } else {
        sound->resume();
      }
    });
  } catch (const std::exception& e) {
    failed_.store(true);
    position->set_gone();  // the picture keeps its own clock
    spdlog::info("[VideoEngine] Audio player error: {}", e.what());
    std::lock_guard lock(mutex_);
    player_ = nullptr;
  }
}

std::shared_ptr<const SoundtrackPosition> VideoSoundtrackHook::position() const { return position_; }

void VideoSoundtrackHook::set_on_lost(std::function<void()> on_lost) {
  if (!started_.load()) on_lost_ = std::move(on_lost);
}

void VideoSoundtrackHook::seek(double t_seconds) {
  if (auto player = audio_player()) player->seek(std::max(0.0, t_seconds));
}

void VideoSoundtrackHook::fade_stop(double seconds) {
  if (auto player = audio_player()) player->stop(seconds);
}

void VideoSoundtrackHook::update_mix(double master_db, const OrderedMap<double>& faders) {
  auto player = audio_player();
  if (!player) return;
  const MixLevels now = player->levels();
  player->update_mix(master_db, faders, std::nullopt, now.rate);
}

void VideoSoundtrackHook::update_effect(const EffectChoice& effect) {
  if (auto player = audio_player()) player->update_effect(effect);
}

void VideoSoundtrackHook::update_rate(double rate) {
  if (auto player = audio_player()) player->update_rate(rate > 0.0 ? rate : 1.0);
}

std::optional<MixLevels> VideoSoundtrackHook::levels() const {
  auto player = audio_player();
  if (!player) return std::nullopt;
  return player->levels();
}

Soundtrack VideoSoundtrackHook::state() const {
  // Before the set-up the sound is still to come.
  if (!started_.load()) return Soundtrack::STARTING;
  auto player = audio_player();
  if (!player || player->finished()) return Soundtrack::NONE;
  return player->streams_ready() ? Soundtrack::RUNNING : Soundtrack::STARTING;
}

std::shared_ptr<AudioPlayer> VideoSoundtrackHook::audio_player() const {
  std::lock_guard lock(mutex_);
  return player_;
}

}  // namespace tvx
