// One background worker of an owner: a thread of its own, made at the first job and
// carrying the owner's name, that runs the jobs handed to it one after another in the
// order they came. A stop drops what is queued, raises the flag the job under way is
// given, and joins the worker within a bound; a worker still busy then is left to end
// on its own: it holds the queue's shared state, and its job holds what it uses.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "core/owned_thread.h"

namespace tvx {

class JobQueue {
  struct State;

 public:
  // What a job sees of its queue. Worker thread only, for the job's own run.
  class Run {
   public:
    // Raised as soon as a stop begins: a long job checks it and breaks off.
    const std::atomic<bool>& stop_flag() const;
    bool stopping() const { return stop_flag().load(); }
    // Runs `hand` (the job's result going out) unless the queue is stopping; a stop
    // waits for a hand-over under way, so that none begins once stop() has returned.
    // `hand` may queue jobs, never stops the queue. False when dropped.
    bool hand_over(const std::function<void()>& hand);

   private:
    friend class JobQueue;
    explicit Run(State& state) : state_(state) {}
    State& state_;
  };
  // Runs on the worker thread. An exception out of it is logged with the queue's
  // prefix and the worker goes on with the next job.
  using Job = std::function<void(Run&)>;

  static constexpr double STOP_WAIT_S = 2.0;

  // `log_prefix` begins the queue's log lines ("[Waveform] "); `thread_name` is its
  // worker's (cut to THREAD_NAME_MAX).
  JobQueue(std::string log_prefix, std::string thread_name);
  // Stops within STOP_WAIT_S, unless stopped already.
  ~JobQueue();
  JobQueue(const JobQueue&) = delete;
  JobQueue& operator=(const JobQueue&) = delete;

  // Any thread: queues `job` behind those queued; false (and `job` dropped) once
  // stopping.
  bool post(Job job);
  // Any thread but the worker: refuses later jobs, drops those queued, raises the
  // stop flag, then waits at most `bound_s` for a hand-over and the job under way to
  // end. True when the worker is joined (or never ran); false when it is left to end
  // alone, which is logged. Idempotent.
  bool stop(double bound_s = STOP_WAIT_S);
  bool stopping() const;

 private:
  // The worker thread: holds the shared state, so the queue may go first.
  static void run(const std::shared_ptr<State>& state);

  const std::shared_ptr<State> state_;
  std::mutex stop_mutex_;  // one stop at a time: the join is not shared
  OwnedThread worker_;     // made at the first job, under the state's lock
};

}  // namespace tvx
