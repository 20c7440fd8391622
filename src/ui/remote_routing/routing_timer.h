// The single-shot timers of the remote routing window (the warp send's throttle), made
// through a factory so that tests run them on a clock of their own.
//
// GUI thread only.
#pragma once

#include <functional>
#include <memory>

namespace tvx::ui {

class RoutingTimer {
 public:
  virtual ~RoutingTimer() = default;
  // Fires once, the interval after this call; a running timer is started again.
  virtual void start() = 0;
  virtual void stop() = 0;
  virtual bool active() const = 0;
};

using RoutingTimerFactory =
    std::function<std::unique_ptr<RoutingTimer>(int interval_ms, std::function<void()> timeout)>;

// A QTimer's single shot.
std::unique_ptr<RoutingTimer> make_qt_routing_timer(int interval_ms, std::function<void()> timeout);

}  // namespace tvx::ui
