#include "core/models/timeline.h"

#include <cmath>

#include "core/models/cue.h"

namespace tvx {

double occupied_duration(const Cue& cue) {
  if (!cue.armed) return 0.0;
  double duration = 0.0;
  try {
    duration = cue.duration();
  } catch (...) {
    return 0.0;
  }
  return std::isfinite(duration) && duration > 0.0 ? duration : 0.0;
}

}  // namespace tvx
