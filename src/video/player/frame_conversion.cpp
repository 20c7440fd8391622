/*
 * Translates the decoder's picture shapes into Qt frame formats and back, and turns mapped frames
 * into RGB32 images on the CPU. A shape goes out through qt_frame_format; a frame coming back is
 * read through colour_of, whose transfer helps decide whether the two image functions take it. One
 * converts YUV planes into a new image, the other wraps BGRX memory, so they differ in how long
 * the frame stays mapped. No state is kept between calls.
 */
#include "video/player/frame_conversion.h"

#include "video/decoder/picture_conversion.h"

namespace tvx {

QVideoFrameFormat::PixelFormat qt_pixel_format(PictureFormat format) {
  switch (format) {
    case PictureFormat::YUV420P:
      return QVideoFrameFormat::Format_YUV420P;
    case PictureFormat::NV12:
      return QVideoFrameFormat::Format_NV12;
    case PictureFormat::P010:
      return QVideoFrameFormat::Format_P010;
    case PictureFormat::BGRX:
      // Its fourth byte is 255: Qt's GPU conversion reads it as alpha.
      return QVideoFrameFormat::Format_BGRX8888;
  }
  return QVideoFrameFormat::Format_Invalid;
}

QVideoFrameFormat qt_frame_format(const PictureShape& shape) {
  QVideoFrameFormat format(QSize(shape.width, shape.height), qt_pixel_format(shape.format));
  switch (shape.colour.matrix) {
    case ColourMatrix::BT601:
      format.setColorSpace(QVideoFrameFormat::ColorSpace_BT601);
      break;
    case ColourMatrix::BT709:
      format.setColorSpace(QVideoFrameFormat::ColorSpace_BT709);
      break;
    case ColourMatrix::BT2020:
      format.setColorSpace(QVideoFrameFormat::ColorSpace_BT2020);
      break;
    // Nothing is set for Unspecified, here and in the two switches below, so Qt's own default for
    // that property stays.
    case ColourMatrix::Unspecified:
      break;
  }
  switch (shape.colour.range) {
    case ColourRange::Limited:
      format.setColorRange(QVideoFrameFormat::ColorRange_Video);
      break;
    case ColourRange::Full:
      format.setColorRange(QVideoFrameFormat::ColorRange_Full);
      break;
    case ColourRange::Unspecified:
      break;
  }
  switch (shape.colour.transfer) {
    case ColourTransfer::BT709:
      format.setColorTransfer(QVideoFrameFormat::ColorTransfer_BT709);
      break;
    case ColourTransfer::BT601:
      format.setColorTransfer(QVideoFrameFormat::ColorTransfer_BT601);
      break;
    case ColourTransfer::Gamma22:
      format.setColorTransfer(QVideoFrameFormat::ColorTransfer_Gamma22);
      break;
    case ColourTransfer::Gamma28:
      format.setColorTransfer(QVideoFrameFormat::ColorTransfer_Gamma28);
      break;
    case ColourTransfer::Linear:
      format.setColorTransfer(QVideoFrameFormat::ColorTransfer_Linear);
      break;
    case ColourTransfer::ST2084:
      format.setColorTransfer(QVideoFrameFormat::ColorTransfer_ST2084);
      break;
    case ColourTransfer::STD_B67:
      format.setColorTransfer(QVideoFrameFormat::ColorTransfer_STD_B67);
      break;
    case ColourTransfer::Unspecified:
      break;
  }
  return format;
}

// Not a full inverse of qt_frame_format: of the transfers only ST2084 and STD_B67 come back, the
// two the functions below test for. A Gamma22 transfer, say, leaves the field as a fresh
// ColourInfo has it.
ColourInfo colour_of(const QVideoFrameFormat& format) {
  ColourInfo colour;
  switch (format.colorSpace()) {
    case QVideoFrameFormat::ColorSpace_BT601:
    case QVideoFrameFormat::ColorSpace_AdobeRgb:
      colour.matrix = ColourMatrix::BT601;
      break;
    case QVideoFrameFormat::ColorSpace_BT709:
      colour.matrix = ColourMatrix::BT709;
      break;
    case QVideoFrameFormat::ColorSpace_BT2020:
      colour.matrix = ColourMatrix::BT2020;
      break;
    default:
      break;
  }
  if (format.colorRange() == QVideoFrameFormat::ColorRange_Full) colour.range = ColourRange::Full;
  if (format.colorRange() == QVideoFrameFormat::ColorRange_Video) colour.range = ColourRange::Limited;
  switch (format.colorTransfer()) {
    case QVideoFrameFormat::ColorTransfer_ST2084:
      colour.transfer = ColourTransfer::ST2084;
      break;
    case QVideoFrameFormat::ColorTransfer_STD_B67:
      colour.transfer = ColourTransfer::STD_B67;
      break;
    default:
      break;
  }
  return colour;
}

std::optional<QImage> rgb32_of_planes(const QVideoFrame& frame_in, BgrxConverter& converter) {
  const QVideoFrameFormat format = frame_in.surfaceFormat();
  PictureView view;
  switch (format.pixelFormat()) {
    case QVideoFrameFormat::Format_YUV420P:
      view.shape.format = PictureFormat::YUV420P;
      break;
    case QVideoFrameFormat::Format_NV12:
      view.shape.format = PictureFormat::NV12;
      break;
    case QVideoFrameFormat::Format_P010:
      view.shape.format = PictureFormat::P010;
      break;
    default:
      return std::nullopt;
  }
  view.shape.colour = colour_of(format);
  // Tested before map(), so this return has nothing to unmap.
  if (view.shape.colour.transfer == ColourTransfer::ST2084 || view.shape.colour.transfer == ColourTransfer::STD_B67) {
    return std::nullopt;
  }
  view.shape.width = frame_in.width();
  view.shape.height = frame_in.height();
  QVideoFrame frame = frame_in;  // shares the buffer; map() is not const
  if (!frame.map(QVideoFrame::ReadOnly)) return std::nullopt;
  const int planes = plane_count(view.shape.format);
  // Stays true only while each plane has memory, a positive stride and enough lines; the stride is
  // tested before it divides. With a stride of 960, 518400 mapped bytes hold 540 lines, so a plane
  // that needs 541 turns the frame down.
  bool whole = frame.planeCount() >= planes;
  for (int i = 0; whole && i < planes; ++i) {
    view.data[i] = frame.bits(i);
    view.stride[i] = frame.bytesPerLine(i);
    // A plane shorter than its lines (an odd height's chroma rounded down) is left to Qt.
    whole = view.data[i] && view.stride[i] > 0 && frame.mappedBytes(i) / view.stride[i] >= plane_lines(view.shape, i);
  }
  std::optional<QImage> result;
  if (whole) {
    // This image owns its pixels and so outlives the unmap() below, which has to wait until
    // convert() has read the planes.
    QImage image(view.shape.width, view.shape.height, QImage::Format_RGB32);
    if (!image.isNull() && converter.convert(view, image.bits(), static_cast<int>(image.bytesPerLine()))) {
      result = std::move(image);
    }
  }
  frame.unmap();
  return result;
}

std::optional<QImage> rgb32_of_bgrx(const QVideoFrame& frame_in) {
  const QVideoFrameFormat format = frame_in.surfaceFormat();
  if (format.pixelFormat() != QVideoFrameFormat::Format_BGRX8888) return std::nullopt;
  const ColourTransfer transfer = colour_of(format).transfer;
  if (transfer == ColourTransfer::ST2084 || transfer == ColourTransfer::STD_B67) return std::nullopt;
  auto frame = std::make_unique<QVideoFrame>(frame_in);  // shares the buffer
  if (!frame->map(QVideoFrame::ReadOnly)) return std::nullopt;
  const int w = frame->width();
  const int h = frame->height();
  const int stride = frame->bytesPerLine(0);
  // A row takes four bytes a pixel, so 1920 pixels need a stride of at least 7680. With w at least
  // 1 by then, the stride cannot be zero when it divides.
  if (!frame->bits(0) || w < 1 || h < 1 || stride < 4 * w || frame->mappedBytes(0) / stride < h) {
    frame->unmap();
    return std::nullopt;
  }
  // The const pointer picks QImage's read-only constructor: a later write to the image detaches to
  // a copy and leaves the frame's memory alone.
  const uchar* bits = frame->bits(0);
  // The last copy of the image unmaps the frame and lets it go, on whichever thread.
  QImage image(
      bits, w, h, stride, QImage::Format_RGB32,
      [](void* held) {
        auto* f = static_cast<QVideoFrame*>(held);
        f->unmap();
        delete f;
      },
      frame.get());
  if (image.isNull()) {
    frame->unmap();
    return std::nullopt;
  }
  // From here the image's cleanup function owns the frame; without the release it would be deleted
  // twice. Until the null check has passed, the unique_ptr still frees it.
  frame.release();
  return image;
}

// Goes by area alone, multiplied in 64 bits so that large sizes do not overflow an int. 1280x720
// is not below the first limit and gets 3 threads, 1920x1080 still gets 3, 3840x2160 gets 4.
int rgb32_conversion_threads(const PictureShape& shape) {
  const long long pixels = static_cast<long long>(shape.width) * shape.height;
  if (pixels < 1280LL * 720) return 1;
  if (pixels <= 1920LL * 1080) return 3;
  return 4;
}

}  // namespace tvx
