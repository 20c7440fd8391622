#include "core/job_queue.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <utility>

#include "core/logging.h"

namespace tvx {

struct JobQueue::State {
  State(std::string prefix, std::string name) : log_prefix(std::move(prefix)), thread_name(std::move(name)) {}
  const std::string log_prefix;
  const std::string thread_name;
  std::mutex mutex;  // guards what follows, never held while a job runs
  std::condition_variable wake;
  std::deque<Job> jobs;
  bool stopping = false;
  bool started = false;
  bool handing_over = false;           // a result is going out
  std::condition_variable handed_over;  // ... and has gone
  std::atomic<bool> stop_flag{false};   // raised with `stopping`, read by the job under way
};

const std::atomic<bool>& JobQueue::Run::stop_flag() const { return state_.stop_flag; }

bool JobQueue::Run::hand_over(const std::function<void()>& hand) {
  {
    std::lock_guard lock(state_.mutex);
    if (state_.stopping) return false;
    state_.handing_over = true;
  }
  // Whatever happens in `hand`, a stop waiting for it is let go.
  struct Done {
    State& state;
    ~Done() {
      {
        std::lock_guard lock(state.mutex);
        state.handing_over = false;
      }
      state.handed_over.notify_all();
    }
  } done{state_};
  hand();
  return true;
}

JobQueue::JobQueue(std::string log_prefix, std::string thread_name)
    : state_(std::make_shared<State>(std::move(log_prefix), std::move(thread_name))) {}

JobQueue::~JobQueue() {
  // Stopped already: a worker left to end alone is not waited for a second time.
  if (!stopping()) stop();
}

bool JobQueue::post(Job job) {
  {
    std::lock_guard lock(state_->mutex);
    if (state_->stopping) return false;
    state_->jobs.push_back(std::move(job));
    // Made under the lock: a stop, which takes it first, then finds the worker made.
    if (!state_->started) {
      worker_ = OwnedThread(state_->thread_name, [state = state_] { run(state); });
      state_->started = true;
    }
  }
  state_->wake.notify_one();
  return true;
}

bool JobQueue::stopping() const {
  std::lock_guard lock(state_->mutex);
  return state_->stopping;
}

bool JobQueue::stop(double bound_s) {
  std::lock_guard serial(stop_mutex_);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(std::max(bound_s, 0.0));
  std::deque<Job> dropped;
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
    state_->stop_flag.store(true);
    dropped.swap(state_->jobs);
  }
  state_->wake.notify_all();
  dropped.clear();  // their captures go here, on the stopping thread
  // From the worker itself (a job's hand-over ending its owner): nothing to wait for.
  if (worker_.is_current()) return false;
  bool joined = false;
  bool handed = false;
  {
    std::unique_lock lock(state_->mutex);
    handed = state_->handed_over.wait_until(lock, deadline, [&] { return !state_->handing_over; });
  }
  if (handed) {
    const std::chrono::duration<double> left = deadline - std::chrono::steady_clock::now();
    joined = worker_.join_for(std::max(left.count(), 0.0));
  }
  if (!joined) spdlog::warn("{}tâche toujours en cours à l'arrêt : laissée finir seule", state_->log_prefix);
  return joined;
}

void JobQueue::run(const std::shared_ptr<State>& state) {
  Run run(*state);
  for (;;) {
    Job job;
    {
      std::unique_lock lock(state->mutex);
      state->wake.wait(lock, [&] { return state->stopping || !state->jobs.empty(); });
      if (state->stopping) return;
      job = std::move(state->jobs.front());
      state->jobs.pop_front();
    }
    try {
      job(run);
    } catch (const std::exception& e) {
      spdlog::error("{}tâche : exception non gérée : {}", state->log_prefix, e.what());
    } catch (...) {
      spdlog::error("{}tâche : exception non gérée", state->log_prefix);
    }
  }
}

}  // namespace tvx
