#include "cowork/assets/first_frame.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <vector>

extern "C" {
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include "audio/decoding/ffmpeg.h"

namespace tvx {

namespace {

struct ScaleFree {
  void operator()(SwsContext* s) const { sws_freeContext(s); }
};

int first_video_stream(const AVFormatContext& format) {
  for (unsigned i = 0; i < format.nb_streams; ++i) {
    const AVStream* stream = format.streams[i];
    // A cover picture is not the video's first frame.
    if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

ffmpeg::Codec open_video_decoder(const AVStream& stream) {
  const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
  if (!codec) throw FirstFrameError(std::string("aucun décodeur pour ") + avcodec_get_name(stream.codecpar->codec_id));
  ffmpeg::Codec decoder(avcodec_alloc_context3(codec));
  if (!decoder) throw FirstFrameError("mémoire insuffisante pour le décodeur");
  int err = avcodec_parameters_to_context(decoder.get(), stream.codecpar);
  if (err < 0) throw FirstFrameError(ffmpeg::error_text(err));
  decoder->pkt_timebase = stream.time_base;
  // Frame threads hold the first picture back until each has a frame; slices do not.
  decoder->thread_type = FF_THREAD_SLICE;
  decoder->thread_count = 0;
  err = avcodec_open2(decoder.get(), codec, nullptr);
  if (err < 0) throw FirstFrameError(ffmpeg::error_text(err));
  return decoder;
}

// The first frame out of the decoder, or null when the stream ends without one.
ffmpeg::Frame decode_first_frame(AVFormatContext& format, AVCodecContext& decoder, int index) {
  ffmpeg::Packet packet(av_packet_alloc());
  ffmpeg::Frame frame(av_frame_alloc());
  if (!packet || !frame) throw FirstFrameError("mémoire insuffisante");
  bool flushing = false;
  for (;;) {
    int err = avcodec_receive_frame(&decoder, frame.get());
    if (err == 0) return frame;
    if (err == AVERROR_EOF) return nullptr;
    if (err != AVERROR(EAGAIN)) throw FirstFrameError(ffmpeg::error_text(err));
    if (flushing) return nullptr;
    err = av_read_frame(&format, packet.get());
    if (err == AVERROR_EOF) {
      flushing = true;
      avcodec_send_packet(&decoder, nullptr);
      continue;
    }
    if (err < 0) throw FirstFrameError(ffmpeg::error_text(err));
    if (packet->stream_index == index) {
      err = avcodec_send_packet(&decoder, packet.get());
      // A damaged packet is skipped; the next key frame may still decode.
      if (err < 0 && err != AVERROR(EAGAIN) && err != AVERROR_INVALIDDATA) {
        av_packet_unref(packet.get());
        throw FirstFrameError(ffmpeg::error_text(err));
      }
    }
    av_packet_unref(packet.get());
  }
}

// The frame as tightly packed RGB24, THUMB_HEIGHT lines high: scaled in one pass, so
// that a 4K frame never becomes a full-size copy. Lines are written with the width's
// own line size (3 × width), odd widths included.
QImage scaled_rgb(const AVFrame& frame) {
  if (frame.width <= 0 || frame.height <= 0) throw FirstFrameError("image vide");
  const double ratio = static_cast<double>(frame.width) / frame.height;
  const int width = std::clamp(static_cast<int>(std::lround(ratio * THUMB_HEIGHT)), 1, THUMB_MAX_WIDTH);
  std::unique_ptr<SwsContext, ScaleFree> scale(
      sws_getContext(frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), width, THUMB_HEIGHT,
                     AV_PIX_FMT_RGB24, SWS_BILINEAR, nullptr, nullptr, nullptr));
  if (!scale) {
    const char* name = av_get_pix_fmt_name(static_cast<AVPixelFormat>(frame.format));
    throw FirstFrameError(std::string("image ") + (name ? name : "?") + " impossible à convertir");
  }
  const int line = 3 * width;
  // A little slack past the end: vector code may store a few bytes beyond the last pixel.
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(line) * THUMB_HEIGHT + 64);
  std::uint8_t* planes[4] = {rgb.data(), nullptr, nullptr, nullptr};
  int lines[4] = {line, 0, 0, 0};
  const int written = sws_scale(scale.get(), frame.data, frame.linesize, 0, frame.height, planes, lines);
  if (written != THUMB_HEIGHT) throw FirstFrameError("conversion de l'image incomplète");
  // The picture owns its pixels once copied: the buffer goes with this call.
  return QImage(rgb.data(), width, THUMB_HEIGHT, line, QImage::Format_RGB888).copy();
}

}  // namespace

QByteArray first_frame_jpeg(const std::string& path, const std::atomic<bool>* stop) {
  ffmpeg::Format format = ffmpeg::open_container(path, stop);  // closed on every way out
  const int index = first_video_stream(*format);
  if (index < 0) throw FirstFrameError(NO_VIDEO_STREAM_TEXT);
  for (unsigned i = 0; i < format->nb_streams; ++i) {
    if (static_cast<int>(i) != index) format->streams[i]->discard = AVDISCARD_ALL;
  }
  ffmpeg::Codec decoder = open_video_decoder(*format->streams[index]);
  ffmpeg::Frame frame = decode_first_frame(*format, *decoder, index);
  if (!frame) return {};
  const QImage picture = scaled_rgb(*frame);
  frame.reset();
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  if (!picture.save(&buffer, "JPG", THUMB_JPEG_QUALITY)) throw FirstFrameError("écriture JPEG impossible");
  return jpeg;
}

}  // namespace tvx
