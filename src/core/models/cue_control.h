// Cues that act on other cues or on time: group, fade, stop, wait, go-to, play, pause.
// Targets are cue ids and cue-list ids ("" = none, or the current list); the model
// never checks that they exist.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/models/cue.h"
#include "core/models/record.h"

namespace tvx {

// The cue kinds a fade acts on: the cue table and the fade's inspector page offer these.
inline constexpr std::array<CueType, 6> FADE_TARGET_TYPES{CueType::AUDIO,  CueType::VIDEO,    CueType::STREAM,
                                                          CueType::IMAGE,  CueType::IN_VIDEO, CueType::IN_AUDIO};
bool is_fade_target_type(CueType type);

// The status the views show for a cue, read from its runtime fields (any thread): its
// own, except for a fade whose ramp is over, which stays "playing" for the engine while
// it holds what it reached on its target, but has nothing more to run and shows idle.
CueStatus shown_status(const Cue& cue);

class GroupCue : public Cue {
 public:
  GroupCue();

  GroupMode mode = GroupMode::PLAYLIST;
  CueVector children;  // running and display order; any kind, groups included

  // Time the content occupies: children's pre-waits shift them, disarmed children
  // occupy nothing, auto-continue children do not block the next one.
  double duration() const override;
  Json to_dict() const override;
  void _load_extra(const RecordReader& data) override;

 protected:
  CuePtr clone() const override;
  // Children named in the record by their id keep their objects (and their runtime
  // state); only added children are made and removed ones dropped.
  void _update_extra(const RecordReader& data) override;
};

class FadeCue : public Cue {
 public:
  FadeCue();

  std::string target_cue_id;
  double fade_duration = 2.0;  // seconds; also the cue's duration
  bool stop_target_when_done = false;
  std::optional<double> target_master;  // dB; unset leaves the master alone
  OrderedMap<double> target_faders;     // patch channel to dB
  bool fade_volume = false;             // older records only
  double target_volume = -60.0;         // older records only
  bool fade_opacity = false;
  double target_opacity = 1.0;
  bool fade_scale = false;
  double target_scale_x = 100.0;
  double target_scale_y = 100.0;
  bool lock_aspect = true;
  bool fade_pos = false;
  int target_pos_x = 0;
  int target_pos_y = 0;
  bool fade_rot = false;
  double target_rot_x = 0.0;
  double target_rot_y = 0.0;
  double target_rot_z = 0.0;
  bool fade_fx = false;
  double target_fx_amount = 100.0;
  bool fade_rate = false;
  double target_playback_rate = 1.0;

  double duration() const override;
  Json to_dict() const override;
  void _load_extra(const RecordReader& data) override;

 protected:
  CuePtr clone() const override;
};

class StopCue : public Cue {
 public:
  StopCue();

  std::string target_cue_id;  // "" stops everything
  double fade_duration = 0.0;  // kept with the record; the stop does not use it
  std::string target_cuelist_id;

  Json to_dict() const override;
  void _load_extra(const RecordReader& data) override;

 protected:
  CuePtr clone() const override;
};

class WaitCue : public Cue {
 public:
  WaitCue();

  double wait_duration = 1.0;  // seconds; also the cue's duration

  double duration() const override;
  Json to_dict() const override;
  void _load_extra(const RecordReader& data) override;

 protected:
  CuePtr clone() const override;
};

class GoToCue : public Cue {
 public:
  GoToCue();

  std::string target_cue_id;  // always in the current list

  Json to_dict() const override;
  void _load_extra(const RecordReader& data) override;

 protected:
  CuePtr clone() const override;
};

class PlayCue : public Cue {
 public:
  PlayCue();

  std::string target_cue_id;
  std::string target_cuelist_id;

  double duration() const override { return 0.0; }
  Json to_dict() const override;
  void _load_extra(const RecordReader& data) override;

 protected:
  CuePtr clone() const override;
};

class PauseCue : public Cue {
 public:
  PauseCue();

  std::string target_cue_id;  // "" pauses every playing cue of the current list
  std::string target_cuelist_id;

  double duration() const override { return 0.0; }
  Json to_dict() const override;
  void _load_extra(const RecordReader& data) override;

 protected:
  CuePtr clone() const override;
};

}  // namespace tvx
