#include "video/mapping/picture_limits.h"

#include <QImageReader>

namespace tvx {

PictureRefusal check_picture_header(QImageReader& reader, ReadBudget& device, qint64 file_bytes, QSize& stored) {
  stored = QSize();
  if (file_bytes > PICTURE_MAX_FILE_BYTES) return PictureRefusal::TOO_HEAVY;
  device.set_budget(PICTURE_MAX_METADATA_BYTES);
  stored = reader.size();
  device.set_budget(-1);
  if (!stored.isValid()) {
    // Notes beyond any real file's before the first pixel.
    return device.exhausted() ? PictureRefusal::TOO_HEAVY : PictureRefusal::NONE;
  }
  const std::int64_t pixels = std::int64_t(stored.width()) * stored.height();
  if (pixels > PICTURE_MAX_PIXELS) return PictureRefusal::TOO_MANY_PIXELS;
  if (file_bytes > pixels * PICTURE_MAX_BYTES_PER_PIXEL + PICTURE_MAX_METADATA_BYTES) return PictureRefusal::TOO_HEAVY;
  return PictureRefusal::NONE;
}

}  // namespace tvx
