// FFmpeg pieces shared by the whole-file decode (decode.cpp), the streamed soundtrack
// (video_soundtrack_player.cpp), the live player (live_audio_player.cpp) and the
// check of a stream address (stream_probe.cpp): owners of FFmpeg's objects, opening a
// file's first audio stream with its decoder, and the set-up of a rate converter.
// Included by those files only, and by the media information module (peaks, header
// lengths), which reads every media file through the same opener.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libswresample/swresample.h>
}

#include "audio/decoding/decode.h"
#include "audio/decoding/regular_file.h"
#include "audio/backends/setup.h"
#include "core/models/cue_media.h"
#include "core/picture_limit.h"

namespace tvx::ffmpeg {

// A context that reads a local file through the program's own reader (custom I/O)
// leaves that reader to its owner: freed here with it.
struct FormatClose {
  void operator()(AVFormatContext* f) const {
    AVIOContext* own = (f->flags & AVFMT_FLAG_CUSTOM_IO) ? f->pb : nullptr;
    avformat_close_input(&f);
    close_file_io(own);
  }
};
struct CodecFree {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct PacketFree {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FrameFree {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct SwrFree {
  void operator()(SwrContext* s) const { swr_free(&s); }
};

using Format = std::unique_ptr<AVFormatContext, FormatClose>;
using Codec = std::unique_ptr<AVCodecContext, CodecFree>;
using Packet = std::unique_ptr<AVPacket, PacketFree>;
using Frame = std::unique_ptr<AVFrame, FrameFree>;
using Swr = std::unique_ptr<SwrContext, SwrFree>;

inline std::string error_text(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// The demuxers a local file may be read with: real media containers only. Playlists
// and lists of files (concat, hls, dash...) would open other files from a path that
// looks like one sound.
inline constexpr const char* LOCAL_MEDIA_DEMUXERS =
    "wav,w64,aiff,caf,au,flac,mp3,aac,ac3,eac3,dts,truehd,mlp,loas,amr,ogg,ape,wv,tta,tak,mpc,mpc8,dsf,"
    "mov,matroska,avi,asf,flv,mpeg,mpegts,mxf,nut,rm,dv";

// What a caller checks of a container before its streams are probed: what the demuxer
// announced, before any packet is decoded. Throws to refuse the file.
using ContainerCheck = std::function<void(const AVFormatContext&)>;

// Opens the container with its stream information; `interrupt` (its callback may be
// null) breaks a blocking read. A local path is always a file, whatever it looks like
// ("concat:...", "data:..."), read by a media demuxer, and only a regular file: it is
// read through open_file_io, so that a FIFO or a device never holds the thread.
// Throws AudioDecodeError (NotMediaError for a local file no demuxer reads), or what
// `check` throws.
inline Format open_container(const std::string& path, const AVIOInterruptCB& interrupt,
                             const ContainerCheck& check = {}) {
  silence_ffmpeg_log();
  const bool local = !is_network_url(path);
  AVIOContext* io = local ? open_file_io(path) : nullptr;
  AVFormatContext* raw = avformat_alloc_context();
  if (!raw) {
    close_file_io(io);
    throw AudioDecodeError("mémoire insuffisante");
  }
  raw->interrupt_callback = interrupt;
  raw->pb = io;
  AVDictionary* options = nullptr;
  av_dict_set(&options, "protocol_whitelist", ffmpeg_protocol_whitelist(path).c_str(), 0);
  if (local) av_dict_set(&options, "format_whitelist", LOCAL_MEDIA_DEMUXERS, 0);
  // The name still guides the choice of demuxer by its extension.
  const std::string url = local ? "file:" + path : path;
  int err = avformat_open_input(&raw, url.c_str(), nullptr, &options);  // frees `raw`, not `io`, on failure
  av_dict_free(&options);
  if (err < 0) {
    close_file_io(io);
    // Probed as a kind the list leaves out (a picture, a playlist): not media to play.
    if (local && err == AVERROR(EINVAL)) throw NotMediaError(error_text(err));
    throw AudioDecodeError(error_text(err));
  }
  Format format(raw);
  if (check) check(*format);
  // The pictures the probe decodes are held to the program's picture limit: a file of a
  // few kilobytes may claim gigapixels.
  std::vector<AVDictionary*> probing(format->nb_streams, nullptr);
  for (AVDictionary*& stream : probing) av_dict_set_int(&stream, "max_pixels", PICTURE_MAX_PIXELS, 0);
  err = avformat_find_stream_info(format.get(), probing.empty() ? nullptr : probing.data());
  for (AVDictionary*& stream : probing) av_dict_free(&stream);
  if (err < 0) throw AudioDecodeError(error_text(err));
  return format;
}

// The same, where `stop` (may be null) breaks a blocking read.
inline Format open_container(const std::string& path, const std::atomic<bool>* stop) {
  AVIOInterruptCB interrupt{nullptr, nullptr};
  if (stop) {
    interrupt.callback = [](void* flag) -> int { return static_cast<const std::atomic<bool>*>(flag)->load() ? 1 : 0; };
    interrupt.opaque = const_cast<std::atomic<bool>*>(stop);
  }
  return open_container(path, interrupt);
}

// The index of the first audio stream, or -1.
inline int first_audio_stream(const AVFormatContext& format) {
  for (unsigned i = 0; i < format.nb_streams; ++i) {
    if (format.streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) return static_cast<int>(i);
  }
  return -1;
}

// Every stream but `index` is skipped by the demuxer.
inline void discard_other_streams(AVFormatContext& format, int index) {
  for (unsigned i = 0; i < format.nb_streams; ++i) {
    if (static_cast<int>(i) != index) format.streams[i]->discard = AVDISCARD_ALL;
  }
}

// An opened decoder for the stream. Throws AudioDecodeError.
inline Codec open_decoder(const AVStream& stream) {
  const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
  if (!codec) {
    throw AudioDecodeError(std::string("FFmpeg n'a pas de décodeur pour ") + avcodec_get_name(stream.codecpar->codec_id));
  }
  Codec decoder(avcodec_alloc_context3(codec));
  if (!decoder) throw AudioDecodeError("mémoire insuffisante pour le décodeur");
  int err = avcodec_parameters_to_context(decoder.get(), stream.codecpar);
  if (err >= 0) {
    decoder->pkt_timebase = stream.time_base;
    err = avcodec_open2(decoder.get(), codec, nullptr);
  }
  if (err < 0) throw AudioDecodeError(error_text(err));
  return decoder;
}

// Seconds of the stream as the container announces them (the stream's own duration,
// else the container's); 0 when unknown.
inline double announced_seconds(const AVFormatContext& format, const AVStream& stream) {
  if (stream.duration > 0 && stream.duration != AV_NOPTS_VALUE) {
    return static_cast<double>(stream.duration) * av_q2d(stream.time_base);
  }
  if (format.duration > 0) return static_cast<double>(format.duration) / AV_TIME_BASE;
  return 0.0;
}

// A layout the resampler can convert, into the empty `out` (which the caller then
// uninitialises): `from` itself, or the default order of its channels when it has
// none or is invalid.
inline void convertible_layout(const AVChannelLayout& from, AVChannelLayout& out) {
  if (from.order == AV_CHANNEL_ORDER_UNSPEC || av_channel_layout_check(&from) == 0) {
    av_channel_layout_default(&out, from.nb_channels);
  } else {
    av_channel_layout_copy(&out, &from);
  }
}

// Initialises a converter whose rates, layouts and formats are set. A rate change
// goes through libsoxr at its very high quality (28-bit precision, about 170 dB of
// stop band) where this libswresample has it, else through FFmpeg's own engine with
// a long filter and fine phases. Either engine starts aligned: the first output
// sample stands at the time of the first input sample, and flushing gives the tail.
// Defined in decode.cpp.
int init_resampler(SwrContext* swr);

}  // namespace tvx::ffmpeg
