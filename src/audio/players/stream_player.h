// The in-memory stream player: plays a decoded file held whole in memory, or a long
// file's decoded pages (FilePager), on one output device, as a voice of that device's
// mix. The render chain (MemoryRenderer) runs in the device's callback, block by
// block: there is no thread, no ring and no stream of its own; pages the decoders
// have not made yet play as silence and count an underrun.
#pragma once

#include <atomic>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "audio/backends/backend.h"
#include "audio/decoding/decode.h"
#include "audio/decoding/file_pager.h"
#include "audio/players/mix.h"
#include "core/models/enveloppe_volume.h"

namespace tvx {

// What an in-memory player plays: a decode shared with the cache (never copied), or
// the pager of a long file, and the span of it the cue's trim selects, with the cue's
// fades as ramp lengths.
struct MemorySpan {
  DecodedAudioPtr audio;
  FilePagerPtr pager;        // instead of `audio`: read page by page as it is decoded
  std::size_t first = 0;     // first frame of the span
  std::size_t frames = 0;    // frames of the span, at least 1
  std::size_t fade_in = 0;   // frames of the rise from 0.0 at the span's start (0: none)
  std::size_t fade_out = 0;  // frames of the fall to 0.0 at its end (0: none)
  double trim_start = 0.0;   // seconds of the file at the span's first frame

  int samplerate() const { return audio ? audio->sample_rate() : pager ? pager->sample_rate() : 0; }
  int channels() const { return audio ? audio->channels() : pager ? pager->channels() : 0; }
};

// The span a cue's times select: from start_time to end_time (0 or less: the end of
// the file; past it: the end), fades of fade_in and fade_out seconds each at most the
// span. Nullopt when no frame lies between start and end.
std::optional<MemorySpan> select_span(DecodedAudioPtr audio, double start_time, double end_time, double fade_in,
                                      double fade_out);
std::optional<MemorySpan> select_span(FilePagerPtr pager, double start_time, double end_time, double fade_in,
                                      double fade_out);

// The render chain of one in-memory stream: takes a pending seek, reads the rate, takes
// (rate 1.0) or interpolates the span's frames, applies the trim fades and the volume
// envelope per frame and mixes through the stream's BlockMixer; advances, loops and
// writes the run's progress.
//
// Threads: render_into on one render thread (the device's audio thread), which it
// never makes allocate, lock, log or throw; request_seek on any thread.
class MemoryRenderer {
 public:
  static constexpr std::size_t MAX_BLOCK = 1024;

  // `live`, `run`, `effects` and `effect` must outlive the renderer (its stream owns
  // them); `effect` may be null; `env` may be empty (no envelope). `ratio` is the
  // span's rate over the output's (1.0 when the decode was made at the output's rate):
  // the span is read that much faster, so that it keeps its pitch.
  MemoryRenderer(MemorySpan span, int n_out, bool loop, int loop_count, RunFlags& run, const StreamLive& live,
                 EffectStates& effects, audio_effects::EffectControl* effect, SourceEnveloppe::Source env,
                 double ratio = 1.0, std::atomic<std::uint64_t>* underruns = nullptr);
  ~MemoryRenderer();
  MemoryRenderer(const MemoryRenderer&) = delete;
  MemoryRenderer& operator=(const MemoryRenderer&) = delete;

  // Render thread: overwrites `out` (frames × n_out, frames at most MAX_BLOCK) with the
  // next frames and returns how many it made; fewer than asked only when the material
  // has ended (after its loops). A pass that ends inside the block is followed by the
  // next pass in the same block, so a loop joins without gap or overlap. A pending
  // seek is taken first unless `seeks` is false (it then waits for take_seek).
  std::size_t render_into(float* out, std::size_t frames, bool seeks = true) noexcept;
  // Whether the last render_into took a seek (the frames rendered before it are stale).
  bool took_seek() const noexcept { return took_seek_; }
  // Render thread: moves to a pending seek's time now; false when none is pending.
  bool take_seek() noexcept;

  // Any thread: plays from `t_seconds` of file time at the next render (clamped to the
  // span). A seek also revives a renderer whose material had ended.
  void request_seek(double t_seconds) noexcept {
    if (!fixed_.load()) seek_to_.store(t_seconds);
  }
  bool seek_pending() const noexcept { return !std::isnan(seek_to_.load()); }
  // Render thread: the frames the next block reads from are there (always, but for a
  // long file whose decoder has not reached them yet; a failed file counts as there,
  // so that its end is reached).
  bool ready() const noexcept;

  // Any thread.
  bool eof() const noexcept { return eof_.load(); }
  // A paged span could not be decoded where it was to play: the material ended there.
  bool failed() const noexcept { return failed_.load(); }
  std::size_t position() const noexcept { return pos_.load(); }
  int loops() const noexcept { return loops_.load(); }
  int n_out() const noexcept { return mixer_.n_out(); }
  const MemorySpan& span() const { return span_; }
  // Render thread: the frames still to come when the end is fixed now (no pass left
  // to loop, no seek pending, playing at the output's rate), else nullopt. Once it
  // has answered, the renderer ignores seeks and the live rate: its end stays where
  // it said.
  std::optional<std::size_t> fix_end() const noexcept;
  // Frames of the current pass still to play.
  std::size_t frames_to_end() const noexcept;
 private:
  // The end of a pass: true when the material has ended.
  bool end_pass() noexcept;
  // Trim fades times the envelope for `n` frames from span position `p` in steps of
  // `rate`; false when every gain is 1.0 (nothing to apply).
  bool frame_gains(double p, std::size_t n, double rate) noexcept;
  // Paged span: copies `n` span frames from `at` into window_; false when some were
  // not decoded (silence in their place).
  bool gather(std::size_t at, std::size_t n) noexcept;

  const MemorySpan span_;
  const bool loop_;
  const int loop_count_;
  const double ratio_;
  RunFlags& run_;
  const StreamLive& live_;
  EffectStates& effects_;
  audio_effects::EffectControl* effect_;
  std::optional<SourceEnveloppe> env_;
  BlockMixer mixer_;
  std::vector<float> resampled_;
  std::vector<float> gains_;
  std::vector<float> fades_;
  // Paged span: where the voice reads (the decoders keep its window ahead decoded), and
  // the frames of a block copied out of the pages.
  std::unique_ptr<PageCursor> cursor_;
  std::vector<float> window_;
  std::atomic<std::uint64_t>* underruns_ = nullptr;
  std::atomic<bool> failed_{false};

  std::atomic<double> seek_to_{std::numeric_limits<double>::quiet_NaN()};
  std::atomic<std::size_t> pos_{0};
  double read_pos_ = 0.0;
  std::size_t pass_frames_ = 0;  // frames made since the current pass began
  std::atomic<int> loops_{0};
  std::atomic<bool> eof_{false};
  bool took_seek_ = false;
  mutable std::atomic<bool> fixed_{false};
};

// One output device of a cue played from memory: a voice that renders its span in
// the device's callback, at the device's rate.
class StreamPlayer final : public CueStream {
 public:
  static constexpr std::size_t CHUNK = MemoryRenderer::MAX_BLOCK;

  struct Params : CueStreamParams {
    Params() = default;
    explicit Params(CueStreamParams common) : CueStreamParams(std::move(common)) {}
    MemorySpan span;
    int samplerate = 48000;  // the output's; the span plays at its own pitch on it
  };

  explicit StreamPlayer(Params params);

  // Audio thread (Voice).
  bool render(const VoiceBlock& block) noexcept override;
  std::uint64_t frames_left() const noexcept override;

  // Control threads: plays on from `t_seconds` once the next block has ramped the old
  // position out, ramping the new one in (ignored once the end has been announced).
  void seek(double t_seconds) override;

  // Any thread: the material (or the stop fade) has ended.
  bool eof() const { return ended_.load(); }
  // Its streamed material could not be decoded: the cue ends in error.
  bool failed() const { return renderer_.failed(); }
  const MemorySpan& span() const { return renderer_.span(); }
  std::size_t position() const { return renderer_.position(); }

 private:
  Params params_;
  MemoryRenderer renderer_;
  std::vector<float> scratch_;
  std::atomic<bool> ended_{false};
  mutable std::atomic<bool> end_fixed_{false};  // frames_left answered: no more pause or seek
  std::size_t last_block_ = 0;                   // audio thread: frames of the last block
  bool awaiting_ = false;  // audio thread: a seek landed where the decoder has not been yet
};

}  // namespace tvx
