/*
 * Formats a device index for log lines and mutes FFmpeg's process-wide logger once.
 */
#include "audio/backends/setup.h"

#include <cstdarg>
#include <mutex>

extern "C" {
#include <libavutil/log.h>
}

namespace tvx {

std::string device_text(std::optional<int> device) {
  return device ? std::to_string(*device) : std::string("None");
}

namespace {
void discard_ffmpeg_line(void*, int, const char*, va_list) {}
}  // namespace

void silence_ffmpeg_log() {
  static std::once_flag once;
  std::call_once(once, [] {
    av_log_set_level(AV_LOG_QUIET);
    // FFmpeg's level filter lives in its default callback, so this one drops everything.
    av_log_set_callback(discard_ffmpeg_line);
  });
}

}  // namespace tvx
