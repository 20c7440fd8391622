/*
 * Implements the routing timer over a QTimer held by value, so destroying the returned object also
 * cancels a pending shot.
 */
#include "ui/remote_routing/routing_timer.h"

#include <QTimer>

namespace tvx::ui {

namespace {

class QtRoutingTimer final : public RoutingTimer {
 public:
  QtRoutingTimer(int interval_ms, std::function<void()> timeout) {
    timer_.setSingleShot(true);
    timer_.setInterval(interval_ms);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, std::move(timeout));
  }
  // QTimer::start restarts the full interval when already running; a caller that wants a throttle
  // checks active() first.
  void start() override { timer_.start(); }
  void stop() override { timer_.stop(); }
  bool active() const override { return timer_.isActive(); }

 private:
  QTimer timer_;
};

}  // namespace

std::unique_ptr<RoutingTimer> make_qt_routing_timer(int interval_ms, std::function<void()> timeout) {
  return std::make_unique<QtRoutingTimer>(interval_ms, std::move(timeout));
}

}  // namespace tvx::ui
