// Registrations of callbacks, owned by whoever registered them: a Subscription
// unregisters its callback when it is destroyed or reset. The source keeps its
// callbacks in a shared state that the handle only reaches weakly, so a handle that
// outlives its source releases nothing and does no harm.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tvx {

// Logs a callback that threw, after the list's own text (the notifier goes on with the others).
void log_listener_failure(std::string_view text, std::string_view what);

class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> release) : release_(std::move(release)) {}
  Subscription(Subscription&& other) noexcept : release_(std::exchange(other.release_, {})) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      reset();
      release_ = std::exchange(other.release_, {});
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { reset(); }

  // Unregisters now; later calls do nothing. Once it returns, the callback is not
  // started again (a call already under way on another thread may still finish).
  void reset() noexcept {
    if (auto release = std::exchange(release_, {})) release();
  }
  explicit operator bool() const noexcept { return static_cast<bool>(release_); }

 private:
  std::function<void()> release_;
};

// Callbacks called in the order they were registered. Any thread: the list's lock
// guards registrations only and is never held while a callback runs. Each callback has
// a lock of its own, held while it runs, so that releasing its handle waits for a call
// in progress on another thread; it is recursive, so a callback may release its own
// handle.
template <class... Args>
class ListenerList {
 public:
  using Callback = std::function<void(Args...)>;

  // `failure_text` begins the log line of a callback that throws.
  explicit ListenerList(std::string_view failure_text = "Notification d'un abonné en échec (ignorée)")
      : failure_text_(failure_text) {}

  // An empty callback registers nothing (the handle is empty).
  [[nodiscard]] Subscription add(Callback callback) {
    if (!callback) return {};
    auto entry = std::make_shared<Entry>(std::move(callback));
    {
      std::lock_guard lock(state_->mutex);
      state_->entries.push_back(entry);
    }
    return Subscription([weak_state = std::weak_ptr<State>(state_), entry] {
      {
        std::lock_guard running(entry->mutex);
        entry->active = false;
      }
      if (auto state = weak_state.lock()) {
        std::lock_guard lock(state->mutex);
        std::erase(state->entries, entry);
      }
    });
  }

  // Calls every callback registered when the call starts, in order; one released
  // meanwhile is skipped. A callback that throws is logged and the others still run.
  template <class... CallArgs>
  void notify(CallArgs&&... args) const {
    for (const auto& entry : snapshot()) {
      std::lock_guard running(entry->mutex);
      if (!entry->active) continue;
      try {
        entry->callback(args...);
      } catch (const std::exception& e) {
        log_listener_failure(failure_text_, e.what());
      } catch (...) {
        log_listener_failure(failure_text_, "exception inconnue");
      }
    }
  }

  bool empty() const {
    std::lock_guard lock(state_->mutex);
    return state_->entries.empty();
  }
  // Forgets every callback; their handles become harmless.
  void clear() {
    std::lock_guard lock(state_->mutex);
    state_->entries.clear();
  }

 private:
  struct Entry {
    explicit Entry(Callback cb) : callback(std::move(cb)) {}
    std::recursive_mutex mutex;
    bool active = true;  // guarded by mutex
    const Callback callback;
  };
  struct State {
    std::mutex mutex;
    std::vector<std::shared_ptr<Entry>> entries;
  };

  std::vector<std::shared_ptr<Entry>> snapshot() const {
    std::lock_guard lock(state_->mutex);
    return state_->entries;
  }

  std::string failure_text_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// One callback at most: a new registration replaces the previous one, whose handle
// then releases nothing. Any thread, with the same lock rule as ListenerList.
template <class... Args>
class Hook {
 public:
  using Callback = std::function<void(Args...)>;

  [[nodiscard]] Subscription set(Callback callback) {
    std::lock_guard lock(state_->mutex);
    const std::uint64_t id = ++state_->generation;
    state_->callback = callback ? std::make_shared<const Callback>(std::move(callback)) : nullptr;
    if (!state_->callback) return {};
    return Subscription([weak = std::weak_ptr<State>(state_), id] {
      if (auto state = weak.lock()) {
        std::lock_guard lock(state->mutex);
        if (state->generation == id) state->callback = nullptr;
      }
    });
  }

  // The installed callback (null when none), to call outside any lock of the source.
  std::shared_ptr<const Callback> get() const {
    std::lock_guard lock(state_->mutex);
    return state_->callback;
  }
  explicit operator bool() const { return get() != nullptr; }

 private:
  struct State {
    std::mutex mutex;
    std::shared_ptr<const Callback> callback;
    std::uint64_t generation = 0;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace tvx
