#include "session/undo_history.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/models/cue_control.h"
#include "core/models/cue_media.h"
#include "core/models/enum_values.h"
#include "core/models/json_values.h"
#include "i18n/i18n.h"

namespace tvx {

namespace {

using CueIndex = std::unordered_map<std::string, CuePtr>;

void index_cues(const CueVector& cues, CueIndex& by_id) {
  for (const CuePtr& cue : cues) {
    by_id.emplace(cue->id, cue);
    if (const CueVector* children = children_of(*cue)) index_cues(*children, by_id);
  }
}

// The cue of that record that already exists, taken out of the index so that no
// object ends up twice in the tree; null when the id is new or the kind differs.
CuePtr take_existing(const Json& record, CueIndex& existing) {
  const auto id = record.find("id");
  const auto kind = record.find("cue_type");
  if (id == record.end() || kind == record.end() || !id->is_string() || !kind->is_string()) return nullptr;
  const auto it = existing.find(id->get_ref<const std::string&>());
  if (it == existing.end() || to_value(it->second->cue_type) != kind->get_ref<const std::string&>()) return nullptr;
  CuePtr cue = std::move(it->second);
  existing.erase(it);
  return cue;
}

// Every audio, video and stream cue of a tree, groups' children included.
template <class Visit>
void for_each_media(const CueVector& cues, Visit&& visit) {
  for (const CuePtr& cue : cues) {
    if (auto* media = dynamic_cast<MediaFileFields*>(cue.get())) visit(*media);
    if (const CueVector* children = children_of(*cue)) for_each_media(*children, visit);
  }
}

CuePtr rebuild_one(const Json& record, CueIndex& existing);

CueVector rebuild(const Json& records, CueIndex& existing) {
  CueVector cues;
  if (!records.is_array()) return cues;
  cues.reserve(records.size());
  for (const Json& record : records) cues.push_back(rebuild_one(record, existing));
  return cues;
}

CuePtr rebuild_one(const Json& record, CueIndex& existing) {
  CuePtr cue = take_existing(record, existing);
  const auto children = record.find("children");
  const bool has_children = children != record.end();
  if (cue && has_children) {
    // A group's children are placed here, each by its own id (a cue may have
    // moved into or out of this group), not by the group's in-place update.
    Json own = record;
    own.erase("children");
    cue->update_from_dict(own);
  } else if (cue) {
    cue->update_from_dict(record);
  } else {
    cue = Cue::from_dict(record);
  }
  if (has_children) {
    if (auto group = std::dynamic_pointer_cast<GroupCue>(cue)) group->children = rebuild(*children, existing);
  }
  return cue;
}

// Whether the cue or one of its children is among `changed`.
bool touched(const Cue& cue, const std::unordered_set<const Cue*>& changed) {
  if (changed.contains(&cue)) return true;
  if (const CueVector* children = children_of(cue)) {
    for (const CuePtr& child : *children) {
      if (touched(*child, changed)) return true;
    }
  }
  return false;
}

}  // namespace

Json UndoState::record() const {
  Json cue_records = Json::array();
  for (const auto& run : runs) {
    for (const Record& cue : *run) cue_records.push_back(*cue);
  }
  return Json{{"playhead_index", playhead_index}, {"cues", std::move(cue_records)}};
}

UndoHistory::UndoHistory(Hooks hooks, QObject* parent, int commit_ms) : QObject(parent), hooks_(std::move(hooks)) {
  commit_timer_.setSingleShot(true);
  commit_timer_.setInterval(commit_ms);
  connect(&commit_timer_, &QTimer::timeout, this, &UndoHistory::commit);
  gesture_timer_.setSingleShot(true);
  gesture_timer_.setInterval(0);
  connect(&gesture_timer_, &QTimer::timeout, this, &UndoHistory::commit);
  lengths_timer_.setSingleShot(true);
  lengths_timer_.setInterval(0);
  connect(&lengths_timer_, &QTimer::timeout, this, [this] { remember_lengths(); });
}

bool UndoHistory::same_cues_as_idle() const {
  const CueVector& cues = hooks_.shown().cues;
  if (cues.size() != idle_cues_.size()) return false;
  // By control block: no cue is read, and a block held by a weak pointer is never reused.
  for (std::size_t i = 0; i < cues.size(); ++i) {
    if (cues[i].owner_before(idle_cues_[i]) || idle_cues_[i].owner_before(cues[i])) return false;
  }
  return true;
}

UndoState UndoHistory::snapshot(bool* kept, CueVector* retaken) const {
  using Run = UndoState::Run;
  const CueList& list = hooks_.shown();
  const CueVector& cues = list.cues;
  UndoState state;
  state.playhead_index = list._playhead_index;
  state.count = cues.size();
  // The previous records hold for the cues not named since, when the list holds the
  // same cues; any other change takes every record again.
  const bool same = idle_taken_ && !whole_changed_ && same_cues_as_idle();
  if (kept) *kept = same;
  const auto retake = [&](std::size_t i) {
    if (changed_.empty()) return false;
    return idle_groups_[i] ? touched(*cues[i], changed_) : changed_.contains(cues[i].get());
  };
  const std::size_t run = UndoState::RUN;
  state.runs.reserve((cues.size() + run - 1) / run);
  for (std::size_t first = 0; first < cues.size(); first += run) {
    const std::size_t end = std::min(first + run, cues.size());
    if (same) {
      const std::shared_ptr<const Run>& held = idle_.runs[first / run];
      std::shared_ptr<Run> fresh;
      for (std::size_t i = first; i < end; ++i) {
        if (!retake(i)) continue;
        if (!fresh) fresh = std::make_shared<Run>(*held);
        (*fresh)[i - first] = std::make_shared<const Json>(cues[i]->to_dict());
        if (retaken) retaken->push_back(cues[i]);
      }
      state.runs.push_back(fresh ? std::shared_ptr<const Run>(std::move(fresh)) : held);
    } else {
      auto fresh = std::make_shared<Run>();
      fresh->reserve(end - first);
      for (std::size_t i = first; i < end; ++i) fresh->push_back(std::make_shared<const Json>(cues[i]->to_dict()));
      state.runs.push_back(std::move(fresh));
    }
  }
  return state;
}

void UndoHistory::current_records(std::vector<UndoState::Record>& records) const {
  if (!idle_taken_ || rest_state_pending_ || whole_changed_ || !changed_.empty() || !same_cues_as_idle()) return;
  records.clear();
  records.reserve(idle_.size());
  for (const auto& run : idle_.runs) records.insert(records.end(), run->begin(), run->end());
}

std::optional<UndoState> UndoHistory::records_as_they_stand(std::vector<char>* groups) const {
  if (!idle_taken_ || rest_state_pending_ || whole_changed_ || !same_cues_as_idle()) return std::nullopt;
  if (groups) *groups = idle_groups_;
  return snapshot();
}

void UndoHistory::push() {
  // The rest state becomes the step; its records stay shared with the rest state.
  UndoState step = idle_taken_ ? idle_ : snapshot();
  // The playhead moves without making a step (a GO): the step puts it back where it
  // stood just before the change, not where it stood at the last rest.
  step.playhead_index = hooks_.shown()._playhead_index;
  undo_stack_.push_back(std::move(step));
  std::vector<UndoState> dropped;
  while (undo_stack_.size() > MAX_STEPS) {
    dropped.push_back(std::move(undo_stack_.front()));
    undo_stack_.pop_front();
    first_step_ = nullptr;  // below the steps that went
  }
  for (UndoState& step : redo_stack_) dropped.push_back(std::move(step));
  redo_stack_.clear();
  discard(std::move(dropped));
}

void UndoHistory::discard(std::vector<UndoState> steps) {
  if (steps.empty()) return;
  auto held = std::make_shared<std::vector<UndoState>>(std::move(steps));
  // Runs on a thread of disposal_; it owns the steps alone (the records they share
  // with the GUI thread's states are immutable and counted atomically).
  const bool started = disposal_.start("free", [held](std::stop_token) { held->clear(); });
  if (!started) held->clear();
}

void UndoHistory::changed(const Cue& cue) {
  if (!whole_changed_) changed_.insert(&cue);
}

void UndoHistory::changed_whole() {
  whole_changed_ = true;
  changed_.clear();
}

void UndoHistory::before_mutation(const Cue& only) {
  before_mutation_of(&only);
}

void UndoHistory::on_change(const Cue& only) { on_change_of(&only); }

void UndoHistory::before_mutation() { before_mutation_of(nullptr); }

void UndoHistory::on_change() { on_change_of(nullptr); }

void UndoHistory::before_mutation_of(const Cue* only) {
  settle();  // the list has not changed yet
  // The cues the mutation may take away are still in the list; a change to one cue's
  // fields can take away that cue's alone.
  only ? remember_lengths(*only) : remember_lengths();
  // Announced twice in one handler: still the same gesture, one step.
  if (!gesture_timer_.isActive()) {
    // A burst of panel changes still waiting for its commit is a finished step of its
    // own: it is not folded into the mutation that follows.
    if (commit_timer_.isActive()) {
      commit_timer_.stop();
      commit();
    }
    push();
    gesture_timer_.start();
  }
  // Noted once the step is open: a commit above took the rest state that precedes it.
  only ? changed(*only) : changed_whole();
}

void UndoHistory::on_change_of(const Cue* only) {
  settle();  // late: the page that changed the list should have settled before
  only ? changed(*only) : changed_whole();
  if (gesture_timer_.isActive()) {
    // The announced gesture reports its changes: it ends with the burst's commit.
    gesture_timer_.stop();
  } else if (!commit_timer_.isActive()) {
    push();
  }
  commit_timer_.start();
}

void UndoHistory::commit() {
  gesture_timer_.stop();
  CueVector retaken;
  if (take_rest_state(&retaken)) {
    for (const CuePtr& cue : retaken) remember_lengths(*cue);
    // Those the other cues learnt meanwhile, when any cue learnt one.
    if (FileLength::learnt() != lengths_noted_) lengths_timer_.start();
  } else {
    remember_lengths();
  }
}

bool UndoHistory::undo() {
  if (hooks_.refused && hooks_.refused(i18n::tr("annuler"))) return false;
  if (undo_stack_.empty()) {
    if (!first_step_) return false;
    commit_timer_.stop();
    gesture_timer_.stop();
    // Taken first: the step shows another list, which starts the history afresh.
    const std::function<void()> step = std::exchange(first_step_, nullptr);
    step();
    return true;
  }
  commit_timer_.stop();
  gesture_timer_.stop();
  remember_lengths();  // of the cues this restore may take away, for the next one
  redo_stack_.push_back(snapshot());
  UndoState state = std::move(undo_stack_.back());
  undo_stack_.pop_back();
  restore(state);
  return true;
}

bool UndoHistory::redo() {
  if (hooks_.refused && hooks_.refused(i18n::tr("rétablir"))) return false;
  if (redo_stack_.empty()) return false;
  commit_timer_.stop();
  gesture_timer_.stop();
  remember_lengths();  // of the cues this restore may take away, for the next one
  undo_stack_.push_back(snapshot());
  UndoState state = std::move(redo_stack_.back());
  redo_stack_.pop_back();
  restore(state);
  return true;
}

void UndoHistory::reset() {
  reset_later();
  settle();
}

void UndoHistory::reset_later() {
  commit_timer_.stop();
  gesture_timer_.stop();
  undo_stack_.clear();
  redo_stack_.clear();
  first_step_ = nullptr;
  idle_ = UndoState{};
  idle_cues_.clear();
  idle_groups_.clear();
  idle_taken_ = false;
  changed_whole();
  lengths_timer_.stop();
  lengths_.clear();  // another show or list: its own files
  rest_state_pending_ = true;
}

void UndoHistory::settle() {
  if (!rest_state_pending_) return;
  take_rest_state();
  remember_lengths();
}

bool UndoHistory::take_rest_state(CueVector* retaken) {
  bool kept = false;
  idle_ = snapshot(&kept, retaken);
  if (!kept) {
    const CueVector& cues = hooks_.shown().cues;
    idle_cues_.assign(cues.begin(), cues.end());
    idle_groups_.clear();
    idle_groups_.reserve(cues.size());
    for (const CuePtr& cue : cues) idle_groups_.push_back(children_of(*cue) ? 1 : 0);
  }
  idle_taken_ = true;
  whole_changed_ = false;
  changed_.clear();
  rest_state_pending_ = false;
  return kept;
}

void UndoHistory::renew_rest_state() {
  changed_whole();  // other cue objects
  take_rest_state();
  remember_lengths();
}

void UndoHistory::remember_lengths() {
  lengths_timer_.stop();
  lengths_noted_ = FileLength::learnt();  // before the walk: one learnt during it counts again
  for (const CuePtr& cue : hooks_.shown().cues) remember_lengths(*cue);
}

void UndoHistory::remember_lengths(const Cue& cue) {
  if (const auto* media = dynamic_cast<const MediaFileFields*>(&cue)) {
    const double seconds = media->_file_duration.load();
    if (seconds > 0.0 && !media->file_path.empty()) lengths_[media->file_path] = seconds;
  }
  if (const CueVector* children = children_of(cue)) {
    for (const CuePtr& child : *children) remember_lengths(*child);
  }
}

void UndoHistory::restore_lengths() {
  if (lengths_.empty()) return;
  for_each_media(hooks_.shown().cues, [this](MediaFileFields& media) {
    if (media._file_duration.load() > 0.0) return;
    if (const auto known = lengths_.find(media.file_path); known != lengths_.end()) {
      media._file_duration.store(known->second);
    }
  });
}

void UndoHistory::restore(const UndoState& state) {
  if (hooks_.restoring) hooks_.restoring();
  restore_into(hooks_.shown(), state);
  changed_whole();  // every cue was put back from its record
  // Before anyone is told: the views draw the restored cues with their lengths.
  restore_lengths();
  if (hooks_.restored) hooks_.restored();
  take_rest_state();
  if (hooks_.refresh) hooks_.refresh();
}

void UndoHistory::restore_into(CueList& list, const Json& state) {
  // A step is the show's own record, read back as its file is: a text past its bound
  // keeps its start rather than losing the step.
  const ShowFileReading own_record;
  CueIndex existing;
  index_cues(list.cues, existing);
  static const Json no_cues = Json::array();
  const auto cues = state.find("cues");
  list.cues = rebuild(cues != state.end() ? *cues : no_cues, existing);
  int playhead = 0;
  if (const auto p = state.find("playhead_index"); p != state.end() && p->is_number_integer()) {
    playhead = p->get<int>();
  }
  list._playhead_index = playhead;
}

void UndoHistory::restore_into(CueList& list, const UndoState& state) {
  const ShowFileReading own_record;
  CueIndex existing;
  index_cues(list.cues, existing);
  CueVector cues;
  cues.reserve(state.size());
  for (const auto& run : state.runs) {
    for (const UndoState::Record& record : *run) cues.push_back(rebuild_one(*record, existing));
  }
  list.cues = std::move(cues);
  list._playhead_index = state.playhead_index;
}

}  // namespace tvx
