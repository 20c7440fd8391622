// A named, ordered list of top-level cues with its playhead: the position of the
// cue the next GO starts, which never rests on a separator or a disarmed cue.
//
// Threads: GUI thread only (the mutators check it). The playback engine performs
// every GO, chained ones included, on the GUI thread, so the playhead has a single writer.
#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>

#include "core/models/cue.h"

namespace tvx {

// Longest name of a cue list, in characters (see MAX_CUE_NAME_CHARS).
inline constexpr std::size_t MAX_LIST_NAME_CHARS = 256;

class CueList {
 public:
  static constexpr std::string_view DEFAULT_NAME = "Main Cue List";
  static constexpr std::string_view AUTO_PREFIX = "_auto_";

  CueList() = default;

  CueVector cues;  // top-level cues in show order; a group holds its own children
  int _playhead_index = 0;  // 0..cues.size(); cues.size() is the end position
  std::string name{DEFAULT_NAME};

  int playhead_index() const { return _playhead_index; }
  // Clamps to 0..n, then moves off skipped cues: backward when the value is lower
  // than the current index (stepping back), forward otherwise.
  void set_playhead_index(int value);

  // Separators and disarmed cues are never under the playhead.
  static bool _playhead_skips(const Cue& cue);
  void _normalize_playhead(bool backward = false);
  void normalize_playhead() { _normalize_playhead(false); }

  CuePtr get_playhead_cue() const;
  void advance_playhead();
  // Puts the playhead on the top-level cue with that id (then off skipped cues).
  void select_cue_id(std::string_view cue_id);

  // Inserts before `index` as a list insertion does (past the end appends,
  // negative counts from the end); null appends. Renumbers; the playhead stays.
  void add_cue(CuePtr cue, std::optional<int> index = std::nullopt);
  void remove_cue(std::string_view cue_id);
  // Moves the cue at `from_index` so that it ends at `to_index` (both existing positions).
  void move_cue(int from_index, int to_index);

  // Depth first through group children, a group before its children.
  CuePtr get_by_id(std::string_view cue_id) const;
  // Top-level cues only, by displayed number; "12.0" and 12.0 find "12".
  CuePtr get_by_number(std::string_view number) const;
  CuePtr get_by_number(double number) const;
  template <std::integral I>
  CuePtr get_by_number(I number) const {
    return get_by_number(std::string_view(std::to_string(number)));
  }
  int get_index(std::string_view cue_id) const;

  // Numbers empty or "_auto_…" become "_auto_" + position (from 1); others stay.
  void _renumber();
  static std::string display_number(const Cue& cue);
  // A cue as log lines name it: its displayed number and its name, else its id.
  static std::string label(const Cue& cue);

  Json to_dict() const;
  // The same record with "cues" empty, for whoever keeps each cue's record apart.
  Json to_dict_without_cues() const;
  // Throws ReadError naming the cue (position and id) and the key that failed.
  static CueList from_dict(const Json& data);

  CueVector playing_cues() const;
  // Playing and paused cues, at any depth, become idle; nothing else is touched.
  void stop_all();
};

}  // namespace tvx
