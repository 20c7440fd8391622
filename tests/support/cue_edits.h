// Edits of every saved field of cues while the playback engine runs them, made on the
// GUI thread as an inspector or a collaborator's edit makes them: a whole record read
// in place (update_from_dict) and fields assigned one by one. Under ThreadSanitizer a
// worker, executor or engine thread that reads a live cue's saved field is reported.
#pragma once

#include <chrono>
#include <functional>
#include <thread>
#include <string>
#include <utility>
#include <vector>

#include "core/models/cue.h"
#include "core/models/cue_control.h"
#include "core/models/cue_devices.h"
#include "core/models/cue_fields.h"
#include "core/models/cue_media.h"
#include "core/models/cue_messages.h"
#include "core/models/record.h"
#include "playback/playback_engine.h"
#include "support/playback_fixture.h"

namespace tvx::testing {

// Visits each cue of the tree, a group before its children.
inline void each_cue(const CueVector& cues, const std::function<void(const CuePtr&)>& visit) {
  for (const CuePtr& cue : cues) {
    visit(cue);
    if (const CueVector* children = children_of(*cue)) each_cue(*children, visit);
  }
}

// The cue's record with every value changed to another one the reader accepts; the
// id, the kind and a group's children stay (the children have records of their own).
inline Json every_field_changed(const Cue& cue) {
  Json record = cue.to_dict();
  for (auto& [key, value] : record.items()) {
    if (key == "id" || key == "cue_type" || key == "children") continue;
    const Json before = value;
    switch (value.type()) {
      case Json::value_t::boolean: value = !value.get<bool>(); break;
      case Json::value_t::number_integer:
      case Json::value_t::number_unsigned: value = value.get<int>() + 1; break;
      case Json::value_t::number_float: value = value.get<double>() + 0.5; break;
      case Json::value_t::string: value = value.get<std::string>() + "x"; break;
      case Json::value_t::object:
        for (auto& [k, v] : value.items()) {
          if (v.is_number()) v = v.get<double>() + 1.0;
        }
        if (value.empty()) value["1"] = -3.0;
        break;
      default: continue;
    }
    // A value the reader refuses (a mode, a message kind) stays as it was.
    try {
      (void)Cue::from_dict(record);
    } catch (const ReadError&) {
      value = before;
    }
  }
  return record;
}

// Assigns fields of every group the cue holds, and a few of its kind's own.
inline void assign_fields(Cue& cue, int round) {
  const double d = 0.01 * (round % 7);
  cue.name = "edit " + std::to_string(round);
  cue.notes += ".";
  cue.pre_wait = 0.5 + d;
  cue.post_wait = 0.5 + d;
  cue.auto_follow = round % 2 == 0;
  cue.auto_continue = round % 3 == 0;
  if (auto* media = dynamic_cast<MediaFileFields*>(&cue)) {
    media->file_path += "x";
    media->start_time = d;
    media->end_time = 5.0 + d;
    media->loop = !media->loop;
    media->loop_count = round;
    media->playback_rate = 1.0 + d;
    media->volume_env.set({{0.1, -6.0 - d}, {1.0, 0.0}});
  }
  if (auto* mixer = dynamic_cast<MixerFields*>(&cue)) {
    mixer->volume = -d;
    mixer->faders.set("1", -d);
    mixer->faders.set("3", -2.0);
  }
  if (auto* fx = dynamic_cast<AudioEffectFields*>(&cue)) {
    fx->afx_enabled = !fx->afx_enabled;
    fx->afx_type = round % 2 ? "delay" : "none";
    fx->afx_params.set("time", 10.0 + d);
  }
  if (auto* placement = dynamic_cast<PlacementFields*>(&cue)) {
    placement->opacity = 0.5 + d;
    placement->scale_x = 90.0;
    placement->pos_x = round;
    placement->surface_id += "x";
  }
  if (auto* picture_fx = dynamic_cast<PictureEffectFields*>(&cue)) picture_fx->fx_params.set("amount", 50.0 + d);
  if (auto* audio = dynamic_cast<AudioCue*>(&cue)) audio->fade_in = d;
  if (auto* text = dynamic_cast<TextCue*>(&cue)) text->text += "x";
  if (auto* group = dynamic_cast<GroupCue*>(&cue)) {
    group->mode = round % 2 ? GroupMode::SIMULTANEOUS : GroupMode::PLAYLIST;
    group->children = CueVector(group->children);  // a new vector: the old one is freed
  }
  if (auto* fade = dynamic_cast<FadeCue*>(&cue)) {
    fade->target_cue_id += "x";
    fade->fade_duration = 1.0 + d;
    fade->target_master = -20.0 - d;
    fade->target_faders.set("2", -d);
  }
  if (auto* wait = dynamic_cast<WaitCue*>(&cue)) wait->wait_duration = 0.5 + d;
  if (auto* stop = dynamic_cast<StopCue*>(&cue)) stop->target_cue_id += "x";
  if (auto* play = dynamic_cast<PlayCue*>(&cue)) play->target_cue_id += "x";
  if (auto* pause = dynamic_cast<PauseCue*>(&cue)) pause->target_cue_id += "x";
  if (auto* go_to = dynamic_cast<GoToCue*>(&cue)) go_to->target_cue_id += "x";
  if (auto* midi = dynamic_cast<MidiCue*>(&cue)) midi->messages.push_back(MidiMessage{});
  if (auto* osc = dynamic_cast<OscCue*>(&cue)) osc->address += "x";
  if (auto* http = dynamic_cast<HttpCue*>(&cue)) http->url += "x";
}

// Every cue of a show with its record as built and with every field changed.
class ShowEditor {
 public:
  explicit ShowEditor(const CueVector& cues) {
    each_cue(cues, [&](const CuePtr& cue) { cues_.push_back({cue, cue->to_dict(), every_field_changed(*cue)}); });
  }
  // Every cue back as built (GUI thread).
  void restore() {
    for (auto& c : cues_) c.cue->update_from_dict(c.built);
  }
  // One edit of every field of every cue (GUI thread).
  void edit(int round) {
    for (auto& c : cues_) {
      if (round % 2 == 0) {
        c.cue->update_from_dict(round % 4 == 0 ? c.changed : c.built);
      } else {
        assign_fields(*c.cue, round);
      }
    }
  }

 private:
  struct Edited {
    CuePtr cue;
    Json built;
    Json changed;
  };
  std::vector<Edited> cues_;
};

// Rounds of: GO on `cue` and edits while it starts and plays, GO on `fade` (which
// fades it) and edits while it fades, Stop All and the wait for every cue to rest.
// The edits go on for a while of real time, so that they meet the engine's threads.
inline void edit_while_playing(PlaybackEngine& engine, ShowEditor& editor, const CueVector& show, const CuePtr& cue,
                               const CuePtr& fade, int rounds, const std::function<void()>& each_edit = {},
                               double playing_s = 0.02, double fading_s = 0.06) {
  auto busy = [&] {
    bool any = false;
    each_cue(show, [&](const CuePtr& c) {
      const CueStatus s = c->status.load();
      any = any || s == CueStatus::PLAYING || s == CueStatus::LOADING || s == CueStatus::PAUSED;
    });
    return any;
  };
  int edits = 0;
  auto edit_for = [&](double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
      editor.edit(edits++);
      if (each_edit) each_edit();
      QCoreApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    } while (std::chrono::steady_clock::now() < end);
  };
  for (int round = 0; round < rounds; ++round) {
    editor.restore();
    engine.go_cue(cue);
    edit_for(playing_s);
    editor.restore();
    engine.go_cue(fade);
    edit_for(fading_s);
    engine.stop_all();
    ASSERT_TRUE(pump_until([&] { return !busy(); })) << cue->name;
  }
  editor.restore();
}

}  // namespace tvx::testing
