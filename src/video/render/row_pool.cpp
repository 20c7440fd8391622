/*
 * Numbered tasks are claimed one by one from a shared counter under _mutex and run unlocked, by
 * workers and caller alike. run posts a job by raising _job, helps with it, then waits for
 * _running to reach zero. A throwing task does not stop the others.
 */
#include "video/render/row_pool.h"

#include <algorithm>
#include <utility>

namespace tvx {

RowPool::RowPool(int workers) : _workers(std::max(0, workers)) {}

RowPool::~RowPool() {
  {
    // Without the lock, a worker between testing its condition and sleeping could miss the wake-up
    // and block join.
    std::lock_guard lock(_mutex);
    _stop = true;
  }
  _wake.notify_all();
  for (std::thread& t : _threads) t.join();
}

void RowPool::take_tasks(std::unique_lock<std::mutex>& lock) {
  while (_next < _count) {
    const int n = _next++;
    const std::function<void(int)>* task = _task;
    lock.unlock();
    try {
      (*task)(n);
    } catch (...) {
      // The loop's next test needs the lock too.
      lock.lock();
      if (!_error) _error = std::current_exception();
      continue;
    }
    lock.lock();
  }
}

void RowPool::work() {
  std::uint64_t seen = 0;
  std::unique_lock lock(_mutex);
  for (;;) {
    _wake.wait(lock, [&] { return _stop || _job != seen; });
    if (_stop) return;
    seen = _job;
    // A thread that wakes after its job ended finds no task left, or joins the next.
    ++_running;
    take_tasks(lock);
    if (--_running == 0) _done.notify_all();
  }
}

void RowPool::run(int count, const std::function<void(int)>& task) {
  if (count <= 0) return;
  std::lock_guard job(_job_mutex);
  while (_threads.size() < static_cast<std::size_t>(_workers)) _threads.emplace_back([this] { work(); });
  std::unique_lock lock(_mutex);
  _task = &task;
  _count = count;
  _next = 0;
  _error = nullptr;
  ++_job;
  ++_running;
  _wake.notify_all();
  take_tasks(lock);
  --_running;
  // Every number may be claimed while workers still run the caller's function through _task.
  _done.wait(lock, [&] { return _running == 0; });
  _task = nullptr;
  _count = 0;
  if (_error) std::rethrow_exception(std::exchange(_error, nullptr));
}

std::shared_ptr<RowPool> software_render_pool() {
  static std::mutex mutex;
  static std::weak_ptr<RowPool> kept;
  std::lock_guard lock(mutex);
  std::shared_ptr<RowPool> pool = kept.lock();
  if (!pool) {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // An unknown core count, reported as 0, gives -1, clamped to 0 workers; 16 cores give 7.
    pool = std::make_shared<RowPool>(std::clamp(cores - 1, 0, 7));
    kept = pool;
  }
  return pool;
}

}  // namespace tvx
