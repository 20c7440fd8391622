// The in-memory stream player: plays a decoded file held whole in memory on one
// output device. A pre-mix worker renders the sound ahead through the render chain
// (MemoryRenderer) into a ring; the device callback only copies the ring out, so it
// computes nothing; the run thread attaches that callback to a warm stream (or to a
// stream of its own), watches the stream's health and reports the end.
#pragma once

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "audio/backend.h"
#include "audio/decode.h"
#include "audio/mix.h"
#include "audio/ring.h"
#include "core/models/enveloppe_volume.h"
#include "core/owned_thread.h"

namespace tvx {

class WarmStream;

// What an in-memory player plays: a decode shared with the cache (never copied) and
// the span of it the cue's trim selects, with the cue's fades as ramp lengths.
struct MemorySpan {
  DecodedAudioPtr audio;
  std::size_t first = 0;     // first frame of the span
  std::size_t frames = 0;    // frames of the span, at least 1
  std::size_t fade_in = 0;   // frames of the rise from 0.0 at the span's start (0: none)
  std::size_t fade_out = 0;  // frames of the fall to 0.0 at its end (0: none)
  double trim_start = 0.0;   // seconds of the file at the span's first frame

  int samplerate() const { return audio ? audio->sample_rate() : 0; }
};

// The span a cue's times select: from start_time to end_time (0 or less: the end of
// the file; past it: the end), fades of fade_in and fade_out seconds each at most the
// span. Nullopt when no frame lies between start and end.
std::optional<MemorySpan> select_span(DecodedAudioPtr audio, double start_time, double end_time, double fade_in,
                                      double fade_out);

// The render chain of one in-memory stream: takes a pending seek, reads the rate, takes
// (rate 1.0) or interpolates the span's frames, applies the trim fades and the volume
// envelope per frame and mixes through the stream's BlockMixer; advances, loops and
// writes the run's progress.
//
// Threads: render_into on one render thread (the pre-mix worker), which it never
// makes allocate, lock, log or throw; request_seek on any thread.
class MemoryRenderer {
 public:
  static constexpr std::size_t MAX_BLOCK = 1024;

  // `live`, `run`, `effects` and `effect` must outlive the renderer (its stream owns
  // them); `effect` may be null; `env` may be empty (no envelope).
  MemoryRenderer(MemorySpan span, int n_out, bool loop, int loop_count, RunFlags& run, const StreamLive& live,
                 EffectStates& effects, audio_effects::EffectControl* effect, SourceEnveloppe::Source env);

  // Render thread: overwrites `out` (frames × n_out, frames at most MAX_BLOCK) with the
  // next frames and returns how many it made; fewer than asked only when the material
  // has ended (after its loops). A pass that ends inside the block is followed by the
  // next pass in the same block, so a loop joins without gap or overlap.
  std::size_t render_into(float* out, std::size_t frames) noexcept;
  // Whether the last render_into took a seek (the frames rendered before it are stale).
  bool took_seek() const noexcept { return took_seek_; }

  // Any thread: plays from `t_seconds` of file time at the next render (clamped to the
  // span). A seek also revives a renderer whose material had ended.
  void request_seek(double t_seconds) noexcept { seek_to_.store(t_seconds); }
  bool seek_pending() const noexcept { return !std::isnan(seek_to_.load()); }

  // Any thread.
  bool eof() const noexcept { return eof_.load(); }
  std::size_t position() const noexcept { return pos_.load(); }
  int loops() const noexcept { return loops_.load(); }
  int n_out() const noexcept { return mixer_.n_out(); }
  const MemorySpan& span() const { return span_; }

 private:
  // The end of a pass: true when the material has ended.
  bool end_pass() noexcept;
  // Trim fades times the envelope for `n` frames from span position `p` in steps of
  // `rate`; false when every gain is 1.0 (nothing to apply).
  bool frame_gains(double p, std::size_t n, double rate) noexcept;

  const MemorySpan span_;
  const bool loop_;
  const int loop_count_;
  RunFlags& run_;
  const StreamLive& live_;
  EffectStates& effects_;
  audio_effects::EffectControl* effect_;
  std::optional<SourceEnveloppe> env_;
  BlockMixer mixer_;
  std::vector<float> resampled_;
  std::vector<float> gains_;
  std::vector<float> fades_;

  std::atomic<double> seek_to_{std::numeric_limits<double>::quiet_NaN()};
  std::atomic<std::size_t> pos_{0};
  double read_pos_ = 0.0;
  std::size_t pass_frames_ = 0;  // frames made since the current pass began
  std::atomic<int> loops_{0};
  std::atomic<bool> eof_{false};
  bool took_seek_ = false;
};

// One output device of a cue played from memory.
class StreamPlayer final : public CueStream, public std::enable_shared_from_this<StreamPlayer> {
 public:
  static constexpr std::size_t RING_FRAMES = 10240;
  static constexpr std::size_t WORKER_BLOCK = 1024;
  static constexpr std::size_t PREFILL = 2 * WORKER_BLOCK;  // in the ring before the callback is attached
  // Frames the worker keeps rendered ahead of the device: margin for a busy machine,
  // and the delay after which a live change is heard.
  static constexpr std::size_t LEAD = 4096;

  struct Params : CueStreamParams {
    Params() = default;
    explicit Params(CueStreamParams common) : CueStreamParams(std::move(common)) {}
    MemorySpan span;
    std::shared_ptr<WarmStream> warm_stream;  // may be null
    std::function<void()> before_render;  // tests: runs on the worker before each render
  };

  explicit StreamPlayer(Params params);
  ~StreamPlayer() override;

  void start() override;
  // Control threads: the ring is emptied at once; the worker renders from `t_seconds`.
  void seek(double t_seconds) override;
  double premix_latency() const override;
  bool wait_finished(double seconds) override;

  // Tests and the engine's reports.
  std::size_t buffered_frames() const;
  // The last frames of the material are in the ring.
  bool eof() const { return ended_.load(); }
  // A seek was asked for and the worker has not rendered from it yet.
  bool seeking() const { return seeks_done_.load() != seeks_begun_.load(); }
  bool on_warm_stream() const { return on_warm_.load(); }
  bool finished() const { return finished_.load(); }
  std::uint64_t underruns() const { return underruns_.load(); }

 private:
  class OwnCallback;

  void run();
  void worker();
  // The device callback (warm stream or own stream), on the device thread.
  CallbackResult process(AudioBlock& block) noexcept;

  Params params_;
  std::shared_ptr<RunFlags> run_flags_;
  MemoryRenderer renderer_;
  std::unique_ptr<RingBuffer> ring_;
  std::vector<float> scratch_;

  std::atomic<bool> local_end_{false};   // this stream alone is over (its link was lost)
  std::atomic<bool> ended_{false};       // the material's end has been written into the ring
  std::atomic<bool> refilling_{false};   // the ring was emptied by a seek and not refilled yet
  // Seeks counted as they begin (before the ring is emptied), then once the renderer
  // holds their time, then once the worker has rendered from them.
  std::atomic<std::uint64_t> seeks_begun_{0};
  std::atomic<std::uint64_t> seeks_requested_{0};
  std::atomic<std::uint64_t> seeks_done_{0};
  std::atomic<bool> on_warm_{false};
  std::atomic<bool> finished_{false};
  std::atomic<std::uint64_t> underruns_{0};

  std::mutex fill_mutex_;
  std::condition_variable filled_;

  OwnedThread run_thread_;
  OwnedThread worker_thread_;
};

}  // namespace tvx
