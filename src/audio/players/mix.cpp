/*
 * Computes everything that shapes a cue's sound between its source frames and the device's block.
 * Control threads publish gains, routing and effect memories; the render thread picks them up once
 * per block in begin, and mix then scales each routed channel in a mono scratch buffer, runs the
 * effect and adds the result to the output. Declick and the stop fade work on whole interleaved
 * frames, each keeping its position from one block to the next. Because begin sets the gain
 * targets that mix ramps to, it has to come first in every block.
 */
#include "audio/players/mix.h"

#include <cmath>
#include <numbers>

#include "audio/console/console.h"

namespace tvx {

// Entries keep the order of ch_vol, so that order decides which channels are left out once the
// table is full. A channel without a patch uses its own number as key: phy 3 with no mapping gets
// patch_key 3.
StreamRouting StreamRouting::from(const RoutingConfig& config) {
  StreamRouting routing;
  for (const auto& [phy, gain] : config.ch_vol) {
    if (phy < 1) continue;  // names no column of any stream
    if (routing.count >= MAX_ROUTED_CHANNELS) break;
    auto& entry = routing.entries[routing.count++];
    entry.phy = phy;
    entry.patch_key = config.patch_map.value_or(phy, phy);
    entry.gain = static_cast<float>(gain);
  }
  return routing;
}

// Zero, negative, infinite and NaN rates all become 1.0, so readers of the rate need no check of
// their own.
double live_rate(double rate) noexcept { return std::isfinite(rate) && rate > 0.0 ? rate : 1.0; }

StreamLive::StreamLive(const RoutingConfig& config, double master_lin, double rate)
    : master_(static_cast<float>(master_lin)), rate_(live_rate(rate)), routing_(StreamRouting::from(config)) {}

// ------------------------------------------------------------------ EffectStates

void EffectStates::ensure(std::span<const int> keys) {
  std::lock_guard lock(mutex_);
  // The first call publishes a set even when `keys` is empty; later calls build one only for a key
  // not seen before.
  bool missing = !current_.load();
  for (int key : keys) {
    if (std::find(keys_.begin(), keys_.end(), key) == keys_.end()) {
      keys_.push_back(key);
      missing = true;
    }
  }
  if (!missing) return;
  // Every key again: the render thread keeps reading the old set until this one is out.
  auto set = std::make_unique<audio_effects::ChannelStates>(samplerate_, keys_);
  // The release store pairs with the acquire load in find, so a render thread that sees the
  // pointer also sees the finished set behind it.
  current_.store(set.get(), std::memory_order_release);
  sets_.push_back(std::move(set));
}

void EffectStates::ensure(const StreamRouting& routing) {
  std::vector<int> keys;
  for (std::uint32_t i = 0; i < routing.count; ++i) keys.push_back(routing.entries[i].patch_key);
  ensure(keys);
}

// ------------------------------------------------------------------ BlockMixer

namespace {

constexpr std::size_t PEAK_LANES = 8;

// Adds `mono` into one column of `out` (`stride` floats apart) and returns its peak.
// The peak runs on separate lanes: one running maximum waits on each previous frame.
float add_column(const float* __restrict mono, std::size_t frames, float* __restrict out, std::size_t stride) noexcept {
  std::array<float, PEAK_LANES> lanes{};
  std::size_t k = 0;
  for (; k + PEAK_LANES <= frames; k += PEAK_LANES) {
    for (std::size_t j = 0; j < PEAK_LANES; ++j) {
      const float v = mono[k + j];
      out[(k + j) * stride] += v;
      lanes[j] = std::max(lanes[j], std::abs(v));
    }
  }
  // The frames left after the last full group of eight share lane 0: with 20 frames, two groups
  // cover 16 and this loop takes the last 4.
  for (; k < frames; ++k) {
    out[k * stride] += mono[k];
    lanes[0] = std::max(lanes[0], std::abs(mono[k]));
  }
  return *std::max_element(lanes.begin(), lanes.end());
}

}  // namespace

// At least one output column is assumed, which keeps min(phy, n_out_) - 1 in mix from going below
// zero.
BlockMixer::BlockMixer(int n_out, std::size_t max_frames) : n_out_(std::max(1, n_out)), mono_(max_frames) {}

void BlockMixer::begin(const StreamLive& live, audio_effects::EffectControl* effect,
                       const ConsoleState& console) noexcept {
  // Copied only when changed; a copy that kept overlapping a change keeps the last one.
  if (routing_of_ != &live) {
    // A sequence number means something only for the object it was read from, so another stream's
    // routing must be copied afresh even if the numbers happen to match.
    routing_of_ = &live;
    routing_seen_ = SeqValue<StreamRouting>::UNREAD;
  }
  live.read_routing_changed(routing_, routing_seen_);
  const float master = live.master() * console.master();
  for (std::uint32_t i = 0; i < routing_.count; ++i) {
    const auto& entry = routing_.entries[i];
    target_[i] = entry.gain * master * console.channel_gain(entry.patch_key);
    // A channel that was not fed at this index last block starts at its level.
    if (previous_phy_[i] != entry.phy) previous_[i] = target_[i];
  }
  ramp_pending_ = true;
  if (effect != effect_) {
    effect_ = effect;
    effect_seen_ = SeqValue<audio_effects::EffectSettings>::UNREAD;
    // Without this reset, mix would keep seeing the settings of the control that has just been
    // removed.
    if (!effect_) fx_ = audio_effects::EffectSettings();
  }
  if (effect_) effect_->read_changed(fx_, effect_seen_);
}

void BlockMixer::mix(const float* src, int src_ch, std::size_t frames, const float* frame_gains, float* out,
                     EffectStates* states, ConsoleState& console) noexcept {
  frames = std::min(frames, mono_.size());
  // Returning here leaves ramp_pending_ set, so the gain ramp waits for the next mix that has
  // frames.
  if (frames == 0 || src_ch < 1) return;
  const bool fx_on = fx_.active() && states;
  const std::size_t n_out = static_cast<std::size_t>(n_out_);
  const std::size_t stride = static_cast<std::size_t>(src_ch);
  const float inv = 1.0f / static_cast<float>(frames);
  for (std::uint32_t i = 0; i < routing_.count; ++i) {
    const auto& entry = routing_.entries[i];
    // A channel past the last output folds into it: phy 5 on a 2-channel device lands in column 1,
    // summed with whatever else is routed there.
    const std::size_t out_idx = static_cast<std::size_t>(std::min(entry.phy, n_out_) - 1);
    const float* column = src + static_cast<std::size_t>(std::min(entry.phy, src_ch) - 1);
    const float to = target_[i];
    const float from = ramp_pending_ ? previous_[i] : to;
    float* mono = mono_.data();
    if (from == to) {
      if (frame_gains) {
        for (std::size_t k = 0; k < frames; ++k) mono[k] = column[k * stride] * to * frame_gains[k];
      } else {
        for (std::size_t k = 0; k < frames; ++k) mono[k] = column[k * stride] * to;
      }
    } else {
      const float step = (to - from) * inv;
      for (std::size_t k = 0; k < frames; ++k) {
        // Using k + 1 makes the last frame arrive at the target: from 0 to 1 over 4 frames gives
        // 0.25, 0.5, 0.75, 1.0.
        const float g = from + step * static_cast<float>(k + 1);
        mono[k] = column[k * stride] * g * (frame_gains ? frame_gains[k] : 1.0f);
      }
    }
    if (fx_on) {
      if (audio_effects::ChannelState* state = states->find(entry.patch_key)) {
        if (audio_effects::apply_effect(*state, std::span<float>(mono, frames), fx_) ==
                audio_effects::EffectOutcome::reset &&
            effect_) {
          effect_->report_reset();
        }
      }
    }
    // The peak is taken per routed channel after gain and effect but before summing, so channels
    // folded into one column still meter separately.
    console.raise_peak(entry.patch_key, add_column(mono, frames, out + out_idx, n_out));
    previous_[i] = to;
    previous_phy_[i] = entry.phy;
  }
  ramp_pending_ = false;
}

}  // namespace tvx

// ------------------------------------------------------------------ Declick

namespace tvx {

// At 48000 Hz the ramp lasts 0.005 × 48000 = 240 frames. The minimum of 1 keeps gain from dividing
// by zero at tiny rates.
Declick::Declick(int samplerate) noexcept
    : length_(static_cast<std::size_t>(std::max(1.0, std::round(RAMP_SECONDS * std::max(samplerate, 1))))),
      phase_(length_) {}

void Declick::aim(bool sound) noexcept {
  up_ = sound;
  if (!sounded_) phase_ = sound ? length_ : 0;
}

float Declick::gain() const noexcept {
  if (phase_ >= length_) return 1.0f;
  const double x = static_cast<double>(phase_) / static_cast<double>(length_);
  return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * x));
}

void Declick::apply(float* buf, std::size_t frames, int channels) noexcept {
  // Advancing with a null buffer counts as sound too, after which aim ramps instead of jumping.
  if (frames > 0) sounded_ = true;
  const std::size_t ch = static_cast<std::size_t>(std::max(channels, 1));
  for (std::size_t k = 0; k < frames; ++k) {
    if (up_ && phase_ >= length_) return;  // full gain from here on
    if (!up_ && phase_ == 0) {
      if (buf) std::fill(buf + k * ch, buf + frames * ch, 0.0f);
      return;
    }
    // A rise's frames go from just above 0.0 up to 1.0, a fall's from 1.0 down to just
    // above 0.0: every frame a ramp passes over is heard, and silence starts after it.
    if (up_) ++phase_;
    // The rise steps before reading the gain and the fall steps after. With a length of 4, a rise
    // gives about 0.15, 0.5, 0.85, 1.0 and a fall gives 1.0, 0.85, 0.5, 0.15, then zeros.
    const float g = gain();
    if (!up_) --phase_;
    if (buf) {
      for (std::size_t c = 0; c < ch; ++c) buf[k * ch + c] *= g;
    }
  }
}

}  // namespace tvx

// ------------------------------------------------------------------ CueStream

namespace tvx {

CueStream::CueStream(const CueStreamParams& params, int samplerate)
    : device_(params.config.device),
      total_ch_(std::max(1, params.config.total_ch)),
      samplerate_(samplerate),
      run_(params.run ? params.run : std::make_shared<RunFlags>()),
      live_(params.config, params.master_lin, params.rate),
      effects_(samplerate),
      declick_(samplerate),
      progress_cue_(params.progress_cue),
      current_(params.current) {}

void CueStream::fade_out(double seconds) noexcept {
  const double frames = std::ceil(std::max(seconds, 0.0) * samplerate_);
  // Zero means that no fade was asked for, so even a fade of 0 seconds takes 1 frame. The cap at
  // 1e15 keeps the conversion to an integer in range.
  const std::uint64_t n = frames >= 1.0 ? static_cast<std::uint64_t>(std::min(frames, 1e15)) : 1;
  std::uint64_t none = 0;
  // Only the change from 0 succeeds, so the first requested length stands.
  fade_frames_.compare_exchange_strong(none, n);
}

bool CueStream::fade_step(float* buf, std::size_t frames) noexcept {
  if (!fade_started_) {
    const std::uint64_t n = fade_frames_.load();
    if (n == 0) return false;
    fade_started_ = true;
    fade_left_ = n;
    // Multiplying by this factor n times gives 10^-3: for n = 3 the gains are 0.1, 0.01 and 0.001.
    fade_step_ = std::pow(10.0, -3.0 / static_cast<double>(n));  // -60 dB over n frames
  }
  const std::size_t ch = static_cast<std::size_t>(total_ch_);
  for (std::size_t k = 0; k < frames; ++k) {
    if (fade_left_ == 0) {
      if (buf) std::fill(buf + k * ch, buf + frames * ch, 0.0f);
      return true;
    }
    fade_gain_ *= fade_step_;
    --fade_left_;
    if (buf) {
      const float g = static_cast<float>(fade_gain_);
      for (std::size_t c = 0; c < ch; ++c) buf[k * ch + c] *= g;
    }
  }
  // A fade whose last frame is also the block's last reports its end now, not one block later.
  return fade_left_ == 0;
}

// The fade scales `src` in place. Source columns beyond the device's width are dropped and extra
// device columns stay untouched. The caller must ensure that `at` + `frames` fits in the block.
bool CueStream::add_into(float* src, std::size_t frames, const VoiceBlock& block, std::size_t at) noexcept {
  const bool over = fade_step(src, frames);
  const std::size_t ch = static_cast<std::size_t>(total_ch_);
  const std::size_t out_ch = static_cast<std::size_t>(std::max(0, block.channels));
  const std::size_t width = std::min(ch, out_ch);
  float* __restrict out = block.out + at * out_ch;
  const float* __restrict in = src;
  if (width == ch && width == out_ch) {
    for (std::size_t i = 0; i < frames * ch; ++i) out[i] += in[i];
  } else {
    for (std::size_t k = 0; k < frames; ++k) {
      for (std::size_t c = 0; c < width; ++c) out[k * out_ch + c] += src[k * ch + c];
    }
  }
  return over;
}

bool CueStream::fade_in_silence(std::size_t frames) noexcept { return fade_step(nullptr, frames); }

void CueStream::publish_progress() const noexcept {
  if (!progress_cue_ || !current_ || !current_->load(std::memory_order_acquire)) return;
  progress_cue_->_loops_done.store(run_->loops.load());
  progress_cue_->_play_progress.store(std::clamp(run_->progress.load(), 0.0, 1.0));
}

}  // namespace tvx
