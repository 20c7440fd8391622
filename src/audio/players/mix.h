// What every output stream of a playing cue shares: the run's flags and progress, the
// live mix fields the control side replaces while the stream plays, the effect
// memories of its channels, and the mixing of one block of source frames into the
// device's channels (fader, cue master, console gains, per-frame gains, effect, meters).
//
// Threads: control threads (GUI, fades, the player's set-up jobs) replace the live
// fields and prepare effect memories; the device's audio thread reads them once per
// block without a lock and mixes without allocating, locking, logging or throwing.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "audio/effects/audio_effects.h"
#include "audio/backends/backend.h"
#include "audio/players/routing.h"
#include "audio/effects/seq_value.h"
#include "audio/backends/voice.h"
#include "core/models/cue.h"
#include "core/models/enveloppe_volume.h"

namespace tvx {

class ConsoleState;

// Shared by every stream player of one run of a cue (and, for a video's soundtrack,
// by the video player): set `stop` and every stream ramps out and ends; `pause` ramps
// them all out and holds their positions. Progress is written by the render threads.
struct RunFlags {
  std::atomic<bool> stop{false};
  std::atomic<bool> pause{false};
  std::atomic<double> progress{0.0};  // fraction played, 0..1
  std::atomic<int> loops{0};          // passes completed
};

// Counters of one engine, raised by its device callbacks.
struct AudioCounters {
  // Device blocks that found less pre-mixed or decoded sound than they needed,
  // before the end of the material (heard as a gap).
  std::atomic<std::uint64_t> underruns{0};
};

inline constexpr std::size_t MAX_ROUTED_CHANNELS = 64;

// A stream's routing as its render thread reads it: per fed physical channel (in the
// configuration's order) its patch key and the cue's linear gain on it.
struct StreamRouting {
  struct Entry {
    std::int32_t phy = 0;        // physical channel, from 1
    std::int32_t patch_key = 0;  // console channel (the patch channel, else phy itself)
    float gain = 0.0f;           // the cue's fader gain on it
  };
  std::array<Entry, MAX_ROUTED_CHANNELS> entries{};
  std::uint32_t count = 0;

  // Channels below 1 are skipped; past MAX_ROUTED_CHANNELS entries are dropped.
  static StreamRouting from(const RoutingConfig& config);
};

// A playback rate as the streams take it: a rate that is not a positive finite number
// plays at 1.0.
double live_rate(double rate) noexcept;

// The live fields of one stream player ("_master", "_ch_vol" with its patch map,
// "_rate"): replaced whole by control threads, read once per block by the render thread.
class StreamLive {
 public:
  StreamLive(const RoutingConfig& config, double master_lin, double rate);

  void set_master(double master_lin) noexcept { master_.store(static_cast<float>(master_lin)); }
  float master() const noexcept { return master_.load(); }
  void set_rate(double rate) noexcept { rate_.store(live_rate(rate)); }
  double rate() const noexcept { return rate_.load(); }
  // Control threads: the new gains (and patch channels) of this stream's device.
  void set_routing(const RoutingConfig& config) { routing_.publish(StreamRouting::from(config)); }
  StreamRouting routing() const { return routing_.get(); }
  bool read_routing(StreamRouting& out) const noexcept { return routing_.read(out); }
  // Render thread: copies the routing only when it changed since `seen` (SeqValue::read_changed).
  bool read_routing_changed(StreamRouting& out, std::uint64_t& seen) const noexcept {
    return routing_.read_changed(out, seen);
  }

 private:
  std::atomic<float> master_;
  std::atomic<double> rate_;
  SeqValue<StreamRouting> routing_;
};

// The effect memories of one stream, one per patch key, built off the audio thread.
// When the keys a stream feeds change, a control thread builds a set holding every
// key and publishes it; a replaced set lives until the stream dies, so the render
// thread never frees one.
class EffectStates {
 public:
  explicit EffectStates(int samplerate) : samplerate_(samplerate) {}
  EffectStates(const EffectStates&) = delete;
  EffectStates& operator=(const EffectStates&) = delete;

  int samplerate() const { return samplerate_; }
  // Control threads: every key of `keys` gets a state (allocates when one lacks).
  void ensure(std::span<const int> keys);
  void ensure(const StreamRouting& routing);
  // Render thread: the key's state, or null when none was prepared.
  audio_effects::ChannelState* find(int patch_key) noexcept {
    audio_effects::ChannelStates* set = current_.load(std::memory_order_acquire);
    return set ? set->find(patch_key) : nullptr;
  }

 private:
  const int samplerate_;
  std::mutex mutex_;
  std::vector<int> keys_;
  std::vector<std::unique_ptr<audio_effects::ChannelStates>> sets_;
  std::atomic<audio_effects::ChannelStates*> current_{nullptr};
};

// Mixes blocks of source frames into a device's channels for one stream. Allocated
// at set-up for the largest block it will mix; then used by one render thread only.
class BlockMixer {
 public:
  BlockMixer(int n_out, std::size_t max_frames);

  int n_out() const { return n_out_; }
  std::size_t max_frames() const { return mono_.size(); }

  // Once per block, before mix: takes the live fields, the effect settings and the
  // console gains. `effect` may be null (no effect, the live sources).
  void begin(const StreamLive& live, audio_effects::EffectControl* effect, const ConsoleState& console) noexcept;

  // Adds `frames` (at most max_frames) source frames into `out` (frames × n_out,
  // interleaved). Source rows are `src_ch` floats apart. Per routed physical channel:
  // source column min(phy, src_ch) - 1 times the cue's fader, the cue's master and the
  // console master and channel gains (moving from the previous block's values to this
  // block's across the first mix after begin), times `frame_gains` per frame (null:
  // none), through the effect, added into column min(phy, n_out) - 1; the console
  // meter of the patch key is raised to the result's peak. Nothing is clipped.
  void mix(const float* src, int src_ch, std::size_t frames, const float* frame_gains, float* out,
           EffectStates* states, ConsoleState& console) noexcept;

 private:
  const int n_out_;
  std::vector<float> mono_;
  StreamRouting routing_{};
  const StreamLive* routing_of_ = nullptr;  // whose routing routing_ holds, at sequence routing_seen_
  std::uint64_t routing_seen_ = SeqValue<StreamRouting>::UNREAD;
  std::array<float, MAX_ROUTED_CHANNELS> target_{};
  std::array<float, MAX_ROUTED_CHANNELS> previous_{};
  std::array<std::int32_t, MAX_ROUTED_CHANNELS> previous_phy_{};
  bool ramp_pending_ = false;
  audio_effects::EffectSettings fx_{};
  audio_effects::EffectControl* effect_ = nullptr;
  std::uint64_t effect_seen_ = SeqValue<audio_effects::EffectSettings>::UNREAD;
};

// A short gain ramp that keeps a pause, a resume, a seek and a hard stop from
// clicking: the voice's gain goes to 0 or back to 1 along a raised cosine of
// RAMP_SECONDS, frame by frame. Audio thread only; never allocates.
class Declick {
 public:
  static constexpr double RAMP_SECONDS = 0.005;

  explicit Declick(int samplerate) noexcept;

  // Where the gain heads from now on: 1.0 (sound) or 0.0 (silence). A voice that has
  // made no sound yet goes either way at once: there is nothing to ramp from.
  void aim(bool sound) noexcept;
  // At 0.0 and heading there: nothing sounds.
  bool silent() const noexcept { return !up_ && phase_ == 0; }
  // Heading to 0.0 and not there yet.
  bool falling() const noexcept { return !up_ && phase_ > 0; }
  // Frames until a falling gain reaches 0.0.
  std::size_t frames_to_silence() const noexcept { return up_ ? 0 : phase_; }
  // Multiplies `frames` frames of `buf` (`channels` wide) by the ramp's gains and
  // moves the ramp on by as many frames (a null buffer only moves it on).
  void apply(float* buf, std::size_t frames, int channels) noexcept;
  std::size_t length() const noexcept { return length_; }

 private:
  float gain() const noexcept;

  const std::size_t length_;
  std::size_t phase_;  // 0 (silence) .. length_ (full gain)
  bool up_ = true;
  bool sounded_ = false;
};

// What every voice of one run of a cue is made with, whatever feeds it.
struct CueStreamParams {
  RoutingConfig config;
  double master_lin = 1.0;
  double rate = 1.0;  // not a positive number: 1.0
  bool loop = false;
  int loop_count = 0;  // passes in all when looping; 0 or less: without end
  std::shared_ptr<RunFlags> run;
  std::shared_ptr<audio_effects::EffectControl> effect;  // may be null
  SourceEnveloppe::Source env;
  std::shared_ptr<AudioCounters> counters;  // may be null
  // The cue whose progress and passes the audio thread copies while `current` holds
  // (null: nobody's, as for a video's soundtrack).
  CuePtr progress_cue;
  std::shared_ptr<const std::atomic<bool>> current;
};

// One output device of a playing cue, whatever feeds it (a file held in memory, or a
// video's sound decoded while it plays): a voice in that device's mix, at the
// device's rate. Made and driven by the cue's AudioPlayer.
class CueStream : public Voice {
 public:
  CueStream(const CueStreamParams& params, int samplerate);
  CueStream(const CueStream&) = delete;
  CueStream& operator=(const CueStream&) = delete;

  // Control threads: moves playback to `t_seconds` of source-file time.
  virtual void seek(double t_seconds) = 0;
  // Control threads: the voice falls 60 dB over `seconds` (a straight line in dB,
  // frame by frame on the audio thread), then ends. A second call changes nothing.
  void fade_out(double seconds) noexcept;
  bool fading() const noexcept { return fade_frames_.load() > 0; }

  std::optional<int> device() const { return device_; }
  int total_ch() const { return total_ch_; }
  int samplerate() const { return samplerate_; }
  StreamLive& live() { return live_; }
  const StreamLive& live() const { return live_; }
  // Control threads: effect memories for every channel the stream feeds now.
  void prepare_effect() { effects_.ensure(live_.routing()); }

 protected:
  // Audio thread: applies the stop fade to `frames` frames of `src` (total_ch_ wide)
  // and adds them into the block from frame `at`; true once the fade has ended (the
  // voice ends with this block).
  bool add_into(float* src, std::size_t frames, const VoiceBlock& block, std::size_t at) noexcept;
  // Audio thread: a paused voice lets its fade run on in silence; true once it has ended.
  bool fade_in_silence(std::size_t frames) noexcept;
  // Audio thread: copies the run's progress and passes into the cue while this run is its current one.
  void publish_progress() const noexcept;

  const std::optional<int> device_;
  const int total_ch_;
  const int samplerate_;
  const std::shared_ptr<RunFlags> run_;
  StreamLive live_;
  EffectStates effects_;
  Declick declick_;  // audio thread only

 private:
  bool fade_step(float* buf, std::size_t frames) noexcept;

  const CuePtr progress_cue_;
  const std::shared_ptr<const std::atomic<bool>> current_;
  std::atomic<std::uint64_t> fade_frames_{0};  // set once by fade_out
  // Audio thread only.
  std::uint64_t fade_left_ = 0;
  double fade_gain_ = 1.0;
  double fade_step_ = 1.0;
  bool fade_started_ = false;
};

}  // namespace tvx
