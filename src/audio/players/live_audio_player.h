// Live sources to the outputs: a sound-card or network input, or the sound of a live
// video input, pushed block by block and routed through the cue's patch like any cue,
// with its faders, master, console gains and meters, but with no position, loop,
// speed, envelope or effect.
//
// StreamPlayerLive carries one source to one output device: a voice in that device's
// mix (the engine's one stream per device, at the device's rate). The source's
// blocks are converted to the device's rate on the source's thread, then wait in a
// bounded queue that drops its oldest blocks (so latency never builds up).
// LiveAudioPlayer makes one per output device of the cue's routing when the first
// block arrives (only then are the source's rate and width known), makes them again
// when the source's rate or width changes, and changes their gains live. An output
// that is lost or cannot open ends its voice; the player then no longer plays there.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "audio/players/audio_player.h"
#include "audio/players/mix.h"
#include "audio/backends/voice.h"

struct SwrContext;

namespace tvx {

class StreamPlayerLive final : public Voice {
 public:
  static constexpr std::size_t MAX_SAMPLES = 4096;  // frames queued at most (past one block), at the device's rate
  static constexpr std::size_t CAPACITY = 4 * MAX_SAMPLES;

  struct Params {
    int samplerate = 48000;  // the source's rate
    int output_rate = 0;     // the device's; 0: not known yet (blocks are dropped until set_output_rate)
    int channels = 2;        // the source's width
    RoutingConfig config;
    double master_lin = 1.0;
    std::shared_ptr<std::atomic<bool>> stop;  // shared by every voice of the source
  };

  explicit StreamPlayerLive(Params params);
  ~StreamPlayerLive() override;

  // Source threads (serialised here); never waits for the device. Converts the block
  // to the device's rate (the converter's state carried from block to block) and
  // queues it. A block of another width than the voice's is ignored (the owner makes
  // new voices for it), as is every block before the device's rate is known.
  void push(const float* block, std::size_t frames, int channels);

  // Audio thread (Voice): adds the queued frames (a short supply is silence); ends
  // once the stop flag is set or the voice is retired.
  bool render(const VoiceBlock& block) noexcept override;

  // Any thread (the device thread when the output opens): the device's rate.
  void set_output_rate(int rate) { output_rate_.store(rate, std::memory_order_release); }
  int output_rate() const { return output_rate_.load(std::memory_order_acquire); }
  // This voice alone ends (its source changed rate or width).
  void retire() noexcept {
    retired_.store(true);
    remove();
  }
  bool retired() const { return retired_.load(); }
  // Device thread (its end), any thread (reads): how the voice left its device's mix.
  void set_end(VoiceEnd end) noexcept {
    end_.store(end);
    ended_.store(true, std::memory_order_release);
  }
  bool ended() const { return ended_.load(std::memory_order_acquire); }
  VoiceEnd end() const { return end_.load(); }

  StreamLive& live() { return live_; }
  std::optional<int> device() const { return device_; }
  int channels() const { return n_out_; }
  int samplerate() const { return params_.samplerate; }
  // Frames waiting for the device.
  std::size_t queued_frames() const;

 private:
  // Source thread, under push_mutex_: queues frames already at the device's rate.
  void queue_locked(const float* block, std::size_t frames);

  const Params params_;
  const std::optional<int> device_;
  const int n_out_;
  StreamLive live_;
  std::atomic<int> output_rate_;
  std::atomic<bool> retired_{false};
  std::atomic<bool> ended_{false};
  std::atomic<VoiceEnd> end_{VoiceEnd::STOPPED};

  // Audio thread only.
  BlockMixer mixer_;
  std::vector<float> held_;

  // Source -> audio thread: a ring of frames; the source moves discard_to_ to drop.
  std::unique_ptr<float[]> buf_;
  std::atomic<std::uint64_t> w_{0};
  std::atomic<std::uint64_t> r_{0};
  std::atomic<std::uint64_t> discard_to_{0};

  std::mutex push_mutex_;  // producers only; guards what follows
  struct Block {
    std::uint64_t at;
    std::size_t frames;
  };
  std::vector<Block> blocks_;
  SwrContext* swr_ = nullptr;  // converts the source's rate to swr_rate_
  int swr_rate_ = 0;
  std::vector<float> converted_;
};

class LiveAudioPlayer {
 public:
  // `cue` is the cue's snapshot (Cue::snapshot): source threads read its patch.
  LiveAudioPlayer(CueSnapshot cue, std::shared_ptr<const AudioServices> services);
  ~LiveAudioPlayer();  // stop(); nothing to join
  LiveAudioPlayer(const LiveAudioPlayer&) = delete;
  LiveAudioPlayer& operator=(const LiveAudioPlayer&) = delete;

  // Source threads, several at once: hands one block (frames × channels, interleaved)
  // to every output's voice, making them at the first block and again when the rate
  // or the width changes. Never waits for a device.
  void push(const float* chunk, std::size_t frames, int channels, int samplerate);
  // A master level and faders, applied to the voices paired by device, and recorded
  // for voices made later. The cue is not changed.
  void update_mix(double master_db, const OrderedMap<double>& faders);
  // Ends every voice; later pushes do nothing. A second call changes nothing.
  void stop();

  bool started() const { return started_.load(); }
  // Stopped, or every output of its routing was lost or could not open.
  bool stopped() const;
  MixLevels levels() const;
  std::vector<std::shared_ptr<StreamPlayerLive>> streams() const;

  // What the voices' ends share with the player (internal).
  struct Shared;

 private:
  struct StreamSet {
    int samplerate = 0;
    int channels = 0;
    std::vector<std::shared_ptr<StreamPlayerLive>> streams;
  };
  std::shared_ptr<const StreamSet> make_set(int samplerate, int channels);
  void apply_mix(const StreamSet& set);

  const CueSnapshot cue_;
  const std::shared_ptr<const AudioServices> services_;
  const std::shared_ptr<std::atomic<bool>> stop_ = std::make_shared<std::atomic<bool>>(false);
  const std::shared_ptr<Shared> shared_;
  std::atomic<bool> started_{false};
  std::atomic<std::shared_ptr<const StreamSet>> set_;

  mutable std::mutex lock_;  // makes the voices; the recorded mix
  double current_volume_ = 0.0;
  OrderedMap<double> current_faders_;
};

}  // namespace tvx
