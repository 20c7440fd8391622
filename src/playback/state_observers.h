// Observers of the playback state (the main window, the inspector, the servers...).
// Each registration returns a handle that its owner keeps; dropping the handle
// unregisters the observer. The handle may outlive the engine, and the engine may go
// first: either order is safe.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace tvx {

class StateObservers;

// Keeps one observer registered while it lives. Move-only.
class ObserverHandle {
 public:
  ObserverHandle() = default;
  ~ObserverHandle();
  ObserverHandle(ObserverHandle&& other) noexcept = default;
  ObserverHandle& operator=(ObserverHandle&& other) noexcept;
  ObserverHandle(const ObserverHandle&) = delete;
  ObserverHandle& operator=(const ObserverHandle&) = delete;

  // Any thread: unregisters now. Once it returns the observer is not running on
  // another thread and is never called again (a call from inside it finishes).
  void reset();
  explicit operator bool() const { return entry_ != nullptr; }

 private:
  friend class StateObservers;
  struct Entry;
  struct Registry;
  ObserverHandle(std::weak_ptr<Registry> registry, std::shared_ptr<Entry> entry)
      : registry_(std::move(registry)), entry_(std::move(entry)) {}

  std::weak_ptr<Registry> registry_;
  std::shared_ptr<Entry> entry_;
};

class StateObservers {
 public:
  StateObservers();

  // Any thread: registers `observer`; it is called after every change of a cue's
  // status, progress or wait, from whichever thread made it, so it must be cheap and
  // safe from any thread.
  [[nodiscard]] ObserverHandle add(std::function<void()> observer);
  // Any thread: calls every registered observer; an exception out of one is logged.
  void notify() const;
  // Any thread: no observer is called again (the engine is gone).
  void silence();

 private:
  std::shared_ptr<ObserverHandle::Registry> registry_;
};

}  // namespace tvx
