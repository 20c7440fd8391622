#include "session/show_writer.h"

#include <utility>

namespace tvx {

ShowWriter::ShowWriter(std::function<void()> written) : written_(std::move(written)) {}

ShowWriter::~ShowWriter() {
  wait_idle();
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  wake_.notify_all();
  // A write under way holds the show's file: joined however long it takes.
  if (thread_) {
    while (!thread_->join_for(1.0)) {
    }
  }
}

std::uint64_t ShowWriter::post(Write write) {
  std::uint64_t serial = 0;
  {
    std::lock_guard lock(mutex_);
    serial = ++next_serial_;
    queue_.emplace_back(serial, std::move(write));
    if (!thread_) thread_.emplace("tvx-show-write", [this] { run(); });
  }
  wake_.notify_one();
  return serial;
}

bool ShowWriter::busy() const {
  std::lock_guard lock(mutex_);
  return writing_ || !queue_.empty();
}

void ShowWriter::wait_idle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !writing_ && queue_.empty(); });
}

std::vector<ShowWriter::Outcome> ShowWriter::take_outcomes() {
  std::lock_guard lock(mutex_);
  return std::exchange(outcomes_, {});
}

void ShowWriter::run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return ending_ || !queue_.empty(); });
    if (queue_.empty()) return;  // ending, nothing left
    auto [serial, write] = std::move(queue_.front());
    queue_.pop_front();
    writing_ = true;
    lock.unlock();
    Outcome outcome{serial, nullptr};
    try {
      write();
    } catch (...) {
      outcome.failure = std::current_exception();
    }
    // What the write held (the show's pieces, its text) goes here, not on the GUI thread.
    write = nullptr;
    lock.lock();
    outcomes_.push_back(std::move(outcome));
    lock.unlock();
    if (written_) written_();
    lock.lock();
    writing_ = false;
    idle_.notify_all();
  }
}

}  // namespace tvx
