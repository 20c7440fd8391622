// The seam between the live video player and the machine's cameras: a back end lists
// the capture devices and opens one of them as a source joined to a video sink. The
// program's back end is Qt Multimedia (QCamera joined by a QMediaCaptureSession); the
// tests give one that pushes generated frames, since no camera exists on CI.
//
// Threads: GUI thread only.
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "video/live_inputs/input_devices.h"

class QObject;
class QVideoSink;

namespace tvx {

// The camera's error, run on the GUI thread: Qt's error code and its text.
using CaptureErrorHandler = std::function<void(int error, const QString& message)>;

// One opened capture device. Its Qt objects are children of the parent it was opened
// with and die with it; the source only drops its references then.
class CaptureSource {
 public:
  virtual ~CaptureSource();
  // Where the frames go (a window's own sink, or the player's); null: nowhere.
  virtual void set_video_sink(QVideoSink* sink) = 0;
  virtual QVideoSink* video_sink() const = 0;
  virtual void start() = 0;
  // May throw; the player ignores it.
  virtual void stop() = 0;
};

class CaptureBackend {
 public:
  virtual ~CaptureBackend();
  // In the order the multimedia layer reports them; may throw.
  virtual std::vector<CaptureDeviceInfo> devices() = 0;
  // A camera on `device`, made as a child of `parent`, not started; throws when it
  // cannot be made.
  virtual std::shared_ptr<CaptureSource> open(const CaptureDeviceInfo& device, QObject* parent,
                                              CaptureErrorHandler on_error) = 0;
};

// Qt Multimedia's cameras.
std::shared_ptr<CaptureBackend> qt_capture_backend();

}  // namespace tvx
