// The cue base, the enumerations of kinds, statuses and group modes, the kind
// registry and the creation of new cues with the machine's defaults.
//
// Threads: cues are created, read and edited on the GUI thread. Engine threads
// write only the runtime fields, which are atomics; the GUI polls them.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/models/enum_values.h"
#include "core/models/json_values.h"

namespace tvx {

class Cue;
class HorlogeCue;  // per-cue clock of the playback engine
class RecordReader;

using CuePtr = std::shared_ptr<Cue>;
using CueVector = std::vector<CuePtr>;
// A cue's saved fields as they stood when it was taken (Cue::snapshot): a detached
// object of the same class and id that nobody changes, so any thread may read it.
using CueSnapshot = std::shared_ptr<const Cue>;

enum class CueType {
  AUDIO, VIDEO, IMAGE, STREAM, MIDI, OSC, GROUP, FADE, STOP, WAIT, GO_TO, PLAY, PAUSE,
  PJLINK, HTTP, VISCA, ONVIF, TCP_UDP, MQTT, IN_VIDEO, IN_AUDIO, TEXT, SEPARATOR,
};

enum class CueStatus { IDLE, LOADING, READY, PLAYING, PAUSED, DONE, ERROR, BROKEN };

enum class GroupMode { PLAYLIST, SIMULTANEOUS };

template <>
struct EnumValues<CueType> {
  static constexpr std::array<std::string_view, 23> values{
      "Audio", "Video", "Image", "Stream", "MIDI",   "OSC",     "Group",   "Fade",
      "Stop",  "Wait",  "GoTo",  "Play",   "Pause",  "PJLink",  "HTTP",    "VISCA",
      "ONVIF", "TCP/UDP", "MQTT", "InVideo", "InAudio", "Text", "Separator"};
  static constexpr std::string_view noun = "un type de cue";
};

template <>
struct EnumValues<CueStatus> {
  static constexpr std::array<std::string_view, 8> values{"idle", "loading", "ready", "playing",
                                                          "paused", "done", "error", "broken"};
  static constexpr std::string_view noun = "un état de cue";
};

template <>
struct EnumValues<GroupMode> {
  static constexpr std::array<std::string_view, 2> values{"playlist", "simultaneous"};
  static constexpr std::string_view noun = "un mode de groupe";
};

// Deepest nesting of cue records a reading accepts (groups within groups).
inline constexpr int MAX_CUE_DEPTH = 64;

// Most cue records of one show, every list and group together: a show holds tens of
// thousands at most, and a cue takes about a kilobyte however small its record.
inline constexpr std::size_t MAX_SHOW_CUES = 50'000;

// Longest free texts of a cue, in characters: a number and a name fit a line of the
// cue table, notes a few screens. Each is the one bound of its field: the show file's
// reader and the bus's (a longer text from a peer is refused, from a show file cut), the
// import (cut and reported), the assistant's tools (refused) and the inspector's fields.
// The bounds of a cue's other texts are in text_caps.h.
inline constexpr std::size_t MAX_CUE_NUMBER_CHARS = 64;
inline constexpr std::size_t MAX_CUE_NAME_CHARS = 256;
inline constexpr std::size_t MAX_CUE_NOTES_CHARS = 16'384;

// A reading under CueCountLimit met one cue record too many.
class TooManyCuesError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// While it lives, the cue records read on this thread are counted, and the one past
// `max` throws TooManyCuesError before it is built.
class CueCountLimit {
 public:
  explicit CueCountLimit(std::size_t max);
  ~CueCountLimit();
  CueCountLimit(const CueCountLimit&) = delete;
  CueCountLimit& operator=(const CueCountLimit&) = delete;

 private:
  std::size_t left_;
  std::size_t* previous_;
};

class Cue {
 public:
  // A separator is a plain Cue; every other kind has its own class.
  explicit Cue(CueType cue_type);
  virtual ~Cue();
  Cue& operator=(const Cue&) = delete;

  // Saved fields.
  std::string id;  // random UUID text; every reference to a cue compares it
  const CueType cue_type;
  std::string number;  // "_auto_N" numbers belong to the cue list
  std::string name;
  std::string notes;
  std::string color;  // "#rrggbb" or empty
  bool flagged = false;
  bool armed = true;
  double pre_wait = 0.0;   // seconds
  double post_wait = 0.0;  // seconds
  bool auto_follow = false;
  bool auto_continue = false;

  // Runtime fields, never saved: written by engine threads, polled by the GUI.
  std::atomic<CueStatus> status{CueStatus::IDLE};
  std::atomic<double> _elapsed{0.0};
  std::atomic<double> _play_progress{0.0};
  std::atomic<double> _post_wait_progress{0.0};
  std::atomic<bool> _post_wait_active{false};
  std::atomic<bool> _pre_wait_active{false};
  std::atomic<std::shared_ptr<HorlogeCue>> _pre_wait_horloge;
  std::atomic<std::shared_ptr<HorlogeCue>> _post_wait_horloge;
  std::atomic<int> _loops_done{0};
  std::atomic<double> _retard_depart{0.0};  // lateness the executor must start with

  // Nominal length of the cue's action in seconds, never negative.
  virtual double duration() const;
  // One-character symbol of the kind (UTF-8).
  virtual std::string_view icon() const;

  // The cue record: the twelve common keys, then the class's own.
  virtual Json to_dict() const;

  // GUI thread (where cues are edited): the saved fields now, for engine threads to
  // read while the cue is edited. Runtime fields start afresh in it (the file's
  // length, which durations need, is kept); a group's snapshot holds the same child
  // objects, and the volume envelope's points are shared, not copied.
  CueSnapshot snapshot() const { return clone(); }

  // A new cue of the class the record's "cue_type" calls for. Throws ReadError
  // for a record without a kind, with a kind that is no value, or with a value
  // that cannot be converted (the error names the key).
  static CuePtr from_dict(const Json& data);

  // Reads the class's own keys on a freshly constructed cue (common keys already read).
  virtual void _load_extra(const RecordReader& data);

  // Takes every saved field from a record of the same kind, in place: a missing key
  // sets its default, while the id, the status and the runtime fields stay, so that
  // views and engines keep the very same object. A group updates its children in
  // place by id. Throws ReadError, having changed nothing, for a record that cannot
  // be read or is of another kind.
  void update_from_dict(const Json& data);

 protected:
  // Copies the saved fields; runtime fields start at their defaults. Only snapshots copy cues.
  Cue(const Cue& other);
  // A copy of the object's own class: every class overrides it.
  virtual CuePtr clone() const;
  // The in-place form of _load_extra; groups keep their children's objects.
  virtual void _update_extra(const RecordReader& data);
};

// Group cues hold children; every other cue holds none (null).
const CueVector* children_of(const Cue& cue);
// Whether the next cue of the chain starts with this cue's action rather than after
// it: `auto_continue`, except for a wait cue, which waits whatever that flag says.
bool continues_at_start(const Cue& cue);
// Levels of cue records in a tree (0 for none, 1 without groups), as a reading counts
// them against MAX_CUE_DEPTH.
int cue_tree_height(const CueVector& cues);
// Cues of a tree, groups' children included.
std::size_t cue_tree_size(const CueVector& cues);

// Reads a list of cue records (a list's cues, a group's children). A failure
// names the element as `noun` with its position from 1 and its id when known.
CueVector read_cue_records(const Json& records, std::string_view noun);

// The conversion of a field that holds such a list (record.h); empty when absent.
struct CueRecords {
  std::string_view noun;

  void write(Json& record, std::string_view key, const CueVector& cues) const;
  void read(const RecordReader& data, std::string_view key, CueVector& cues) const;
};

// Registry: the factory of each kind's class (SEPARATOR has none and is a plain Cue).
using CueFactory = CuePtr (*)();
extern const std::array<std::pair<CueType, CueFactory>, 22> CUE_TYPE_MAP;
// The same pairs keyed by stored value, derived from CUE_TYPE_MAP.
extern const std::array<std::pair<std::string_view, CueFactory>, 22> VALUE_MAP;

// A new cue of that kind with the machine's defaults (unity mixer on channels 1
// and 2, the first projection surface). Not numbered and not in a list.
CuePtr create_cue(CueType cue_type);
// The same with the surface given: it reads no settings, so any thread may call it.
CuePtr create_cue(CueType cue_type, const std::string& surface_id);

// Lenient twin of Cue::from_dict: a missing or unknown kind reads as an audio cue.
CuePtr _cue_from_dict(const Json& data);

}  // namespace tvx
