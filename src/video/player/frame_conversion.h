// The decoder's pictures as Qt video frames, and back: pixel formats and colours
// between the decoder's terms and QVideoFrameFormat's, and the painter-drawn windows'
// own conversion of the frames that carry YUV planes.
//
// Threads: pure functions, any thread; a BgrxConverter is one thread's at a time.
#pragma once

#include <QImage>
#include <QVideoFrame>
#include <QVideoFrameFormat>

#include <optional>

#include "video/decoder/picture.h"

namespace tvx {

class BgrxConverter;

QVideoFrameFormat::PixelFormat qt_pixel_format(PictureFormat format);
// The frame format of a decoded picture: its pixel format, size and colours.
QVideoFrameFormat qt_frame_format(const PictureShape& shape);
// The colours a frame format says, in the decoder's terms.
ColourInfo colour_of(const QVideoFrameFormat& format);

// Opaque RGB32 of a frame that carries SDR YUV planes (YUV420P, NV12, P010), with the
// frame's own matrix and range: Qt 6.4's toImage without a GPU takes every frame for
// limited-range BT.601. None for other frames (HDR ones included, which only Qt's GPU
// conversion maps), or when the frame does not map.
std::optional<QImage> rgb32_of_planes(const QVideoFrame& frame, BgrxConverter& converter);

// The picture of an SDR BGRX frame (a picture converted ahead, on the decoding side) as
// an opaque RGB32 image over the frame's own memory, which it keeps mapped for as long
// as it lives: nothing is copied or converted. None for any other frame.
std::optional<QImage> rgb32_of_bgrx(const QVideoFrame& frame);

// The threads a picture of that shape is converted to RGB32 with on the decoding side:
// one for small pictures, more from 720p up, so that 1080p60 and 4K30 keep their pace.
int rgb32_conversion_threads(const PictureShape& shape);

}  // namespace tvx
