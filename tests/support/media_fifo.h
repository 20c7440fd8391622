// Media paths that name no regular file, for the tests that no reader ever waits on
// one: a FIFO (whose open() waits for a writer) and a link to a device. A reader that
// does wait is released by opening the FIFO's other end, so that a test of a reader
// that waits fails instead of hanging.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <exception>
#include <filesystem>
#include <functional>
#include <future>
#include <string>

#include <gtest/gtest.h>

namespace tvx::testing {

class MediaFifo {
 public:
  explicit MediaFifo(std::filesystem::path path) : path_(std::move(path)) {
    if (::mkfifo(path_.c_str(), 0600) != 0) ADD_FAILURE() << "mkfifo " << path_;
  }
  ~MediaFifo() { ::unlink(path_.c_str()); }
  MediaFifo(const MediaFifo&) = delete;
  MediaFifo& operator=(const MediaFifo&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // A reader waiting in open() goes on, and meets the end of the file.
  void release() const {
    const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
  }

 private:
  std::filesystem::path path_;
};

// The text of what `open` throws ("(ouvert)" when it throws nothing). When it is still
// waiting after a few seconds the test fails, and `release` is called until it ends.
inline std::string refusal_without_waiting(const std::string& what, const std::function<void()>& open,
                                           const std::function<void()>& release) {
  auto done = std::async(std::launch::async, [&open]() -> std::string {
    try {
      open();
      return "(ouvert)";
    } catch (const std::exception& e) {
      return e.what();
    }
  });
  if (done.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    ADD_FAILURE() << what << " waits in open()";
    while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) release();
  }
  return done.get();
}

}  // namespace tvx::testing
