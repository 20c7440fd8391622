// The show document: named cue lists by id, the main one, a name and notes, and the
// show file (".tvx") that holds them.
//
// Threads: GUI thread only. The map of lists is one object: the operation bus, the
// playback engine and the panels hold it by reference, so every holder sees a list
// that is created, renamed or deleted.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/models/cuelist.h"
#include "core/models/json_reader.h"
#include "core/models/record.h"
#include "core/subscription.h"

namespace tvx {

using CueListPtr = std::shared_ptr<CueList>;
// Cue lists by id, in the order of the file and of every walk.
using CueListMap = OrderedMap<CueListPtr>;

// A show file that cannot be opened, or a show that cannot be written. what() is the
// French text of the log; kind(), system_error() and detail() let the interface word
// it in the operator's language.
class ProjectError : public std::runtime_error {
 public:
  enum class Kind {
    Unreadable,  // the system refused the read: system_error() is its errno (0 when unknown)
    NotRegular,  // a pipe, a device
    TooLarge,
    NulInPath,
    NotJson,     // line(), column() and detail(): where, and what was wrong there (one of JSON_PROBLEMS)
    NotAShow,    // valid JSON, but not a show record
    NoList,      // the show holds no cue list
    BadContent,  // a list or a cue record that cannot be read; detail() says which and why
    BadText,     // saving: a text of the show is not valid UTF-8
    // Saving: the show passes a cap of the reader (cap(), with amount() against
    // limit()), so it would not open again; nothing was written.
    WouldNotReopen,
  };
  // The reader's cap a show to be saved passes.
  enum class Cap { Cues, Values, Bytes };

  explicit ProjectError(const std::string& text, Kind kind = Kind::BadContent, int system_error = 0,
                        std::string detail = {})
      : std::runtime_error(text), kind_(kind), system_error_(system_error), detail_(std::move(detail)) {}

  // A show that the reader would refuse, `amount` being past `limit`.
  static ProjectError would_not_reopen(Cap cap, std::size_t amount, std::size_t limit);
  // A show file whose text is not JSON, at the error's place.
  static ProjectError not_json(const JsonSyntaxError& error);

  Kind kind() const { return kind_; }
  int system_error() const { return system_error_; }
  const std::string& detail() const { return detail_; }
  Cap cap() const { return cap_; }
  std::size_t amount() const { return amount_; }
  std::size_t limit() const { return limit_; }
  int line() const { return line_; }  // NotJson: from 1; 0 when the place is unknown
  int column() const { return column_; }

 private:
  Kind kind_;
  int system_error_;
  std::string detail_;
  Cap cap_ = Cap::Bytes;
  std::size_t amount_ = 0;
  std::size_t limit_ = 0;
  int line_ = 0;
  int column_ = 0;
};

// Most JSON values a show file may hold (MAX_SHOW_FILE_BYTES in user_file.h caps its
// bytes, MAX_SHOW_CUES its cues, MAX_CUE_DEPTH its groups' nesting). The reader and
// every writer of show files hold to the same caps, so a show that saves reopens.
// The largest ordinary show, MAX_SHOW_CUES video cues with every field set (ten
// faders, both effects, an eight-point envelope, a long path and notes) two groups
// deep, writes 93 values and 4.4 kB a cue: 4.65 million values and 219 MB. Both caps
// leave room above that; the tree of values costs about 80 bytes each.
inline constexpr std::size_t MAX_SHOW_JSON_VALUES = 6'000'000;

// A show file in pieces, taken on the GUI thread without writing its cues again: each
// list's id, its own members (CueList::to_dict_without_cues) and its top-level cues'
// records (Cue::to_dict), shared and never changed once made, so that another thread
// puts the document together and writes it (show_document).
struct ShowFileParts {
  struct List {
    std::string id;
    Json members;
    std::vector<std::shared_ptr<const Json>> cues;
  };
  std::vector<List> lists;
  std::string name;
  std::string notes;
  std::string main_cuelist_id;
};

class Project {
 public:
  static constexpr std::string_view VERSION = "1.0";
  static constexpr std::string_view DEFAULT_NAME = "Sans titre";
  static constexpr std::string_view MAIN_ID = "main";

  // One empty list under "main", which is the main list.
  Project();
  Project(Project&&) = default;
  Project& operator=(Project&&) = default;
  Project(const Project&) = delete;
  Project& operator=(const Project&) = delete;

  CueListMap cuelists;
  std::string main_cuelist_id{MAIN_ID};
  std::string name{DEFAULT_NAME};
  std::string notes;
  // What the reading of its file cut to the cue model's bounds: the first cuts
  // (ShowFileReading::KEPT_CUTS) and how many in all, for the opening to tell. Never saved.
  std::vector<TextCut> cut_on_reading;
  std::size_t cuts_on_reading = 0;

  // The main list. Throws std::out_of_range when its id names no list.
  CueList& cuelist() const;

  // Every cue of every list: lists in order, each cue before its children, depth first.
  template <class Visit>
  void for_each_cue(Visit&& visit) const {
    for (const auto& [id, list] : cuelists) visit_all(list->cues, visit);
  }
  CueVector toutes_les_cues() const;
  // First-level cues of every list, the main list last.
  CueVector _cues_de_toutes_les_listes() const;
  // The id under which the show holds that very list object, "" when none.
  std::string id_of(const CueList* list) const;

  // The show-file object; the project is not changed.
  Json to_dict() const;

  // Writes the show file atomically (the old file stays whole on failure, which
  // propagates: AtomicWriteError from the write, ProjectError of kind BadText for a
  // text that cannot be written, WouldNotReopen for a show past the reader's caps).
  // Nothing else is made beside it: a folder nobody asked for is clutter by the show.
  void save(const std::filesystem::path& path) const;

  // Throws ProjectError when the show holds more cues (WouldNotReopen) or deeper
  // groups (BadContent) than the reader takes.
  void check_reopens() const;

  // Reads a show file, older single-list files included. Throws ProjectError, or
  // ReadError naming the list, the cue and the key that could not be read.
  static Project load(const std::filesystem::path& path);

 private:
  template <class Visit>
  static void visit_all(const CueVector& cues, Visit& visit) {
    for (const CuePtr& cue : cues) {
      visit(cue);
      if (const CueVector* children = children_of(*cue)) visit_all(*children, visit);
    }
  }
};

// What a part of a show weighs in its file: the bytes of its text and its JSON values,
// both capped (MAX_SHOW_FILE_BYTES, MAX_SHOW_JSON_VALUES).
struct ShowWeight {
  std::size_t bytes = 0;
  std::size_t values = 0;
};

// A whole show document, as show_file_text would count it.
ShowWeight document_weight(const Json& document);
// What one cue adds to its show's file, its separator and indentation included, at its
// nesting `level` (1: a list's own cue, 2: a child of one of those...). A group counts
// as if it held no cue (its children weigh apart): call it before its children are given.
ShowWeight cue_weight(const Cue& cue, int level);

// Any thread: the document Project::to_dict makes, from its pieces.
Json show_document(const ShowFileParts& parts);
// Throws ProjectError (NulInPath) for a path that holds a NUL.
void check_show_path(const std::filesystem::path& path);

// The text of a show document as every writer of show files writes it (the pretty
// form). Throws ProjectError: WouldNotReopen when the document holds more values or
// its text more bytes than the reader takes, BadText for a text that is not UTF-8.
std::string show_file_text(const Json& document);

// Writes a show document atomically through show_file_text: a show the reader would
// refuse never replaces the file.
void write_show_file(const std::filesystem::path& path, const Json& document);

// The usage signal's note of the cue families a project holds; none until the
// signal exists. Any failure of the hook is swallowed. The hook stays installed while
// its handle lives; a newer one replaces it.
[[nodiscard]] Subscription set_usage_hook(std::function<void(const Project&)> hook);
void _noter_usage(const Project& projet);

}  // namespace tvx
