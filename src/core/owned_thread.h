// Threads owned in C++: an OwnedThread is one thread that its owner joins within a
// bound; a ThreadGroup is any number of them started on demand and stopped together.
// A thread still running when the bound is reached is asked to stop and left to end
// on its own: such threads hold (shared_ptr) everything they use, so nothing they
// touch is freed under them. What a thread shares with its owner (the end flag and
// the signal the owner waits on) is shared too, so an owner may go first.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>

namespace tvx {

// Where the threads of one owner say that they have ended.
struct ThreadSignal {
  std::mutex mutex;
  std::condition_variable cond;
};

class OwnedThread {
 public:
  OwnedThread() = default;
  // `body` is called with no argument, or with the thread's stop token.
  template <class F>
  explicit OwnedThread(F&& body) : OwnedThread(std::make_shared<ThreadSignal>(), std::forward<F>(body)) {}
  template <class F>
  OwnedThread(std::shared_ptr<ThreadSignal> signal, F&& body)
      : signal_(std::move(signal)), done_(std::make_shared<std::atomic<bool>>(false)) {
    thread_ = std::jthread([body = std::forward<F>(body), signal = signal_, done = done_](std::stop_token stop) mutable {
      if constexpr (std::is_invocable_v<std::decay_t<F>&, std::stop_token>) {
        body(std::move(stop));
      } else {
        body();
      }
      {
        std::lock_guard lock(signal->mutex);
        done->store(true);
      }
      signal->cond.notify_all();
    });
  }
  OwnedThread(OwnedThread&&) noexcept = default;
  OwnedThread& operator=(OwnedThread&& other) noexcept {
    if (this != &other) {
      release();
      thread_ = std::move(other.thread_);
      signal_ = std::move(other.signal_);
      done_ = std::move(other.done_);
    }
    return *this;
  }
  // Joins a thread whose body has ended; asks any other to stop and detaches it.
  ~OwnedThread() { release(); }

  bool running() const { return thread_.joinable() && !done_->load(); }
  // The body has returned (or there was none).
  bool finished() const { return !thread_.joinable() || done_->load(); }
  bool is_current() const { return thread_.joinable() && thread_.get_id() == std::this_thread::get_id(); }
  void request_stop() { thread_.request_stop(); }

  // Any thread but its own: waits at most `seconds` for the body to end, then joins.
  // True when the thread is joined (or there was none). Never with the signal's lock held.
  bool join_for(double seconds) {
    if (!thread_.joinable()) return true;
    if (is_current()) return false;
    {
      std::unique_lock lock(signal_->mutex);
      if (!signal_->cond.wait_for(lock, std::chrono::duration<double>(std::max(seconds, 0.0)),
                                  [&] { return done_->load(); })) {
        return false;
      }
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
      thread_.request_stop();
      thread_.detach();
    }
  }

  std::jthread thread_;
  std::shared_ptr<ThreadSignal> signal_;
  std::shared_ptr<std::atomic<bool>> done_;
};

// Threads started on demand by one owner, each with a stop token. Finished threads
// are joined as new ones start. An exception out of a body is logged with the
// group's prefix and the thread's name. Any thread may call every method; none
// waits for a thread of the group from that very thread.
class ThreadGroup {
 public:
  explicit ThreadGroup(std::string log_prefix = {}) : log_prefix_(std::move(log_prefix)) {}
  // Asks the threads left to stop and detaches them, never waiting: this may run on
  // one of them (when it held the last reference to the owner).
  ~ThreadGroup();
  ThreadGroup(const ThreadGroup&) = delete;
  ThreadGroup& operator=(const ThreadGroup&) = delete;

  // Starts `body` on a new thread; false once the group is stopped.
  bool start(std::string name, std::function<void(std::stop_token)> body);
  // Waits for every thread to end, those started meanwhile included, and joins them.
  void join_all();
  // Closes the group, asks every thread to stop and joins them within `bound_s`
  // seconds. Threads still running then are detached and counted in the result.
  std::size_t stop_and_join(double bound_s);
  // Threads not yet joined.
  std::size_t size() const;

 private:
  bool all_finished_locked() const;  // the current thread counts as finished
  void reap_locked();

  const std::string log_prefix_;
  std::shared_ptr<ThreadSignal> signal_ = std::make_shared<ThreadSignal>();  // its mutex guards what follows
  std::list<OwnedThread> threads_;
  bool closed_ = false;
};

}  // namespace tvx
