// Single-shot routing timers on a clock the test moves by hand, for the window's
// throttles.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ui/remote_routing/routing_timer.h"

namespace tvx::ui::testing_timers {

// Single-shot timers on a clock the test moves by hand.
class ManualTimers {
 public:
  class Timer final : public RoutingTimer {
   public:
    Timer(ManualTimers& owner, int interval, std::function<void()> timeout)
        : owner_(owner), interval_(interval), timeout_(std::move(timeout)) {}
    ~Timer() override { std::erase(owner_.timers_, this); }
    void start() override { deadline_ = owner_.now + interval_; }
    void stop() override { deadline_.reset(); }
    bool active() const override { return deadline_.has_value(); }

   private:
    friend class ManualTimers;
    ManualTimers& owner_;
    int interval_;
    std::function<void()> timeout_;
    std::optional<int> deadline_;
  };

  RoutingTimerFactory factory() {
    return [this](int interval, std::function<void()> timeout) {
      auto timer = std::make_unique<Timer>(*this, interval, std::move(timeout));
      timers_.push_back(timer.get());
      return timer;
    };
  }

  // Fires, in order and each at its deadline, the timers due before `t`; then the
  // clock reads `t`. A move made at `t` thus comes before a timer due at `t`.
  void advance_to(int t) {
    for (;;) {
      Timer* next = nullptr;
      for (Timer* timer : timers_) {
        if (timer->deadline_ && *timer->deadline_ < t && (!next || *timer->deadline_ < *next->deadline_)) {
          next = timer;
        }
      }
      if (!next) break;
      now = *next->deadline_;
      next->deadline_.reset();
      next->timeout_();
    }
    now = t;
  }

  int now = 0;

 private:
  std::vector<Timer*> timers_;
};

}  // namespace tvx::ui::testing_timers
