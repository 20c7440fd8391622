// What a replica's cues show of the playback mirror, taken whole so that a test can
// tell a record that changed nothing from one that changed something.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/models/cue_fields.h"
#include "core/models/cue_media.h"
#include "core/models/cuelist.h"

namespace tvx::testing {

struct MirroredCue {
  std::string id;
  CueStatus status;
  double progress, elapsed, position, file_duration;
  int loops;
  bool operator==(const MirroredCue&) const = default;
};

struct MirroredList {
  int playhead;
  std::vector<MirroredCue> cues;
  bool operator==(const MirroredList&) const = default;
};

inline MirroredList mirrored(const CueList& list) {
  MirroredList out{list._playhead_index, {}};
  std::function<void(const CueVector&)> walk = [&](const CueVector& cues) {
    for (const CuePtr& cue : cues) {
      const auto* video = dynamic_cast<const VideoCue*>(cue.get());
      const auto* media = dynamic_cast<const MediaFileFields*>(cue.get());
      out.cues.push_back({cue->id, cue->status.load(), cue->_play_progress.load(), cue->_elapsed.load(),
                          video ? video->_play_position_sec.load() : -2.0, media ? media->_file_duration.load() : -2.0,
                          cue->_loops_done.load()});
      if (const CueVector* children = children_of(*cue)) walk(*children);
    }
  };
  walk(list.cues);
  return out;
}

}  // namespace tvx::testing
