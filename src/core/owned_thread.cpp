#include "core/owned_thread.h"

#include <exception>

#include "core/logging.h"

namespace tvx {

ThreadGroup::~ThreadGroup() {
  std::lock_guard lock(signal_->mutex);
  for (OwnedThread& thread : threads_) thread.request_stop();
  threads_.clear();
}

bool ThreadGroup::all_finished_locked() const {
  for (const OwnedThread& thread : threads_) {
    if (!thread.finished() && !thread.is_current()) return false;
  }
  return true;
}

void ThreadGroup::reap_locked() {
  threads_.remove_if([](const OwnedThread& thread) { return thread.finished(); });
}

bool ThreadGroup::start(std::string name, std::function<void(std::stop_token)> body) {
  std::lock_guard lock(signal_->mutex);
  if (closed_) return false;
  reap_locked();
  // The body sees neither the group nor its owner: only what it captured.
  threads_.emplace_back(signal_, [prefix = log_prefix_, name = std::move(name),
                                  body = std::move(body)](std::stop_token stop) {
    try {
      body(std::move(stop));
    } catch (const std::exception& e) {
      spdlog::error("{}fil {} : exception non gérée : {}", prefix, name, e.what());
    } catch (...) {
      spdlog::error("{}fil {} : exception non gérée", prefix, name);
    }
  });
  return true;
}

void ThreadGroup::join_all() {
  std::unique_lock lock(signal_->mutex);
  signal_->cond.wait(lock, [this] { return all_finished_locked(); });
  reap_locked();
}

std::size_t ThreadGroup::stop_and_join(double bound_s) {
  std::unique_lock lock(signal_->mutex);
  closed_ = true;
  for (OwnedThread& thread : threads_) thread.request_stop();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(std::max(bound_s, 0.0));
  signal_->cond.wait_until(lock, deadline, [this] { return all_finished_locked(); });
  reap_locked();
  const std::size_t left = threads_.size();
  threads_.clear();  // detached: they hold what they use
  return left;
}

std::size_t ThreadGroup::size() const {
  std::lock_guard lock(signal_->mutex);
  return threads_.size();
}

}  // namespace tvx
