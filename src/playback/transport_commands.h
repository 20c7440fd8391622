// Transport commands: stop, Stop All (immediate or fading), pause and resume, and
// shutdown. All of them run on the GUI thread and never wait for media. Internal to
// the playback engine.
#pragma once

#include <functional>
#include <string>

#include "core/models/cue.h"

namespace tvx {

class PlaybackCore;

class TransportCommands {
 public:
  explicit TransportCommands(PlaybackCore& core) : core_(core) {}

  // GUI thread, each.
  void stop_cue(const std::string& cue_id, double fade, const std::string& cuelist_id);
  void stop_all(double fade);
  void pause_all();
  void resume_all();
  void toggle_pause_all();
  void pause_cue(const std::string& cue_id, const std::string& cuelist_id);
  void resume_cue(const std::string& cue_id);
  void shutdown();
  // Stops the cue, its group runs or ramp, its players and its children.
  void _stop_one(const CuePtr& cue, double fade);
  // Every player stops at once and the shown list goes idle.
  void _arret_net();

 private:
  // Stops the players every media engine has for that id.
  void _stop_players(const std::string& id, double fade);
  void _reset_waits(const CuePtr& cue);
  int _nb_cues_en_lecture() const;
  void _pause_one(const CuePtr& cue, bool only_playing);
  void _resume_one(const CuePtr& cue);

  PlaybackCore& core_;
};

// Visits each cue of the tree, a group before its children.
void for_each_cue(const CueVector& cues, const std::function<void(const CuePtr&)>& visit);

}  // namespace tvx
