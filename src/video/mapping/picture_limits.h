// What a picture file named by the operator (an image cue's, a mask's) may claim: it is
// refused on its size and on the pixels its header announces before a pixel is
// decoded, so a small picture padded to gigabytes, or a few kilobytes claiming
// gigapixels, costs neither the memory nor the time it asks for.
//
// Threads: any thread; one device and one reader belong to one thread.
#pragma once

#include <algorithm>
#include <cstdint>

#include <QSize>
#include <QtGlobal>

#include "core/picture_limit.h"

class QFile;
class QIODevice;
class QImageReader;

namespace tvx {

// The widest pixel a reader stores: four channels of 32-bit floats.
inline constexpr std::int64_t PICTURE_MAX_BYTES_PER_PIXEL = 16;
// What a file holds besides its pixels, at most: colour profiles, previews, camera and
// editor notes stay well under this. Also what a reader may read to find the size.
inline constexpr std::int64_t PICTURE_MAX_METADATA_BYTES = 32LL * 1024 * 1024;
// The largest chunk a PNG may hold before its pixels: an ICC colour profile, the
// largest honest one, stays within a few hundred kilobytes, a few MiB at most. The PNG
// reader would allocate any such chunk whole while it reads the header.
inline constexpr std::int64_t PNG_MAX_CHUNK_BEFORE_PIXELS_BYTES = 8LL * 1024 * 1024;
// The largest picture file: the largest picture stored uncompressed, with its notes.
inline constexpr std::int64_t PICTURE_MAX_FILE_BYTES =
    PICTURE_MAX_PIXELS * PICTURE_MAX_BYTES_PER_PIXEL + PICTURE_MAX_METADATA_BYTES;

enum class PictureRefusal {
  NONE,
  TOO_MANY_PIXELS,  // the header claims more than PICTURE_MAX_PIXELS
  TOO_HEAVY,        // more bytes than its pixels can take, or than PICTURE_MAX_FILE_BYTES
  DAMAGED,          // a PNG whose chunks end before its pixels
};

// Limits what a device gives while a header is read: the reader's device derives from
// it (see BudgetedDevice) and forwards its reads through allowed() and spent().
class ReadBudget {
 public:
  // Bytes the device still gives; negative: no limit.
  void set_budget(qint64 bytes) {
    budget_ = bytes;
    read_ = 0;
  }
  bool exhausted() const { return exhausted_; }

 protected:
  // How much of `maxlen` a read may take; 0 once the budget is spent.
  qint64 allowed(qint64 maxlen) {
    if (budget_ < 0) return maxlen;
    const qint64 left = budget_ - read_;
    if (left <= 0) exhausted_ = true;
    return std::max<qint64>(0, std::min(maxlen, left));
  }
  void spent(qint64 n) {
    if (n > 0) read_ += n;
  }

 private:
  qint64 budget_ = -1;
  qint64 read_ = 0;
  bool exhausted_ = false;
};

// A QFile or a QBuffer whose reads stop (fail) past its budget.
template <class Device>
class BudgetedDevice : public Device, public ReadBudget {
 public:
  using Device::Device;

 protected:
  qint64 readData(char* data, qint64 maxlen) override {
    const qint64 n = allowed(maxlen);
    if (n == 0 && maxlen > 0) return -1;
    const qint64 got = Device::readData(data, n);
    spent(got);
    return got;
  }
};

// What the chunks of a PNG before its pixels weigh, walked by their lengths with seeks
// (none is read): TOO_HEAVY past PNG_MAX_CHUNK_BEFORE_PIXELS_BYTES for one or
// PICTURE_MAX_METADATA_BYTES for all, DAMAGED when the list ends or breaks before the
// pixels. NONE for anything that is not a PNG. The device is left where it was.
PictureRefusal check_png_chunks(QIODevice& device);

// The header's word on a picture `file_bytes` long, read by `reader` from `device`
// (its device) within PICTURE_MAX_METADATA_BYTES, a PNG's chunks walked first (see
// check_png_chunks). `stored` gets the size as stored
// (invalid when the reader cannot tell it before decoding). The budget is lifted
// afterwards, for the decode of a picture let through.
PictureRefusal check_picture_header(QImageReader& reader, ReadBudget& device, qint64 file_bytes, QSize& stored);

// Opens `file` (already named) for reading only when it names a regular file: through
// core's open_regular_file, so that a pipe or a device never holds the reading thread.
// False, with nothing open, otherwise.
bool open_regular(QFile& file);

}  // namespace tvx
