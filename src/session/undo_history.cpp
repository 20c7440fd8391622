#include "session/undo_history.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/models/cue_control.h"
#include "core/models/cue_media.h"
#include "core/models/enum_values.h"
#include "core/models/json_values.h"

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

CueVector rebuild(const Json& records, CueIndex& existing) {
  CueVector cues;
  if (!records.is_array()) return cues;
  cues.reserve(records.size());
  for (const Json& record : records) {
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
    cues.push_back(std::move(cue));
  }
  return cues;
}

}  // namespace

UndoHistory::UndoHistory(Hooks hooks, QObject* parent, int commit_ms)
    : QObject(parent), hooks_(std::move(hooks)), idle_(std::make_unique<Json>(Json::object())) {
  commit_timer_.setSingleShot(true);
  commit_timer_.setInterval(commit_ms);
  connect(&commit_timer_, &QTimer::timeout, this, &UndoHistory::commit);
  gesture_timer_.setSingleShot(true);
  gesture_timer_.setInterval(0);
  connect(&gesture_timer_, &QTimer::timeout, this, &UndoHistory::commit);
}

Json UndoHistory::snapshot() const { return hooks_.shown().to_dict(); }

void UndoHistory::push() {
  // The rest state becomes the step. Every path that ends the step (commit, restore,
  // reset) takes it again, so it is moved there: a copy of a whole show per edit
  // would cost more than the edit.
  if (idle_in_stack_ && !undo_stack_.empty()) {
    undo_stack_.push_back(undo_stack_.back());  // a second step before the first ended
  } else if (idle_->empty()) {
    undo_stack_.push_back(snapshot());
  } else {
    undo_stack_.push_back(std::move(*idle_));
    *idle_ = Json::object();
    idle_in_stack_ = true;
  }
  std::vector<Json> dropped;
  while (undo_stack_.size() > MAX_STEPS) {
    dropped.push_back(std::move(undo_stack_.front()));
    undo_stack_.pop_front();
    first_step_ = nullptr;  // below the steps that went
  }
  for (Json& step : redo_stack_) dropped.push_back(std::move(step));
  redo_stack_.clear();
  discard(std::move(dropped));
}

void UndoHistory::discard(std::vector<Json> steps) {
  if (steps.empty()) return;
  auto held = std::make_shared<std::vector<Json>>(std::move(steps));
  // Runs on a thread of disposal_; it owns the steps alone.
  const bool started = disposal_.start("free", [held](std::stop_token) { held->clear(); });
  if (!started) held->clear();
}

void UndoHistory::before_mutation() {
  settle();  // the list has not changed yet
  // The cues the mutation may take away are still in the list.
  remember_lengths();
  // Announced twice in one handler: still the same gesture, one step.
  if (gesture_timer_.isActive()) return;
  // A burst of panel changes still waiting for its commit is a finished step of its
  // own: it is not folded into the mutation that follows.
  if (commit_timer_.isActive()) {
    commit_timer_.stop();
    commit();
  }
  push();
  gesture_timer_.start();
}

void UndoHistory::on_change() {
  settle();  // late: the page that changed the list should have settled before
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
  take_rest_state();
  remember_lengths();
}

bool UndoHistory::undo() {
  if (hooks_.refused && hooks_.refused(QStringLiteral("annuler"))) return false;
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
  Json state = std::move(undo_stack_.back());
  undo_stack_.pop_back();
  restore(state);
  return true;
}

bool UndoHistory::redo() {
  if (hooks_.refused && hooks_.refused(QStringLiteral("rétablir"))) return false;
  if (redo_stack_.empty()) return false;
  commit_timer_.stop();
  gesture_timer_.stop();
  remember_lengths();  // of the cues this restore may take away, for the next one
  undo_stack_.push_back(snapshot());
  Json state = std::move(redo_stack_.back());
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
  *idle_ = Json::object();
  idle_in_stack_ = false;
  lengths_.clear();  // another show or list: its own files
  rest_state_pending_ = true;
}

void UndoHistory::settle() {
  if (!rest_state_pending_) return;
  take_rest_state();
  remember_lengths();
}

void UndoHistory::take_rest_state() {
  *idle_ = snapshot();
  idle_in_stack_ = false;
  rest_state_pending_ = false;
}

void UndoHistory::renew_rest_state() {
  take_rest_state();
  remember_lengths();
}

void UndoHistory::remember_lengths() {
  for_each_media(hooks_.shown().cues, [this](const MediaFileFields& media) {
    const double seconds = media._file_duration.load();
    if (seconds > 0.0 && !media.file_path.empty()) lengths_[media.file_path] = seconds;
  });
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

void UndoHistory::restore(const Json& state) {
  if (hooks_.restoring) hooks_.restoring();
  restore_into(hooks_.shown(), state);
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

}  // namespace tvx
