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
#include "video/live_inputs/mic_input.h"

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

class FakeMicStream final : public MicStream {
 public:
  struct State {
    MicStreamParams params;
    MicBlockCallback on_block;
    bool started = false;
    bool stopped = false;
    bool closed = false;
    bool fail_stop = false;
  };
  explicit FakeMicStream(std::shared_ptr<State> state) : state_(std::move(state)) {}
  ~FakeMicStream() override { state_->closed = true; }
  void start() override { state_->started = true; }
  void stop() override {
    state_->stopped = true;
    if (state_->fail_stop) throw std::runtime_error("Pa_StopStream: refused");
  }
  void close() override { state_->closed = true; }

 private:
  std::shared_ptr<State> state_;
};

class FakeMicInputs final : public MicInputs {
 public:
  std::unique_ptr<MicStream> open(const MicStreamParams& params, MicBlockCallback on_block) override {
    if (!refuse.empty()) throw std::runtime_error(refuse);
    auto state = std::make_shared<FakeMicStream::State>();
    state->params = params;
    state->on_block = std::move(on_block);
    state->fail_stop = fail_stop;
    streams.push_back(state);
    return std::make_unique<FakeMicStream>(state);
  }

  std::string refuse;  // non-empty: opening fails with this text
  bool fail_stop = false;
  std::vector<std::shared_ptr<FakeMicStream::State>> streams;
};

}  // namespace tvx::testing
