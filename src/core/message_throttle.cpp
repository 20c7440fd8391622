#include "core/message_throttle.h"

#include <chrono>

namespace tvx {

bool MessageThrottle::admit(std::string_view message, double now) {
  std::lock_guard lock(mutex_);
  const std::string key(message);
  if (const auto it = last_.find(key); it != last_.end()) {
    if (now - it->second < period_) return false;
    it->second = now;
    return true;
  }
  if (last_.size() >= MAX_KEPT) {
    std::erase_if(last_, [&](const auto& item) { return now - item.second >= period_; });
    // All still recent: forgetting them costs at most one repeat each.
    if (last_.size() >= MAX_KEPT) last_.clear();
  }
  last_.emplace(key, now);
  return true;
}

bool MessageThrottle::admit(std::string_view message) {
  using namespace std::chrono;
  return admit(message, duration<double>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace tvx
