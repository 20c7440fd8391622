// Captures what the default logger writes while it lives. Captures attach to one sink
// of the default logger that the tests' entry installs before any thread runs, under
// that sink's own lock: the logger itself is never replaced while threads that outlive
// a test (the JACK link's) may be writing.
#pragma once

#include <memory>
#include <sstream>
#include <string>

#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/ostream_sink.h>

#include "core/logging.h"

namespace tvx {

// The default logger's sink that captures attach to.
inline const std::shared_ptr<spdlog::sinks::dist_sink_mt>& capture_point() {
  static const auto point = std::make_shared<spdlog::sinks::dist_sink_mt>();
  return point;
}

// Once, after init_logging() and before any thread: the default logger gets the point.
inline void install_capture_point() { add_log_sink(capture_point()); }

class LogCapture {
 public:
  LogCapture() : sink_(std::make_shared<spdlog::sinks::ostream_sink_mt>(stream_)) {
    sink_->set_formatter(make_log_formatter());
    capture_point()->add_sink(sink_);
  }
  ~LogCapture() { capture_point()->remove_sink(sink_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::string text() {
    sink_->flush();
    return stream_.str();
  }

 private:
  std::ostringstream stream_;
  std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink_;
};

}  // namespace tvx
