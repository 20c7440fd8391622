// A sound-device layer without devices, for tests: streams open at once (or fail on
// demand) and their callbacks run only when a test pumps them, on the test's thread,
// against a clock the test moves by hand.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "audio/backends/backend.h"

namespace tvx {

class OfflineAudioBackend final : public AudioBackend {
 public:
  class Stream;

  // One device "Sortie hors ligne" (index 0, 16 channels, 48000 Hz), the default.
  OfflineAudioBackend();
  ~OfflineAudioBackend() override;

  bool available() const override { return available_; }
  std::vector<AudioDeviceInfo> output_devices() override;
  std::optional<int> default_output_device() override;
  std::unique_ptr<OutputStream> open_output_stream(const OutputStreamConfig& config,
                                                   std::shared_ptr<StreamCallback> callback) override;
  double now() const noexcept override { return clock_.load(); }

  void set_available(bool available) { available_ = available; }
  void set_devices(std::vector<AudioDeviceInfo> devices, std::optional<int> default_device);
  // Runs before each opening, on the opening thread; an exception it throws is the
  // opening's failure (a test can also block there).
  void set_open_hook(std::function<void(const OutputStreamConfig&)> hook);
  void advance(double seconds) { clock_.store(clock_.load() + seconds); }
  void set_now(double seconds) { clock_.store(seconds); }

  // Every stream opened so far, closed ones included, in opening order.
  std::vector<std::shared_ptr<Stream>> streams() const;
  std::vector<std::shared_ptr<Stream>> open_streams() const;

 private:
  bool available_ = true;
  std::atomic<double> clock_{1000.0};
  mutable std::mutex mutex_;
  std::vector<AudioDeviceInfo> devices_;
  std::optional<int> default_device_;
  std::function<void(const OutputStreamConfig&)> open_hook_;
  std::vector<std::shared_ptr<Stream>> streams_;
};

// A stream of the offline back-end, as its "device" sees it.
class OfflineAudioBackend::Stream {
 public:
  Stream(OutputStreamConfig config, std::shared_ptr<StreamCallback> callback);

  const OutputStreamConfig& config() const { return config_; }
  // Runs one device block of `frames` frames into `out` (resized to frames ×
  // channels) on the calling thread, which acts as the device thread. Returns false
  // and leaves `out` unchanged when the stream is closed, inactive or has ended.
  bool pump(std::vector<float>& out, std::size_t frames = OUT_BLOCKSIZE);
  // The same into a caller's buffer of frames × channels floats.
  bool pump(float* out, std::size_t frames);

  bool closed() const { return closed_.load(); }
  bool ended() const { return ended_.load(); }
  std::uint64_t blocks() const { return blocks_.load(); }
  // The device stops running the stream (as a sound server that went away).
  void set_active(bool active) { active_ = active; }
  // Asking the device whether the stream is active fails.
  void set_activity_unknown(bool unknown) { activity_unknown_ = unknown; }
  // The device status flags of the blocks pumped from now on (BLOCK_OUTPUT_UNDERFLOW...).
  void set_status(unsigned long flags) { status_ = flags; }

  bool active() const;  // throws AudioBackendError when the activity is unknown
  void close() noexcept;

 private:
  const OutputStreamConfig config_;
  std::shared_ptr<StreamCallback> callback_;
  std::mutex run_mutex_;  // a pump and a close never overlap, as with a real device
  std::atomic<bool> closed_{false};
  std::atomic<bool> ended_{false};
  std::atomic<bool> active_{true};
  std::atomic<bool> activity_unknown_{false};
  std::atomic<unsigned long> status_{0};
  std::atomic<std::uint64_t> blocks_{0};
};

}  // namespace tvx
