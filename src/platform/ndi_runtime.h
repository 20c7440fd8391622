// The network video (NDI) runtime: a closed vendor library that no distribution
// ships, loaded at run time when the machine has it. These interfaces are the few
// operations the live inputs use; the Linux loader wraps the vendor's C functions,
// and the tests put a scripted runtime behind the same interfaces.
//
// Threads: a finder or a receiver is used by one thread at a time (its owner makes
// sure of it); the loader may be called from any thread. Every failure is an
// NdiError whose text says what went wrong.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tvx::platform {

struct NdiError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A discovered source, copied out of the finder: it stays valid after the finder
// closes.
struct NdiSourceRef {
  std::string name;
  std::string url;
};

enum class NdiBandwidth { highest, audio_only };

// The pixels of the last captured picture, BGRX/BGRA (the bytes of a 32-bit RGB
// QImage): `height` rows of `width` × 4 bytes, row y at `data + y * line_stride`.
// Width and height are 0 while no picture has arrived. Valid until the next capture.
struct NdiVideoView {
  int width = 0;
  int height = 0;
  int line_stride = 0;
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
};

// The samples of the last sound capture as 32-bit floats, with the format they were
// captured in. One-dimensional (`rows` 1, `one_dimensional` set) or `rows` × `cols`
// (channels first or frames first), row r at `data + r * row_stride`. Before the
// first capture `channels` and `sample_rate` are the frame object's initial values.
struct NdiAudioView {
  int channels = 0;
  int sample_rate = 0;
  bool one_dimensional = false;
  int rows = 0;
  int cols = 0;
  int row_stride = 0;
  const float* data = nullptr;
};

class NdiVideoFrame {
 public:
  virtual ~NdiVideoFrame() = default;
  virtual NdiVideoView view() const = 0;
};

class NdiAudioFrame {
 public:
  virtual ~NdiAudioFrame() = default;
  virtual NdiAudioView view() const = 0;
};

// A receiver's frame synchroniser: the latest picture and the queued sound, taken
// without waiting.
class NdiFrameSync {
 public:
  virtual ~NdiFrameSync() = default;
  virtual std::shared_ptr<NdiVideoFrame> attach_video_frame() = 0;
  virtual std::shared_ptr<NdiAudioFrame> attach_audio_frame() = 0;
  virtual void capture_video(NdiVideoFrame& frame) = 0;
  // Queued samples, all channels counted.
  virtual int audio_queue_depth() = 0;
  // Takes `frames` sample frames from the oldest queued sound.
  virtual void capture_audio(NdiAudioFrame& frame, int frames) = 0;
};

// A receiver asking for BGRX/BGRA pixels. Released with its last reference.
class NdiReceiver {
 public:
  virtual ~NdiReceiver() = default;
  virtual std::shared_ptr<NdiFrameSync> frame_sync() = 0;
  virtual void connect(const NdiSourceRef& source) = 0;
  virtual void disconnect() = 0;
};

// A source finder, open from its creation until close (which may be called again).
class NdiFinder {
 public:
  virtual ~NdiFinder() = default;
  virtual std::vector<std::string> names() = 0;
  virtual std::optional<NdiSourceRef> find(const std::string& name) = 0;
  // Waits up to `seconds` for a change in the discovered sources; true on a change.
  virtual bool wait_for_change(double seconds) = 0;
  virtual void close() = 0;
};

class NdiRuntime {
 public:
  virtual ~NdiRuntime() = default;
  virtual std::shared_ptr<NdiFinder> open_finder() = 0;
  virtual std::shared_ptr<NdiReceiver> create_receiver(NdiBandwidth bandwidth) = 0;
};

class NdiRuntimeLoader {
 public:
  virtual ~NdiRuntimeLoader() = default;
  // The loaded runtime; NdiError with the reason when it does not load. A runtime
  // that loaded stays loaded; after a failure each call tries again.
  virtual std::shared_ptr<NdiRuntime> load() = 0;
};

// The environment variable that may name the vendor's library by an absolute path.
inline constexpr const char* NDI_RUNTIME_ENV = "TVX_NDI_RUNTIME";

// The system loader: the vendor's library at `configured_path` when that is given
// (absolute paths only: a relative one is refused, so neither the working folder nor
// a show folder can supply the library), else by its names through the system
// library path.
std::shared_ptr<NdiRuntimeLoader> make_system_ndi_loader(std::string configured_path = {});

// The system loader configured from NDI_RUNTIME_ENV.
std::shared_ptr<NdiRuntimeLoader> make_system_ndi_loader_from_environment();

}  // namespace tvx::platform
