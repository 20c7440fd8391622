/*
 * Plays a live audio input by feeding blocks from a sound device or an NDI source to a
 * LiveAudioPlayer. The set-up finds the input in the settings, makes the output player, then opens
 * the source; the teardown stops the source first and the output last. Device blocks pass through
 * a CaptureFeed, while NDI blocks go through the cue's player object. A source failure ends the
 * cue with ERROR. The engine keeps the players in a registry by cue id and passes stops and level
 * changes on to them.
 */
#include "video/live_inputs/audio_input_engine.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <stdexcept>

#include <spdlog/spdlog.h>

#include "audio/players/audio_player.h"
#include "audio/players/live_audio_player.h"
#include "audio/backends/sound_inputs.h"
#include "core/models/cue_media.h"
#include "video/live_inputs/capture_feed.h"
#include "video/live_inputs/ndi_receiver.h"

namespace tvx {

namespace {

constexpr const char* LOG_PREFIX = "[InAudioEngine] ";

// Leaves the set-up steps with a message that says what is missing. _open_device also turns a
// SoundInputError into one.
class SetupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::shared_ptr<const SettingsValues> read_settings(const SettingsProvider& settings) {
  return settings ? settings() : Settings::get().published();
}

}  // namespace

NdiSoundSource::~NdiSoundSource() = default;

// Returns a copy, so the definition stays valid when the settings are published anew. Null entries
// are skipped, and an exception while reading counts as no match.
std::optional<AudioInputDef> _resolve_audio_input_def(const std::string& input_id, const SettingsProvider& settings) {
  try {
    const auto values = read_settings(settings);
    if (!values) return std::nullopt;
    for (const auto& def : values->audio_inputs) {
      if (def && def->id == input_id) return *def;
    }
  } catch (...) {
  }
  return std::nullopt;
}

std::optional<std::pair<int, int>> resolve_input_device(const std::string& device_name, SoundInputs& inputs) {
  try {
    const auto devices = inputs.devices();
    for (std::size_t i = 0; i < devices.size(); ++i) {
      // Entries without input channels are passed over, so when an output and an input share a
      // name the input is found: with "Card" at 0 (no inputs) and at 1 (2 inputs), the result is
      // {1, 2}. The position counts the skipped entries too, since it becomes the stream's device
      // number.
      if (devices[i].max_input_channels > 0 && devices[i].name == device_name) {
        return std::pair{static_cast<int>(i), devices[i].max_input_channels};
      }
    }
  } catch (...) {
  }
  return std::nullopt;
}

namespace {

// The receiver of one network source, sound only.
class ReceiverSound final : public NdiSoundSource {
 public:
  ReceiverSound(std::string source_name, CallInMain call_in_main)
      : receiver_(std::make_shared<NDIReceiverSource>(std::move(source_name), true, std::move(call_in_main))) {}

  void start(OnError on_error, OnAudio on_audio) override {
    receiver_->start({}, std::move(on_error), [on_audio = std::move(on_audio)](const NdiAudioBlock& block, int rate) {
      // The consumer reads frames × channels floats from a bare pointer, so a block holding fewer
      // is dropped: 480 stereo frames need 960 samples. Negative counts become 0 before the
      // unsigned conversion, where they would turn into huge sizes.
      const auto wanted = static_cast<std::size_t>(std::max(block.frames, 0)) * static_cast<std::size_t>(std::max(block.channels, 0));
      if (wanted == 0 || block.samples.size() < wanted) return;
      on_audio(block.samples.data(), static_cast<std::size_t>(block.frames), block.channels, rate);
    });
  }
  void stop() override { receiver_->stop(); }

 private:
  const std::shared_ptr<NDIReceiverSource> receiver_;
};

}  // namespace

AudioInputServices default_audio_input_services(CallInMain call_in_main, std::shared_ptr<const AudioServices> audio) {
  AudioInputServices services;
  // Copied, not moved: the NDI factory below captures it as well. The settings provider is left
  // empty, which makes read_settings use the published values.
  services.call_in_main = call_in_main;
  services.audio = std::move(audio);
  services.inputs = system_sound_inputs();
  services.ndi_available = [] { return ndi_available(); };
  services.make_ndi_source = [call_in_main](const std::string& name) -> std::shared_ptr<NdiSoundSource> {
    return std::make_shared<ReceiverSound>(name, call_in_main);
  };
  return services;
}

// What the player opens, written on the GUI thread.
struct InAudioPlayer::State {
  // Atomic because level changes read it from any thread while the GUI thread sets and clears it.
  std::atomic<std::shared_ptr<LiveAudioPlayer>> live_audio;
  std::unique_ptr<InputStream> in_stream;
  std::shared_ptr<NdiSoundSource> ndi;
  std::shared_ptr<CaptureFeed> feed;
  std::atomic<bool> closing{false};  // set as the finish begins
};

// ---- The player ----

InAudioPlayer::InAudioPlayer(CuePtr cue, CueSnapshot saved, std::shared_ptr<const AudioInputServices> services,
                             FinishCallback on_finish)
    : CuePlayer(std::move(cue), std::move(saved), "[InAudioEngine]", {services->call_in_main, {}},
                std::move(on_finish), false),
      services_(std::move(services)),
      state_(std::make_unique<State>()) {}

// A player dropped before its finish (the program quitting) closes what it opened.
InAudioPlayer::~InAudioPlayer() { _teardown(); }

std::shared_ptr<LiveAudioPlayer> InAudioPlayer::live_audio() const { return state_->live_audio.load(); }

void InAudioPlayer::setup_steps() {
  const auto* saved_cue = dynamic_cast<const InAudioCue*>(saved().get());
  const std::string input_id = saved_cue ? saved_cue->input_id : std::string();
  const auto def = _resolve_audio_input_def(input_id, services_->settings);
  if (!def) throw SetupError("Aucune entrée audio configurée pour cette cue (Préférences > Audio > Entrées)");
  // Opens no output before its first block.
  state_->live_audio.store(std::make_shared<LiveAudioPlayer>(saved(), services_->audio));
  // The output player is already stored at this point, because the device's feed captures it and
  // NDI blocks look it up.
  if (def->source_type == "device") {
    _open_device(*def);
  } else if (def->source_type == "ndi") {
    _open_ndi(*def);
  } else {
    throw SetupError("Type de source non pris en charge : " + def->source_type);
  }
  // Reached only when the source has opened; a failure above throws past it.
  cue()->status = CueStatus::PLAYING;
  arm_hold_timer(saved_cue ? saved_cue->hold_time : 0.0);
}

void InAudioPlayer::release() noexcept {
  // Set before the teardown, so an NDI block that arrives while things are being closed is ignored
  // by _on_audio.
  state_->closing.store(true);
  _teardown();
}

void InAudioPlayer::_open_device(const AudioInputDef& def) {
  if (!services_->inputs) throw SetupError("Périphérique d'entrée introuvable : " + def.name);
  SoundInputs& inputs = *services_->inputs;
  const auto device = resolve_input_device(def.device_name, inputs);
  if (!device) throw SetupError("Périphérique d'entrée introuvable : " + def.name);
  // A configured 0 means 2 channels, and the device's own count is the ceiling: 8 wanted on a
  // stereo input gives 2, and 0 on a mono input gives 1. The lower bound of 1 covers a negative
  // setting.
  const int wanted = def.channels == 0 ? 2 : def.channels;
  const int channels = std::max(1, std::min(wanted, device->second));
  SoundInputInfo info;
  try {
    // The list is read a second time and may have become shorter since the name was looked up,
    // hence the bounds check before indexing.
    const auto devices = inputs.devices();
    if (device->first >= static_cast<int>(devices.size())) throw SoundInputError("Périphérique introuvable");
    info = devices[static_cast<std::size_t>(device->first)];
  } catch (const SoundInputError& e) {
    throw SetupError(e.what());
  }
  const double rate = info.default_sample_rate;
  // The range is tested before the conversion, as casting NaN or a huge double to int is
  // undefined. 44100.0 stays 44100, while 0 or NaN gives 48000.
  const int samplerate = rate >= 1.0 && rate < 1e7 ? static_cast<int>(rate) : CAPTURE_DEFAULT_RATE;
  // The ring and its feeder exist before the stream can call back. A server that goes
  // away ends the cue in error on the GUI thread, as it ends the output cues.
  std::weak_ptr<InAudioPlayer> weak = std::static_pointer_cast<InAudioPlayer>(shared_from_this());
  // The block callback holds the LiveAudioPlayer itself and not this player, so feeding sound
  // never extends the player's life.
  state_->feed = std::make_shared<CaptureFeed>(
      channels, CAPTURE_BLOCK_FRAMES,
      [live = state_->live_audio.load(), channels, samplerate](const float* block, std::size_t frames) {
        live->push(block, frames, channels, samplerate);
      },
      [weak, call_in_main = services_->call_in_main](const std::string& why) {
        // The weak pointer is locked only once on the GUI thread, so if that lock ends up as the
        // last reference, the player is destroyed there.
        call_in_main([weak, why] {
          if (auto self = weak.lock()) self->_on_source_error(why);
        });
      });
  state_->feed->start();
  InputStreamConfig config;
  // Channels, rate and block size must be the ones the feed was built with, since it passes them
  // on with the captured samples.
  config.device = device->first;
  config.channels = channels;
  config.sample_rate = samplerate;
  config.block_frames = CAPTURE_BLOCK_FRAMES;
  config.suggested_latency = info.default_low_input_latency;
  try {
    // Stored before it is started, so a stream whose start throws is still closed by the teardown.
    state_->in_stream = inputs.open(config, state_->feed);
    state_->in_stream->start();
  } catch (const SoundInputError& e) {
    throw SetupError(e.what());
  }
}

void InAudioPlayer::_open_ndi(const AudioInputDef& def) {
  // The two functions are tested before the call, as calling an empty std::function throws
  // bad_function_call.
  if (!services_->ndi_available || !services_->make_ndi_source || !services_->ndi_available()) {
    throw SetupError("Réception NDI indisponible sur cette machine (bibliothèque NDI absente)");
  }
  if (def.ndi_source.empty()) throw SetupError("Aucune source NDI choisie pour l'entrée : " + def.name);
  // Kept in the state before start, so the teardown stops it even if start throws.
  state_->ndi = services_->make_ndi_source(def.ndi_source);
  if (!state_->ndi) throw SetupError("Réception NDI indisponible sur cette machine (bibliothèque NDI absente)");
  // The source's callbacks hold the player weakly: the player owns the source.
  std::weak_ptr<InAudioPlayer> weak = std::static_pointer_cast<InAudioPlayer>(shared_from_this());
  state_->ndi->start(
      [weak](const std::string& message) {
        if (auto self = weak.lock()) self->_on_source_error(message);
      },
      [weak](const float* block, std::size_t frames, int channels, int samplerate) {
        if (auto self = weak.lock()) self->_on_audio(block, frames, channels, samplerate);
      });
}

void InAudioPlayer::_on_audio(const float* block, std::size_t frames, int channels, int samplerate) {
  if (state_->closing.load()) return;
  // The local reference keeps the output alive for the whole push, even if the state lets go of it
  // meanwhile.
  if (auto live = state_->live_audio.load()) live->push(block, frames, channels, samplerate);
}

void InAudioPlayer::_on_source_error(const std::string& message) {
  spdlog::info("{}erreur source : {}", LOG_PREFIX, message);
  _finish(CueStatus::ERROR);
}

// Runs from release and again from the destructor. Each member is exchanged for null before it is
// stopped, so the second pass finds nothing to do.
void InAudioPlayer::_teardown() noexcept {
  // Sources before the output they feed: a stopped stream calls back no more.
  if (auto stream = std::exchange(state_->in_stream, nullptr)) {
    try {
      stream->stop();
    } catch (...) {
    }
    stream->close();  // also when the stop failed: the device is released
  }
  // Stopped after the stream, whose callback writes into it.
  if (auto feed = std::exchange(state_->feed, nullptr)) feed->stop();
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

// ---- The engine ----

InAudioEngine::InAudioEngine(AudioInputServices services)
    : services_(std::make_shared<const AudioInputServices>(std::move(services))) {}

InAudioEngine::~InAudioEngine() { stop_all(); }

void InAudioEngine::play(const CuePtr& cue, const CueSnapshot& saved, FinishCallback on_finish, DurationCallback) {
  // The player must get the callback the registry hands back, not on_finish itself, which has been
  // given to the registry.
  _players.play(cue->id, std::move(on_finish), [&](FinishCallback wrapped) {
    return std::make_shared<InAudioPlayer>(cue, saved, services_, std::move(wrapped));
  });
}

// The fade time is ignored: the player is stopped without a ramp.
void InAudioEngine::stop(const std::string& cue_id, double) { _players.stop(cue_id); }

void InAudioEngine::stop_all(double) { _players.stop_all(); }

std::vector<std::string> InAudioEngine::player_ids() const { return _players.ids(); }

std::shared_ptr<InAudioPlayer> InAudioEngine::player(const std::string& cue_id) const {
  return _players.find_as<InAudioPlayer>(cue_id);
}

void InAudioEngine::update_audio_mix(const std::string& cue_id, double volume_db, const OrderedMap<double>& faders) {
  if (auto p = player(cue_id)) {
    // Both shared pointers are held during the call, so a player ending on the GUI thread cannot
    // destroy the output under it.
    if (auto live = p->live_audio()) live->update_mix(volume_db, faders);
  }
}

}  // namespace tvx
