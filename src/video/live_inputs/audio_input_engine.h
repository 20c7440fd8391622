// Live audio input cues: a sound-card input or the sound of a network video source,
// played through the cue's routing by a LiveAudioPlayer, with its master level and
// faders changed live. The engine keeps one player per cue id; each player sets its
// source up and ends on the GUI thread (through the dispatcher), once.
//
// A sound-card input is captured on its device's thread into a ring made before the
// stream starts; the callback only copies into it and wakes the player's feeder
// thread, which hands the blocks on to the LiveAudioPlayer (whose first block opens
// the outputs and may allocate and lock). The network video sound comes on the GUI
// thread and goes to the LiveAudioPlayer as it is.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contract/engine_contract.h"
#include "core/models/cue.h"
#include "core/models/ordered_map.h"
#include "core/settings.h"
#include "video/player/cue_player.h"

namespace tvx {

struct AudioServices;
class LiveAudioPlayer;
class SoundInputs;

// The sound of one network video source, received alone (audio-only bandwidth).
class NdiSoundSource {
 public:
  using OnError = std::function<void(const std::string& message)>;
  // A block of frames × channels interleaved 32-bit floats, valid during the call.
  using OnAudio = std::function<void(const float* block, std::size_t frames, int channels, int samplerate)>;
  virtual ~NdiSoundSource();
  // GUI thread, once: connects in the background and returns at once; both callbacks
  // come on the GUI thread. Throws what the receiver's start throws.
  virtual void start(OnError on_error, OnAudio on_audio) = 0;
  // GUI thread, any number of times: nothing is called back afterwards.
  virtual void stop() = 0;
};

struct AudioInputServices {
  // Runs the callable on the GUI thread (at once when called there).
  CallInMain call_in_main;
  std::shared_ptr<const AudioServices> audio;  // the audio engine's, for the LiveAudioPlayer
  SettingsProvider settings;                   // empty: the published machine settings
  std::shared_ptr<SoundInputs> inputs;         // empty: no sound-card input
  std::function<bool()> ndi_available;         // empty: network video is unavailable
  std::function<std::shared_ptr<NdiSoundSource>(const std::string& source_name)> make_ndi_source;
};

// The program's: the machine's sound inputs, and the network video receiver in
// audio-only mode.
AudioInputServices default_audio_input_services(CallInMain call_in_main, std::shared_ptr<const AudioServices> audio);

// Frames per capture buffer, and the rate of a device that gives none.
inline constexpr std::size_t CAPTURE_BLOCK_FRAMES = 512;
inline constexpr int CAPTURE_DEFAULT_RATE = 48000;

// The configured live audio input with this id (the first in the list), or none.
std::optional<AudioInputDef> _resolve_audio_input_def(const std::string& input_id,
                                                      const SettingsProvider& settings = {});
// (position, maximum input channels) of the first device with an input channel whose
// name is exactly `device_name`; none when nothing matches or the list cannot be read.
std::optional<std::pair<int, int>> resolve_input_device(const std::string& device_name, SoundInputs& inputs);

class InAudioPlayer;

class InAudioEngine final : public LiveInputEngineContract {
 public:
  explicit InAudioEngine(AudioInputServices services);
  ~InAudioEngine() override;
  InAudioEngine(const InAudioEngine&) = delete;
  InAudioEngine& operator=(const InAudioEngine&) = delete;

  // Any thread, returns at once: stops the cue's earlier player (it ends with "done"),
  // then starts a new one. on_finish(cue) runs once, on the GUI thread, after the
  // cue's status is written. on_duration is not used.
  void play(const CuePtr& cue, const CueSnapshot& saved, FinishCallback on_finish,
            DurationCallback on_duration = {}) override;
  // Any thread: the player leaves the registry at once and ends on the GUI thread.
  void stop(const std::string& cue_id, double fade = 0.0) override;
  void stop_all(double fade = 0.0) override;
  std::vector<std::string> player_ids() const override;
  void shutdown() override { stop_all(); }
  // Any thread: new levels for the playing cue; ignored without a player or before
  // its set-up has run.
  void update_audio_mix(const std::string& cue_id, double volume_db, const OrderedMap<double>& faders) override;

  // The cue's player, or null.
  std::shared_ptr<InAudioPlayer> player(const std::string& cue_id) const;

 private:
  const std::shared_ptr<const AudioInputServices> services_;
  CuePlayerRegistry _players{"[InAudioEngine]"};
};

// One run of one live audio input cue; never reused. The base runs the set-up and the
// one finish on the GUI thread and calls the finish callback once.
class InAudioPlayer final : public CuePlayer {
 public:
  // Stores its arguments; opens nothing.
  InAudioPlayer(CuePtr cue, CueSnapshot saved, std::shared_ptr<const AudioInputServices> services,
                FinishCallback on_finish);
  ~InAudioPlayer() override;

  // Any thread: the cue's routing output, once the set-up has made it and until the end.
  std::shared_ptr<LiveAudioPlayer> live_audio() const;

 protected:
  void setup_steps() override;
  void release() noexcept override;

 private:
  // GUI thread.
  void _open_device(const AudioInputDef& def);
  void _open_ndi(const AudioInputDef& def);
  void _on_audio(const float* block, std::size_t frames, int channels, int samplerate);
  void _on_source_error(const std::string& message);
  void _teardown() noexcept;

  const std::shared_ptr<const AudioInputServices> services_;
  struct State;
  const std::unique_ptr<State> state_;
};

}  // namespace tvx
