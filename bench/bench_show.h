// A show-like project for the open and save benchmarks: every kind in turn over two
// lists, with names and envelopes.
#pragma once

#include <memory>
#include <string>

#include "core/models/cue_media.h"
#include "core/project.h"

namespace tvx::bench {

inline Project make_show(int count) {
  Project project;
  auto second = std::make_shared<CueList>();
  project.cuelists.set("acte2", second);
  for (int i = 0; i < count; ++i) {
    const auto& [kind, factory] = CUE_TYPE_MAP[static_cast<std::size_t>(i) % CUE_TYPE_MAP.size()];
    CuePtr cue = create_cue(kind);
    cue->name = "Cue " + std::to_string(i);
    if (auto* media = dynamic_cast<MediaFileFields*>(cue.get())) {
      media->file_path = "/shows/media/son_" + std::to_string(i) + ".wav";
      media->volume_env.set({{0.0, -90.0}, {1.5, 0.0}, {30.0, -6.0}});
    }
    (i < count / 2 ? project.cuelist() : *second).cues.push_back(std::move(cue));
  }
  return project;
}

}  // namespace tvx::bench
