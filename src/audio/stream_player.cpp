#include "audio/stream_player.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "audio/console.h"
#include "audio/resampler.h"
#include "audio/setup.h"
#include "audio/warm_streams.h"
#include "core/logging.h"

namespace tvx {

using namespace std::chrono_literals;

std::optional<MemorySpan> select_span(DecodedAudioPtr audio, double start_time, double end_time, double fade_in,
                                      double fade_out) {
  if (!audio || audio->sample_rate() <= 0) return std::nullopt;
  const double sr = audio->sample_rate();
  const std::size_t total = audio->frames();
  // Truncation toward zero, as the cue's times are read everywhere.
  auto frames_of = [sr](double seconds) -> double { return std::isfinite(seconds) ? std::trunc(seconds * sr) : 0.0; };
  const double s = std::max(0.0, frames_of(start_time));
  double e = static_cast<double>(total);
  if (end_time > 0.0) e = std::min(frames_of(end_time), e);
  if (!(s < e)) return std::nullopt;
  MemorySpan span;
  span.audio = std::move(audio);
  span.first = static_cast<std::size_t>(s);
  span.frames = static_cast<std::size_t>(e - s);
  const double fi = frames_of(fade_in);
  const double fo = frames_of(fade_out);
  span.fade_in = fi > 0.0 ? static_cast<std::size_t>(std::min(fi, static_cast<double>(span.frames))) : 0;
  span.fade_out = fo > 0.0 ? static_cast<std::size_t>(std::min(fo, static_cast<double>(span.frames))) : 0;
  span.trim_start = std::isfinite(start_time) ? start_time : 0.0;
  return span;
}

// ------------------------------------------------------------------ MemoryRenderer

MemoryRenderer::MemoryRenderer(MemorySpan span, int n_out, bool loop, int loop_count, RunFlags& run,
                               const StreamLive& live, EffectStates& effects, audio_effects::EffectControl* effect,
                               SourceEnveloppe::Source env)
    : span_(std::move(span)),
      loop_(loop),
      loop_count_(loop_count),
      run_(run),
      live_(live),
      effects_(effects),
      effect_(effect),
      mixer_(n_out, MAX_BLOCK),
      resampled_(MAX_BLOCK * static_cast<std::size_t>(std::max(1, span_.audio ? span_.audio->channels() : 1))),
      gains_(MAX_BLOCK),
      fades_(MAX_BLOCK) {
  if (env) env_.emplace(std::move(env));
  console_state();  // made here if need be, never by the render thread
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

std::size_t MemoryRenderer::render_into(float* out, std::size_t frames) noexcept {
  frames = std::min(frames, MAX_BLOCK);
  const std::size_t n_out = static_cast<std::size_t>(mixer_.n_out());
  std::fill(out, out + frames * n_out, 0.0f);
  took_seek_ = false;
  const double total = static_cast<double>(span_.frames);
  const double sr = span_.samplerate();

  const double target = seek_to_.exchange(std::numeric_limits<double>::quiet_NaN());
  if (!std::isnan(target)) {
    // A hair above the product, so that a time given to the microsecond lands on its frame.
    const double at = std::clamp(std::floor((target - span_.trim_start) * sr + 1e-6), 0.0, total);
    pos_.store(static_cast<std::size_t>(at));
    read_pos_ = at;
    pass_frames_ = 1;  // a seek lands inside a pass that has played
    eof_.store(false);
    took_seek_ = true;
  }
  if (eof_.load() || !span_.audio) return 0;

  const double rate = live_.rate();  // one value for the whole block
  const int src_ch = span_.audio->channels();
  const float* data = span_.audio->data() + span_.first * static_cast<std::size_t>(src_ch);
  mixer_.begin(live_, effect_, console_state());

  std::size_t produced = 0;
  while (produced < frames) {
    const std::size_t want = frames - produced;
    std::size_t pos = pos_.load();
    const float* src = nullptr;
    std::size_t n = 0;
    double p = 0.0;
    if (rate == 1.0) {
      n = pos < span_.frames ? std::min(want, span_.frames - pos) : 0;
      src = data + pos * static_cast<std::size_t>(src_ch);
      p = static_cast<double>(pos);
    } else {
      n = _resample_block(data, span_.frames, src_ch, read_pos_, want, rate, resampled_.data());
      src = resampled_.data();
      p = read_pos_;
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
  run_.progress.store(total > 0.0 ? static_cast<double>(pos_.load()) / total : 0.0);
  return produced;
}

// ------------------------------------------------------------------ StreamPlayer

class StreamPlayer::OwnCallback final : public StreamCallback {
 public:
  explicit OwnCallback(std::shared_ptr<StreamPlayer> player) : player_(std::move(player)) {}
  CallbackResult process(AudioBlock& block) noexcept override { return player_->process(block); }
  void finished() noexcept override { player_->run_flags_->stop.store(true); }

 private:
  std::shared_ptr<StreamPlayer> player_;
};

StreamPlayer::StreamPlayer(Params params)
    : CueStream(params.config, params.span.samplerate(), params.master_lin, params.rate),
      params_(std::move(params)),
      run_flags_(params_.run ? params_.run : std::make_shared<RunFlags>()),
      renderer_(params_.span, total_ch_, params_.loop, params_.loop_count, *run_flags_, live_, effects_,
                params_.effect.get(), params_.env),
      ring_(std::make_unique<RingBuffer>(RING_FRAMES, total_ch_)),
      scratch_(WORKER_BLOCK * static_cast<std::size_t>(total_ch_)) {
  if (params_.effect && params_.effect->settings().active()) prepare_effect();
}

StreamPlayer::~StreamPlayer() { local_end_.store(true); }

void StreamPlayer::start() {
  run_thread_ = OwnedThread([self = shared_from_this()] { self->run(); });
}

void StreamPlayer::seek(double t_seconds) {
  // Counted before the ring is emptied, so that the callback never takes the emptied
  // ring for the end of the material.
  seeks_begun_.fetch_add(1);
  // Emptied before the request: what the worker renders from the old position
  // meanwhile is dropped again when it takes the request.
  refilling_.store(true);
  ring_->flush();
  renderer_.request_seek(t_seconds);
  seeks_requested_.fetch_add(1);
}

double StreamPlayer::premix_latency() const {
  return samplerate_ > 0 ? static_cast<double>(ring_->available_read()) / samplerate_ : 0.0;
}

std::size_t StreamPlayer::buffered_frames() const { return ring_->available_read(); }

bool StreamPlayer::wait_finished(double seconds) { return run_thread_.join_for(seconds); }

CallbackResult StreamPlayer::process(AudioBlock& block) noexcept {
  if (run_flags_->pause.load()) {
    block.fill_silence();
    return CallbackResult::Continue;
  }
  const std::size_t n = ring_->read_into(block.data, block.frames);
  if (n < block.frames) {
    const std::size_t ch = static_cast<std::size_t>(block.channels);
    std::fill(block.data + n * ch, block.data + block.frames * ch, 0.0f);
    // Ended only when no seek is on its way (a seek revives a draining stream), and
    // only in a block that carries no sound: a warm stream silences the block that
    // ends its cue, which would cut the last frames. The seeks begun are read last: a
    // ring seen emptied by a seek then shows that seek.
    if (n == 0 && ended_.load() && ring_->available_read() == 0 && seeks_done_.load() == seeks_begun_.load()) {
      return CallbackResult::Complete;
    }
    if (!ended_.load() && !refilling_.load()) {
      underruns_.fetch_add(1, std::memory_order_relaxed);
      if (params_.counters) params_.counters->underruns.fetch_add(1, std::memory_order_relaxed);
    }
  }
  return CallbackResult::Continue;
}

void StreamPlayer::worker() {
  try {
    while (!run_flags_->stop.load() && !local_end_.load()) {
      const std::uint64_t requested = seeks_requested_.load();
      const bool pending = renderer_.seek_pending();
      if (!pending && renderer_.eof()) {
        ended_.store(true);
        seeks_done_.store(requested);
        std::this_thread::sleep_for(5ms);
        continue;
      }
      if (!pending && (ring_->available_read() >= LEAD || ring_->available_write() < WORKER_BLOCK)) {
        std::this_thread::sleep_for(2ms);
        continue;
      }
      if (params_.before_render) params_.before_render();
      const std::size_t produced = renderer_.render_into(scratch_.data(), WORKER_BLOCK);
      if (renderer_.took_seek()) ring_->flush();
      if (produced > 0 && ring_->write(scratch_.data(), produced) < produced) std::this_thread::sleep_for(1ms);
      if (renderer_.took_seek() || produced > 0) refilling_.store(false);
      // Published after the frames: the callback never ends the stream before them.
      ended_.store(renderer_.eof());
      seeks_done_.store(requested);
      filled_.notify_all();
    }
  } catch (const std::exception& e) {
    spdlog::info("{}Stream ({}): pré-mixage en échec : {}", AUDIO_LOG_PREFIX, device_text(device_), e.what());
    run_flags_->stop.store(true);
  } catch (...) {
    spdlog::info("{}Stream ({}): pré-mixage en échec", AUDIO_LOG_PREFIX, device_text(device_));
    run_flags_->stop.store(true);
  }
  filled_.notify_all();
}

void StreamPlayer::run() {
  RunFlags& flags = *run_flags_;
  if (!params_.audio_available || !params_.backend || !params_.backend->available()) {
    finished_.store(true);
    if (params_.on_done) params_.on_done();
    return;
  }
  try {
    worker_thread_ = OwnedThread([self = shared_from_this()] { self->worker(); });

    // Pre-fill: a little sound ready before the device may ask for it.
    {
      std::unique_lock lock(fill_mutex_);
      const auto deadline = std::chrono::steady_clock::now() + 1s;
      while (ring_->available_read() < PREFILL && !flags.stop.load() && !ended_.load() &&
             worker_thread_.running() && std::chrono::steady_clock::now() < deadline) {
        filled_.wait_for(lock, 2ms);
      }
    }

    std::optional<WarmStream::LinkId> link;
    if (params_.warm_stream) {
      auto self = shared_from_this();
      link = params_.warm_stream->try_assign([self](AudioBlock& block) { return self->process(block); },
                                             [self] { self->run_flags_->stop.store(true); });
    }
    if (link) {
      on_warm_.store(true);
      while (!flags.stop.load()) {
        if (!params_.warm_stream->vivant()) {
          spdlog::info("{}Liaison avec la sortie {} interrompue pendant la lecture", AUDIO_LOG_PREFIX,
                       device_text(device_));
          break;
        }
        std::this_thread::sleep_for(20ms);
      }
      params_.warm_stream->release(*link);
    } else {
      const OutputStreamConfig config{.device = device_, .channels = total_ch_, .sample_rate = samplerate_};
      auto stream = params_.backend->open_output_stream(config, std::make_shared<OwnCallback>(shared_from_this()));
      while (!flags.stop.load()) std::this_thread::sleep_for(20ms);
      stream->close();
    }
  } catch (const std::exception& e) {
    spdlog::info("{}Stream ({}): {}", AUDIO_LOG_PREFIX, device_text(device_), e.what());
    flags.stop.store(true);
  } catch (...) {
    spdlog::info("{}Stream ({}): erreur inconnue", AUDIO_LOG_PREFIX, device_text(device_));
    flags.stop.store(true);
  }
  // Also when the link alone was lost: nobody reads this ring any more.
  local_end_.store(true);
  worker_thread_.join_for(2.0);
  finished_.store(true);
  if (params_.on_done) params_.on_done();
}

}  // namespace tvx
