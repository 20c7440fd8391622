#include "core/owned_thread.h"

#include <exception>

#include "core/logging.h"

namespace tvx {

// One thread of the group. The group's mutex guards every field but `thread`, which
// only the group touches (made under the lock, joined or detached once out of the list).
struct ThreadGroup::Worker {
  enum class State { IDLE, BUSY, ENDED };
  std::thread thread;
  std::thread::id id;
  State state = State::IDLE;
  std::condition_variable wake;               // a job was handed over, or the group closed
  std::function<void(std::stop_token)> job;   // handed over, not yet taken
  std::string name;                           // of the job handed over
  std::stop_source stop;                      // of the job running or next; fresh for each job
};

struct ThreadGroup::Shared {
  explicit Shared(std::string prefix, std::size_t warm) : log_prefix(std::move(prefix)), keep(warm) {}
  const std::string log_prefix;
  const std::size_t keep;  // idle threads that never time out
  std::mutex mutex;        // guards what follows and the workers' fields
  std::condition_variable changed;  // a job or a thread ended
  std::vector<std::shared_ptr<Worker>> workers;  // not yet joined nor detached
  std::vector<Worker*> idle;                     // the last to go idle at the back
  std::size_t ended = 0;                         // of `workers`
  bool closed = false;

  std::size_t max_idle() const { return std::max(MAX_IDLE, keep); }

  // Those of `workers` that ended, taken out to be joined outside the lock.
  std::vector<std::shared_ptr<Worker>> take_ended() {
    std::vector<std::shared_ptr<Worker>> taken;
    if (ended == 0) return taken;
    std::erase_if(workers, [&](const std::shared_ptr<Worker>& w) {
      if (w->state != Worker::State::ENDED) return false;
      taken.push_back(w);
      return true;
    });
    ended = 0;
    return taken;
  }

  // A job is running on a thread other than the caller's.
  bool busy_elsewhere() const {
    const auto self = std::this_thread::get_id();
    for (const auto& w : workers) {
      if (w->state == Worker::State::BUSY && w->id != self) return true;
    }
    return false;
  }

  // A new thread, handed `job` (idle when empty).
  void spawn(std::shared_ptr<Shared> self, std::string name, std::function<void(std::stop_token)> job) {
    auto w = std::make_shared<Worker>();
    w->name = std::move(name);
    w->job = std::move(job);
    w->state = w->job ? Worker::State::BUSY : Worker::State::IDLE;
    workers.reserve(workers.size() + 1);
    w->thread = std::thread(&ThreadGroup::run_worker, std::move(self), w);
    w->id = w->thread.get_id();
    workers.push_back(w);
    if (w->state == Worker::State::IDLE) idle.push_back(w.get());
  }
};

namespace {

void run_job(const std::string& prefix, const std::string& name, std::function<void(std::stop_token)>& job,
             std::stop_token stop) {
  try {
    job(std::move(stop));
  } catch (const std::exception& e) {
    spdlog::error("{}fil {} : exception non gérée : {}", prefix, name, e.what());
  } catch (...) {
    spdlog::error("{}fil {} : exception non gérée", prefix, name);
  }
}

}  // namespace

void ThreadGroup::run_worker(std::shared_ptr<Shared> s, std::shared_ptr<Worker> w) {
  std::unique_lock lock(s->mutex);
  for (;;) {
    if (w->job) {
      std::function<void(std::stop_token)> job = std::move(w->job);
      w->job = nullptr;
      const std::string name = std::move(w->name);
      std::stop_token stop = w->stop.get_token();
      lock.unlock();
      // The job sees neither the group nor its owner: only what it captured. Its
      // captures go here, before it counts as ended (this may end the group's owner).
      run_job(s->log_prefix, name, job, std::move(stop));
      job = nullptr;
      std::stop_source next;  // made here, not by the thread that starts the next job
      lock.lock();
      w->stop = std::move(next);
      s->changed.notify_all();
      if (s->closed || s->idle.size() >= s->max_idle()) break;
      w->state = Worker::State::IDLE;
      s->idle.push_back(w.get());
      continue;
    }
    if (s->closed) break;
    const bool woken = w->wake.wait_for(lock, std::chrono::duration<double>(IDLE_TIMEOUT_S),
                                        [&] { return w->job != nullptr || s->closed; });
    if (!woken && s->idle.size() > s->keep) break;
  }
  std::erase(s->idle, w.get());
  w->state = Worker::State::ENDED;
  ++s->ended;
  s->changed.notify_all();
}

ThreadGroup::ThreadGroup(std::string log_prefix, std::size_t warm)
    : shared_(std::make_shared<Shared>(std::move(log_prefix), warm)) {
  std::lock_guard lock(shared_->mutex);
  for (std::size_t i = 0; i < warm; ++i) shared_->spawn(shared_, {}, {});
}

ThreadGroup::~ThreadGroup() {
  std::vector<std::stop_source> stops;
  std::vector<std::shared_ptr<Worker>> to_join;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->closed = true;
    for (const auto& w : shared_->workers) {
      if (w->state == Worker::State::BUSY) {
        stops.push_back(w->stop);
        w->thread.detach();  // it holds what it uses
      } else {
        w->wake.notify_one();
        to_join.push_back(w);
      }
    }
    shared_->workers.clear();
  }
  for (auto& stop : stops) stop.request_stop();
  for (auto& w : to_join) w->thread.join();  // idle or ended: gone at once
}

bool ThreadGroup::start(std::string name, std::function<void(std::stop_token)> body) {
  std::vector<std::shared_ptr<Worker>> ended;
  {
    std::lock_guard lock(shared_->mutex);
    if (shared_->closed) return false;
    ended = shared_->take_ended();
    if (shared_->idle.empty()) {
      shared_->spawn(shared_, std::move(name), std::move(body));
    } else {
      Worker* w = shared_->idle.back();
      shared_->idle.pop_back();
      w->name = std::move(name);
      w->job = std::move(body);
      w->state = Worker::State::BUSY;
      w->wake.notify_one();
    }
  }
  for (auto& w : ended) w->thread.join();  // past their last step already
  return true;
}

void ThreadGroup::join_all() {
  std::vector<std::shared_ptr<Worker>> ended;
  {
    std::unique_lock lock(shared_->mutex);
    shared_->changed.wait(lock, [this] { return !shared_->busy_elsewhere(); });
    ended = shared_->take_ended();
  }
  for (auto& w : ended) w->thread.join();
}

std::size_t ThreadGroup::stop_and_join(double bound_s) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(std::max(bound_s, 0.0));
  std::vector<std::stop_source> stops;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->closed = true;
    for (const auto& w : shared_->workers) {
      if (w->state == Worker::State::BUSY) stops.push_back(w->stop);
      w->wake.notify_one();
    }
  }
  // Outside the lock: a job's stop callback may call into the group.
  for (auto& stop : stops) stop.request_stop();
  std::vector<std::shared_ptr<Worker>> to_join;
  std::size_t left = 0;
  {
    std::unique_lock lock(shared_->mutex);
    shared_->changed.wait_until(lock, deadline, [this] { return !shared_->busy_elsewhere(); });
    for (const auto& w : shared_->workers) {
      if (w->state == Worker::State::BUSY) {
        w->thread.detach();  // it holds what it uses
        ++left;
      } else {
        to_join.push_back(w);
      }
    }
    shared_->workers.clear();
  }
  for (auto& w : to_join) w->thread.join();  // idle or ended: gone at once
  return left;
}

std::size_t ThreadGroup::size() const {
  std::lock_guard lock(shared_->mutex);
  return static_cast<std::size_t>(std::count_if(shared_->workers.begin(), shared_->workers.end(),
                                                [](const auto& w) { return w->state == Worker::State::BUSY; }));
}

std::size_t ThreadGroup::idle() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->idle.size();
}

}  // namespace tvx
