/*
 * Tries to open a network stream within a time limit, returning a French reason when its picture
 * cannot be used and an empty string when it can. FFmpeg polls interrupted during blocking I/O,
 * and a return of 1 aborts the wait. The callback records a timeout in the Deadline it shares with
 * check_video_stream, which can then tell it from a cancellation or another failure.
 */
#include "audio/decoding/stream_probe.h"

#include <fmt/format.h>

#include "audio/decoding/ffmpeg.h"

namespace tvx {

namespace {

struct Deadline {
  std::chrono::steady_clock::time_point until;
  const std::atomic<bool>* stop;
  bool timed_out = false;
};

int interrupted(void* opaque) {
  auto* deadline = static_cast<Deadline*>(opaque);
  if (deadline->stop && deadline->stop->load()) return 1;
  if (std::chrono::steady_clock::now() >= deadline->until) {
    deadline->timed_out = true;
    return 1;
  }
  return 0;
}

double seconds(std::chrono::milliseconds span) { return static_cast<double>(span.count()) / 1000.0; }

}  // namespace

std::string check_video_stream(const std::string& address, std::chrono::milliseconds timeout,
                               const std::atomic<bool>* stop) {
  if (!is_network_url(address)) return "adresse de flux non réseau";
  Deadline deadline{std::chrono::steady_clock::now() + timeout, stop};
  try {
    // The callback holds a raw pointer to deadline, which is declared before the try so that it
    // outlives format and stays readable in the handler.
    const ffmpeg::Format format = ffmpeg::open_container(address, AVIOInterruptCB{&interrupted, &deadline});
    if (deadline.stop && deadline.stop->load()) return "arrêté";
    for (unsigned i = 0; i < format->nb_streams; ++i) {
      const AVCodecParameters& codec = *format->streams[i]->codecpar;
      // The first video stream alone decides the result; later ones are not examined.
      if (codec.codec_type != AVMEDIA_TYPE_VIDEO) continue;
      if (avcodec_find_decoder(codec.codec_id) == nullptr) {
        return fmt::format("FFmpeg n'a pas de décodeur pour {}", avcodec_get_name(codec.codec_id));
      }
      // Without its headers the picture's size stays unknown: nothing can be decoded.
      if (codec.width <= 0 || codec.height <= 0) return "image du flux indécodable";
      return {};
    }
    return deadline.timed_out ? fmt::format("aucune image reçue en {:g} s", seconds(timeout)) : "aucune image dans le flux";
  } catch (const AudioDecodeError& e) {
    if (deadline.stop && deadline.stop->load()) return "arrêté";
    if (deadline.timed_out) return fmt::format("aucune réponse en {:g} s", seconds(timeout));
    return e.what();
  }
}

}  // namespace tvx
