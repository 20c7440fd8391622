// A show-like project for the open and save benchmarks: every kind in turn over two
// lists, with names and envelopes.
#pragma once

#include <memory>
#include <string>

#include "core/models/cue_control.h"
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

// The largest ordinary cue record: a video cue with every field set (ten faders, both
// effects with their settings, an eight-point envelope, a long path and notes), every
// decimal with all its digits.
inline CuePtr largest_ordinary_cue(int i) {
  Json r = create_cue(CueType::VIDEO)->to_dict();
  const double level = -12.345678901234567;
  const double fine = 0.12345678901234567;
  r["number"] = std::to_string(10000 + i) + ".5";
  r["name"] = "Projection écran lointain — séquence " + std::to_string(i) + std::string(20, 'x');
  r["notes"] = std::string(256, 'n');
  r["color"] = "#a1b2c3";
  r["file_path"] = "/home/régie/Spectacles/Festival d'été 2026/Médias/Vidéo/" + std::string(110, 'f') + ".mov";
  r["volume"] = level;
  Json faders = Json::object();
  for (int channel = 1; channel <= 10; ++channel) faders[std::to_string(channel)] = level;
  r["faders"] = faders;
  for (const char* key : {"start_time", "end_time", "opacity", "scale_x", "scale_y", "rot_x", "rot_y", "rot_z",
                          "sphere_lacet", "sphere_tangage", "sphere_roulis", "playback_rate"}) {
    r[key] = fine;
  }
  r["pos_x"] = -1234;
  r["pos_y"] = -1234;
  Json params = Json::object();
  for (const char* key : {"intensite", "rayon", "teinte", "saturation"}) params[key] = fine;
  r["fx_enabled"] = true;
  r["fx_type"] = "blur";
  r["fx_params"] = params;
  r["afx_enabled"] = true;
  r["afx_type"] = "reverb";
  r["afx_params"] = params;
  Json envelope = Json::array();
  for (int point = 0; point < 8; ++point) envelope.push_back(Json::array({point + fine, level}));
  r["volume_env"] = envelope;
  return _cue_from_dict(r);
}

// The largest ordinary show: as many cues as a show may hold, the records above two
// groups deep.
inline Project make_largest_show() {
  Project project;
  auto outer = std::make_shared<GroupCue>();
  auto inner = std::make_shared<GroupCue>();
  for (std::size_t i = 0; i + 2 < MAX_SHOW_CUES; ++i) inner->children.push_back(largest_ordinary_cue(static_cast<int>(i)));
  outer->children.push_back(inner);
  project.cuelist().cues = {outer};
  return project;
}

}  // namespace tvx::bench
