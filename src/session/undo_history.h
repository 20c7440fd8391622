// Undo and redo of the shown cue list by snapshots of the whole list. A snapshot is
// one record per top-level cue, shared by reference between the steps: the rest state
// taken after an edit records again only the cues the edit named, and reuses the
// previous record of every other cue still in the list, so that a step costs what it
// changed, not the show. An edit that names no cue takes the whole list. Edits announce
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
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/models/cuelist.h"
#include "core/models/json_fwd.h"
#include "core/owned_thread.h"

namespace tvx {

// The shown list as undo puts it back: its top-level cues' records, in order (a
// group's holds its children), and the playhead. The records are immutable and shared
// by reference between the states that hold them, in runs of RUN cues: a state taken
// after one edit shares every run but the edited cue's with the state before.
struct UndoState {
  static constexpr std::size_t RUN = 256;
  using Record = std::shared_ptr<const Json>;
  using Run = std::vector<Record>;

  std::vector<std::shared_ptr<const Run>> runs;  // every run full but the last
  std::size_t count = 0;
  int playhead_index = 0;

  std::size_t size() const { return count; }
  const Record& cue(std::size_t index) const { return (*runs[index / RUN])[index % RUN]; }
  // The same as one record: {"playhead_index", "cues"}.
  Json record() const;
};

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
  // With `only`: the change is to that cue's own fields (or its children's), in place.
  void before_mutation();
  void before_mutation(const Cue& only);
  // A change was made; changes less than the commit interval apart make one step.
  void on_change();
  void on_change(const Cue& only);
  // The shown list changed outside a step (a peer's record): the next rest state takes
  // that cue again (`changed`), or the whole list (`changed_whole`).
  void changed(const Cue& cue);
  void changed_whole();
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

  // Puts `state` (a CueList::to_dict record, or a step) into `list`: same list object,
  // the cues that still carry a stored id (and kind) are the same objects, updated in place.
  static void restore_into(CueList& list, const Json& state);
  static void restore_into(CueList& list, const UndoState& state);

  // The records of the shown list's top-level cues, in order, when the rest state holds
  // every one as the list stands (nothing changed since it was taken); else none.
  void current_records(std::vector<UndoState::Record>& records) const;
  // The shown list's records as it stands, for a reader off this thread: the rest
  // state's, with the cues changed since it was taken taken again. None when the rest
  // state no longer holds the list's cues (every record would be taken again). With
  // `groups`: which of the top-level cues are groups, 1 or 0 each, no cue read.
  std::optional<UndoState> records_as_they_stand(std::vector<char>* groups = nullptr) const;

  const std::deque<UndoState>& undo_stack() const { return undo_stack_; }
  const std::deque<UndoState>& redo_stack() const { return redo_stack_; }
  const UndoState& idle_state() const { return idle_; }
  QTimer& commit_timer() { return commit_timer_; }
  bool gesture_open() const { return gesture_timer_.isActive(); }

 private:
  // The shown list as it stands: from the rest state, the cues changed since taken again.
  // `kept`: whether the list holds the same cue objects, in the same order, as idle_.
  // `retaken`: the cues whose records were taken again.
  UndoState snapshot(bool* kept = nullptr, CueVector* retaken = nullptr) const;
  bool same_cues_as_idle() const;
  void before_mutation_of(const Cue* only);
  void on_change_of(const Cue* only);
  void push();
  // The shown list as it stands becomes the rest state; true when it held the same cues
  // as before, only those in `retaken` taken again.
  bool take_rest_state(CueVector* retaken = nullptr);
  // Steps that left the history are freed off the GUI thread: a whole show's record
  // takes milliseconds to free, in the middle of an edit.
  void discard(std::vector<UndoState> steps);
  void restore(const UndoState& state);
  // Notes the file lengths the shown list's media cues know, by path (or that cue's and
  // its children's alone).
  void remember_lengths();
  void remember_lengths(const Cue& cue);
  // Gives each media cue of the shown list whose length is unknown the one noted for its file.
  void restore_lengths();

  Hooks hooks_;
  std::deque<UndoState> undo_stack_;
  std::deque<UndoState> redo_stack_;
  UndoState idle_;
  bool idle_taken_ = false;  // idle_ holds a state taken from the shown list
  // The cue object of each record of idle_ (expired: that cue is gone).
  std::vector<std::weak_ptr<const Cue>> idle_cues_;
  // Whether each of those has children (a kind never changes in place).
  std::vector<char> idle_groups_;
  // What changed since idle_ was taken: everything, or the cues named.
  bool whole_changed_ = true;
  std::unordered_set<const Cue*> changed_;
  // reset_later() left the rest state to take.
  bool rest_state_pending_ = false;
  // A file's length does not depend on the cue: noted while its cues were in the list.
  std::unordered_map<std::string, double> lengths_;
  std::function<void()> first_step_;
  QTimer commit_timer_;
  // Zero-delay: fires once the handler that announced a mutation has returned.
  QTimer gesture_timer_;
  // Zero-delay: after a step that named its cues, the lengths of the whole list are
  // noted once its handler has returned, when a cue learnt a length since the last time.
  QTimer lengths_timer_;
  std::uint64_t lengths_noted_ = 0;  // FileLength::learnt() when the whole list was last read
  ThreadGroup disposal_{"[Undo] ", 0, "tvx-undo-free"};  // last: stopped first
};

}  // namespace tvx
