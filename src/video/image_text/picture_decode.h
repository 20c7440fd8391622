// Decoding an image cue's file: at the size its surface shows it, never bigger than
// the file, refusing what the header says would be a decompression bomb before any
// pixel is read, in the pixel layout the window draws without converting.
//
// Threads: any thread; decode_picture is what the decoding threads run.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include <QImage>
#include <QSize>

#include "video/mapping/picture_limits.h"

namespace tvx {

// The longest side a picture is decoded to: what every OpenGL driver in use takes as
// one texture.
inline constexpr int PICTURE_MAX_SIDE = 8192;

// What a cue's picture is decoded to.
struct PictureFit {
  // The device pixels the picture is drawn over; empty: the file's own size. The
  // windows stretch a picture to the rectangle its surface and its scale give, whatever
  // its proportions, so a picture of exactly this size is drawn pixel for pixel.
  QSize box;
  // The window draws with OpenGL: RGBA rows, else the painter's own 32-bit layouts.
  bool gpu = false;
  friend bool operator==(const PictureFit&, const PictureFit&) = default;
};

// What says that a file is the one decoded before: its size and modification time.
struct PictureStamp {
  std::uintmax_t size = 0;
  std::int64_t mtime_ns = 0;
  friend bool operator==(const PictureStamp&, const PictureStamp&) = default;
};

// The stamp of a regular file; none when it is missing or is not a regular file.
std::optional<PictureStamp> picture_stamp(const std::string& path);

// One decode: the file, as stored in the cue, and what it is decoded to.
struct PictureKey {
  std::string path;
  PictureFit fit;
  friend bool operator==(const PictureKey&, const PictureKey&) = default;
};

enum class PictureFailure {
  NONE,
  NOT_FOUND,   // no such file
  UNREADABLE,  // not a picture the readers know, damaged, or not a regular file
  REFUSED,     // the header claims more than PICTURE_MAX_PIXELS
  TOO_HEAVY,   // more bytes than its pixels can take (see PictureRefusal::TOO_HEAVY)
  CANCELLED,   // given up before its end (its cue stopped, the engine shut down)
};

struct DecodedPicture {
  QImage image;  // null unless failure is NONE
  PictureFailure failure = PictureFailure::NONE;
  QSize file_size;  // as the header gives it, turned as shown; invalid when unknown
  std::uintmax_t file_bytes = 0;
  std::optional<PictureStamp> stamp;  // the file's, taken before it was read
};

// The size a w x h picture (as shown) is decoded to for `fit`: the box, each side no
// longer than the file's nor than PICTURE_MAX_SIDE.
QSize decoded_size(QSize shown, const PictureFit& fit);

// Reads `key.path`. `cancelled`, when given, is read between the file's reads: once
// true the read stops and the result is CANCELLED.
DecodedPicture decode_picture(const PictureKey& key, const std::atomic<bool>* cancelled = nullptr);

}  // namespace tvx
