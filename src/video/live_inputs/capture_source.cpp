/*
 * Opens cameras through Qt Multimedia and joins each one to a video sink. The back end finds the
 * camera by its id and wraps it in a source, which pairs a QCamera with a capture session, both
 * children of the given parent. Frames go to the sink last set on the session, and camera errors
 * go to the handler passed at opening.
 */
#include "video/live_inputs/capture_source.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPointer>
#include <QVideoSink>

#include <stdexcept>

namespace tvx {

CaptureSource::~CaptureSource() = default;
CaptureBackend::~CaptureBackend() = default;

namespace {

class QtCaptureSource final : public CaptureSource {
 public:
  QtCaptureSource(const QCameraDevice& device, QObject* parent, CaptureErrorHandler on_error)
      : camera_(new QCamera(device, parent)), session_(new QMediaCaptureSession(parent)) {
    session_->setCamera(camera_);
    // The parent lives on the GUI thread: the error reaches the handler there.
    QObject::connect(camera_, &QCamera::errorOccurred, parent,
                     [on_error = std::move(on_error)](QCamera::Error error, const QString& message) {
                       if (on_error) on_error(static_cast<int>(error), message);
                     });
  }

  void set_video_sink(QVideoSink* sink) override {
    if (session_) session_->setVideoSink(sink);
  }
  QVideoSink* video_sink() const override { return session_ ? session_->videoSink() : nullptr; }
  void start() override {
    if (camera_) camera_->start();
  }
  void stop() override {
    if (camera_) camera_->stop();
  }

 private:
  // These turn null when the parent deletes its children, so the methods above test them and do
  // nothing once the Qt objects are gone.
  QPointer<QCamera> camera_;
  QPointer<QMediaCaptureSession> session_;
};

class QtCaptureBackend final : public CaptureBackend {
 public:
  std::vector<CaptureDeviceInfo> devices() override { return system_capture_devices(); }

  std::shared_ptr<CaptureSource> open(const CaptureDeviceInfo& device, QObject* parent,
                                      CaptureErrorHandler on_error) override {
    // The list is read afresh at each opening: a camera unplugged since devices() was called
    // matches no id and ends in the throw below, so a caller never gets a null source.
    for (const QCameraDevice& camera : QMediaDevices::videoInputs()) {
      if (camera.id() == device.id) {
        return std::make_shared<QtCaptureSource>(camera, parent, std::move(on_error));
      }
    }
    throw std::runtime_error("camera gone: " + device.description.toStdString());
  }
};

}  // namespace

std::shared_ptr<CaptureBackend> qt_capture_backend() { return std::make_shared<QtCaptureBackend>(); }

}  // namespace tvx
