// A thread that its owner joins within a bound. One still running when the bound is
// reached is left to end on its own: such threads hold (shared_ptr) everything they
// use, so nothing they touch is freed under them.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <utility>

namespace tvx {

class OwnedThread {
 public:
  OwnedThread() = default;
  template <class F>
  explicit OwnedThread(F&& body) : done_(std::make_shared<std::atomic<bool>>(false)) {
    thread_ = std::thread([body = std::forward<F>(body), done = done_]() mutable {
      body();
      done->store(true);
    });
  }
  OwnedThread(OwnedThread&&) noexcept = default;
  OwnedThread& operator=(OwnedThread&& other) noexcept {
    if (this != &other) {
      release();
      thread_ = std::move(other.thread_);
      done_ = std::move(other.done_);
    }
    return *this;
  }
  ~OwnedThread() { release(); }

  bool running() const { return thread_.joinable() && !done_->load(); }
  bool is_current() const { return thread_.joinable() && thread_.get_id() == std::this_thread::get_id(); }

  // Any thread but its own: waits at most `seconds` for the body to end, then joins.
  // True when the thread is joined (or there was none).
  bool join_for(double seconds) {
    if (!thread_.joinable()) return true;
    if (is_current()) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done_->load()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    thread_.join();
    return true;
  }

 private:
  void release() {
    if (!thread_.joinable()) return;
    if (!is_current() && done_->load()) {
      thread_.join();
    } else {
      thread_.detach();
    }
  }

  std::thread thread_;
  std::shared_ptr<std::atomic<bool>> done_;
};

}  // namespace tvx
