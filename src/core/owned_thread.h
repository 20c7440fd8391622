// Threads owned in C++: an OwnedThread is one thread that its owner joins within a
// bound; a ThreadGroup is a set of threads running jobs started on demand, reused from
// job to job and stopped together.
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
#include <vector>

#include "core/thread_name.h"

namespace tvx {

// Where the threads of one owner say that they have ended.
struct ThreadSignal {
  std::mutex mutex;
  std::condition_variable cond;
};

class OwnedThread {
 public:
  static constexpr const char* DEFAULT_NAME = "tvx-thread";

  OwnedThread() = default;
  // `body` is called with no argument, or with the thread's stop token. The thread
  // carries `name` (cut to THREAD_NAME_MAX), its owner's.
  template <class F>
  explicit OwnedThread(F&& body) : OwnedThread(DEFAULT_NAME, std::make_shared<ThreadSignal>(), std::forward<F>(body)) {}
  template <class F>
  OwnedThread(std::string name, F&& body)
      : OwnedThread(std::move(name), std::make_shared<ThreadSignal>(), std::forward<F>(body)) {}
  template <class F>
  OwnedThread(std::shared_ptr<ThreadSignal> signal, F&& body)
      : OwnedThread(DEFAULT_NAME, std::move(signal), std::forward<F>(body)) {}
  template <class F>
  OwnedThread(std::string name, std::shared_ptr<ThreadSignal> signal, F&& body)
      : signal_(std::move(signal)), done_(std::make_shared<std::atomic<bool>>(false)) {
    thread_ = std::jthread([name = std::move(name), body = std::forward<F>(body), signal = signal_,
                            done = done_](std::stop_token stop) mutable {
      name_this_thread(name);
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

// Threads of one owner that run jobs started on demand, each job with a stop token
// of its own. A job goes to an idle thread of the group, or to a new thread when none
// is idle; a thread whose job ended waits for the next. At most MAX_IDLE threads (or
// `warm`, when more) wait so; those beyond `warm` end after IDLE_TIMEOUT_S without a
// job. A warm group has a keeper thread that makes new idle threads as jobs take
// them and joins those that ended, so that start() neither makes nor joins a thread
// while jobs start no faster than it keeps up. An exception out of a job is logged
// with the group's prefix and the job's name. Any thread may call every method; none
// waits for a job of the group from that very job.
class ThreadGroup {
 public:
  static constexpr std::size_t MAX_IDLE = 8;
  static constexpr double IDLE_TIMEOUT_S = 5.0;

  static constexpr const char* DEFAULT_NAME = "tvx-jobs";

  // `warm` threads are started at once and kept waiting for jobs (with the keeper).
  // Every thread of the group carries `thread_name` (cut to THREAD_NAME_MAX); the
  // keeper, that name cut to leave room for "-keep", then "-keep".
  explicit ThreadGroup(std::string log_prefix = {}, std::size_t warm = 0, std::string thread_name = DEFAULT_NAME);
  // Asks the jobs left to stop and detaches their threads, never waiting for a job:
  // this may run on one of them (when it held the last reference to the owner).
  // Idle threads are woken and joined.
  ~ThreadGroup();
  ThreadGroup(const ThreadGroup&) = delete;
  ThreadGroup& operator=(const ThreadGroup&) = delete;

  // Starts `body` on an idle thread, or on a new one; false once the group is stopped.
  // Its captures are destroyed on that thread before the job counts as ended.
  bool start(std::string name, std::function<void(std::stop_token)> body);
  // Waits for every job to end, those started meanwhile included.
  void join_all();
  // Closes the group, asks every job to stop and waits `bound_s` seconds for them to
  // end; joins every thread then idle. Threads still running a job are detached and
  // counted in the result.
  std::size_t stop_and_join(double bound_s);
  // Jobs not yet ended, but for those left to run on after stop_and_join.
  std::size_t size() const;
  // Threads waiting for a job.
  std::size_t idle() const;

 private:
  struct Worker;
  struct Shared;
  // Each thread of the group: runs the jobs handed to it, then waits for the next.
  // It holds the shared state, so the group may go first.
  static void run_worker(std::shared_ptr<Shared> shared, std::shared_ptr<Worker> worker);
  // The keeper thread: makes the idle threads missing and joins the ended ones.
  static void run_keeper(std::shared_ptr<Shared> shared);

  const std::shared_ptr<Shared> shared_;  // also held by every thread of the group
};

}  // namespace tvx
