// Live sources to the outputs: a sound-card or network input, or the sound of a live
// video input, pushed block by block and routed through the cue's patch like any cue,
// with its faders, master, console gains and meters, but with no position, loop,
// speed, envelope or effect.
//
// StreamPlayerLive carries one source to one device: a bounded queue that drops its
// oldest blocks (so latency never builds up) in front of a device stream of its own.
// LiveAudioPlayer makes one per output device of the cue's routing when the first
// block arrives (only then are the source's rate and width known), makes them again
// when the source's rate or width changes, and changes their gains live.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "audio/audio_player.h"
#include "audio/mix.h"
#include "core/owned_thread.h"

namespace tvx {

class StreamPlayerLive : public std::enable_shared_from_this<StreamPlayerLive> {
 public:
  static constexpr std::size_t MAX_SAMPLES = 4096;  // frames queued at most (past one block)
  static constexpr std::size_t CAPACITY = 4 * MAX_SAMPLES;
  static constexpr int DEVICE_BLOCK = 512;

  struct Params {
    int samplerate = 48000;  // the source's rate, which the device stream takes
    int channels = 2;        // the source's width
    RoutingConfig config;
    double master_lin = 1.0;
    std::shared_ptr<std::atomic<bool>> stop;  // shared by every stream of the source
    std::shared_ptr<AudioBackend> backend;
    bool audio_available = true;
  };

  explicit StreamPlayerLive(Params params);

  // Source threads (serialised here); never waits for the device. A block of another
  // width than the stream's is ignored (the owner makes new streams for it).
  void push(const float* block, std::size_t frames, int channels);
  // Starts the stream's thread, which opens the device stream and keeps it until the
  // stop flag is set or the stream is retired.
  void start();
  // This stream alone ends (its source changed rate or width).
  void retire() { retired_.store(true); }
  bool wait_finished(double seconds) { return thread_.join_for(seconds); }

  StreamLive& live() { return live_; }
  std::optional<int> device() const { return device_; }
  int samplerate() const { return params_.samplerate; }
  // Frames waiting for the device.
  std::size_t queued_frames() const;

 private:
  class OwnCallback;
  void run();
  CallbackResult process(AudioBlock& block) noexcept;

  const Params params_;
  const std::optional<int> device_;
  const int n_out_;
  StreamLive live_;
  BlockMixer mixer_;
  std::unique_ptr<float[]> buf_;
  std::vector<float> held_;
  std::atomic<std::uint64_t> w_{0};
  std::atomic<std::uint64_t> r_{0};
  std::atomic<std::uint64_t> discard_to_{0};
  std::mutex push_mutex_;  // producers only
  struct Block {
    std::uint64_t at;
    std::size_t frames;
  };
  std::vector<Block> blocks_;  // under push_mutex_
  std::atomic<bool> retired_{false};
  OwnedThread thread_;
};

class LiveAudioPlayer {
 public:
  // `cue` is the cue's snapshot (Cue::snapshot): source threads read its patch.
  LiveAudioPlayer(CueSnapshot cue, std::shared_ptr<const AudioServices> services);
  ~LiveAudioPlayer();  // stop(), then joins the streams' threads (bounded)
  LiveAudioPlayer(const LiveAudioPlayer&) = delete;
  LiveAudioPlayer& operator=(const LiveAudioPlayer&) = delete;

  // Source threads, several at once: hands one block (frames × channels, interleaved)
  // to every output stream, making them at the first block and again when the rate
  // or the width changes. Never waits for a device.
  void push(const float* chunk, std::size_t frames, int channels, int samplerate);
  // A master level and faders, applied to the streams paired by device, and recorded
  // for streams made later. The cue is not changed.
  void update_mix(double master_db, const OrderedMap<double>& faders);
  // Ends every stream; later pushes do nothing. A second call changes nothing.
  void stop();

  bool started() const { return started_.load(); }
  bool stopped() const { return stop_->load(); }
  MixLevels levels() const;
  std::vector<std::shared_ptr<StreamPlayerLive>> streams() const;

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
  std::atomic<bool> started_{false};
  std::atomic<std::shared_ptr<const StreamSet>> set_;

  mutable std::mutex lock_;  // makes the streams; the recorded mix; the retired streams
  double current_volume_ = 0.0;
  OrderedMap<double> current_faders_;
  std::vector<std::shared_ptr<StreamPlayerLive>> all_streams_;
};

}  // namespace tvx
