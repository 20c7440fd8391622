// Editing rules of the timeline: a gesture on a clip becomes a change of the cue
// fields that produce its place (a cue has no stored position); the layout is
// recomputed afterwards. Every change returns whether the cue changed, so that the
// caller reports an edit only when there was one.
#pragma once

#include <string_view>
#include <vector>

#include "core/models/timeline.h"

namespace tvx {

// Snap targets of one block: its start, then each other clip's start, end (unless
// instant) and pre-wait start (when it has one). Unsorted, duplicates kept.
std::vector<double> points_daccroche(const Block& block, std::string_view cue_id_exclu = {});

// The target nearest `valeur` when within `tolerance` (the first of equals), else `valeur`.
double snap(double valeur, const std::vector<double>& cibles, double tolerance);

bool set_pre_wait(Cue& cue, double valeur);
bool shift_pre_wait(Cue& cue, double delta);

// Right edge: audio, video, wait, fade and text cues.
bool can_trim_end(const Cue& cue);
bool set_duration(Cue& cue, double seconds);

// Left edge: audio and video cues; the exit point stays in place on the time axis.
bool can_trim_start(const Cue& cue);
bool set_trim_start(Cue& cue, double delta);

}  // namespace tvx
