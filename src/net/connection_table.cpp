#include "net/connection_table.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "net/http_message.h"
#include "net/room_rule.h"

namespace tvx::net {
namespace {

// The bytes come on `fd` that nobody has read yet (16 KiB at most, a head's cap), left there.
std::string unread_bytes(int fd) {
  char buf[16384];
  const ssize_t n = ::recv(fd, buf, sizeof buf, MSG_PEEK | MSG_DONTWAIT);
  return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

// Enough of a head's last bytes to see its end when the rest comes.
constexpr std::size_t TAIL = 3;

std::string tail_of(std::string_view bytes) {
  return std::string(bytes.substr(bytes.size() > TAIL ? bytes.size() - TAIL : 0));
}

}  // namespace

ConnectionTable::Standing ConnectionTable::judged(std::string_view head) const {
  if (!judge_) return Standing::Unjudged;
  return judge_(head) ? Standing::Vouched : Standing::Stranger;
}

int ConnectionTable::placed() const {
  int n = 0;
  for (const auto& [fd, e] : entries_) {
    n += !e.refusing && e.standing != Standing::Stranger && (e.stage == Stage::Answering || e.stage == Stage::Kept);
  }
  return n;
}

int ConnectionTable::counted() const { return static_cast<int>(entries_.size()) - refusing_; }

bool ConnectionTable::make_room(bool places_only) {
  std::vector<RoomCandidate> candidates;
  std::vector<int> fds;
  for (const auto& [fd, e] : entries_) {
    if (e.refusing) continue;
    RoomCandidate c;
    c.since = e.since;
    c.rank = e.rank;
    if (places_only) {
      // Only an idle kept connection frees a place; a vouched one keeps it.
      if (e.stage != Stage::Kept || e.standing == Standing::Vouched) continue;
      if (head_end(e.seen + unread_bytes(fd), bare_lf_) != std::string::npos) continue;
      c.waiting = false;
    } else if (e.stage == Stage::Refused) {
      // Refused, a vouched client is done with its place too.
      c.spent = true;
    } else if (e.standing == Standing::Vouched || e.awaiting) {
      continue;
    } else if (e.stage == Stage::Answering) {
      if (e.standing != Standing::Stranger) continue;
      c.spent = true;
    } else {
      const std::string unread = unread_bytes(fd);
      const std::string seen = e.seen + unread;
      if (const std::size_t end = head_end(seen, bare_lf_); end != std::string::npos) {
        // A first head whole but unread counts as read; a kept one's next head is the
        // same client's as the head it was kept after.
        if (e.stage != Stage::Head || judged(std::string_view(seen).substr(0, end)) != Standing::Stranger) continue;
        c.spent = true;
      } else {
        c.waiting = e.stage == Stage::Head;
        c.bytes = e.bytes + unread.size();
      }
    }
    candidates.push_back(c);
    fds.push_back(fd);
  }
  // A place goes to the idle kept connection quiet the longest, however short its quiet.
  const auto now = Clock::now();
  const std::optional<std::size_t> chosen =
      places_only ? quiet_longest(candidates, std::chrono::milliseconds(0), now) : choose_room(candidates, grace_, now);
  if (!chosen) return false;
  // Under the lock its socket is surely still open; its thread wakes and closes it.
  const int fd = fds[*chosen];
  ::shutdown(fd, SHUT_RDWR);
  entries_.erase(fd);
  return true;
}

bool ConnectionTable::admit(int fd) {
  std::lock_guard lock(mutex_);
  if (counted() >= places_ + waiting_ && !make_room(false)) return false;
  entries_[fd] = Entry{++admitted_, Stage::Head, {}, Standing::Unjudged, Clock::now(), 0, false};
  return true;
}

bool ConnectionTable::admit_refused(int fd) {
  std::lock_guard lock(mutex_);
  if (refusing_ >= places_) return false;
  ++refusing_;
  entries_[fd] = Entry{++admitted_, Stage::Refused, {}, Standing::Unjudged, Clock::now(), 0, true};
  return true;
}

ConnectionTable::Read ConnectionTable::read_head(int fd, std::string& head) {
  std::lock_guard lock(mutex_);
  const auto it = entries_.find(fd);
  if (it == entries_.end()) return Read::Closed;
  char buf[16384];
  const ssize_t n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
  if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return Read::Again;
  if (n <= 0) return Read::Closed;
  head.append(buf, static_cast<std::size_t>(n));
  Entry& e = it->second;
  const std::size_t end = head_end(head, bare_lf_);
  if (e.refusing) return end == std::string::npos ? Read::Some : Read::Whole;
  if (e.stage == Stage::Head) e.bytes += static_cast<std::size_t>(n);
  if (end != std::string::npos) {
    const bool had_place = e.stage == Stage::Kept;
    if (e.standing != Standing::Vouched) e.standing = judged(std::string_view(head).substr(0, end));
    // A first head that will be answered needs a place: an idle kept connection may
    // give up its own, else this one is told to come back.
    if (!had_place && e.standing != Standing::Stranger && placed() >= places_ && !make_room(true)) {
      e.awaiting = true;
      e.seen.clear();
      return Read::Full;
    }
    e.stage = Stage::Answering;
    e.seen.clear();
    return Read::Whole;
  }
  // A kept connection's next head is judged once read; only a first one is kept whole.
  e.seen = e.standing == Standing::Unjudged && judge_ ? head : tail_of(head);
  return Read::Some;
}

bool ConnectionTable::await_place(int fd, Clock::time_point until, const std::function<bool()>& stopped) {
  constexpr auto tick = std::chrono::milliseconds(50);
  std::unique_lock lock(mutex_);
  while (true) {
    const auto it = entries_.find(fd);
    if (it == entries_.end()) return false;
    Entry& e = it->second;
    if (placed() < places_ || make_room(true)) {
      e.awaiting = false;
      e.stage = Stage::Answering;
      return true;
    }
    const auto now = Clock::now();
    if (now >= until || stopped()) {
      e.awaiting = false;
      e.stage = Stage::Refused;
      return false;
    }
    freed_.wait_until(lock, std::min(until, now + tick));
  }
}

void ConnectionTable::set_stage(int fd, Stage stage, std::string_view pending) {
  {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(fd);
    if (it == entries_.end()) return;
    it->second.stage = stage;
    it->second.seen = stage == Stage::Kept ? tail_of(pending) : std::string();
    if (stage == Stage::Kept) it->second.since = Clock::now();
  }
  // Refused or kept, it may have freed a place, or become one to close for another.
  if (stage == Stage::Refused || stage == Stage::Kept) freed_.notify_all();
}

void ConnectionTable::release(int fd) {
  {
    std::lock_guard lock(mutex_);
    if (const auto it = entries_.find(fd); it != entries_.end()) {
      refusing_ -= it->second.refusing;
      entries_.erase(it);
    }
  }
  freed_.notify_all();
  ::close(fd);
}

int ConnectionTable::size() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(entries_.size());
}

}  // namespace tvx::net
