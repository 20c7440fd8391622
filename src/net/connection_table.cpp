#include "net/connection_table.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <tuple>

#include "net/http_message.h"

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

void ConnectionTable::make_room() {
  auto chosen = entries_.end();
  std::tuple<int, bool, std::uint64_t> chosen_key{};
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    const Entry& e = it->second;
    // Refused, a vouched client is done with its place too.
    if (e.standing == Standing::Vouched && e.stage != Stage::Refused) continue;
    int order = 0;
    bool waiting = false;
    if (e.stage != Stage::Refused && e.standing != Standing::Stranger) {
      if (e.stage == Stage::Answering) continue;
      const std::string unread = unread_bytes(it->first);
      const std::string seen = e.seen + unread;
      if (const std::size_t end = head_end(seen, bare_lf_); end != std::string::npos) {
        // A first head whole but unread counts as read; a kept one's next head is the
        // same client's as the head it was kept after.
        if (e.stage != Stage::Head || judged(std::string_view(seen).substr(0, end)) != Standing::Stranger) continue;
      } else {
        order = e.stage == Stage::Head ? 1 : 2;
        waiting = !unread.empty();
      }
    }
    const std::tuple<int, bool, std::uint64_t> key{order, waiting, e.rank};
    if (chosen == entries_.end() || key < chosen_key) {
      chosen = it;
      chosen_key = key;
    }
  }
  if (chosen == entries_.end()) return;
  // Under the lock its socket is surely still open; its thread wakes and closes it.
  ::shutdown(chosen->first, SHUT_RDWR);
  entries_.erase(chosen);
}

bool ConnectionTable::admit(int fd) {
  std::lock_guard lock(mutex_);
  if (entries_.size() >= static_cast<std::size_t>(capacity_)) make_room();
  if (entries_.size() >= static_cast<std::size_t>(capacity_)) return false;
  entries_[fd] = Entry{++admitted_, Stage::Head, {}};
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
  if (const std::size_t end = head_end(head, bare_lf_); end != std::string::npos) {
    e.stage = Stage::Answering;
    e.seen.clear();
    if (e.standing != Standing::Vouched) e.standing = judged(std::string_view(head).substr(0, end));
    return Read::Whole;
  }
  // A kept connection's next head is judged once read; only a first one is kept whole.
  e.seen = e.standing == Standing::Unjudged && judge_ ? head : tail_of(head);
  return Read::Some;
}

void ConnectionTable::set_stage(int fd, Stage stage, std::string_view pending) {
  std::lock_guard lock(mutex_);
  const auto it = entries_.find(fd);
  if (it == entries_.end()) return;
  it->second.stage = stage;
  it->second.seen = stage == Stage::Kept ? tail_of(pending) : std::string();
}

void ConnectionTable::release(int fd) {
  {
    std::lock_guard lock(mutex_);
    entries_.erase(fd);
  }
  ::close(fd);
}

int ConnectionTable::size() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(entries_.size());
}

}  // namespace tvx::net
