// A small pool of worker threads that share one job of numbered tasks (bands of rows
// of a picture); the calling thread takes tasks too and returns when all are done.
// The threads start at the first job, carry the pool's name and live as long as the
// pool, which joins them.
//
// Threads: run is called by one thread at a time (a mutex keeps later callers waiting);
// the task function runs on the caller and on the pool's threads at once and must touch
// only what its task number gives it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "core/owned_thread.h"

namespace tvx {

class RowPool {
 public:
  static constexpr const char* DEFAULT_NAME = "tvx-rows";

  // workers: the pool's own threads, besides the caller; 0: the caller alone. Each
  // carries `thread_name` (cut to THREAD_NAME_MAX).
  explicit RowPool(int workers, std::string thread_name = DEFAULT_NAME);
  // Not during a run. Joins the threads, which are idle by then.
  ~RowPool();
  RowPool(const RowPool&) = delete;
  RowPool& operator=(const RowPool&) = delete;

  // Runs task(0) .. task(count - 1), spread over the pool and the caller; the first
  // exception a task throws is thrown here once every task has ended. A thread the
  // system refuses leaves its share to the others.
  void run(int count, const std::function<void(int)>& task);
  // The threads a job is spread over at most, the caller included.
  int width() const { return _workers + 1; }

 private:
  void work();
  // Runs tasks of the current job until none is left; lock holds _mutex in and out.
  void take_tasks(std::unique_lock<std::mutex>& lock);

  const int _workers;
  const std::string _thread_name;
  std::vector<OwnedThread> _threads;  // made by run, under _job_mutex
  std::mutex _job_mutex;  // one job at a time
  std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _done;
  const std::function<void(int)>* _task = nullptr;
  int _count = 0;
  int _next = 0;
  int _running = 0;  // threads inside the current job
  std::uint64_t _job = 0;
  bool _stop = false;
  std::exception_ptr _error;
};

}  // namespace tvx
