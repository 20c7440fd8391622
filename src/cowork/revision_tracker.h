// A client's view of the host's revisions: which operation may be replayed next, when
// one went missing (ask the host once for a fresh snapshot), and when operations are
// ignored until that snapshot comes.
//
// Threads: a plain value; the client's network thread owns it.
#pragma once

#include <cstdint>

namespace tvx {

class RevisionTracker {
 public:
  enum class Verdict {
    Replay,  // the next revision: pass it on
    Resync,  // a gap: send one "resync" and drop it
    Ignore,  // no snapshot yet, or a resync under way: drop it silently
  };

  // A new connection: nothing is known until its snapshot.
  void reset() noexcept {
    expected_ = -1;
    resync_sent_ = false;
  }
  // The replica now holds revision `revision`; the next operation must be its successor.
  void on_snapshot(std::int64_t revision) noexcept {
    expected_ = revision;
    resync_sent_ = false;
  }
  // A snapshot that could not be read: the replica keeps its state, and another
  // snapshot is needed before any operation.
  void on_unreadable_snapshot() noexcept {
    expected_ = -1;
    resync_sent_ = true;
  }
  Verdict on_op(std::int64_t revision) noexcept;

  // The revision the replica holds, -1 while a snapshot is awaited.
  std::int64_t expected() const noexcept { return expected_; }
  bool waiting_for_snapshot() const noexcept { return expected_ < 0; }
  bool resync_sent() const noexcept { return resync_sent_; }

 private:
  std::int64_t expected_ = -1;
  bool resync_sent_ = false;
};

}  // namespace tvx
