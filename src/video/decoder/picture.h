// The pictures the decoder hands over: their layouts, their colours, and the memory
// they are written into, which the consumer gives (a Qt video frame's own buffer in the
// program, plain vectors in tests), so that a decoded picture is written once.
//
// Threads: a picture and its buffer belong to one thread at a time: the decoding
// thread writes them, then hands them over whole.
#pragma once

#include <cstdint>
#include <memory>

namespace tvx {

// The three layouts the GPU window uploads as planes, and opaque 8-bit BGRX (bytes B,
// G, R, then 255) for every other picture.
enum class PictureFormat { YUV420P, NV12, P010, BGRX };

// A YUV picture's matrix, range and transfer, as the stream says them; BGRX pictures
// carry a full range and no matrix. Unspecified is left to the consumer's own rule
// (BT.709 above 576 lines, else BT.601; limited range).
enum class ColourMatrix { Unspecified, BT601, BT709, BT2020 };
enum class ColourRange { Unspecified, Limited, Full };
enum class ColourTransfer { Unspecified, BT709, BT601, Gamma22, Gamma28, Linear, ST2084, STD_B67 };

struct ColourInfo {
  ColourMatrix matrix = ColourMatrix::Unspecified;
  ColourRange range = ColourRange::Unspecified;
  ColourTransfer transfer = ColourTransfer::Unspecified;
  bool operator==(const ColourInfo&) const = default;
};

struct PictureShape {
  PictureFormat format = PictureFormat::BGRX;
  int width = 0;
  int height = 0;
  ColourInfo colour;
  bool operator==(const PictureShape&) const = default;
};

// Planes of a shape, in order: Y, Cb, Cr (YUV420P); Y, CbCr pairs (NV12, P010, in
// 16-bit little-endian words with the code in the top bits); BGRX.
int plane_count(PictureFormat format);
// Lines a plane of that shape holds: the chroma of 4:2:0 has (height + 1) / 2.
int plane_lines(const PictureShape& shape, int plane);
// Bytes of one line of a plane that hold samples.
int plane_row_bytes(const PictureShape& shape, int plane);

struct PicturePlane {
  std::uint8_t* data = nullptr;
  int stride = 0;  // bytes from one line to the next
  int lines = 0;   // lines the memory holds; fewer than plane_lines are filled as far as they go
};

// The memory of one picture.
class PictureBuffer {
 public:
  virtual ~PictureBuffer();
  virtual PicturePlane plane(int index) = 0;
  // Decoding thread: every plane is written, a while before the picture is due; a
  // buffer that hands its picture on in another form converts it here.
  virtual void finish() {}
};

// One decoded picture: what it shows, when, and where its samples are.
struct Picture {
  PictureShape shape;
  std::int64_t start_us = 0;  // media time it is shown from
  std::int64_t end_us = 0;    // and until
  std::unique_ptr<PictureBuffer> buffer;
};

// Memory for pictures, from the consumer.
class PictureAllocator {
 public:
  virtual ~PictureAllocator();
  // Decoding thread: a buffer for one picture of `shape`; null when none can be had.
  virtual std::unique_ptr<PictureBuffer> allocate(const PictureShape& shape) = 0;
};

// Plain heap memory, lines padded to 64 bytes: the decoder's own tests, and whoever has
// no buffer of its own to give.
class HeapPictureAllocator final : public PictureAllocator {
 public:
  std::unique_ptr<PictureBuffer> allocate(const PictureShape& shape) override;
};

}  // namespace tvx
