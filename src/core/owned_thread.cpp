#include "core/owned_thread.h"

#include <exception>

#include "core/logging.h"

namespace tvx {

// One thread of the group. The group's mutex guards every field but `thread`, which
// only the group touches (set under the lock, joined or detached once out of the list).
struct ThreadGroup::Worker {
  enum class State { IDLE, BUSY, ENDED };
  std::thread thread;
  std::thread::id id;
  State state = State::IDLE;
  bool listed = false;  // in the group's lists (a thread made by the keeper is not, at first)
  bool retired = false;  // made by the keeper but not needed after all: ends at once
  std::condition_variable wake;               // a job was handed over, or the group closed
  std::function<void(std::stop_token)> job;   // handed over, not yet taken
  std::string name;                           // of the job handed over
  std::stop_source stop;                      // of the job running or next; fresh for each job
};

struct ThreadGroup::Shared {
  Shared(std::string prefix, std::size_t warm, std::string name)
      : log_prefix(std::move(prefix)), thread_name(std::move(name)), keep(warm) {}
  const std::string log_prefix;
  const std::string thread_name;
  const std::size_t keep;  // idle threads that never time out
  std::mutex mutex;        // guards what follows and the workers' fields
  std::condition_variable changed;  // a job or a thread ended
  std::vector<std::shared_ptr<Worker>> workers;  // not yet joined nor detached
  std::vector<std::shared_ptr<Worker>> idle;     // the last to go idle at the back
  std::size_t ended = 0;                         // of `workers`
  bool closed = false;
  // The keeper (warm groups only) makes the idle threads missing and joins those that
  // ended, so that start() does neither.
  std::thread keeper;
  bool keeper_running = false;
  std::condition_variable keeper_wake;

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
    w->listed = true;
    workers.push_back(w);
    if (w->state == Worker::State::IDLE) idle.push_back(w);
  }

  // Closes the group, asks nothing yet: the stop sources of the jobs running go into
  // `stops`, to be asked outside the lock; the keeper goes into `to_join`.
  void close(std::vector<std::stop_source>& stops, std::vector<std::thread>& to_join) {
    closed = true;
    for (const auto& w : workers) {
      if (w->state == Worker::State::BUSY) stops.push_back(w->stop);
      w->wake.notify_one();
    }
    keeper_wake.notify_one();
    if (keeper.joinable()) to_join.push_back(std::move(keeper));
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
  name_this_thread(s->thread_name);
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
      s->idle.push_back(w);
      continue;
    }
    if (s->closed) break;
    const bool woken = w->wake.wait_for(lock, std::chrono::duration<double>(IDLE_TIMEOUT_S),
                                        [&] { return w->job != nullptr || s->closed || w->retired; });
    if (w->retired) break;
    if (!woken && w->listed && s->idle.size() > s->keep) break;
  }
  std::erase(s->idle, w);
  w->state = Worker::State::ENDED;
  ++s->ended;
  s->changed.notify_all();
  if (s->keeper_running) s->keeper_wake.notify_one();
}

void ThreadGroup::run_keeper(std::shared_ptr<Shared> s) {
  std::string stem = s->thread_name.substr(0, THREAD_NAME_MAX - 5);
  while (!stem.empty() && stem.back() == '-') stem.pop_back();
  name_this_thread(stem + "-keep");
  std::unique_lock lock(s->mutex);
  while (!s->closed) {
    if (s->ended == 0 && s->idle.size() >= s->keep) {
      s->keeper_wake.wait(lock);
      continue;
    }
    std::vector<std::shared_ptr<Worker>> ended = s->take_ended();
    const std::size_t missing = s->keep > s->idle.size() ? s->keep - s->idle.size() : 0;
    lock.unlock();
    for (auto& w : ended) w->thread.join();  // past their last step already
    ended.clear();
    std::vector<std::pair<std::shared_ptr<Worker>, std::thread>> made;
    bool failed = false;
    try {
      for (std::size_t i = 0; i < missing; ++i) {
        auto w = std::make_shared<Worker>();
        std::thread thread(&ThreadGroup::run_worker, s, w);
        made.emplace_back(std::move(w), std::move(thread));
      }
    } catch (const std::exception& e) {
      spdlog::error("{}threads en attente non créés : {}", s->log_prefix, e.what());
      failed = true;
    }
    lock.lock();
    std::vector<std::thread> late;  // made as the group closed, or no longer missing: they end at once
    for (auto& [w, thread] : made) {
      if (s->closed || s->idle.size() >= s->keep) {
        w->retired = true;
        w->wake.notify_one();
        late.push_back(std::move(thread));
        continue;
      }
      w->id = thread.get_id();
      w->thread = std::move(thread);
      w->listed = true;
      s->workers.push_back(w);
      s->idle.push_back(w);
    }
    if (!late.empty()) {
      lock.unlock();
      for (auto& thread : late) thread.join();
      lock.lock();
    }
    if (failed) break;  // start() makes the threads it needs from now on
  }
  s->keeper_running = false;
}

ThreadGroup::ThreadGroup(std::string log_prefix, std::size_t warm, std::string thread_name)
    : shared_(std::make_shared<Shared>(std::move(log_prefix), warm, std::move(thread_name))) {
  std::lock_guard lock(shared_->mutex);
  for (std::size_t i = 0; i < warm; ++i) shared_->spawn(shared_, {}, {});
  if (warm > 0) {
    shared_->keeper = std::thread(&ThreadGroup::run_keeper, shared_);
    shared_->keeper_running = true;
  }
}

ThreadGroup::~ThreadGroup() {
  std::vector<std::stop_source> stops;
  std::vector<std::thread> to_join;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->close(stops, to_join);
    for (const auto& w : shared_->workers) {
      if (w->state == Worker::State::BUSY) {
        w->thread.detach();  // it holds what it uses
      } else {
        to_join.push_back(std::move(w->thread));
      }
    }
    shared_->workers.clear();
  }
  for (auto& stop : stops) stop.request_stop();
  for (auto& thread : to_join) thread.join();  // idle, ended or the keeper: gone at once
}

bool ThreadGroup::start(std::string name, std::function<void(std::stop_token)> body) {
  std::vector<std::shared_ptr<Worker>> ended;
  std::shared_ptr<Worker> woken;
  bool refill = false;
  {
    std::lock_guard lock(shared_->mutex);
    if (shared_->closed) return false;
    if (!shared_->keeper_running) ended = shared_->take_ended();
    if (shared_->idle.empty()) {
      shared_->spawn(shared_, std::move(name), std::move(body));
    } else {
      woken = std::move(shared_->idle.back());
      shared_->idle.pop_back();
      woken->name = std::move(name);
      woken->job = std::move(body);
      woken->state = Worker::State::BUSY;
    }
    refill = shared_->keeper_running && shared_->idle.size() < shared_->keep;
  }
  // Woken once the lock is free, so that they do not wait for it at once.
  if (woken) woken->wake.notify_one();
  if (refill) shared_->keeper_wake.notify_one();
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
  std::vector<std::thread> to_join;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->close(stops, to_join);
  }
  // Outside the lock: a job's stop callback may call into the group.
  for (auto& stop : stops) stop.request_stop();
  std::size_t left = 0;
  {
    std::unique_lock lock(shared_->mutex);
    shared_->changed.wait_until(lock, deadline, [this] { return !shared_->busy_elsewhere(); });
    for (const auto& w : shared_->workers) {
      if (w->state == Worker::State::BUSY) {
        w->thread.detach();  // it holds what it uses
        ++left;
      } else {
        to_join.push_back(std::move(w->thread));
      }
    }
    shared_->workers.clear();
  }
  for (auto& thread : to_join) thread.join();  // idle, ended or the keeper: gone at once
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
