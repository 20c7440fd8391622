// Observers of the playback state (the main window, the inspector, the servers...).
// Each registration returns a Subscription that its owner keeps; dropping it
// unregisters the observer. The handle may outlive the engine, and the engine may go
// first: either order is safe.
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "core/subscription.h"

namespace tvx {

class StateObservers {
 public:
  // Any thread: registers `observer`; it is called after every change of a cue's
  // status, progress or wait, from whichever thread made it, so it must be cheap and
  // safe from any thread. Once its handle is released, it is not running on another
  // thread and is never called again.
  [[nodiscard]] Subscription add(std::function<void()> observer) {
    if (!observer) return {};
    return observers_.add([silent = silent_, observer = std::move(observer)] {
      if (!silent->load()) observer();  // checked under the observer's own lock
    });
  }
  // Any thread: calls every registered observer; an exception out of one is logged.
  void notify() const {
    if (!silent_->load()) observers_.notify();
  }
  // Any thread: no observer is called again (the engine is gone).
  void silence() { silent_->store(true); }

 private:
  ListenerList<> observers_{"Notification de l'interface en échec (ignorée)"};
  std::shared_ptr<std::atomic<bool>> silent_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace tvx
