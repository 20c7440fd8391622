// The audio-video offset of one playing live video input: the early side (sound for a
// positive offset, picture for a negative one) waits in a first-in first-out queue,
// each item stamped with its arrival on a monotonic clock, and a 15 ms release timer
// hands on every item whose arrival plus the delay has passed.
//
// The live video player owns one and routes through it: every picture that passes
// through the player (NDI pictures, capture pictures once an own sink feeds the
// player) goes to _deliver_frame, every sound block to hand_on_sound.
//
// Threads: GUI thread for everything except hand_on_sound, which the sound's producer
// calls (the capture callback thread of a device input, the GUI thread for NDI). The
// sound queue is a preallocated single-producer single-consumer ring, so the capture
// callback neither allocates nor locks; only the GUI thread removes from it.
#pragma once

#include <QImage>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QTimer;
class QObject;
class QVideoSink;
class QVideoFrame;

namespace tvx {

// Seconds on a clock that never steps back and ignores changes of the wall clock.
class MonotonicClock {
 public:
  virtual ~MonotonicClock();
  // Any thread, allocation- and lock-free.
  virtual double now() const = 0;
};

// The steady clock of the standard library.
std::shared_ptr<const MonotonicClock> steady_monotonic_clock();

// Pictures held at most, in bytes: the oldest leave unseen beyond it.
inline constexpr std::size_t PICTURE_QUEUE_BYTE_CAP = std::size_t{512} * 1024 * 1024;

// Where released items go and how a device input re-routes its pictures.
struct AvDelayOutputs {
  // GUI thread: shows the picture in the output window (its _commit_frame); a
  // failure (the window's native object is gone) loses the picture silently.
  std::function<void(const QImage&)> commit;
  // The sound producer's thread (undelayed blocks) or the GUI thread (released ones):
  // the cue's LiveAudioPlayer when there is one, else the block is dropped.
  std::function<void(const float* block, std::size_t frames, int channels, int samplerate)> sound;
  // GUI thread, device inputs only (empty for NDI): makes the player's own sink and
  // makes it the capture object's sink, so that capture pictures reach _deliver_frame.
  // False, with nothing done, while the player has no capture session yet (a change
  // that reaches it before its set-up); throws what fails.
  std::function<bool()> attach_own_sink;
};

// Sizes of the queues, fixed at construction (the sound ring is allocated at the
// first sound delay, on the GUI thread, before any producer may write to it).
struct AvDelayLimits {
  std::size_t picture_bytes = PICTURE_QUEUE_BYTE_CAP;
  // About ten seconds of 512-frame stereo blocks at 48 kHz; a larger block takes
  // several slots, split by frames.
  std::size_t sound_slots = 1024;
  std::size_t slot_samples = 1024;
};

class AvOffsetDelay {
 public:
  static constexpr int RELEASE_INTERVAL_MS = 15;

  using Outputs = AvDelayOutputs;
  using Limits = AvDelayLimits;

  explicit AvOffsetDelay(Outputs outputs, std::shared_ptr<const MonotonicClock> clock = steady_monotonic_clock(),
                         Limits limits = {});
  ~AvOffsetDelay();
  AvOffsetDelay(const AvOffsetDelay&) = delete;
  AvOffsetDelay& operator=(const AvOffsetDelay&) = delete;

  // GUI thread, at set-up: the input's stored offset. As apply_av_offset, except that
  // a failure to attach the own sink is thrown (the set-up fails with it). Reuses the
  // release timer that a change arriving before the set-up has made.
  void apply_stored_offset(int offset_ms);
  // GUI thread: a new offset for the running player, at once; queued items are judged
  // against the new delays from the next tick. An own sink that cannot be attached is
  // logged and the pictures keep reaching the window undelayed.
  void apply_av_offset(int offset_ms);

  // GUI thread: an RGB32 picture that owns its pixels; held back or shown at once.
  void _deliver_frame(const QImage& img);
  // The sound producer's thread: one block, frames × channels interleaved; held back
  // or handed on at once. Never allocates, locks or throws.
  void hand_on_sound(const float* block, std::size_t frames, int channels, int samplerate) noexcept;
  // GUI thread, the release timer's tick: releases every due item, pictures first.
  void _flush_delays();
  // GUI thread, the player's finish (after its sound source has stopped): nothing is
  // released from now on; the timer stops and both queues are emptied.
  void finish();

  // GUI thread (the delays are also readable from any thread).
  double video_delay() const { return video_delay_.load(std::memory_order_acquire); }
  double audio_delay() const { return audio_delay_.load(std::memory_order_acquire); }
  bool closing() const { return closing_.load(std::memory_order_acquire); }
  const QTimer* release_timer() const { return sync_timer_.get(); }
  bool own_sink_tried() const { return own_sink_tried_; }
  std::size_t queued_pictures() const { return vdelay_buf_.size(); }
  std::size_t queued_picture_bytes() const { return vdelay_bytes_; }
  std::size_t queued_sound_slots() const;

 private:
  struct HeldPicture {
    double at;
    QImage img;
  };
  struct SoundSlot {
    double at = 0.0;
    int samplerate = 0;
    int channels = 0;
    std::size_t frames = 0;
  };

  void apply(int offset_ms, bool from_setup);
  void commit_now(const QImage& img);
  void release_pictures(double now);
  void release_sound(double now);
  void ensure_sound_ring();

  const Outputs outputs_;
  const std::shared_ptr<const MonotonicClock> clock_;
  const Limits limits_;

  std::atomic<bool> closing_{false};
  std::atomic<double> video_delay_{0.0};
  std::atomic<double> audio_delay_{0.0};

  // GUI thread only.
  std::deque<HeldPicture> vdelay_buf_;
  std::size_t vdelay_bytes_ = 0;
  bool picture_cap_logged_ = false;
  bool sound_full_logged_ = false;
  bool own_sink_tried_ = false;
  bool in_tick_ = false;
  std::unique_ptr<QTimer> sync_timer_;

  // Sound ring: the producer writes slots and publishes write_; the GUI thread hands
  // a slot on before it publishes read_, so that a producer that finds the ring empty
  // knows nothing older is still on its way.
  std::vector<SoundSlot> slots_;
  std::unique_ptr<float[]> samples_;
  std::atomic<bool> ring_ready_{false};
  std::atomic<std::uint64_t> write_{0};
  std::atomic<std::uint64_t> read_{0};
  std::atomic<std::uint64_t> sound_dropped_{0};
};

// GUI thread: a capture frame as a held picture: null when the frame is not valid or
// does not convert, else an RGB32 image that owns its pixels.
QImage live_picture_of(const QVideoFrame& frame);

// GUI thread: a new video sink, a Qt child of `parent` (the output window), whose
// every frame that converts reaches `deliver` as a live picture.
QVideoSink* make_own_sink(QObject* parent, std::function<void(const QImage&)> deliver);

}  // namespace tvx
