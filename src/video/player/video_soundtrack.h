// The sound of a video or stream cue: the audio engine's own cue player (AudioPlayer
// as a soundtrack), fed the video's snapshot, so the sound goes through the cue's
// routing, faders, console gains, meters, effect and envelope like an audio cue. A
// video's file and a stream's address are decoded while they play; other files are
// read whole first.
//
// The picture and the sound share the player's two flags. The audio player keeps
// flags of its own (its voices read them every block): the player's flags set them
// within the call that changes them, so a pause, a resume or a cut stop reaches the
// sound at once, and a pause given before the set-up holds after it. The sound honours
// the cue's end time and loops by itself; each picture loop seeks it back to the start
// so that every pass starts together.
//
// Threads: start on the GUI thread at set-up; seek, fade_stop, update_mix, update_rate,
// update_effect, levels and state on any thread. The hook has no thread of its own.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "audio/players/audio_player.h"
#include "contract/engine_contract.h"
#include "video/player/soundtrack_hook.h"

namespace tvx {

// The snapshot the soundtrack plays: the video's own, starting at `from_seconds` of the
// file, with a missing or zero speed read as 1.0. Null when `saved` is no video cue.
CueSnapshot video_audio_cue(const CueSnapshot& saved, double from_seconds);

class VideoSoundtrackHook final : public SoundtrackHook {
 public:
  // `services`: the audio engine's (null: no sound; the picture plays alone).
  explicit VideoSoundtrackHook(std::shared_ptr<const AudioServices> services);
  ~VideoSoundtrackHook() override;
  VideoSoundtrackHook(const VideoSoundtrackHook&) = delete;
  VideoSoundtrackHook& operator=(const VideoSoundtrackHook&) = delete;

  // GUI thread; once. Logs "[VideoEngine] Audio player error: " and leaves no sound on failure.
  void start(const CuePtr& cue, const CueSnapshot& saved, std::shared_ptr<PlayerFlags> flags,
             double from_seconds) override;
  void seek(double t_seconds) override;
  void fade_stop(double seconds) override;
  // Made with the hook; gone when the sound could not start or has ended.
  std::shared_ptr<const SoundtrackPosition> position() const override;
  void set_on_lost(std::function<void()> on_lost) override;

  // Live mix: levels only, the effect and the speed stay.
  void update_mix(double master_db, const OrderedMap<double>& faders);
  void update_rate(double rate);
  // Live effect: the levels and the speed stay.
  void update_effect(const EffectChoice& effect);
  // What the sound plays with now; nullopt before it started, or without sound.
  std::optional<MixLevels> levels() const;
  // STARTING until every voice is in its mix, RUNNING then, NONE when there is no sound
  // (none could start, the media has none, or it has ended).
  Soundtrack state() const;

  // Tests: the audio player, null before start or without sound.
  std::shared_ptr<AudioPlayer> audio_player() const;

 private:
  const std::shared_ptr<const AudioServices> services_;
  mutable std::mutex mutex_;  // player_ once set
  std::shared_ptr<AudioPlayer> player_;
  const std::shared_ptr<SoundtrackPosition> position_ = std::make_shared<SoundtrackPosition>();
  std::function<void()> on_lost_;  // set before start
  std::atomic<bool> started_{false};
  std::atomic<bool> failed_{false};
};

}  // namespace tvx
