// A one-shot answer the host's network side asks of the GUI thread (an access level,
// a snapshot of the show): created and awaited by the network worker, completed once
// (on the GUI thread, or on the thread that built the snapshot). The completion reaches the worker by a queued call, so the worker
// reads the value on its own thread; a completion after the worker stopped waiting
// (time-out, closed connection, stop) is ignored.
//
// Threads: complete() on any thread (the GUI thread in practice); arm() and cancel()
// on the network thread, which owns the receiver.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "core/models/json_values.h"

namespace tvx {

class CoworkResultSlot {
 public:
  enum class State { Pending, Completed, Cancelled };

  State state() const noexcept { return state_.load(std::memory_order_acquire); }

  // Any thread. Hands `value` to the waiting worker; false (and nothing happens)
  // when the slot was completed or cancelled before. A snapshot slot takes the
  // value's "routing" apart from the rest, as complete_snapshot does.
  bool complete(Json value) {
    std::lock_guard lock(mutex_);
    if (!take_completion()) return false;
    if (deliver_snapshot_) {
      Json routing;
      if (value.is_object()) {
        if (auto it = value.find("routing"); it != value.end()) {
          routing = std::move(*it);
          value.erase("routing");
        }
      }
      post_snapshot(std::make_shared<const Json>(std::move(value)), std::move(routing));
      return true;
    }
    // Posted under the lock: cancel() takes it too, so the receiver cannot be
    // forgotten (and later deleted) between the test and the post.
    QMetaObject::invokeMethod(
        receiver_, [deliver = deliver_, value = std::move(value)]() mutable { deliver(std::move(value)); },
        Qt::QueuedConnection);
    return true;
  }

  // Any thread: the answer to a snapshot request, the document shared rather than
  // copied (one built per revision serves every connection), with the routing. A slot
  // armed with arm() gets them as one value.
  bool complete_snapshot(std::shared_ptr<const Json> document, Json routing) {
    std::lock_guard lock(mutex_);
    if (!document || !take_completion()) return false;
    if (deliver_snapshot_) {
      post_snapshot(std::move(document), std::move(routing));
      return true;
    }
    Json value = *document;
    if (value.is_object()) value["routing"] = std::move(routing);
    QMetaObject::invokeMethod(
        receiver_, [deliver = deliver_, value = std::move(value)]() mutable { deliver(std::move(value)); },
        Qt::QueuedConnection);
    return true;
  }

  // Network thread, before the slot is handed out: `deliver` runs on `receiver`'s
  // thread with the value.
  void arm(QObject* receiver, std::function<void(Json)> deliver) {
    std::lock_guard lock(mutex_);
    receiver_ = receiver;
    deliver_ = std::move(deliver);
  }
  // The same for a snapshot request: `deliver` gets the shared document and the
  // routing.
  void arm_snapshot(QObject* receiver, std::function<void(std::shared_ptr<const Json>, Json)> deliver) {
    std::lock_guard lock(mutex_);
    receiver_ = receiver;
    deliver_snapshot_ = std::move(deliver);
  }

  // Network thread: the wait is over; a completion from now on is ignored. A value
  // already posted is dropped by the receiver, which checks was_cancelled().
  void cancel() {
    std::lock_guard lock(mutex_);
    State expected = State::Pending;
    state_.compare_exchange_strong(expected, State::Cancelled, std::memory_order_acq_rel);
    receiver_ = nullptr;
    cancelled_ = true;
  }
  // Network thread: whether the worker gave up waiting (checked when a posted value
  // arrives after a time-out that raced with the completion).
  bool was_cancelled() const {
    std::lock_guard lock(mutex_);
    return cancelled_;
  }

 private:
  // Under the lock.
  bool take_completion() {
    State expected = State::Pending;
    return receiver_ && state_.compare_exchange_strong(expected, State::Completed, std::memory_order_acq_rel);
  }
  void post_snapshot(std::shared_ptr<const Json> document, Json routing) {
    QMetaObject::invokeMethod(
        receiver_,
        [deliver = deliver_snapshot_, document = std::move(document), routing = std::move(routing)]() mutable {
          deliver(std::move(document), std::move(routing));
        },
        Qt::QueuedConnection);
  }

  std::atomic<State> state_{State::Pending};
  mutable std::mutex mutex_;
  QObject* receiver_ = nullptr;
  std::function<void(Json)> deliver_;
  std::function<void(std::shared_ptr<const Json>, Json)> deliver_snapshot_;
  bool cancelled_ = false;
};

using CoworkResultSlotPtr = std::shared_ptr<CoworkResultSlot>;

}  // namespace tvx

Q_DECLARE_METATYPE(tvx::CoworkResultSlotPtr)
