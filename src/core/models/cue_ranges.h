// How far a cue's times may go: the show file's reader brings a stored value within
// (with a warning), the bus refuses a peer's record beyond, the assistant's tools
// refuse it and the import brings it within, all through the field lists that name
// these ranges. A wait of 1e308 s would hold its cue for ever; a negative one means
// nothing.
#pragma once

#include "core/models/geometry_ranges.h"

namespace tvx {

// A day: the longest time field of the inspector (a media file's trim).
inline constexpr double MAX_CUE_SECONDS = 24.0 * 3600.0;

namespace ranges {
inline constexpr Range SECONDS{0.0, MAX_CUE_SECONDS};      // waits, durations, fades, a start time
inline constexpr Range END_TIME{-1.0, MAX_CUE_SECONDS};    // -1: to the end of the file
}  // namespace ranges

}  // namespace tvx
