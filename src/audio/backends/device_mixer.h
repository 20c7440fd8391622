// The mix of one output device: the callback of the device's one stream, open at the
// device's own rate for as long as the engine runs. Every voice routed to the device
// is added to it and mixed into each block; a GO never opens a stream, and no number
// of playing voices makes the next one start later than the device's next block.
//
// Hand-overs: control threads add voices through a lock-free stack that the audio
// thread takes whole at the start of each block; the audio thread hands ended voices,
// and the ends it sees coming, to the engine's device thread through a wait-free ring
// and wakes it. The audio thread never frees a voice: the device thread does.
//
// Chained starts: a voice whose end is fixed announces it when it falls within
// ANNOUNCE_BLOCKS blocks; a voice added after that and before that end starts on the
// very frame where the announced one ends, so that a chain of cues neither gaps nor
// drifts. Any other voice starts at the first frame of the next block.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <semaphore>
#include <vector>

#include "audio/backends/backend.h"
#include "audio/backends/voice.h"

namespace tvx {

class DeviceMixer final : public StreamCallback {
 public:
  static constexpr std::size_t MAX_VOICES = 256;    // mixed at once; more are refused (FAILED)
  static constexpr std::size_t ANNOUNCE_BLOCKS = 3;  // how early a fixed end is announced

  // What the device thread learns of a voice: `ending` once, when its end is announced
  // or happens (whichever comes first) with the reason; `released` once the audio
  // thread has let go of it for good.
  struct Event {
    enum class Kind { ENDING, RELEASED } kind;
    std::shared_ptr<Voice> voice;
    std::function<void(VoiceEnd)>* on_end = nullptr;  // owned by the entry, valid until RELEASED is handled
    VoiceEnd end = VoiceEnd::FINISHED;
    std::uint64_t frame = 0;  // device frame of the end (ENDING)
  };

  // `wake` is released by the audio thread whenever it posts an event (may be null).
  DeviceMixer(int channels, int samplerate, const AudioBackend* clock,
              std::counting_semaphore<>* wake = nullptr);
  ~DeviceMixer() override;  // frees every voice it still holds (no stream may run it any more)
  DeviceMixer(const DeviceMixer&) = delete;
  DeviceMixer& operator=(const DeviceMixer&) = delete;

  int channels() const { return channels_; }
  int samplerate() const { return samplerate_; }

  // How a voice added while another's end is announced starts.
  enum class Start {
    CHAINED,     // on the announced end's frame (the next cue of a chain)
    NEXT_BLOCK,  // at the next block's first frame, whatever is announced
  };

  // Any control thread, lock-free, never waits: the voice joins the mix at the next
  // block. `on_end` is called once, on the device thread, by whoever drains events.
  // False (nothing kept) once the mixer is closed: its caller ends the voice itself.
  bool add(std::shared_ptr<Voice> voice, std::function<void(VoiceEnd)> on_end, Start start = Start::CHAINED);
  // The same, taking `voice` and `on_end` only when it succeeds (they are left to
  // the caller on false).
  bool try_add(std::shared_ptr<Voice>& voice, std::function<void(VoiceEnd)>& on_end, Start start = Start::CHAINED);

  // Audio thread.
  CallbackResult process(AudioBlock& block) noexcept override;

  // Device thread: hands over the events posted since the last call. The `on_end`
  // pointers of the events handed over stay valid until the next drain or close.
  void drain(std::vector<Event>& out);
  // Device thread, once the device's stream is closed (no block runs any more): ends
  // every voice still held or queued with `why` and refuses new ones. Events go to `out`.
  void close(VoiceEnd why, std::vector<Event>& out);
  bool closed() const { return closed_.load(); }

  // Any thread: health and clock of the device.
  bool has_run() const { return blocks_.load(std::memory_order_acquire) > 0; }
  double last_call() const { return last_call_.load(std::memory_order_acquire); }  // the clock's seconds
  std::uint64_t frames_played() const { return frames_.load(std::memory_order_acquire); }
  std::uint64_t xruns() const { return xruns_.load(std::memory_order_relaxed); }
  std::size_t voice_count() const { return voice_count_.load(std::memory_order_relaxed); }

  struct Entry;  // one voice in the mix (internal)

 private:
  bool post(Event::Kind kind, Entry* entry, VoiceEnd end, std::uint64_t frame) noexcept;
  void push_incoming(Entry* entry) noexcept;
  void hand_over(Entry* entry, VoiceEnd end, std::uint64_t frame, std::vector<Event>& out);
  void free_graveyard();

  const int channels_;
  const int samplerate_;
  const AudioBackend* clock_;
  std::counting_semaphore<>* wake_;

  std::atomic<Entry*> incoming_{nullptr};  // Treiber stack of added voices
  std::atomic<bool> closed_{false};
  std::atomic<int> adding_{0};  // adds between their closed_ check and their push

  // Device thread only: entries released in the last drain, freed at the next.
  std::vector<Entry*> graveyard_;

  // Audio thread only.
  std::vector<Entry*> active_;  // capacity MAX_VOICES, reserved up front
  std::uint64_t chain_end_ = 0;  // announced end a voice added meanwhile starts at (0: none)

  // Audio thread -> device thread: single-producer single-consumer ring of events.
  struct RingEvent {
    Event::Kind kind;
    Entry* entry;
    VoiceEnd end;
    std::uint64_t frame;
  };
  std::vector<RingEvent> ring_;
  std::atomic<std::size_t> ring_head_{0};  // written by the audio thread
  std::atomic<std::size_t> ring_tail_{0};  // written by the device thread

  std::atomic<std::uint64_t> blocks_{0};
  std::atomic<std::uint64_t> frames_{0};
  std::atomic<std::uint64_t> xruns_{0};
  std::atomic<double> last_call_{0.0};
  std::atomic<std::size_t> voice_count_{0};
};

}  // namespace tvx
