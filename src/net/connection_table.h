// The connections an HTTP server has admitted, and what each one is doing. Two
// bounds: the places of connections whose head is whole (answered, kept), and the
// connections still before their first whole head. A newcomer to a full table takes
// the place of the one that matters least (net/room_rule.h): a refused one or one
// whose whole head the service does not vouch for, then a head slow past its grace,
// then an idle kept one, and a just-connected one last; so that clients that drip
// heads, never send them, or send whole requests without what a real client carries,
// cannot lock a real client out, even when its first write comes late.
#pragma once

#include <chrono>
#include <condition_variable>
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
  using Clock = std::chrono::steady_clock;
  enum class Stage {
    Head,       // reading the head of its first request
    Answering,  // its head is whole: never closed to make room (but for a stranger's)
    Kept,       // served once, waiting for the head of its next request
    Refused,    // its refusal sent: what it still sends is dropped
  };
  enum class Read {
    Some,    // bytes added, the head not yet whole
    Whole,   // the head's end came: the connection is answering
    Again,   // nothing to read after all
    Closed,  // the peer's end, a failure, or the connection made room for another
    Full,    // the head is whole but every place is taken: await_place, or refuse (503)
  };

  // Whether a whole head (its bytes up to its empty line) is a real client's. None: no
  // head is judged, and a whole head keeps its place while it is answered.
  using Judge = std::function<bool(std::string_view head)>;

  // `places`: connections with a whole head at once; `waiting`: connections before
  // theirs; `grace`: how long a newcomer is the last to make room.
  ConnectionTable(int places, int waiting, std::chrono::milliseconds grace, bool bare_lf, Judge judge = {})
      : places_(places), waiting_(waiting), grace_(grace), bare_lf_(bare_lf), judge_(std::move(judge)) {}

  // Admits `fd`. A full table first closes (shuts down; its thread closes it) the
  // connection that matters least, by the room rule; a whole head come unread is
  // judged as if read. A connection the judge vouched for, or one answering without a
  // judge, is never closed. False when none may make room.
  bool admit(int fd);
  // Admits `fd` beyond the bounds, only to read its head and refuse it (503): at most
  // `places` such at once. False when that many are being refused.
  bool admit_refused(int fd);
  // Reads, without waiting, what has come on `fd` at the end of `head`. Under the
  // table's lock, so that making room sees a head's end either unread or marked read.
  Read read_head(int fd, std::string& head);
  // After Full: waits until `until` for a place (one freed, or an idle kept connection
  // closed for it), waking every `tick` to ask `stopped`. True when it has one: it is
  // answering; else it is refused.
  bool await_place(int fd, Clock::time_point until, const std::function<bool()>& stopped);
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
    Clock::time_point since;                 // admitted, or kept
    std::size_t bytes = 0;                   // read of its first head
    bool refusing = false;                   // beyond the bounds, to be refused
    bool awaiting = false;                   // its head whole, waiting for a place
  };
  // Closes the connection that matters least among all (`places_only`: among the idle
  // kept ones, for a head that needs a place); false when none may go.
  bool make_room(bool places_only);
  Standing judged(std::string_view head) const;
  int placed() const;
  int counted() const;

  const int places_;
  const int waiting_;
  const std::chrono::milliseconds grace_;
  const bool bare_lf_;
  const Judge judge_;
  mutable std::mutex mutex_;
  std::condition_variable freed_;  // a place may have been freed
  std::map<int, Entry> entries_;
  std::uint64_t admitted_ = 0;
  int refusing_ = 0;
};

}  // namespace tvx::net
