// The GUI thread's ticks as a benchmark watches them: a 1 ms timer whose longest gap
// between two turns, less the timer's own millisecond, is the longest stall.
#pragma once

#include <QTimer>

#include <algorithm>
#include <chrono>

namespace tvx::bench {

class GuiTicks {
 public:
  using Clock = std::chrono::steady_clock;

  GuiTicks() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      const auto now = Clock::now();
      if (counting_) longest_ = std::max(longest_, gap_ms(last_, now));
      last_ = now;
    });
    timer_.start();
  }
  // Counts from here; the longest stall since is what stop() returns.
  void from_now() {
    last_ = Clock::now();
    longest_ = 0.0;
    counting_ = true;
  }
  double stop() {
    counting_ = false;
    return std::max(longest_, gap_ms(last_, Clock::now()));
  }

 private:
  static double gap_ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count() - 1.0;
  }

  QTimer timer_;
  Clock::time_point last_ = Clock::now();
  double longest_ = 0.0;
  bool counting_ = false;
};

}  // namespace tvx::bench
