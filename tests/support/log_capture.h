// Captures what the default logger writes while it lives. Captures attach to one sink
// of the default logger that the tests' entry installs before any thread runs, under
// that sink's own lock: the logger itself is never replaced while threads that outlive
// a test (the JACK link's) may be writing.
#pragma once

#include <cctype>
#include <memory>
#include <mutex>
#include <string>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/dist_sink.h>

#include "core/logging.h"

namespace tvx {

// The default logger's sink that captures attach to.
inline const std::shared_ptr<spdlog::sinks::dist_sink_mt>& capture_point() {
  static const auto point = std::make_shared<spdlog::sinks::dist_sink_mt>();
  return point;
}

// Once, after init_logging() and before any thread: the default logger gets the point.
inline void install_capture_point() { add_log_sink(capture_point()); }

// The captured text is read under the lock the writers take, so a test can look at
// it while the threads it watches go on logging.
class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::string text() {
    std::lock_guard lock(mutex_);
    return text_;
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    spdlog::memory_buf_t line;
    formatter_->format(msg, line);
    text_.append(line.data(), line.size());
  }
  void flush_() override {}

 private:
  std::string text_;
};

class LogCapture {
 public:
  LogCapture() : sink_(std::make_shared<CaptureSink>()) {
    sink_->set_formatter(make_log_formatter());
    capture_point()->add_sink(sink_);
  }
  ~LogCapture() { capture_point()->remove_sink(sink_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::string text() { return sink_->text(); }

 private:
  std::shared_ptr<CaptureSink> sink_;
};

// How many times `wanted` stands in `text`.
inline std::size_t occurrences(const std::string& text, const std::string& wanted) {
  std::size_t count = 0;
  for (std::size_t at = text.find(wanted); at != std::string::npos; at = text.find(wanted, at + 1)) ++count;
  return count;
}

// A kind of line the log counts: the lines that hold `whole`, and the sum of the counts
// in the lines "… N autre(s) `counted`": together, every event of that kind.
inline long counted_in(const std::string& log, const std::string& whole, const std::string& counted) {
  long total = static_cast<long>(occurrences(log, whole));
  const std::string tail = " autre(s) " + counted;
  for (std::size_t at = log.find(tail); at != std::string::npos; at = log.find(tail, at + 1)) {
    std::size_t start = at;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(log[start - 1]))) --start;
    total += std::stol(log.substr(start, at - start));
  }
  return total;
}

}  // namespace tvx
