// A scripted network video runtime behind the platform's interfaces: the sources
// on the "network", the picture the frame object holds, the queued sound, failures,
// and counters of what was called. Every field of FakeNdiNetwork is read and written
// under its mutex (lock()); waits and connects can be held until the test releases
// them.
#pragma once

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/event_pump.h"
#include "platform/ndi_runtime.h"

namespace tvx::testing {

// Names the sample order of a captured audio frame. channels_first stores one whole channel after
// another, frames_first interleaves the channels with one row per frame, and one_dimensional holds
// the same interleaved samples as a single row.
enum class FakeAudioLayout { one_dimensional, channels_first, frames_first };

// The finder, receiver, frame sync and runtime share one instance through shared_ptr, so a test
// can change the script while they are in use.
struct FakeNdiNetwork {
  std::mutex mutex;
  std::condition_variable changed;
  // The mutex is not recursive: a thread that holds this lock must not call read(), release(),
  // fake_picture() or a locking method of the fakes.
  std::unique_lock<std::mutex> lock() { return std::unique_lock(mutex); }

  // Finder.
  std::vector<std::string> names;
  // With 2 here, wait_for_change() returns true, true, then false from there on.
  int changes_left = 0;  // waits that report a change before the network goes quiet
  bool hold_waits = false;
  bool hold_connect = false;
  int waits = 0;
  // Waits inside wait_for_change() now, while `waits` counts those begun; `changed` is notified
  // when it goes up.
  int waiting = 0;
  int finders_opened = 0;
  int finders_closed = 0;
  // A non-empty text makes the matching call throw NdiError with it, before that call touches any
  // counter.
  std::string fail_open_finder;
  std::string fail_wait;
  std::string fail_receiver;

  // Receiver.
  std::vector<platform::NdiBandwidth> receivers;
  std::string connected_to;
  // Counts connects begun, held ones included; connected_to is set only once the hold is over.
  int connecting = 0;
  int disconnects = 0;

  // Picture: what the frame object holds after a capture.
  int width = 0;
  int height = 0;
  int line_stride = 0;
  std::vector<std::uint8_t> pixels;
  int video_frames_attached = 0;
  int video_captures = 0;

  // Sound: frames queued per channel, the source's format, the frame object's
  // format before its first capture.
  int queued_frames = 0;
  int channels = 2;
  int sample_rate = 48000;
  int initial_channels = 2;
  int initial_sample_rate = 48000;
  FakeAudioLayout layout = FakeAudioLayout::channels_first;
  std::vector<int> audio_captures;  // frames asked, per capture
  // Frame 250 of channel 1 reads 100250; channels stay apart while frame numbers are below 100000.
  int next_frame = 0;               // sample value: channel * 100000 + frame number

  void release() {
    {
      auto l = lock();
      hold_waits = false;
      hold_connect = false;
    }
    // Held threads sleep on `changed`, so clearing the flags alone would not wake them.
    changed.notify_all();
  }
  // The plain `auto` return copies the result even when `f` returns a reference, so the caller
  // gets a value taken under the lock.
  template <typename F>
  auto read(F f) {
    auto l = lock();
    return f();
  }
};

// A BGRA picture whose pixel (x, y) holds blue x, green y, red 0x55, alpha 0xff;
// the padding at the end of each row is 0xee.
inline void fake_picture(FakeNdiNetwork& net, int w, int h, int stride, std::size_t size) {
  auto l = net.lock();
  net.width = w;
  net.height = h;
  net.line_stride = stride;
  // `size` is independent of stride * h, so a test can hand out a buffer shorter than its picture
  // claims.
  net.pixels.assign(size, 0xee);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // With a stride of 16, pixel (2, 1) starts at byte 1 * 16 + 2 * 4 = 24.
      const std::size_t at = static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 4;
      // A pixel that does not fit whole is left as padding: at byte 24 it needs a size of at least
      // 28.
      if (at + 3 >= size) continue;
      // Only the low 8 bits are kept, so column 256 reads 0 again.
      net.pixels[at] = static_cast<std::uint8_t>(x);
      net.pixels[at + 1] = static_cast<std::uint8_t>(y);
      net.pixels[at + 2] = 0x55;
      net.pixels[at + 3] = 0xff;
    }
}

class FakeNdiVideoFrame final : public platform::NdiVideoFrame {
 public:
  platform::NdiVideoView view() const override {
    // The view points into this frame's own pixels, so the next capture into the frame may
    // invalidate it. Before a capture brings pixels, the data is null.
    return {width, height, line_stride, pixels.empty() ? nullptr : pixels.data(), pixels.size()};
  }
  int width = 0, height = 0, line_stride = 0;
  std::vector<std::uint8_t> pixels;
};

class FakeNdiAudioFrame final : public platform::NdiAudioFrame {
 public:
  platform::NdiAudioView view() const override {
    platform::NdiAudioView v;
    v.channels = channels;
    v.sample_rate = sample_rate;
    // Without samples (before the first capture, or after one of 0 frames) the view tells only the
    // format.
    if (samples.empty()) return v;
    v.one_dimensional = layout == FakeAudioLayout::one_dimensional;
    // For 2 channels and 480 frames, rows x cols is 1 x 960, 2 x 480 or 480 x 2, in the enum's
    // order.
    v.rows = v.one_dimensional ? 1 : layout == FakeAudioLayout::channels_first ? channels : frames;
    v.cols = v.one_dimensional ? frames * channels : layout == FakeAudioLayout::channels_first ? frames : channels;
    v.row_stride = v.cols;
    v.data = samples.data();
    return v;
  }
  int channels = 0, sample_rate = 0, frames = 0;
  FakeAudioLayout layout = FakeAudioLayout::channels_first;
  std::vector<float> samples;
};

class FakeNdiFrameSync final : public platform::NdiFrameSync {
 public:
  explicit FakeNdiFrameSync(std::shared_ptr<FakeNdiNetwork> net) : net_(std::move(net)) {}
  std::shared_ptr<platform::NdiVideoFrame> attach_video_frame() override {
    auto l = net_->lock();
    ++net_->video_frames_attached;
    return std::make_shared<FakeNdiVideoFrame>();
  }
  std::shared_ptr<platform::NdiAudioFrame> attach_audio_frame() override {
    auto l = net_->lock();
    auto f = std::make_shared<FakeNdiAudioFrame>();
    // The format starts from the initial_ fields, so a test can make it differ from what the first
    // capture brings.
    f->channels = net_->initial_channels;
    f->sample_rate = net_->initial_sample_rate;
    return f;
  }
  void capture_video(platform::NdiVideoFrame& frame) override {
    auto l = net_->lock();
    ++net_->video_captures;
    // The cast is unchecked: the frame must be one that attach_video_frame() made.
    auto& f = static_cast<FakeNdiVideoFrame&>(frame);
    f.width = net_->width;
    f.height = net_->height;
    f.line_stride = net_->line_stride;
    // A copy, so a later fake_picture() does not alter a picture already captured.
    f.pixels = net_->pixels;
  }
  int audio_queue_depth() override {
    auto l = net_->lock();
    // Counts samples over all channels, whereas capture_audio() takes frames per channel: 480
    // queued stereo frames give 960.
    return net_->queued_frames * net_->channels;
  }
  void capture_audio(platform::NdiAudioFrame& frame, int frames) override {
    auto l = net_->lock();
    net_->audio_captures.push_back(frames);
    // Asking for more than is queued empties the queue, yet the frame still comes back with the
    // full count asked.
    net_->queued_frames = std::max(0, net_->queued_frames - frames);
    auto& f = static_cast<FakeNdiAudioFrame&>(frame);
    f.channels = net_->channels;
    f.sample_rate = net_->sample_rate;
    f.frames = frames;
    f.layout = net_->layout;
    f.samples.assign(static_cast<std::size_t>(frames) * net_->channels, 0.0f);
    for (int i = 0; i < frames; ++i)
      for (int c = 0; c < net_->channels; ++c) {
        // With 2 channels and 480 frames, frame 3 of channel 1 lies at 1 * 480 + 3 = 483 channels
        // first, or at 3 * 2 + 1 = 7 interleaved.
        const std::size_t at = f.layout == FakeAudioLayout::channels_first
                                   ? static_cast<std::size_t>(c) * frames + i
                                   : static_cast<std::size_t>(i) * net_->channels + c;
        f.samples[at] = static_cast<float>(c * 100000 + net_->next_frame + i);
      }
    // The numbering runs on across captures, so a reader can tell a skipped or repeated frame.
    net_->next_frame += frames;
  }

 private:
  std::shared_ptr<FakeNdiNetwork> net_;
};

class FakeNdiReceiver final : public platform::NdiReceiver {
 public:
  // `net` is copied into net_, not moved, because the frame sync needs it too.
  explicit FakeNdiReceiver(std::shared_ptr<FakeNdiNetwork> net)
      : net_(net), sync_(std::make_shared<FakeNdiFrameSync>(net)) {}
  std::shared_ptr<platform::NdiFrameSync> frame_sync() override { return sync_; }
  void connect(const platform::NdiSourceRef& source) override {
    auto l = net_->lock();
    ++net_->connecting;
    net_->changed.notify_all();
    // The wait gives up the mutex while held, which lets the test read the counters and call
    // release().
    net_->changed.wait(l, [&] { return !net_->hold_connect; });
    net_->connected_to = source.name;
  }
  void disconnect() override {
    auto l = net_->lock();
    ++net_->disconnects;
  }

 private:
  std::shared_ptr<FakeNdiNetwork> net_;
  std::shared_ptr<FakeNdiFrameSync> sync_;
};

class FakeNdiFinder final : public platform::NdiFinder {
 public:
  explicit FakeNdiFinder(std::shared_ptr<FakeNdiNetwork> net) : net_(std::move(net)) {}
  std::vector<std::string> names() override {
    auto l = net_->lock();
    return net_->names;
  }
  // Matches the whole name exactly; an unlisted name gives nullopt.
  std::optional<platform::NdiSourceRef> find(const std::string& name) override {
    auto l = net_->lock();
    for (const auto& n : net_->names)
      if (n == name) return platform::NdiSourceRef{n, "fake://" + n};
    return std::nullopt;
  }
  // The timeout is ignored: the call returns at once unless hold_waits is set, and then only
  // release(), or clearing the flag and notifying, ends it. close() does not wake it.
  bool wait_for_change(double) override {
    auto l = net_->lock();
    if (!net_->fail_wait.empty()) throw platform::NdiError(net_->fail_wait);
    ++net_->waits;
    ++net_->waiting;
    net_->changed.notify_all();
    net_->changed.wait(l, [&] { return !net_->hold_waits; });
    --net_->waiting;
    if (net_->changes_left <= 0) return false;
    --net_->changes_left;
    return true;
  }
  void close() override {
    auto l = net_->lock();
    // Closing twice counts once.
    if (!closed_) ++net_->finders_closed;
    closed_ = true;
  }

 private:
  std::shared_ptr<FakeNdiNetwork> net_;
  bool closed_ = false;
};

class FakeNdiRuntime final : public platform::NdiRuntime {
 public:
  explicit FakeNdiRuntime(std::shared_ptr<FakeNdiNetwork> net) : net_(std::move(net)) {}
  std::shared_ptr<platform::NdiFinder> open_finder() override {
    auto l = net_->lock();
    if (!net_->fail_open_finder.empty()) throw platform::NdiError(net_->fail_open_finder);
    ++net_->finders_opened;
    return std::make_shared<FakeNdiFinder>(net_);
  }
  std::shared_ptr<platform::NdiReceiver> create_receiver(platform::NdiBandwidth bandwidth) override {
    auto l = net_->lock();
    if (!net_->fail_receiver.empty()) throw platform::NdiError(net_->fail_receiver);
    // Keeps the bandwidth asked for each receiver, in order of creation.
    net_->receivers.push_back(bandwidth);
    return std::make_shared<FakeNdiReceiver>(net_);
  }

 private:
  std::shared_ptr<FakeNdiNetwork> net_;
};

// Loads the fake runtime, or fails with `failure` while that is set.
class FakeNdiLoader final : public platform::NdiRuntimeLoader {
 public:
  std::shared_ptr<platform::NdiRuntime> load() override {
    auto l = net->lock();
    // Counted before the failure check, so failed loads count too.
    ++loads;
    if (!failure.empty()) throw platform::NdiError(failure);
    return runtime;
  }
  // Must stay declared before `runtime`, whose initializer uses it.
  std::shared_ptr<FakeNdiNetwork> net = std::make_shared<FakeNdiNetwork>();
  std::shared_ptr<FakeNdiRuntime> runtime = std::make_shared<FakeNdiRuntime>(net);
  std::string failure;  // under net's mutex
  int loads = 0;        // under net's mutex
};

}  // namespace tvx::testing
