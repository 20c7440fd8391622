// Time layout of a cue list, derived from its cue chain exactly as the playback
// engine runs it: blocks cut at every manual GO, one clip per cue and group child,
// rows per destination, inset depths and conflicts. Rebuilt at every refresh (its one
// block after an edit in place), never stored. Pure: no interface code, no settings
// (the surface resolver is handed in).
//
// Threads: everything here runs on the GUI thread, except occupied_duration, which
// the playback engine's GO worker also calls and which reads only fields set before GO.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/models/cue.h"
#include "core/models/timeline_tracks.h"

namespace tvx {

// Drawn width of a cue: its nominal duration, 0 when that is not a positive finite
// number. Kept for a disarmed cue. Never fails.
double drawn_duration(const Cue& cue);

// Seconds the cue occupies for chaining: 0.0 for a disarmed cue; otherwise its
// nominal duration, 0.0 when that is not a positive finite number. Never fails.
double occupied_duration(const Cue& cue);

// One cue placed in its block. Times count from the block's start. The clip shares
// ownership of its cue, so a view holding clips never reads a freed cue.
struct Clip {
  Clip(CuePtr cue, std::string_view track, double start, double duration, double lead_in,
       double occupies, Destination dest = {}, std::string parent_id = {});

  CuePtr cue;
  std::string_view track;  // one of TRACK_ORDER
  double start;            // the action starts; the pre-wait has elapsed
  double duration;         // drawn width, never negative
  double lead_in;          // pre-wait, from start - lead_in to start
  double occupies;         // time that counts for chaining
  int row = 0;             // sub-row inside the track
  int depth = 0;           // inset level among overlapping clips of the row
  Destination dest;
  bool conflict = false;  // shares an exclusive destination at the same moment
  std::string parent_id;  // id of the group this clip is a child of; empty at top level

  const std::string& cue_id() const { return cue->id; }
  double end() const { return start + duration; }
  bool armed() const { return cue->armed; }
  // Drawn as a diamond: a zero-width rectangle could be neither seen nor clicked.
  bool instant() const { return duration <= 0.0; }
};

// "<Clip Audio start=1.00 dur=10.00 track=audio>", for diagnostics.
std::string repr(const Clip& clip);

// A run of automatically chained cues opened by a manual GO.
struct Block {
  int index = 0;
  std::vector<Clip> clips;  // layout order: each cue followed by its children, depth first
  double duration = 0.0;    // latest drawn end among its clips
  bool manual = true;

  // The cue whose GO opens the block; null when there is no clip.
  CuePtr first_cue() const { return clips.empty() ? nullptr : clips.front().cue; }
};

// "<Block 0 3 clips 21.00s>", for diagnostics.
std::string repr(const Block& block);

// The blocks of a list's top-level cues (children reached through their groups),
// fully laid out: rows, depths and conflicts set.
std::vector<Block> compute_blocks(const CueVector& cues, const SurfaceResolver& resolver = {});
// After `edited` (a cue of `blocks`, or a child) changed in place: its block laid out
// again, as compute_blocks would. False, with `blocks` untouched, when the change
// reaches further (the block closes elsewhere, a clip changes row): rebuild whole.
bool relay_out_block(std::vector<Block>& blocks, const CueVector& cues, const Cue& edited,
                     const SurfaceResolver& resolver = {});

// Clips of the children of `groupe` whose action starts at `depart`; `profondeur`
// is the nesting level of `groupe` (0 at top level).
std::vector<Clip> _clips_enfants(const CuePtr& groupe, double depart, const SurfaceResolver& resolver = {},
                                 int profondeur = 0);

// (start, end) covered by the direct children of group `group_id` among `clips`:
// drawn extent, or with `occupee` the extent that counts for chaining. None without child.
std::optional<std::pair<double, double>> etendue_groupe(const std::vector<Clip>& clips,
                                                        std::string_view group_id, bool occupee = false);

// Passes run by compute_blocks.
void _marquer_conflits(std::vector<Clip>& clips);
void _assign_rows(std::vector<Block>& blocks);
void _assign_depth(std::vector<Clip>& clips);

// Queries of a finished layout.
std::vector<const Clip*> conflicts(const std::vector<Block>& blocks);
std::vector<double> block_offsets(const std::vector<Block>& blocks, bool cumulative);
double total_duration(const std::vector<Block>& blocks);
std::vector<std::string_view> used_tracks(const std::vector<Block>& blocks);
int track_rows(const std::vector<Block>& blocks, std::string_view track);
const Clip* find_clip(const std::vector<Block>& blocks, std::string_view cue_id);
std::pair<const Block*, const Clip*> find_clip_block(const std::vector<Block>& blocks, std::string_view cue_id);

// A row whose exclusive screens are partly shared with another row's ("ecran:1,2"
// and "ecran:2"): not a conflict, but worth a warning on the row's label.
struct SharedScreensRow {
  std::string_view track;
  int row = 0;
  std::vector<int> screens;  // the screens it shares, ascending

  bool operator==(const SharedScreensRow&) const = default;
};

// Rows with partly shared screens, in track order then row order.
std::vector<SharedScreensRow> partly_shared_rows(const std::vector<Block>& blocks);

}  // namespace tvx
