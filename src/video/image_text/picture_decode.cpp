#include "video/image_text/picture_decode.h"

#include <QFile>
#include <QImageIOHandler>
#include <QImageReader>

#include <chrono>
#include <filesystem>
#include <system_error>

namespace tvx {

namespace {

namespace fs = std::filesystem;

// Enough for a full decode of the largest picture let through at 8 bytes a pixel (a
// 16-bit PNG), for the readers that cannot scale while they decode.
constexpr int ALLOCATION_LIMIT_MB = static_cast<int>(PICTURE_MAX_PIXELS * 8 / (1024 * 1024)) + 1;

// A file whose reads fail once its decode is given up (the reader stops at its next
// read), and past its budget while its header is read.
class CancellableFile final : public BudgetedDevice<QFile> {
 public:
  CancellableFile(const QString& name, const std::atomic<bool>* cancelled)
      : BudgetedDevice<QFile>(name), cancelled_(cancelled) {}

 protected:
  qint64 readData(char* data, qint64 maxlen) override {
    if (cancelled_ && cancelled_->load(std::memory_order_relaxed)) return -1;
    return BudgetedDevice<QFile>::readData(data, maxlen);
  }

 private:
  const std::atomic<bool>* cancelled_;
};

bool is_cancelled(const std::atomic<bool>* cancelled) { return cancelled && cancelled->load(); }

// The layout the window draws without a conversion of its own.
QImage drawn_layout(QImage img, bool gpu) {
  if (gpu) {
    return img.format() == QImage::Format_RGBA8888 ? img : img.convertToFormat(QImage::Format_RGBA8888);
  }
  const QImage::Format wanted = img.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
  return img.format() == wanted ? img : img.convertToFormat(wanted);
}

}  // namespace

std::optional<PictureStamp> picture_stamp(const std::string& path) {
  std::error_code error;
  const fs::path file(path);
  if (!fs::is_regular_file(file, error)) return std::nullopt;
  const auto size = fs::file_size(file, error);
  if (error) return std::nullopt;
  const auto mtime = fs::last_write_time(file, error);
  if (error) return std::nullopt;
  return PictureStamp{size, std::chrono::duration_cast<std::chrono::nanoseconds>(mtime.time_since_epoch()).count()};
}

QSize decoded_size(QSize shown, const PictureFit& fit) {
  if (shown.isEmpty()) return shown;
  const QSize wanted = fit.box.isEmpty() ? shown : fit.box.boundedTo(shown);
  return wanted.boundedTo(QSize(PICTURE_MAX_SIDE, PICTURE_MAX_SIDE));
}

DecodedPicture decode_picture(const PictureKey& key, const std::atomic<bool>* cancelled) {
  DecodedPicture out;
  const QString path = QString::fromStdString(key.path);
  std::error_code error;
  if (!fs::exists(fs::path(key.path), error)) {
    out.failure = PictureFailure::NOT_FOUND;
    return out;
  }
  out.stamp = picture_stamp(key.path);
  CancellableFile file(path, cancelled);
  if (!out.stamp || !open_regular(file)) {
    out.failure = PictureFailure::UNREADABLE;
    return out;
  }
  // The file's suffix first, then its content, as QImage's own loading does.
  QImageReader reader(&file);
  reader.setAutoTransform(true);
  out.file_bytes = out.stamp->size;
  // The file's size and the header's word are taken before any pixel is decoded.
  QSize stored;
  const PictureRefusal refusal = check_picture_header(reader, file, static_cast<qint64>(out.stamp->size), stored);
  const bool turned = (reader.transformation() & QImageIOHandler::TransformationRotate90) != 0;
  if (stored.isValid()) out.file_size = turned ? stored.transposed() : stored;
  if (refusal != PictureRefusal::NONE) {
    switch (refusal) {
      case PictureRefusal::TOO_MANY_PIXELS: out.failure = PictureFailure::REFUSED; break;
      case PictureRefusal::DAMAGED: out.failure = PictureFailure::UNREADABLE; break;
      default: out.failure = PictureFailure::TOO_HEAVY; break;
    }
    return out;
  }
  if (stored.isValid()) {
    const QSize scaled = decoded_size(out.file_size, key.fit);
    // Scaled before the turn: the reader scales the picture as stored.
    if (scaled != out.file_size) reader.setScaledSize(turned ? scaled.transposed() : scaled);
  }
  // A reader that gives no size before decoding still never allocates beyond this.
  reader.setAllocationLimit(ALLOCATION_LIMIT_MB);
  QImage img = reader.read();
  if (is_cancelled(cancelled)) {
    out.failure = PictureFailure::CANCELLED;
    return out;
  }
  if (img.isNull()) {
    out.failure = PictureFailure::UNREADABLE;
    return out;
  }
  if (!stored.isValid()) {
    out.file_size = img.size();
    const QSize scaled = decoded_size(img.size(), key.fit);
    if (scaled != img.size()) img = img.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  out.image = drawn_layout(std::move(img), key.fit.gpu);
  if (out.image.isNull()) out.failure = PictureFailure::UNREADABLE;
  return out;
}

}  // namespace tvx
