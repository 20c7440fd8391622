/*
 * Works out the planes, lines and bytes each picture layout needs, and sizes heap buffers from
 * those same figures, so that a buffer holds every line the size functions announce.
 */
#include "video/decoder/picture.h"

#include <array>
#include <vector>

namespace tvx {

PictureBuffer::~PictureBuffer() = default;
PictureAllocator::~PictureAllocator() = default;

int plane_count(PictureFormat format) {
  switch (format) {
    case PictureFormat::YUV420P:
      return 3;
    case PictureFormat::NV12:
    case PictureFormat::P010:
      return 2;
    case PictureFormat::BGRX:
      return 1;
  }
  return 1;
}

int plane_lines(const PictureShape& shape, int plane) {
  if (plane == 0 || shape.format == PictureFormat::BGRX) return shape.height;
  // Rounded up so that an odd last line keeps its chroma: height 5 gives 3 lines.
  return (shape.height + 1) / 2;
}

int plane_row_bytes(const PictureShape& shape, int plane) {
  const int chroma = (shape.width + 1) / 2;
  switch (shape.format) {
    case PictureFormat::YUV420P:
      return plane == 0 ? shape.width : chroma;
    case PictureFormat::NV12:
      return plane == 0 ? shape.width : 2 * chroma;
    case PictureFormat::P010:
      // Each chroma pair is two 16-bit words: width 5 gives 3 pairs, 12 bytes.
      return plane == 0 ? 2 * shape.width : 4 * chroma;
    case PictureFormat::BGRX:
      return 4 * shape.width;
  }
  return 0;
}

namespace {

class HeapBuffer final : public PictureBuffer {
 public:
  explicit HeapBuffer(const PictureShape& shape) {
    for (int i = 0; i < plane_count(shape.format); ++i) {
      // Up to the next multiple of 64: a row of 100 bytes gets a stride of 128.
      const int stride = (plane_row_bytes(shape, i) + 63) / 64 * 64;
      const int lines = plane_lines(shape, i);
      memory_[static_cast<std::size_t>(i)].resize(static_cast<std::size_t>(stride) * static_cast<std::size_t>(lines));
      // The vector is never resized after this, so the pointer lasts as long as the buffer.
      planes_[static_cast<std::size_t>(i)] = {memory_[static_cast<std::size_t>(i)].data(), stride, lines};
    }
  }
  PicturePlane plane(int index) override {
    // An index the layout does not use, such as 2 for NV12, also gives null data.
    return index >= 0 && index < 3 ? planes_[static_cast<std::size_t>(index)] : PicturePlane{};
  }

 private:
  std::array<std::vector<std::uint8_t>, 3> memory_;
  std::array<PicturePlane, 3> planes_{};
};

}  // namespace

std::unique_ptr<PictureBuffer> HeapPictureAllocator::allocate(const PictureShape& shape) {
  if (shape.width < 1 || shape.height < 1) return nullptr;
  return std::make_unique<HeapBuffer>(shape);
}

}  // namespace tvx
