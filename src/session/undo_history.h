// Undo and redo of the shown cue list by whole-list snapshots. Edits announce
// themselves before (the cue table's and the timeline's hook) or after (a panel's
// change notice, merged into one step per burst by a commit timer); undo and redo
// put a snapshot back into the same list object, into the very cue objects that
// still carry its ids, so a playing cue keeps its state and its player its cue.
// A cue that comes back as a new object (an undone delete) takes the length its
// file was already known to have, so its duration shows at once.
//
// GUI thread only.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/models/cuelist.h"
#include "core/models/json_fwd.h"
#include "core/owned_thread.h"

namespace tvx {

class UndoHistory final : public QObject {
  Q_OBJECT

 public:
  static constexpr int COMMIT_MS = 800;
  static constexpr std::size_t MAX_STEPS = 50;

  struct Hooks {
    std::function<CueList&()> shown;                      // the list the history concerns
    std::function<bool(const QString& action)> refused;   // true: say so and do nothing
    std::function<void()> restoring;                       // just before a state is put back
    std::function<void()> restored;                        // announce the restored list
    std::function<void()> refresh;                         // views, after the new rest state
  };

  explicit UndoHistory(Hooks hooks, QObject* parent = nullptr, int commit_ms = COMMIT_MS);

  // A change is about to be made; the step it makes ends when its handler returns.
  void before_mutation();
  // A change was made; changes less than the commit interval apart make one step.
  void on_change();
  // The burst is over: the shown list as it stands is the rest state.
  void commit();
  // False when there was nothing to do (or it was refused).
  bool undo();
  bool redo();
  // Another document or list is shown: the history starts afresh from it.
  void reset();
  // As reset, but the list's starting point is taken by settle(), or by the first call
  // here that needs it: a large show's table paints sooner. A page that edits cues and
  // reports after the change settles before it shows one.
  void reset_later();
  void settle();
  // The list object was replaced by an equal one: new rest state, history kept.
  void renew_rest_state();
  // What undo does once the history's own steps are spent: the command that made the
  // shown list (an import), undone by `undo`. Dropped when the history starts afresh,
  // and when the steps above it pass MAX_STEPS.
  void set_first_step(std::function<void()> undo) { first_step_ = std::move(undo); }
  bool has_first_step() const { return static_cast<bool>(first_step_); }

  // Puts `state` (a CueList::to_dict record) into `list`: same list object, the cues
  // that still carry a stored id (and kind) are the same objects, updated in place.
  static void restore_into(CueList& list, const Json& state);

  const std::deque<Json>& undo_stack() const { return undo_stack_; }
  const std::deque<Json>& redo_stack() const { return redo_stack_; }
  const Json& idle_state() const { return idle_in_stack_ ? undo_stack_.back() : *idle_; }
  QTimer& commit_timer() { return commit_timer_; }
  bool gesture_open() const { return gesture_timer_.isActive(); }

 private:
  Json snapshot() const;
  void push();
  // The shown list as it stands becomes the rest state.
  void take_rest_state();
  // Steps that left the history are freed off the GUI thread: a whole show's record
  // takes milliseconds to free, in the middle of an edit.
  void discard(std::vector<Json> steps);
  void restore(const Json& state);
  // Notes the file lengths the shown list's media cues know, by path.
  void remember_lengths();
  // Gives each media cue of the shown list whose length is unknown the one noted for its file.
  void restore_lengths();

  Hooks hooks_;
  std::deque<Json> undo_stack_;
  std::deque<Json> redo_stack_;
  std::unique_ptr<Json> idle_;
  // The rest state was moved into the newest undo step and is not taken again yet.
  bool idle_in_stack_ = false;
  // reset_later() left the rest state to take.
  bool rest_state_pending_ = false;
  // A file's length does not depend on the cue: noted while its cues were in the list.
  std::unordered_map<std::string, double> lengths_;
  std::function<void()> first_step_;
  QTimer commit_timer_;
  // Zero-delay: fires once the handler that announced a mutation has returned.
  QTimer gesture_timer_;
  ThreadGroup disposal_{"[Undo] ", 0, "tvx-undo-free"};  // last: stopped first
};

}  // namespace tvx
