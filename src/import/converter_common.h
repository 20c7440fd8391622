// The converter of one workspace import: its state, the display name of a workspace
// cue, the name pass, the fields every new cue takes, the report line of each cue and
// the playback fields of audio and video cues. Damaged values become sane fields: no
// negative or non-finite time, no loop count beyond MAX_LOOP_COUNT, no text past its
// field's bound. A workspace's objects may be shared, so that a tiny file describes a
// huge tree: what the conversion makes stays within the show's caps (MAX_SHOW_CUES
// with the cues already in the show, MAX_CUE_DEPTH), and what it leaves out is said.
//
// Threads: one converter serves one import on the import's worker thread; it touches
// no file itself (media existence goes through `existe`) and no open show.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/models/cue.h"
#include "core/project.h"
#include "core/user_file.h"
#include "import/decoded_value.h"
#include "import/media_lookup.h"
#include "import/report.h"
#include "import/workspace.h"

namespace tvx {

struct MediaFileFields;
class MidiCue;

// Workspace "continueMode" values.
inline constexpr int AUTO_CONTINUE = 1;
inline constexpr int AUTO_FOLLOW = 2;
// Most plays of one media cue; a higher count is brought down and reported.
inline constexpr int MAX_LOOP_COUNT = 10'000;
// Destination of a network patch without a usable host or port.
inline constexpr std::string_view DEFAULT_PATCH_HOST = "127.0.0.1";
inline constexpr int DEFAULT_PATCH_PORT = 53000;

struct OscDestination {
  std::string host;
  int port = DEFAULT_PATCH_PORT;
  friend bool operator==(const OscDestination&, const OscDestination&) = default;
};

// A fade or control cue whose target is resolved once every list is converted.
struct PendingTarget {
  CuePtr cue;
  std::string target_uid;  // the workspace's "cueTargetUniqueID"
  std::size_t line = 0;    // its line in res.rapport
};

// The room the show has left for an import: cues (MAX_SHOW_CUES with those it holds),
// and the bytes and values of its file (MAX_SHOW_FILE_BYTES, MAX_SHOW_JSON_VALUES with
// what it weighs), so that the show with what the import makes can always be saved.
struct ImportRoom {
  std::size_t cues = MAX_SHOW_CUES;
  std::size_t bytes = MAX_SHOW_FILE_BYTES;
  std::size_t values = MAX_SHOW_JSON_VALUES;

  // The room of a show holding `cues` cues and weighing `weight`.
  static ImportRoom left_by(std::size_t cues, const ShowWeight& weight);
};

// The port of a network patch: an integer (or a number or digits text read as one)
// within 1..65535, else DEFAULT_PATCH_PORT.
int patch_port(const DecodedValue* port);

class Convertisseur {
 public:
  // Empty `existe` tests the file system; empty `traduire` keeps the French; empty
  // entries of `dossiers_medias` are dropped. `lister` reads a folder's entry names for
  // the search by letter case (the file system's when empty).
  // `room`: what the show may still take.
  Convertisseur(Classeur classeur, std::string dossier, std::string surface_id, ExistsTest existe,
                std::vector<std::string> dossiers_medias, Translation traduire, FolderLister lister = {},
                ImportRoom room = {});

  const Classeur classeur;
  const std::string dossier;
  const std::string surface_id;
  const ExistsTest existe;
  const std::vector<std::string> dossiers_medias;
  const Translation traduire;
  ResultatImport res;
  std::unordered_map<std::string, std::string> ids;  // workspace unique id -> new cue id
  std::vector<PendingTarget> a_cibler;
  std::unordered_map<std::string, std::string> noms;  // workspace unique id -> display name
  std::unordered_map<std::string, OscDestination> patchs_osc;
  std::unordered_map<std::string, std::size_t> list_of_cue;  // new cue id -> its list's index

  // At most MAX_CUE_NAME_CHARS characters.
  std::string nom_affiche(const DecodedRecord& q) const;
  // Records the display name of every cue of `cues` (a list of records) that has a
  // unique id, and of their children at any depth, a record before its children; a
  // record met again (shared) is walked once.
  void noter_noms(const DecodedValue* cues);
  // Number and notes cut to their bounds, each cut told in `messages` when given.
  void commun(Cue& cue, const DecodedRecord& q, const std::string& nom, std::vector<Message>* messages = nullptr);
  // Appends the line of `q` and returns it; the reference lasts until the next line is
  // added (a later pass keeps its index in res.rapport).
  LigneRapport& ligne(const DecodedRecord& q, const std::string& nom, const std::vector<Message>& messages,
                      std::optional<std::string_view> statut = std::nullopt);
  // Start, end, loops and rate of an audio or video cue; nothing for another kind.
  void lecture(Cue& cue, const DecodedRecord& q, std::vector<Message>& messages) const;

  // The new cues standing for `q` (none for a dissolved group without cues); adds the
  // lines of `q` and of its descendants.
  CueVector convertir(const DecodedRecord& q);
  CueVector groupe(const DecodedRecord& q, const std::string& nom);
  // Once every list is converted: the targets of fades and control cues.
  void resoudre_cibles();
  // Converts every list of the workbook; call once.
  ResultatImport lancer();

  // The media file of a "fileTarget".
  MediaMatch media(const DecodedValue* cible);
  // The media step of an audio or video cue: `file_path` from its "fileTarget", the
  // missing media and the line's messages about it.
  void take_media_file(MediaFileFields& cue, const DecodedRecord& q, const std::string& nom,
                       std::vector<Message>& messages);

 private:
  void midi(MidiCue& cue, const DecodedRecord& q, std::vector<Message>& messages) const;
  // The display name, and whether it was cut to MAX_CUE_NAME_CHARS.
  std::pair<std::string, bool> display_name(const DecodedRecord& q) const;
  // The display name from the cue's file, OSC message, target or class, uncut.
  std::string full_display_name(const DecodedRecord& q) const;
  // The new cues of the records of `entries` (a list), in order, converted at the
  // current level; stops, with its line, once the show's cap of cues is reached.
  CueVector convert_entries(const DecodedValue* entries);
  // Takes one cue from the budget; false (nothing taken) when none is left.
  bool take_cue();
  // Takes what `cue` (a group as yet without children) adds to the show's file, at the
  // current level; false (nothing taken) when it does not fit.
  bool take_weight(const Cue& cue);
  // Once: the line of `q`, the first cue left out for a cap of the show (`key`: its
  // template, MSG_SHOW_CUE_CAP or MSG_SHOW_SIZE_CAP).
  void note_cap(const DecodedRecord& q, std::string_view key = MSG_SHOW_CUE_CAP);
  // A converted list's name (the workbook's, the list's, or both) within
  // MAX_LIST_NAME_CHARS, and whether anything of them was cut.
  std::pair<std::string, bool> list_name(const DecodedRecord& record) const;
  // The room of a new list of that name; false when it does not fit.
  bool take_list(const std::string& name);
  // `cue` was made for `q` but does not fit the show: what its making recorded is undone.
  void drop_made(const DecodedRecord& q, const Cue& cue, std::size_t missing_before);

  MediaLookup lookup_;
  std::size_t cues_left_;
  std::size_t bytes_left_;
  std::size_t values_left_;
  bool capped_ = false;  // the cap of cues was reached: nothing more is converted
  int level_ = 1;        // nesting level of the cues being converted (1: a list's own)
  std::unordered_set<const DecodedRecord*> named_;  // records the name pass walked
  std::unordered_map<const Cue*, std::size_t> line_of_;  // a made cue's line in res.rapport
};

// The workspace's class name of a cue with every "Cue" removed, as the report shows it.
std::string kind_text(const DecodedRecord& q);

// `text` within `max` characters; whether it had to be cut.
bool cut_to(std::string& text, std::size_t max);

}  // namespace tvx
