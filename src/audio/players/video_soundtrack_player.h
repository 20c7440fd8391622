// The streamed soundtrack player: plays the sound of a video file or a network stream
// on one output device, decoding it with FFmpeg while it plays instead of holding it
// in memory. Its decoder, a job on the engine's pool, converts the sound to the
// output's rate and fills a bounded queue of frames that carries, with the sound,
// where each stretch of it lies in the file; as a voice of the device's mix, it takes
// the frames it needs in the device's callback, resamples them when the speed is not
// 1.0 and mixes them with the same chain as the in-memory player.
//
// Threads: the owner (an AudioPlayer) constructs, starts, seeks and replaces live
// fields; the decoder job decodes; the device's audio thread mixes, without
// allocating, locking, logging or throwing.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <semaphore>
#include <string>
#include <vector>

#include "audio/backends/backend.h"
#include "audio/players/mix.h"
#include "audio/players/soundtrack_position.h"
#include "audio/players/video_soundtrack_registry.h"
#include "core/models/enveloppe_volume.h"
#include "core/owned_thread.h"

namespace tvx {

// The sample rate of the file's first audio stream; 48000 when it has none, when the
// rate is unknown, or when the file cannot be opened (not reported).
int _get_video_samplerate(const std::string& file_path);

class StreamPlayerStreaming final : public CueStream,
                                    public VideoSoundtrack,
                                    public std::enable_shared_from_this<StreamPlayerStreaming> {
 public:
  static constexpr std::size_t BLOCK = 256;  // frames the decoder queues at a time
  static constexpr std::size_t MAXBUF = 960;  // capacity of the queue, in blocks
  static constexpr std::size_t PREBUF = 120;  // queued before the voice is ready to join the mix

  struct Params : CueStreamParams {
    Params() = default;
    explicit Params(CueStreamParams common) : CueStreamParams(std::move(common)) {}
    std::string file_path;
    int samplerate = 48000;   // of the output; the sound is converted to it
    double start_time = 0.0;  // seconds of the file where each pass starts
    double end_time = -1.0;   // where each pass ends; 0 or less: the end of the sound
    double fade_in = 0.0;     // seconds, linear, at each pass's start
    double fade_out = 0.0;    // seconds before each pass's end (needs a known end)
    // Once, on the decoder's thread, when enough sound is queued (or the decoder has
    // ended): the voice may join the mix.
    std::function<void()> on_ready;
    // Where the sound stands at the device, published every block (null: nowhere).
    std::shared_ptr<SoundtrackPosition> position;
  };

  explicit StreamPlayerStreaming(Params params);
  ~StreamPlayerStreaming() override;

  // Starts the decoder as a job of `pool`; false when the pool refused it (on_ready
  // is then never called). Called once.
  bool start(ThreadGroup& pool);
  // Any thread: the decoder stops (the voice has left its mix, or never joined it).
  void end_decoding() noexcept {
    local_end_.store(true);
    wake_decoder();
  }

  // Audio thread (Voice).
  bool render(const VoiceBlock& block) noexcept override;

  // Any thread: playback goes on from max(0, t_seconds) of file time. From the device's
  // next block the sound queued before the seek ramps out over a few milliseconds and
  // no more of it is played: the device plays silence until the decoder has queued the
  // sound from there, which ramps in (the last of several seeks wins). Also after the
  // sound has been decoded to its end, as long as the device has not played it out.
  void seek(double t_seconds) override;
  // The video soundtrack registry's stop: sets the run's stop flag.
  void stop_soundtrack() override;

  // Tests.
  bool finished() const { return finished_.load(); }  // the decoder job has returned
  double duration() const { return duration_.load(); }  // seconds of the file's sound; 0: unknown
  std::uint64_t underruns() const { return underruns_.load(); }
  bool decoder_ended() const { return decoder_ended_.load(); }  // its end marker is queued
  std::size_t queued_frames() const;  // decoded and neither played nor dropped yet

  class Queue;

 private:
  struct DecodeRun;
  enum class PacketRead { PACKET, OTHER_STREAM, END_OF_FILE };

  // Decoder: the job's body, in the named steps below (all on the decoder's thread).
  void decode();
  bool run_over() const;
  // Opens the file's sound, its decoder and the queue; false when it has no sound.
  bool open_sound(DecodeRun& run);
  // Decoding goes on from file time `t` (a new segment of the queue), seeking there first.
  void begin_at(DecodeRun& run, double t, bool seek);
  bool seek_asked(const DecodeRun& run) const;
  // Serves the newest seek asked; false when none is waiting.
  bool take_seek(DecodeRun& run);
  // The next packet of the sound to the decoder.
  PacketRead send_next_packet(DecodeRun& run);
  // Converts and queues every frame the decoder has; false when the pass's end was reached.
  bool receive_frames(DecodeRun& run);
  bool convert_frame(DecodeRun& run);
  // Queues `got` converted samples whose first lies at file time `t`, within the pass's
  // span; false when the pass's end was reached.
  bool queue_converted(DecodeRun& run, int got, double t);
  // The last samples the converter held back, at the end of the file.
  void drain_converter(DecodeRun& run);
  // Queues the frames, waiting for room; false when a seek or the stop cut it short.
  bool put(DecodeRun& run, const float* data, std::size_t frames);
  // The end of a pass: once more from the start point, or the end marker, then a wait
  // for a seek that may bring the sound back.
  void end_pass(DecodeRun& run, bool at_end_of_file);
  // Waits until the segment ring has room; false when the run ends first.
  bool segment_room(const Queue& queue);
  void end_marker(int pass);
  // Once: the voice may join the mix.
  void mark_ready();
  // Audio thread: mixes `frames` (at most MAX_CALL_FRAMES) into `out` (zeroed, total_ch_
  // wide) and says how many it `produced` (from the start of `out`). `before_seek`:
  // only what was queued before the last seek asked, which is neither dropped nor waited for.
  CallbackResult process(float* out, std::size_t frames, bool before_seek, std::size_t& produced) noexcept;
  // Device thread: a seek asked after the `done`-th has not been queued by the decoder yet.
  bool seek_pending(std::uint64_t done) const noexcept;
  // Any thread, the audio thread included (no lock, no allocation): the decoder's wait
  // ends. A wake already posted and not yet taken is not posted again.
  void wake_decoder() noexcept {
    if (!wake_posted_.exchange(true, std::memory_order_acq_rel)) wake_.release();
  }
  // Decoder: waits until woken (room freed, a seek, the end of the run), at most
  // WAIT_LIMIT; the caller checks what it waits for again.
  void wait_for_wake();
  // Audio thread, at the end of each block: where the sound stands, to params_.position.
  void publish_position(const VoiceBlock& block) noexcept;
  // Gains of the pass's fades at file time `t`, 1.0 outside them.
  float fade_gain(double t) const noexcept;

  Params params_;
  std::shared_ptr<RunFlags> run_flags_;
  std::optional<SourceEnveloppe> env_;
  // A seek is the time, then the count of seeks asked; the decoder publishes the count it
  // has served once the drop and the segment from the new time are queued.
  std::atomic<double> seek_to_{0.0};
  std::atomic<std::uint64_t> seeks_asked_{0};
  std::atomic<std::uint64_t> seeks_done_{0};
  std::atomic<Queue*> queue_{nullptr};  // published by the decoder once the sound's width is known
  std::unique_ptr<Queue> queue_owner_;
  std::atomic<bool> local_end_{false};      // the run is over: the decoder stops
  std::atomic<bool> decoder_ended_{false};  // nothing more will be queued unless a seek comes
  std::atomic<bool> decoder_gone_{false};   // the decoder has returned: it serves no more seeks
  std::atomic<double> duration_{0.0};
  // The container's start time: the file time the picture counts its media time from.
  std::atomic<double> origin_s_{0.0};
  // The decoder's wake: released by the consumer when it has freed room, by a seek
  // and by the end of the run; `wake_posted_` keeps a release from being repeated
  // every block while the decoder has not taken the last one.
  std::counting_semaphore<> wake_{0};
  std::atomic<bool> wake_posted_{false};

  // Device thread only.
  std::unique_ptr<BlockMixer> mixer_;
  std::vector<float> held_;       // frames peeked from the queue
  std::vector<float> resampled_;
  std::vector<float> gains_;
  std::vector<float> scratch_;
  std::vector<float> last_frame_;  // audio thread: the last frame heard (zeros after silence)
  double phase_ = 0.0;
  std::uint64_t seeks_faded_ = 0;  // seeks whose ramp-out is done
  bool started_output_ = false;
  bool ended_ = false;
  // Where the sound stands: the file time of the next frame to play, and, for the
  // block being mixed, the file time of its first sounding frame and its offset.
  double where_s_ = 0.0;
  double call_first_t_ = 0.0;  // set by process at its first mix
  bool block_sounded_ = false;
  double block_first_t_ = 0.0;
  std::size_t block_first_at_ = 0;

  std::atomic<bool> ready_{false};
  std::atomic<bool> finished_{false};
  std::atomic<std::uint64_t> underruns_{0};
};

}  // namespace tvx
