#include "audio/backends/device_mixer.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace tvx {

// One voice in the mix. Made by the adding thread, run by the audio thread, freed by
// the device thread once the audio thread has released it.
struct DeviceMixer::Entry {
  std::shared_ptr<Voice> voice;
  std::function<void(VoiceEnd)> on_end;
  Start start_mode = Start::CHAINED;
  Entry* next = nullptr;  // the incoming stack's link

  // Audio thread.
  std::uint64_t start = 0;  // device frame of the voice's first frame
  bool announced = false;   // its ENDING is posted
  bool done = false;        // renders no more; its RELEASED is due
  VoiceEnd end = VoiceEnd::FINISHED;
  std::uint64_t end_frame = 0;

  // Device thread.
  bool ending_delivered = false;
};

namespace {

// Room for every voice's two events, a full mix's refusals, and some blocks of lag on
// the device thread; the audio thread retries whatever did not fit at the next block.
constexpr std::size_t RING_SIZE = 4 * DeviceMixer::MAX_VOICES;

// Audio thread: the steady-clock time at which the block's first frame is heard. A
// back-end that dates its blocks (PortAudio's DAC time) adds its latency; one that
// does not, or gives a latency past a second, is taken as heard now.
std::int64_t heard_ns(const AudioBlock& block) noexcept {
  const std::int64_t now =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
  const double latency = block.output_time - block.current_time;
  if (block.current_time > 0.0 && latency > 0.0 && latency < 1.0) return now + static_cast<std::int64_t>(latency * 1e9);
  return now;
}

}  // namespace

DeviceMixer::DeviceMixer(int channels, int samplerate, const AudioBackend* clock, std::counting_semaphore<>* wake)
    : channels_(std::max(1, channels)), samplerate_(samplerate), clock_(clock), wake_(wake), ring_(RING_SIZE) {
  active_.reserve(MAX_VOICES);
}

DeviceMixer::~DeviceMixer() {
  // No block runs any more: every entry is either in the mix, in the incoming stack,
  // released into the ring, or in the graveyard. Each is freed once.
  free_graveyard();
  for (Entry* entry : active_) delete entry;
  active_.clear();
  for (Entry* entry = incoming_.exchange(nullptr); entry;) {
    Entry* next = entry->next;
    delete entry;
    entry = next;
  }
  std::size_t tail = ring_tail_.load(std::memory_order_relaxed);
  const std::size_t head = ring_head_.load(std::memory_order_acquire);
  for (; tail != head; ++tail) {
    const RingEvent& event = ring_[tail % ring_.size()];
    if (event.kind == Event::Kind::RELEASED) delete event.entry;
  }
}

bool DeviceMixer::add(std::shared_ptr<Voice> voice, std::function<void(VoiceEnd)> on_end, Start start) {
  return try_add(voice, on_end, start);
}

bool DeviceMixer::try_add(std::shared_ptr<Voice>& voice, std::function<void(VoiceEnd)>& on_end, Start start) {
  if (!voice) return false;
  // close() raises closed_ and then waits for adding_ to fall to zero: an add either
  // sees the mixer closed, or its entry is on the stack before close() takes it.
  adding_.fetch_add(1);
  if (closed_.load()) {
    adding_.fetch_sub(1);
    return false;
  }
  auto* entry = new Entry;
  entry->voice = std::move(voice);
  entry->on_end = std::move(on_end);
  entry->start_mode = start;
  push_incoming(entry);
  adding_.fetch_sub(1);
  return true;
}

void DeviceMixer::push_incoming(Entry* entry) noexcept {
  Entry* head = incoming_.load(std::memory_order_relaxed);
  do {
    entry->next = head;
  } while (!incoming_.compare_exchange_weak(head, entry, std::memory_order_release, std::memory_order_relaxed));
}

bool DeviceMixer::post(Event::Kind kind, Entry* entry, VoiceEnd end, std::uint64_t frame) noexcept {
  const std::size_t head = ring_head_.load(std::memory_order_relaxed);
  if (head - ring_tail_.load(std::memory_order_acquire) >= ring_.size()) return false;
  ring_[head % ring_.size()] = RingEvent{kind, entry, end, frame};
  ring_head_.store(head + 1, std::memory_order_release);
  return true;
}

CallbackResult DeviceMixer::process(AudioBlock& block) noexcept {
  const std::uint64_t frame0 = frames_.load(std::memory_order_relaxed);
  const std::size_t n = block.frames;
  const int ch = block.channels;
  block.fill_silence();
  if (clock_) last_call_.store(clock_->now(), std::memory_order_release);
  // When the block's first frame is heard, for the voices that publish where they stand.
  const std::int64_t heard0 = heard_ns(block);
  if (block.status & BLOCK_OUTPUT_UNDERFLOW) xruns_.fetch_add(1, std::memory_order_relaxed);
  const std::size_t head_before = ring_head_.load(std::memory_order_relaxed);

  // Voices added since the last block, in the order they were added.
  Entry* taken = incoming_.exchange(nullptr, std::memory_order_acquire);
  Entry* ordered = nullptr;
  while (taken) {
    Entry* next = taken->next;
    taken->next = ordered;
    ordered = taken;
    taken = next;
  }
  while (ordered) {
    Entry* entry = ordered;
    ordered = ordered->next;
    entry->next = nullptr;
    if (active_.size() >= MAX_VOICES || ch != channels_) {
      entry->done = true;
      entry->end = VoiceEnd::FAILED;
      entry->end_frame = frame0;
      if (!post(Event::Kind::RELEASED, entry, VoiceEnd::FAILED, frame0)) push_incoming(entry);  // next block
      continue;
    }
    const bool chained = entry->start_mode == Start::CHAINED && chain_end_ > frame0;
    entry->start = chained ? chain_end_ : frame0;
    active_.push_back(entry);  // capacity reserved: never allocates
  }

  std::size_t keep = 0;
  bool rendered = false;
  for (std::size_t i = 0; i < active_.size(); ++i) {
    Entry* entry = active_[i];
    if (!entry->done) {
      if (entry->voice->removed()) {
        entry->done = true;
        if (!entry->announced) {
          entry->end = VoiceEnd::STOPPED;
          entry->end_frame = frame0;
        }
      } else if (entry->start < frame0 + n) {
        const std::size_t offset = entry->start > frame0 ? static_cast<std::size_t>(entry->start - frame0) : 0;
        const std::int64_t heard =
            heard0 + static_cast<std::int64_t>(static_cast<double>(offset) * 1e9 / std::max(1, samplerate_));
        const VoiceBlock vb{block.data + offset * static_cast<std::size_t>(ch), n - offset, ch, samplerate_, heard};
        rendered = true;
        if (!entry->voice->render(vb)) {
          entry->done = true;
          if (!entry->announced) {
            entry->end = VoiceEnd::FINISHED;
            entry->end_frame = frame0 + n;
          }
        } else if (!entry->announced) {
          const std::uint64_t left = entry->voice->frames_left();
          if (left != UNKNOWN_FRAMES && left <= ANNOUNCE_BLOCKS * n) {
            const std::uint64_t end_frame = frame0 + n + left;
            if (post(Event::Kind::ENDING, entry, VoiceEnd::FINISHED, end_frame)) {
              entry->announced = true;
              entry->end = VoiceEnd::FINISHED;
              entry->end_frame = end_frame;
              chain_end_ = std::max(chain_end_, end_frame);
            }
          }
        }
      }
    }
    if (entry->done && post(Event::Kind::RELEASED, entry, entry->end, entry->end_frame)) continue;
    active_[keep++] = entry;
  }
  active_.resize(keep);  // shrinks: never allocates
  block.silent = !rendered;

  voice_count_.store(active_.size(), std::memory_order_relaxed);
  frames_.store(frame0 + n, std::memory_order_release);
  blocks_.fetch_add(1, std::memory_order_release);
  if (wake_ && ring_head_.load(std::memory_order_relaxed) != head_before) wake_->release();
  return CallbackResult::Continue;
}

void DeviceMixer::free_graveyard() {
  for (Entry* entry : graveyard_) delete entry;
  graveyard_.clear();
}

void DeviceMixer::hand_over(Entry* entry, VoiceEnd end, std::uint64_t frame, std::vector<Event>& out) {
  if (!entry->ending_delivered) {
    entry->ending_delivered = true;
    out.push_back(Event{Event::Kind::ENDING, entry->voice, &entry->on_end, end, frame});
  }
  out.push_back(Event{Event::Kind::RELEASED, std::move(entry->voice), nullptr, end, frame});
  graveyard_.push_back(entry);
}

void DeviceMixer::drain(std::vector<Event>& out) {
  free_graveyard();
  std::size_t tail = ring_tail_.load(std::memory_order_relaxed);
  const std::size_t head = ring_head_.load(std::memory_order_acquire);
  for (; tail != head; ++tail) {
    const RingEvent event = ring_[tail % ring_.size()];
    Entry* entry = event.entry;
    if (event.kind == Event::Kind::ENDING) {
      if (!entry->ending_delivered) {
        entry->ending_delivered = true;
        out.push_back(Event{Event::Kind::ENDING, entry->voice, &entry->on_end, event.end, event.frame});
      }
    } else {
      hand_over(entry, event.end, event.frame, out);
    }
  }
  ring_tail_.store(tail, std::memory_order_release);
}

void DeviceMixer::close(VoiceEnd why, std::vector<Event>& out) {
  closed_.store(true);
  while (adding_.load() != 0) std::this_thread::yield();  // an add between its check and its push
  drain(out);
  // The stream is closed: the audio thread's state is the device thread's now.
  for (Entry* entry : active_) {
    hand_over(entry, entry->done ? entry->end : why, entry->done ? entry->end_frame : frames_.load(), out);
  }
  active_.clear();
  Entry* taken = incoming_.exchange(nullptr, std::memory_order_acquire);
  std::vector<Entry*> queued;
  for (; taken; taken = taken->next) queued.push_back(taken);
  std::reverse(queued.begin(), queued.end());
  for (Entry* entry : queued) {
    hand_over(entry, entry->done ? entry->end : why, entry->done ? entry->end_frame : frames_.load(), out);
  }
  voice_count_.store(0, std::memory_order_relaxed);
}

}  // namespace tvx
