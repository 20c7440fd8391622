/*
 * Turns the state of a show into one JSON document without serialising each cue every time.
 * SnapshotRecords supplies cue records that the caller places in SnapshotParts, and settle()
 * closes the round. SnapshotBuild::make assembles the parts, publishes the result under its mutex
 * and wakes both kinds of waiter: threads blocked in wait() and continuations queued by then(). A
 * failed assembly is published too, as a null document, so no waiter hangs.
 */
#include "bus/snapshot_records.h"

#include <exception>
#include <utility>

#include <spdlog/spdlog.h>

#include "core/models/record.h"
#include "core/project_bundle.h"

namespace tvx {

namespace {

// A caller's continuation runs on that thread too: nothing it throws goes further.
void run(const SnapshotBuild::Done& done, const std::shared_ptr<const Json>& document) {
  // Contained per call, so one throwing continuation does not keep make() from reaching the rest.
  try {
    done(document);
  } catch (...) {
    spdlog::error("[OpBus] instantané : la suite a échoué");
  }
}

Json list_record(const SnapshotParts::List& list) {
  Json record = list.members;
  Json cues = Json::array();
  cues.get_ref<Json::array_t&>().reserve(list.cues.size());
  for (const CueRecord& cue : list.cues) cues.push_back(*cue);
  record["cues"] = std::move(cues);
  return record;
}

}  // namespace

Json assemble_snapshot(const SnapshotParts& parts) {
  // Member for member as OpBus::snapshot() writes them.
  Json state = new_record(5 + parts.extra.size());
  put(state, "revision", parts.revision);
  put(state, "cuelist", parts.shown ? list_record(*parts.shown) : Json::object());
  Json lists = Json::object();
  // An entry without pieces reads "cuelist" back from the state, so that member must be put first;
  // with no list shown it is an empty object.
  for (const auto& [id, list] : parts.library) put(lists, id, list ? list_record(*list) : state["cuelist"]);
  put(state, "cuelists", std::move(lists));
  put(state, "main_cuelist_id", parts.main_cuelist_id);
  put(state, "active_cuelist_id", parts.active_cuelist_id ? Json(*parts.active_cuelist_id) : Json(nullptr));
  if (!parts.show_folder.empty()) store_media_paths(state, parts.show_folder);
  // Joined after the media paths are stored, so these values are not rewritten; a key already
  // present is overwritten.
  for (const auto& [key, value] : parts.extra.items()) state[key] = value;
  return state;
}

void SnapshotBuild::make(const SnapshotParts& parts) {
  std::shared_ptr<const Json> document;
  try {
    document = std::make_shared<const Json>(assemble_snapshot(parts));
  } catch (const std::exception& e) {
    spdlog::error("[OpBus] instantané non construit : {}", e.what());
  } catch (...) {
    spdlog::error("[OpBus] instantané non construit");
  }
  std::vector<Done> waiting;
  {
    // Flag, document and queue change under one lock, so then() either queues before the swap or
    // sees the finished document. Continuations run after release and may call back into this
    // object.
    std::lock_guard lock(mutex_);
    finished_ = true;
    document_ = document;
    waiting.swap(waiting_);
  }
  made_.notify_all();
  for (Done& done : waiting) run(done, document);
}

void SnapshotBuild::then(Done done) {
  std::shared_ptr<const Json> document;
  {
    std::lock_guard lock(mutex_);
    if (!finished_) {
      waiting_.push_back(std::move(done));
      return;
    }
    document = document_;
  }
  run(done, document);
}

std::shared_ptr<const Json> SnapshotBuild::wait() {
  std::unique_lock lock(mutex_);
  // The predicate covers a build already finished before the call, and spurious wakeups.
  made_.wait(lock, [this] { return finished_; });
  return document_;
}

bool SnapshotBuild::failed() const {
  std::lock_guard lock(mutex_);
  return finished_ && !document_;
}

std::vector<CueRecord> SnapshotRecords::records(const CueList& list, const Source* source) {
  Kept& kept = lists_[&list];
  std::vector<CueRecord> given;
  bool asked = false;
  kept.used = true;
  const CueVector& cues = list.cues;
  // The same cues in the same places, a few of them named since: those alone are taken
  // again, in place, and nothing else of what is kept is made again.
  if (kept.cues.size() == cues.size()) {
    std::vector<std::size_t> named;
    bool same = true;
    // The scan gives up at the first moved cue or once more than FEW are named: with 64 named the
    // records are replaced in place, a 65th sends the list to the full pass below.
    for (std::size_t i = 0; i < cues.size() && same && named.size() <= FEW; ++i) {
      same = !cues[i].owner_before(kept.cues[i]) && !kept.cues[i].owner_before(cues[i]);
      if (same && !changed_.empty() && changed_.contains(cues[i].get())) named.push_back(i);
    }
    if (same && named.size() <= FEW) {
      for (const std::size_t i : named) kept.records[i] = std::make_shared<const Json>(cues[i]->to_dict());
      return kept.records;
    }
  }
  std::vector<CueRecord> out;
  out.reserve(cues.size());
  std::vector<std::weak_ptr<const Cue>> held;
  held.reserve(cues.size());
  // Matching is by position: [A, B] becoming [X, A, B] reuses nothing, since each index now holds
  // another cue.
  for (std::size_t i = 0; i < cues.size(); ++i) {
    const CuePtr& cue = cues[i];
    // By control block: the very object, and one held by a weak pointer is never reused.
    const bool same = i < kept.cues.size() && !cue.owner_before(kept.cues[i]) && !kept.cues[i].owner_before(cue);
    if (same && (changed_.empty() || !changed_.contains(cue.get()))) {
      out.push_back(kept.records[i]);
    } else {
      // Asked at most once per call, and only when some cue needs a new record. An answer of the
      // wrong size is dropped whole, because records are matched to cues by index.
      if (!asked && source && *source) {
        asked = true;
        (*source)(list, given);
        if (given.size() != cues.size()) given.clear();
      }
      out.push_back(given.empty() ? std::make_shared<const Json>(cue->to_dict()) : std::move(given[i]));
    }
    held.emplace_back(cue);
  }
  kept.cues = std::move(held);
  kept.records = std::move(out);
  return kept.records;
}

void SnapshotRecords::changed(const CuePtr& top_level) {
  // With no list kept there is no stale record to mark.
  if (top_level && !lists_.empty()) changed_.emplace(top_level.get(), top_level);
}

void SnapshotRecords::changed_all() {
  lists_.clear();
  changed_.clear();
}

void SnapshotRecords::settle() {
  for (auto it = lists_.begin(); it != lists_.end();) {
    // Reads and resets the mark, so a list must be asked for again before the next settle() to
    // survive it.
    if (std::exchange(it->second.used, false)) {
      ++it;
    } else {
      it = lists_.erase(it);
    }
  }
  // Drops every name, so call this after the round's records() calls and before further edits are
  // named.
  changed_.clear();
}

}  // namespace tvx
