// Pieces of the collaborators' snapshot kept from one state of the show to the next:
// one immutable record per top-level cue, taken again only for the cues an edit named
// (a record that names no cue takes every list again). The GUI thread gathers the
// pieces of a state (records by pointer, the lists' own members, the show's); any
// thread puts the document together from them.
//
// Threads: SnapshotRecords on the GUI thread only. SnapshotParts is immutable once
// made and read by the thread that assembles it; the records it points to are never
// changed after they are made, so the GUI thread may still hold and share them.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/models/cue.h"
#include "core/models/cuelist.h"
#include "core/models/json_values.h"

namespace tvx {

using CueRecord = std::shared_ptr<const Json>;

struct SnapshotParts {
  struct List {
    Json members;  // CueList::to_dict_without_cues
    std::vector<CueRecord> cues;
  };
  std::int64_t revision = 0;
  std::optional<List> shown;  // none: no list shown
  // The library in its order; the shown list's entry (by identity) has no pieces of
  // its own and carries a copy of "cuelist".
  std::vector<std::pair<std::string, std::optional<List>>> library;
  std::string main_cuelist_id;
  std::optional<std::string> active_cuelist_id;
  std::filesystem::path show_folder;  // empty: media paths as held
  Json extra = Json::object();        // members joined last (the media lengths)
};

// Any thread. The document OpBus::snapshot() makes, its media paths stored for
// `show_folder` (store_media_paths), `extra`'s members after the others.
Json assemble_snapshot(const SnapshotParts& parts);

// One state's document, being made or made: shared by the GUI thread (which asks for
// it) and the thread that makes it. Every member under the mutex.
class SnapshotBuild {
 public:
  using Done = std::function<void(std::shared_ptr<const Json>)>;
  // The thread that makes it: assembles, then hands the document (null on a failure)
  // to every caller waiting, on this thread.
  void make(const SnapshotParts& parts);
  // Any thread: `done` now with the document when it is made, else once it is.
  void then(Done done);
  // Any thread: waits until it is made.
  std::shared_ptr<const Json> wait();
  // Made, and nothing came of it: the next question makes it again.
  bool failed() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable made_;
  bool finished_ = false;
  std::shared_ptr<const Json> document_;
  std::vector<Done> waiting_;
};

class SnapshotRecords {
 public:
  // Fills `records` with the list's top-level cues' records as they stand, or leaves it empty.
  using Source = std::function<void(const CueList&, std::vector<CueRecord>& records)>;
  // Up to this many cues named since, in a list that holds the same cues, are taken
  // again without the source: its records of the whole list cost more.
  static constexpr std::size_t FEW = 64;
  // The records of the list's top-level cues in order: the kept one of each cue still
  // in the same place and not named since; `source`'s for the others when it has them,
  // else each taken again.
  std::vector<CueRecord> records(const CueList& list, const Source* source = nullptr);
  // The top-level cue (itself or one of its children) changed in place.
  void changed(const CuePtr& top_level);
  // The list's cues changed otherwise (added, removed, moved, renumbered).
  void changed_list(const CueList* list) { lists_.erase(list); }
  // Any other change: every record is taken again.
  void changed_all();
  // Nothing kept (no snapshot yet): nothing to take again.
  bool empty() const { return lists_.empty(); }
  // After a snapshot: forgets the lists it did not ask for and what was named.
  void settle();

 private:
  struct Kept {
    std::vector<std::weak_ptr<const Cue>> cues;
    std::vector<CueRecord> records;
    bool used = false;
  };
  // By list object: a list's records are checked cue by cue against the cues they were
  // taken from, so an address taken again by another list re-takes what differs.
  std::unordered_map<const CueList*, Kept> lists_;
  // Named since the last snapshot, held so that no other cue takes the address.
  std::unordered_map<const Cue*, CuePtr> changed_;
};

}  // namespace tvx
