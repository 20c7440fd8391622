// Where the show file is written: one thread of the show's takes the writes handed to
// it one after another, in the order they came, so a later save always lands after an
// earlier one and none is dropped. The GUI thread hands over a write (whose pieces it
// has taken already) and hears of its end; it waits only when it asks to.
//
// Threads: post, busy, wait_idle and take_outcomes from any thread but the writer's
// (the GUI thread in practice); each write and `written` run on the writer's thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

#include "core/owned_thread.h"

namespace tvx {

class ShowWriter {
 public:
  // Makes the file and writes it; throws to fail.
  using Write = std::function<void()>;
  struct Outcome {
    std::uint64_t serial = 0;
    std::exception_ptr failure;  // null: written
  };

  // `written` runs on the writer's thread after each write, its outcome kept already.
  explicit ShowWriter(std::function<void()> written);
  // Waits for every write handed over, then ends the thread.
  ~ShowWriter();
  ShowWriter(const ShowWriter&) = delete;
  ShowWriter& operator=(const ShowWriter&) = delete;

  // Queues the write behind the others; its serial, which its outcome carries.
  std::uint64_t post(Write write);
  // A write is queued or under way.
  bool busy() const;
  // Returns once no write is queued or under way.
  void wait_idle();
  // The outcomes kept since the last call, in the order of the writes.
  std::vector<Outcome> take_outcomes();

 private:
  void run();

  std::function<void()> written_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;  // a write queued, or the end
  std::condition_variable idle_;  // a write ended
  std::deque<std::pair<std::uint64_t, Write>> queue_;
  std::vector<Outcome> outcomes_;
  std::uint64_t next_serial_ = 0;
  bool writing_ = false;
  bool ending_ = false;
  std::optional<OwnedThread> thread_;  // made at the first write; last: joined first
};

}  // namespace tvx
