// Reads the number an indexed clip shows in a rectangle of the X screen, every few
// milliseconds, on a thread and an X connection of its own, so that what is measured
// is what the screen showed and when, whatever the program's own threads do. Keeps
// every change of what was read, with the steady-clock time of the read that saw it.
//
// Threads: constructed, started, stopped and read on the test's thread; the probe's
// own thread only reads the screen and appends under the lock.
#pragma once

#include <QRect>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

struct xcb_connection_t;

namespace tvx::testing {

class ScreenProbe {
 public:
  struct Change {
    std::chrono::steady_clock::time_point at;  // the first read that saw it
    int number = 0;                            // or INDEX_BLACK, INDEX_UNREADABLE
  };

  // `area` in root coordinates: where the clip's picture fills the screen.
  explicit ScreenProbe(QRect area, std::chrono::microseconds period = std::chrono::milliseconds(2));
  ~ScreenProbe();
  ScreenProbe(const ScreenProbe&) = delete;
  ScreenProbe& operator=(const ScreenProbe&) = delete;

  bool connected() const { return connection_ != nullptr; }
  void start();
  void stop();

  // What the last read saw, and how many reads were made.
  int latest() const { return latest_.load(); }
  std::uint64_t reads() const { return reads_.load(); }
  // Every change seen so far, in order.
  std::vector<Change> changes() const;
  // Waits until a read sees `number` (any readable number when negative); false after
  // `timeout`.
  bool wait_for_number(int number, std::chrono::milliseconds timeout) const;

  // One read now, on the caller's thread (the probe need not run).
  int read_once();

 private:
  void run(std::stop_token stop);

  QRect area_;
  std::chrono::microseconds period_;
  xcb_connection_t* connection_ = nullptr;
  std::uint32_t root_ = 0;
  mutable std::mutex mutex_;
  std::vector<Change> changes_;
  std::atomic<int> latest_{-3};
  std::atomic<std::uint64_t> reads_{0};
  std::jthread thread_;
};

}  // namespace tvx::testing
