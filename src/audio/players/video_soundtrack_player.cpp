#include "audio/players/video_soundtrack_player.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <vector>

#include "audio/console/console.h"
#include "audio/decoding/decode.h"
#include "audio/decoding/ffmpeg.h"
#include "audio/decoding/resampler.h"
#include "audio/players/ring.h"
#include "audio/backends/setup.h"
#include "core/logging.h"

namespace tvx {

namespace {

constexpr int FALLBACK_RATE = 48000;
constexpr std::size_t MAX_CALL_FRAMES = 8192;  // a device block is mixed in pieces of at most this
constexpr double MAX_HELD_RATE = 4.0;          // above it, a piece is shortened to fit `held`
// The consumer wakes a decoder waiting for room once this much is free (so that the
// decoder runs once per several device blocks, not once per block).
constexpr std::size_t WAKE_ROOM = 16 * StreamPlayerStreaming::BLOCK;
// A decoder's wait ends after this even when nobody woke it (a safety net only: every
// change it waits for wakes it).
constexpr auto WAIT_LIMIT = std::chrono::milliseconds(100);
// A sound decoder (AAC, WMA) rebuilds the first samples after a seek point from the
// frame before it: a seek lands this much before its time, and what comes before the
// time is dropped.
constexpr double SEEK_PREROLL_S = 0.1;

}  // namespace

int _get_video_samplerate(const std::string& file_path) {
  try {
    auto format = ffmpeg::open_container(file_path, nullptr);
    const int index = ffmpeg::first_audio_stream(*format);
    if (index < 0) return FALLBACK_RATE;
    const int rate = format->streams[index]->codecpar->sample_rate;
    return rate > 0 ? rate : FALLBACK_RATE;
  } catch (...) {
    return FALLBACK_RATE;
  }
}

// ------------------------------------------------------------------ Queue

// Decoded frames between the decoder (one producer) and the device callback (one
// consumer), without a lock: a ring of frames, and a small ring of segments saying
// where in the file each stretch of frames lies (a new one at the start, at each seek
// and at each loop) and where the sound ends. A seek drops what is queued by moving
// the consumer's start (the consumer does it at its next block) and queues a segment
// at the point dropped to; an end marker there is overtaken by it. Until the player
// has seen that segment published, its consumer neither plays nor ends.
class StreamPlayerStreaming::Queue {
 public:
  struct Segment {
    std::uint64_t at = 0;  // first frame (counted since the queue began)
    double time = 0.0;     // file time of that frame
    int pass = 0;          // passes completed before it
    bool end = false;      // no sound follows
  };
  static constexpr std::size_t SEGMENTS = 1024;

  Queue(std::size_t capacity, int channels, int samplerate)
      : cap_(capacity), channels_(channels), samplerate_(samplerate),
        buf_(std::make_unique<float[]>(capacity * static_cast<std::size_t>(channels))),
        held_(static_cast<std::size_t>(MAX_CALL_FRAMES * MAX_HELD_RATE + 4) * static_cast<std::size_t>(channels)),
        resampled_(MAX_CALL_FRAMES * static_cast<std::size_t>(channels)) {}

  int channels() const { return channels_; }
  int samplerate() const { return samplerate_; }

  // --- Decoder thread.
  std::size_t room() const { return cap_ - static_cast<std::size_t>(w_.load() - r_.load(std::memory_order_acquire)); }
  // Also read by the consumer, to know when to wake the decoder.
  std::size_t free_frames() const noexcept {
    return cap_ - static_cast<std::size_t>(w_.load(std::memory_order_acquire) - r_.load());
  }
  std::uint64_t written() const { return w_.load(); }
  void write(const float* src, std::size_t frames) {
    const std::uint64_t w = w_.load();
    ring_copy_in(buf_.get(), cap_, channels_, w, src, frames);
    w_.store(w + frames, std::memory_order_release);
  }
  bool segments_full() const { return sw_.load() - sr_.load(std::memory_order_acquire) >= SEGMENTS; }
  // Only when !segments_full(): a full ring would overwrite the consumer's segment.
  void push_segment(const Segment& segment) {
    const std::uint64_t sw = sw_.load();
    segs_[sw % SEGMENTS] = segment;
    sw_.store(sw + 1, std::memory_order_release);
  }
  // Everything queued so far is dropped at the consumer's next block.
  void discard_all() { discard_to_.store(w_.load(), std::memory_order_release); }

  // --- Device thread.
  // Where a drop not applied yet moves the consumer to (every frame before it was queued before the drop).
  std::optional<std::uint64_t> pending_discard() const noexcept {
    const std::uint64_t to = discard_to_.load(std::memory_order_acquire);
    if (to == applied_) return std::nullopt;
    return to;
  }
  // Applies a pending drop; true when it dropped frames.
  bool apply_discard() noexcept {
    const std::uint64_t to = discard_to_.load(std::memory_order_acquire);
    applied_ = to;
    const std::uint64_t r = r_.load();
    if (to <= r) return false;
    r_.store(to, std::memory_order_release);
    return true;
  }
  std::uint64_t read_pos() const noexcept { return r_.load(); }
  // Also read by the run thread's pre-buffering and by tests.
  std::size_t available() const noexcept {
    return static_cast<std::size_t>(w_.load(std::memory_order_acquire) - r_.load());
  }
  void peek(float* dst, std::size_t frames) const noexcept {
    ring_copy_out(buf_.get(), cap_, channels_, r_.load(), dst, frames);
  }
  void consume(std::size_t frames) noexcept { r_.store(r_.load() + frames, std::memory_order_release); }
  // The segment the next frame lies in (older ones are let go); null before any.
  const Segment* current() noexcept {
    const std::uint64_t sw = sw_.load(std::memory_order_acquire);
    std::uint64_t sr = sr_.load();
    if (sr >= sw) return nullptr;
    const std::uint64_t r = r_.load();
    while (sr + 1 < sw && segs_[(sr + 1) % SEGMENTS].at <= r) ++sr;
    sr_.store(sr, std::memory_order_release);
    return &segs_[sr % SEGMENTS];
  }
  // Where the segment after the current one begins, if one is queued.
  bool next_boundary(std::uint64_t& at) const noexcept {
    const std::uint64_t sw = sw_.load(std::memory_order_acquire);
    const std::uint64_t sr = sr_.load();
    if (sr + 1 >= sw) return false;
    at = segs_[(sr + 1) % SEGMENTS].at;
    return true;
  }
  float* held() noexcept { return held_.data(); }
  std::size_t held_frames() const noexcept { return held_.size() / static_cast<std::size_t>(channels_); }
  float* resampled() noexcept { return resampled_.data(); }

 private:
  const std::size_t cap_;
  const int channels_;
  const int samplerate_;
  std::unique_ptr<float[]> buf_;
  std::atomic<std::uint64_t> w_{0};
  std::atomic<std::uint64_t> r_{0};
  std::atomic<std::uint64_t> discard_to_{0};
  std::uint64_t applied_ = 0;  // consumer only: the last drop it applied
  std::array<Segment, SEGMENTS> segs_{};
  std::atomic<std::uint64_t> sw_{0};
  std::atomic<std::uint64_t> sr_{0};
  // The consumer's scratch, allocated with the queue once the sound's width is known.
  std::vector<float> held_;
  std::vector<float> resampled_;
};

// ------------------------------------------------------------------ player

StreamPlayerStreaming::StreamPlayerStreaming(Params params)
    : CueStream(params, params.samplerate > 0 ? params.samplerate : FALLBACK_RATE),
      params_(std::move(params)),
      run_flags_(run_),
      mixer_(std::make_unique<BlockMixer>(total_ch_, MAX_CALL_FRAMES)),
      gains_(MAX_CALL_FRAMES),
      scratch_(MAX_CALL_FRAMES * static_cast<std::size_t>(total_ch_)),
      last_frame_(static_cast<std::size_t>(total_ch_), 0.0f),
      where_s_(std::max(0.0, params_.start_time)) {
  if (params_.env) env_.emplace(params_.env);
  if (params_.effect && params_.effect->settings().active()) prepare_effect();
  console_state();  // made here if need be, never by the device thread
}

StreamPlayerStreaming::~StreamPlayerStreaming() = default;

bool StreamPlayerStreaming::start(ThreadGroup& pool) {
  _register_video_stream(shared_from_this());
  const bool started = pool.start("soundtrack", [self = shared_from_this()](std::stop_token stop) {
    std::stop_callback on_stop(stop, [&self] { self->end_decoding(); });
    self->decode();
    _unregister_video_stream(self.get());
    self->finished_.store(true);
  });
  if (!started) {
    _unregister_video_stream(this);
    finished_.store(true);
  }
  return started;
}

bool StreamPlayerStreaming::render(const VoiceBlock& block) noexcept {
  if (ended_) return false;
  const std::size_t width = static_cast<std::size_t>(total_ch_);
  std::size_t done = 0;
  block_sounded_ = false;
  // A pause, a seek and a stop ramp the sound out first; a resume, and the sound
  // from a seek's time once it is queued, ramp in.
  while (done < block.frames) {
    const bool stopping = run_flags_->stop.load();
    const bool pausing = run_flags_->pause.load();
    const std::uint64_t asked = seeks_asked_.load(std::memory_order_acquire);
    const bool seeking = asked != seeks_faded_;
    declick_.aim(!(stopping || pausing || seeking));
    if (declick_.silent()) {
      std::fill(last_frame_.begin(), last_frame_.end(), 0.0f);
      if (stopping) {
        ended_ = true;
        break;
      }
      if (seeking) {
        seeks_faded_ = asked;
        continue;
      }
      // Paused: silence, the position held; a stop fade still runs its course.
      ended_ = fade_in_silence(block.frames - done);
      break;
    }
    const bool falling = declick_.falling();
    std::size_t n = std::min(block.frames - done, MAX_CALL_FRAMES);
    if (falling) n = std::min(n, declick_.frames_to_silence());
    std::fill(scratch_.begin(), scratch_.begin() + static_cast<long>(n * width), 0.0f);
    std::size_t produced = 0;
    const CallbackResult result = process(scratch_.data(), n, seeking, produced);
    if (produced > 0 && !block_sounded_) {
      block_sounded_ = true;
      block_first_t_ = call_first_t_;
      block_first_at_ = done;
    }
    if (produced > 0) std::copy_n(scratch_.data() + (produced - 1) * width, width, last_frame_.begin());
    if (falling) {
      // The queue ran dry inside a fall: the last frame heard is held and ramped out, so
      // the sound falls to silence instead of stopping dead.
      for (std::size_t i = produced; i < n; ++i) std::copy_n(last_frame_.begin(), width, scratch_.data() + i * width);
    } else if (produced < n) {
      std::fill(last_frame_.begin(), last_frame_.end(), 0.0f);  // what follows is silence
    }
    // A fall takes its time even when the queue runs dry (a stop never waits for the
    // decoder); a rise starts with the sound.
    declick_.apply(scratch_.data(), falling ? n : produced, total_ch_);
    const bool faded = add_into(scratch_.data(), n, block, done);
    done += n;
    if (faded || result != CallbackResult::Continue) {
      ended_ = true;
      break;
    }
  }
  publish_progress();
  publish_position(block);
  // The decoder waits for room, or (after the sound's end) for a seek or the run's end.
  if (ended_) {
    wake_decoder();
  } else if (const Queue* queue = queue_.load(std::memory_order_acquire);
             queue && !decoder_ended_.load() && queue->free_frames() >= WAKE_ROOM && !queue->segments_full()) {
    wake_decoder();
  }
  return !ended_;
}

void StreamPlayerStreaming::publish_position(const VoiceBlock& block) noexcept {
  SoundtrackPosition* cell = params_.position.get();
  if (!cell) return;
  const double sr = samplerate_;
  const double origin = origin_s_.load(std::memory_order_relaxed);
  PlayedPosition at;
  at.heard_ns = block.heard_ns;
  at.speed = live_.rate();
  at.block_s = static_cast<double>(block.frames) / sr;
  if (ended_) {
    at.state = PlayedPosition::State::ENDED;
    at.media_s = where_s_ - origin;
  } else if (block_sounded_) {
    // The block's first frame: the first one heard, less the silence before it.
    at.state = PlayedPosition::State::PLAYING;
    at.media_s = block_first_t_ - static_cast<double>(block_first_at_) * at.speed / sr - origin;
  } else {
    // Silent: the sound starts again from a seek asked and not served yet, else from
    // where it stands.
    const bool seeking =
        seeks_asked_.load(std::memory_order_acquire) != seeks_done_.load(std::memory_order_acquire) &&
        !decoder_gone_.load(std::memory_order_acquire);
    at.state = PlayedPosition::State::HELD;
    at.media_s = (seeking ? seek_to_.load() : where_s_) - origin;
  }
  cell->publish(at);
}

void StreamPlayerStreaming::seek(double t_seconds) {
  seek_to_.store(std::max(0.0, t_seconds));
  seeks_asked_.fetch_add(1, std::memory_order_acq_rel);  // after the time: whoever sees the count sees it
  wake_decoder();
}

void StreamPlayerStreaming::wait_for_wake() {
  (void)wake_.try_acquire_for(WAIT_LIMIT);
  while (wake_.try_acquire()) {
  }
  // Lowered after the count is taken and before the caller checks again: a wake posted
  // from here on is released anew, and one skipped meanwhile is seen by that check.
  wake_posted_.exchange(false, std::memory_order_acq_rel);
}

std::size_t StreamPlayerStreaming::queued_frames() const {
  const Queue* queue = queue_.load(std::memory_order_acquire);
  return queue ? queue->available() : 0;
}

bool StreamPlayerStreaming::seek_pending(std::uint64_t done) const noexcept {
  return seeks_asked_.load(std::memory_order_acquire) != done && !decoder_gone_.load(std::memory_order_acquire);
}

void StreamPlayerStreaming::stop_soundtrack() {
  run_flags_->stop.store(true);
  wake_decoder();
}

float StreamPlayerStreaming::fade_gain(double t) const noexcept {
  double g = 1.0;
  const double start = params_.start_time;
  if (params_.fade_in > 0.0 && t < start + params_.fade_in) g *= std::clamp((t - start) / params_.fade_in, 0.0, 1.0);
  double end = params_.end_time > 0.0 ? params_.end_time : 0.0;
  const double known = duration_.load();
  if (known > 0.0) end = end > 0.0 ? std::min(end, known) : known;
  if (params_.fade_out > 0.0 && end > 0.0 && t > end - params_.fade_out) {
    g *= std::clamp((end - t) / params_.fade_out, 0.0, 1.0);
  }
  return static_cast<float>(g);
}

CallbackResult StreamPlayerStreaming::process(float* out, std::size_t frames, bool before_seek,
                                              std::size_t& produced) noexcept {
  produced = 0;
  Queue* queue = queue_.load(std::memory_order_acquire);
  if (!queue) return decoder_ended_.load() ? CallbackResult::Complete : CallbackResult::Continue;
  // The count first: the drop and the segments of every seek it counts are then seen.
  const std::uint64_t seeks_done = seeks_done_.load(std::memory_order_acquire);
  const bool dropped = !before_seek && queue->apply_discard();
  if (dropped) phase_ = 0.0;  // the fraction belonged to the dropped stretch
  if (!before_seek && seek_pending(seeks_done)) {
    // What is queued now lies before the seek; an end marker met here is no end.
    queue->current();  // lets go of the segments the drop passed, so the decoder has room
    return CallbackResult::Continue;
  }
  const double rate = live_.rate();
  const double sr = samplerate_;
  const int ch = queue->channels();
  const std::size_t n_out = static_cast<std::size_t>(total_ch_);
  mixer_->begin(live_, params_.effect.get(), console_state());

  bool ended = false;
  // A seek asked during this block (or being ramped out) stands before the end marker.
  bool held_by_seek = before_seek;
  const Queue::Segment* segment = nullptr;
  while (produced < frames) {
    segment = queue->current();
    const std::uint64_t r = queue->read_pos();
    if (segment && segment->end && r >= segment->at) {
      held_by_seek = held_by_seek || seek_pending(seeks_done);
      ended = !held_by_seek;
      break;
    }
    std::size_t avail = queue->available();
    if (before_seek) {
      // Only what was queued before the seek's drop: loaded after `avail`, a drop not
      // seen yet came after every frame counted in it.
      if (const std::optional<std::uint64_t> to = queue->pending_discard()) {
        avail = std::min<std::size_t>(avail, static_cast<std::size_t>(*to - r));
        if (avail == 0) break;
      }
    }
    std::uint64_t boundary = 0;
    const bool bounded = queue->next_boundary(boundary) && boundary >= r;
    if (bounded) avail = std::min<std::size_t>(avail, static_cast<std::size_t>(boundary - r));
    std::size_t want = std::min(frames - produced, MAX_CALL_FRAMES);
    std::size_t n = 0;
    std::size_t consumed = 0;
    double next_phase = 0.0;
    const float* src = queue->held();
    if (rate == 1.0) {
      n = std::min(want, avail);
      consumed = n;
      if (n) queue->peek(queue->held(), n);
      phase_ = 0.0;
    } else {
      const std::size_t held_cap = queue->held_frames();
      want = std::min(want, static_cast<std::size_t>(static_cast<double>(held_cap - 3) / rate));
      const std::size_t need =
          std::min(avail, static_cast<std::size_t>(std::ceil(static_cast<double>(want) * rate + phase_)) + 2);
      if (need) queue->peek(queue->held(), need);
      const AccumulatorStep step =
          _resample_from_accumulator(queue->held(), need, ch, want, rate, phase_, queue->resampled());
      n = step.frames;
      consumed = step.consumed;
      next_phase = step.phase;
      src = queue->resampled();
    }
    if (n == 0) {
      // The stretch before a seek or a loop ends with less than two frames: go on
      // with the next one.
      if (bounded && avail == static_cast<std::size_t>(boundary - r) && rate != 1.0) {
        queue->consume(avail);
        phase_ = 0.0;
        continue;
      }
      break;  // no more sound queued now
    }
    const double t0 = segment ? segment->time + (static_cast<double>(r - segment->at) + phase_) / sr : 0.0;
    if (produced == 0) call_first_t_ = t0;
    const double dt = rate / sr;
    bool have_gains = env_ && env_->gains(t0, static_cast<long>(n), dt, gains_.data());
    if (params_.fade_in > 0.0 || params_.fade_out > 0.0) {
      for (std::size_t k = 0; k < n; ++k) {
        const float g = fade_gain(t0 + static_cast<double>(k) * dt);
        gains_[k] = have_gains ? gains_[k] * g : g;
      }
      have_gains = true;
    }
    mixer_->mix(src, ch, n, have_gains ? gains_.data() : nullptr, out + produced * n_out, &effects_,
                console_state());
    queue->consume(consumed);
    if (rate != 1.0) phase_ = next_phase;
    produced += n;
    started_output_ = true;
  }

  if (segment) {
    run_flags_->loops.store(segment->pass);
    const double t = segment->time + static_cast<double>(queue->read_pos() - segment->at) / sr;
    if (!segment->end) where_s_ = t;  // an end marker carries no time
    double end = params_.end_time > 0.0 ? params_.end_time : 0.0;
    const double known = duration_.load();
    if (known > 0.0) end = end > 0.0 ? std::min(end, known) : known;
    if (end > params_.start_time) {
      run_flags_->progress.store(std::clamp((t - params_.start_time) / (end - params_.start_time), 0.0, 1.0));
    } else if (queue->written() > 0) {
      run_flags_->progress.store(static_cast<double>(queue->read_pos()) / static_cast<double>(queue->written()));
    }
  }
  if (!ended && produced < frames) {
    const Queue::Segment* now = queue->current();
    if (now && now->end && queue->read_pos() >= now->at) {
      held_by_seek = held_by_seek || seek_pending(seeks_done);
      ended = !held_by_seek;
    } else if (started_output_ && !dropped && !held_by_seek && !decoder_ended_.load()) {
      underruns_.fetch_add(1, std::memory_order_relaxed);
      if (params_.counters) params_.counters->underruns.fetch_add(1, std::memory_order_relaxed);
    }
  }
  return ended ? CallbackResult::Complete : CallbackResult::Continue;
}

// ------------------------------------------------------------------ decoder

// One run of the decoder: the open file, its converter, and where decoding stands.
struct StreamPlayerStreaming::DecodeRun {
  ffmpeg::Format format;
  int index = -1;  // the sound's stream
  ffmpeg::Codec decoder;
  double tb = 0.0;  // the stream's time base, in seconds
  int channels = 1;
  Queue* queue = nullptr;
  AVChannelLayout out_layout{};
  ffmpeg::Swr swr;
  int swr_format = -1, swr_rate = 0;
  AVChannelLayout swr_layout{};
  std::vector<float> converted;
  ffmpeg::Packet packet;
  ffmpeg::Frame frame;
  double end_time = INFINITY;  // where each pass ends, file time
  double drop_before = 0.0;    // samples before this file time are not played
  double next_time = 0.0;      // file time of the next sample when a frame has none
  // Timestamps coarser than a sample (ASF's milliseconds) in a file of sound alone:
  // its time is counted in samples from its start, where every seek goes.
  bool by_count = false;
  std::size_t pass_frames = 0;
  int pass = 0;
  std::uint64_t seeks_taken = 0;

  DecodeRun() = default;
  DecodeRun(const DecodeRun&) = delete;
  DecodeRun& operator=(const DecodeRun&) = delete;
  ~DecodeRun() {
    av_channel_layout_uninit(&out_layout);
    av_channel_layout_uninit(&swr_layout);
  }
};

void StreamPlayerStreaming::decode() {
  // Set last, on every way out: a seek pending then will never be served.
  struct Gone {
    std::atomic<bool>& flag;
    ~Gone() { flag.store(true, std::memory_order_release); }
  } gone{decoder_gone_};
  {
    DecodeRun run;
    try {
      if (!open_sound(run)) {
        end_marker(0);  // no sound: it ends as an empty one
        return;
      }
      begin_at(run, params_.start_time, params_.start_time > 0.0);
      while (!run_over()) {
        if (take_seek(run)) continue;
        const PacketRead read = send_next_packet(run);
        if (read == PacketRead::OTHER_STREAM) continue;
        const bool pass_over = !receive_frames(run) || read == PacketRead::END_OF_FILE;
        if (!pass_over) continue;
        if (seek_asked(run)) continue;  // the seek comes first
        end_pass(run, read == PacketRead::END_OF_FILE);
      }
    } catch (const std::exception& e) {
      spdlog::info("{}StreamDecode: {}", AUDIO_LOG_PREFIX, e.what());
      end_marker(run.pass);
    }
  }
  mark_ready();
}

bool StreamPlayerStreaming::run_over() const { return run_flags_->stop.load() || local_end_.load(); }

bool StreamPlayerStreaming::segment_room(const Queue& queue) {
  while (queue.segments_full()) {
    if (run_over()) return false;
    wait_for_wake();
  }
  return true;
}

void StreamPlayerStreaming::mark_ready() {
  if (!ready_.exchange(true) && params_.on_ready) params_.on_ready();
}

void StreamPlayerStreaming::end_marker(int pass) {
  Queue* queue = queue_.load();
  if (queue && segment_room(*queue)) queue->push_segment({queue->written(), 0.0, pass, true});
  decoder_ended_.store(true);
  mark_ready();
}

bool StreamPlayerStreaming::seek_asked(const DecodeRun& run) const {
  return seeks_asked_.load(std::memory_order_acquire) != run.seeks_taken;
}

bool StreamPlayerStreaming::open_sound(DecodeRun& run) {
  run.format = ffmpeg::open_container(params_.file_path, &run_flags_->stop);
  run.index = ffmpeg::first_audio_stream(*run.format);
  if (run.index < 0) return false;
  AVFormatContext& format = *run.format;
  if (format.start_time != AV_NOPTS_VALUE) origin_s_.store(static_cast<double>(format.start_time) / AV_TIME_BASE);
  ffmpeg::discard_other_streams(format, run.index);
  AVStream* stream = format.streams[run.index];
  run.decoder = ffmpeg::open_decoder(*stream);
  run.tb = av_q2d(stream->time_base);
  run.by_count = is_ffmpeg_audio_file(params_.file_path) && stream->codecpar->sample_rate > 0 &&
                 run.tb > 1.0 / stream->codecpar->sample_rate;
  if (const double seconds = ffmpeg::announced_seconds(format, *stream); seconds > 0.0) duration_.store(seconds);
  run.channels = std::max(1, stream->codecpar->ch_layout.nb_channels);
  queue_owner_ = std::make_unique<Queue>(MAXBUF * BLOCK, run.channels, samplerate_);
  run.queue = queue_owner_.get();
  queue_.store(run.queue, std::memory_order_release);

  av_channel_layout_default(&run.out_layout, run.channels);
  run.packet.reset(av_packet_alloc());
  run.frame.reset(av_frame_alloc());
  if (!run.packet || !run.frame) throw AudioDecodeError("mémoire insuffisante");
  run.end_time = params_.end_time > 0.0 ? params_.end_time : INFINITY;
  return true;
}

void StreamPlayerStreaming::begin_at(DecodeRun& run, double t, bool seek) {
  if (seek) {
    const double from = run.by_count ? 0.0 : std::max(0.0, t - SEEK_PREROLL_S);
    const auto ts = static_cast<std::int64_t>(from / run.tb);
    if (av_seek_frame(run.format.get(), run.index, ts, AVSEEK_FLAG_BACKWARD) < 0 && t > 0.0) {
      // Ignored: decoding goes on from where the container stands.
    }
    avcodec_flush_buffers(run.decoder.get());
    run.swr.reset();
  }
  run.drop_before = t;
  run.next_time = run.by_count && seek ? 0.0 : t;
  run.pass_frames = 0;
  if (segment_room(*run.queue)) run.queue->push_segment({run.queue->written(), t, run.pass, false});
}

// The consumer drops at once (and so frees the ring's room) but neither plays nor ends
// until the count is published, after the segment from the new time: an end marker at
// the point dropped to is then overtaken, never taken for the end.
bool StreamPlayerStreaming::take_seek(DecodeRun& run) {
  const std::uint64_t asked = seeks_asked_.load(std::memory_order_acquire);
  if (asked == run.seeks_taken) return false;
  run.seeks_taken = asked;
  const double t = seek_to_.load();  // that seek's time or a later one's
  run.queue->discard_all();
  decoder_ended_.store(false);
  begin_at(run, t, true);
  seeks_done_.store(asked, std::memory_order_release);
  return true;
}

bool StreamPlayerStreaming::put(DecodeRun& run, const float* data, std::size_t frames) {
  Queue& queue = *run.queue;
  while (frames > 0) {
    if (run_over() || seek_asked(run)) return false;
    const std::size_t room = queue.room();
    if (room == 0) {
      wait_for_wake();
      continue;
    }
    const std::size_t n = std::min(room, frames);
    queue.write(data, n);
    data += n * static_cast<std::size_t>(run.channels);
    frames -= n;
    if (queue.available() >= PREBUF * BLOCK) mark_ready();
  }
  return true;
}

StreamPlayerStreaming::PacketRead StreamPlayerStreaming::send_next_packet(DecodeRun& run) {
  const int err = av_read_frame(run.format.get(), run.packet.get());
  if (err == AVERROR_EOF) {
    avcodec_send_packet(run.decoder.get(), nullptr);
    return PacketRead::END_OF_FILE;
  }
  if (err < 0) throw AudioDecodeError(ffmpeg::error_text(err));
  if (run.packet->stream_index != run.index) {
    av_packet_unref(run.packet.get());
    return PacketRead::OTHER_STREAM;
  }
  const int sent = avcodec_send_packet(run.decoder.get(), run.packet.get());
  av_packet_unref(run.packet.get());
  if (sent < 0 && sent != AVERROR(EAGAIN)) throw AudioDecodeError(ffmpeg::error_text(sent));
  return PacketRead::PACKET;
}

bool StreamPlayerStreaming::receive_frames(DecodeRun& run) {
  for (;;) {
    const int got = avcodec_receive_frame(run.decoder.get(), run.frame.get());
    if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
    if (got < 0) throw AudioDecodeError(ffmpeg::error_text(got));
    const bool more = convert_frame(run);
    av_frame_unref(run.frame.get());
    if (!more) return false;
  }
}

bool StreamPlayerStreaming::convert_frame(DecodeRun& run) {
  const int out_rate = samplerate_;
  AVFrame& frame = *run.frame;
  AVChannelLayout layout = frame.ch_layout;
  if (!run.swr || frame.format != run.swr_format || frame.sample_rate != run.swr_rate ||
      av_channel_layout_compare(&layout, &run.swr_layout) != 0) {
    AVChannelLayout in{};
    ffmpeg::convertible_layout(layout, in);
    SwrContext* raw = nullptr;
    int e = swr_alloc_set_opts2(&raw, &run.out_layout, AV_SAMPLE_FMT_FLT, out_rate, &in,
                                static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr);
    ffmpeg::Swr made(raw);
    if (e >= 0) e = swr_init(made.get());
    av_channel_layout_uninit(&in);
    if (e < 0) throw AudioDecodeError(ffmpeg::error_text(e));
    run.swr = std::move(made);
    run.swr_format = frame.format;
    run.swr_rate = frame.sample_rate;
    av_channel_layout_uninit(&run.swr_layout);
    av_channel_layout_copy(&run.swr_layout, &layout);
  }
  const int room = swr_get_out_samples(run.swr.get(), frame.nb_samples);
  if (room < 0) throw AudioDecodeError(ffmpeg::error_text(room));
  run.converted.resize(static_cast<std::size_t>(room) * static_cast<std::size_t>(run.channels));
  uint8_t* dst[1] = {reinterpret_cast<uint8_t*>(run.converted.data())};
  // The converter holds samples back: the first one out lies that much before this frame.
  const auto held = swr_get_delay(run.swr.get(), out_rate);
  const int got =
      swr_convert(run.swr.get(), dst, room, const_cast<const uint8_t**>(frame.extended_data), frame.nb_samples);
  if (got < 0) throw AudioDecodeError(ffmpeg::error_text(got));
  double t = run.next_time;
  if (!run.by_count && frame.best_effort_timestamp != AV_NOPTS_VALUE) {
    t = static_cast<double>(frame.best_effort_timestamp) * run.tb - static_cast<double>(held) / out_rate;
  }
  return queue_converted(run, got, t);
}

bool StreamPlayerStreaming::queue_converted(DecodeRun& run, int got, double t) {
  const int out_rate = samplerate_;
  run.next_time = t + static_cast<double>(got) / out_rate;
  // Samples before the start point (a seek lands at or before it) are dropped.
  std::size_t from = 0;
  if (t < run.drop_before) {
    from = static_cast<std::size_t>(std::min<double>(got, std::ceil((run.drop_before - t) * out_rate - 1e-6)));
  }
  std::size_t to = static_cast<std::size_t>(got);
  bool pass_over = false;
  if (t + static_cast<double>(got) / out_rate > run.end_time) {
    to = static_cast<std::size_t>(std::clamp<double>(std::ceil((run.end_time - t) * out_rate - 1e-6), 0.0, got));
    pass_over = true;
  }
  if (to > from) {
    if (!put(run, run.converted.data() + from * static_cast<std::size_t>(run.channels), to - from)) return true;
    run.pass_frames += to - from;
  }
  return !pass_over;
}

void StreamPlayerStreaming::drain_converter(DecodeRun& run) {
  const int room = swr_get_out_samples(run.swr.get(), 0);
  if (room > 0) {
    run.converted.resize(static_cast<std::size_t>(room) * static_cast<std::size_t>(run.channels));
    uint8_t* dst[1] = {reinterpret_cast<uint8_t*>(run.converted.data())};
    const int got = swr_convert(run.swr.get(), dst, room, nullptr, 0);
    if (got > 0) queue_converted(run, got, run.next_time);
  }
  run.swr.reset();
}

void StreamPlayerStreaming::end_pass(DecodeRun& run, bool at_end_of_file) {
  if (at_end_of_file && run.swr) drain_converter(run);
  // Once more from the start point, or the end of the sound.
  const bool again =
      params_.loop && run.pass_frames > 0 && (params_.loop_count <= 0 || run.pass + 1 < params_.loop_count);
  if (again) {
    ++run.pass;
    begin_at(run, params_.start_time, true);
    return;
  }
  end_marker(run.pass);  // the final end is no completed loop
  // A seek can still bring the sound back until the device has played it out.
  while (!run_over() && !seek_asked(run)) wait_for_wake();
}

}  // namespace tvx
