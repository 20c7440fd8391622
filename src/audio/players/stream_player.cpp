#include "audio/players/stream_player.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "audio/console/console.h"
#include "audio/backends/device_mixer.h"
#include "audio/decoding/resampler.h"
#include "audio/backends/setup.h"
#include "core/logging.h"

namespace tvx {

namespace {

std::optional<MemorySpan> span_of(int rate, std::size_t total, double start_time, double end_time, double fade_in,
                                  double fade_out) {
  if (rate <= 0) return std::nullopt;
  const double sr = rate;
  // Truncation toward zero, as the cue's times are read everywhere.
  auto frames_of = [sr](double seconds) -> double { return std::isfinite(seconds) ? std::trunc(seconds * sr) : 0.0; };
  const double s = std::max(0.0, frames_of(start_time));
  double e = static_cast<double>(total);
  if (end_time > 0.0) e = std::min(frames_of(end_time), e);
  if (!(s < e)) return std::nullopt;
  MemorySpan span;
  span.first = static_cast<std::size_t>(s);
  span.frames = static_cast<std::size_t>(e - s);
  const double fi = frames_of(fade_in);
  const double fo = frames_of(fade_out);
  span.fade_in = fi > 0.0 ? static_cast<std::size_t>(std::min(fi, static_cast<double>(span.frames))) : 0;
  span.fade_out = fo > 0.0 ? static_cast<std::size_t>(std::min(fo, static_cast<double>(span.frames))) : 0;
  span.trim_start = std::isfinite(start_time) ? start_time : 0.0;
  return span;
}

// Source frames a paged block may read at the fastest speed it takes in one piece.
constexpr double MAX_PAGED_RATE = 8.0;

}  // namespace

std::optional<MemorySpan> select_span(DecodedAudioPtr audio, double start_time, double end_time, double fade_in,
                                      double fade_out) {
  if (!audio) return std::nullopt;
  auto span = span_of(audio->sample_rate(), audio->frames(), start_time, end_time, fade_in, fade_out);
  if (span) span->audio = std::move(audio);
  return span;
}

std::optional<MemorySpan> select_span(FilePagerPtr pager, double start_time, double end_time, double fade_in,
                                      double fade_out) {
  if (!pager) return std::nullopt;
  auto span = span_of(pager->sample_rate(), pager->frames(), start_time, end_time, fade_in, fade_out);
  if (span) span->pager = std::move(pager);
  return span;
}

// ------------------------------------------------------------------ MemoryRenderer

MemoryRenderer::MemoryRenderer(MemorySpan span, int n_out, bool loop, int loop_count, RunFlags& run,
                               const StreamLive& live, EffectStates& effects, audio_effects::EffectControl* effect,
                               SourceEnveloppe::Source env, double ratio, std::atomic<std::uint64_t>* underruns)
    : span_(std::move(span)),
      loop_(loop),
      loop_count_(loop_count),
      ratio_(std::isfinite(ratio) && ratio > 0.0 ? ratio : 1.0),
      run_(run),
      live_(live),
      effects_(effects),
      effect_(effect),
      mixer_(n_out, MAX_BLOCK),
      resampled_(MAX_BLOCK * static_cast<std::size_t>(std::max(1, span_.channels()))),
      gains_(MAX_BLOCK),
      fades_(MAX_BLOCK),
      underruns_(underruns) {
  if (env) env_.emplace(std::move(env));
  if (span_.pager) {
    cursor_ = std::make_unique<PageCursor>();
    cursor_->first = span_.first;
    cursor_->end = span_.first + span_.frames;
    cursor_->loop = loop_;
    cursor_->pos.store(span_.first);
    window_.resize((static_cast<std::size_t>(MAX_BLOCK * MAX_PAGED_RATE) + 4) *
                   static_cast<std::size_t>(span_.channels()));
    span_.pager->attach(cursor_.get());
  }
  console_state();  // made here if need be, never by the render thread
}

MemoryRenderer::~MemoryRenderer() {
  if (cursor_) span_.pager->detach(cursor_.get());
}

bool MemoryRenderer::ready() const noexcept {
  if (!span_.pager || span_.pager->failed()) return true;
  const std::size_t pos = pos_.load();
  if (pos >= span_.frames) return true;
  const std::size_t last = std::min(span_.frames - 1, pos + MAX_BLOCK * 2);
  return span_.pager->has(span_.first + pos) && span_.pager->has(span_.first + last);
}

bool MemoryRenderer::gather(std::size_t at, std::size_t n) noexcept {
  return span_.pager->gather(*cursor_, span_.first + at, n, window_.data());
}

bool MemoryRenderer::end_pass() noexcept {
  const int done = loops_.load() + 1;
  loops_.store(done);
  // A pass that made no frame at all would only make none again: the material ends.
  if (pass_frames_ > 0 && loop_ && (loop_count_ <= 0 || done < loop_count_)) {
    pos_.store(0);
    read_pos_ = 0.0;
    pass_frames_ = 0;
    run_.loops.store(done);
    return false;
  }
  eof_.store(true);
  return true;
}

bool MemoryRenderer::frame_gains(double p, std::size_t n, double rate) noexcept {
  const double sr = span_.samplerate();
  const bool env = env_ && env_->gains(span_.trim_start + p / sr, static_cast<long>(n), rate / sr, gains_.data());
  const double total = static_cast<double>(span_.frames);
  const double fi = static_cast<double>(span_.fade_in);
  const double fo = static_cast<double>(span_.fade_out);
  const double last = p + static_cast<double>(n - 1) * rate;
  const bool in_fade = (fi > 0.0 && p < fi) || (fo > 0.0 && last >= total - fo);
  if (!in_fade) return env;
  // The ramps of the span's frames: frame k of the fade-in at k / (n - 1), frame k of
  // the fade-out at 1 - k / (n - 1), both linear in amplitude; between frames (at a
  // rate other than 1.0) the same line.
  for (std::size_t k = 0; k < n; ++k) {
    const double q = p + static_cast<double>(k) * rate;
    double g = 1.0;
    if (fi > 0.0 && q < fi) g *= fi > 1.0 ? std::min(1.0, q / (fi - 1.0)) : (q < 1.0 ? 0.0 : 1.0);
    if (fo > 1.0) {
      const double into = q - (total - fo);
      if (into > 0.0) g *= std::max(0.0, 1.0 - into / (fo - 1.0));
    }
    fades_[k] = static_cast<float>(g);
  }
  if (env) {
    for (std::size_t k = 0; k < n; ++k) gains_[k] *= fades_[k];
  } else {
    std::copy_n(fades_.begin(), n, gains_.begin());
  }
  return true;
}

bool MemoryRenderer::take_seek() noexcept {
  const double target = fixed_.load() ? std::numeric_limits<double>::quiet_NaN()
                                      : seek_to_.exchange(std::numeric_limits<double>::quiet_NaN());
  if (std::isnan(target)) return false;
  // A hair above the product, so that a time given to the microsecond lands on its frame.
  const double at = std::clamp(std::floor((target - span_.trim_start) * span_.samplerate() + 1e-6), 0.0,
                               static_cast<double>(span_.frames));
  pos_.store(static_cast<std::size_t>(at));
  read_pos_ = at;
  pass_frames_ = 1;  // a seek lands inside a pass that has played
  eof_.store(false);
  // The decoders follow the cursor: they go to the target before a frame is read there.
  if (cursor_) cursor_->pos.store(span_.first + std::min(pos_.load(), span_.frames));
  return true;
}

std::size_t MemoryRenderer::render_into(float* out, std::size_t frames, bool seeks) noexcept {
  frames = std::min(frames, MAX_BLOCK);
  const std::size_t n_out = static_cast<std::size_t>(mixer_.n_out());
  std::fill(out, out + frames * n_out, 0.0f);
  took_seek_ = seeks && take_seek();
  const double total = static_cast<double>(span_.frames);
  if (eof_.load() || (!span_.audio && !span_.pager)) return 0;

  // One value for the whole block; once the end is announced, the output's own pace.
  const double rate = fixed_.load() ? ratio_ : live_.rate() * ratio_;
  const int src_ch = span_.channels();
  const bool paged = span_.pager != nullptr;
  const float* data = paged ? nullptr : span_.audio->data() + span_.first * static_cast<std::size_t>(src_ch);
  const std::size_t window = window_.size() / static_cast<std::size_t>(std::max(src_ch, 1));
  mixer_.begin(live_, effect_, console_state());

  std::size_t produced = 0;
  bool missing = false;
  while (produced < frames) {
    std::size_t want = frames - produced;
    std::size_t pos = pos_.load();
    const float* src = nullptr;
    std::size_t n = 0;
    double p = 0.0;
    bool complete = true;
    if (rate == 1.0) {
      n = pos < span_.frames ? std::min(want, span_.frames - pos) : 0;
      if (paged) {
        if (n > 0) complete = gather(pos, n);
        src = window_.data();
      } else {
        src = data + pos * static_cast<std::size_t>(src_ch);
      }
      p = static_cast<double>(pos);
    } else if (paged) {
      // The source frames this piece interpolates between, copied out of the pages.
      want = std::max<std::size_t>(1, std::min(want, static_cast<std::size_t>(static_cast<double>(window - 4) / rate)));
      const double base = std::floor(read_pos_);
      const auto first = static_cast<std::size_t>(std::min(base, total));
      const std::size_t need =
          std::min(span_.frames - first, static_cast<std::size_t>(std::ceil(static_cast<double>(want - 1) * rate)) + 3);
      if (need > 0) complete = gather(first, need);
      n = _resample_block(window_.data(), need, src_ch, read_pos_ - base, want, rate, resampled_.data());
      src = resampled_.data();
      p = read_pos_;
    } else {
      n = _resample_block(data, span_.frames, src_ch, read_pos_, want, rate, resampled_.data());
      src = resampled_.data();
      p = read_pos_;
    }
    if (!complete) {
      if (span_.pager->failed()) {
        // The rest of the file cannot be read: the material ends here.
        failed_.store(true);
        eof_.store(true);
        break;
      }
      missing = true;  // the decoder is behind: silence in place of what it has not made
    }
    if (n == 0) {
      // At or past the last usable frame: the pass is over.
      if (end_pass()) break;
      continue;
    }
    const bool gains = frame_gains(p, n, rate);
    mixer_.mix(src, src_ch, n, gains ? gains_.data() : nullptr, out + produced * n_out, &effects_, console_state());
    if (rate == 1.0) {
      pos += n;
      read_pos_ = static_cast<double>(pos);
    } else {
      read_pos_ += static_cast<double>(n) * rate;
      pos = static_cast<std::size_t>(std::min(std::floor(read_pos_), total));
    }
    pos_.store(pos);
    produced += n;
    pass_frames_ += n;
    if (pos >= span_.frames && end_pass()) break;
  }
  if (missing && underruns_) underruns_->fetch_add(1, std::memory_order_relaxed);
  if (cursor_) cursor_->pos.store(span_.first + std::min(pos_.load(), span_.frames));
  run_.progress.store(total > 0.0 ? static_cast<double>(pos_.load()) / total : 0.0);
  return produced;
}

std::size_t MemoryRenderer::frames_to_end() const noexcept {
  const std::size_t pos = pos_.load();
  return eof_.load() ? 0 : (pos < span_.frames ? span_.frames - pos : 0);
}

std::optional<std::size_t> MemoryRenderer::fix_end() const noexcept {
  if (fixed_.load()) {
    const std::size_t pos = pos_.load();
    return eof_.load() ? 0 : (pos < span_.frames ? span_.frames - pos : 0);
  }
  if (ratio_ != 1.0 || live_.rate() != 1.0 || seek_pending()) return std::nullopt;
  if (!eof_.load() && loop_ && (loop_count_ <= 0 || loops_.load() + 1 < loop_count_)) return std::nullopt;
  fixed_.store(true);
  const std::size_t pos = pos_.load();
  return eof_.load() ? 0 : (pos < span_.frames ? span_.frames - pos : 0);
}

// ------------------------------------------------------------------ StreamPlayer

StreamPlayer::StreamPlayer(Params params)
    : CueStream(params, params.samplerate > 0 ? params.samplerate : 48000),
      params_(std::move(params)),
      renderer_(params_.span, total_ch_, params_.loop, params_.loop_count, *run_, live_, effects_,
                params_.effect.get(), params_.env,
                static_cast<double>(params_.span.samplerate()) / static_cast<double>(samplerate_),
                params_.counters ? &params_.counters->underruns : nullptr),
      scratch_(CHUNK * static_cast<std::size_t>(total_ch_)) {
  if (params_.effect && params_.effect->settings().active()) prepare_effect();
}

void StreamPlayer::seek(double t_seconds) {
  if (!end_fixed_.load()) renderer_.request_seek(t_seconds);
}

bool StreamPlayer::render(const VoiceBlock& block) noexcept {
  if (ended_.load(std::memory_order_relaxed)) return false;
  last_block_ = block.frames;
  // A pause, a seek and a hard stop ramp the sound out first (a seek then ramps the
  // new position in; a resume ramps in from the held position).
  const bool fixed = end_fixed_.load(std::memory_order_relaxed);
  std::size_t done = 0;
  while (done < block.frames) {
    const bool stopping = run_->stop.load();
    const bool pausing = !fixed && run_->pause.load();
    const bool seeking = !fixed && renderer_.seek_pending();
    // A seek into a long file waits, silent and in place, for its target to be decoded,
    // then ramps in from the target itself.
    if (awaiting_ && renderer_.ready()) awaiting_ = false;
    declick_.aim(!(stopping || pausing || seeking || awaiting_));
    if (declick_.silent()) {
      if (stopping) {
        ended_.store(true);
        break;
      }
      if (seeking && renderer_.take_seek()) {
        awaiting_ = !renderer_.ready();
        continue;
      }
      // Paused or waiting for a seek's target: silence, the position held; a stop fade
      // still runs its course.
      if (fade_in_silence(block.frames - done)) ended_.store(true);
      break;
    }
    std::size_t want = std::min(CHUNK, block.frames - done);
    if (declick_.falling()) want = std::min(want, declick_.frames_to_silence());
    const std::size_t made = renderer_.render_into(scratch_.data(), want, false);
    declick_.apply(scratch_.data(), made, total_ch_);
    const bool faded = add_into(scratch_.data(), made, block, done);
    done += made;
    if (faded) {
      ended_.store(true);
      break;
    }
    if (made < want) {
      // The material has ended: nothing left to ramp out, but a seek revives it.
      if (!seeking || !renderer_.seek_pending()) {
        ended_.store(true);
        break;
      }
      declick_.apply(nullptr, declick_.frames_to_silence(), total_ch_);
    }
  }
  if (!end_fixed_.load(std::memory_order_relaxed)) publish_progress();
  return !ended_.load(std::memory_order_relaxed);
}

std::uint64_t StreamPlayer::frames_left() const noexcept {
  if (ended_.load(std::memory_order_relaxed)) return 0;
  if (!end_fixed_.load(std::memory_order_relaxed)) {
    if (awaiting_ || run_->pause.load() || run_->stop.load() || fading() || removed()) return UNKNOWN_FRAMES;
  }
  // The end is fixed (and pause and seeks given up) only when it is about to be
  // announced: within the mix's announce window of blocks like the last one.
  const std::uint64_t window = DeviceMixer::ANNOUNCE_BLOCKS * last_block_;
  if (!end_fixed_.load(std::memory_order_relaxed) && renderer_.frames_to_end() > window) return UNKNOWN_FRAMES;
  const std::optional<std::size_t> left = renderer_.fix_end();
  if (!left) return UNKNOWN_FRAMES;
  end_fixed_.store(true, std::memory_order_relaxed);
  return *left;
}

}  // namespace tvx
