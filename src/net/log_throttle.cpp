/*
 * Turns peer text into one printable line and limits how often lines of one kind reach spdlog. The
 * throttle's state per kind sits in a map under a mutex; the first line of a kind passes at once.
 */
#include "net/log_throttle.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/logging.h"

namespace tvx {

std::string log_safe(std::string_view text, std::size_t max_bytes) {
  // The byte at `keep` is the first one dropped: with "é" (two bytes) and a limit of 1, it is a
  // continuation byte, so `keep` falls to 0.
  std::size_t keep = std::min(text.size(), max_bytes);
  // Not inside a UTF-8 sequence: back to the byte that starts it.
  while (keep < text.size() && keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;
  std::string out;
  out.reserve(keep + 32);
  for (const char c : text.substr(0, keep)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      out += fmt::format("\\x{:02X}", byte);
    } else if (c == '\\') {
      out += "\\\\";
    } else {
      out += c;
    }
  }
  if (keep < text.size()) out += fmt::format("… ({} octets)", text.size());
  return out;
}

void LogThrottle::log(std::string_view kind, spdlog::level::level_enum level, const std::string& line) {
  const auto now = std::chrono::steady_clock::now();
  long held_back = 0;
  {
    std::lock_guard lock(mutex_);
    auto it = states_.find(kind);
    if (it == states_.end()) it = states_.emplace(std::string(kind), State{}).first;
    State& s = it->second;
    if (s.logged && now - s.last < interval_) {
      ++s.held_back;
      return;
    }
    // Taken before the reset, to be written after the lock is released, so slow output does not
    // block other callers. With a 1 s interval, lines at 0, 0.2, 0.5 and 1.1 s give two written,
    // the second with +2.
    held_back = s.held_back;
    s = State{now, true, 0};
  }
  if (held_back > 0) {
    spdlog::log(level, "{}  (+{} ligne(s) semblable(s) omise(s))", line, held_back);
  } else {
    spdlog::log(level, "{}", line);
  }
}

}  // namespace tvx
