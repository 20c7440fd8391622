/*
 * Decides from a picture file's size and header whether it may be decoded. check_picture_header
 * looks at the file's length, then at a PNG's chunk lengths, then at the size the reader
 * announces, asked for under a read budget. The first refusal ends it, so later tests can count on
 * the earlier ones. open_regular stands apart: it only turns a file name into an open QFile.
 */
#include "video/mapping/picture_limits.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>

#include <QFile>
#include <QIODevice>
#include <QImageReader>
#include <QtEndian>

#include "core/user_file.h"

namespace tvx {
namespace {

constexpr char PNG_SIGNATURE[] = "\x89PNG\r\n\x1a\n";
constexpr qint64 PNG_SIGNATURE_BYTES = 8;
// Length and type before a chunk's data, its CRC after.
constexpr qint64 PNG_CHUNK_HEAD_BYTES = 8;
constexpr qint64 PNG_CHUNK_CRC_BYTES = 4;
constexpr quint32 PNG_MAX_CHUNK_LENGTH = 0x7FFF'FFFF;

// Hops from chunk to chunk by the stored length: with a length of 13 the next head is 8 + 13 + 4 =
// 25 bytes further on. For a PNG, reaching IDAT is the only good end.
PictureRefusal walk_png_chunks(QIODevice& device, qint64 start) {
  char signature[PNG_SIGNATURE_BYTES];
  if (!device.seek(start) || device.read(signature, PNG_SIGNATURE_BYTES) != PNG_SIGNATURE_BYTES ||
      std::memcmp(signature, PNG_SIGNATURE, PNG_SIGNATURE_BYTES) != 0) {
    return PictureRefusal::NONE;
  }
  const qint64 end = device.size();
  qint64 at = start + PNG_SIGNATURE_BYTES;
  qint64 before_pixels = 0;
  for (;;) {
    char head[PNG_CHUNK_HEAD_BYTES];
    if (!device.seek(at) || device.read(head, PNG_CHUNK_HEAD_BYTES) != PNG_CHUNK_HEAD_BYTES) {
      return PictureRefusal::DAMAGED;
    }
    const quint32 length = qFromBigEndian<quint32>(head);
    const QByteArrayView type(head + 4, 4);
    if (type == "IDAT") return PictureRefusal::NONE;
    // Tested before the weight, so that an impossible length counts as damage, not as heaviness.
    if (length > PNG_MAX_CHUNK_LENGTH || type == "IEND") return PictureRefusal::DAMAGED;
    if (length > PNG_MAX_CHUNK_BEFORE_PIXELS_BYTES) return PictureRefusal::TOO_HEAVY;
    const qint64 chunk = PNG_CHUNK_HEAD_BYTES + length + PNG_CHUNK_CRC_BYTES;
    before_pixels += chunk;
    if (before_pixels > PICTURE_MAX_METADATA_BYTES) return PictureRefusal::TOO_HEAVY;
    at += chunk;
    if (at > end) return PictureRefusal::DAMAGED;
  }
}

}  // namespace

PictureRefusal check_png_chunks(QIODevice& device) {
  if (!device.isOpen() || device.isSequential()) return PictureRefusal::NONE;
  const qint64 start = device.pos();
  const PictureRefusal refusal = walk_png_chunks(device, start);
  device.seek(start);
  return refusal;
}

PictureRefusal check_picture_header(QImageReader& reader, ReadBudget& device, qint64 file_bytes, QSize& stored) {
  stored = QSize();
  if (file_bytes > PICTURE_MAX_FILE_BYTES) return PictureRefusal::TOO_HEAVY;
  if (reader.device()) {
    const PictureRefusal chunks = check_png_chunks(*reader.device());
    if (chunks != PictureRefusal::NONE) return chunks;
  }
  device.set_budget(PICTURE_MAX_METADATA_BYTES);
  stored = reader.size();
  device.set_budget(-1);
  if (!stored.isValid()) {
    // Notes beyond any real file's before the first pixel.
    return device.exhausted() ? PictureRefusal::TOO_HEAVY : PictureRefusal::NONE;
  }
  const std::int64_t pixels = std::int64_t(stored.width()) * stored.height();
  if (pixels > PICTURE_MAX_PIXELS) return PictureRefusal::TOO_MANY_PIXELS;
  // The pixel limit passed above keeps this product from overflowing. A 100 x 100 picture may take
  // 160,000 bytes plus the 32 MiB allowance.
  if (file_bytes > pixels * PICTURE_MAX_BYTES_PER_PIXEL + PICTURE_MAX_METADATA_BYTES) return PictureRefusal::TOO_HEAVY;
  return PictureRefusal::NONE;
}

bool open_regular(QFile& file) {
  try {
    // The QFile owns the descriptor only once open() succeeds; after a failure it is closed by
    // hand, or it would leak.
    const int fd = open_regular_file(std::filesystem::path(file.fileName().toStdString()));
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return true;
    ::close(fd);
  } catch (const UserFileError&) {
    // not a regular file, or not there
  }
  return false;
}

}  // namespace tvx
