// A small pool of worker threads that share one job of numbered tasks (bands of rows
// of a picture); the calling thread takes tasks too and returns when all are done.
// The threads start at the first job and live as long as the pool.
//
// Threads: run is called by one thread at a time (a mutex keeps later callers waiting);
// the task function runs on the caller and on the pool's threads at once and must touch
// only what its task number gives it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tvx {

class RowPool {
 public:
  // workers: the pool's own threads, besides the caller; 0: the caller alone.
  explicit RowPool(int workers);
  ~RowPool();
  RowPool(const RowPool&) = delete;
  RowPool& operator=(const RowPool&) = delete;

  // Runs task(0) .. task(count - 1), spread over the pool and the caller; the first
  // exception a task throws is thrown here once every task has ended.
  void run(int count, const std::function<void(int)>& task);
  // The threads a job is spread over, the caller included.
  int width() const { return _workers + 1; }

 private:
  void work();
  // Runs tasks of the current job until none is left; lock holds _mutex in and out.
  void take_tasks(std::unique_lock<std::mutex>& lock);

  const int _workers;
  std::vector<std::thread> _threads;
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

// The software renderer's pool, shared by its windows (they paint on the GUI thread one
// after the other): one thread per core up to seven besides the caller.
std::shared_ptr<RowPool> software_render_pool();

}  // namespace tvx
