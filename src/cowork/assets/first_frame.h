// The picture a host sends its collaborators for a video cue: the first frame of the
// file's first video stream, 120 pixels high, as JPEG. The file is read through the
// audio module's one opener (local regular files, media demuxers only).
//
// Any thread; uses QImage and QBuffer only, never a pixmap.
#pragma once

#include <QByteArray>

#include <atomic>
#include <stdexcept>
#include <string>

namespace tvx {

inline constexpr int THUMB_HEIGHT = 120;
// Wider pictures are cut to this width: what a collaborator accepts.
inline constexpr int THUMB_MAX_WIDTH = 2048;
inline constexpr int THUMB_JPEG_QUALITY = 85;

// Why no picture could be made; `what()` is the library's own text or one of ours.
class FirstFrameError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* NO_VIDEO_STREAM_TEXT = "aucun flux vidéo";

// The JPEG bytes of the first frame the decoder yields, scaled to THUMB_HEIGHT with
// the width in proportion; empty when the stream yields no frame. `stop` (may be null)
// breaks a read off. Throws FirstFrameError (or the opener's AudioDecodeError).
QByteArray first_frame_jpeg(const std::string& path, const std::atomic<bool>* stop = nullptr);

}  // namespace tvx
