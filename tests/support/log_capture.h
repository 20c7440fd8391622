// Captures what the default logger writes while it lives, then gives the logger back
// its plain form (a sink must not outlive the stream it writes to).
#pragma once

#include <memory>
#include <sstream>
#include <string>

#include <spdlog/sinks/ostream_sink.h>

#include "core/logging.h"

namespace tvx {

class LogCapture {
 public:
  LogCapture() {
    init_logging();
    add_log_sink(std::make_shared<spdlog::sinks::ostream_sink_mt>(stream_));
  }
  ~LogCapture() { init_logging(); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::string text() {
    spdlog::default_logger()->flush();
    return stream_.str();
  }

 private:
  std::ostringstream stream_;
};

}  // namespace tvx
