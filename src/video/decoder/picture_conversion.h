// From a decoded FFmpeg frame to a picture the output windows show right, whatever
// its pixel format. 4:2:0 YUV at 8 bits (planar or NV12) and P010 go over as their
// planes with the stream's colours; other planar 4:2:0 and 4:2:2 is repacked into
// 4:2:0 at its depth (P010 above 8 bits, two chroma lines averaged into one for
// 4:2:2), other subsampled YUV is brought there by libswscale; everything else (4:4:4
// YUV, RGB, grey, palettes, alpha) becomes BGRX with the frame's own matrix and range.
// A picture with alpha is shown over black, the output's own background: its colours
// are weighted by the alpha here and it is handed over opaque. Both windows would
// otherwise drop the alpha (Qt's RGB32 conversion and the GPU window's shader alike)
// and show the colours a transparent pixel happens to hold. HDR transfers go over as
// they are; only the frames handed as planes carry them to a window that converts them.
//
// Threads: a converter belongs to one thread at a time (it keeps a scaling context
// between frames); the free functions are pure.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "video/decoder/picture.h"

struct AVFrame;

namespace tvx {

class RowPool;
class Scaler;  // a cached libswscale context, internal

// A picture that does not convert, named by its pixel format.
class ConversionError : public std::runtime_error {
 public:
  explicit ConversionError(const std::string& format)
      : std::runtime_error("image " + format + " impossible à convertir"), format_(format) {}
  const std::string& format() const { return format_; }

 private:
  std::string format_;
};

// How one frame is handed over: the picture's shape and the way to it.
struct HandOver {
  enum class Path {
    Copy,                // the planes as they are
    Repack,              // planar 4:2:0 or 4:2:2 into YUV420P or P010
    Scale,               // through libswscale
    ScalePremultiplied,  // through libswscale to BGRA, then over black
  };
  PictureShape shape;
  Path path = Path::Copy;
};

// Throws ConversionError for a pixel format nothing here converts.
HandOver hand_over_for(const AVFrame& frame);

// The matrix libswscale converts a YUV picture with (SWS_CS_*): the stream's own,
// else BT.709 above 576 lines and BT.601 up to 576, as the GPU window decides.
int scaling_matrix(ColourMatrix matrix, int height);

class PictureConverter {
 public:
  PictureConverter();
  ~PictureConverter();
  PictureConverter(const PictureConverter&) = delete;
  PictureConverter& operator=(const PictureConverter&) = delete;

  // Writes `frame` into `buffer`, laid out as `how.shape`. Throws ConversionError.
  void convert(const AVFrame& frame, const HandOver& how, PictureBuffer& buffer);

 private:
  std::unique_ptr<Scaler> scaler_;
};

// A picture in one of the hand-over layouts, read only.
struct PictureView {
  PictureShape shape;
  const std::uint8_t* data[3] = {nullptr, nullptr, nullptr};
  int stride[3] = {0, 0, 0};
};

// The YUV hand-over layouts as 8-bit BGRX, with the picture's own matrix and range
// (unspecified: as scaling_matrix decides; limited range): what the painter-drawn
// windows show of them, where Qt's own conversion without a GPU takes every frame
// for limited-range BT.601.
class BgrxConverter {
 public:
  // `threads` above 1 splits each picture into bands converted at once, the same bytes
  // as one thread gives (a 1080p picture takes one core several milliseconds): on
  // libswscale's slice threads, then on a pool of named threads shared by converters.
  explicit BgrxConverter(int threads = 1);
  ~BgrxConverter();
  BgrxConverter(const BgrxConverter&) = delete;
  BgrxConverter& operator=(const BgrxConverter&) = delete;

  // False when the picture is BGRX already, or cannot be converted.
  bool convert(const PictureView& picture, std::uint8_t* out, int out_stride);

 private:
  std::unique_ptr<Scaler> scaler_;
  int threads_ = 1;
  std::shared_ptr<RowPool> pool_;  // threads_ above 1 only
};

}  // namespace tvx
