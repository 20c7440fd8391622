#include "core/row_pool.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace tvx {

RowPool::RowPool(int workers, std::string thread_name)
    : _workers(std::max(0, workers)), _thread_name(std::move(thread_name)) {}

RowPool::~RowPool() {
  {
    std::lock_guard lock(_mutex);
    _stop = true;
  }
  _wake.notify_all();
  // The threads use this pool: each is joined however long it takes (idle, it ends at once).
  for (OwnedThread& t : _threads) {
    while (!t.join_for(1.0)) {
    }
  }
}

void RowPool::take_tasks(std::unique_lock<std::mutex>& lock) {
  while (_next < _count) {
    const int n = _next++;
    const std::function<void(int)>* task = _task;
    lock.unlock();
    try {
      (*task)(n);
    } catch (...) {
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
  try {
    while (_threads.size() < static_cast<std::size_t>(_workers)) {
      _threads.emplace_back(_thread_name, [this] { work(); });
    }
  } catch (const std::system_error&) {
    // No more threads to be had for now: the job goes to those there are.
  }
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
  _done.wait(lock, [&] { return _running == 0; });
  _task = nullptr;
  _count = 0;
  if (_error) std::rethrow_exception(std::exchange(_error, nullptr));
}

}  // namespace tvx
