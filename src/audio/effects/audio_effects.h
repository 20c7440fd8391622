// Per-channel audio effects of audio cues: the catalogue the inspector builds its
// controls from, the memory each output channel keeps, the live settings of a
// playing cue, and the one entry point the render chains call per channel and block.
//
// Plain C++ (standard library only, and the lock-free SeqValue), so the module
// depends on nothing else of the engine.
//
// How a render chain uses it (the players are built elsewhere):
//   set-up, before the first block (any non-real-time thread):
//     auto control = std::make_shared<EffectControl>(
//         EffectSettings::from_cue(cue.afx_enabled, cue.afx_type, cue.afx_params));
//     ChannelStates states(samplerate, patch_keys);   // every buffer allocated here
//   live change (GUI thread):  control->publish(EffectSettings::from_cue(...));
//   per block (render thread; allocates, locks, logs and throws nothing):
//     control->read(fx_);                              // once per block, fx_ a player member
//     if (fx_.active()) for each fed channel:
//       if (ChannelState* st = states.find(patch_key))
//         if (apply_effect(*st, channel_block, fx_) == EffectOutcome::reset) control->report_reset();
//   progress or control thread, a few times a second:
//     if (control->take_reset_report()) spdlog::warn(control->reset_log_line(cue_id));
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "audio/effects/seq_value.h"
#include "core/models/effect_catalogue.h"

namespace tvx::audio_effects {

// ---- Catalogue --------------------------------------------------------------

// Effect type values, stored in a cue's afx_type and so in show files.
inline constexpr std::string_view NONE = "none";
inline constexpr std::string_view EQ = "eq";
inline constexpr std::string_view EQ16 = "eq16";
inline constexpr std::string_view COMPRESSOR = "compressor";
inline constexpr std::string_view REVERB = "reverb";
inline constexpr std::string_view DELAY = "delay";

// Tuning shared by the processors.
inline constexpr double BASS_FREQ = 150.0;     // Hz, corner of the bass shelf
inline constexpr double TREBLE_FREQ = 4000.0;  // Hz, corner of the treble shelf
inline constexpr std::array<int, 16> EQ16_BANDS{25,   40,   63,   100,  160,   250,   400,   630,
                                                1000, 1600, 2500, 4000, 6300, 10000, 12500, 16000};
inline constexpr double EQ16_Q = 2.0;
inline constexpr double COMP_ATTACK_MS = 5.0;
inline constexpr double COMP_RELEASE_MS = 80.0;
inline constexpr std::array<int, 4> REVERB_COMB_TUNINGS_44K{1557, 1617, 1491, 1422};
inline constexpr std::array<int, 2> REVERB_ALLPASS_TUNINGS_44K{225, 556};
inline constexpr double REVERB_ALLPASS_FEEDBACK = 0.5;
inline constexpr double DELAY_MAX_MS = 2000.0;

// Catalogue rows, in the shape the inspector reads for every effect.
using ParamDef = EffectParamDef;
using EffectDef = tvx::EffectDef;

// The six definitions in the order none, eq, eq16, compressor, reverb, delay.
// Constant; read without a lock by any thread.
extern const std::array<EffectDef, 6> EFFECT_DEFS;

// Selectable types in menu order ("none" is not selectable: afx_enabled switches off).
inline constexpr std::array<std::string_view, 5> EFFECT_ORDER{EQ, EQ16, COMPRESSOR, REVERB, DELAY};

// The definition of a type value, or null when the text is no type.
const EffectDef* find_effect(std::string_view fx_type) noexcept;

// A new map of each parameter key of the type to its default, in row order; empty
// for "none" and for a text that is no type.
std::vector<std::pair<std::string, double>> default_params(std::string_view fx_type);

// ---- Settings of a cue's effect ----------------------------------------------

// Index of EFFECT_DEFS, plus `unknown` for a type text that names no effect.
enum class EffectKind : std::uint8_t { none, eq, eq16, compressor, reverb, delay, unknown };

EffectKind kind_of(std::string_view fx_type) noexcept;

inline constexpr std::size_t MAX_PARAMS = 16;  // the widest effect (eq16)

// A cue's effect as the audio path sees it: the switch folded into the kind, every
// parameter resolved to a number in row order. A small trivially copyable value:
// built off the audio thread, then copied whole (EffectControl).
class EffectSettings {
 public:
  EffectSettings() = default;  // no effect

  // The cue's switch and type with every parameter at its default. A switch that is
  // off gives no effect.
  static EffectSettings of(bool afx_enabled, std::string_view afx_type);

  // The same, then every (key, number) pair of the cue's map (an OrderedMap<double>,
  // a std::map, a vector of pairs) set in turn.
  template <class Map>
  static EffectSettings from_cue(bool afx_enabled, std::string_view afx_type, const Map& afx_params) {
    EffectSettings settings = of(afx_enabled, afx_type);
    for (const auto& [key, value] : afx_params) settings.set(key, static_cast<double>(value));
    return settings;
  }

  // Sets one parameter; a key the type has no row for is ignored. A value that is
  // not a finite number makes the settings invalid: the effect then leaves every
  // block dry and its memory untouched, as a failing effect must.
  void set(std::string_view key, double value) noexcept;

  EffectKind kind() const noexcept { return static_cast<EffectKind>(kind_); }
  bool valid() const noexcept { return valid_ != 0; }
  // True when apply_effect will run a processor.
  bool active() const noexcept;
  // Parameter of row `row` of the type's definition (0.0 past the last row).
  double value(std::size_t row) const noexcept { return row < MAX_PARAMS ? values_[row] : 0.0; }
  // Identity of these values: every change takes a new number, so a channel
  // recomputes its coefficients exactly when its settings changed.
  std::uint64_t generation() const noexcept { return generation_; }

 private:
  void restamp() noexcept;

  std::array<double, MAX_PARAMS> values_{};
  std::uint64_t generation_ = 0;
  std::uint8_t kind_ = static_cast<std::uint8_t>(EffectKind::none);
  std::uint8_t valid_ = 1;
  std::array<std::uint8_t, 6> reserved_{};  // no padding: the value is copied as words
};

// ---- Derived values, recomputed only when a channel's settings change ---------

// Biquad coefficients b0/a0, b1/a0, b2/a0, a1/a0, a2/a0.
using Coeffs = std::array<double, 5>;
// Biquad memory x1, x2, y1, y2.
using BiquadState = std::array<double, 4>;

struct EqTuning {
  bool bass_on = false;  // a gain of 0 dB or a corner at or above half the rate skips the shelf
  bool treble_on = false;
  Coeffs bass{};
  Coeffs treble{};
};

struct Eq16Tuning {
  std::array<bool, 16> on{};  // a gain of 0 dB or a centre at or above 0.45 x the rate skips the band
  std::array<Coeffs, 16> bands{};
};

struct CompressorTuning {
  double threshold_db = -18.0;
  double ratio = 4.0;  // at least 1
  double makeup_lin = 1.0;
  double attack_coef = 0.0;
  double release_coef = 0.0;
  double threshold_lin = 0.0;  // threshold as an amplitude
  double threshold_ln = 0.0;   // and as its natural logarithm
  double slope = 0.0;         // -(1 - 1/ratio): log-gain per log-amplitude above the threshold
};

struct ReverbTuning {
  double feedback = 0.84;
  double damping = 0.5;
  double mix = 0.25;
  double wet_scale = 0.04;  // (1 - feedback) / 4: the comb sum's gain at DC is then 1
};

struct DelayTuning {
  std::size_t delay_samples = 1;
  double feedback = 0.35;
  double mix = 0.3;
};

Coeffs _shelf_coeffs(double fs, double f0, double db_gain, bool is_high) noexcept;
Coeffs _peaking_coeffs(double fs, double f0, double db_gain, double q) noexcept;

// Values the processors use, from settings of their own kind and the channel's rate.
EqTuning eq_tuning(const EffectSettings& settings, int samplerate) noexcept;
Eq16Tuning eq16_tuning(const EffectSettings& settings, int samplerate) noexcept;
CompressorTuning compressor_tuning(const EffectSettings& settings, int samplerate) noexcept;
ReverbTuning reverb_tuning(const EffectSettings& settings) noexcept;
DelayTuning delay_tuning(const EffectSettings& settings, int samplerate) noexcept;

// ---- Channel state ------------------------------------------------------------

struct CombFilter {
  std::vector<float> buf;
  std::size_t idx = 0;
  double filterstore = 0.0;  // memory of the damping filter
};

struct AllpassFilter {
  std::vector<float> buf;
  std::size_t idx = 0;
};

// Lengths at a sample rate: the larger of 1 and tuning x rate / 44100 (truncated),
// and two seconds of samples for the delay line.
std::size_t reverb_buffer_length(int tuning_44k, int samplerate) noexcept;
std::size_t delay_line_length(int samplerate) noexcept;

// The memory of every effect for one output channel of one playing stream. Built
// with all its buffers before playback starts (about 414 kB at 48000 Hz), never on
// the audio thread; then used by the one thread that renders the stream, without a
// lock. Each effect reads and writes only its own fields, so switching effects
// during playback keeps the memories of the others.
class ChannelState {
 public:
  // Throws std::invalid_argument for a rate that is not positive.
  explicit ChannelState(int samplerate);

  // The rate the buffers were sized for; a stream at another rate needs a new state.
  int samplerate() const noexcept { return samplerate_; }

  // Clears every memory (filters, envelope, buffers and positions) as in a new
  // state; allocates nothing.
  void reset() noexcept;

  BiquadState eq_bass_z{};
  BiquadState eq_treble_z{};
  std::array<BiquadState, 16> eq16_z{};
  double comp_env = 0.0;
  std::array<CombFilter, 4> reverb_combs;
  std::array<AllpassFilter, 2> reverb_allpasses;
  std::vector<float> delay_buf;
  std::size_t delay_idx = 0;

  // Values derived from the settings of `generation` (0: none yet), kept so that
  // coefficients are computed once per change and not per block.
  struct Tuned {
    std::uint64_t generation = 0;
    EqTuning eq;
    Eq16Tuning eq16;
    CompressorTuning compressor;
    ReverbTuning reverb;
    DelayTuning delay;
  } tuned;

 private:
  int samplerate_;
};

// The states of one stream, one per patch key (the patch channel a physical
// channel carries, or the physical channel itself), all built at set-up.
class ChannelStates {
 public:
  ChannelStates() = default;
  // Non-real-time thread. Duplicate keys share one state.
  ChannelStates(int samplerate, std::span<const int> patch_keys);

  // Render thread: the key's state, or null when the stream was built without it.
  ChannelState* find(int patch_key) noexcept;

  std::size_t size() const noexcept { return states_.size(); }

 private:
  std::vector<int> keys_;  // sorted
  std::vector<ChannelState> states_;
};

// ---- Processors (in place, on one mono block; reached through apply_effect) ----

void _biquad_process(std::span<float> x, const Coeffs& coeffs, BiquadState& z) noexcept;
void _eq_process(ChannelState& state, std::span<float> samples, const EqTuning& tuning) noexcept;
void _eq16_process(ChannelState& state, std::span<float> samples, const Eq16Tuning& tuning) noexcept;
void _compressor_process(ChannelState& state, std::span<float> samples, const CompressorTuning& tuning) noexcept;
void _reverb_process(ChannelState& state, std::span<float> samples, const ReverbTuning& tuning) noexcept;
void _delay_process(ChannelState& state, std::span<float> samples, const DelayTuning& tuning) noexcept;

// ---- Dispatch -------------------------------------------------------------------

enum class EffectOutcome : std::uint8_t {
  unchanged,  // no effect, an unknown type, invalid settings or an empty block: block and state untouched
  processed,  // the block now holds the effect's output
  reset,      // the output was not finite: the state was cleared and the block silenced
};

// Render thread: runs the settings' effect on one channel's block in place, with the
// channel's state. Never allocates, locks, logs or throws. A block whose output holds
// a NaN or an infinity is replaced by silence and the channel's state is cleared; the
// caller reports it (EffectControl::report_reset) so that another thread logs it.
EffectOutcome apply_effect(ChannelState& state, std::span<float> samples, const EffectSettings& settings) noexcept;

// ---- Live settings and fault report of one playing cue ----------------------------

// Shared by every stream and channel of one run of a cue. The control thread
// publishes whole settings; render threads copy them once per block without a lock
// (a sequence counter detects a copy that overlapped a publication). Render threads
// also raise the reset flag here, which a non-real-time thread reads and logs.
class EffectControl {
 public:
  explicit EffectControl(const EffectSettings& initial = {});
  EffectControl(const EffectControl&) = delete;
  EffectControl& operator=(const EffectControl&) = delete;

  // Control threads (serialised among themselves here). Heard from the next block.
  void publish(const EffectSettings& settings);
  // Any non-real-time thread: the settings last published.
  EffectSettings settings() const;

  // Render thread: copies the current settings into `current`. Returns false and
  // leaves `current` as it was in the rare block where a publication kept
  // overlapping the copy; the next block reads again.
  bool read(EffectSettings& current) const noexcept;
  // Render thread: the same, copying only when the settings changed since `seen`.
  bool read_changed(EffectSettings& current, std::uint64_t& seen) const noexcept {
    return settings_.read_changed(current, seen);
  }

  // Render thread: a channel of this cue was reset by apply_effect.
  void report_reset() noexcept;
  // Non-real-time thread: true exactly once per cue, at the first call after a
  // reset was reported; the caller then logs reset_log_line.
  bool take_reset_report() noexcept;
  // Number of resets reported so far.
  std::uint32_t resets() const noexcept { return resets_.load(std::memory_order_relaxed); }
  // The line to log for this cue: "[AudioEngine] ..." naming the cue and the effect.
  std::string reset_log_line(std::string_view cue_id) const;

 private:
  SeqValue<EffectSettings> settings_;
  std::atomic<std::uint32_t> resets_{0};
  std::atomic<bool> reset_reported_{false};
};

}  // namespace tvx::audio_effects
