#include "cowork/revision_tracker.h"

namespace tvx {

RevisionTracker::Verdict RevisionTracker::on_op(std::int64_t revision) noexcept {
  if (expected_ < 0) return Verdict::Ignore;
  // A repeated or older operation is a gap too: the replica can no longer tell what it holds.
  if (expected_ == INT64_MAX || revision != expected_ + 1) {
    expected_ = -1;
    resync_sent_ = true;
    return Verdict::Resync;
  }
  expected_ = revision;
  return Verdict::Replay;
}

}  // namespace tvx
