/*
 * Runs output streams without a sound device: opening one records a shared Stream in the back-end
 * and hands the caller a thin handle on it. Nothing plays by itself; the callback runs when
 * someone calls pump(), on that caller's thread, and the stream's clock moves by blocks pumped.
 * mutex_ guards the device list, the hook and the stream list, while a stream's run_mutex_ keeps
 * pump() and close() apart.
 */
#include "audio/backends/backend_offline.h"

#include <utility>

namespace tvx {
namespace {

class OfflineOutputStream final : public OutputStream {
 public:
  explicit OfflineOutputStream(std::shared_ptr<OfflineAudioBackend::Stream> stream) : stream_(std::move(stream)) {}
  ~OfflineOutputStream() override { close(); }
  bool is_active() const override { return stream_->active(); }
  double time() const override {
    // Counts blocks, not wall time: 3 blocks of 480 frames at 48000 Hz read 0.03 s. It agrees with
    // the block times set in pump() when block_frames frames are pumped each time.
    return static_cast<double>(stream_->blocks()) * stream_->config().block_frames / stream_->config().sample_rate;
  }
  std::uint64_t underruns() const override { return 0; }
  void close() noexcept override { stream_->close(); }

 private:
  std::shared_ptr<OfflineAudioBackend::Stream> stream_;
};

}  // namespace

OfflineAudioBackend::OfflineAudioBackend() : devices_{{0, "Sortie hors ligne", "hors ligne", 16, 48000.0}}, default_device_(0) {}

OfflineAudioBackend::~OfflineAudioBackend() = default;

std::vector<AudioDeviceInfo> OfflineAudioBackend::output_devices() {
  std::lock_guard lock(mutex_);
  return devices_;
}

std::optional<int> OfflineAudioBackend::default_output_device() {
  std::lock_guard lock(mutex_);
  return default_device_;
}

void OfflineAudioBackend::set_devices(std::vector<AudioDeviceInfo> devices, std::optional<int> default_device) {
  std::lock_guard lock(mutex_);
  devices_ = std::move(devices);
  default_device_ = default_device;
}

void OfflineAudioBackend::set_open_hook(std::function<void(const OutputStreamConfig&)> hook) {
  std::lock_guard lock(mutex_);
  open_hook_ = std::move(hook);
}

std::unique_ptr<OutputStream> OfflineAudioBackend::open_output_stream(const OutputStreamConfig& config,
                                                                      std::shared_ptr<StreamCallback> callback) {
  if (!available_) throw AudioBackendError("son indisponible");
  if (!callback) throw AudioBackendError("flux sans rappel");
  if (config.channels < 1) throw AudioBackendError("nombre de canaux invalide");
  std::function<void(const OutputStreamConfig&)> hook;
  {
    std::lock_guard lock(mutex_);
    hook = open_hook_;
  }
  // Called without mutex_, so the hook may itself call set_devices() or streams(). If it throws,
  // the opening fails and no stream is recorded.
  if (hook) hook(config);
  auto stream = std::make_shared<Stream>(config, std::move(callback));
  {
    std::lock_guard lock(mutex_);
    streams_.push_back(stream);
  }
  return std::make_unique<OfflineOutputStream>(std::move(stream));
}

std::vector<std::shared_ptr<OfflineAudioBackend::Stream>> OfflineAudioBackend::streams() const {
  std::lock_guard lock(mutex_);
  return streams_;
}

std::vector<std::shared_ptr<OfflineAudioBackend::Stream>> OfflineAudioBackend::open_streams() const {
  std::vector<std::shared_ptr<Stream>> open;
  for (auto& stream : streams()) {
    if (!stream->closed()) open.push_back(stream);
  }
  return open;
}

OfflineAudioBackend::Stream::Stream(OutputStreamConfig config, std::shared_ptr<StreamCallback> callback)
    : config_(std::move(config)), callback_(std::move(callback)) {}

bool OfflineAudioBackend::Stream::pump(std::vector<float>& out, std::size_t frames) {
  out.resize(frames * static_cast<std::size_t>(config_.channels));
  return pump(out.data(), frames);
}

bool OfflineAudioBackend::Stream::pump(float* out, std::size_t frames) {
  std::lock_guard lock(run_mutex_);
  // Must precede the call below: close() has taken the callback away, so a closed stream would
  // call through a null pointer.
  if (closed_ || ended_ || !active_) return false;
  AudioBlock block;
  block.data = out;
  block.frames = frames;
  block.channels = config_.channels;
  block.output_time = static_cast<double>(blocks_.load()) * static_cast<double>(frames) / config_.sample_rate;
  block.current_time = block.output_time;
  block.status = status_.load();
  const CallbackResult result = callback_->process(block);
  blocks_.fetch_add(1);
  if (result != CallbackResult::Continue) {
    // The ending block still counts and returns true; the next pump() returns false, so finished()
    // runs once.
    ended_ = true;
    active_ = false;
    callback_->finished();
  }
  return true;
}

bool OfflineAudioBackend::Stream::active() const {
  // Checked before closed_, so even a closed stream throws.
  if (activity_unknown_) throw AudioBackendError("état du flux inconnu");
  return !closed_ && active_;
}

void OfflineAudioBackend::Stream::close() noexcept {
  // The back-end keeps its closed streams for the tests to inspect, but not their
  // callbacks: a player's callback holds the player, and through it this back-end.
  std::shared_ptr<StreamCallback> callback;
  {
    std::lock_guard lock(run_mutex_);
    closed_ = true;
    // Taken under the lock but dropped after it: the outer variable dies once run_mutex_ is free,
    // so a destructor it sets off does not run under the lock. A second close() moves a null
    // pointer.
    callback = std::move(callback_);
  }
}

}  // namespace tvx
