#include "core/stage_order.h"

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <utility>

namespace tvx {

namespace {

std::atomic<std::uint64_t> last_order{0};

struct Registry {
  std::mutex mutex;
  std::multiset<std::uint64_t> waiting;
  std::map<const Cue*, std::weak_ptr<StagePlace>> of_snapshot;
};

Registry& registry() {
  static Registry* r = new Registry();  // outlives the snapshots of static objects
  return *r;
}

// A GO's snapshot and its place, released together.
struct PlacedSnapshot {
  CueSnapshot snapshot;
  std::shared_ptr<StagePlace> place;
  ~PlacedSnapshot() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.of_snapshot.erase(snapshot.get());
  }
};

bool shows_a_picture(CueType type) {
  switch (type) {
    case CueType::VIDEO:
    case CueType::STREAM:
    case CueType::IMAGE:
    case CueType::TEXT:
    case CueType::IN_VIDEO: return true;
    default: return false;
  }
}

}  // namespace

std::shared_ptr<StagePlace> StagePlace::take() {
  // The order and its wait in one step: a later place never finds an earlier one missing.
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  auto place = std::make_shared<StagePlace>(last_order.fetch_add(1) + 1);
  r.waiting.insert(place->order_);
  return place;
}

std::uint64_t StagePlace::next_order() { return last_order.fetch_add(1) + 1; }

bool StagePlace::earlier_waiting(std::uint64_t order) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  return !r.waiting.empty() && *r.waiting.begin() < order;
}

std::shared_ptr<StagePlace> StagePlace::of(const Cue& saved) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  const auto it = r.of_snapshot.find(&saved);
  return it == r.of_snapshot.end() ? nullptr : it->second.lock();
}

StagePlace::StagePlace(std::uint64_t order) : order_(order) {}

StagePlace::~StagePlace() { settle(); }

void StagePlace::settle() {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  if (!std::exchange(waiting_, false)) return;
  if (auto it = r.waiting.find(order_); it != r.waiting.end()) r.waiting.erase(it);
}

CueSnapshot go_snapshot(const Cue& cue) {
  CueSnapshot saved = cue.snapshot();
  if (!shows_a_picture(cue.cue_type)) return saved;
  auto placed = std::make_shared<PlacedSnapshot>();
  placed->snapshot = std::move(saved);
  placed->place = StagePlace::take();
  {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.of_snapshot[placed->snapshot.get()] = placed->place;
  }
  // The snapshot as it is, owning its place: both go when its last holder lets go.
  const Cue* shown = placed->snapshot.get();
  return CueSnapshot(std::move(placed), shown);
}

}  // namespace tvx
