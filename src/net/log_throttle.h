// Log lines that peers can provoke at will: their text made safe for one line, and a
// throttle so that a flood of them cannot fill the log.
#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include <spdlog/common.h>

namespace tvx {

// Text from a peer made safe for a log line: control bytes (line breaks, escape
// sequences) become \xNN and a backslash becomes two; other bytes stay as they are.
// Beyond `max_bytes` the text is cut (at a character's start) and its size told.
std::string log_safe(std::string_view text, std::size_t max_bytes = 256);

// At most one line per interval for each kind of event; the lines held back are
// counted and the next line of that kind says how many.
// Threads: any thread, several at once.
class LogThrottle {
 public:
  explicit LogThrottle(std::chrono::milliseconds interval = std::chrono::seconds(1)) : interval_(interval) {}
  // `kind` is one of the caller's fixed texts ("refused", "framing"...), never peer text.
  void log(std::string_view kind, spdlog::level::level_enum level, const std::string& line);

 private:
  struct State {
    std::chrono::steady_clock::time_point last{};
    bool logged = false;
    long held_back = 0;
  };
  std::chrono::milliseconds interval_;
  std::mutex mutex_;
  std::map<std::string, State, std::less<>> states_;
};

}  // namespace tvx
