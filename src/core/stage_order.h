// The order of the pictures on the output screens: every window a GO puts on an output
// lies above those of the GOs before it on the same area, whenever each first picture
// comes out. A GO takes its place with its snapshot, in the order of the GOs; the
// window that shows its picture keeps the place and is stacked by it.
//
// Threads: any. A place is taken where the GO's snapshot is taken, and read and
// settled on the GUI thread.
#pragma once

#include <cstdint>
#include <memory>

#include "core/models/cue.h"

namespace tvx {

class StagePlace {
 public:
  // A place after every place taken so far, waited for until it is settled.
  static std::shared_ptr<StagePlace> take();
  // An order after every one taken so far, for a window shown with no GO's place.
  static std::uint64_t next_order();
  // Whether a place before `order` still waits for its window.
  static bool earlier_waiting(std::uint64_t order);
  // The place a GO's snapshot holds; null for any other snapshot.
  static std::shared_ptr<StagePlace> of(const Cue& saved);

  explicit StagePlace(std::uint64_t order);
  ~StagePlace();
  StagePlace(const StagePlace&) = delete;
  StagePlace& operator=(const StagePlace&) = delete;

  std::uint64_t order() const { return order_; }
  // Its window is on the stage, or will never be there: no longer waited for.
  void settle();

 private:
  const std::uint64_t order_;
  bool waiting_ = true;  // under the registry's lock
};

// The snapshot a GO starts its cue with (Cue::snapshot): a cue that shows a picture
// takes its place on the stage with it, after every GO's before it, for the
// snapshot's life.
CueSnapshot go_snapshot(const Cue& cue);

}  // namespace tvx
