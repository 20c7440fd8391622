// Numbers for the imported cues that have none: the number of the last numbered cue
// before them followed by .1, .2 and so on (0.1, 0.2 before the first), never a number
// already taken, so that the numbers called at each GO keep their values.
//
// Threads: a pure function of the list it is given, on the import's worker thread.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/models/cue.h"

namespace tvx {

// Sets `number` on the top-level cues that have none, in place; group children are
// neither numbered nor counted. Numbers compare as exact texts ("5.10" is not "5.1").
// A number is never longer than MAX_CUE_NUMBER_CHARS: a cue for which no free number
// after the previous one fits stays unnumbered, and is returned with that previous
// number, for its report line.
std::vector<std::pair<CuePtr, std::string>> numeroter(const CueVector& cues);

}  // namespace tvx
