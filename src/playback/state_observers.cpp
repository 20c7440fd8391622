#include "playback/state_observers.h"

#include <algorithm>
#include <exception>

#include "core/logging.h"

namespace tvx {

// One observer. Its lock is held while it runs, so that unregistering waits for a call
// in progress on another thread; it is recursive so that an observer may drop its own
// handle.
struct ObserverHandle::Entry {
  explicit Entry(std::function<void()> fn) : observer(std::move(fn)) {}
  std::recursive_mutex mutex;
  bool actif = true;  // guarded by mutex
  const std::function<void()> observer;
};

// The list is copied on change and read whole by notify without a lock.
struct ObserverHandle::Registry {
  std::mutex mutex;
  std::vector<std::shared_ptr<Entry>> entries;  // guarded by mutex
  std::atomic<std::shared_ptr<const std::vector<std::shared_ptr<Entry>>>> published;
  std::atomic<bool> muet{false};

  void publish() { published.store(std::make_shared<const std::vector<std::shared_ptr<Entry>>>(entries)); }
};

ObserverHandle::~ObserverHandle() { reset(); }

ObserverHandle& ObserverHandle::operator=(ObserverHandle&& other) noexcept {
  if (this != &other) {
    reset();
    registry_ = std::move(other.registry_);
    entry_ = std::move(other.entry_);
  }
  return *this;
}

void ObserverHandle::reset() {
  if (!entry_) return;
  {
    std::lock_guard verrou(entry_->mutex);
    entry_->actif = false;
  }
  if (auto registry = registry_.lock()) {
    std::lock_guard verrou(registry->mutex);
    std::erase(registry->entries, entry_);
    registry->publish();
  }
  registry_.reset();
  entry_.reset();
}

StateObservers::StateObservers() : registry_(std::make_shared<ObserverHandle::Registry>()) {}

ObserverHandle StateObservers::add(std::function<void()> observer) {
  if (!observer) return {};
  auto entry = std::make_shared<ObserverHandle::Entry>(std::move(observer));
  std::lock_guard verrou(registry_->mutex);
  registry_->entries.push_back(entry);
  registry_->publish();
  return ObserverHandle(registry_, std::move(entry));
}

void StateObservers::notify() const {
  if (registry_->muet.load()) return;
  const auto entries = registry_->published.load();
  if (!entries) return;
  for (const auto& entry : *entries) {
    std::lock_guard verrou(entry->mutex);
    if (!entry->actif || registry_->muet.load()) continue;
    try {
      entry->observer();
    } catch (const std::exception& e) {
      spdlog::error("Notification de l'interface en échec (ignorée) : {}", e.what());
    } catch (...) {
      spdlog::error("Notification de l'interface en échec (ignorée)");
    }
  }
}

void StateObservers::silence() { registry_->muet = true; }

}  // namespace tvx
