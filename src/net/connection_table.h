// The connections an HTTP server has admitted, a bounded number of them, and what
// each one is doing. A newcomer to a full table takes the place of one that has not
// sent a whole head, or whose whole head the service does not vouch for, so that
// clients that drip heads, never end them, or send whole requests without what a real
// client carries, cannot lock a real client out.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace tvx::net {

// Threads: admit on the server's accept thread; read_head, set_stage and release on
// the connection's own thread; size on any thread. One mutex, never held across a wait.
class ConnectionTable {
 public:
  enum class Stage {
    Head,       // reading the head of its first request
    Answering,  // its head is whole: never closed to make room
    Kept,       // served once, waiting for the head of its next request
    Refused,    // its refusal sent: what it still sends is dropped
  };
  enum class Read {
    Some,    // bytes added, the head not yet whole
    Whole,   // the head's end came: the connection is answering
    Again,   // nothing to read after all
    Closed,  // the peer's end, a failure, or the connection made room for another
  };

  // Whether a whole head (its bytes up to its empty line) is a real client's. None: no
  // head is judged, and a whole head keeps its place while it is answered.
  using Judge = std::function<bool(std::string_view head)>;

  ConnectionTable(int capacity, bool bare_lf, Judge judge = {})
      : capacity_(capacity), bare_lf_(bare_lf), judge_(std::move(judge)) {}

  // Admits `fd`. A full table first closes (shuts down; its thread closes it) the
  // connection that matters least: a refused one or one whose whole head the judge
  // turned down, else the oldest stranger still in its head, else the oldest kept one;
  // one with bytes unread goes after those without, and one whose head's end has come
  // unread is judged as if read (as good as answering without a judge). A connection
  // the judge vouched for is never closed. False when no connection may make room.
  bool admit(int fd);
  // Reads, without waiting, what has come on `fd` at the end of `head`. Under the
  // table's lock, so that making room sees a head's end either unread or marked read.
  Read read_head(int fd, std::string& head);
  // The connection's new stage. For Kept, `pending` is what it has already sent of
  // its next head.
  void set_stage(int fd, Stage stage, std::string_view pending = {});
  // Out of the table, then closed: a number this close frees for another connection is
  // never shut down in its place.
  void release(int fd);
  int size() const;

 private:
  enum class Standing { Unjudged, Vouched, Stranger };
  struct Entry {
    std::uint64_t rank = 0;  // order of admission
    Stage stage = Stage::Head;
    // The unfinished head read so far: all of a first one (for the judge), the last
    // bytes of a kept connection's next one.
    std::string seen;
    Standing standing = Standing::Unjudged;  // a vouched connection stays vouched
  };
  void make_room();
  Standing judged(std::string_view head) const;

  const int capacity_;
  const bool bare_lf_;
  const Judge judge_;
  mutable std::mutex mutex_;
  std::map<int, Entry> entries_;
  std::uint64_t admitted_ = 0;
};

}  // namespace tvx::net
