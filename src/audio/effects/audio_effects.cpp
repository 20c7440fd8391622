// Catalogue, settings, channel state, live control and dispatch of the audio effects.
// The processors live in audio_effects_eq.cpp, audio_effects_dynamics.cpp and
// audio_effects_reverb_delay.cpp.
#include "audio/effects/audio_effects.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>
#include <type_traits>

#if defined(__SSE__) || defined(__x86_64__)
#include <xmmintrin.h>
// Without this macro DenormalGuard has no members and does nothing, so apply_effect compiles
// unchanged where the SSE control register is absent.
#define TVX_HAS_MXCSR 1
#endif

namespace tvx::audio_effects {

namespace {

constexpr std::array<ParamDef, 2> EQ_PARAMS{{
    {"bass", "Graves :", -12.0, 12.0, 0.0, " dB", 1},
    {"treble", "Aigus :", -12.0, 12.0, 0.0, " dB", 1},
}};

// One row per entry of EQ16_BANDS, in band order ("band" + index, frequency + " Hz :").
constexpr std::array<ParamDef, 16> EQ16_PARAMS{{
    {"band0", "25 Hz :", -12.0, 12.0, 0.0, " dB", 1},
    {"band1", "40 Hz :", -12.0, 12.0, 0.0, " dB", 1},
    {"band2", "63 Hz :", -12.0, 12.0, 0.0, " dB", 1},
    {"band3", "100 Hz :", -12.0, 12.0, 0.0, " dB", 1},
    {"band4", "160 Hz :", -12.0, 12.0, 0.0, " dB", 1},
    {"band5", "250 Hz :", -12.0, 12.0, 0.0, " dB", 1},
    {"band6", "400 Hz :", -12.0, 12.0, 0.0, " dB", 1},
    {"band7", "630 Hz :", -12.0, 12.0, 0.0, " dB", 1},
    {"band8", "1000 Hz :", -12.0, 12.0, 0.0, " dB", 1},
    {"band9", "1600 Hz :", -12.0, 12.0, 0.0, " dB", 1},
    {"band10", "2500 Hz :", -12.0, 12.0, 0.0, " dB", 1},
    {"band11", "4000 Hz :", -12.0, 12.0, 0.0, " dB", 1},
    {"band12", "6300 Hz :", -12.0, 12.0, 0.0, " dB", 1},
    {"band13", "10000 Hz :", -12.0, 12.0, 0.0, " dB", 1},
    {"band14", "12500 Hz :", -12.0, 12.0, 0.0, " dB", 1},
    {"band15", "16000 Hz :", -12.0, 12.0, 0.0, " dB", 1},
}};

// Row order is a contract: compressor_tuning reads threshold, ratio and makeup as value(0),
// value(1) and value(2), so moving a row here would silently swap parameters.
constexpr std::array<ParamDef, 3> COMPRESSOR_PARAMS{{
    {"threshold", "Seuil :", -40.0, 0.0, -18.0, " dB", 1},
    {"ratio", "Ratio :", 1.0, 20.0, 4.0, " : 1", 1},
    {"makeup", "Gain de sortie :", -12.0, 12.0, 0.0, " dB", 1},
}};

constexpr std::array<ParamDef, 3> REVERB_PARAMS{{
    {"size", "Taille :", 0.0, 100.0, 50.0, " %", 0},
    {"damping", "Amortissement :", 0.0, 100.0, 50.0, " %", 0},
    {"mix", "Mix :", 0.0, 100.0, 25.0, " %", 0},
}};

// The upper limit of the time is the constant that delay_line_length sizes the buffer with, so
// raising DELAY_MAX_MS lengthens the line along with the range.
constexpr std::array<ParamDef, 3> DELAY_PARAMS{{
    {"time", "Temps :", 1.0, DELAY_MAX_MS, 350.0, " ms", 0},
    {"feedback", "Réinjection :", 0.0, 95.0, 35.0, " %", 0},
    {"mix", "Mix :", 0.0, 100.0, 30.0, " %", 0},
}};

// Starts at 1 because 0 is the generation of a default EffectSettings and of a channel that has
// not been tuned yet.
std::atomic<std::uint64_t> next_generation{1};

// Subnormal numbers appear in every decaying tail (filters, combs, echoes) and cost
// a hundred times a normal operation on x86; flushing them keeps silence cheap.
class DenormalGuard {
 public:
#ifdef TVX_HAS_MXCSR
  // The control register belongs to the thread, so the caller's mode is saved here and put back by
  // the destructor once the block is done.
  DenormalGuard() noexcept : saved_(_mm_getcsr()) { _mm_setcsr(saved_ | 0x8040u); }  // FTZ | DAZ
  ~DenormalGuard() { _mm_setcsr(saved_); }

 private:
  unsigned saved_;
#endif
};

// A float is infinite or NaN exactly when its eight exponent bits are all ones: 1.0f is 0x3f800000
// and passes, infinity is 0x7f800000 and is caught. Results are gathered with OR, without a branch
// or early exit per sample.
bool all_finite(std::span<const float> samples) noexcept {
  std::uint32_t bad = 0;
  for (float v : samples) bad |= (std::bit_cast<std::uint32_t>(v) & 0x7f800000u) == 0x7f800000u;
  return bad == 0;
}

void retune(ChannelState& state, const EffectSettings& settings) noexcept {
  auto& tuned = state.tuned;
  // Generations are unique across all settings, so this one comparison also catches a change of
  // effect kind. Copies keep their number, so each channel retunes once per change even though all
  // of them receive the same settings.
  if (tuned.generation == settings.generation()) return;
  const int sr = state.samplerate();
  switch (settings.kind()) {
    case EffectKind::eq: tuned.eq = eq_tuning(settings, sr); break;
    case EffectKind::eq16: tuned.eq16 = eq16_tuning(settings, sr); break;
    case EffectKind::compressor: tuned.compressor = compressor_tuning(settings, sr); break;
    case EffectKind::reverb: tuned.reverb = reverb_tuning(settings); break;
    case EffectKind::delay: tuned.delay = delay_tuning(settings, sr); break;
    case EffectKind::none:
    case EffectKind::unknown: break;
  }
  tuned.generation = settings.generation();
}

}  // namespace

// The order must match EffectKind: kind_of turns a row's position into a kind, and of(), set() and
// reset_log_line use the kind as an index into this table.
const std::array<EffectDef, 6> EFFECT_DEFS{{
    {NONE, "Aucun", {}},
    {EQ, "Égaliseur (Graves/Aigus)", EQ_PARAMS},
    {EQ16, "Égaliseur 16 bandes", EQ16_PARAMS},
    {COMPRESSOR, "Compresseur / Limiteur", COMPRESSOR_PARAMS},
    {REVERB, "Reverb", REVERB_PARAMS},
    {DELAY, "Délai", DELAY_PARAMS},
}};

// The pointer returned is an element of EFFECT_DEFS itself, which lets kind_of subtract the start
// of the array from it.
const EffectDef* find_effect(std::string_view fx_type) noexcept {
  for (const auto& def : EFFECT_DEFS) {
    if (def.type == fx_type) return &def;
  }
  return nullptr;
}

std::vector<std::pair<std::string, double>> default_params(std::string_view fx_type) {
  std::vector<std::pair<std::string, double>> params;
  if (const EffectDef* def = find_effect(fx_type)) {
    for (const auto& row : def->params) params.emplace_back(std::string(row.key), row.default_value);
  }
  return params;
}

EffectKind kind_of(std::string_view fx_type) noexcept {
  const EffectDef* def = find_effect(fx_type);
  // For "reverb" the match is the fifth row, so the difference is 4, the value of
  // EffectKind::reverb.
  return def ? static_cast<EffectKind>(def - EFFECT_DEFS.data()) : EffectKind::unknown;
}

// ---- EffectSettings ----------------------------------------------------------

static_assert(std::is_trivially_copyable_v<EffectSettings>);
static_assert(sizeof(EffectSettings) % sizeof(std::uint64_t) == 0);
// The object is 16 doubles plus two words, 144 bytes: one word for the generation, one shared by
// kind_, valid_ and the six reserved bytes. A new member has to be taken out of reserved_ or
// counted here.
static_assert(sizeof(EffectSettings) == MAX_PARAMS * sizeof(double) + 2 * sizeof(std::uint64_t),
              "no padding bytes");

EffectSettings EffectSettings::of(bool afx_enabled, std::string_view afx_type) {
  EffectSettings settings;
  // With the switch off the type text is not looked up, so even an unknown type gives none rather
  // than unknown.
  const EffectKind kind = afx_enabled ? kind_of(afx_type) : EffectKind::none;
  settings.kind_ = static_cast<std::uint8_t>(kind);
  if (kind != EffectKind::none && kind != EffectKind::unknown) {
    const auto& rows = EFFECT_DEFS[static_cast<std::size_t>(kind)].params;
    for (std::size_t i = 0; i < rows.size(); ++i) settings.values_[i] = rows[i].default_value;
  }
  settings.restamp();
  return settings;
}

void EffectSettings::set(std::string_view key, double value) noexcept {
  const EffectKind k = kind();
  // Neither kind has rows to search, and unknown, being 6, would index past the end of
  // EFFECT_DEFS.
  if (k == EffectKind::none || k == EffectKind::unknown) return;
  const auto& rows = EFFECT_DEFS[static_cast<std::size_t>(k)].params;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].key != key) continue;
    values_[i] = value;
    // Nothing in this method sets valid_ back to 1, so a later finite value does not revive the
    // settings; a fresh object from of() or from_cue() does.
    if (!std::isfinite(value)) valid_ = 0;
    restamp();
    return;
  }
}

bool EffectSettings::active() const noexcept {
  const EffectKind k = kind();
  return valid() && k != EffectKind::none && k != EffectKind::unknown;
}

void EffectSettings::restamp() noexcept {
  // Relaxed order is enough because only the uniqueness of the number matters; it does not
  // announce other data to another thread.
  generation_ = next_generation.fetch_add(1, std::memory_order_relaxed);
}

// ---- ChannelState ----------------------------------------------------------------

std::size_t reverb_buffer_length(int tuning_44k, int samplerate) noexcept {
  // Scales a length given for 44100 Hz so that its duration stays about the same: 1557 at 48000 Hz
  // gives 1694.69, truncated to 1694. The floor of 1 keeps a very low rate from producing an empty
  // buffer.
  const double scale = samplerate / 44100.0;
  return static_cast<std::size_t>(std::max(1.0, std::trunc(tuning_44k * scale)));
}

std::size_t delay_line_length(int samplerate) noexcept {
  // At 48000 Hz this is 48000 x 2000 / 1000 = 96000 samples.
  return static_cast<std::size_t>(std::max(1.0, std::trunc(samplerate * DELAY_MAX_MS / 1000.0)));
}

// The rate is checked before any length is derived from it. Every buffer gets its final size here,
// which is what allows reset() to only refill them on the render thread.
ChannelState::ChannelState(int samplerate) : samplerate_(samplerate) {
  if (samplerate <= 0) {
    throw std::invalid_argument("ChannelState: fréquence d'échantillonnage invalide (" +
                                std::to_string(samplerate) + ")");
  }
  for (std::size_t i = 0; i < reverb_combs.size(); ++i) {
    reverb_combs[i].buf.assign(reverb_buffer_length(REVERB_COMB_TUNINGS_44K[i], samplerate), 0.0f);
  }
  for (std::size_t i = 0; i < reverb_allpasses.size(); ++i) {
    reverb_allpasses[i].buf.assign(reverb_buffer_length(REVERB_ALLPASS_TUNINGS_44K[i], samplerate), 0.0f);
  }
  delay_buf.assign(delay_line_length(samplerate), 0.0f);
}

// The tuned values are left alone: they depend on the settings and the rate, not on past samples,
// so they still hold after a reset.
void ChannelState::reset() noexcept {
  eq_bass_z = {};
  eq_treble_z = {};
  eq16_z = {};
  comp_env = 0.0;
  for (auto& comb : reverb_combs) {
    std::fill(comb.buf.begin(), comb.buf.end(), 0.0f);
    comb.idx = 0;
    comb.filterstore = 0.0;
  }
  for (auto& allpass : reverb_allpasses) {
    std::fill(allpass.buf.begin(), allpass.buf.end(), 0.0f);
    allpass.idx = 0;
  }
  std::fill(delay_buf.begin(), delay_buf.end(), 0.0f);
  delay_idx = 0;
}

ChannelStates::ChannelStates(int samplerate, std::span<const int> patch_keys)
    : keys_(patch_keys.begin(), patch_keys.end()) {
  // Sorting allows the binary search in find, and removing duplicates keeps keys_[i] paired with
  // states_[i]. Keys {3, 1, 3} become {1, 3} with two states, and find(3) returns the second.
  std::sort(keys_.begin(), keys_.end());
  keys_.erase(std::unique(keys_.begin(), keys_.end()), keys_.end());
  states_.reserve(keys_.size());
  for (std::size_t i = 0; i < keys_.size(); ++i) states_.emplace_back(samplerate);
}

ChannelState* ChannelStates::find(int patch_key) noexcept {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), patch_key);
  // lower_bound gives the first key not less than patch_key, so an absent key lands on a larger
  // one or on the end; both must be ruled out before indexing states_.
  if (it == keys_.end() || *it != patch_key) return nullptr;
  return &states_[static_cast<std::size_t>(it - keys_.begin())];
}

// ---- Dispatch ------------------------------------------------------------------------

EffectOutcome apply_effect(ChannelState& state, std::span<float> samples, const EffectSettings& settings) noexcept {
  // Returns before retune, so a bypassed channel keeps its memory and tuning as they were.
  if (!settings.active() || samples.empty()) return EffectOutcome::unchanged;
  [[maybe_unused]] DenormalGuard guard;
  // Must come before the processor, which reads its coefficients from state.tuned and not from the
  // settings.
  retune(state, settings);
  const auto& tuned = state.tuned;
  switch (settings.kind()) {
    case EffectKind::eq: _eq_process(state, samples, tuned.eq); break;
    case EffectKind::eq16: _eq16_process(state, samples, tuned.eq16); break;
    case EffectKind::compressor: _compressor_process(state, samples, tuned.compressor); break;
    case EffectKind::reverb: _reverb_process(state, samples, tuned.reverb); break;
    case EffectKind::delay: _delay_process(state, samples, tuned.delay); break;
    case EffectKind::none:
    case EffectKind::unknown: return EffectOutcome::unchanged;
  }
  if (all_finite(samples)) return EffectOutcome::processed;
  // A non-finite value would stay in the filters and buffers for good: start afresh.
  state.reset();
  // Processing was done in place, so the dry samples are gone and silence is what remains to
  // output. Clearing the state alone would still send the non-finite values on.
  std::fill(samples.begin(), samples.end(), 0.0f);
  return EffectOutcome::reset;
}

// ---- EffectControl ------------------------------------------------------------------------

EffectControl::EffectControl(const EffectSettings& initial) : settings_(initial) {}

void EffectControl::publish(const EffectSettings& settings) { settings_.publish(settings); }

EffectSettings EffectControl::settings() const { return settings_.get(); }

// A publication takes a few dozen nanoseconds; a copy that keeps overlapping one means
// the publisher was preempted mid-way, and the previous settings serve.
bool EffectControl::read(EffectSettings& current) const noexcept { return settings_.read(current); }

void EffectControl::report_reset() noexcept { resets_.fetch_add(1, std::memory_order_relaxed); }

bool EffectControl::take_reset_report() noexcept {
  // Leaves before the exchange while no reset has been counted; otherwise an early poll would set
  // the flag and the first real reset would go unreported.
  if (resets_.load(std::memory_order_relaxed) == 0) return false;
  // The exchange returns the previous flag, so if several threads poll together just one of them
  // gets true.
  return !reset_reported_.exchange(true, std::memory_order_relaxed);
}

std::string EffectControl::reset_log_line(std::string_view cue_id) const {
  const EffectKind kind = settings().kind();
  const std::string_view type =
      kind == EffectKind::unknown ? std::string_view("?") : EFFECT_DEFS[static_cast<std::size_t>(kind)].type;
  return "[AudioEngine] Effet \"" + std::string(type) + "\" de la cue " + std::string(cue_id) +
         " : sortie non finie, canal réinitialisé et bloc rendu en silence";
}

}  // namespace tvx::audio_effects
