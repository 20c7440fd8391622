#include "playback/threads.h"

#include <chrono>

namespace tvx {

void Evenement::poser() {
  {
    std::lock_guard verrou(mutex_);
    pose_ = true;
  }
  cond_.notify_all();
}

bool Evenement::est_pose() const {
  std::lock_guard verrou(mutex_);
  return pose_;
}

bool Evenement::attendre_pour(double secondes) {
  std::unique_lock verrou(mutex_);
  if (secondes > 0.0) cond_.wait_for(verrou, std::chrono::duration<double>(secondes), [this] { return pose_; });
  return pose_;
}

}  // namespace tvx
