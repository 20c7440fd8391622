// Stand-ins for the machine's cameras and sound-card inputs: a capture back end whose
// sources push generated frames into the sink they are joined to, and input streams
// that a test feeds by hand.
#pragma once

#include <QColor>
#include <QPointer>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "video/live_inputs/capture_source.h"
#include "audio/backends/sound_inputs.h"

namespace tvx::testing {

class GeneratedCaptureSource final : public CaptureSource {
 public:
  GeneratedCaptureSource(CaptureDeviceInfo device, CaptureErrorHandler on_error)
      : device_(std::move(device)), on_error_(std::move(on_error)) {}

  void set_video_sink(QVideoSink* sink) override { sink_ = sink; }
  QVideoSink* video_sink() const override { return sink_; }
  void start() override { started = true; }
  void stop() override {
    stopped = true;
    if (fail_stop) throw std::runtime_error("stop refused");
  }

  // One frame of `size` in one colour into the joined sink, as a camera gives it.
  void push_frame(QColor colour, QSize size = {64, 36}) {
    if (!sink_) return;
    QVideoFrame frame(QVideoFrameFormat(size, QVideoFrameFormat::Format_BGRA8888));
    frame.map(QVideoFrame::WriteOnly);
    const QRgb px = colour.rgba();
    for (int y = 0; y < size.height(); ++y) {
      auto* row = reinterpret_cast<quint32*>(frame.bits(0) + y * frame.bytesPerLine(0));
      for (int x = 0; x < size.width(); ++x) row[x] = px;
    }
    frame.unmap();
    sink_->setVideoFrame(frame);
  }
  void fail(const QString& message) { on_error_(1, message); }

  const CaptureDeviceInfo& device() const { return device_; }
  bool started = false;
  bool stopped = false;
  bool fail_stop = false;

 private:
  CaptureDeviceInfo device_;
  CaptureErrorHandler on_error_;
  QPointer<QVideoSink> sink_;
};

class GeneratedCaptureBackend final : public CaptureBackend {
 public:
  explicit GeneratedCaptureBackend(std::vector<CaptureDeviceInfo> devices = {}) : devices_(std::move(devices)) {}

  std::vector<CaptureDeviceInfo> devices() override { return devices_; }
  std::shared_ptr<CaptureSource> open(const CaptureDeviceInfo& device, QObject*, CaptureErrorHandler on_error) override {
    if (!refuse_open.empty()) throw std::runtime_error(refuse_open);
    auto source = std::make_shared<GeneratedCaptureSource>(device, std::move(on_error));
    opened.push_back(source);
    return source;
  }

  std::vector<std::shared_ptr<GeneratedCaptureSource>> opened;
  std::string refuse_open;  // non-empty: opening fails with this text

 private:
  std::vector<CaptureDeviceInfo> devices_;
};

// Sound inputs whose streams a test feeds by hand, calling the capture callback on
// its own thread as a device would.
class FakeSoundInputs final : public SoundInputs {
 public:
  struct Stream {
    InputStreamConfig config;
    std::shared_ptr<CaptureCallback> callback;
    bool started = false;
    bool stopped = false;
    bool closed = false;
  };

  class FakeStream final : public InputStream {
   public:
    FakeStream(std::shared_ptr<Stream> state, bool fail_stop) : state_(std::move(state)), fail_stop_(fail_stop) {}
    void start() override { state_->started = true; }
    void stop() override {
      state_->stopped = true;
      if (fail_stop_) throw SoundInputError("Pa_StopStream: refused");
    }
    void close() noexcept override { state_->closed = true; }

   private:
    std::shared_ptr<Stream> state_;
    bool fail_stop_;
  };

  std::vector<SoundInputInfo> devices() override { return list; }
  std::unique_ptr<InputStream> open(const InputStreamConfig& config, std::shared_ptr<CaptureCallback> callback) override {
    if (!refuse.empty()) throw SoundInputError(refuse);
    auto state = std::make_shared<Stream>();
    state->config = config;
    state->callback = std::move(callback);
    streams.push_back(state);
    return std::make_unique<FakeStream>(state, fail_stop);
  }

  std::vector<SoundInputInfo> list;
  std::string refuse;  // non-empty: opening fails with this text
  bool fail_stop = false;
  std::vector<std::shared_ptr<Stream>> streams;
};

}  // namespace tvx::testing
