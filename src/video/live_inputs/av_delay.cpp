/*
 * Holds back either the sound or the picture of a live input so that the two line up. Pictures
 * wait in a queue limited by bytes, sound in a ring with one producer and one consumer, each
 * stamped on arrival. A Qt timer hands on what has waited long enough. With no delay and nothing
 * queued, both go straight to the outputs. finish() ends it for good: the entry points return at
 * once afterwards.
 */
#include "video/live_inputs/av_delay.h"

#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <exception>

namespace tvx {

MonotonicClock::~MonotonicClock() = default;

namespace {

class SteadyClock final : public MonotonicClock {
 public:
  // The steady clock does not jump when the system time is set, so waiting times stay true.
  double now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
};

}  // namespace

std::shared_ptr<const MonotonicClock> steady_monotonic_clock() {
  static const auto clock = std::make_shared<const SteadyClock>();
  return clock;
}

AvOffsetDelay::AvOffsetDelay(Outputs outputs, std::shared_ptr<const MonotonicClock> clock, Limits limits)
    : outputs_(std::move(outputs)), clock_(clock ? std::move(clock) : steady_monotonic_clock()), limits_(limits) {}

AvOffsetDelay::~AvOffsetDelay() = default;

void AvOffsetDelay::apply_stored_offset(int offset_ms) { apply(offset_ms, true); }

void AvOffsetDelay::apply_av_offset(int offset_ms) { apply(offset_ms, false); }

void AvOffsetDelay::apply(int offset_ms, bool from_setup) {
  if (closing()) return;
  // The sign picks the side, so at most one delay is positive: 120 gives 0.12 s of sound delay,
  // -80 gives 0.08 s of picture delay.
  const double audio = std::max(0, offset_ms) / 1000.0;
  // Negated in 64 bits: the smallest int has no positive counterpart.
  const double video = static_cast<double>(std::max<long long>(0, -static_cast<long long>(offset_ms))) / 1000.0;
  // The set-up goes on even with the delays a change already set: the session it has
  // just made may still need the own sink.
  if (!from_setup && audio == audio_delay() && video == video_delay()) return;
  // Room is made before the delay is published, so queueing a block allocates nothing on the sound
  // thread.
  if (audio > 0.0) ensure_sound_ring();
  audio_delay_.store(audio, std::memory_order_release);
  video_delay_.store(video, std::memory_order_release);
  if (video > 0.0 && !own_sink_tried_ && outputs_.attach_own_sink) {
    try {
      // False lets the next change try again. An exception counts as tried; it is passed on during
      // set-up, while a later change logs it and carries on.
      own_sink_tried_ = outputs_.attach_own_sink();
    } catch (const std::exception& e) {
      own_sink_tried_ = true;
      if (from_setup) throw;
      spdlog::info("[InVideoEngine] apply_av_offset (sink): {}", e.what());
    }
  }
  // Once made, the timer runs until finish(): after a return to 0 it is still needed to empty the
  // queues.
  if ((audio > 0.0 || video > 0.0) && !sync_timer_) {
    sync_timer_ = std::make_unique<QTimer>();
    sync_timer_->setInterval(RELEASE_INTERVAL_MS);
    QObject::connect(sync_timer_.get(), &QTimer::timeout, [this] { _flush_delays(); });
    sync_timer_->start();
  }
}

void AvOffsetDelay::_deliver_frame(const QImage& img) {
  if (closing()) return;
  // Behind pictures still queued even once the delay is 0, so none overtakes them.
  if (video_delay() <= 0.0 && vdelay_buf_.empty()) {
    commit_now(img);
    return;
  }
  // The arrival time is stored, not the release time, so a changed delay also applies to pictures
  // already waiting.
  vdelay_buf_.push_back({clock_->now(), img});
  vdelay_bytes_ += static_cast<std::size_t>(img.sizeInBytes());
  std::size_t dropped = 0;
  // The newest picture is kept even if it exceeds the limit alone. With a limit of 100 MB and
  // pictures of 40 MB, the third makes 120 and the oldest goes, leaving 80.
  while (vdelay_bytes_ > limits_.picture_bytes && vdelay_buf_.size() > 1) {
    vdelay_bytes_ -= static_cast<std::size_t>(vdelay_buf_.front().img.sizeInBytes());
    vdelay_buf_.pop_front();
    ++dropped;
  }
  if (dropped > 0 && !picture_cap_logged_) {
    picture_cap_logged_ = true;
    spdlog::warn("[InVideoEngine] images retardées au-delà de {} Mo : les plus anciennes sont abandonnées",
                 limits_.picture_bytes / (1024 * 1024));
  }
}

void AvOffsetDelay::commit_now(const QImage& img) {
  if (closing() || !outputs_.commit) return;
  try {
    outputs_.commit(img);
  } catch (...) {
    // The window went away while the picture waited: the picture is lost.
  }
}

void AvOffsetDelay::ensure_sound_ring() {
  if (ring_ready_.load(std::memory_order_acquire)) return;
  // Sized once and never again, because both threads index these arrays without a lock. The
  // release store below makes them visible to a thread that sees ring_ready_ as true.
  slots_.resize(std::max<std::size_t>(1, limits_.sound_slots));
  samples_ = std::make_unique<float[]>(slots_.size() * std::max<std::size_t>(1, limits_.slot_samples));
  ring_ready_.store(true, std::memory_order_release);
}

std::size_t AvOffsetDelay::queued_sound_slots() const {
  // Both counters only grow and are reduced modulo the slot count when indexing, so their
  // difference is the fill: 8 written and 5 read leaves 3.
  return static_cast<std::size_t>(write_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire));
}

void AvOffsetDelay::hand_on_sound(const float* block, std::size_t frames, int channels, int samplerate) noexcept {
  if (closing() || !block || frames == 0 || channels <= 0) return;
  // Relaxed is enough because only this method writes the counter, which also means that it must
  // have a single calling thread.
  std::uint64_t w = write_.load(std::memory_order_relaxed);
  // Behind blocks still queued even once the delay is 0, so none overtakes them.
  if (audio_delay() <= 0.0 && read_.load(std::memory_order_acquire) == w) {
    if (outputs_.sound) {
      try {
        outputs_.sound(block, frames, channels, samplerate);
      } catch (...) {
      }
    }
    return;
  }
  if (!ring_ready_.load(std::memory_order_acquire)) return;
  // A long block is split over slots in whole frames: with 2048 samples a slot, stereo fits 1024
  // frames, so 2500 frames take 1024, 1024 and 452. More channels than samples gives 0, and the
  // block is dropped.
  const std::size_t per_slot = limits_.slot_samples / static_cast<std::size_t>(channels);
  if (per_slot == 0) {
    sound_dropped_.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  // One time for all parts of the block, so they fall due together.
  const double at = clock_->now();
  const std::size_t n = slots_.size();
  for (std::size_t done = 0; done < frames;) {
    // When the ring is full the rest of the block is dropped, since the producer must not wait;
    // parts already queued stay.
    if (w - read_.load(std::memory_order_acquire) >= n) {
      sound_dropped_.fetch_add(1, std::memory_order_relaxed);
      break;
    }
    const std::size_t take = std::min(per_slot, frames - done);
    const std::size_t i = static_cast<std::size_t>(w % n);
    std::copy_n(block + done * static_cast<std::size_t>(channels), take * static_cast<std::size_t>(channels),
                samples_.get() + i * limits_.slot_samples);
    slots_[i] = {at, samplerate, channels, take};
    // Published after the samples and the slot are written, so the consumer never reads a
    // half-filled slot.
    write_.store(++w, std::memory_order_release);
    done += take;
  }
}

void AvOffsetDelay::_flush_delays() {
  if (closing()) return;
  // Committing a picture can lead back into finish(), which must not delete the timer while its
  // timeout is being delivered.
  in_tick_ = true;
  const double now = clock_->now();
  release_pictures(now);
  if (!closing()) release_sound(now);
  // The sound thread only counts its losses; the log is written here, once.
  if (sound_dropped_.load(std::memory_order_relaxed) > 0 && !sound_full_logged_) {
    sound_full_logged_ = true;
    spdlog::warn("[InVideoEngine] son retardé : file d'attente pleine, des blocs sont abandonnés");
  }
  in_tick_ = false;
}

void AvOffsetDelay::release_pictures(double now) {
  const double delay = video_delay();
  while (!vdelay_buf_.empty() && now - vdelay_buf_.front().at >= delay) {
    // Taken out of the queue and the byte count before the commit, which may call finish() and
    // clear the queue.
    const QImage img = std::move(vdelay_buf_.front().img);
    vdelay_bytes_ -= static_cast<std::size_t>(img.sizeInBytes());
    vdelay_buf_.pop_front();
    commit_now(img);
    if (closing()) return;  // the window's end may finish the player
  }
}

void AvOffsetDelay::release_sound(double now) {
  if (!ring_ready_.load(std::memory_order_acquire)) return;
  const double delay = audio_delay();
  const std::size_t n = slots_.size();
  std::uint64_t r = read_.load(std::memory_order_relaxed);
  while (r != write_.load(std::memory_order_acquire)) {
    const std::size_t i = static_cast<std::size_t>(r % n);
    const SoundSlot& slot = slots_[i];
    // Slots are in order of arrival, so the first one not yet due ends the pass.
    if (now - slot.at < delay) break;
    // Handed on before the slot is given back: a producer that then finds the ring
    // empty pushes after this block, never before it.
    if (outputs_.sound) {
      try {
        outputs_.sound(samples_.get() + i * limits_.slot_samples, slot.frames, slot.channels, slot.samplerate);
      } catch (...) {
      }
    }
    read_.store(++r, std::memory_order_release);
  }
}

void AvOffsetDelay::finish() {
  // The exchange lets only the first call through; later ones change nothing.
  if (closing_.exchange(true, std::memory_order_acq_rel)) return;
  if (sync_timer_) {
    sync_timer_->stop();
    // Inside the timer's own tick it may only go later.
    if (in_tick_) {
      sync_timer_.release()->deleteLater();
    } else {
      sync_timer_.reset();
    }
  }
  vdelay_buf_.clear();
  vdelay_bytes_ = 0;
  // Moving the read counter up to the write counter discards the waiting sound unplayed.
  read_.store(write_.load(std::memory_order_acquire), std::memory_order_release);
}

// Yields RGB32 whatever the frame's own format, or a null image when the frame is invalid or
// cannot be converted.
QImage live_picture_of(const QVideoFrame& frame) {
  if (!frame.isValid()) return {};
  QImage img = frame.toImage();
  if (img.isNull()) return {};
  if (img.format() != QImage::Format_RGB32) img = img.convertToFormat(QImage::Format_RGB32);
  return img;
}

QVideoSink* make_own_sink(QObject* parent, std::function<void(const QImage&)> deliver) {
  auto* sink = new QVideoSink(parent);
  // With the sink as context, the connection ends with it. Null pictures are not delivered.
  QObject::connect(sink, &QVideoSink::videoFrameChanged, sink, [deliver = std::move(deliver)](const QVideoFrame& f) {
    const QImage img = live_picture_of(f);
    if (!img.isNull() && deliver) deliver(img);
  });
  return sink;
}

}  // namespace tvx
