// The GUI thread's events pumped while a test waits on what they bring.
#pragma once

#include <QCoreApplication>

#include <chrono>
#include <functional>
#include <thread>

namespace tvx::testing {

// Pumps the GUI thread's events until `pred` holds or `timeout_s` real seconds pass.
inline bool pump_until(const std::function<bool()>& pred, double timeout_s = 10.0) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_s);
  while (!pred()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

// Pumps events for `seconds` of real time.
inline void pump_for(double seconds) {
  pump_until([] { return false; }, seconds);
}

}  // namespace tvx::testing
