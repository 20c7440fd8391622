#include "audio/backends/alsa_messages.h"

#include <alsa/asoundlib.h>
#include <pthread.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string_view>

#include "core/logging.h"
#include "core/message_throttle.h"

namespace tvx {
namespace {

MessageThrottle& throttle() {
  // Never destroyed: a device thread may still report while the process ends.
  static MessageThrottle* const made = new MessageThrottle();
  return *made;
}

// Whichever thread called into ALSA (PortAudio's device probing, its stream threads).
// PortAudio may cancel its stream thread at a cancellation point, and writing the log
// is one: cancellation waits until the message is logged and the locks let go.
__attribute__((format(printf, 5, 6))) void on_alsa_message(const char* file, int line, const char* function, int err,
                                                            const char* fmt, ...) {
  int cancel_state = 0;
  pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &cancel_state);
  char text[512];
  // The layout of ALSA's own lines, without its "ALSA lib " banner.
  int used = std::snprintf(text, sizeof text, "%s:%d:(%s) ", file ? file : "?", line, function ? function : "?");
  if (used >= 0 && static_cast<std::size_t>(used) < sizeof text && fmt) {
    va_list args;
    va_start(args, fmt);
    const int more = std::vsnprintf(text + used, sizeof text - static_cast<std::size_t>(used), fmt, args);
    va_end(args);
    if (more > 0) used += more;
  }
  if (err != 0 && used >= 0 && static_cast<std::size_t>(used) < sizeof text) {
    std::snprintf(text + used, sizeof text - static_cast<std::size_t>(used), ": %s", snd_strerror(err));
  }
  try {
    const std::string_view message(text);
    if (throttle().admit(message)) spdlog::debug("[ALSA] {}", message);
  } catch (...) {
    // A message that cannot be logged is lost, never written to standard error.
  }
  pthread_setcancelstate(cancel_state, nullptr);
}

}  // namespace

void route_alsa_messages() {
  static std::once_flag once;
  std::call_once(once, [] { snd_lib_error_set_handler(&on_alsa_message); });
}

}  // namespace tvx
