/*
 * Runs picture decodes on two lane threads and hands each result to the GUI thread. A job is
 * queued by start, taken by its lane's run loop, decoded outside the lock, then passed through
 * call_in_main to PictureJob::land, which calls its waiters. The queues, the running jobs and the
 * stop flag sit in Shared under one mutex. Refused, cancelled and failed jobs are landed too, so
 * their waiters hear of the end.
 */
#include "video/image_text/picture_decoder.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <utility>

#include <spdlog/spdlog.h>

namespace tvx {

namespace {

constexpr double JOIN_BOUND_S = 2.0;

DecodedPicture cancelled_picture() {
  DecodedPicture out;
  out.failure = PictureFailure::CANCELLED;
  return out;
}

}  // namespace

void PictureJob::when_landed(std::function<void(const DecodedPicture&)> fn) {
  if (landed_) {
    fn(result_);
    return;
  }
  waiters_.push_back(std::move(fn));
}

// The first result wins: a later one is ignored, so a waiter runs at most once. landed_ is set
// before the waiters run, so a when_landed called from one of them gets the result at once instead
// of joining a list nobody reads again.
void PictureJob::land(DecodedPicture result) {
  if (landed_) return;
  landed_ = true;
  result_ = std::move(result);
  // A waiter may add another (a decode started again): take them first.
  const auto waiters = std::exchange(waiters_, {});
  for (const auto& fn : waiters) fn(result_);
}

struct PictureDecoder::Shared {
  explicit Shared(CallInMain call) : call_in_main(std::move(call)) {}

  // Any thread: the job's result handed to the GUI thread.
  void land(const std::shared_ptr<PictureJob>& job, DecodedPicture result) {
    call_in_main([job, result = std::move(result)]() mutable { job->land(std::move(result)); });
  }

  // A lane's thread.
  void run(std::size_t lane) {
    for (;;) {
      std::shared_ptr<PictureJob> job;
      {
        std::unique_lock lock(mutex);
        cond.wait(lock, [&] { return stopped || !queues[lane].empty(); });
        if (stopped) return;
        job = std::move(queues[lane].front());
        queues[lane].pop_front();
        // Popped and marked running under one lock, so shutdown finds the job either in the queue
        // or here and can cancel it in both cases.
        running[lane] = job;
      }
      DecodedPicture result;
      // Cancelled while still queued: its file is never opened.
      if (job->cancelled) {
        result = cancelled_picture();
      } else {
        try {
          result = decode_picture(job->key, &job->cancelled);
        } catch (const std::exception& e) {
          // Out of memory, most likely: the cue fails, the show goes on.
          spdlog::warn("[ImageEngine] décodage de {} impossible : {}", job->key.path, e.what());
          result = DecodedPicture{};
          result.failure = PictureFailure::UNREADABLE;
        }
      }
      {
        std::lock_guard lock(mutex);
        running[lane] = nullptr;
      }
      land(job, std::move(result));
    }
  }

  const CallInMain call_in_main;
  std::mutex mutex;
  std::condition_variable cond;
  bool stopped = false;
  std::array<std::deque<std::shared_ptr<PictureJob>>, 2> queues;
  std::array<std::shared_ptr<PictureJob>, 2> running;
};

PictureDecoder::PictureDecoder(CallInMain call_in_main) : shared_(std::make_shared<Shared>(std::move(call_in_main))) {}

PictureDecoder::~PictureDecoder() { shutdown(); }

void PictureDecoder::start(Lane lane, std::shared_ptr<PictureJob> job) {
  if (!job) return;
  const auto index = static_cast<std::size_t>(lane);
  {
    std::lock_guard lock(shared_->mutex);
    if (!shared_->stopped) {
      shared_->queues[index].push_back(job);
      job = nullptr;
    }
  }
  // Still holding the job means the queue refused it after shutdown; an accepted one was nulled
  // above.
  if (job) {
    shared_->land(job, cancelled_picture());
    return;
  }
  {
    std::lock_guard lock(threads_mutex_);
    // A lane's thread runs until the shutdown: it is made at the lane's first job.
    if (!threads_[index].running()) {
      threads_[index] = OwnedThread(lane == Lane::GO ? "tvx-image-go" : "tvx-image-prep",
                                    [shared = shared_, index] { shared->run(index); });
    }
  }
  // Both lanes wait on the same condition: waking just one thread could pick the lane with nothing
  // to do and leave this job waiting.
  shared_->cond.notify_all();
}

void PictureDecoder::shutdown() {
  std::vector<std::shared_ptr<PictureJob>> dropped;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stopped = true;
    for (auto& queue : shared_->queues) {
      for (auto& job : queue) dropped.push_back(std::move(job));
      queue.clear();
    }
    for (const auto& job : shared_->running) {
      if (job) job->cancelled = true;
    }
  }
  shared_->cond.notify_all();
  for (const auto& job : dropped) {
    job->cancelled = true;
    shared_->land(job, cancelled_picture());
  }
  std::lock_guard lock(threads_mutex_);
  for (OwnedThread& thread : threads_) {
    // A lane's thread would wait for its own end here, so it is skipped.
    if (!thread.is_current()) thread.join_for(JOIN_BOUND_S);
  }
}

}  // namespace tvx
